// The effect engines run again on every slider move of an effect editor, on the GUI thread
// between two 40 ms ticks: the frames of a 64 x 64 Circles animation that comes back (size 64,
// 10 colours: 1280 frames of 4096 pixels), a text scrolling across a 16 x 64 matrix, and a
// pan/tilt figure of 10 arcs at precision 10 laid out for 32 fixtures with a phase. Each
// reports its time as a share of one tick.

#include "base/clock.h"
#include "effects/matrixframes.h"
#include "effects/pantilteffect.h"
#include "effects/pantiltshape.h"

#include <QFont>
#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

const QList<Rgbw> Palette = { { 0, 57, 229, 0 }, { 0, 229, 229, 0 }, { 76, 254, 121, 0 },
    { 191, 255, 127, 0 }, { 255, 197, 25, 0 }, { 255, 25, 25, 0 }, { 255, 0, 255, 0 },
    { 0, 128, 128, 0 }, { 76, 254, 121, 0 }, { 76, 121, 254, 0 } };

// Runs `work` once per iteration and reports the mean time as a share of the tick.
template <typename Work> void RunTimed(benchmark::State& state, Work work)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        work();
    const std::chrono::duration<double, std::milli> elapsed
        = std::chrono::steady_clock::now() - start;
    state.counters["share_of_40ms_tick_%"]
        = 100.0 * elapsed.count() / double(state.iterations()) / TickMs;
}

void BM_CirclesWithLoop64x64(benchmark::State& state)
{
    CMatrixFrames frames;
    int count = 0;
    RunTimed(state, [&] {
        count = frames.AnimKind0(64, 64, 64, 10, true, true, true, false, Palette);
        benchmark::DoNotOptimize(frames.Frame(count - 1));
    });
    state.counters["frames"] = count;
}
BENCHMARK(BM_CirclesWithLoop64x64)->Unit(benchmark::kMillisecond);

void BM_ScrollingText16x64(benchmark::State& state)
{
    CMatrixFrames frames;
    const QFont font(QStringLiteral("Arial"), 8);
    const QString text = QStringLiteral("Brivane: tonight on the main stage, doors at eight");
    int count = 0;
    RunTimed(state, [&] {
        count = frames.BuildFromImages(16, 64, text, font, 0, 0, 1, { 255, 255, 255, 0 }, {});
        benchmark::DoNotOptimize(frames.Frame(count - 1));
    });
    state.counters["frames"] = count;
}
BENCHMARK(BM_ScrollingText16x64)->Unit(benchmark::kMillisecond);

void BM_FigureFor32Fixtures(benchmark::State& state)
{
    constexpr int Fixtures = 32;
    CPanTiltEffect effect(Fixtures, true);
    effect.shapeKind = CPanTiltEffect::Curves;
    effect.pointCount = 10;
    effect.precision = 10;
    effect.phase = 30;
    effect.direction = 1;
    CPanTiltShape shape;
    shape.Attach(&effect);
    std::vector<quint16> pan(size_t(Fixtures) * effect.stepCount);
    std::vector<quint16> tilt(pan.size());
    RunTimed(state, [&] {
        shape.Rebuild();
        const int steps = effect.stepCount;
        for (int track = 0; track < Fixtures; ++track) {
            for (int frame = 0; frame < steps; ++frame) {
                const int step = effect.StepOfFrame(frame, track);
                pan[size_t(track * steps + frame)] = quint16(effect.stepPan[step]);
                tilt[size_t(track * steps + frame)] = quint16(effect.stepTilt[step]);
            }
        }
        benchmark::DoNotOptimize(pan.data());
        benchmark::DoNotOptimize(tilt.data());
    });
    state.counters["steps"] = effect.stepCount;
}
BENCHMARK(BM_FigureFor32Fixtures)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the text is drawn with a font
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
