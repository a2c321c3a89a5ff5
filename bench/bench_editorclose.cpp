// Closing the matrix editors on a 16 x 8 matrix, as the user feels it. The GIF editor opened
// 20 times on a large GIF (640 x 480, 400 frames), chosen and watched for 200 ms each time,
// then closed: the time from the quit that follows to the end of the process, with the memory
// it holds at the quit; and how long a 21st editor waits for the same GIF. Each run is a child
// process of this program with a TMPDIR of its own, ending as the program's main does (the
// window, then the application, when the event loop returns). The media editor closed while
// its video plays, or just after the video was opened: the window's longest pause from the
// close on (goal under 100 ms).

#include "effects/effect.h"
#include "effects/gifeffectwnd.h"
#include "effects/matrixeffects.h"
#include "effects/mediaeffectwnd.h"
#include "matrixpane.h"
#include "tools/gifwriter/gifsamples.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

using BenchKit::StatusKb;
using BenchMatrixPane::CMatrixPane;

constexpr int Columns = 16;
constexpr int Rows = 8;
constexpr int Opens = 20;
constexpr int WatchMs = 200;
const char* const GifChildFlag = "--gif-editor-child";

// Milliseconds on the monotonic clock, the same in every process of the machine.
qint64 MonotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs the event loop for `ms`, the editor's preview ticking every 40 ms as the window's tick
// does.
void Watch(CEffectWnd* editor, int ms)
{
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [editor] { editor->PreviewTick(40); });
    tick.start(40);
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The child: the GIF editor opened and closed `Opens` times, then either the quit at once, or
// a last editor waiting for the same GIF before it; the figures on its output.
int RunGifEditorChild(int argc, char** argv, const QString& folder, bool next)
{
    QApplication app(argc, argv);
    CGifEffectWnd::SetEffectsFolder(folder);
    const QString large = folder + QStringLiteral("/Others/Large.gif");
    // Made after the application and gone before it, as the program's window.
    auto edit = std::make_unique<CMatrixPane>(Columns, Rows);
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < Opens; ++i) {
            auto* editor = edit->Open<CGifEffectWnd>(CEffect::MatrixGif);
            editor->OnSelChanged(large);
            Watch(editor, WatchMs);
            edit->pane.CloseEditor();
        }
        if (next) {
            auto* editor = edit->Open<CGifEffectWnd>(CEffect::MatrixGif);
            QElapsedTimer ready;
            ready.start();
            editor->OnSelChanged(large);
            while (editor->NeedsCompute() && ready.elapsed() < 120000)
                Watch(editor, 5);
            std::printf("ready_ms %lld\n", ready.elapsed());
            edit->pane.CloseEditor();
        }
        std::printf("rss_kb %lld\nquit %lld\n", StatusKb("VmRSS"), MonotonicMs());
        std::fflush(stdout);
        edit.reset();
        app.quit();
    });
    return app.exec();
}

// The folder of GIF effects the child reads: the large GIF in Others.
const QString& GifFolder()
{
    static QTemporaryDir folder;
    static const bool made = QDir().mkpath(folder.filePath(QStringLiteral("Others")))
        && GifSamples::Write(folder.filePath(QStringLiteral("Others/Large.gif")),
            GifSamples::Animation(400, QSize(640, 480), 40));
    if (!made)
        qFatal("cannot write the GIF");
    static const QString path = folder.path();
    return path;
}

// Runs the child once; its figures, with "end" the monotonic time it ended at, empty when it
// failed.
QMap<QByteArray, qint64> RunChild(bool next)
{
    QTemporaryDir tmp;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), tmp.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
        { QString::fromLatin1(GifChildFlag), GifFolder(),
            next ? QStringLiteral("next") : QStringLiteral("quit") });
    QMap<QByteArray, qint64> figures;
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0)
        return figures;
    figures["end"] = MonotonicMs();
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            figures[parts[0]] = parts[1].toLongLong();
    }
    return figures;
}

