// One tick of DMX output: ten two-port interfaces, twenty 512-channel frames enciphered,
// checksummed and written. The simulated interfaces decipher and record every frame, so the
// figure includes their side of the work as well and overstates what the program spends.

#include "base/clock.h"
#include "devices/devicemanager.h"
#include "devices/simulateddriver.h"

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

// Live play (a trigger poll on every fifth tick) while one of two interfaces misses one reply,
// three in a row, or is unplugged for ten seconds, until it is back: the longest tick, on the
// program's clock (what the window waits) and on the wall (what the tick costs).
void BM_MissedReplyWorstTick(benchmark::State& state)
{
    const int fault = int(state.range(0));
    CManualClock clock;
    SetClock(&clock);
    qint64 longestClockMs = 0;
    double longestWallUs = 0;
    for (auto _ : state) {
        auto owned = std::make_unique<CSimulatedDriver>();
        CSimulatedDriver* driver = owned.get();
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
        bool lost = false;
        for (int tick = 0; tick < 2000; ++tick) {
            if (tick == 10 && fault == 0)
                flaky.InjectFault(ESimFault::NoReply);
            if (tick == 10 && fault == 1)
                flaky.InjectFault(ESimFault::NoReply, 3);
            if (tick == 10 && fault == 2)
                driver->Unplug(flaky);
            if (tick == 260 && fault == 2)
                driver->Replug(flaky);
            const qint64 start = clock.ElapsedMs();
            const auto wallStart = std::chrono::steady_clock::now();
            manager.OutputTick(banks, tick % 5 == 4);
            const std::chrono::duration<double, std::micro> wall
                = std::chrono::steady_clock::now() - wallStart;
            longestWallUs = std::max(longestWallUs, wall.count());
            longestClockMs = std::max(longestClockMs, clock.ElapsedMs() - start);
            lost = lost || !manager.IsDeviceOpen(0);
            if (lost && manager.IsDeviceOpen(0))
                break;
            clock.Advance(40);
        }
        if (!lost || !manager.IsDeviceOpen(0))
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
