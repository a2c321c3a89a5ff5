// The media editor opening the large pictures users bring, and recording a video. On a 16 x 8
// LED matrix: an 8000 x 6000 photo (JPEG, what phones take), a 4096 x 4096 PNG and a one-frame
// 4304 x 5157 GIF (a diagram saved as GIF). On a 64 x 32 matrix: progressive JPEGs of
// 12000 x 9000 and 6000 x 4000, whose decoding holds the whole picture's coefficients, and the
// recording of a minute of AVI video (1,500 frames of 640 x 360, made with GStreamer's tools).
// All files are made at run time in a temporary folder. For each picture, through the
// editor's Open with the window's event loop running: the time until the frame plays and the
// viewer shows the picture (or the file is refused), the peak of the resident size while it
// loads and what stays after, both above what the process held before, and the longest time
// the window's event loop did not turn (the goal: under 100 ms). `frames` says whether the
// picture loaded, `messages` whether it was refused. For the recording, from Record to its
// end with the player's ticks every 40 ms: the peak of the resident size during it and what
// stays after it, above what the process held when the video was loaded. And what telling an
// ordinary 4000 x 3000 photo PNG's cost from its chunks takes (the walk every reading makes
// before the image reader is asked), against reading it for the matrix: the goal, under 2 %;
// and the look the window's thread takes at a small file before it reads it at once, at a 1 x 1
// PNG of 231 KB whose 30 texts inflate to 7.9 MB each: it inflates them up to what is cheap
// only (`walk_us`: the worker's walk, up to the decoding bound).

#include "base/dialogservice.h"
#include "benchkit.h"
#include "effects/effect.h"
#include "effects/effectgenerator.h"
#include "effects/gifplayer.h"
#include "effects/mediaeffectwnd.h"
#include "effects/mediasource.h"
#include "effects/pictureviewer.h"
#include "effects/pngheaders.h"
#include "matrixpane.h"
#include "tools/gifwriter/gifwriter.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Columns = 16;
constexpr int Rows = 8;

using BenchKit::ResetPeakResident;
using BenchKit::StatusKb;

// Answers the Open dialog with the file of the benchmark and counts the notices.
class CBenchDialogs : public CDialogService
{
public:
    CBenchDialogs() { SetDialogService(this); }
    ~CBenchDialogs() override { SetDialogService(nullptr); }
    Button Message(QObject*, Icon, const QString&, const QString&, unsigned, Button) override
    {
        ++messages;
        return Ok;
    }
    QString OpenFileName(QObject*, const QString&, const QString&, const QString&) override
    {
        return file;
    }

    QString file;
    int messages = 0;
};

// A picture with the detail of a photo: smooth colour fields under fine grain, so that the
// coders have real work.
QImage PhotoLike(QSize size, QImage::Format format)
{
    QImage picture(size, format);
    QRandomGenerator grain(20261214);
    const double w = size.width();
    const double h = size.height();
    for (int y = 0; y < size.height(); ++y) {
        uchar* line = picture.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(grain.bounded(24u));
            const int r = int(120 + 100 * std::sin(x / w * 6.0)) + noise;
            const int g = int(120 + 100 * std::cos(y / h * 5.0)) + noise;
            const int b = int(120 + 100 * std::sin((x + y) / (w + h) * 9.0)) + noise;
            if (format == QImage::Format_RGB888) {
                line[3 * x] = uchar(std::clamp(r, 0, 255));
                line[3 * x + 1] = uchar(std::clamp(g, 0, 255));
                line[3 * x + 2] = uchar(std::clamp(b, 0, 255));
            } else {
                reinterpret_cast<QRgb*>(line)[x]
                    = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
            }
        }
    }
    return picture;
}

