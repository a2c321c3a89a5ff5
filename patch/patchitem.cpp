/*
 * Makes working copies of fixtures and works out their channel range. Both constructors set the
 * profile before calling SetAddress, which takes the channel count from it. Constructing from
 * another item leaves identifier, name and matrix id at their defaults.
 */
#include "patch/patchitem.h"

#include "patch/patchfit.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <algorithm>

CPatchItem::CPatchItem(CProjectProfile* profile, int universe, int address, int matrixId)
    : matrixId(matrixId)
    , universe(universe)
    , profile(profile)
{
    SetAddress(address);
}

CPatchItem::CPatchItem(const CPatchItem& other, int universe, int address)
    : universe(universe)
    , conflict(other.conflict)
    , invertPan(other.invertPan)
    , invertTilt(other.invertTilt)
    , source(other.source)
    , profile(other.profile)
{
    SetAddress(address);
}

void CPatchItem::FromFixture(CPatchFixture* fixture)
{
    isNew = false;
    source = fixture;
    profile = fixture->Profile();
    id = fixture->Identifier();
    name = fixture->Name();
    invertPan = fixture->InvertPan();
    invertTilt = fixture->InvertTilt();
}

int CPatchItem::ChannelCount() const
{
    return profile ? profile->ChannelCount() : 0;
}

bool CPatchItem::SetAddress(int address)
{
    const int count = ChannelCount();
    if (count > UniverseChannels)
        return false;
    // An address from an empty choice (-1) or a damaged file starts at the first channel.
    const int wanted = std::max(address, 0);
    // In a universe of 512 channels, 10 channels at address 508 would end at 517, so they are
    // pulled back to 502 to 511. Without channels lastChannel is firstChannel - 1, an empty range.
    firstChannel = PatchFit::Fits(wanted, count) ? wanted : UniverseChannels - count;
    lastChannel = firstChannel + count - 1;
    return true;
}
