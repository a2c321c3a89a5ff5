#pragma once
// Small pieces the benchmarks share: the share of the 40 ms tick one iteration takes, the
// process's resident size, and profiles built in code.

#include "core/projectdoc.h"
#include "profiles/projectprofile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>

namespace BenchKit {

// Reports each iteration as a share of the 40 ms tick.
inline void ReportTickShare(benchmark::State& state)
{
    state.counters["tick_share"] = benchmark::Counter(double(state.iterations()) * 0.040,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A figure of /proc/self/status in kilobytes ("VmRSS", "VmHWM"); 0 where there is none.
inline qint64 StatusKb(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Starts the peak resident size (VmHWM) again from the present size.
inline void ResetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// A prepared profile of `count` channels, all of type 10.
inline std::unique_ptr<CProjectProfile> ChannelsProfile(int count)
{
    auto profile = std::make_unique<CProjectProfile>();
    for (int i = 0; i < count; ++i) {
        auto channel = std::make_unique<CProfileChannel>();
        channel->SetType(10);
        channel->SetIndex(i);
        profile->EditMode(0).push_back(std::move(channel));
    }
    profile->Prepare();
    return profile;
}

// A profile with one channel of each of `types` in order, every channel listed in `coarse`
// paired with the next one as its fine channel, adopted by the document.
inline CProjectProfile* AddProfile(CProjectDoc& doc, const QString& path,
    std::initializer_list<int> types, std::initializer_list<int> coarse = {})
{
    auto profile = std::make_unique<CProjectProfile>();
    profile->SetLibraryPath(path);
    CProfileMode& mode = profile->EditMode(0);
    for (int type : types) {
        auto channel = std::make_unique<CProfileChannel>();
        channel->SetType(type);
        channel->SetIndex(int(mode.size()));
        mode.push_back(std::move(channel));
    }
    for (int first : coarse) {
        mode[size_t(first)]->SetCoarse(true);
        mode[size_t(first)]->SetPartnerIndex(first + 1);
        mode[size_t(first) + 1]->SetFine(true);
        mode[size_t(first) + 1]->SetPartnerIndex(first);
    }
    profile->LinkChannels();
    profile->AnalyseMode();
    return doc.AdoptProfile(std::move(profile));
}

} // namespace BenchKit
