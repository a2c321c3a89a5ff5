/*
 * Turns the colour or pan/tilt position of one beam into channel values in a DMX bank. A beam is
 * first resolved to a colour group, a pan/tilt pair or a beam dimmer through one shared lookup,
 * which prefers channels that name the beam over list position. The resulting levels then pass
 * through a single writer that drops null channels and offsets out of range. No state is kept
 * between calls; only the bank changes.
 */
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
        for (const char named : channel->Beams()) {
            // The cast matters where char is signed: a beam stored as 200 would otherwise read as
            // -56 and never match.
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
        // With no name matching, beam 2 of a three-entry list gives 2, but of a two-entry list
        // gives -1.
        return beam < list.size() ? beam : -1;
    }

    void WriteChannel(
        CDmxBank& bank, const CPatchFixture& fixture, const CProfileChannel* channel, int value)
    {
        // The offset is checked before it is added to the address, since a negative one would land
        // on channels below the fixture's own.
        if (!channel || channel->Index() < 0 || channel->Index() >= CDmxBank::ChannelCount)
            return;
        // The bank refuses a place outside its universes; an address past 511 never spills over
        // into the next universe.
        bank.Set(fixture.Universe(), fixture.Address() + channel->Index(), quint8(value));
    }

}

int ColorGroupOfBeam(const CProjectProfile& profile, int beam)
{
    if (profile.ColorGroupCount() <= 0)
        return -1;
    const int group = IndexOfBeam(profile.FirstColors(), beam);
    // The list may be longer than the group count, so the index is bounded again; -1 passes
    // through unchanged.
    return group < profile.ColorGroupCount() ? group : -1;
}

int PanTiltPairOfBeam(const CProjectProfile& profile, int beam)
{
    if (profile.PanTiltCount() <= 0)
        return -1;
    const int pair = IndexOfBeam(profile.Pans(), beam);
    return pair < profile.PanTiltCount() ? pair : -1;
}

const CProfileChannel* DimmerOfBeam(const CProjectProfile& profile, int beam)
{
    if (profile.HasBeamDimmers()) {
        const int dimmer = IndexOfBeam(profile.BeamDimmers(), beam);
        // Once a profile has beam dimmers, an unmatched beam gets null and does not fall back to a
        // master dimmer.
        return dimmer >= 0 ? profile.BeamDimmers().value(dimmer) : nullptr;
    }
    return beam == 0 ? profile.MasterDimmers().value(0) : nullptr;
}

const CProfileChannel* EffectChannelOfBeam(
    const CProjectProfile& profile, int beam, bool dimmerMode)
{
    if (dimmerMode)
        return DimmerOfBeam(profile, beam);
    const int group = ColorGroupOfBeam(profile, beam);
    return group >= 0 ? profile.FirstColors().value(group) : nullptr;
}

bool HasWholeFixtureDimmer(const CProjectProfile& profile)
{
    return profile.HasMasterDimmers() || (profile.BeamCount() == 1 && profile.HasBeamDimmers());
}

void WriteTrackColor(
    CDmxBank& bank, const CPatchFixture* fixture, int beam, const Rgbw& color, bool dimmerMode)
{
    if (!fixture || !fixture->Profile() || beam < 0)
        return;
    const CProjectProfile& profile = *fixture->Profile();
    if (dimmerMode) {
        // White does not count towards the grey: 255, 128, 0 gives 383 / 3 = 127.
        const int grey = (int(color[RgbwRed]) + color[RgbwGreen] + color[RgbwBlue]) / 3;
        WriteChannel(bank, *fixture, DimmerOfBeam(profile, beam), grey);
        return;
    }
    const int group = ColorGroupOfBeam(profile, beam);
    if (group < 0)
        return;
    const bool cmy = profile.ColorsAreCmy();
    auto level = [cmy](quint8 value) { return cmy ? 255 - value : int(value); };
    // A list too short for the group yields null, which the writer skips, so the remaining
    // components are still written.
    WriteChannel(bank, *fixture, profile.FirstColors().value(group), level(color[RgbwRed]));
    WriteChannel(bank, *fixture, profile.SecondColors().value(group), level(color[RgbwGreen]));
    WriteChannel(bank, *fixture, profile.ThirdColors().value(group), level(color[RgbwBlue]));
    WriteChannel(bank, *fixture, profile.Whites().value(group), color[RgbwWhite]);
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
    // A pan of 33000 splits into coarse 128 and fine 232, as 128 x 256 + 232 = 33000.
    WriteChannel(bank, *fixture, profile.Pans().value(pair), pan >> 8);
    WriteChannel(bank, *fixture, profile.Tilts().value(pair), tilt >> 8);
    if (profile.PairIs16Bit(pair)) {
        WriteChannel(bank, *fixture, profile.PanFines().value(pair), pan & 255);
        WriteChannel(bank, *fixture, profile.TiltFines().value(pair), tilt & 255);
    }
}

}
