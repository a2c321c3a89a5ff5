// The matrix editors' costs against the 40 ms tick: computing a 100-frame GIF on a 32 x 32
// matrix (the GIF and media editors read the file again on every choice), and keeping one
// video frame of a recording, downscaled, as the media editor does on each tick.

#include "effects/effect.h"
#include "effects/effectgenerator.h"
#include "effects/matrixeffects.h"
#include "tools/gifwriter/gifsamples.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Side = 32;

void ReportTickShare(benchmark::State& state)
{
    state.counters["tick_share"] = benchmark::Counter(double(state.iterations()) * 0.040,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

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

}

BENCHMARK_MAIN();
