// While a scene plays, the main window's stage view repaints on every refresh-divider-th tick
// (every second one by default). One repaint of the whole view here: 500 fixtures of four RGBW
// beams in the colours that changing levels of the document's edit bank make, on a scene of
// 1720 x 770, through the widget's own painting. Compare bench_pictograms for the pictograms
// alone.

#include "base/settings.h"
#include "core/projectdoc.h"
#include "patch/stagewnd.h"
#include "tools/stageshow/stageshow.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

constexpr int FixtureCount = 500;
constexpr int Beams = 4;
constexpr int ChannelsPerFixture = 4 * Beams;
constexpr int PerRow = 20;

void ReportTickShare(benchmark::State& state)
{
    state.counters["tick_share"]
        = benchmark::Counter(static_cast<double>(state.iterations()) * 0.040,
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StageViewRepaintLive(benchmark::State& state)
{
    CProjectDoc doc;
    CProjectProfile* quad = StageShow::AddProfile(doc, "Quad.vxp", 0, Beams, true);
    for (int i = 0; i < FixtureCount; ++i) {
        // 320 such fixtures fill the ten universes; the rest share their channels.
        const int channel = (i * ChannelsPerFixture) % CDmxBank::Size;
        CPatchFixture* fixture = doc.AddPatchFixture(channel % CDmxBank::ChannelCount,
            channel / CDmxBank::ChannelCount, i + 1, -1, QStringLiteral("Quad.%1").arg(i + 1), quad,
            false, false, nullptr);
        fixture->x = 10 + (i % PerRow) * 85;
        fixture->y = 10 + (i / PerRow) * 30;
    }
    C2DViewSettings view;
    view.sceneWidth = 1720;
    view.sceneHeight = 770;
    doc.SetViewSettings(view);
    CSettings settings;
    CStageWnd stage(doc, settings);
    stage.SetPlaying(true);
    QImage pane(stage.Canvas()->size(), QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        // The show moves on between repaints.
        for (int universe = 0; universe < CDmxBank::UniverseCount; ++universe) {
            for (int address = 0; address < CDmxBank::ChannelCount; ++address)
                doc.edit().Set(universe, address, quint8(address * 7 + frame * 13));
        }
        stage.Canvas()->render(&pane);
        benchmark::DoNotOptimize(pane.constBits());
        ++frame;
    }
    ReportTickShare(state);
}
BENCHMARK(BM_StageViewRepaintLive)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
