#include "effects/effectlevels.h"

#include "base/dmxbank.h"
#include "profiles/patchfixture.h"
#include "profiles/profilechannel.h"
#include "profiles/projectprofile.h"

namespace EffectLevels {

namespace {

    bool NamesBeam(const CProfileChannel* channel, int beam)
    {
        if (!channel)
            return false;
        for (const char named : channel->beams) {
            if (quint8(named) == beam)
                return true;
        }
        return false;
    }

    // The member of a per-beam list that names the beam, else the member of the same index.
    int IndexOfBeam(const QList<CProfileChannel*>& list, int beam)
    {
        if (beam < 0)
            return -1;
        for (int i = 0; i < list.size(); ++i) {
            if (NamesBeam(list[i], beam))
                return i;
        }
        return beam < list.size() ? beam : -1;
    }

    void WriteChannel(
        CDmxBank& bank, const CPatchFixture& fixture, const CProfileChannel* channel, int value)
    {
        if (!channel || channel->index < 0 || channel->index >= CDmxBank::ChannelCount)
            return;
        // The bank refuses a place outside its universes; an address past 511 never spills over
        // into the next universe.
        bank.Set(fixture.Universe(), fixture.Address() + channel->index, quint8(value));
    }

}

int ColorGroupOfBeam(const CProjectProfile& profile, int beam)
{
    if (profile.colorGroupCount <= 0)
        return -1;
    const int group = IndexOfBeam(profile.firstColors, beam);
    return group < profile.colorGroupCount ? group : -1;
}

int PanTiltPairOfBeam(const CProjectProfile& profile, int beam)
{
    if (profile.panTiltCount <= 0)
        return -1;
    const int pair = IndexOfBeam(profile.pans, beam);
    return pair < profile.panTiltCount ? pair : -1;
}

const CProfileChannel* DimmerOfBeam(const CProjectProfile& profile, int beam)
{
    if (profile.hasBeamDimmers) {
        const int dimmer = IndexOfBeam(profile.beamDimmers, beam);
        return dimmer >= 0 ? profile.beamDimmers.value(dimmer) : nullptr;
    }
    return beam == 0 ? profile.masterDimmers.value(0) : nullptr;
}

const CProfileChannel* EffectChannelOfBeam(
    const CProjectProfile& profile, int beam, bool dimmerMode)
{
    if (dimmerMode)
        return DimmerOfBeam(profile, beam);
    const int group = ColorGroupOfBeam(profile, beam);
    return group >= 0 ? profile.firstColors.value(group) : nullptr;
}

bool HasWholeFixtureDimmer(const CProjectProfile& profile)
{
    return profile.hasMasterDimmers || (profile.BeamCount() == 1 && profile.hasBeamDimmers);
}

void WriteTrackColor(
    CDmxBank& bank, const CPatchFixture* fixture, int beam, const Rgbw& color, bool dimmerMode)
{
    if (!fixture || !fixture->Profile() || beam < 0)
        return;
    const CProjectProfile& profile = *fixture->Profile();
    if (dimmerMode) {
        const int grey = (int(color[RgbwRed]) + color[RgbwGreen] + color[RgbwBlue]) / 3;
        WriteChannel(bank, *fixture, DimmerOfBeam(profile, beam), grey);
        return;
    }
    const int group = ColorGroupOfBeam(profile, beam);
    if (group < 0)
        return;
    const bool cmy = profile.colorsAreCmy;
    auto level = [cmy](quint8 value) { return cmy ? 255 - value : int(value); };
    WriteChannel(bank, *fixture, profile.firstColors.value(group), level(color[RgbwRed]));
    WriteChannel(bank, *fixture, profile.secondColors.value(group), level(color[RgbwGreen]));
    WriteChannel(bank, *fixture, profile.thirdColors.value(group), level(color[RgbwBlue]));
    WriteChannel(bank, *fixture, profile.whites.value(group), color[RgbwWhite]);
}

void WriteTrackPosition(
    CDmxBank& bank, const CPatchFixture* fixture, int beam, quint16 pan, quint16 tilt)
{
    if (!fixture || !fixture->Profile() || beam < 0)
        return;
    const CProjectProfile& profile = *fixture->Profile();
    const int pair = PanTiltPairOfBeam(profile, beam);
    if (pair < 0)
        return;
    WriteChannel(bank, *fixture, profile.pans.value(pair), pan >> 8);
    WriteChannel(bank, *fixture, profile.tilts.value(pair), tilt >> 8);
    if (profile.PairIs16Bit(pair)) {
        WriteChannel(bank, *fixture, profile.panFines.value(pair), pan & 255);
        WriteChannel(bank, *fixture, profile.tiltFines.value(pair), tilt & 255);
    }
}

}
