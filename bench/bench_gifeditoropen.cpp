// The GIF effect editor opened on a 64 x 32 LED matrix, as the user meets it: the effects pane
// shown at 1366 x 768 (offscreen, painted as a window is) and its three folder tabs holding
// about 100 GIFs, the 36 shipped ones (drawn by tools/effectgifs) and 72 made here: large ones,
// ones of many frames, ones of partly transparent frames drawn over each other with every
// disposal mode, and eight screen recordings of 783 frames (each frame drawn over the last),
// whose thumbnails each hold the most frames a player keeps. With the window's event loop
// running and its 40 ms tick feeding the editor's preview, the user looks at each tab in turn
// and chooses a large file. Measured: the time the opening itself takes, then the window's
// longest pause (the longest gap between the beats of a 5 ms timer, goal under 40 ms) until
// every thumbnail is read and for a second after, the time until every thumbnail is read and
// the peak resident size. On a busy machine a pause also holds the time the window's thread
// waited for a core, so the longest work of its own between two beats (its processor time) is
// given too, and its work a tick once every thumbnail plays. Also the time the window's thread
// takes to take a long clip's frames from the reading that filled a thumbnail, and to tell a
// small file's cost before it reads the file at once.

#include "benchkit.h"
#include "effects/effect.h"
#include "effects/gifeffectstab.h"
#include "effects/gifeffectwnd.h"
#include "effects/gifplayer.h"
#include "effects/mediasource.h"
#include "matrixpane.h"
#include "tools/effectgifs/effectgifs.h"
#include "tools/gifwriter/gifsamples.h"
#include "tools/gifwriter/gifwriter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

using BenchMatrixPane::CMatrixPane;

constexpr int Columns = 64;
constexpr int Rows = 32;
constexpr int TickMs = 40;
constexpr int TabLookMs = 400;
constexpr int AfterReadMs = 1000;
constexpr int MaxWatchMs = 120000;
constexpr int RecordingFrames = 783;
const QSize RecordingScreen(320, 240);
const char* const Folders[] = { "Particles", "Spirals", "Others" };

void PutWord(QByteArray& data, int value)
{
    data.append(char(value & 0xFF));
    data.append(char((value >> 8) & 0xFF));
}

// Colour index of a moving pattern: rings around a centre that travels with the frame.
int PatternIndex(int frame, int x, int y, QSize size, int colours)
{
    const double cx = size.width() * (0.5 + 0.3 * std::sin(frame * 0.2));
    const double cy = size.height() * (0.5 + 0.3 * std::cos(frame * 0.15));
    const double r = std::hypot(x - cx, y - cy);
    return int(r / 6 + frame) % colours;
}

// A GIF of `frames` full frames of that size on a 256-colour table, by the project's writer.
QByteArray Patterned(QSize size, int frames, int delayMs)
{
    QVector<QRgb> palette;
    for (int i = 0; i < 256; ++i)
        palette << qRgb((i * 37) % 256, (i * 91) % 256, (i * 53) % 256);
    CGifWriter writer(size);
    writer.SetPalette(palette);
    QImage frame(size, QImage::Format_Indexed8);
    frame.setColorTable(palette);
    for (int f = 0; f < frames; ++f) {
        for (int y = 0; y < size.height(); ++y) {
            uchar* line = frame.scanLine(y);
            for (int x = 0; x < size.width(); ++x)
                line[x] = uchar(PatternIndex(f, x, y, size, 256));
        }
        writer.AddFrame(frame, delayMs);
    }
    return writer.Data();
}

// A GIF whose frames after the first cover a moving rectangle of a third of the screen, a
// quarter of its pixels transparent, drawn with the disposal mode `disposal` (1 to 3).
QByteArray Transparent(QSize screen, int frames, int disposal)
{
    constexpr int Colours = 16;
    constexpr int Clear = Colours - 1; // the transparent index
    QByteArray data("GIF89a", 6);
    PutWord(data, screen.width());
    PutWord(data, screen.height());
    data.append("\xF3\x00\x00", 3);
    for (int i = 0; i < Colours; ++i) {
        data.append(char((i * 60) % 256));
        data.append(char((i * 100) % 256));
        data.append(char((i * 140) % 256));
    }
    data.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    const QSize patch(screen.width() / 3, screen.height() / 3);
    for (int f = 0; f < frames; ++f) {
        const QRect rect = f == 0 ? QRect(QPoint(0, 0), screen)
                                  : QRect(QPoint((f * 13) % (screen.width() - patch.width()),
                                              (f * 7) % (screen.height() - patch.height())),
                                      patch);
        data.append("\x21\xF9\x04", 3);
        data.append(char((disposal << 2) | 1));
        PutWord(data, 6);
        data.append(char(Clear));
        data.append(char(0));
        data.append('\x2C');
        PutWord(data, rect.x());
        PutWord(data, rect.y());
        PutWord(data, rect.width());
        PutWord(data, rect.height());
        data.append(char(0));
        QByteArray pixels;
        pixels.reserve(qsizetype(rect.width()) * rect.height());
        for (int y = 0; y < rect.height(); ++y) {
            for (int x = 0; x < rect.width(); ++x) {
                const bool hole = f > 0 && (x / 4 + y / 4) % 4 == 0;
                pixels.append(char(hole ? Clear : PatternIndex(f, x, y, rect.size(), Colours - 1)));
            }
        }
        data.append(char(4));
        data.append(
            GifLzw::Encode(reinterpret_cast<const uchar*>(pixels.constData()), pixels.size(), 4));
        data.append(char(0));
    }
    data.append("\x3B", 1);
    return data;
}

