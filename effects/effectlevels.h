#pragma once
// How an effect's colour reaches a fixture: which colour group and which dimmer of a profile
// a beam is played on, and the one writer that puts a track's colour into a DMX bank. Group
// indexes and channel offsets come from profile files, so every index is checked here, once,
// for the previews of every effect editor.

#include "effects/rgbw.h"

class CDmxBank;
class CPatchFixture;
class CProfileChannel;
class CProjectProfile;

namespace EffectLevels {

// The colour group that lights beam `beam`: the group whose channels name that beam, else the
// group of the same index; -1 when the profile has no such group.
int ColorGroupOfBeam(const CProjectProfile& profile, int beam);
// The dimmer that dims beam `beam`: its own dimmer when the profile has one per beam, else
// the dimmer of the whole fixture, which follows beam 0 only; null when there is none.
const CProfileChannel* DimmerOfBeam(const CProjectProfile& profile, int beam);
// The channel that stands for beam `beam` in an effect: the first channel of its colour group,
// or in dimmer mode its dimmer; null when the beam has none.
const CProfileChannel* EffectChannelOfBeam(
    const CProjectProfile& profile, int beam, bool dimmerMode);
// The pan/tilt pair that moves beam `beam`: the pair whose pan names that beam, else the pair
// of the same index; -1 when the profile has no such pair.
int PanTiltPairOfBeam(const CProjectProfile& profile, int beam);
// Whether one dimmer dims the whole fixture: a dimmer over several beams, or the dimmer of a
// fixture with a single beam. The dimmer-mode effects play on fixtures that all have one.
bool HasWholeFixtureDimmer(const CProjectProfile& profile);

// Writes a colour into the bank for beam `beam` of the fixture: in dimmer mode the beam's
// dimmer takes (red + green + blue) / 3; otherwise the beam's colour group takes red, green and
// blue (255 minus each for a CMY profile) and its white channel, when it has one, the white.
// Nothing is written for a missing fixture or profile, a beam without a group or a channel
// outside the fixture's universe.
void WriteTrackColor(
    CDmxBank& bank, const CPatchFixture* fixture, int beam, const Rgbw& color, bool dimmerMode);
// Writes a 16-bit pan and tilt into the bank for beam `beam` of the fixture: the coarse bytes
// into the beam's pan/tilt pair, the fine bytes where that pair has fine channels. Nothing is
// written for a missing fixture or profile, or a beam without a pair.
void WriteTrackPosition(
    CDmxBank& bank, const CPatchFixture* fixture, int beam, quint16 pan, quint16 tilt);

}
