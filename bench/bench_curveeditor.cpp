// The curve editor on 512 moving heads with 16-bit pan/tilt and RGB: one preview tick, as the
// 40 ms tick does while the editor is open (every ticked row interpolated on every fixture,
// written to the edit bank), and one move of the Ratio slider to the slowest sine search
// (ratio 77 with phase 37), each against the 40 ms tick.

#include "benchkit.h"
#include "controls/sliderctrl.h"
#include "core/projectdoc.h"
#include "effects/curveeffect.h"
#include "effects/curveeffectwnd.h"
#include "effects/effect.h"
#include "effects/effectswnd.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <QApplication>
#include <QCheckBox>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Heads = 512;

using BenchKit::ReportTickShare;

// 512 heads over the ten universes, all selected, the curve editor open with every row ticked.
struct CHeadsEdit
{
    CHeadsEdit()
    {
        // Pan, pan fine, tilt, tilt fine, red, green, blue.
        CProjectProfile* head = BenchKit::AddProfile(
            doc, QStringLiteral("Head16.vxp"), { 1, 1, 2, 2, 25, 26, 27 }, { 0, 2 });
        doc.SetCurrentItem(doc.CreateScene(0, QStringLiteral("Waves")));
        for (int i = 0; i < Heads; ++i) {
            const int universe = i / 73; // 73 heads of 7 channels fit a universe
            const int address = (i % 73) * 7;
            CPatchFixture* fixture = doc.AddPatchFixture(
                address, universe, i + 1, -1, QStringLiteral("H%1").arg(i + 1), head, false, false);
            fixture->SetAllBeams(true);
        }
        doc.SetSelection(doc.patched());
        pane.UpdateAvailableEffects();
        pane.OnSelChanged(pane.Item(CEffect::Curve));
        editor = qobject_cast<CCurveEffectWnd*>(pane.Editor());
        if (!editor || pane.Generator().TrackCount() != Heads || editor->RowCount() != 5)
            qFatal("the curve editor does not open on the heads");
        for (int row = 0; row < editor->RowCount(); ++row)
            editor->RowBox(row)->setChecked(true);
    }

    CProjectDoc doc;
    CEffectsWnd pane { &doc };
    CCurveEffectWnd* editor = nullptr;
};

void BM_CurvePreviewTick(benchmark::State& state)
{
    CHeadsEdit edit;
    for (auto _ : state) {
        edit.editor->PreviewTick(40);
        benchmark::DoNotOptimize(edit.doc.edit().Data());
    }
    state.counters["rows"] = edit.editor->RowCount();
    ReportTickShare(state);
}
BENCHMARK(BM_CurvePreviewTick)->Unit(benchmark::kMicrosecond);

// The sine search runs from the slider's whole ratio each time: every move searches anew.
void BM_CurveRatioSliderMove(benchmark::State& state)
{
    CHeadsEdit edit;
    edit.editor->PhaseControl()->SetValue(37);
    for (auto _ : state) {
        edit.editor->OnRatioChanged(77);
        benchmark::DoNotOptimize(edit.editor->Effect());
    }
    const CCurveEffect& effect = *edit.editor->Effect();
    state.counters["ratio"] = double(effect.rows[size_t(effect.currentRow)]->ratio);
    ReportTickShare(state);
}
BENCHMARK(BM_CurveRatioSliderMove)->Unit(benchmark::kMillisecond);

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
