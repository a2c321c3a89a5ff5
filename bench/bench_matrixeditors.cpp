// The matrix editors' costs against the 40 ms tick: computing a 100-frame GIF on a 32 x 32
// matrix (the GIF and media editors read the file again on every choice), what the media
// editor does with a video on each tick: the latest decoded frame made a picture, and one
// frame of a recording kept downscaled; and a keystroke in a 30,000-character scrolling text,
// with the memory it takes at its peak.

#include "benchkit.h"
#include "effects/effect.h"
#include "effects/effectgenerator.h"
#include "effects/matrixeffects.h"
#include "tools/gifwriter/gifsamples.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <benchmark/benchmark.h>

namespace {

constexpr int Side = 32;

using BenchKit::ReportTickShare;
using BenchKit::ResetPeakResident;
using BenchKit::StatusKb;

void BM_GifCompute100Frames32x32(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("hundred.gif"));
    GifSamples::Write(file, GifSamples::Animation(100, QSize(Side, Side), 40));
    CEffectGenerator generator;
    generator.SetTrackCount(Side * Side);
    auto* gif = generator.SetEffect(
        std::make_unique<CMatrixGifEffect>(Side, Side, 120, false, false, false),
        CEffectGenerator::ColorTracks);
    generator.SetGridSize(Side, Side);
    gif->file = file;
    for (auto _ : state) {
        generator.Compute();
        benchmark::DoNotOptimize(generator.ColorTrackList().data());
    }
    state.counters["frames"] = generator.FrameCount();
    ReportTickShare(state);
}
BENCHMARK(BM_GifCompute100Frames32x32)->Unit(benchmark::kMillisecond);

// What the text editor does on a keystroke in a 30,000-character text scrolling across an
// 8 x 16 matrix: the effect computed again, then the preview's first tick, which reads two
// frames of every pixel. The peak is the most memory held during the keystroke, and `held`
// what stays after it, both above what the process held before the effect was made.
void BM_TextKeystroke30000Characters(benchmark::State& state)
{
    constexpr int Rows = 8;
    constexpr int Columns = 16;
    QString text;
    while (text.size() < 30000)
        text += QStringLiteral("Brivane: tonight on the main stage, doors at eight. ");
    text.truncate(30000);
    const qint64 baseKb = StatusKb("VmRSS");
    CEffectGenerator generator;
    generator.SetTrackCount(Rows * Columns);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(7);
    auto* effect
        = generator.SetEffect(std::make_unique<CMatrixTextEffect>(Rows, Columns, 120, false, false,
                                  false, text, font, 0, 0, 1, MakeRgbw(255, 255, 255), Rgbw {}),
            CEffectGenerator::ColorTracks);
    generator.Compute();
    qint64 peakKb = 0;
    int keystroke = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeakResident();
        state.ResumeTiming();
        // A character typed, then taken back: the text changes on every keystroke.
        effect->text = (++keystroke % 2) ? text + QLatin1Char('x') : text;
        generator.Compute();
        for (int track = 0; track < Rows * Columns; ++track) {
            benchmark::DoNotOptimize(generator.OutputColor(track, 0));
            benchmark::DoNotOptimize(generator.OutputColor(track, 1));
        }
        state.PauseTiming();
        peakKb = std::max(peakKb, StatusKb("VmHWM") - baseKb);
        state.ResumeTiming();
    }
    state.counters["frames"] = generator.FrameCount();
    state.counters["peak_MB_per_keystroke"] = double(peakKb) / 1024.0;
    state.counters["held_MB"] = double(StatusKb("VmRSS") - baseKb) / 1024.0;
    ReportTickShare(state);
}
BENCHMARK(BM_TextKeystroke30000Characters)->Unit(benchmark::kMillisecond);

// A 640 x 480 video frame kept at four times a 32 x 32 matrix.
void BM_RecordedFrameDownscale(benchmark::State& state)
{
    QImage frame(640, 480, QImage::Format_RGB32);
    frame.fill(qRgb(30, 90, 200));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            frame.scaled(4 * Side, 4 * Side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    ReportTickShare(state);
}
BENCHMARK(BM_RecordedFrameDownscale)->Unit(benchmark::kMicrosecond);

// A decoded 1280 x 720 frame as the video sink hands it over (NV12), made a picture; a new
// frame each time, since a frame keeps the picture it made.
QVideoFrame DecodedFrame()
{
    QVideoFrame frame(QVideoFrameFormat(QSize(1280, 720), QVideoFrameFormat::Format_NV12));
    if (frame.map(QVideoFrame::WriteOnly)) {
        std::fill_n(frame.bits(0), frame.mappedBytes(0), uchar(120));
        std::fill_n(frame.bits(1), frame.mappedBytes(1), uchar(60));
        frame.unmap();
    }
    return frame;
}

void BM_VideoFrameToPicture720p(benchmark::State& state)
{
    QImage picture;
    for (auto _ : state) {
        state.PauseTiming();
        QVideoFrame frame = DecodedFrame();
        state.ResumeTiming();
        picture = frame.toImage();
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["width"] = picture.width();
    ReportTickShare(state);
}
BENCHMARK(BM_VideoFrameToPicture720p)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // a video frame is made a picture through the GUI
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
