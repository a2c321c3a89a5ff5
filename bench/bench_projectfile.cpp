// Opening and saving a full show (ten universes of patched channels, 200 scenes of 50 steps,
// one universe recorded per step), beside parsing the same XML with QDomDocument alone: the
// share of the project reader over the bare parse is open / parse. Then how soon Cancel ends
// the opening of a larger show, and how much the opening of a small show reads while another
// program keeps appending to its file.
//
// The show is the large one users open (about 124 MB on disk). For the memory an opening and a
// save take, which a benchmark cannot show, the program also builds the show and saves it to a
// file as the program saves, or opens a file once, to be run under /usr/bin/time -v; each
// says the time it took, the memory the show itself takes and the peak of the save or the
// opening alone. --records=56 makes the larger show of about 200 MB.
//   bench_projectfile --write-show=SHOW.vx1 [--records=N]
//   bench_projectfile --open-show=SHOW.vx1

#include "benchshow.h"
#include "core/projectloader.h"

#include <QBuffer>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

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

// The same show opened from its file, as the program opens it.
void BM_OpenShowFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Big.vx1"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(ShowFile()) != ShowFile().size()) {
        state.SkipWithError("the show could not be written");
        return;
    }
    out.close();
    for (auto _ : state) {
        auto doc = std::make_unique<CProjectDoc>();
        if (!doc->Load(path))
            state.SkipWithError("the show did not open");
        benchmark::DoNotOptimize(doc->scenes().size());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenShowFile)->Unit(benchmark::kMillisecond);

// The same save to a file, as the program saves.
void BM_SaveShowFile(benchmark::State& state)
{
    CProjectDoc doc;
    BenchShow::BuildShow(doc, RecordsPerStep);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Big.vx1"));
    for (auto _ : state) {
        QString error;
        if (!doc.Save(path, &error))
            state.SkipWithError(qPrintable(error));
    }
    state.counters["file MB"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_SaveShowFile)->Unit(benchmark::kMillisecond);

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

// Cancel pressed while a show of about 200 MB is opened: the time from Cancel to the end of the
// reading, which the progress dialog waits for. The argument is how long after the start of
// the reading Cancel comes: in the read and decoding of the file, its checks before the
// reading proper, or the reading of the records.
constexpr int LargeRecordsPerStep = 56;

const QString& LargeShowPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString written = dir.filePath(QStringLiteral("Large.vx1"));
        CProjectDoc doc;
        BenchShow::BuildShow(doc, LargeRecordsPerStep);
        QFile out(written);
        if (!out.open(QIODevice::WriteOnly) || !doc.Save(&out))
            return QString();
        return written;
    }();
    return path;
}

void BM_CancelOpenLargeShow(benchmark::State& state)
{
    const QString& path = LargeShowPath();
    if (path.isEmpty()) {
        state.SkipWithError("the show could not be written");
        return;
    }
    double longest = 0;
    int finished = 0;
    for (auto _ : state) {
        CProjectLoader loader;
        std::atomic<bool> done { false };
        std::thread reading([&loader, &done, &path] {
            loader.ReadFile(path);
            done.store(true);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
        finished += done.load() ? 1 : 0;
        QElapsedTimer timer;
        timer.start();
        loader.Cancel();
        reading.join();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        longest = std::max(longest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["longest ms"] = longest * 1e3;
    state.counters["done before Cancel"] = finished;
    state.counters["file MB"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_CancelOpenLargeShow)
    ->Arg(100)
    ->Arg(300)
    ->Arg(600)
    ->Arg(1000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The bytes that the reading of a small show takes in while another process keeps appending to
// the file: the appending stops once the reading has ended, or at 256 MB.
qint64 BytesReadByProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

void BM_ReadGrowingShow(benchmark::State& state)
{
    constexpr qint64 AppendCap = qint64(256) << 20;
    // White space after the digits, which the reader takes as the end of the file.
    const QByteArray block(1 << 20, ' ');
    CProjectDoc small;
    BenchShow::PatchFixtures(small);
    QBuffer shown;
    shown.open(QIODevice::WriteOnly);
    small.Save(&shown);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Growing.vx1"));
    qint64 read = 0;
    qint64 appended = 0;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(shown.data()) != shown.data().size()) {
            state.SkipWithError("the show could not be written");
            return;
        }
        file.flush();
        std::atomic<bool> done { false };
        std::thread appending([&file, &block, &done, &appended] {
            for (appended = 0; !done.load() && appended < AppendCap; appended += block.size()) {
                file.write(block);
                file.flush();
            }
        });
        const qint64 before = BytesReadByProcess();
        CProjectLoader loader;
        loader.ReadFile(path);
        read = BytesReadByProcess() - before;
        done.store(true);
        appending.join();
    }
    state.counters["show kB"] = double(shown.data().size()) / 1e3;
    state.counters["MB read"] = double(read) / 1e6;
    state.counters["MB appended"] = double(appended) / 1e6;
}
BENCHMARK(BM_ReadGrowingShow)->Iterations(1)->Unit(benchmark::kMillisecond);

// A line of /proc/self/status in megabytes: VmRSS now, VmHWM at its peak.
double StatusMb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

// From now on VmHWM is the peak of what follows alone.
void ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

int WriteShow(const char* path, int records)
{
    CProjectDoc doc;
    BenchShow::BuildShow(doc, records);
    const double own = StatusMb("VmRSS:");
    ResetPeak();
    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!doc.Save(QString::fromLocal8Bit(path), &error)) {
        std::fprintf(stderr, "%s could not be written: %s\n", path, qPrintable(error));
        return 1;
    }
    std::printf("%s: %.1f MB saved in %lld ms; the show takes %.0f MB, the save peaked at %.0f "
                "MB\n",
        path, double(QFileInfo(QString::fromLocal8Bit(path)).size()) / 1e6, timer.elapsed(), own,
        StatusMb("VmHWM:"));
    return 0;
}

int OpenShow(const char* path)
{
    const double before = StatusMb("VmRSS:");
    ResetPeak();
    QElapsedTimer timer;
    timer.start();
    CProjectDoc doc;
    QString error;
    if (!doc.Load(QString::fromLocal8Bit(path), &error)) {
        std::fprintf(stderr, "%s did not open: %s\n", path, qPrintable(error));
        return 1;
    }
    std::printf("%s: %d scenes opened in %lld ms; the show takes %.0f MB, the opening peaked at "
                "%.0f MB\n",
        path, int(doc.scenes().size()), timer.elapsed(), StatusMb("VmRSS:") - before,
        StatusMb("VmHWM:"));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int records = RecordsPerStep;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--records=", 10) == 0)
            records = std::max(1, std::atoi(argv[i] + 10));
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-show=", 13) == 0)
            return WriteShow(argv[i] + 13, records);
        if (std::strncmp(argv[i], "--open-show=", 12) == 0)
            return OpenShow(argv[i] + 12);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
