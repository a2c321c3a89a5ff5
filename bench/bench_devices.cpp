// One tick of DMX output: ten two-port interfaces, twenty 512-channel frames enciphered,
// checksummed and written. The simulated interfaces decipher and record every frame, so the
// figure includes their side of the work as well and overstates what the program spends.

#include "base/clock.h"
#include "devices/devicemanager.h"
#include "devices/simulateddriver.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {
constexpr int InterfaceCount = 10;

void BM_OutputTickTenTwoPortInterfaces(benchmark::State& state)
{
    CManualClock clock; // opening's waits pass at once
    SetClock(&clock);
    auto owned = std::make_unique<CSimulatedDriver>();
    CSimulatedDriver* driver = owned.get();
    for (int i = 0; i < InterfaceCount; ++i)
        driver->Attach(
            { "Brivane 1024", QStringLiteral("BVSIM0A%1").arg(i, 5, 10, QLatin1Char('0')),
                { 2, 0, 1, 4 }, FtdiProductOneFamily });
    CDeviceManager manager(std::move(owned), SimulatedProtocolSecret(EProtocolSecret::PacketKey));
    manager.FtdiSelectProduct(FtdiProductOneFamily);
    for (int i = 0; i < InterfaceCount; ++i) {
        if (!manager.OpenDevice(i, FtdiProductOneFamily) || !manager.Identify(i)) {
            state.SkipWithError("a simulated interface did not open");
            SetClock(nullptr);
            return;
        }
    }
    manager.AssignUniverses();

    std::array<std::array<quint8, CDeviceManager::FrameSize>, CDeviceManager::UniverseCount> levels;
    std::array<const quint8*, CDeviceManager::UniverseCount> banks;
    for (int u = 0; u < CDeviceManager::UniverseCount; ++u) {
        for (int c = 0; c < CDeviceManager::FrameSize; ++c)
            levels[u][c] = quint8(u * 31 + c);
        banks[u] = levels[u].data();
    }

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        manager.OutputTick(banks, false);
        for (int i = 0; i < InterfaceCount; ++i)
            driver->Interface(i).ClearRecords();
    }
    const std::chrono::duration<double, std::milli> elapsed
        = std::chrono::steady_clock::now() - start;
    const double tickMs = elapsed.count() / double(state.iterations());
    state.counters["frames_per_tick"] = 2 * InterfaceCount;
    state.counters["share_of_40ms_tick_%"] = 100.0 * tickMs / TickMs;
    SetClock(nullptr);
}

// Start-up through the manual clock: how long opening two interfaces keeps the window waiting,
// for simulated interfaces (no settle pause) and for ones that start up like real hardware.
void BM_OpenTwoInterfacesClockMs(benchmark::State& state)
{
    const bool realLike = state.range(0) != 0;
    CManualClock clock;
    SetClock(&clock);
    qint64 waited = 0;
    for (auto _ : state) {
        auto owned = std::make_unique<CSimulatedDriver>();
        owned->SetStartUpMs(realLike ? CDeviceManager::OpenPauseMs : 0);
        for (int i = 0; i < 2; ++i)
            owned->Attach(
                { "Brivane 1024", QStringLiteral("BVSIM0A%1").arg(i, 5, 10, QLatin1Char('0')),
                    { 2, 0, 1, 4 }, FtdiProductOneFamily });
        CDeviceManager manager(
            std::move(owned), SimulatedProtocolSecret(EProtocolSecret::PacketKey));
        manager.SetEventPump({});
        const qint64 start = clock.ElapsedMs();
        if (manager.OpenAttached().size() != 2)
            state.SkipWithError("the interfaces did not open");
        waited = clock.ElapsedMs() - start;
    }
    state.counters["clock_ms"] = double(waited);
    SetClock(nullptr);
}

// The trigger polls an interface has been sent.
int Polls(const CSimulatedInterface& device)
{
    const QList<CSimRequest>& requests = device.Requests();
    return int(std::count_if(requests.begin(), requests.end(),
        [](const CSimRequest& request) { return request.group == Packet::GroupDmxTrigger; }));
}

