// Building and deleting a full show: ten universes of 32 fixtures with 16 channels each
// (every channel of the banks patched), 200 scenes of 50 steps. Each step records the
// fixtures of one universe (argument 32) or of the whole patch (argument 320).

#include "core/projectdoc.h"
#include "core/scene.h"
#include "core/step.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int FixturesPerUniverse = 32;
constexpr int ChannelsPerFixture = 16;
constexpr int SceneCount = 200;
constexpr int StepsPerScene = 50;

CProjectProfile* AddSixteenChannelProfile(CProjectDoc& doc)
{
    auto* profile = new CProjectProfile();
    profile->path = QStringLiteral("Wash16.vxp");
    const int types[ChannelsPerFixture]
        = { 25, 26, 27, 31, 1, 1, 2, 2, 7, 10, 11, 12, 13, 14, 15, 16 };
    for (int i = 0; i < ChannelsPerFixture; ++i) {
        auto channel = std::make_unique<CProfileChannel>();
        channel->type = types[i];
        channel->index = i;
        profile->modes[0].push_back(std::move(channel));
    }
    profile->modes[0][4]->coarse = true;
    profile->modes[0][4]->partnerIndex = 5;
    profile->modes[0][5]->fine = true;
    profile->modes[0][6]->coarse = true;
    profile->modes[0][6]->partnerIndex = 7;
    profile->modes[0][7]->fine = true;
    profile->LinkChannels();
    profile->AnalyseMode();
    doc.profiles.append(profile);
    return profile;
}

void BuildShow(CProjectDoc& doc, int recordsPerStep)
{
    CProjectProfile* profile = AddSixteenChannelProfile(doc);
    int id = 1;
    for (int u = 0; u < CDmxBank::UniverseCount; ++u) {
        for (int f = 0; f < FixturesPerUniverse; ++f) {
            doc.AddPatchFixture(f * ChannelsPerFixture, u, id, -1, QStringLiteral("F%1").arg(id),
                profile, false, false, nullptr);
            ++id;
        }
    }
    doc.ResetView(true);
    for (int s = 0; s < SceneCount; ++s) {
        const int first = recordsPerStep >= int(doc.patched.size())
            ? 0
            : (s % CDmxBank::UniverseCount) * FixturesPerUniverse;
        doc.selectedFixtures = doc.patched.mid(first, recordsPerStep);
        CScene* scene = doc.CreateScene(s, QStringLiteral("Scene %1").arg(s + 1));
        for (int k = 0; k < StepsPerScene; ++k) {
            doc.edit.Fill(quint8(s + k));
            scene->InsertStep(k, nullptr, doc);
        }
        scene->UpdateDuration();
    }
    doc.selectedFixtures.clear();
}

void BM_BuildShow(benchmark::State& state)
{
    for (auto _ : state) {
        auto doc = std::make_unique<CProjectDoc>();
        BuildShow(*doc, int(state.range(0)));
        benchmark::DoNotOptimize(doc->scenes.size());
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
        const QList<CPatchFixture*> fixtures = doc->patched;
        state.ResumeTiming();
        for (CPatchFixture* fixture : fixtures)
            doc->RemovePatchFixture(fixture, false);
        benchmark::DoNotOptimize(doc->detached.size());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UnpatchEveryFixture)->Arg(32)->Arg(320)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
