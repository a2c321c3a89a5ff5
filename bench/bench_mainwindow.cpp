// How late the main window's 40 ms tick starts while a scene of the document plays (a crossfade
// of ten universes on every tick), the window repaints on every tick and two simulated
// interfaces take their frames: the tick's own timer runs the real event loop, and each tick's
// start is taken against the one before. Reported as the median and the 99th percentile of
// (interval - 40 ms), with the longest interval.
//
// The second case is a show of 500 fixtures of four RGBW beams in the 2D view, which repaints
// them in their live colours on every second tick as it does on stage; it also reports the
// time one repaint of the 2D view takes.

#include "app/bvproject.h"
#include "base/clock.h"
#include "benchshow.h"
#include "core/projectdoc.h"
#include "devices/devicemanager.h"
#include "devices/simulateddriver.h"
#include "patch/fixturesview.h"
#include "patch/fixtureswnd.h"
#include "quadshow.h"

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

// Notes when each tick starts: the timer event reaching the window's tick timer, before the
// tick runs.
class CTickStarts : public QObject
{
public:
    explicit CTickStarts(QEventLoop& loop)
        : m_loop(loop)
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
    QEventLoop& m_loop;
    QElapsedTimer m_clock;
    std::vector<qint64> m_starts;
};

// The tick's starts, standing where the 2D view plugs in: there the whole window repaints at
// once, the heaviest case.
class CTickProbe : public CTickStarts, public CViewTimer
{
public:
    CTickProbe(BVProject& window, QEventLoop& loop)
        : CTickStarts(loop)
        , m_window(window)
    {
    }
    void OnTimer() override { m_window.repaint(); }

private:
    BVProject& m_window;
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

// The main window over two simulated interfaces, shown at 1600 x 1000; the ticks measure real
// time once it is up.
std::unique_ptr<BVProject> OpenWindow()
{
    CManualClock startClock; // the splash's pauses pass at once
    SetClock(&startClock);
    auto driver = std::make_unique<CSimulatedDriver>();
    driver->Attach({ "Brivane 1024", "BVBENCH00001", { 2, 0, 1, 4 }, FtdiProductOneFamily });
    driver->Attach({ "VX02-B", "BVBENCH00002", { 1, 1, 2, 5 }, FtdiProductTwoFamily });
    auto devices = std::make_unique<CDeviceManager>(
        std::move(driver), SimulatedProtocolSecret(EProtocolSecret::PacketKey));
    auto window = std::make_unique<BVProject>(QString(), std::move(devices));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(1600, 1000);
    window->show();
    SetClock(nullptr);
    return window;
}

// The tick's lateness: median, 99th percentile and the longest.
void ReportLateness(benchmark::State& state, const std::vector<double>& lateness)
{
    state.counters["ticks"] = double(lateness.size());
    state.counters["median_late_ms"] = lateness[lateness.size() / 2];
    state.counters["p99_late_ms"] = lateness[lateness.size() * 99 / 100];
    state.counters["worst_late_ms"] = lateness.back();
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
        const std::unique_ptr<BVProject> shown = OpenWindow();
        BVProject& window = *shown;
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
        ReportLateness(state, probe.Lateness());
        state.counters["device_output"] = window.IsDeviceOutputOn() ? 1 : 0;
        state.counters["playing"] = window.Document()->Player().playing() ? 1 : 0;
    }
}

// Times each painting of a widget: the filter runs the widget's own painting and takes its
// place.
class CPaintTimer : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_inside)
            return false;
        m_inside = true;
        QElapsedTimer clock;
        clock.start();
        watched->event(event); // QObject::event is public, the painting runs here
        paintsMs.push_back(clock.nsecsElapsed() / 1e6);
        m_inside = false;
        return true;
    }
    std::vector<double> paintsMs;

private:
    bool m_inside = false;
};

// The 500 fixtures of four RGBW beams on their scene, and a looping scene of 20 steps whose
// colours walk along the stage, faded from one to the next.
void BuildLiveShow(CProjectDoc& doc)
{
    QuadShow::Patch(doc, true);
    doc.ResetView(true);
    doc.SetSelection(doc.patched().mid(0, 320));
    CScene* scene = doc.CreateScene(0, QStringLiteral("Walk"));
    for (int k = 0; k < 20; ++k) {
        for (int universe = 0; universe < CDmxBank::UniverseCount; ++universe) {
            for (int address = 0; address < CDmxBank::ChannelCount; ++address)
                doc.edit().Set(universe, address, quint8(address * 7 + k * 37));
        }
        CStep* step = scene->InsertStep(k, nullptr, doc);
        step->fade = StepFadeMs;
        step->hold = 0;
    }
    scene->UpdateDuration();
    doc.SetSelection({});
}

void BM_TickLatenessWith2DView(benchmark::State& state)
{
    for (auto _ : state) {
        const std::unique_ptr<BVProject> shown = OpenWindow();
        BVProject& window = *shown;
        CProjectDoc& doc = *window.Document();
        BuildLiveShow(doc);
        window.RefreshAll(); // the 2D view builds its items
        auto* view = qobject_cast<CFixturesWnd*>(window.CentralWindow("FixturesWnd"));
        if (!view || view->Canvas()->FixtureItems().size() != QuadShow::FixtureCount) {
            state.SkipWithError("no 2D view with the show");
            return;
        }
        doc.SetCurrentItem(doc.scenes().first());
        doc.Player().StartScene(false, false);
        QEventLoop loop;
        CTickStarts starts(loop);
        CPaintTimer paints;
        QTimer* timer = TickTimer(window);
        if (!timer) {
            state.SkipWithError("no tick timer");
            return;
        }
        timer->installEventFilter(&starts);
        view->Canvas()->installEventFilter(&paints);
        loop.exec();
        timer->removeEventFilter(&starts);
        view->Canvas()->removeEventFilter(&paints);
        ReportLateness(state, starts.Lateness());
        std::vector<double> repaints = paints.paintsMs;
        std::sort(repaints.begin(), repaints.end());
        state.counters["repaints"] = double(repaints.size());
        state.counters["repaint_median_ms"] = repaints.empty() ? 0 : repaints[repaints.size() / 2];
        state.counters["repaint_p99_ms"]
            = repaints.empty() ? 0 : repaints[repaints.size() * 99 / 100];
        state.counters["playing"] = doc.Player().playing() ? 1 : 0;
    }
}

}

BENCHMARK(BM_TickLatenessWhileRepainting)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickLatenessWith2DView)->Iterations(1)->Unit(benchmark::kMillisecond);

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
