#pragma once
// The placing rules that every part of the patch shares: where a fixture of n channels fits in a
// universe, and how fixtures placed one after another go on over the universes. The patch tab's
// first channels and counts, the dealing of the matrix editor, its added cells and the working
// copies' addresses all use these, so that they never disagree about the last place of a
// universe.

#include "base/dmxbank.h"

#include <QtGlobal>

namespace PatchFit {

constexpr int UniverseCount = CDmxBank::UniverseCount;
constexpr int UniverseChannels = CDmxBank::ChannelCount;

// A fixture of `count` channels fits at `address` when it starts inside the universe and ends on
// its last channel (channels - 1) or before.
constexpr bool Fits(int address, int count, int channels = UniverseChannels)
{
    return address >= 0 && count >= 0 && address <= channels - count;
}

// The place of the fixture after one of `count` channels at (universe, address): right after it,
// or address 0 of the next universe when it would not fit there.
void StepPlace(int& universe, int& address, int count, int channels = UniverseChannels);

// Deals fixtures of `count` channels one after another from a first place: the first takes that
// place, every next one the place StepPlace gives. Places past the last universe are dealt as
// they come; callers check them.
class CDealer
{
public:
    CDealer(int universe, int address, int count);
    void Next(int& universe, int& address);

private:
    int m_universe;
    int m_address;
    int m_count;
};

}