// The folder the editor reads: the shipped GIFs under <root>/Effects, and 64 more spread over
// its three folders.
struct CEffectsFolder
{
    CEffectsFolder()
    {
        if (!EffectGifs::WriteAll(dir.path()))
            qFatal("cannot write the shipped GIFs");
        effects = dir.filePath(QStringLiteral("Effects"));
        int written = 0;
        const auto put = [&](const QString& name, const QByteArray& data) {
            const QString folder = QString::fromLatin1(Folders[written % 3]);
            if (!GifSamples::Write(QStringLiteral("%1/%2/%3").arg(effects, folder, name), data))
                qFatal("cannot write %s", qPrintable(name));
            ++written;
        };
        for (int i = 0; i < 6; ++i)
            put(QStringLiteral("Large%1.gif").arg(i), Patterned(QSize(640, 480), 24 + 8 * i, 60));
        for (int i = 0; i < 2; ++i)
            put(QStringLiteral("Wide%1.gif").arg(i), Patterned(QSize(1280, 720), 12, 80));
        for (int i = 0; i < 10; ++i)
            put(QStringLiteral("Many%1.gif").arg(i), Patterned(QSize(48, 48), 300 + 100 * i, 40));
        for (int i = 0; i < 6; ++i)
            put(QStringLiteral("Long%1.gif").arg(i), Patterned(QSize(160, 120), 400, 40));
        for (int i = 0; i < 24; ++i)
            put(QStringLiteral("Clear%1.gif").arg(i),
                Transparent(QSize(120 + 20 * i, 90 + 10 * i), 30 + 5 * i, 1 + i % 3));
        for (int i = 0; i < 16; ++i)
            put(QStringLiteral("Small%1.gif").arg(i),
                GifSamples::Animation(10 + i, QSize(32 + 4 * i, 16 + 2 * i), 80));
        // As a screen recorder writes them: each frame redraws what moved and leaves the
        // rest as it was through transparent pixels.
        const QByteArray recording = Transparent(RecordingScreen, RecordingFrames, 1);
        for (int i = 0; i < 8; ++i)
            put(QStringLiteral("Recording%1.gif").arg(i), recording);
        large
            = QStringLiteral("%1/%2/Large5.gif").arg(effects, QString::fromLatin1(Folders[5 % 3]));
        for (const char* folder : Folders)
            files += int(QDir(effects + QLatin1Char('/') + QLatin1String(folder))
                             .entryList({ QStringLiteral("*.gif") }, QDir::Files)
                             .size());
    }

    QTemporaryDir dir;
    QString effects;
    QString large; // chosen for the matrix
    int files = 0;
};

// The processor time the calling thread has used.
double ThreadMs()
{
    timespec used {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return double(used.tv_sec) * 1000 + double(used.tv_nsec) / 1e6;
}

CEffectsFolder& Folder()
{
    static CEffectsFolder folder;
    return folder;
}

bool AllRead(CGifEffectWnd* editor)
{
    for (int t = 0; t < 3; ++t) {
        for (const CGifViewerCtrl* viewer : editor->Tab(t)->Grid()->Viewers()) {
            if (viewer->Player()->Reading())
                return false;
        }
    }
    return !editor->NeedsCompute();
}

struct CWatch
{
    qint64 openMs = 0;
    qint64 longestMs = 0;
    double longestWorkMs = 0; // the window's thread's processor time within a pause
    double playWorkMs = 0; // its processor time a tick once every thumbnail plays
    qint64 readMs = 0;
    qint64 peakKb = 0; // the process's peak resident size
};

// Opens the editor on the shown pane and watches the window until every thumbnail is read
// and a second after.
CWatch OpenAndWatch()
{
    CGifEffectWnd::SetEffectsFolder(Folder().effects);
    BenchKit::ResetPeakResident();
    CMatrixPane edit(Columns, Rows);
    edit.pane.resize(1366, 768);
    edit.pane.show();
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    auto* editor = edit.Open<CGifEffectWnd>(CEffect::MatrixGif);
    CWatch watch;
    watch.openMs = clock.elapsed();
    qint64 last = clock.elapsed();
    double lastWork = ThreadMs();
    qint64 readAt = -1;
    double readWork = 0;
    QEventLoop loop;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        const double work = ThreadMs();
        watch.longestMs = std::max(watch.longestMs, now - last);
        watch.longestWorkMs = std::max(watch.longestWorkMs, work - lastWork);
        last = now;
        lastWork = work;
        if (readAt < 0 && AllRead(editor)) {
            readAt = now;
            readWork = work;
        }
        if (readAt >= 0 && now > readAt)
            watch.playWorkMs = (work - readWork) / (double(now - readAt) / TickMs);
        if ((readAt >= 0 && now - readAt > AfterReadMs) || now > MaxWatchMs)
            loop.quit();
    });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [editor] { editor->PreviewTick(TickMs); });
    int look = 0;
    QTimer tabs;
    QObject::connect(&tabs, &QTimer::timeout, [&] {
        ++look;
        editor->Tabs()->setCurrentIndex(look % 3);
        if (look == 3)
            editor->OnSelChanged(Folder().large);
    });
    beat.start(5);
    tick.start(TickMs);
    tabs.start(TabLookMs);
    loop.exec();
    watch.readMs = readAt;
    watch.peakKb = BenchKit::StatusKb("VmHWM");
    beat.stop();
    tick.stop();
    tabs.stop();
    edit.pane.CloseEditor();
    // The closed editor's readings stop at their next frame: let them end.
    QEventLoop settle;
    QTimer::singleShot(1500, &settle, &QEventLoop::quit);
    settle.exec();
    return watch;
}

