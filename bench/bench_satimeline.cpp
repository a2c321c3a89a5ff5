// The stand-alone page's time line as the window repaints it: the bands of 255 memory scenes
// (the interfaces' capacity) laid out anew and painted over an 800 x 160 time line, at each
// zoom level of the scale above it. Every scene repeats every minute, starting five minutes
// after the previous one; "narrow" is the day level's finest window (61 pixels), where each
// minute's start is a band of its own. The scale's own paint is measured beside it.

#include "base/clock.h"
#include "core/projectdoc.h"
#include "schedulescenes.h"
#include "shows/timescalectrl.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int ScaleWidth = 800;
constexpr int LineHeight = 160;
const QDateTime ShownMoment(ScheduleScenes::ShownDate, QTime(12, 0));

void Mouse(QWidget& widget, QEvent::Type type, int x)
{
    const QPointF point(x, 5);
    QMouseEvent event(type, point, widget.mapToGlobal(point), Qt::LeftButton,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

struct CBenchLine
{
    explicit CBenchLine(const benchmark::State& state)
        : clock(ShownMoment)
        , line(&doc, &scale)
    {
        SetClock(&clock);
        auto scenes = ScheduleScenes::Build(QTime(0, 1), false);
        for (size_t i = 0; i < scenes.size(); ++i)
            doc.InsertScene(int(i), std::move(scenes[i]));
        scale.resize(ScaleWidth, CTimeScaleCtrl::FixedHeight);
        scale.show();
        QCoreApplication::sendPostedEvents();
        scale.SetZoom(int(state.range(0)));
        if (state.range(1) != 0) {
            // The left handle dragged up to the right one: the finest window.
            Mouse(scale, QEvent::MouseButtonPress, 1);
            Mouse(scale, QEvent::MouseMove, scale.Scale().WindowRight() - 61);
            Mouse(scale, QEvent::MouseButtonRelease, 0);
        }
    }
    ~CBenchLine() { SetClock(nullptr); }

    CManualClock clock;
    CProjectDoc doc;
    CTimeScaleCtrl scale;
    CTimeLineCtrl line;
};

void Report(benchmark::State& state, std::chrono::steady_clock::time_point begin)
{
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // The paint runs on the GUI thread: its share of one 40 ms tick.
    state.counters["tick_share"] = seconds / double(state.iterations()) / 0.040;
}

void BM_TimeLineRebuildAndPaint(benchmark::State& state)
{
    CBenchLine bench(state);
    QImage canvas(ScaleWidth, LineHeight, QImage::Format_ARGB32_Premultiplied);
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        QPainter painter(&canvas);
        bench.line.Draw(painter, canvas.size());
        benchmark::DoNotOptimize(canvas.constBits());
    }
    Report(state, begin);
}

void BM_TimeScalePaint(benchmark::State& state)
{
    CBenchLine bench(state);
    QImage canvas(ScaleWidth, CTimeScaleCtrl::FixedHeight, QImage::Format_ARGB32_Premultiplied);
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bench.scale.render(&canvas);
        benchmark::DoNotOptimize(canvas.constBits());
    }
    Report(state, begin);
}

} // namespace

BENCHMARK(BM_TimeLineRebuildAndPaint)
    ->ArgNames({ "level", "narrow" })
    ->Args({ 0, 0 })
    ->Args({ 0, 1 })
    ->Args({ 1, 0 })
    ->Args({ 2, 0 })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimeScalePaint)
    ->ArgNames({ "level", "narrow" })
    ->Args({ 0, 0 })
    ->Args({ 1, 0 })
    ->Args({ 2, 0 })
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv); // the time line is a widget
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
