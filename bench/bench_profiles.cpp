// Loading a profile library of 500 generated profiles from their files and analysing each
// into a project profile, as opening a large project or listing the library does.

#include "profiles/projectprofile.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Writes generated profiles to a temporary folder once, then times passes that read them all back.
// Each pass builds a new CProjectProfile from every path, prepares it and adds up its group and
// preset channel counts, so nothing parsed is kept in these objects between passes. The writing
// and the summing of file sizes happen before the timed loop.
constexpr int ProfileCount = 500;

// Profiles of 8 to 40 channels over one to four beams: pan/tilt, dimmers, colour groups with
// whites and preset channels with a dozen presets each.
void WriteLibrary(const QString& folder)
{
    // The sizes vary with p but are the same on every run: p = 0 gives 3 + 4 + 4 = 11 channels, p
    // = 11 gives 3 + 16 + 15 = 34.
    for (int p = 0; p < ProfileCount; ++p) {
        CProfile profile;
        const int beams = 1 + p % 4;
        // A single-beam profile adds no beam here, and its colour channels below get -1, which
        // assigns none.
        for (int b = 0; beams > 1 && b < beams; ++b)
            profile.AddBeam({ float(b), 0.5f });
        CProfileMode& mode = profile.EditMode(0);
        const auto add = [&mode](int type, int beam) {
            auto channel = std::make_unique<CProfileChannel>();
            channel->SetType(type);
            channel->SetName(ChannelTypeName(type));
            // Read before the push, so the index equals the channel's place in the mode.
            channel->SetIndex(int(mode.size()));
            if (beam >= 0)
                channel->AddBeam(beam);
            mode.push_back(std::move(channel));
            // The pointer stays valid as the mode grows, because the vector moves the owners and
            // not the channels.
            return mode.back().get();
        };
        add(ChannelPan, -1)->AddDimmerPreset(0, 255, false);
        add(ChannelTilt, -1);
        add(ChannelDimmer, -1)->AddDimmerPreset(0, 255, true);
        for (int b = 0; b < beams; ++b) {
            for (const int type : { ChannelRed, ChannelGreen, ChannelBlue, ChannelWhite })
                add(type, beams > 1 ? b : -1);
        }
        for (int extra = 0; extra < 4 + p % 12; ++extra) {
            CProfileChannel* channel = add(5 + extra % 20, -1);
            for (int k = 0; k < 12; ++k) {
                auto preset = std::make_unique<CProfilePreset>();
                preset->SetKind(k % 3 == 0 ? PresetKindColor : 8 + k);
                preset->SetName(QStringLiteral("Preset %1").arg(k));
                // Twelve ranges of 20 values that do not overlap: the last, k = 11, covers 220 to
                // 239, within a byte.
                preset->SetDmxStart(quint8(k * 20));
                preset->SetDmxEnd(quint8(k * 20 + 19));
                preset->SetColor(QColor(k * 20, 255 - k * 20, 128));
                channel->AddPreset(std::move(preset));
            }
        }
        profile.LinkChannels();
        profile.SaveToFile(QStringLiteral("%1/Profiles/P%2.vxp").arg(folder).arg(p));
    }
}

void BM_LoadAndAnalyse500Profiles(benchmark::State& state)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("Profiles");
    WriteLibrary(folder.path());
    qint64 bytes = 0;
    for (int p = 0; p < ProfileCount; ++p)
        bytes += QFileInfo(QStringLiteral("%1/Profiles/P%2.vxp").arg(folder.path()).arg(p)).size();
    for (auto _ : state) {
        int groups = 0;
        for (int p = 0; p < ProfileCount; ++p) {
            CProjectProfile profile(
                QStringLiteral("%1/Profiles/P%2.vxp").arg(folder.path()).arg(p));
            profile.Prepare();
            groups += profile.ColorGroupCount() + profile.PresetChannelCount();
        }
        benchmark::DoNotOptimize(groups);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    // The rate is profiles per second over all iterations, and the inversion makes it seconds per
    // profile: a pass of 1 s gives 500, shown as 0.002.
    state.counters["s per profile"] = benchmark::Counter(double(ProfileCount),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_LoadAndAnalyse500Profiles)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    // Set before the application object is built, since Qt picks its platform plugin then;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // preset pictures are painted
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
