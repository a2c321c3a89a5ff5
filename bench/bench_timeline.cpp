// The stand-alone time line's layout of clock schedules: the bands and segments of 255 memory
// scenes (the interfaces' capacity) for one paint, at each zoom level of an 800-pixel scale.
// BM_RepeatEveryMinute: every scene repeats every minute, starting five minutes after the
// previous one; "narrow" is the day level's finest window (61 pixels), where a minute spans
// hundreds of pixels. BM_WeekdaysEveryTwoHours: every scene starts on every weekday and
// repeats every two hours, the costliest schedule the month and year levels draw piece by
// piece. The painting is measured in bench_satimeline.

#include "schedulescenes.h"
#include "shows/schedule.h"
#include "shows/timescale.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int ScaleWidth = 800;
using ScheduleScenes::ShownDate;

CTimeScale BuildScale(int level, bool narrow)
{
    CTimeScale scale(ShownDate);
    scale.Resize(ScaleWidth);
    scale.SetZoom(level);
    if (narrow) {
        scale.Press(1, 5);
        scale.Move(scale.WindowRight() - 61);
        scale.Release();
    }
    return scale;
}

void RunBands(benchmark::State& state, const QTime& repeat, bool everyWeekday, bool narrow)
{
    const auto owned = ScheduleScenes::Build(repeat, everyWeekday);
    QList<CScene*> scenes;
    for (const auto& scene : owned)
        scenes.append(scene.get());
    const CTimeScale scale = BuildScale(int(state.range(0)), narrow);
    qint64 segments = 0;
    qint64 bands = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const QList<Schedule::CScheduleBand> result = Schedule::ScheduleBands(scenes, scale);
        bands = result.size();
        segments = 0;
        for (const Schedule::CScheduleBand& band : result)
            segments += band.segments.size();
        benchmark::DoNotOptimize(result.data());
    }
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.counters["bands"] = double(bands);
    state.counters["segments"] = double(segments);
    // The layout runs on the GUI thread: its share of one 40 ms tick.
    state.counters["tick_share"] = seconds / double(state.iterations()) / 0.040;
}

void BM_RepeatEveryMinute(benchmark::State& state)
{
    RunBands(state, QTime(0, 1), false, state.range(1) != 0);
}

void BM_WeekdaysEveryTwoHours(benchmark::State& state)
{
    RunBands(state, QTime(2, 0), true, false);
}

} // namespace

BENCHMARK(BM_RepeatEveryMinute)
    ->ArgNames({ "level", "narrow" })
    ->Args({ 0, 0 })
    ->Args({ 0, 1 })
    ->Args({ 1, 0 })
    ->Args({ 2, 0 })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeekdaysEveryTwoHours)
    ->ArgNames({ "level" })
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
