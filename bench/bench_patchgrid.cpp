// The patch page's universe grid: one repaint of a full universe (a 4 x 2 matrix and washes
// behind it, a quarter of them selected) and one step of a mouse move of 20 selected washes,
// which moves them, checks their places and repaints. Both happen on every mouse move.

#include "benchkit.h"
#include "core/projectdoc.h"
#include "patch/patchtab.h"
#include "patch/patchwnd.h"
#include "profiles/projectprofile.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <benchmark/benchmark.h>

namespace {

using BenchKit::ChannelsProfile;

// Eight 12-channel matrix members from 0, then 6-channel washes up to the universe's end.
struct CFullUniverse
{
    CFullUniverse()
        : tab(doc, 512)
    {
        bar = doc.AdoptProfile(ChannelsProfile(12));
        wash = doc.AdoptProfile(ChannelsProfile(6));
        for (int k = 0; k < 8; ++k)
            tab.Working().AddItem(bar, 0, 12 * k, 1)->name = QStringLiteral("Bar.%1").arg(k + 1);
        for (int first = 96; first + 6 <= 512; first += 6) {
            CPatchItem* item = tab.Working().AddItem(wash, 0, first, -1);
            item->name = QStringLiteral("Wash.%1").arg(first);
            item->invertPan = first % 12 == 0;
            washes << item;
        }
        grid = std::make_unique<CPatchWnd>(0, 512, &tab);
        grid->setParent(nullptr);
        grid->resize(1000, 600);
        QResizeEvent resize(grid->size(), QSize());
        QApplication::sendEvent(grid.get(), &resize);
    }

    CProjectDoc doc;
    CPatchTab tab;
    CProjectProfile* bar;
    CProjectProfile* wash;
    QList<CPatchItem*> washes;
    std::unique_ptr<CPatchWnd> grid;
};

void BM_PaintFullUniverse(benchmark::State& state)
{
    CFullUniverse universe;
    for (int k = 0; k < universe.washes.size(); k += 4)
        universe.tab.AddToSelection(universe.washes[k]);
    QImage image(universe.grid->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        universe.grid->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintFullUniverse)->Unit(benchmark::kMillisecond);

void BM_MoveStepOfTwentyWashes(benchmark::State& state)
{
    CFullUniverse universe;
    for (int k = 0; k < 20; ++k)
        universe.tab.AddToSelection(universe.washes[k]);
    QImage image(universe.grid->size(), QImage::Format_ARGB32_Premultiplied);
    int delta = 0;
    for (auto _ : state) {
        delta = (delta + 7) % 64;
        universe.tab.DragFixtures(0, delta);
        universe.grid->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_MoveStepOfTwentyWashes)->Unit(benchmark::kMillisecond);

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
