// The colour formulas run on every mouse move over the colour wheel and on every repaint: one
// pick is a hue and distance from the pointer, an HSV to RGB conversion and a white level.

#include "benchkit.h"
#include "controls/colormath.h"

#include <benchmark/benchmark.h>

namespace {

using BenchKit::ReportTickShare;

void BM_WheelPick(benchmark::State& state)
{
    const QPoint centre(95, 90);
    int step = 0;
    for (auto _ : state) {
        const QPoint point(centre.x() - 80 + step % 161, centre.y() - 80 + (step * 7) % 161);
        int hue = static_cast<int>(VectorAngle(point, centre) * 180 / 3.141592653589793);
        if (hue < 0)
            hue += 360;
        const int saturation = std::min(255, VectorLength(point, centre) * 255 / 80);
        const BVRgb rgb = HsvToRgb({ hue, saturation, 200 });
        benchmark::DoNotOptimize(WhiteFromRgb(rgb.r, rgb.g, rgb.b));
        benchmark::DoNotOptimize(PolarToPoint(hue, saturation, 80, centre));
        ++step;
    }
    ReportTickShare(state);
}
BENCHMARK(BM_WheelPick);

void BM_MixColors(benchmark::State& state)
{
    int level = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MixColors(
            QColor(200, level & 255, 40), QColor(level & 255, level & 255, level & 255), true));
        ++level;
    }
    ReportTickShare(state);
}
BENCHMARK(BM_MixColors);

}

BENCHMARK_MAIN();