void BM_GifEditorOpenOnFolders(benchmark::State& state)
{
    const int files = Folder().files;
    CWatch worst;
    double longestSum = 0;
    for (auto _ : state) {
        const CWatch watch = OpenAndWatch();
        state.SetIterationTime(double(watch.longestMs) / 1000.0);
        longestSum += double(watch.longestMs);
        worst.openMs = std::max(worst.openMs, watch.openMs);
        worst.longestMs = std::max(worst.longestMs, watch.longestMs);
        worst.longestWorkMs = std::max(worst.longestWorkMs, watch.longestWorkMs);
        worst.playWorkMs = std::max(worst.playWorkMs, watch.playWorkMs);
        worst.readMs = std::max(worst.readMs, watch.readMs);
        worst.peakKb = std::max(worst.peakKb, watch.peakKb);
    }
    state.counters["files"] = double(files);
    state.counters["open_ms_worst"] = double(worst.openMs);
    state.counters["longest_pause_ms_worst"] = double(worst.longestMs);
    state.counters["longest_work_ms_worst"] = worst.longestWorkMs;
    state.counters["play_work_ms_per_tick_worst"] = worst.playWorkMs;
    state.counters["longest_pause_ms_mean"] = longestSum / double(state.iterations());
    state.counters["all_read_ms_worst"] = double(worst.readMs);
    state.counters["peak_rss_mb"] = double(worst.peakKb) / 1024;
}
BENCHMARK(BM_GifEditorOpenOnFolders)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A recording's thumbnail once read: the window's thread takes the frames the reading on the
// worker kept (the most a player keeps, brought within the thumbnail) and shows the first.
void BM_ThumbnailTakesALongReading(benchmark::State& state)
{
    CGifPlayer player;
    player.setFixedSize(60, 80);
    CGifPlayer::CReel reel(player.Box());
    for (int f = 0; f < RecordingFrames; ++f) {
        // As Qt's reader gives a GIF's frames.
        const QImage frame
            = GifSamples::Frame(f, RecordingScreen).convertToFormat(QImage::Format_ARGB32);
        if (!reel.Take(frame, 40))
            break;
    }
    const QString file = QStringLiteral("Recording.gif");
    for (auto _ : state) {
        state.PauseTiming();
        const int wait = player.AwaitFrames(file);
        state.ResumeTiming();
        player.ShowFrames(wait, reel);
    }
    state.counters["frames"] = double(player.FrameCount());
    BenchKit::ReportTickShare(state);
}
BENCHMARK(BM_ThumbnailTakesALongReading)->Unit(benchmark::kMicrosecond);

// Before reading a file on the window's thread, the editor tells its cost there from its
// blocks: the time of that scan for a file as long as the window's thread takes one, of data
// that runs on (every code counted), and for the largest shipped GIF.
void BM_CostScanOnTheWindowsThread(benchmark::State& state)
{
    const bool shipped = state.range(0) == 1;
    QTemporaryDir dir;
    QString file = Folder().effects + QStringLiteral("/Others/Plasma.gif");
    if (!shipped) {
        file = dir.filePath(QStringLiteral("long.gif"));
        // The data and its sub-blocks' sizes, one byte in 256, within the bound.
        const int bytes = int(MediaSource::ImmediateBytes) / 256 * 255 - 64;
        if (!GifSamples::Write(file, GifSamples::LongData(QSize(16, 16), bytes)))
            qFatal("cannot write the GIF");
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(MediaSource::CheapToRead(file));
    state.counters["kbytes"] = double(QFileInfo(file).size()) / 1024;
    state.SetLabel(shipped ? "Plasma.gif" : "data running on");
    BenchKit::ReportTickShare(state);
}
BENCHMARK(BM_CostScanOnTheWindowsThread)
    ->ArgName("shipped")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the editor is a widget
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
