// Building and deleting a full show: ten universes of 32 fixtures with 16 channels each
// (every channel of the banks patched), 200 scenes of 50 steps. Each step records the
// fixtures of one universe (argument 32) or of the whole patch (argument 320).

#include "benchshow.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {
using BenchShow::BuildShow;

void BM_BuildShow(benchmark::State& state)
{
    for (auto _ : state) {
        auto doc = std::make_unique<CProjectDoc>();
        BuildShow(*doc, int(state.range(0)));
        benchmark::DoNotOptimize(doc->scenes().size());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildShow)->Arg(32)->Arg(320)->Unit(benchmark::kMillisecond);

void BM_DeleteShow(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CProjectDoc>();
        BuildShow(*doc, int(state.range(0)));
        state.ResumeTiming();
        doc.reset();
    }
}
BENCHMARK(BM_DeleteShow)->Arg(32)->Arg(320)->Unit(benchmark::kMillisecond);

// Taking every fixture out of the patch while the scenes still use them: each removal asks
// whether anything holds the fixture, and all of them become detached.
void BM_UnpatchEveryFixture(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CProjectDoc>();
        BuildShow(*doc, int(state.range(0)));
        const QList<CPatchFixture*> fixtures = doc->patched();
        state.ResumeTiming();
        for (CPatchFixture* fixture : fixtures)
            doc->RemovePatchFixture(fixture, false);
        benchmark::DoNotOptimize(doc->detached().size());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UnpatchEveryFixture)->Arg(32)->Arg(320)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
