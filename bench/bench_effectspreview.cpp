// The sequencer editor on a 64 x 64 LED matrix (4,096 pixel tracks): one recomputation, as
// every change of a control does, and one preview tick, as the 40 ms tick does while the
// editor is open (cross-fade, picture and edit-bank writes), each against the 40 ms tick.

#include "benchkit.h"
#include "core/matrix.h"
#include "core/projectdoc.h"
#include "effects/effect.h"
#include "effects/effectgenerator.h"
#include "effects/effectswnd.h"
#include "effects/trichroeffect.h"
#include "effects/trichroeffectwnd.h"
#include "effects/trichropreviewwnd.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <QApplication>
#include <QResizeEvent>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Side = 64;

using BenchKit::ReportTickShare;

// A 64 x 64 matrix of RGB pixels, all selected, with the sequencer open on it. The banks
// hold 1,706 RGB fixtures at most, so the members share addresses: the writes are the same.
struct CMatrixEdit
{
    CMatrixEdit()
    {
        CProjectProfile* pixel
            = BenchKit::AddProfile(doc, QStringLiteral("Pixel.vxp"), { 25, 26, 27 });
        doc.CreateScene(0, QStringLiteral("Chase"));
        CMatrix* matrix = doc.AddMatrix(pixel, 1, Side, Side);
        for (int i = 0; i < Side * Side; ++i) {
            const int channel = (3 * i) % (10 * 510);
            CPatchFixture* member = doc.AddPatchFixture(channel % 510, channel / 510, i + 1, 1,
                QStringLiteral("P%1").arg(i + 1), pixel, false, false);
            member->SetPosition(
                QPoint((i % Side) * CMatrix::UnitsPerBeam, (i / Side) * CMatrix::UnitsPerBeam));
            member->SetAllBeams(true);
            matrix->AddMember(member);
        }
        matrix->SortMembers();
        doc.SetSelection(matrix->Members(), { matrix });
        pane.UpdateAvailableEffects();
        pane.OnSelChanged(pane.Item(CEffect::Sequencer));
        editor = qobject_cast<CTrichroEffectWnd*>(pane.Editor());
        if (!editor || pane.Generator().TrackCount() != Side * Side)
            qFatal("the sequencer does not open on the matrix");
        // The preview as the pane shows it: 4 pixels a cell.
        CTrichroPreviewWnd* preview = editor->Preview();
        preview->resize(4 * Side, 4 * Side);
        QResizeEvent resize(preview->size(), QSize());
        QCoreApplication::sendEvent(preview, &resize);
    }

    CProjectDoc doc;
    CEffectsWnd pane { &doc };
    CTrichroEffectWnd* editor = nullptr;
};

void BM_SequencerMatrixCompute(benchmark::State& state)
{
    CMatrixEdit edit;
    edit.editor->Effect()->mode = int(state.range(0));
    CEffectGenerator& generator = edit.pane.Generator();
    generator.Compute();
    for (auto _ : state) {
        generator.Compute();
        benchmark::DoNotOptimize(generator.ColorTrackList().data());
    }
    state.counters["frames"] = generator.FrameCount();
    ReportTickShare(state);
}
BENCHMARK(BM_SequencerMatrixCompute)
    ->ArgName("mode")
    ->Arg(0) // Rainbow, the editor's first computation
    ->Arg(3) // Random
    ->Unit(benchmark::kMillisecond);

void BM_SequencerMatrixPreviewTick(benchmark::State& state)
{
    CMatrixEdit edit;
    for (auto _ : state) {
        edit.editor->PreviewTick(40);
        benchmark::DoNotOptimize(edit.doc.edit().Data());
    }
    ReportTickShare(state);
}
BENCHMARK(BM_SequencerMatrixPreviewTick)->Unit(benchmark::kMicrosecond);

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
