// How late the main window's 40 ms tick starts while a scene of the document plays (a crossfade
// of ten universes on every tick), the window repaints on every tick and two simulated
// interfaces take their frames: the tick's own timer runs the real event loop, and each tick's
// start is taken against the one before. Reported as the median and the 99th percentile of
// (interval - 40 ms), with the longest interval. The same while the steps table follows a
// 1,000-step scene; on the live board (60 buttons, the
// levels monitor above it) with a scene and eight programs playing; and the time the levels
// monitor takes per tick to refresh and repaint, while every channel fades and while nothing
// changes. Last, a show of 500 fixtures of four RGBW beams
// in the 2D view itself, which repaints them in their live colours on every second tick as it
// does on stage, with the time one repaint of the 2D view takes.

#include "app/bvproject.h"
#include "base/clock.h"
#include "benchshow.h"
#include "core/projectdoc.h"
#include "devices/devicemanager.h"
#include "devices/simulateddriver.h"
#include "live/dmxlevelsdlg.h"
#include "live/dmxlevelswnd.h"
#include "live/livebuttonswnd.h"
#include "live/livewnd.h"
#include "patch/fixturesview.h"
#include "patch/fixtureswnd.h"
#include "quadshow.h"
#include "shows/sceneswnd.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

namespace {

constexpr int TickCount = 250; // ten seconds of show
constexpr int StepFadeMs = 1000;
constexpr int LongSceneSteps = 1000;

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
    // The 2D view's step: here the window on screen repaints at once, the heaviest case.
    void OnTimer() override { (onScreen ? onScreen : &m_window)->repaint(); }

    // Interval lateness in ms, the first tick (measured from start-up) left out.
    std::vector<double> Lateness() const
    {
        std::vector<double> lateness;
        for (size_t i = 2; i < m_starts.size(); ++i)
            lateness.push_back((m_starts[i] - m_starts[i - 1]) / 1e6 - TickMs);
        std::sort(lateness.begin(), lateness.end());
        return lateness;
    }

    QWidget* onScreen = nullptr; // the live board while it is up; else the window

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
    for (CStep* step : scene->Steps()) {
        step->SetFade(StepFadeMs);
        step->SetHold(0);
    }
    scene->UpdateDuration();
    doc.SetCurrentItem(scene);
    doc.Player().StartScene(false, false);
}

// The window over two simulated interfaces, started under a manual clock so that the splash's
// pauses pass at once.
std::unique_ptr<BVProject> MakeWindow()
{
    CManualClock startClock;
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
    SetClock(nullptr); // the ticks measure real time from here on
    return window;
}

// The start of the window over two interfaces, up to its first show: what the user waits for
// after the splash.
void BM_StartMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<BVProject> window = MakeWindow();
        benchmark::DoNotOptimize(window.get());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// Runs the window's own tick timer for TickCount ticks and reports how late they started. The
// probe stands in for the 2D view unless the view's own step is measured.
void MeasureTicks(
    benchmark::State& state, BVProject& window, QWidget* onScreen, bool ownView = false)
{
    QEventLoop loop;
    CTickProbe probe(window, loop);
    probe.onScreen = onScreen;
    QTimer* timer = TickTimer(window);
    if (!timer) {
        state.SkipWithError("no tick timer");
        return;
    }
    timer->installEventFilter(&probe);
    if (!ownView)
        window.SetViewTimer(&probe);
    loop.exec();
    timer->removeEventFilter(&probe);
    if (!ownView)
        window.SetViewTimer(nullptr);
    const std::vector<double> lateness = probe.Lateness();
    state.counters["ticks"] = double(lateness.size());
    state.counters["median_late_ms"] = lateness[lateness.size() / 2];
    state.counters["p99_late_ms"] = lateness[lateness.size() * 99 / 100];
    state.counters["worst_late_ms"] = lateness.back();
    state.counters["device_output"] = window.IsDeviceOutputOn() ? 1 : 0;
    state.counters["playing"] = window.Document()->Player().playing() ? 1 : 0;
}

void BM_TickLatenessWhileRepainting(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<BVProject> window = MakeWindow();
        PlayFadingScene(*window->Document());
        MeasureTicks(state, *window, nullptr);
    }
}

// A scene of 1,000 steps of one tick each on the 320 fixtures of the patch, shown in the
// tables and played with its Play action: the steps table moves to the next row on every
// tick.
void PlayLongSceneFromItsList(BVProject& window)
{
    CProjectDoc& doc = *window.Document();
    BenchShow::PatchFixtures(doc);
    doc.SetSelection(doc.patched());
    CScene* scene = doc.CreateScene(0, QStringLiteral("Long"));
    for (int k = 0; k < LongSceneSteps; ++k) {
        doc.edit().Fill(quint8(k));
        CStep* step = scene->InsertStep(k, nullptr, doc);
        step->SetFade(0);
        step->SetHold(TickMs);
    }
    scene->UpdateDuration();
    doc.SetSelection({});
    window.RefreshAll();
    window.findChild<CScenesWnd*>()->PlayItem();
}

void BM_TickLatenessFollowingSteps(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<BVProject> window = MakeWindow();
        PlayLongSceneFromItsList(*window);
        MeasureTicks(state, *window, nullptr);
    }
    state.counters["steps"] = LongSceneSteps;
}

