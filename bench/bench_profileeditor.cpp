// The profile page reassigns every channel to beams and relinks the mode after each add,
// paste, drop, removal and pairing: a 512-channel mode is the largest a universe holds. Here
// both run on such a mode of 34 types, each type repeated, every third channel paired.

#include "profileeditor/beamlayout.h"
#include "profileeditor/channellinks.h"

#include <benchmark/benchmark.h>

namespace {

CProfileMode BigMode()
{
    CProfileMode mode;
    for (int i = 0; i < 512; ++i) {
        auto channel = std::make_unique<CProfileChannel>();
        channel->SetType(1 + i % ChannelTypeLast);
        if (i % 3 == 1) {
            channel->SetFine(true);
            channel->SetType(mode.back()->Type());
            channel->SetPartnerIndex(i - 1);
            mode.back()->SetCoarse(true);
            mode.back()->SetPartnerIndex(i);
        }
        mode.push_back(std::move(channel));
    }
    CProfile::LinkMode(mode);
    return mode;
}

void BM_AutoAssignBeams512(benchmark::State& state)
{
    CProfileMode mode = BigMode();
    for (auto _ : state)
        benchmark::DoNotOptimize(BVBeamLayout::AutoAssignBeams(mode));
}
BENCHMARK(BM_AutoAssignBeams512);

void BM_RelinkMode512(benchmark::State& state)
{
    CProfileMode mode = BigMode();
    for (auto _ : state) {
        BVChannelLinks::RelinkMode(mode);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RelinkMode512);

}
BENCHMARK_MAIN();
