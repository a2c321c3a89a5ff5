// The animated GIFs of System/Effects are drawn and written at every build, and the GIF test
// files in every effect test: the time of drawing and encoding them all, and of one 100-frame
// test file.

#include "tools/effectgifs/effectgifs.h"
#include "tools/gifwriter/gifsamples.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DrawAndEncodeShippedGifs(benchmark::State& state)
{
    const QList<CEffectGif> gifs = EffectGifs::All();
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const CEffectGif& gif : gifs)
            bytes += EffectGifs::Encode(gif).size();
    }
    state.counters["files"] = double(gifs.size());
    state.counters["kbytes"] = double(bytes) / 1024;
}
BENCHMARK(BM_DrawAndEncodeShippedGifs)->Unit(benchmark::kMillisecond);

// One folder's share, to see where the time goes.
void BM_DrawAndEncodeFolder(benchmark::State& state)
{
    const QList<CEffectGif> folders[]
        = { EffectGifs::Particles(), EffectGifs::Spirals(), EffectGifs::Others() };
    const QList<CEffectGif>& gifs = folders[state.range(0)];
    for (auto _ : state)
        for (const CEffectGif& gif : gifs)
            benchmark::DoNotOptimize(EffectGifs::Encode(gif));
    state.SetLabel(gifs.front().folder.toStdString());
}
BENCHMARK(BM_DrawAndEncodeFolder)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_EncodeHundredFrameSample(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GifSamples::Animation(100, QSize(32, 32), 40));
}
BENCHMARK(BM_EncodeHundredFrameSample)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
