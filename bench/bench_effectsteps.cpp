// The effect generator's computations as an editor runs them on every change, between two
// 40 ms ticks: a 64 x 64 Circles animation that comes back (1280 frames on 4096 tracks), a text
// scrolling across a 16 x 64 matrix, a pan/tilt figure of 10 arcs at precision 10 on 32
// fixtures, a GIF of a minute at 25 frames a second on a 32 x 32 matrix (1024 members); and OK
// writing a matrix animation, or that GIF, on that matrix into scene steps, with the memory
// the steps take, the process's peak, and the cost of the program's first OK.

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

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>
#include <sys/resource.h>
#include <vector>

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

// What the heap holds in use, mapped blocks included.
double AllocatedMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// CPU milliseconds and minor page faults the process has taken so far.
struct CUsage
{
    double cpuMs = 0;
    double faults = 0;

    static CUsage Now()
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
        return { ms(usage.ru_utime) + ms(usage.ru_stime), double(usage.ru_minflt) };
    }
    CUsage operator-(const CUsage& other) const
    {
        return { cpuMs - other.cpuMs, faults - other.faults };
    }
};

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

// OK on the generator's effect, timed; the steps are cleared between runs. The first OK of
// the process is reported apart (its CPU time and page faults, nearly all on memory the steps
// take for the first time, and that memory): run the benchmark alone for it to be the
// program's first.
void RunOk(
    benchmark::State& state, const CEffectGenerator& generator, CProjectDoc& doc, CMatrix* matrix)
{
    CScene& scene = *doc.currentItem();
    double stepsMb = 0;
    std::vector<CUsage> oks;
    for (auto _ : state) {
        const double before = AllocatedMb();
        const CUsage start = CUsage::Now();
        benchmark::DoNotOptimize(EffectSteps::Write(generator, doc, scene, 0, matrix, false));
        state.PauseTiming();
        oks.push_back(CUsage::Now() - start);
        if (oks.size() == 1)
            stepsMb = AllocatedMb() - before;
        scene.ClearSteps();
        state.ResumeTiming();
    }
    state.counters["steps"] = generator.FrameCount();
    state.counters["records_per_step"] = double(doc.selectedFixtures().size());
    state.counters["steps_MB"] = stepsMb;
    state.counters["peak_rss_MB"] = PeakRssMb();
    if (oks.empty())
        return;
    state.counters["first_ok_cpu_ms"] = oks.front().cpuMs;
    state.counters["first_ok_faults"] = oks.front().faults;
    if (oks.size() < 2)
        return;
    CUsage later;
    for (size_t i = 1; i < oks.size(); ++i) {
        later.cpuMs += oks[i].cpuMs;
        later.faults += oks[i].faults;
    }
    state.counters["later_ok_cpu_ms"] = later.cpuMs / double(oks.size() - 1);
    state.counters["later_ok_faults"] = later.faults / double(oks.size() - 1);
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

// The matrix show with a GIF effect of a minute at 40 ms a frame bound to the generator: 1500
// frames of 32 x 32 pixels, written into a temporary folder.
struct CGifMinute
{
    CGifMinute()
        : matrix(BuildMatrixShow(doc))
    {
        EffectTracks::Build(generator, doc.selectedFixtures(), matrix, true, false);
        CMatrixGifEffect* gif
            = generator.SetEffect(std::make_unique<CMatrixGifEffect>(matrix->PixelHeight(),
                                      matrix->PixelWidth(), 40, false, false, false),
                1);
        gif->file = folder.filePath(QStringLiteral("minute.gif"));
        written = GifSamples::Write(gif->file, GifSamples::Animation(1500, QSize(32, 32), 40));
    }

    CProjectDoc doc;
    CMatrix* matrix;
    CEffectGenerator generator;
    QTemporaryDir folder;
    bool written = false;
};

// The GIF editor's computation of that minute, as a choice of the file runs it. The first
// computation of the process is reported apart, as for OK.
void BM_ComputeGifMinute32x32(benchmark::State& state)
{
    CGifMinute show;
    if (!show.written) {
        state.SkipWithError("the GIF could not be written");
        return;
    }
    const CUsage start = CUsage::Now();
    show.generator.Compute();
    const CUsage first = CUsage::Now() - start;
    RunTimed(state, [&] { show.generator.Compute(); });
    const CUsage later = CUsage::Now() - start - first;
    state.counters["frames"] = show.generator.FrameCount();
    state.counters["first_compute_cpu_ms"] = first.cpuMs;
    state.counters["first_compute_faults"] = first.faults;
    state.counters["later_compute_faults"] = later.faults / double(state.iterations());
}
BENCHMARK(BM_ComputeGifMinute32x32)->Unit(benchmark::kMillisecond);

// OK on that minute: 1500 steps of 1024 records.
void BM_OkGifMinute32x32(benchmark::State& state)
{
    CGifMinute show;
    if (!show.written) {
        state.SkipWithError("the GIF could not be written");
        return;
    }
    show.generator.Compute();
    RunOk(state, show.generator, show.doc, show.matrix);
}
BENCHMARK(BM_OkGifMinute32x32)->Iterations(5)->Unit(benchmark::kMillisecond);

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