// The time from the quit to the end of the process, after 20 editors were closed.
void BM_GifEditorQuitAfter20Opens(benchmark::State& state)
{
    double rssMb = 0;
    for (auto _ : state) {
        const QMap<QByteArray, qint64> figures = RunChild(false);
        if (!figures.contains("quit")) {
            state.SkipWithError("the child did not end well");
            return;
        }
        state.SetIterationTime(double(figures["end"] - figures["quit"]) / 1000.0);
        rssMb += double(figures["rss_kb"]) / 1024.0;
    }
    state.counters["rss_at_quit_MB"] = rssMb / double(state.iterations());
}
BENCHMARK(BM_GifEditorQuitAfter20Opens)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// How long a 21st editor waits for its GIF, after 20 editors were closed on it.
void BM_GifEditorNextReadyAfter20Opens(benchmark::State& state)
{
    for (auto _ : state) {
        const QMap<QByteArray, qint64> figures = RunChild(true);
        if (!figures.contains("ready_ms")) {
            state.SkipWithError("the child did not end well");
            return;
        }
        state.SetIterationTime(double(figures["ready_ms"]) / 1000.0);
    }
}
BENCHMARK(BM_GifEditorNextReadyAfter20Opens)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A 10-second AVI made by GStreamer's tools, empty where they are missing.
const QString& Video()
{
    static QTemporaryDir folder;
    static const QString file = [] {
        const QString gst = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
        const QString path = folder.filePath(QStringLiteral("clip.avi"));
        QProcess make;
        make.start(gst,
            QStringLiteral("-q videotestsrc num-buffers=250 ! "
                           "video/x-raw,width=640,height=360,framerate=25/1 ! videoconvert ! "
                           "avenc_mpeg4 ! avimux ! filesink location=%1")
                .arg(path)
                .split(' '));
        const bool made = !gst.isEmpty() && make.waitForFinished(60000) && make.exitCode() == 0;
        return made && QFileInfo::exists(path) ? path : QString();
    }();
    return file;
}

// The window's longest pause from `action` on: the action itself, then the gaps between the
// beats of a 5 ms timer for `watchMs`.
qint64 LongestPause(const std::function<void()>& action, int watchMs)
{
    QElapsedTimer clock;
    clock.start();
    action();
    qint64 last = clock.elapsed();
    qint64 longest = last;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    beat.start(5);
    QEventLoop loop;
    QTimer::singleShot(watchMs, &loop, &QEventLoop::quit);
    loop.exec();
    return std::max(longest, clock.elapsed() - last);
}

void BM_MediaEditorCloseWhilePlaying(benchmark::State& state)
{
    const QString video = Video();
    if (video.isEmpty()) {
        state.SkipWithError("gst-launch-1.0 could not make a video");
        return;
    }
    const bool justOpened = state.range(0) == 1;
    qint64 worst = 0;
    for (auto _ : state) {
        CMatrixPane edit(Columns, Rows);
        auto* editor = edit.Open<CMediaEffectWnd>(CEffect::MatrixMedia);
        editor->Effect()->file = video;
        editor->LoadMedia();
        editor->Play();
        if (!justOpened)
            Watch(editor, 1000);
        const qint64 pause = LongestPause([&] { edit.pane.CloseEditor(); }, 1500);
        worst = std::max(worst, pause);
        state.SetIterationTime(double(pause) / 1000.0);
    }
    state.counters["worst_pause_ms"] = double(worst);
}
BENCHMARK(BM_MediaEditorCloseWhilePlaying)
    ->ArgName("just_opened")
    ->Arg(0) // closed after a second of playing
    ->Arg(1) // closed at once after the file was opened and played
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], GifChildFlag) == 0)
        return RunGifEditorChild(
            argc, argv, QString::fromLocal8Bit(argv[2]), qstrcmp(argv[3], "next") == 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the editors are widgets
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