// A diagram as drawing programs save one as GIF: boxes and lines of a few colours on white.
QByteArray DiagramGif(QSize size)
{
    const QVector<QRgb> colours
        = { qRgb(255, 255, 255), qRgb(30, 30, 30), qRgb(40, 110, 200), qRgb(230, 160, 40),
              qRgb(90, 180, 90), qRgb(200, 60, 60), qRgb(220, 220, 220), qRgb(0, 0, 0) };
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colours[0]);
    {
        QPainter painter(&picture);
        painter.setPen(QPen(QColor(colours[6]), 2));
        for (int x = 0; x < size.width(); x += 100)
            painter.drawLine(x, 0, x, size.height());
        for (int y = 0; y < size.height(); y += 100)
            painter.drawLine(0, y, size.width(), y);
        for (int y = 150, row = 0; y + 300 < size.height(); y += 500, ++row) {
            for (int x = 150, column = 0; x + 600 < size.width(); x += 900, ++column) {
                painter.setPen(QPen(QColor(colours[1]), 8));
                painter.setBrush(QColor(colours[2 + (row + column) % 4]));
                painter.drawRect(x, y, 600, 300);
                painter.drawLine(x + 600, y + 150, x + 900, y + 150);
            }
        }
    }
    CGifWriter writer(size);
    writer.SetPalette(colours);
    writer.SetLoopCount(-1);
    if (!writer.AddFrame(picture.convertToFormat(QImage::Format_Indexed8, colours), 0))
        qFatal("cannot write the GIF: %s", qPrintable(writer.ErrorString()));
    return writer.Data();
}

// The pictures, made once for all runs; the progressive photos and the video when a
// benchmark first asks for them, before its figures are taken.
struct CFixtures
{
    CFixtures()
    {
        photo = folder.filePath(QStringLiteral("photo.jpg"));
        large = folder.filePath(QStringLiteral("large.png"));
        diagram = folder.filePath(QStringLiteral("diagram.gif"));
        QFile gif(diagram);
        if (!PhotoLike(QSize(8000, 6000), QImage::Format_RGB888).save(photo, "jpg", 90)
            || !PhotoLike(QSize(4096, 4096), QImage::Format_RGB32).save(large, "png")
            || !gif.open(QIODevice::WriteOnly) || gif.write(DiagramGif(QSize(4304, 5157))) <= 0)
            qFatal("cannot write the pictures");
    }

    // A photo of that size written progressive, as cameras and web pages do.
    QString Progressive(QSize size) const
    {
        const QString file = folder.filePath(
            QStringLiteral("progressive-%1x%2.jpg").arg(size.width()).arg(size.height()));
        if (QFileInfo::exists(file))
            return file;
        QImageWriter writer(file, "jpeg");
        writer.setQuality(90);
        writer.setProgressiveScanWrite(true);
        if (!writer.write(PhotoLike(size, QImage::Format_RGB888)))
            qFatal("cannot write the progressive photo");
        return file;
    }

    // A 4000 x 3000 photo saved as a PNG, as editors and screenshot tools export one.
    QString PhotoPng() const
    {
        const QString file = folder.filePath(QStringLiteral("photo.png"));
        if (!QFileInfo::exists(file)
            && !PhotoLike(QSize(4000, 3000), QImage::Format_RGB888).save(file, "png"))
            qFatal("cannot write the photo PNG");
        return file;
    }

    // A minute of 640 x 360 video at 25 frames a second in an AVI; empty when GStreamer's
    // tools cannot make it.
    QString Video() const
    {
        const QString file = folder.filePath(QStringLiteral("minute.avi"));
        if (QFileInfo::exists(file))
            return file;
        const QString gst = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
        if (gst.isEmpty())
            return QString();
        QProcess make;
        make.start(gst,
            QStringLiteral("-q videotestsrc num-buffers=1500 horizontal-speed=4 ! "
                           "video/x-raw,width=640,height=360,framerate=25/1 ! videoconvert ! "
                           "avenc_mpeg4 ! avimux ! filesink location=%1")
                .arg(file)
                .split(' '));
        if (!make.waitForFinished(300000) || make.exitCode() != 0 || !QFileInfo::exists(file))
            return QString();
        return file;
    }

    QTemporaryDir folder;
    QString photo;
    QString large;
    QString diagram;
};

const CFixtures& Fixtures()
{
    static const CFixtures fixtures;
    return fixtures;
}

// A matrix of RGB pixels, all selected, with the media editor open on it in a shown pane.
struct CMediaPane
{
    explicit CMediaPane(int columns = Columns, int rows = Rows)
        : matrix(columns, rows)
    {
        editor = matrix.Open<CMediaEffectWnd>(CEffect::MatrixMedia);
        matrix.pane.resize(1200, 700);
        matrix.pane.show();
    }

    BenchMatrixPane::CMatrixPane matrix;
    CMediaEffectWnd* editor = nullptr;
};

