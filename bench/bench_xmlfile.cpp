// The XML container on a document of about 10 MB of plain XML (many elements with
// attributes, the shape of a large project): writing and reading it in the hex coding and the
// byte-shift coding, beside QDomDocument parsing the same plain XML alone. Every figure is
// given per byte of plain XML, so the rates compare directly.

#include "base/xmlfile.h"

#include <QDomDocument>
#include <benchmark/benchmark.h>

namespace {
constexpr int ElementCount = 66000;

const CXmlFile& Sample()
{
    static CXmlFile xml(QStringLiteral("1.0"));
    if (xml.Root().isNull()) {
        xml.CreateRoot();
        QDomElement scenes = xml.AddChildElement(xml.Root(), "BVScenes");
        for (int i = 0; i < ElementCount; ++i) {
            xml.AddChildElement(scenes, "BVStepFixt");
            xml.SetAttributeInt("BVId", i);
            xml.SetAttribute("BVName", QStringLiteral("Fixture %1").arg(i));
            xml.SetAttributeInt("BVFadeTime", i * 40);
            xml.SetAttributeBool("BVLive", i % 2);
            xml.SetAttributeColor("BVColor", QColor(i % 256, 128, 255 - i % 256));
            xml.SetAttribute("BVDmxBuffer", QStringLiteral("255000128064032016008004002001"));
        }
    }
    return xml;
}

const QByteArray& Plain()
{
    static const QByteArray plain = Sample().ToBytes(CXmlFile::CodingPlain);
    return plain;
}

void Encode(benchmark::State& state, int coding)
{
    const CXmlFile& xml = Sample();
    for (auto _ : state)
        benchmark::DoNotOptimize(xml.ToBytes(coding));
    state.SetBytesProcessed(state.iterations() * Plain().size());
    state.counters["plain MB"] = double(Plain().size()) / 1e6;
}

void Decode(benchmark::State& state, int coding)
{
    const QByteArray disk = Sample().ToBytes(coding);
    for (auto _ : state) {
        CXmlFile xml(QStringLiteral("1.0"));
        if (!xml.ParseBytes(disk, coding, nullptr))
            state.SkipWithError("the document did not parse");
    }
    state.SetBytesProcessed(state.iterations() * Plain().size());
    state.counters["disk MB"] = double(disk.size()) / 1e6;
}

void BM_EncodeHex(benchmark::State& state)
{
    Encode(state, CXmlFile::CodingHex);
}
void BM_DecodeHex(benchmark::State& state)
{
    Decode(state, CXmlFile::CodingHex);
}
void BM_EncodeByteShift(benchmark::State& state)
{
    Encode(state, CXmlFile::CodingShift);
}
void BM_DecodeByteShift(benchmark::State& state)
{
    Decode(state, CXmlFile::CodingShift);
}

void BM_QDomParsePlainXml(benchmark::State& state)
{
    const QByteArray& plain = Plain();
    for (auto _ : state) {
        QDomDocument document;
        if (!document.setContent(plain, true))
            state.SkipWithError("the document did not parse");
    }
    state.SetBytesProcessed(state.iterations() * plain.size());
}

BENCHMARK(BM_EncodeHex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeHex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeByteShift)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeByteShift)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QDomParsePlainXml)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
