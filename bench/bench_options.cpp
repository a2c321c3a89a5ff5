// The options family's costs a user waits for: opening the options dialog over four
// interfaces (the device page reads the first one's version and timing), the same with 30 JACK
// MIDI clients and no MIDI port open (the MIDI page lists the ports afresh), and printing and
// exporting a full patch of 512 fixtures. Device waits pass at once under the manual clock, so
// the figures are the program's own work.

#include "base/clock.h"
#include "base/settings.h"
#include "common/jackserver.h"
#include "devices/devicemanager.h"
#include "devices/midimanager.h"
#include "devices/midirtinput.h"
#include "devices/simulateddriver.h"
#include "midiseqclients.h"
#include "options/optionsdlg.h"
#include "options/optionshost.h"
#include "options/patchprint.h"
#include "profiles/patchfixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int InterfaceCount = 4;
constexpr int FixtureCount = 512;
constexpr int JackClients = 30;

// The host owns its settings but only borrows the fixtures. The dialog benchmarks leave the list
// empty, and the patch benchmarks fill it through Fixtures().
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
    // Raw pointers into the vector that Fixtures() returns, so that vector has to live as long as
    // anything reads this list.
    QList<const CPatchFixture*> fixtures;
};

// Call this after SetClock(), so that the waits of opening the devices run on the manual clock
// too. The serial numbers differ only in their zero-padded end: i = 3 gives BVSIM0A00003.
std::unique_ptr<CDeviceManager> FourInterfaces()
{
    auto owned = std::make_unique<CSimulatedDriver>();
    for (int i = 0; i < InterfaceCount; ++i)
        owned->Attach({ "Brivane 1024", QStringLiteral("BVSIM0A%1").arg(i, 5, 10, QLatin1Char('0')),
            { 2, 0, 1, 4 }, FtdiProductOneFamily });
    // The driver moves into the manager here and `owned` is null afterwards, so the interfaces
    // have to be attached before this line.
    auto devices = std::make_unique<CDeviceManager>(
        std::move(owned), SimulatedProtocolSecret(EProtocolSecret::PacketKey));
    devices->OpenAttached();
    return devices;
}

void BM_OpenOptionsDialogFourInterfaces(benchmark::State& state)
{
    CManualClock clock;
    SetClock(&clock);
    const auto devices = FourInterfaces();
    // This factory yields no input, only an error text, which keeps MIDI hardware and servers out
    // of this figure.
    CMidiManager midi([](const QString&, QString& error) -> std::unique_ptr<CMidiInput> {
        error = QStringLiteral("no MIDI");
        return nullptr;
    });
    CBenchHost host;
    for (auto _ : state) {
        // The dialog is built and destroyed in each pass without being shown, so the reported time
        // covers both.
        COptionsDlg dialog(devices.get(), &midi, host, nullptr);
        benchmark::DoNotOptimize(dialog.CurrentPage());
    }
    SetClock(nullptr);
}

void BM_OpenOptionsDialogThirtyJackClients(benchmark::State& state)
{
    JackMidi::CJackServer server;
    QString why;
    // Both early returns come before SetClock(), so neither leaves the global clock pointing at a
    // local that is gone.
    if (!server.Start(why)) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    CMidiSeqClients clients;
    if (!clients.Start(JackClients, "seq")) {
        state.SkipWithError("the jack_midiseq clients did not come up");
        return;
    }
    CManualClock clock;
    SetClock(&clock);
    const auto devices = FourInterfaces();
    CMidiManager midi(CMidiRtInput::Factory(RtMidi::UNIX_JACK));
    // An input is created but OpenPort() is not called: the dialog meets a working JACK back end
    // with no port open.
    midi.CreateInput();
    CBenchHost host;
    // Starts far above any real opening in milliseconds, so the first pass replaces it.
    double fastest = 1e9;
    double slowest = 0;
    int listed = 0;
    for (auto _ : state) {
        QElapsedTimer took;
        took.start();
        COptionsDlg dialog(devices.get(), &midi, host, nullptr);
        benchmark::DoNotOptimize(dialog.CurrentPage());
        // Taken while the dialog still exists: the fastest and slowest figures leave out its
        // destruction, which the benchmark's own time includes.
        const double ms = double(took.nsecsElapsed()) / 1e6;
        fastest = std::min(fastest, ms);
        slowest = std::max(slowest, ms);
        listed = midi.PortCount();
    }
    state.counters["ports_listed"] = listed;
    state.counters["open_ms_fastest"] = fastest;
    state.counters["open_ms_slowest"] = slowest;
    SetClock(nullptr);
}

// Fills the host's list and returns the owners, which the caller must keep. The pointers stay
// valid while the vector grows or moves, since each fixture has its own heap allocation.
std::vector<std::unique_ptr<CPatchFixture>> Fixtures(CBenchHost& host)
{
    std::vector<std::unique_ptr<CPatchFixture>> fixtures;
    for (int i = 0; i < FixtureCount; ++i) {
        // With 512 fixtures the pairs run from (0, 0) to (511, 0); a fixture with i = 512 would
        // get (0, 1).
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
        // A new printer for each pass, so its set-up is timed with the printing; each pass writes
        // to the same file name.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("patch.pdf"));
        printer.setPageSize(QPageSize(QPageSize::A4));
        // A failed print does not stop the run but is counted, so the time is meaningful only when
        // `failed` is 0.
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
// The fixed count makes the library run the function once instead of repeating it to find a count,
// so the JACK server and its clients start once per run.
BENCHMARK(BM_OpenOptionsDialogThirtyJackClients)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintPatchToPdf512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatchText512)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Has to come before QApplication, which loads the platform plugin when constructed. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