struct CLoad
{
    double ms = 0;
    double longestPauseMs = 0;
    qint64 peakKb = 0;
    qint64 heldKb = 0;
    int messages = 0;
};

// Opens the file from the window's event loop and turns the loop until the editor has its
// frames and a GIF's viewer its own (or the editor has said why not), noting every gap
// between two turns.
CLoad Load(CMediaPane& media, CBenchDialogs& dialogs, const QString& file)
{
    CLoad load;
    QCoreApplication::processEvents();
    const qint64 baseKb = StatusKb("VmRSS");
    ResetPeakResident();
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 lastTurn = 0;
    bool opened = false;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        load.longestPauseMs = std::max(load.longestPauseMs, (now - lastTurn) / 1e6);
        lastTurn = now;
        if (opened && !media.editor->NeedsCompute() && !media.editor->GifPlayer()->Reading()) {
            load.ms = now / 1e6;
            loop.quit();
        }
    });
    QTimer::singleShot(0, [&] {
        dialogs.file = file;
        media.editor->OpenAction()->trigger();
        opened = true;
    });
    clock.start();
    probe.start();
    loop.exec();
    probe.stop();
    QCoreApplication::processEvents();
    load.peakKb = StatusKb("VmHWM") - baseKb;
    load.heldKb = StatusKb("VmRSS") - baseKb;
    return load;
}

void LoadPicture(benchmark::State& state, const QString& file, QSize matrix = QSize(Columns, Rows))
{
    CBenchDialogs dialogs;
    CLoad worst;
    double totalMs = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto media = std::make_unique<CMediaPane>(matrix.width(), matrix.height());
        dialogs.messages = 0;
        state.ResumeTiming();
        const CLoad load = Load(*media, dialogs, file);
        state.SetIterationTime(load.ms / 1000.0);
        state.PauseTiming();
        totalMs += load.ms;
        worst.longestPauseMs = std::max(worst.longestPauseMs, load.longestPauseMs);
        worst.peakKb = std::max(worst.peakKb, load.peakKb);
        worst.heldKb = std::max(worst.heldKb, load.heldKb);
        worst.messages = std::max(worst.messages, dialogs.messages);
        frames = media->matrix.pane.Generator().FrameCount();
        benchmark::DoNotOptimize(media->editor->PictureViewer()->Picture().constBits());
        media.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["load_ms"] = totalMs / double(state.iterations());
    state.counters["longest_pause_ms"] = worst.longestPauseMs;
    state.counters["peak_MB"] = double(worst.peakKb) / 1024.0;
    state.counters["held_MB"] = double(worst.heldKb) / 1024.0;
    state.counters["frames"] = frames;
    state.counters["messages"] = worst.messages;
}