// Whether a tick's trigger codes hold those of that interface.
bool AnsweredBy(const QList<CTriggerCodes>& triggers, int device)
{
    return std::any_of(triggers.begin(), triggers.end(),
        [device](const CTriggerCodes& codes) { return codes.device == device; });
}

// Live play (a trigger poll on every fifth tick) while one of two interfaces misses one reply,
// three in a row, or is unplugged for ten seconds: the longest tick, on the program's clock
// (what the window waits) and on the wall (what the tick costs). A missed trigger reply is
// given up after the reply wait, the interface staying open and its frames going on: the run
// lasts until its polls are answered again. An unplugged one is closed by its failed writes:
// the run lasts until the tick has brought it back.
void BM_MissedReplyWorstTick(benchmark::State& state)
{
    const int fault = int(state.range(0));
    const int misses = fault == 0 ? 1 : fault == 1 ? 3 : 0;
    CManualClock clock;
    SetClock(&clock);
    qint64 longestClockMs = 0;
    double longestWallUs = 0;
    for (auto _ : state) {
        auto owned = std::make_unique<CSimulatedDriver>();
        CSimulatedDriver* driver = owned.get();
        driver->SetRecording(true); // the polls are counted
        CSimulatedInterface& flaky = driver->Attach(
            { "Brivane 1024", "BVSIM0A00001", { 2, 0, 1, 4 }, FtdiProductOneFamily });
        driver->Attach({ "Brivane 1024", "BVSIM0A00002", { 2, 0, 1, 4 }, FtdiProductOneFamily });
        CDeviceManager manager(
            std::move(owned), SimulatedProtocolSecret(EProtocolSecret::PacketKey));
        manager.OpenAttached();
        manager.AssignUniverses();
        std::array<std::array<quint8, CDeviceManager::FrameSize>, CDeviceManager::UniverseCount>
            levels {};
        std::array<const quint8*, CDeviceManager::UniverseCount> banks;
        for (int u = 0; u < CDeviceManager::UniverseCount; ++u)
            banks[u] = levels[u].data();
        int pollsBefore = 0;
        bool lost = false;
        bool over = false;
        for (int tick = 0; tick < 2000 && !over; ++tick) {
            if (tick == 10) {
                pollsBefore = Polls(flaky);
                if (misses > 0)
                    flaky.InjectFault(ESimFault::NoReply, misses);
                else
                    driver->Unplug(flaky);
            }
            if (tick == 260 && misses == 0)
                driver->Replug(flaky);
            const qint64 start = clock.ElapsedMs();
            const auto wallStart = std::chrono::steady_clock::now();
            const QList<CTriggerCodes> triggers = manager.OutputTick(banks, tick % 5 == 4);
            const std::chrono::duration<double, std::micro> wall
                = std::chrono::steady_clock::now() - wallStart;
            longestWallUs = std::max(longestWallUs, wall.count());
            longestClockMs = std::max(longestClockMs, clock.ElapsedMs() - start);
            const bool open = manager.IsDeviceOpen(0);
            lost = lost || !open;
            over = misses > 0 ? tick >= 10 && AnsweredBy(triggers, 0) : lost && open;
            clock.Advance(40);
        }
        // The replies were missed where they were awaited: the polls after the fault are the
        // ones missed and the one answered.
        if (misses > 0 && (!over || lost || Polls(flaky) - pollsBefore != misses + 1))
            state.SkipWithError("the polls were not missed and answered again, the interface open");
        if (misses == 0 && !over)
            state.SkipWithError("the interface was not lost and brought back");
    }
    state.counters["worst_tick_clock_ms"] = double(longestClockMs);
    state.counters["worst_tick_wall_us"] = longestWallUs;
    SetClock(nullptr);
}
}

BENCHMARK(BM_OutputTickTenTwoPortInterfaces)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenTwoInterfacesClockMs)->ArgName("real_like")->Arg(0)->Arg(1)->Iterations(1);
BENCHMARK(BM_MissedReplyWorstTick)->ArgName("fault")->Arg(0)->Arg(1)->Arg(2)->Iterations(1);
BENCHMARK_MAIN();
