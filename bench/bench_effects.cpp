// The sequencer editor recomputes its effect on every slider move: one Compute on the 4,096
// pixels of a 64 x 64 matrix, for the patterns the editor offers, against the 40 ms tick.

#include "benchkit.h"
#include "effects/effectgenerator.h"
#include "effects/trichroeffect.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Side = 64;
constexpr int Tracks = Side * Side;

using BenchKit::ReportTickShare;

// Arguments: mode (0 Rainbow ... 4 Wagons) and size; the white tracks are computed too.
void BM_SequencerCompute(benchmark::State& state)
{
    CEffectGenerator generator;
    generator.SetTrackCount(Tracks);
    generator.SetGridSize(Side, Side);
    CTrichroEffect* effect
        = generator.SetEffect(std::make_unique<CTrichroEffect>(Tracks, 120, false, true, false),
            CEffectGenerator::ColorTracks);
    effect->mode = int(state.range(0));
    effect->size = int(state.range(1));
    effect->intensity = 80; // the intensity step does arithmetic, not copies
    generator.Compute(); // the tracks take their size once, as in the editor
    for (auto _ : state) {
        generator.Compute();
        benchmark::DoNotOptimize(generator.ColorTrackList().data());
    }
    state.counters["frames"] = generator.FrameCount();
    ReportTickShare(state);
}

}

BENCHMARK(BM_SequencerCompute)
    ->ArgNames({ "mode", "size" })
    ->Args({ 0, 2 }) // the editor's first computation
    ->Args({ 3, 2 })
    ->Args({ 4, 2 })
    ->Args({ 2, 64 })
    ->Args({ 1, 64 })
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