constexpr int LiveScenes = 52;
constexpr int LivePrograms = 8;

// The bench show with 52 scenes on the board and eight programs, each over the fixtures of one
// universe, fading on every step.
void BuildLiveShow(CProjectDoc& doc)
{
    BenchShow::BuildShow(doc, BenchShow::FixturesPerUniverse);
    for (int i = 0; i < doc.scenes().size(); ++i)
        doc.scenes()[i]->SetOnLiveBoard(i < LiveScenes);
    for (int p = 0; p < LivePrograms; ++p) {
        doc.SetSelection(
            doc.patched().mid(p * BenchShow::FixturesPerUniverse, BenchShow::FixturesPerUniverse));
        CScene* program = doc.CreateProgram(p, QStringLiteral("Program %1").arg(p + 1));
        for (int k = 0; k < 10; ++k) {
            doc.edit().Fill(quint8(10 + 20 * k + p));
            program->InsertStep(k, nullptr, doc)->SetFade(StepFadeMs);
        }
        program->UpdateDuration();
    }
    doc.SetSelection({});
    for (CStep* step : doc.scenes().first()->Steps()) {
        step->SetFade(StepFadeMs);
        step->SetHold(0);
    }
    doc.scenes().first()->UpdateDuration();
}

CLiveWnd* LiveBoard()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* board = qobject_cast<CLiveWnd*>(widget))
            return board;
    }
    return nullptr;
}

void BM_TickLatenessOnTheLiveBoard(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<BVProject> window = MakeWindow();
        BuildLiveShow(*window->Document());
        window->DmxLevels();
        window->Live();
        CLiveWnd* board = LiveBoard();
        if (!board) {
            state.SkipWithError("no live board");
            return;
        }
        board->ScenePanel()->StartItem(0);
        for (int p = 0; p < LivePrograms; ++p)
            board->ProgramPanel()->StartItem(p);
        MeasureTicks(state, *window, board);
        state.counters["buttons"] = double(
            board->ScenePanel()->Buttons().size() + board->ProgramPanel()->Buttons().size());
        state.counters["programs"] = double(window->Document()->Player().ExtraPlayStates().size());
        board->CloseBoard(false);
    }
}

// One tick of the levels monitor as the window runs it: the output bank's universe into the
// grid, and the repaint that the window system asks for next. The universe either fades on
// every channel (each level moves on every tick) or stands still.
Q_NEVER_INLINE void LevelsMonitorTick(CDMXLevelsDlg& monitor, CDmxBank& output, int frame)
{
    if (frame >= 0) {
        for (int a = 0; a < CDmxBank::ChannelCount; ++a)
            output.Set(0, a, quint8(a * 7 + frame));
    }
    monitor.Refresh();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void BM_LevelsMonitorTick(benchmark::State& state)
{
    const bool fading = state.range(0) != 0;
    CDmxBank output;
    for (int a = 0; a < CDmxBank::ChannelCount; ++a)
        output.Set(0, a, quint8(a % 255 + 1));
    CDMXLevelsDlg monitor(output, nullptr, nullptr); // opens at its own size, large cells
    monitor.show();
    QCoreApplication::processEvents();
    int frame = 0;
    for (auto _ : state)
        LevelsMonitorTick(monitor, output, fading ? ++frame : -1);
    state.counters["large_cells"] = monitor.Grid()->Grid().IsLarge() ? 1 : 0;
    state.counters["width"] = monitor.Grid()->width();
    state.counters["height"] = monitor.Grid()->height();
    // The share of one tick that a refresh takes.
    state.counters["tick_share"] = benchmark::Counter(double(state.iterations()) * TickMs * 1e-3,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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
void BuildQuadShow(CProjectDoc& doc)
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
        step->SetFade(StepFadeMs);
        step->SetHold(0);
    }
    scene->UpdateDuration();
    doc.SetSelection({});
    doc.SetCurrentItem(scene);
}

void BM_TickLatenessWith2DView(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<BVProject> window = MakeWindow();
        CProjectDoc& doc = *window->Document();
        BuildQuadShow(doc);
        window->RefreshAll(); // the 2D view builds its items
        auto* view = qobject_cast<CFixturesWnd*>(window->CentralWindow("FixturesWnd"));
        if (!view || view->Canvas()->FixtureItems().size() != QuadShow::FixtureCount) {
            state.SkipWithError("no 2D view with the show");
            return;
        }
        doc.Player().StartScene(false, false);
        CPaintTimer paints;
        view->Canvas()->installEventFilter(&paints);
        MeasureTicks(state, *window, nullptr, true);
        view->Canvas()->removeEventFilter(&paints);
        std::vector<double> repaints = paints.paintsMs;
        std::sort(repaints.begin(), repaints.end());
        state.counters["repaints"] = double(repaints.size());
        state.counters["repaint_median_ms"] = repaints.empty() ? 0 : repaints[repaints.size() / 2];
        state.counters["repaint_p99_ms"]
            = repaints.empty() ? 0 : repaints[repaints.size() * 99 / 100];
    }
}
}

BENCHMARK(BM_TickLatenessWhileRepainting)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickLatenessFollowingSteps)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickLatenessOnTheLiveBoard)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickLatenessWith2DView)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartMainWindow)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelsMonitorTick)->ArgName("fading")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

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
