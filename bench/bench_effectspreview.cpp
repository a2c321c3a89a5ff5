// The sequencer editor on a 64 x 64 LED matrix (4,096 pixel tracks): one recomputation, as
// every change of a control does, and one preview tick, as the 40 ms tick does while the
// editor is open (cross-fade, picture and edit-bank writes), each against the 40 ms tick; and
// the GIF editor's preview tick playing a 100-frame GIF on a 32 x 32 matrix.

#include "benchkit.h"
#include "core/matrix.h"
#include "core/projectdoc.h"
#include "effects/effect.h"
#include "effects/effectgenerator.h"
#include "effects/effectswnd.h"
#include "effects/gifeffectwnd.h"
#include "effects/trichroeffect.h"
#include "effects/trichroeffectwnd.h"
#include "effects/trichropreviewwnd.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"
#include "tools/gifwriter/gifsamples.h"

#include <QApplication>
#include <QResizeEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Side = 64;
constexpr int GifSide = 32;

using BenchKit::ReportTickShare;

// A side x side matrix of RGB pixels, all selected, with the effects pane on it. The banks
// hold 1,706 RGB fixtures at most, so the members of a large matrix share addresses: the
// writes are the same.
struct CMatrixPane
{
    explicit CMatrixPane(int side)
        : side(side)
    {
        CProjectProfile* pixel
            = BenchKit::AddProfile(doc, QStringLiteral("Pixel.vxp"), { 25, 26, 27 });
        doc.CreateScene(0, QStringLiteral("Chase"));
        CMatrix* matrix = doc.AddMatrix(pixel, 1, side, side);
        for (int i = 0; i < side * side; ++i) {
            const int channel = (3 * i) % (10 * 510);
            CPatchFixture* member = doc.AddPatchFixture(channel % 510, channel / 510, i + 1, 1,
                QStringLiteral("P%1").arg(i + 1), pixel, false, false);
            member->SetPosition(
                QPoint((i % side) * CMatrix::UnitsPerBeam, (i / side) * CMatrix::UnitsPerBeam));
            member->SetAllBeams(true);
            matrix->AddMember(member);
        }
        matrix->SortMembers();
        doc.SetSelection(matrix->Members(), { matrix });
        pane.UpdateAvailableEffects();
    }

    // Opens the editor of an effect type on the matrix, its preview as the pane shows it:
    // 4 pixels a cell.
    template <class Editor> Editor* Open(int type)
    {
        pane.OnSelChanged(pane.Item(type));
        auto* editor = qobject_cast<Editor*>(pane.Editor());
        if (!editor || pane.Generator().TrackCount() != side * side)
            qFatal("the editor does not open on the matrix");
        CTrichroPreviewWnd* preview = editor->Preview();
        preview->resize(4 * side, 4 * side);
        QResizeEvent resize(preview->size(), QSize());
        QCoreApplication::sendEvent(preview, &resize);
        return editor;
    }

    const int side;
    CProjectDoc doc;
    CEffectsWnd pane { &doc };
};

// The sequencer open on a 64 x 64 matrix.
struct CMatrixEdit : CMatrixPane
{
    CMatrixEdit()
        : CMatrixPane(Side)
        , editor(Open<CTrichroEffectWnd>(CEffect::Sequencer))
    {
    }

    CTrichroEffectWnd* editor;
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

// The GIF editor playing a 100-frame GIF at its starting speed (120 ms a frame): every tick
// blends two frames of every pixel into the picture and the edit bank.
void BM_GifMatrixPreviewTick(benchmark::State& state)
{
    QTemporaryDir folder;
    CGifEffectWnd::SetEffectsFolder(folder.path());
    CMatrixPane edit(GifSide);
    auto* editor = edit.Open<CGifEffectWnd>(CEffect::MatrixGif);
    const QString file = folder.filePath(QStringLiteral("hundred.gif"));
    GifSamples::Write(file, GifSamples::Animation(100, QSize(GifSide, GifSide), 40));
    editor->OnSelChanged(file);
    if (edit.pane.Generator().FrameCount() != 100)
        qFatal("the GIF does not play");
    for (auto _ : state) {
        editor->PreviewTick(40);
        benchmark::DoNotOptimize(edit.doc.edit().Data());
    }
    CGifEffectWnd::SetEffectsFolder(QString());
    ReportTickShare(state);
}
BENCHMARK(BM_GifMatrixPreviewTick)->Unit(benchmark::kMicrosecond);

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
