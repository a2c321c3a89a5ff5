// How late the main window's 40 ms tick starts while a scene of the document plays (a crossfade
// of ten universes on every tick), the window repaints on every tick and two simulated
// interfaces take their frames: the tick's own timer runs the real event loop, and each tick's
// start is taken against the one before. Reported as the median and the 99th percentile of
// (interval - 40 ms), with the longest interval.

#include "app/bvproject.h"
#include "base/clock.h"
#include "benchshow.h"
#include "core/projectdoc.h"
#include "devices/devicemanager.h"
#include "devices/simulateddriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int TickCount = 250; // ten seconds of show
constexpr int StepFadeMs = 1000;

// Notes when each tick starts (the timer event reaching the window's tick timer, before the
// tick runs) and stands where the 2D view plugs in.
class CTickProbe : public QObject, public CViewTimer
{
public:
    CTickProbe(BVProject& window, QEventLoop& loop)
        : m_window(window)
        , m_loop(loop)
    {
        m_clock.start();
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer) {
            m_starts.push_back(m_clock.nsecsElapsed());
            if (int(m_starts.size()) > TickCount)
                m_loop.quit();
        }
        return false;
    }
    // The 2D view's step: here the whole window repaints at once, the heaviest case.
    void OnTimer() override { m_window.repaint(); }

    // Interval lateness in ms, the first tick (measured from start-up) left out.
    std::vector<double> Lateness() const
    {
        std::vector<double> lateness;
        for (size_t i = 2; i < m_starts.size(); ++i)
            lateness.push_back((m_starts[i] - m_starts[i - 1]) / 1e6 - TickMs);
        std::sort(lateness.begin(), lateness.end());
        return lateness;
    }

private:
    BVProject& m_window;
    QEventLoop& m_loop;
    QElapsedTimer m_clock;
    std::vector<qint64> m_starts;
};

// The window's tick timer among its children.
QTimer* TickTimer(const BVProject& window)
{
    for (QTimer* timer : window.findChildren<QTimer*>()) {
        if (timer->interval() == TickMs)
            return timer;
    }
    return nullptr;
}

// Plays the first scene of the bench show with a fade on every step, as its list would.
void PlayFadingScene(CProjectDoc& doc)
{
    BenchShow::BuildShow(doc, BenchShow::FixturesPerUniverse);
    CScene* scene = doc.scenes().first();
    for (CStep* step : scene->steps) {
        step->fade = StepFadeMs;
        step->hold = 0;
    }
    scene->UpdateDuration();
    doc.SetCurrentItem(scene);
    doc.Player().StartScene(false, false);
}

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
        BVProject window(QString(), std::move(devices));
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.resize(1600, 1000);
        window.show();
        SetClock(nullptr); // the ticks measure real time from here on
        PlayFadingScene(*window.Document());
        QEventLoop loop;
        CTickProbe probe(window, loop);
        QTimer* timer = TickTimer(window);
        if (!timer) {
            state.SkipWithError("no tick timer");
            return;
        }
        timer->installEventFilter(&probe);
        window.SetViewTimer(&probe);
        loop.exec();
        timer->removeEventFilter(&probe);
        window.SetViewTimer(nullptr);
        const std::vector<double> lateness = probe.Lateness();
        state.counters["ticks"] = double(lateness.size());
        state.counters["median_late_ms"] = lateness[lateness.size() / 2];
        state.counters["p99_late_ms"] = lateness[lateness.size() * 99 / 100];
        state.counters["worst_late_ms"] = lateness.back();
        state.counters["device_output"] = window.IsDeviceOutputOn() ? 1 : 0;
        state.counters["playing"] = window.Document()->Player().playing() ? 1 : 0;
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
