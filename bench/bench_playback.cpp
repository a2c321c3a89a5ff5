// One tick of the show engine (the player and the output mix) on a rig of 32 fixtures of 16
// channels per universe, playing a looping scene of 100 steps that each set every channel to
// pseudo-random levels with a 1000 ms fade and no hold: a crossfade on every tick and a step
// change about every 25 ticks. Arguments: the universes patched, and whether eight programs
// play beside the scene with the live dimmer and speed set. Every tick is timed on its own;
// the median, the 99th percentile and the slowest tick are reported per run.

#include "core/projectdoc.h"
#include "core/scene.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int FixturesPerUniverse = 32;
constexpr int ChannelsPerFixture = 16;
constexpr int SceneSteps = 100;
constexpr int ProgramCount = 8;
constexpr int FixturesPerProgram = FixturesPerUniverse / ProgramCount;
constexpr int TicksPerRun = 2600; // a little more than one pass through the scene

// Pan, pan fine, tilt, tilt fine, dimmer, shutter, red, green, blue, white, colour wheel,
// gobo wheel, prism, focus, zoom, speed.
constexpr int RigTypes[ChannelsPerFixture]
    = { 1, 1, 2, 2, 7, 15, 25, 26, 27, 31, 5, 8, 19, 16, 14, 18 };

// A 15-bit generator, seeded per run so every run plays the same show.
class CLevels
{
public:
    quint8 Next()
    {
        m_state = m_state * 1103515245u + 12345u;
        return quint8((m_state >> 16) & 0xFF);
    }

private:
    quint32 m_state = 1;
};

CProjectProfile* AddRigProfile(CProjectDoc& doc)
{
    auto owned = std::make_unique<CProjectProfile>();
    CProjectProfile* profile = owned.get();
    profile->SetLibraryPath(QStringLiteral("Rig16.vxp"));
    for (int i = 0; i < ChannelsPerFixture; ++i) {
        auto channel = std::make_unique<CProfileChannel>();
        channel->SetType(RigTypes[i]);
        channel->SetIndex(i);
        if (channel->Type() == 7) {
            auto preset = std::make_unique<CProfilePreset>();
            preset->SetKind(PresetKindDimmer);
            preset->SetDmxEnd(255);
            channel->AddPreset(std::move(preset));
        }
        profile->EditMode(0).push_back(std::move(channel));
    }
    for (int coarse : { 0, 2 }) {
        profile->Modes()[0][coarse]->SetCoarse(true);
        profile->Modes()[0][coarse]->SetPartnerIndex(coarse + 1);
        profile->Modes()[0][coarse + 1]->SetFine(true);
        profile->Modes()[0][coarse + 1]->SetPartnerIndex(coarse);
    }
    profile->LinkChannels();
    profile->AnalyseMode();
    return doc.AdoptProfile(std::move(owned));
}

// A step holding a record of each fixture with every channel (or, for a program, the dimmer
// and colour channels) at pseudo-random levels.
CStep* AddRandomStep(
    CScene* scene, const QList<CPatchFixture*>& fixtures, int fade, int hold, CLevels& levels)
{
    auto* step = new CStep();
    step->SetFade(fade);
    step->SetHold(hold);
    for (CPatchFixture* fixture : fixtures) {
        auto* record = new CStepFixture(fixture, scene, nullptr);
        std::vector<quint8> values(size_t(record->Count()));
        for (int i = 0; i < int(values.size()); ++i) {
            const bool driven = !scene->IsProgram() || (i >= 4 && i <= 9);
            values[size_t(i)] = driven ? quint8(levels.Next() | 1) : 0;
        }
        record->CopyLevels(values.data(), int(values.size()));
        record->ActivateUsed();
        step->AdoptRecord(std::unique_ptr<CStepFixture>(record));
    }
    scene->AppendStep(std::unique_ptr<CStep>(step));
    return step;
}

void BuildShow(CProjectDoc& doc, int universes, bool withPrograms)
{
    CProjectProfile* profile = AddRigProfile(doc);
    int id = 1;
    for (int u = 0; u < universes; ++u) {
        for (int f = 0; f < FixturesPerUniverse; ++f) {
            doc.AddPatchFixture(f * ChannelsPerFixture, u, id, -1, QStringLiteral("F%1").arg(id),
                profile, false, false);
            ++id;
        }
    }
    doc.ResetView(true);
    CLevels levels;
    CScene* scene = doc.CreateScene(0, QStringLiteral("Show"));
    for (int k = 0; k < SceneSteps; ++k)
        AddRandomStep(scene, doc.patched(), 1000, 0, levels);
    scene->UpdateDuration();
    doc.SetCurrentItem(scene);
    doc.Player().SetLiveOn(withPrograms);
    doc.Player().StartScene(false, withPrograms);
    if (!withPrograms)
        return;
    doc.Player().SetDimmer(75);
    doc.Player().SetSpeed(60);
    for (int p = 0; p < ProgramCount; ++p) {
        QList<CPatchFixture*> fixtures;
        for (int u = 0; u < universes; ++u) {
            for (int f = 0; f < FixturesPerProgram; ++f)
                fixtures.append(
                    doc.patched()[u * FixturesPerUniverse + p * FixturesPerProgram + f]);
        }
        CScene* program = doc.CreateProgram(p, QStringLiteral("Program %1").arg(p + 1));
        for (int k = 0; k < 4; ++k)
            AddRandomStep(program, fixtures, 400 + 40 * p, 400, levels);
        program->UpdateDuration();
        doc.SetCurrentItem(program);
        doc.Player().StartScene(true, true);
    }
}

double Percentile(std::vector<double> sorted, double q)
{
    std::sort(sorted.begin(), sorted.end());
    const size_t at = std::min(sorted.size() - 1, size_t(q * double(sorted.size())));
    return sorted[at];
}

void BM_Tick(benchmark::State& state)
{
    auto doc = std::make_unique<CProjectDoc>();
    BuildShow(*doc, int(state.range(0)), state.range(1) != 0);
    const CScene* scene = doc->Player().MainPlayState()->scene;
    std::vector<double> ticks;
    std::vector<double> stepChanges;
    ticks.reserve(TicksPerRun);
    for (auto _ : state) {
        const int step = scene->PlayStepIndex();
        const auto begin = std::chrono::steady_clock::now();
        doc->Player().Tick(40);
        doc->Player().MixOutput();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - begin).count();
        state.SetIterationTime(seconds);
        ticks.push_back(seconds * 1e6);
        if (scene->PlayStepIndex() != step)
            stepChanges.push_back(seconds * 1e6);
    }
    benchmark::DoNotOptimize(doc->output().Data());
    state.counters["median_us"] = Percentile(ticks, 0.5);
    state.counters["p99_us"] = Percentile(ticks, 0.99);
    state.counters["max_us"] = Percentile(ticks, 1.0);
    if (!stepChanges.empty()) {
        state.counters["step_changes"] = double(stepChanges.size());
        state.counters["step_change_median_us"] = Percentile(stepChanges, 0.5);
    }
}

} // namespace

BENCHMARK(BM_Tick)
    ->ArgNames({ "universes", "programs" })
    ->ArgsProduct({ { 1, 2, 5, 10 }, { 0, 1 } })
    ->UseManualTime()
    ->Iterations(TicksPerRun)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
