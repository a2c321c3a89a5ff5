// The sequencer editor on a 64 x 64 LED matrix (4,096 pixel tracks): one recomputation, as
// every change of a control does, and one preview tick, as the 40 ms tick does while the
// editor is open (cross-fade, picture and edit-bank writes), each against the 40 ms tick; and
// the GIF editor's preview tick playing a 100-frame GIF on a 32 x 32 matrix.

#include "benchkit.h"
#include "core/projectdoc.h"
#include "effects/effect.h"
#include "effects/effectgenerator.h"
#include "effects/effectswnd.h"
#include "effects/gifeffectwnd.h"
#include "effects/trichroeffect.h"
#include "effects/trichroeffectwnd.h"
#include "effects/trichropreviewwnd.h"
#include "matrixpane.h"
#include "profiles/projectprofile.h"
#include "tools/gifwriter/gifsamples.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Side = 64;
constexpr int GifSide = 32;

using BenchKit::ReportTickShare;
using BenchMatrixPane::CMatrixPane;

// The sequencer open on a 64 x 64 matrix.
struct CMatrixEdit : CMatrixPane
{
    CMatrixEdit()
        : CMatrixPane(Side, Side)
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
    CMatrixPane edit(GifSide, GifSide);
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
