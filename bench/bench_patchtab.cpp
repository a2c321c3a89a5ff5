// The patch page refreshes its first-channel list and its count of fixtures that fit whenever
// the universe, the first channel, the number or the profile changes. One refresh here, over a
// patch of 320 fixtures in the ten universes (twelve channels every sixteen, so gaps of four):
// the free starts of a four-channel profile in one universe and how many fit from the first of
// them, alone (the occupancy map and its questions) and through the page's own combos; and the
// heaviest count, one-channel fixtures over ten empty universes.

#include "benchkit.h"
#include "core/projectdoc.h"
#include "patch/patchoccupancy.h"
#include "patch/patchtab.h"
#include "profiles/projectprofile.h"

#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>

namespace {

using BenchKit::ChannelsProfile;

constexpr int FixtureCount = 320;
constexpr int Spacing = 16;

void FillPatch(CPatchItemList& items, CProjectProfile* twelve)
{
    for (int i = 0; i < FixtureCount; ++i) {
        const int channel = i * Spacing;
        items.push_back(std::make_unique<CPatchItem>(twelve, channel / PatchFit::UniverseChannels,
            channel % PatchFit::UniverseChannels, -1));
    }
}

void BM_FreeChannelsPerRefresh(benchmark::State& state)
{
    auto twelve = ChannelsProfile(12);
    CPatchItemList items;
    FillPatch(items, twelve.get());
    int universe = 0;
    for (auto _ : state) {
        CPatchOccupancy occupancy;
        occupancy.Build(items);
        const QList<int> starts = occupancy.FirstChannels(universe, 4);
        benchmark::DoNotOptimize(occupancy.CountFit(starts.value(0), 4, universe));
        universe = (universe + 1) % PatchFit::UniverseCount;
    }
}
BENCHMARK(BM_FreeChannelsPerRefresh)->Unit(benchmark::kMicrosecond);

void BM_CountFitTenEmptyUniverses(benchmark::State& state)
{
    auto one = ChannelsProfile(1);
    CPatchItemList items;
    for (auto _ : state) {
        CPatchOccupancy occupancy;
        occupancy.Build(items);
        benchmark::DoNotOptimize(occupancy.FirstChannels(0, 1).size());
        benchmark::DoNotOptimize(occupancy.CountFit(0, 1, 0));
    }
}
BENCHMARK(BM_CountFitTenEmptyUniverses)->Unit(benchmark::kMicrosecond);

void BM_PatchPageRefresh(benchmark::State& state)
{
    CProjectDoc doc;
    CProjectProfile* twelve = doc.AdoptProfile(ChannelsProfile(12));
    CProjectProfile* four = doc.AdoptProfile(ChannelsProfile(4));
    CPatchTab tab(doc, PatchFit::UniverseChannels);
    FillPatch(tab.Working().items, twelve);
    // The profile to patch, chosen as the profile page hands over its edited one.
    tab.SetEditedProfile(four);
    tab.SetCurrentProfile(QStringLiteral("Four"));
    int universe = 0;
    for (auto _ : state) {
        // What a change of universe runs: both lists afresh.
        tab.UniverseCombo()->setCurrentIndex(universe);
        tab.RefreshFirstChannels();
        tab.RefreshFixtureCounts();
        benchmark::DoNotOptimize(tab.NumberCombo()->count());
        universe = (universe + 1) % PatchFit::UniverseCount;
    }
}
BENCHMARK(BM_PatchPageRefresh)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
