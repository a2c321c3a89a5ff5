/*
 * Keeps a map of held channels, one flat array slot per channel of each universe, and answers
 * placing questions from it. Build and Mark set the held flags and owners, then UpdateRuns turns a
 * universe's flags into free-run lengths. The range questions read those lengths and not the
 * flags, so a change to the flags counts for nothing until UpdateRuns has followed. FirstChannels,
 * AnyFirstChannel and CountFit slide a window over the channels and ask IsRangeFree at each step.
 */
#include "patch/patchoccupancy.h"

#include <algorithm>

using PatchFit::UniverseChannels;
using PatchFit::UniverseCount;

CPatchOccupancy::CPatchOccupancy(int channelsPerUniverse)
    : m_channels(std::clamp(channelsPerUniverse, 0, UniverseChannels))
{
    // m_run starts as zeros, which would read as nothing free; this makes a map that was never
    // built answer as empty.
    for (int u = 0; u < UniverseCount; ++u)
        UpdateRuns(u);
}

int CPatchOccupancy::Slot(int universe, int channel)
{
    return universe * UniverseChannels + channel;
}

void CPatchOccupancy::Build(
    const CPatchItemList& items, const std::function<bool(const CPatchItem&)>& skip)
{
    m_held.fill(false);
    m_owner.fill(nullptr);
    for (const std::unique_ptr<CPatchItem>& item : items) {
        if (skip && skip(*item))
            continue;
        // An item wholly outside the channels clamps to a first above its last, so the loop below
        // marks nothing for it.
        const int first = std::clamp(item->firstChannel, 0, UniverseChannels);
        const int last = std::clamp(item->lastChannel, -1, UniverseChannels - 1);
        if (item->universe < 0 || item->universe >= UniverseCount)
            continue;
        for (int c = first; c <= last; ++c) {
            const int slot = Slot(item->universe, c);
            if (!m_owner[slot])
                m_owner[slot] = item.get();
            m_held[slot] = true;
        }
    }
    for (int u = 0; u < UniverseCount; ++u)
        UpdateRuns(u);
}

void CPatchOccupancy::Mark(int universe, int first, int count, CPatchItem* owner)
{
    if (universe < 0 || universe >= UniverseCount || count <= 0)
        return;
    const int from = std::max(first, 0);
    // Summed in 64 bits, so that a huge count cannot overflow before the cut to the universe's
    // end.
    const int to = int(std::min<qint64>(qint64(first) + count, UniverseChannels));
    for (int c = from; c < to; ++c) {
        const int slot = Slot(universe, c);
        if (!m_owner[slot])
            m_owner[slot] = owner;
        m_held[slot] = true;
    }
    UpdateRuns(universe);
}

void CPatchOccupancy::UpdateRuns(int universe)
{
    int run = 0;
    // Backwards, because a free channel's run is one more than its right neighbour's: with channel
    // 5 held and those below it free, channel 5 gets 0, channel 4 gets 1 and channel 0 gets 5.
    for (int c = UniverseChannels - 1; c >= 0; --c) {
        const int slot = Slot(universe, c);
        // Channels past the tab's universe size count as held.
        run = (c < m_channels && !m_held[slot]) ? run + 1 : 0;
        m_run[slot] = run;
    }
}

CPatchItem* CPatchOccupancy::FixtureAt(int universe, int channel) const
{
    if (universe < 0 || universe >= UniverseCount || channel < 0 || channel >= UniverseChannels)
        return nullptr;
    return m_owner[Slot(universe, channel)];
}

bool CPatchOccupancy::IsChannelFree(int universe, int channel) const
{
    return IsRangeFree(universe, channel, 1);
}

bool CPatchOccupancy::IsRangeFree(int universe, int first, int count) const
{
    if (count <= 0)
        return true;
    if (universe < 0 || universe >= UniverseCount || !PatchFit::Fits(first, count, m_channels))
        return false;
    return m_run[Slot(universe, first)] >= count;
}

QList<int> CPatchOccupancy::FirstChannels(int universe, int count) const
{
    QList<int> starts;
    if (count < 1)
        return starts;
    for (int k = 0; PatchFit::Fits(k, count, m_channels); ++k) {
        if (IsRangeFree(universe, k, count))
            starts.append(k);
    }
    return starts;
}

bool CPatchOccupancy::AnyFirstChannel(int universe, int count) const
{
    if (count < 1)
        return false;
    for (int k = 0; PatchFit::Fits(k, count, m_channels); ++k) {
        if (IsRangeFree(universe, k, count))
            return true;
    }
    return false;
}

int CPatchOccupancy::CountFit(int first, int count, int universe) const
{
    if (count < 1 || first < 0 || universe < 0 || universe >= UniverseCount)
        return 0;
    // With count 3, first 0 and channel 10 the first held one, the starts 0 to 7 are free: 8
    // positions, and (8 + 2) / 3 gives 3 fixtures.
    qint64 positions = 0;
    int u = universe;
    int p = first;
    while (u < UniverseCount) {
        while (p < m_channels) {
            if (!PatchFit::Fits(p, count, m_channels)) {
                // The window would pass the universe's end: on into the next one.
                if (u == UniverseCount - 1)
                    return int((positions + count - 1) / count);
                ++u;
                p = 0;
            }
            if (!IsRangeFree(u, p, count))
                return int((positions + count - 1) / count);
            ++positions;
            ++p;
        }
        // Reached with count 1, whose last window ends exactly at the universe's end, or with a
        // first at or past m_channels.
        ++u;
        p = 0;
    }
    return int((positions + count - 1) / count);
}
