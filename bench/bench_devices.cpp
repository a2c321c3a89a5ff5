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
}

BENCHMARK(BM_OutputTickTenTwoPortInterfaces)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
