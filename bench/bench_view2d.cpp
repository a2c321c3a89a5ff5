// While a scene plays, the main window's 2D view repaints on every refresh-divider-th tick
// (every second one by default). One repaint of the whole view here: 500 fixtures of four RGBW
// beams in the colours that changing levels of the document's edit bank make, on a scene of
// 1720 x 770, through the canvas's own painting; then the same at zoom 3 on a scene of
// 10000 x 10000 with a background picture, of which only the part on screen is painted.
// Compare bench_pictograms for the pictograms alone.

#include "base/settings.h"
#include "benchkit.h"
#include "core/projectdoc.h"
#include "patch/fixturesview.h"
#include "patch/fixtureswnd.h"
#include "patch/picturereader.h"
#include "quadshow.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

using BenchKit::ReportTickShare;

// Hands the view the picture made for it: the repaint is measured, not the reading.
class CGivenPicture : public CPictureReader
{
public:
    explicit CGivenPicture(const QImage& picture)
        : m_picture(picture)
    {
    }
    void Read(const QString&, const Stop&, Done done) override { done(m_picture, QString()); }

private:
    QImage m_picture;
};

void BM_StageViewRepaintLive(benchmark::State& state)
{
    CProjectDoc doc;
    QuadShow::Patch(doc, true);
    CSettings settings;
    CFixturesWnd stage(doc, settings, nullptr);
    stage.LoadProject();
    stage.DisableEditing();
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

// The largest scene at the largest zoom (30000 x 30000 pixels) behind a picture: a repaint of
// what a 1600 x 900 window shows of it.
void BM_LargestSceneRepaint(benchmark::State& state)
{
    QImage picture(1920, 1080, QImage::Format_RGB32);
    picture.fill(QColor(40, 60, 90));
    CGivenPicture reader(picture);
    CProjectDoc doc;
    QuadShow::Patch(doc, false);
    C2DViewSettings view = doc.viewSettings();
    view.sceneWidth = CFixturesView::MaxSceneSide;
    view.sceneHeight = CFixturesView::MaxSceneSide;
    view.zoom = CFixturesView::MaxZoom;
    view.showImage = true;
    view.showGrid = true;
    view.imageFile = QStringLiteral("bench_back.png");
    view.imageMode = CFixturesView::ImageAdjust;
    doc.SetViewSettings(view);
    CSettings settings;
    CFixturesWnd stage(doc, settings, nullptr);
    stage.Canvas()->SetPictureReader(&reader);
    stage.LoadProject();
    stage.DisableEditing();
    const QRect shown(0, 0, 1600, 900);
    QImage pane(shown.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        stage.Canvas()->render(&pane, QPoint(), QRegion(shown));
        benchmark::DoNotOptimize(pane.constBits());
    }
    ReportTickShare(state);
}
BENCHMARK(BM_LargestSceneRepaint)->Unit(benchmark::kMillisecond);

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
