// The pan/tilt effect editor on 512 moving heads with fine pan and tilt (five channels each,
// all ten universes), on the largest figure (10 points at precision 10: 100 steps): one preview
// tick as the 40 ms tick runs it, one stretch of the figure as a mouse move in move mode does it
// (steps, pad, the selection moved to the current point), and one recomputation of the tracks,
// each against the 40 ms tick.

#include "benchkit.h"
#include "controls/sliderctrl.h"
#include "core/projectdoc.h"
#include "effects/effect.h"
#include "effects/effectgenerator.h"
#include "effects/effectswnd.h"
#include "effects/pantilteffect.h"
#include "effects/pantilteffectwnd.h"
#include "effects/pantiltgrid.h"
#include "effects/pantiltwnd.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Builds a fresh document, effects pane and pan/tilt editor for each benchmark, then times one
// editor entry point per iteration. CHeadsEdit does the costly setup in its constructor, outside
// the timed loops, and stops the program if the editor or figure is not the one meant to be
// measured. The benchmarks drive that editor directly or by mouse events, then hand their timing
// state to ReportTickShare.
constexpr int Heads = 512;

using BenchKit::ReportTickShare;

// The pane is built on the document's address, so doc must stay declared before it: members are
// built in this order and destroyed in reverse. The editor pointer comes from the pane and is not
// deleted here.
struct CHeadsEdit
{
    CHeadsEdit()
    {
        CProjectProfile* head
            = BenchKit::AddProfile(doc, QStringLiteral("Head.vxp"), { 1, 1, 2, 2, 7 }, { 0, 2 });
        doc.CreateScene(0, QStringLiteral("Figure"));
        QList<CPatchFixture*> heads;
        for (int i = 0; i < Heads; ++i) {
            // A hundred heads of five channels take channels 0 to 499 of a universe, then the next
            // universe starts: head i = 511 lands in universe 5 at channel 55.
            CPatchFixture* fixture = doc.AddPatchFixture((i % 100) * 5, i / 100 % 10, i + 1, -1,
                QStringLiteral("H%1").arg(i + 1), head, false, false);
            fixture->SetAllBeams(true);
            heads << fixture;
        }
        // The selection comes first, then the effect list, then the pan/tilt item; the check below
        // demands one track per selected head.
        doc.SetSelection(heads);
        pane.UpdateAvailableEffects();
        pane.OnSelChanged(pane.Item(CEffect::PanTilt));
        editor = qobject_cast<CPanTiltEffectWnd*>(pane.Editor());
        if (!editor || pane.Generator().TrackCount() != Heads)
            qFatal("the pan/tilt editor does not open on the heads");
        CPanTiltEffect* effect = editor->Effect();
        // These fields are written directly, so the shape is remade explicitly afterwards, and the
        // tracks are computed only once the precision is set too.
        effect->shapeKind = CPanTiltEffect::Curves;
        effect->pointCount = 10;
        editor->PanTilt()->RemakeShape();
        editor->PrecisionControl()->SetValue(10);
        pane.Generator().Compute();
        if (pane.Generator().FrameCount() != 100)
            qFatal("the figure does not have 100 steps");
    }

    CProjectDoc doc;
    CEffectsWnd pane { &doc };
    CPanTiltEffectWnd* editor = nullptr;
};

void SendMove(QWidget* pad, QPoint at, Qt::MouseButtons buttons)
{
    // A move names no button of its own; the held ones go in the button state. sendEvent delivers
    // at once, so the handler's work falls inside the timed iteration.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), pad->mapToGlobal(QPointF(at)), Qt::NoButton,
        buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(pad, &move);
}

void BM_PanTiltPreviewTick(benchmark::State& state)
{
    CHeadsEdit edit;
    edit.editor->Play();
    for (auto _ : state) {
        edit.editor->PreviewTick(40);
        benchmark::DoNotOptimize(edit.doc.edit().Data());
    }
    ReportTickShare(state);
}
BENCHMARK(BM_PanTiltPreviewTick)->Unit(benchmark::kMicrosecond);

void BM_PanTiltStretch(benchmark::State& state)
{
    CHeadsEdit edit;
    edit.editor->MoveMode();
    CPanTiltGrid* pad = edit.editor->PanTilt()->Pad();
    const QRect box = pad->Box();
    const QPoint right(box.left() + box.width(), box.center().y());
    {
        // Pressed once before timing, so the moves continue a drag already begun.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(right),
            pad->mapToGlobal(QPointF(right)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pad, &press);
    }
    int x = right.x();
    for (auto _ : state) {
        // With the box edge left of 250, the pointer advances a pixel per move and returns to the
        // edge after reaching 250.
        x = x >= 250 ? right.x() : x + 1;
        SendMove(pad, QPoint(x, right.y()), Qt::LeftButton);
        benchmark::DoNotOptimize(edit.doc.edit().Data());
    }
    ReportTickShare(state);
}
BENCHMARK(BM_PanTiltStretch)->Unit(benchmark::kMicrosecond);

void BM_PanTiltCompute(benchmark::State& state)
{
    CHeadsEdit edit;
    CEffectGenerator& generator = edit.pane.Generator();
    for (auto _ : state) {
        generator.Compute();
        benchmark::DoNotOptimize(generator.PositionTrackList().data());
    }
    ReportTickShare(state);
}
BENCHMARK(BM_PanTiltCompute)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the editor is a widget
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
