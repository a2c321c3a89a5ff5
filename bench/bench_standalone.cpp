// Writing a show into the memory of a two-port clock-family interface (simulated), as "Save
// in Memory" does:
// - a 4096-step scene on both ports (8,198 requests), every protocol pause passed at once by
//   a manual clock, so the figure is the processor time per request (the simulated
//   interface's side included);
// - a 200-step scene under the real clock, with its 40 ms pause after every request: the
//   longest time the window's events wait between two turns of the event loop.

#include "base/clock.h"
#include "benchshow.h"
#include "devices/devicemanager.h"
#include "devices/simulateddriver.h"
#include "devices/simulatedmemory.h"
#include "shows/samemorywriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// Two universes of 32 sixteen-channel fixtures and one memory scene whose steps record all
// of them.
void BuildScene(CProjectDoc& doc, int steps)
{
    CProjectProfile* profile = BenchShow::AddSixteenChannelProfile(doc);
    int id = 1;
    for (int u = 0; u < 2; ++u) {
        for (int f = 0; f < BenchShow::FixturesPerUniverse; ++f, ++id) {
            doc.AddPatchFixture(f * BenchShow::ChannelsPerFixture, u, id, -1,
                QStringLiteral("F%1").arg(id), profile, false, false);
        }
    }
    doc.ResetView(true);
    doc.SetSelection(doc.patched());
    CScene* scene = doc.CreateScene(0, QStringLiteral("Long"));
    for (int k = 0; k < steps; ++k) {
        doc.edit().Fill(quint8(k));
        scene->InsertStep(k, nullptr, doc);
    }
    scene->SetInMemory(true);
    scene->UpdateDuration();
    doc.SetSelection({});
}

// One two-port clock-family interface, opened, each port 512 channels of its universe.
std::unique_ptr<CDeviceManager> OpenedInterface(CSimulatedDriver** driver)
{
    auto owned = std::make_unique<CSimulatedDriver>();
    *driver = owned.get();
    owned->Attach({ "VX02-B", "BVSIM0A00001", { 1, 1, 2, 5 }, FtdiProductTwoFamily })
        .Memory()
        .SetMemorySize(64u << 20);
    auto manager = std::make_unique<CDeviceManager>(
        std::move(owned), SimulatedProtocolSecret(EProtocolSecret::PacketKey));
    for (const COpenedInterface& opened : manager->OpenAttached()) {
        if (opened.outcome != COpenedInterface::Opened)
            return nullptr;
    }
    CSaDeviceConfig& config = *manager->Device(0)->saConfig;
    config.firstUniverse = 0;
    config.firstChannelCount = 512;
    config.ioConfig = 1;
    config.secondUniverse = 1;
    config.secondChannelCount = 512;
    return manager;
}

void BM_Write4096StepTwoPortScene(benchmark::State& state)
{
    CManualClock clock;
    SetClock(&clock);
    CProjectDoc doc;
    BuildScene(doc, 4096);
    CSimulatedDriver* driver = nullptr;
    auto manager = OpenedInterface(&driver);
    if (!manager) {
        state.SkipWithError("the simulated interface did not open");
    } else {
        CSaMemoryWriter writer(doc, *manager);
        int requests = 0;
        writer.SetEventPump([&requests] { ++requests; });
        for (auto _ : state) {
            requests = 0;
            if (!writer.Write().skipped.isEmpty())
                state.SkipWithError("the write was refused");
            driver->Interface(0).ClearRecords();
        }
        state.counters["requests"] = requests;
        state.counters["per_request"] = benchmark::Counter(
            requests, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
        state.counters["stored_steps"] = driver->Interface(0).Memory().StepCount();
    }
    manager.reset();
    SetClock(nullptr);
}

void BM_EventLoopGapsIn200StepWrite(benchmark::State& state)
{
    SetClock(nullptr); // the real clock: every request waits for its reply and its pause
    CProjectDoc doc;
    BuildScene(doc, 200);
    CSimulatedDriver* driver = nullptr;
    auto manager = OpenedInterface(&driver);
    if (!manager) {
        state.SkipWithError("the simulated interface did not open");
        return;
    }
    CSaMemoryWriter writer(doc, *manager);
    QElapsedTimer sinceLastTurn;
    qint64 longest = 0;
    int turns = 0;
    writer.SetEventPump([&] {
        longest = std::max(longest, sinceLastTurn.nsecsElapsed());
        QCoreApplication::processEvents();
        ++turns;
        sinceLastTurn.restart();
    });
    for (auto _ : state) {
        longest = 0;
        turns = 0;
        sinceLastTurn.start();
        writer.Write();
    }
    state.counters["event_loop_turns"] = turns;
    state.counters["longest_gap_ms"] = double(longest) / 1e6;
    state.counters["gap_share_of_tick"] = double(longest) / 1e6 / TickMs;
}

}

BENCHMARK(BM_Write4096StepTwoPortScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventLoopGapsIn200StepWrite)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
