// The media editor on a 16 x 8 LED matrix opening the large pictures users bring: an 8000 x
// 6000 photo (JPEG, what phones take), a 4096 x 4096 PNG and a one-frame 4304 x 5157 GIF (a
// diagram saved as GIF), all made at run time in a temporary folder. For each, through the
// editor's Open with the window's event loop running: the time until the frame plays and the
// viewer shows the picture (or the file is refused),
// the peak of the resident size while it loads and what stays after, both above what the
// process held before, and the longest time the window's event loop did not turn (the goal:
// under 100 ms). `frames` says whether the picture loaded, `messages` whether it was refused.

#include "base/dialogservice.h"
#include "benchkit.h"
#include "effects/effect.h"
#include "effects/effectgenerator.h"
#include "effects/gifplayer.h"
#include "effects/mediaeffectwnd.h"
#include "effects/pictureviewer.h"
#include "matrixpane.h"
#include "tools/gifwriter/gifwriter.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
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

// The pictures, made once for all runs.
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

// A 16 x 8 matrix of RGB pixels, all selected, with the media editor open on it in a shown
// pane.
struct CMediaPane
{
    CMediaPane()
    {
        editor = matrix.Open<CMediaEffectWnd>(CEffect::MatrixMedia);
        matrix.pane.resize(1200, 700);
        matrix.pane.show();
    }

    BenchMatrixPane::CMatrixPane matrix { Columns, Rows };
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

void LoadPicture(benchmark::State& state, const QString& file)
{
    CBenchDialogs dialogs;
    CLoad worst;
    double totalMs = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto media = std::make_unique<CMediaPane>();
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
