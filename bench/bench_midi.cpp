// What the MIDI manager costs the window's thread over JACK with many MIDI clients: the window
// idle while a port listens (the check of the open port runs twice a second), and one check on
// its own. On a JACK server of the benchmark's own with the dummy driver; jack_midiseq clients
// play: one listened to, and 0, 5 or 30 others.
//
// Figures: the window thread's CPU time a second of idling, and a check's median and worst
// time. For instruction counts, run it under callgrind: only the idle phases are counted, one
// dump each, the window's thread apart from JACK's:
//   valgrind --tool=callgrind --instr-atstart=no --separate-threads=yes bench_midi
// BRIVANE_MIDI_IDLE_S sets the idle time (60 s).

#include "common/jackserver.h"
#include "devices/midimanager.h"
#include "devices/midirtinput.h"
#include "midiseqclients.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <valgrind/callgrind.h>
#include <vector>

namespace {

constexpr int Checks = 200;

double ThreadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

int IdleSeconds()
{
    const int seconds = qEnvironmentVariableIntValue("BRIVANE_MIDI_IDLE_S");
    return seconds > 0 ? seconds : 60;
}

int PortOf(const CMidiManager& midi, const QString& name)
{
    for (int port = 0; port < midi.PortCount(); ++port) {
        if (midi.PortName(port) == name)
            return port;
    }
    return -1;
}

void BM_IdleWindowListening(benchmark::State& state)
{
    const int others = int(state.range(0));
    JackMidi::CJackServer server;
    QString why;
    if (!server.Start(why)) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    CMidiSeqClients listened;
    CMidiSeqClients clients;
    if (!listened.Start(1, "listened") || !clients.Start(others, "other")) {
        state.SkipWithError("the jack_midiseq clients did not come up");
        return;
    }
    CMidiManager midi(CMidiRtInput::Factory(RtMidi::UNIX_JACK));
    midi.CreateInput();
    midi.OpenPort(PortOf(midi, "listened0:out"));
    if (!midi.IsOpen()) {
        state.SkipWithError("no port listens");
        return;
    }
    const int seconds = IdleSeconds();
    double cpu = 0;
    for (auto _ : state) {
        QEventLoop idle;
        QTimer::singleShot(seconds * 1000, &idle, &QEventLoop::quit);
        const double before = ThreadCpuSeconds();
        CALLGRIND_START_INSTRUMENTATION;
        idle.exec();
        CALLGRIND_STOP_INSTRUMENTATION;
        cpu += ThreadCpuSeconds() - before;
        CALLGRIND_DUMP_STATS_AT(qPrintable(QString("idle with %1 other clients").arg(others)));
        state.SetIterationTime(seconds);
    }
    std::vector<qint64> checks;
    for (int i = 0; i < Checks; ++i) {
        QElapsedTimer took;
        took.start();
        midi.CheckPort();
        checks.push_back(took.nsecsElapsed());
    }
    std::sort(checks.begin(), checks.end());
    state.counters["clients"] = double(others + 1);
    state.counters["listening"] = midi.IsOpen() ? 1 : 0;
    state.counters["window_cpu_us_per_s"] = cpu * 1e6 / (double(seconds) * state.iterations());
    state.counters["check_us_median"] = double(checks[checks.size() / 2]) / 1000.0;
    state.counters["check_us_worst"] = double(checks.back()) / 1000.0;
}

}

BENCHMARK(BM_IdleWindowListening)
    ->Arg(0)
    ->Arg(5)
    ->Arg(30)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
