// The XML container on a document of about 10 MB of plain XML (many elements with
// attributes, the shape of a large project): writing and reading it in the hex coding and the
// byte-shift coding, beside QDomDocument parsing the same plain XML alone. Every figure is
// given per byte of plain XML, so the rates compare directly. Then the steps before the
// parser alone, and how long a file whose root holds tens of thousands of attributes takes to
// be refused.

#include "base/xmlfile.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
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

// The hex file read from disk into its XML, and the checks of that XML before it is parsed:
// the two steps before the parser, on their own.
void BM_ReadHexFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sample.vx1"));
    QFile file(path);
    const QByteArray disk = Sample().ToBytes(CXmlFile::CodingHex);
    if (!file.open(QIODevice::WriteOnly) || file.write(disk) != disk.size()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    file.close();
    for (auto _ : state) {
        QByteArray xml;
        if (!CXmlFile::ReadXmlFromPath(path, qint64(1) << 30, xml, nullptr))
            state.SkipWithError("the file was not read");
        benchmark::DoNotOptimize(xml.data());
    }
    state.SetBytesProcessed(state.iterations() * disk.size());
    state.counters["disk MB"] = double(disk.size()) / 1e6;
}

void BM_CheckMarkup(benchmark::State& state)
{
    QByteArray xml;
    CXmlFile::DecodeContainer(
        Sample().ToBytes(CXmlFile::CodingHex), CXmlFile::CodingHex, xml, nullptr);
    for (auto _ : state) {
        if (!CXmlFile::CheckMarkup(xml, nullptr))
            state.SkipWithError("the markup was refused");
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}

// A root element of that many attributes, in the hex coding: refused for holding more than any
// file written, which should take no longer than a look at its start.
void BM_RefuseAttributeFlood(benchmark::State& state)
{
    QString xml = QStringLiteral("<BVFile Version=\"1.0\"");
    for (qint64 i = 0; i < state.range(0); ++i)
        xml += QStringLiteral(" a%1=\"%1\"").arg(i);
    xml += QStringLiteral("/>");
    const QByteArray disk = QByteArray("fffe")
        + QByteArray(reinterpret_cast<const char*>(xml.utf16()), xml.size() * 2).toHex();
    for (auto _ : state) {
        CXmlFile read(QStringLiteral("1.0"));
        if (read.ParseBytes(disk, CXmlFile::CodingHex, nullptr))
            state.SkipWithError("the flood was read");
    }
    state.counters["disk MB"] = double(disk.size()) / 1e6;
}

BENCHMARK(BM_EncodeHex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeHex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeByteShift)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeByteShift)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QDomParsePlainXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHexFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckMarkup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseAttributeFlood)
    ->Arg(30000)
    ->Arg(60000)
    ->Arg(120000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
}

BENCHMARK_MAIN();
