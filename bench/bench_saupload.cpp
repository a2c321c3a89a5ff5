// The processor time of the long stand-alone operations, with every wait of the protocol
// passed at once by a manual clock: a 40,000-byte firmware image uploaded in 16-byte frames,
// each followed by a status exchange, and one 512-level step of a stored show. The simulated
// interface's side of the work is included, so the figures overstate the program's share.

#include "base/bvpaths.h"
#include "base/clock.h"
#include "devices/devicemanager.h"
#include "devices/simulateddriver.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int ImageSize = 40000;

// One clock-family interface, opened and identified.
std::unique_ptr<CDeviceManager> OpenedManager(CSimulatedDriver** driver)
{
    auto owned = std::make_unique<CSimulatedDriver>();
    *driver = owned.get();
    owned->Attach({ "VX02-A", "BVSIM0A00001", { 1, 1, 2, 4 }, FtdiProductTwoFamily });
    auto manager = std::make_unique<CDeviceManager>(std::move(owned),
        SimulatedProtocolSecret(EProtocolSecret::PacketKey),
        SimulatedProtocolSecret(EProtocolSecret::LoaderToken));
    manager->FtdiSelectProduct(FtdiProductTwoFamily);
    if (!manager->OpenDevice(0, FtdiProductTwoFamily) || !manager->Identify(0))
        return nullptr;
    return manager;
}

void BM_FirmwareUpload40000Bytes(benchmark::State& state)
{
    CManualClock clock;
    SetClock(&clock);
    QTemporaryDir folder;
    BVPaths::SetFolderOverride(folder.path());
    QFile file(folder.path() + "/VX02.aeb");
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(ImageSize, '\x5A'));
    file.close();
    CSimulatedDriver* driver = nullptr;
    auto manager = OpenedManager(&driver);
    if (!manager) {
        state.SkipWithError("the simulated interface did not open");
    } else {
        for (auto _ : state) {
            if (!manager->UpdateFirmware(0, nullptr, nullptr))
                state.SkipWithError("the upload failed");
        }
        state.counters["frames"] = 2 * (ImageSize / 16) + 3;
    }
    manager.reset();
    BVPaths::SetFolderOverride({});
    SetClock(nullptr);
}

void BM_StoreOneStepOf512Levels(benchmark::State& state)
{
    CManualClock clock;
    SetClock(&clock);
    CSimulatedDriver* driver = nullptr;
    auto manager = OpenedManager(&driver);
    if (!manager) {
        state.SkipWithError("the simulated interface did not open");
    } else {
        manager->SaSources().config.firstCount = 512;
        manager->WriteSaConfig(0);
        const QByteArray levels(512, '\x7F');
        quint16 step = 0;
        for (auto _ : state) {
            manager->SaSources().step.index = step++;
            if (!manager->WriteStep(0, 0, levels))
                state.SkipWithError("the step was not taken");
            driver->Interface(0).ClearRecords();
        }
    }
    manager.reset();
    SetClock(nullptr);
}
}

BENCHMARK(BM_FirmwareUpload40000Bytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreOneStepOf512Levels)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
