// The effect generator's computations as an editor runs them on every change, between two
// 40 ms ticks: a 64 x 64 Circles animation that comes back (1280 frames on 4096 tracks), a text
// scrolling across a 16 x 64 matrix, a pan/tilt figure of 10 arcs at precision 10 on 32
// fixtures; and OK writing a 32 x 32 matrix animation (1024 members), or a GIF of a minute at
// 25 frames a second on that matrix, into scene steps, with the memory the steps take and the
// process's peak.

#include "base/clock.h"
#include "core/matrix.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "effects/effectgenerator.h"
#include "effects/effectsteps.h"
#include "effects/effecttracks.h"
#include "effects/matrixeffects.h"
#include "effects/pantilteffect.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"
#include "tools/gifwriter/gifsamples.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>
#include <sys/resource.h>

namespace {

template <typename Work> void RunTimed(benchmark::State& state, Work work)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        work();
    const std::chrono::duration<double, std::milli> elapsed
        = std::chrono::steady_clock::now() - start;
    state.counters["share_of_40ms_tick_%"]
        = 100.0 * elapsed.count() / double(state.iterations()) / TickMs;
}

double PeakRssMb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double AllocatedMb()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

template <class T> T* Bind(CEffectGenerator& generator, std::unique_ptr<T> effect, int kind)
{
    generator.SetTrackCount(effect->count);
    return generator.SetEffect(std::move(effect), kind);
}

void BM_ComputeCirclesWithLoop64x64(benchmark::State& state)
{
    CEffectGenerator generator;
    CMatrixAnimEffect* anim
        = Bind(generator, std::make_unique<CMatrixAnimEffect>(64, 64, 120, false, true, false), 1);
    anim->size = 64;
    anim->number = 10;
    anim->loop = 1;
    RunTimed(state, [&] { generator.Compute(); });
    state.counters["frames"] = generator.FrameCount();
    state.counters["peak_rss_MB"] = PeakRssMb();
}
BENCHMARK(BM_ComputeCirclesWithLoop64x64)->Unit(benchmark::kMillisecond);

void BM_ComputeScrollingText16x64(benchmark::State& state)
{
    CEffectGenerator generator;
    Bind(generator,
        std::make_unique<CMatrixTextEffect>(16, 64, 120, false, false, false,
            QStringLiteral("Brivane: tonight on the main stage, doors at eight"),
            QFont(QStringLiteral("Arial"), 8), 0, 0, 1, MakeRgbw(255, 255, 255), Rgbw {}),
        1);
    RunTimed(state, [&] { generator.Compute(); });
    state.counters["frames"] = generator.FrameCount();
}
BENCHMARK(BM_ComputeScrollingText16x64)->Unit(benchmark::kMillisecond);

void BM_ComputeFigureFor32Fixtures(benchmark::State& state)
{
    CEffectGenerator generator;
    CPanTiltEffect* effect = Bind(generator, std::make_unique<CPanTiltEffect>(32, true), 2);
    effect->pointCount = 10;
    effect->precision = 10;
    effect->phase = 30;
    effect->direction = 1;
    generator.PathGenerator().MakeCurves();
    RunTimed(state, [&] {
        generator.PathGenerator().Rebuild();
        generator.Compute();
    });
    state.counters["frames"] = generator.FrameCount();
}
BENCHMARK(BM_ComputeFigureFor32Fixtures)->Unit(benchmark::kMillisecond);

// A 32 x 32 matrix of one-beam RGB members, patched one after the other over seven universes,
// all selected, with a current scene.
CMatrix* BuildMatrixShow(CProjectDoc& doc)
{
    auto owned = std::make_unique<CProjectProfile>();
    for (int type : { 25, 26, 27 }) {
        auto channel = std::make_unique<CProfileChannel>();
        channel->SetType(type);
        channel->SetIndex(int(owned->Modes()[0].size()));
        owned->EditMode(0).push_back(std::move(channel));
    }
    owned->SetLibraryPath(QStringLiteral("Pixel.vxp"));
    owned->LinkChannels();
    owned->AnalyseMode();
    CProjectProfile* profile = doc.AdoptProfile(std::move(owned));
    constexpr int Side = 32;
    CMatrix* matrix = doc.AddMatrix(profile, 1, Side, Side);
    const QRect extent = BeamExtent(*profile, CMatrix::UnitsPerBeam, CMatrix::UnitsPerBeam);
    QList<CPatchFixture*> members;
    for (int i = 0; i < Side * Side; ++i) {
        CPatchFixture* member = doc.AddPatchFixture((i % 170) * 3, i / 170, 100 + i, 1,
            QStringLiteral("P%1").arg(i), profile, false, false);
        member->SetPosition(QPoint((i % Side) * extent.width(), (i / Side) * extent.height()));
        member->SetAllBeams(true);
        matrix->AddMember(member);
        members << member;
    }
    matrix->SortMembers();
    doc.SetSelection(members, { matrix });
    doc.SetCurrentItem(doc.CreateScene(0, QStringLiteral("Matrix")));
    return matrix;
}

// OK on the generator's effect, timed; the steps are cleared between runs.
void RunOk(
    benchmark::State& state, const CEffectGenerator& generator, CProjectDoc& doc, CMatrix* matrix)
{
    CScene& scene = *doc.currentItem();
    double stepsMb = 0;
    for (auto _ : state) {
        const double before = AllocatedMb();
        benchmark::DoNotOptimize(EffectSteps::Write(generator, doc, scene, 0, matrix, false));
        state.PauseTiming();
        stepsMb = AllocatedMb() - before;
        scene.ClearSteps();
        state.ResumeTiming();
    }
    state.counters["steps"] = generator.FrameCount();
    state.counters["records_per_step"] = double(doc.selectedFixtures().size());
    state.counters["steps_MB"] = stepsMb;
    state.counters["peak_rss_MB"] = PeakRssMb();
}

void BM_OkMatrixAnimation32x32(benchmark::State& state)
{
    CProjectDoc doc;
    CMatrix* matrix = BuildMatrixShow(doc);
    CEffectGenerator generator;
    EffectTracks::Build(generator, doc.selectedFixtures(), matrix, true, false);
    CMatrixAnimEffect* anim
        = generator.SetEffect(std::make_unique<CMatrixAnimEffect>(matrix->PixelHeight(),
                                  matrix->PixelWidth(), 120, false, false, false),
            1);
    anim->size = 4;
    anim->number = 8;
    anim->loop = 1;
    generator.Compute();
    RunOk(state, generator, doc, matrix);
}
BENCHMARK(BM_OkMatrixAnimation32x32)->Unit(benchmark::kMillisecond);

// A minute of GIF at 40 ms a frame: 1500 steps of 1024 records.
void BM_OkGifMinute32x32(benchmark::State& state)
{
    CProjectDoc doc;
    CMatrix* matrix = BuildMatrixShow(doc);
    CEffectGenerator generator;
    EffectTracks::Build(generator, doc.selectedFixtures(), matrix, true, false);
    CMatrixGifEffect* gif
        = generator.SetEffect(std::make_unique<CMatrixGifEffect>(matrix->PixelHeight(),
                                  matrix->PixelWidth(), 40, false, false, false),
            1);
    QTemporaryDir folder;
    gif->file = folder.filePath(QStringLiteral("minute.gif"));
    QFile file(gif->file);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(GifSamples::Animation(1500, QSize(32, 32), 40)) < 0 || !file.flush()) {
        state.SkipWithError("the GIF could not be written");
        return;
    }
    generator.Compute();
    RunOk(state, generator, doc, matrix);
}
BENCHMARK(BM_OkGifMinute32x32)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
