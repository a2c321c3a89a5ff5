// The channel map and the Presets tab on a full universe: 128 RGBW bars of 4 channels fill
// universe 0, so that the map binds all 512 cells (about 3,000 widgets). Building the map,
// rebinding it after a patch change (UpdateChannels), following the edit bank after a step
// change (SyncLevels) and a selection change on the Presets tab, each against the 40 ms tick.

#include "benchkit.h"
#include "core/projectdoc.h"
#include "live/channelswnd.h"
#include "live/dmxchannelswnd.h"
#include "live/presetswnd.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using BenchKit::ReportTickShare;

struct CFullUniverse
{
    CFullUniverse()
    {
        auto owned = std::make_unique<CProjectProfile>();
        owned->SetLibraryPath(QStringLiteral("Bar RGBW.vxp"));
        for (int type : { 25, 26, 27, 31 }) {
            auto channel = std::make_unique<CProfileChannel>();
            channel->SetType(type);
            channel->SetName(ChannelTypeName(type));
            channel->SetIndex(int(owned->Modes()[0].size()));
            owned->EditMode(0).push_back(std::move(channel));
        }
        owned->LinkChannels();
        owned->AnalyseMode();
        CProjectProfile* profile = doc.AdoptProfile(std::move(owned));
        for (int i = 0; i < 128; ++i) {
            doc.AddPatchFixture(
                4 * i, 0, i + 1, -1, QStringLiteral("Bar %1").arg(i + 1), profile, false, false);
        }
    }
    CProjectDoc doc;
};

void BM_ChannelMapBuild(benchmark::State& state)
{
    CFullUniverse show;
    for (auto _ : state) {
        CChannelsWnd map(show.doc);
        map.UpdateChannels();
        benchmark::DoNotOptimize(map.Row()->BoundFixtures());
    }
}
BENCHMARK(BM_ChannelMapBuild)->Unit(benchmark::kMillisecond);

void BM_ChannelMapUpdateChannels(benchmark::State& state)
{
    CFullUniverse show;
    CChannelsWnd map(show.doc);
    for (auto _ : state) {
        map.UpdateChannels();
        benchmark::DoNotOptimize(map.Row()->BoundFixtures());
    }
    ReportTickShare(state);
}
BENCHMARK(BM_ChannelMapUpdateChannels)->Unit(benchmark::kMicrosecond);

void BM_ChannelMapSyncLevels(benchmark::State& state)
{
    CFullUniverse show;
    CChannelsWnd map(show.doc);
    map.UpdateChannels();
    quint8 level = 0;
    for (auto _ : state) {
        // A new step: every channel of the universe changes.
        ++level;
        show.doc.edit().FillUniverse(0, level);
        map.SyncLevels();
    }
    ReportTickShare(state);
}
BENCHMARK(BM_ChannelMapSyncLevels)->Unit(benchmark::kMicrosecond);

void BM_PresetsSelectionChange(benchmark::State& state)
{
    CFullUniverse show;
    CPresetsWnd presets(show.doc, nullptr);
    const QList<CPatchFixture*>& all = show.doc.patched();
    int n = 0;
    for (auto _ : state) {
        // Another bar each time: same flags and profile, the levels are read again.
        show.doc.SetSelection({ all[n++ % all.size()] });
        presets.SyncTouched();
    }
    ReportTickShare(state);
}
BENCHMARK(BM_PresetsSelectionChange)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the map and the palettes are widgets
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
