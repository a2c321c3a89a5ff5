// Opening and saving a full show (ten universes of patched channels, 200 scenes of 50 steps,
// one universe recorded per step), beside parsing the same XML with QDomDocument alone: the
// share of the project reader over the bare parse is open / parse.

#include "benchshow.h"
#include "core/projectxml.h"

#include <QBuffer>
#include <QDomDocument>
#include <benchmark/benchmark.h>

namespace {

constexpr int RecordsPerStep = 32;

QByteArray SavedShow()
{
    CProjectDoc doc;
    BenchShow::BuildShow(doc, RecordsPerStep);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    doc.Save(&buffer);
    return buffer.data();
}

const QByteArray& ShowFile()
{
    static const QByteArray file = SavedShow();
    return file;
}

void BM_SaveShow(benchmark::State& state)
{
    CProjectDoc doc;
    BenchShow::BuildShow(doc, RecordsPerStep);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        doc.Save(&buffer);
        benchmark::DoNotOptimize(buffer.size());
    }
    state.counters["file MB"] = double(ShowFile().size()) / 1e6;
}
BENCHMARK(BM_SaveShow)->Unit(benchmark::kMillisecond);

void BM_OpenShow(benchmark::State& state)
{
    QByteArray file = ShowFile();
    for (auto _ : state) {
        auto doc = std::make_unique<CProjectDoc>();
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        if (!doc->Load(&buffer, CXmlFile::CodingHex))
            state.SkipWithError("the show did not open");
        benchmark::DoNotOptimize(doc->scenes().size());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenShow)->Unit(benchmark::kMillisecond);

// The two halves of a save: building the element tree, and turning it into the file's bytes.
void BM_SaveTreeOnly(benchmark::State& state)
{
    CProjectDoc doc;
    BenchShow::BuildShow(doc, RecordsPerStep);
    for (auto _ : state) {
        CProjectXml xml;
        xml.CreateRoot();
        doc.WriteProject(xml);
        benchmark::DoNotOptimize(xml.Root());
    }
}
BENCHMARK(BM_SaveTreeOnly)->Unit(benchmark::kMillisecond);

void BM_SaveBytesOnly(benchmark::State& state)
{
    CProjectDoc doc;
    BenchShow::BuildShow(doc, RecordsPerStep);
    CProjectXml xml;
    xml.CreateRoot();
    doc.WriteProject(xml);
    for (auto _ : state)
        benchmark::DoNotOptimize(xml.ToBytes(CXmlFile::CodingHex).size());
}
BENCHMARK(BM_SaveBytesOnly)->Unit(benchmark::kMillisecond);

// The XML of the same file, already out of its hex coding, parsed into a DOM and nothing more.
void BM_ParseXmlOnly(benchmark::State& state)
{
    const QByteArray xml = QByteArray::fromHex(ShowFile());
    for (auto _ : state) {
        QDomDocument document;
        if (!document.setContent(xml, true))
            state.SkipWithError("the XML did not parse");
        benchmark::DoNotOptimize(document.documentElement().tagName());
    }
}
BENCHMARK(BM_ParseXmlOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