void BM_MediaEditorOpensPhoto8000x6000(benchmark::State& state)
{
    LoadPicture(state, Fixtures().photo);
}
BENCHMARK(BM_MediaEditorOpensPhoto8000x6000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_MediaEditorOpensPng4096x4096(benchmark::State& state)
{
    LoadPicture(state, Fixtures().large);
}
BENCHMARK(BM_MediaEditorOpensPng4096x4096)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_MediaEditorOpensGif4304x5157(benchmark::State& state)
{
    LoadPicture(state, Fixtures().diagram);
}
BENCHMARK(BM_MediaEditorOpensGif4304x5157)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The progressive photos, on a 64 x 32 matrix.
void BM_MediaEditorOpensProgressive12000x9000(benchmark::State& state)
{
    LoadPicture(state, Fixtures().Progressive(QSize(12000, 9000)), QSize(64, 32));
}
BENCHMARK(BM_MediaEditorOpensProgressive12000x9000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_MediaEditorOpensProgressive6000x4000(benchmark::State& state)
{
    LoadPicture(state, Fixtures().Progressive(QSize(6000, 4000)), QSize(64, 32));
}
BENCHMARK(BM_MediaEditorOpensProgressive6000x4000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The walk of the photo PNG's chunks that tells its cost, as the readings make it before the
// image reader is asked; `share_percent` is its time against the photo's reading for the
// matrix (the best of three), which makes the walk too.
void BM_PngCostWalk4000x3000(benchmark::State& state)
{
    const QString file = Fixtures().PhotoPng();
    double readMs = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer reading;
        reading.start();
        if (MediaSource::ReadPicture(file, QSize(Columns, Rows)).status != MediaSource::Read)
            state.SkipWithError("the photo PNG was not read");
        const double ms = reading.nsecsElapsed() / 1e6;
        readMs = i == 0 ? ms : std::min(readMs, ms);
    }
    QElapsedTimer walks;
    walks.start();
    for (auto _ : state)
        benchmark::DoNotOptimize(MediaSource::DecodeCost(file));
    const double walkMs = walks.nsecsElapsed() / 1e6 / double(state.iterations());
    state.counters["read_ms"] = readMs;
    state.counters["share_percent"] = 100.0 * walkMs / readMs;
}
BENCHMARK(BM_PngCostWalk4000x3000)->Unit(benchmark::kMicrosecond);

void BM_PngLookOnTheWindowsThreadTextBomb(benchmark::State& state)
{
    using namespace PngHeaders;
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("text.gif"));
    QFile written(file);
    const QByteArray text = Compressed("zTXt", Deflated(QByteArray(7900000, 'a')));
    if (!written.open(QIODevice::WriteOnly)
        || written.write(Inserted(FlatPicture(1, 1, 8, Rgb), text.repeated(30))) <= 0)
        qFatal("cannot write the PNG");
    written.close();
    QElapsedTimer walk;
    walk.start();
    if (MediaSource::DecodeCost(file) <= MediaSource::MaxDecodedPixels)
        state.SkipWithError("the PNG's texts were not counted");
    state.counters["walk_us"] = walk.nsecsElapsed() / 1e3;
    for (auto _ : state) {
        if (MediaSource::CheapToRead(file))
            state.SkipWithError("the PNG was taken as cheap");
    }
}
BENCHMARK(BM_PngLookOnTheWindowsThreadTextBomb)->Unit(benchmark::kMicrosecond);

struct CRecording
{
    double ms = 0;
    qint64 peakKb = 0;
    qint64 heldKb = 0;
    int frames = 0;
};

// Opens the video, waits until the player has it, then records from the window's event loop,
// each tick of 40 ms handed to the editor as the main window hands it, until the recording
// ends (at the video's end or at its bound) and its frames are computed.
CRecording Record(CMediaPane& media, CBenchDialogs& dialogs, const QString& file)
{
    CRecording recording;
    dialogs.file = file;
    media.editor->OpenAction()->trigger();
    QEventLoop loop;
    QTimer::singleShot(2000, &loop, &QEventLoop::quit); // the back end opens the file
    loop.exec();
    QCoreApplication::processEvents();
    const qint64 baseKb = StatusKb("VmRSS");
    ResetPeakResident();
    QElapsedTimer clock;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(40);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        media.editor->PreviewTick(40);
        if (!media.editor->Recording())
            loop.quit();
    });
    QTimer::singleShot(0, [&] { media.editor->RecordAction()->trigger(); });
    QTimer::singleShot(180000, &loop, &QEventLoop::quit); // a player that never ends
    clock.start();
    tick.start();
    loop.exec();
    tick.stop();
    recording.ms = double(clock.elapsed());
    QCoreApplication::processEvents();
    recording.peakKb = StatusKb("VmHWM") - baseKb;
    recording.heldKb = StatusKb("VmRSS") - baseKb;
    recording.frames = media.matrix.pane.Generator().FrameCount();
    return recording;
}

void BM_MediaEditorRecordsMinuteOfAvi(benchmark::State& state)
{
    const QString video = Fixtures().Video();
    if (video.isEmpty()) {
        state.SkipWithError("GStreamer's tools could not make the video");
        return;
    }
    CBenchDialogs dialogs;
    CRecording worst;
    for (auto _ : state) {
        state.PauseTiming();
        auto media = std::make_unique<CMediaPane>(64, 32);
        state.ResumeTiming();
        const CRecording recording = Record(*media, dialogs, video);
        state.SetIterationTime(recording.ms / 1000.0);
        state.PauseTiming();
        worst.peakKb = std::max(worst.peakKb, recording.peakKb);
        worst.heldKb = std::max(worst.heldKb, recording.heldKb);
        worst.frames = recording.frames;
        media.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = double(worst.peakKb) / 1024.0;
    state.counters["held_MB"] = double(worst.heldKb) / 1024.0;
    state.counters["frames"] = worst.frames;
}
BENCHMARK(BM_MediaEditorRecordsMinuteOfAvi)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the editor is a widget
    Fixtures(); // made before any figure is taken
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
