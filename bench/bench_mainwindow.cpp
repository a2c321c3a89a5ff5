// How late the main window's 40 ms tick starts while the window repaints on every tick and two
// simulated interfaces take their frames: the tick's own timer runs the real event loop, and
// each tick's start is taken against the one before. Reported as the median and the 99th
// percentile of (interval - 40 ms), with the longest interval.

#include "app/bvproject.h"
#include "core/clock.h"
#include "core/projectdoc.h"
#include "devices/devicemanager.h"
#include "devices/simulateddriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int TickCount = 250; // ten seconds of show

// Stands where the scene engine plugs in: it notes when each tick starts and changes the
// output levels, so every frame carries new values.
class CTickProbe : public CShowEngine, public CViewTimer
{
public:
    CTickProbe(BVProject& window, QEventLoop& loop)
        : m_window(window)
        , m_loop(loop)
    {
        m_clock.start();
    }
    void Tick(int) override
    {
        m_starts.push_back(m_clock.nsecsElapsed());
        if (int(m_starts.size()) > TickCount)
            m_loop.quit();
    }
    void MixOutput() override
    {
        CProjectDoc& document = *m_window.Document();
        const quint8 level = quint8(m_starts.size());
        for (int u = 0; u < 2; ++u)
            for (int a = 0; a < CDmxBank::ChannelCount; ++a)
                document.output.Set(u, a, quint8(level + a));
    }
    bool IsPlaying() const override { return true; }
    void QueueStopAll() override { }
    // The 2D view's step: here the whole window repaints at once, the heaviest case.
    void OnTimer() override { m_window.repaint(); }

    // Interval lateness in ms, the first tick (measured from start-up) left out.
    std::vector<double> Lateness() const
    {
        std::vector<double> lateness;
        for (size_t i = 2; i < m_starts.size(); ++i)
            lateness.push_back((m_starts[i] - m_starts[i - 1]) / 1e6 - BVProject::TickMs);
        std::sort(lateness.begin(), lateness.end());
        return lateness;
    }

private:
    BVProject& m_window;
    QEventLoop& m_loop;
    QElapsedTimer m_clock;
    std::vector<qint64> m_starts;
};

void BM_TickLatenessWhileRepainting(benchmark::State& state)
{
    for (auto _ : state) {
        CManualClock startClock; // the splash's pauses pass at once
        SetClock(&startClock);
        auto driver = std::make_unique<CSimulatedDriver>();
        driver->Attach({ "Brivane 1024", "BVBENCH00001", { 2, 0, 1, 4 }, FtdiProductOneFamily });
        driver->Attach({ "VX02-B", "BVBENCH00002", { 1, 1, 2, 5 }, FtdiProductTwoFamily });
        auto devices = std::make_unique<CDeviceManager>(
            std::move(driver), SimulatedProtocolSecret(EProtocolSecret::PacketKey));
        BVProject window(QString(), std::move(devices), nullptr);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.resize(1600, 1000);
        window.show();
        SetClock(nullptr); // the ticks measure real time from here on
        QEventLoop loop;
        CTickProbe probe(window, loop);
        window.SetShowEngine(&probe);
        window.SetViewTimer(&probe);
        loop.exec();
        window.SetShowEngine(nullptr);
        window.SetViewTimer(nullptr);
        const std::vector<double> lateness = probe.Lateness();
        state.counters["ticks"] = double(lateness.size());
        state.counters["median_late_ms"] = lateness[lateness.size() / 2];
        state.counters["p99_late_ms"] = lateness[lateness.size() * 99 / 100];
        state.counters["worst_late_ms"] = lateness.back();
        state.counters["device_output"] = window.IsDeviceOutputOn() ? 1 : 0;
    }
}

}

BENCHMARK(BM_TickLatenessWhileRepainting)->Iterations(1)->Unit(benchmark::kMillisecond);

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
