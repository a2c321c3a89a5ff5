// While a scene plays, the stage view repaints every fixture in the colours its live levels make,
// as often as every tick. One repaint here: 500 fixtures of four RGBW beams, each beam with its
// own colour group and white, from changing levels in the edit bank, into an image the size of
// a maximised pane. Beside it, a tick of the DMX levels monitor's picture at its opening size:
// new levels in, and the cells that changed drawn into the window's surface, while every
// channel fades and while nothing changes.

#include "base/dmxbank.h"
#include "benchkit.h"
#include "live/levelspicture.h"
#include "patch/fixturepicture.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int FixtureCount = 500;
constexpr int BeamsPerFixture = 4;
constexpr int ChannelsPerFixture = 4 * BeamsPerFixture;
constexpr int PerRow = 25;

using BenchKit::ReportTickShare;

// Four beams in a square, each driven by red, green, blue and white channels of its own.
std::unique_ptr<CProjectProfile> MakeRgbwQuad()
{
    auto profile = std::make_unique<CProjectProfile>();
    profile->SetBeams({ { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } });
    const int types[] = { ChannelRed, ChannelGreen, ChannelBlue, ChannelWhite };
    for (int beam = 0; beam < BeamsPerFixture; ++beam) {
        for (int type : types) {
            auto channel = std::make_unique<CProfileChannel>();
            channel->SetType(type);
            channel->SetIndex(int(profile->Modes()[0].size()));
            channel->SetBeams(QByteArray(1, char(beam)));
            profile->EditMode(0).push_back(std::move(channel));
        }
    }
    profile->Prepare();
    return profile;
}

struct Stage
{
    std::unique_ptr<CProjectProfile> profile = MakeRgbwQuad();
    std::vector<std::unique_ptr<CPatchFixture>> fixtures;
    std::vector<CFixturePicture> pictures;
    std::vector<QPointF> places;
    CDmxBank levels;

    Stage()
    {
        for (int i = 0; i < FixtureCount; ++i) {
            // 320 such fixtures fill the ten universes; the rest share their channels.
            const int channel = (i * ChannelsPerFixture) % CDmxBank::Size;
            fixtures.push_back(std::make_unique<CPatchFixture>(channel % CDmxBank::ChannelCount,
                channel / CDmxBank::ChannelCount, i + 1, -1, QStringLiteral("Quad.%1").arg(i + 1),
                profile.get(), false, false));
            CFixturePicture picture;
            picture.Setup(profile->Shape(), i + 1, profile.get(), 20, 20);
            picture.fixture = fixtures.back().get();
            pictures.push_back(picture);
            places.emplace_back(10 + (i % PerRow) * 60, 10 + (i / PerRow) * 50);
        }
    }
};

void BM_RepaintLiveLevels(benchmark::State& state)
{
    Stage stage;
    QImage pane(1600, 1050, QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        // The show moves on between repaints.
        for (int universe = 0; universe < CDmxBank::UniverseCount; ++universe) {
            for (int address = 0; address < CDmxBank::ChannelCount; ++address)
                stage.levels.Set(universe, address, quint8(address * 7 + frame * 13));
        }
        pane.fill(Qt::white);
        QPainter painter(&pane);
        for (size_t i = 0; i < stage.pictures.size(); ++i) {
            stage.pictures[i].DrawLevels(painter, stage.places[i], 1.0f,
                stage.fixtures[i]->BeamSelection(), false, stage.levels);
        }
        painter.end();
        benchmark::DoNotOptimize(pane.constBits());
        ++frame;
    }
    ReportTickShare(state);
}
BENCHMARK(BM_RepaintLiveLevels)->Unit(benchmark::kMillisecond);

void BM_RepaintLevelsMonitor(benchmark::State& state)
{
    const bool fading = state.range(0) != 0;
    // The grid of a monitor opened at its own size, on a surface a little larger.
    const QSize size(CLevelsGrid::Columns * CLevelsGrid::LargeCellWidth + 2,
        CLevelsGrid::Rows * CLevelsGrid::LargeCellHeight + 2);
    CLevelsPicture::Levels levels;
    for (int c = 0; c < CLevelsPicture::ChannelCount; ++c)
        levels[c] = quint8(c % 255 + 1);
    CLevelsPicture picture(size, levels);
    QImage surface(size + QSize(80, 20), QImage::Format_RGB32);
    surface.fill(Qt::white);
    int frame = 0;
    for (auto _ : state) {
        if (fading) {
            ++frame;
            for (int c = 0; c < CLevelsPicture::ChannelCount; ++c)
                levels[c] = quint8(c * 7 + frame);
        }
        const QRegion changed = picture.SetLevels(levels);
        if (!changed.isEmpty()) {
            QPainter painter(&surface);
            picture.Draw(painter, changed);
        }
        benchmark::DoNotOptimize(surface.constBits());
    }
    state.counters["large_cells"] = picture.Grid().IsLarge() ? 1 : 0;
    ReportTickShare(state);
}
BENCHMARK(BM_RepaintLevelsMonitor)
    ->ArgName("fading")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
