// The options family's costs a user waits for: opening the options dialog over four
// interfaces (the device page reads the first one's version and timing), and printing and
// exporting a full patch of 512 fixtures. Device waits pass at once under the manual clock, so
// the figures are the program's own work.

#include "base/clock.h"
#include "base/settings.h"
#include "devices/devicemanager.h"
#include "devices/midimanager.h"
#include "devices/simulateddriver.h"
#include "options/optionsdlg.h"
#include "options/optionshost.h"
#include "options/patchprint.h"
#include "profiles/patchfixture.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int InterfaceCount = 4;
constexpr int FixtureCount = 512;

class CBenchHost : public COptionsHost
{
public:
    CSettings& Settings() override { return settings; }
    QPalette Palette() const override { return QPalette(); }
    QString VersionText() const override { return QStringLiteral("Version 1.2.4"); }
    void RetranslateUi() override { }
    void ApplyThemeColor() override { }
    void CollectDmxConfig() override { }
    void SetModified() override { }
    QString ProjectFile() const override { return QStringLiteral("/shows/Gala.vx1"); }
    QList<const CPatchFixture*> PatchedFixtures() const override { return fixtures; }

    CSettings settings;
    QList<const CPatchFixture*> fixtures;
};

void BM_OpenOptionsDialogFourInterfaces(benchmark::State& state)
{
    CManualClock clock;
    SetClock(&clock);
    auto owned = std::make_unique<CSimulatedDriver>();
    for (int i = 0; i < InterfaceCount; ++i)
        owned->Attach({ "Brivane 1024", QStringLiteral("BVSIM0A%1").arg(i, 5, 10, QLatin1Char('0')),
            { 2, 0, 1, 4 }, FtdiProductOneFamily });
    CDeviceManager devices(std::move(owned), SimulatedProtocolSecret(EProtocolSecret::PacketKey));
    devices.OpenAttached();
    CMidiManager midi([](const QString&, QString& error) -> std::unique_ptr<CMidiInput> {
        error = QStringLiteral("no MIDI");
        return nullptr;
    });
    CBenchHost host;
    for (auto _ : state) {
        COptionsDlg dialog(&devices, &midi, host, nullptr);
        benchmark::DoNotOptimize(dialog.CurrentPage());
    }
    SetClock(nullptr);
}

std::vector<std::unique_ptr<CPatchFixture>> Fixtures(CBenchHost& host)
{
    std::vector<std::unique_ptr<CPatchFixture>> fixtures;
    for (int i = 0; i < FixtureCount; ++i) {
        fixtures.push_back(std::make_unique<CPatchFixture>(i % 512, i / 512));
        fixtures.back()->SetIdentifier(i + 1);
        fixtures.back()->SetName(QStringLiteral("Wash %1").arg(i + 1));
        host.fixtures.append(fixtures.back().get());
    }
    return fixtures;
}

void BM_PrintPatchToPdf512(benchmark::State& state)
{
    CBenchHost host;
    const auto fixtures = Fixtures(host);
    CPatchPrint print(host);
    QTemporaryDir folder;
    int failed = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("patch.pdf"));
        printer.setPageSize(QPageSize(QPageSize::A4));
        failed += print.PrintPatch(&printer, nullptr) ? 0 : 1;
    }
    state.counters["failed"] = failed;
}

void BM_PatchText512(benchmark::State& state)
{
    CBenchHost host;
    const auto fixtures = Fixtures(host);
    for (auto _ : state)
        benchmark::DoNotOptimize(PatchFileBytes(host.ProjectFile(), PatchLines(host.fixtures)));
}

}

BENCHMARK(BM_OpenOptionsDialogFourInterfaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintPatchToPdf512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatchText512)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
