#pragma once
// Which channels of the ten universes the patch tab's items hold, built once per question so
// that the free-channel questions of a refresh cost one pass over the items: the free starts of
// a fixture, how many fixtures fit from a start, whether a range is free and which item holds
// a channel. GUI-free.

#include "patch/patchfit.h"
#include "patch/patchitem.h"

#include <QList>
#include <array>
#include <functional>

class CPatchOccupancy
{
public:
    explicit CPatchOccupancy(int channelsPerUniverse = PatchFit::UniverseChannels);

    // Marks the channels of every item that `skip` (when given) does not leave out; on a
    // channel that several items hold, the first in the list counts.
    void Build(
        const CPatchItemList& items, const std::function<bool(const CPatchItem&)>& skip = {});
    // Marks count channels from first on as held (by owner, if none holds them yet); places
    // outside the universes are left out.
    void Mark(int universe, int first, int count, CPatchItem* owner = nullptr);

    int ChannelsPerUniverse() const { return m_channels; }
    // The item holding a channel; null when none or outside the universes.
    CPatchItem* FixtureAt(int universe, int channel) const;
    // False outside the universes.
    bool IsChannelFree(int universe, int channel) const;
    // Whether channels first .. first + count - 1 are all free: true for count 0 or less, false
    // when the range leaves the universe.
    bool IsRangeFree(int universe, int first, int count) const;
    // Every start k from 0 to channels - count at which `count` channels are free, ascending.
    QList<int> FirstChannels(int universe, int count) const;
    bool AnyFirstChannel(int universe, int count) const;
    // The number of fixtures of `count` channels that the count of free window positions from
    // `first` of `universe` on allows, going on into the following universes at channel 0 and
    // stopping at the first held channel: ceil(positions / count). 0 for no channels, a negative
    // start or a universe outside the ten.
    int CountFit(int first, int count, int universe) const;

private:
    static int Slot(int universe, int channel);
    void UpdateRuns(int universe);

    int m_channels;
    std::array<bool, PatchFit::UniverseCount * PatchFit::UniverseChannels> m_held {};
    std::array<CPatchItem*, PatchFit::UniverseCount * PatchFit::UniverseChannels> m_owner {};
    // The number of free channels from each channel on to the first held one or the end of its
    // universe, so that a range question costs one look.
    std::array<int, PatchFit::UniverseCount * PatchFit::UniverseChannels> m_run {};
};
