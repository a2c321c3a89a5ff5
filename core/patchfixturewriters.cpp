/*
 * Writes values for one fixture to either of two targets: a CDmxBank, at the fixture's universe
 * and address plus the channel's offset, or a step's record, by channel, group or pair. The
 * profile supplies parallel lists, where one index names the channels that belong together. For
 * colours and for pan and tilt, the first channel of a group or pair is put to fixture.Applies,
 * and the answer covers the rest of it. The functions that set a whole fixture in a step mostly
 * loop over those that set one group, pair or dimmer.
 */
#include "core/patchfixturewriters.h"

#include "base/dmxbank.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <algorithm>

int DimmerPresetLevel(const CProfilePreset* preset, int level)
{
    // Without a preset, or with one spanning the full byte, the level passes through unscaled and
    // unclamped.
    if (!preset || (preset->DmxStart() == 0 && preset->DmxEnd() > 254))
        return level;
    const int start = preset->DmxStart();
    const int end = preset->DmxEnd();
    // A range of 10 to 110 turns level 128 into 10 + 100 * 128 / 255 = 60. A range whose start is
    // above its end runs backwards: 200 to 0 turns 255 into 0.
    return std::clamp(start + (end - start) * level / 255, 0, 255);
}

// The inverse of DimmerPresetLevel up to rounding: with a range of 10 to 110, value 60 gives 50 *
// 255 / 100 = 127, where level 128 had produced that 60.
int DimmerDmxToLevel(const CProfilePreset* preset, int value)
{
    const int start = preset ? preset->DmxStart() : 0;
    const int end = preset ? preset->DmxEnd() : 255;
    // A range of one value, or an upside-down one from a bad profile, reads as full.
    if (end <= start)
        return 255;
    // A value outside the preset's range gives the nearer end, never a wrapped byte.
    return std::clamp((value - start) * 255 / (end - start), 0, 255);
}

namespace {

// Gives null outside the list, so callers can use one index on parallel lists of unequal length.
template <typename T> T* ItemAt(const QList<T*>& list, int index)
{
    return index >= 0 && index < list.size() ? list[index] : nullptr;
}

} // namespace

void SetChannelLevel(const CPatchFixture& fixture, CDmxBank& edit, int channel, quint8 value)
{
    const CProfileMode* mode = fixture.Profile() ? fixture.Profile()->CurrentMode() : nullptr;
    if (!mode) {
        // A fixture without a mode counts as a single channel at its own address; writes to other
        // channels are dropped.
        if (channel == 0)
            edit.Set(fixture.Universe(), fixture.Address(), value);
        return;
    }
    // The range test comes first because the mode is indexed right after it, and a write past its
    // end would land on addresses beyond this fixture.
    if (channel >= 0 && channel < int(mode->size()) && fixture.Applies((*mode)[channel].get()))
        edit.Set(fixture.Universe(), fixture.Address() + channel, value);
}

void SetColorLevels(const CPatchFixture& fixture, CDmxBank& edit, quint8 red, quint8 green,
    quint8 blue, quint8 white)
{
    if (!fixture.Profile())
        return;
    const bool cmy = fixture.Profile()->ColorsAreCmy();
    auto write = [&](const CProfileChannel* channel, quint8 value, bool invert) {
        // For CMY the three colours are complemented, so red 200 is written as 55. White is passed
        // with invert false and stays as given.
        if (channel)
            edit.Set(fixture.Universe(), fixture.Address() + channel->Index(),
                invert ? quint8(255 - value) : value);
    };
    for (int g = 0; g < fixture.Profile()->FirstColors().size(); ++g) {
        // Skips the whole group, its white included, when the first colour does not apply.
        if (!fixture.Applies(fixture.Profile()->FirstColors()[g]))
            continue;
        write(fixture.Profile()->FirstColors()[g], red, cmy);
        // The second and third colours may be missing for a group; write then skips the null
        // channel.
        write(ItemAt(fixture.Profile()->SecondColors(), g), green, cmy);
        write(ItemAt(fixture.Profile()->ThirdColors(), g), blue, cmy);
        if (fixture.Profile()->EveryGroupHasWhite())
            write(ItemAt(fixture.Profile()->Whites(), g), white, false);
    }
}

void SetPanTiltLevels(const CPatchFixture& fixture, CDmxBank& edit, quint8 pan, quint8 tilt,
    quint8 panFine, quint8 tiltFine)
{
    if (!fixture.Profile())
        return;
    auto write = [&](const CProfileChannel* channel, quint8 value) {
        if (channel)
            edit.Set(fixture.Universe(), fixture.Address() + channel->Index(), value);
    };
    for (int p = 0; p < fixture.Profile()->Pans().size(); ++p) {
        if (!fixture.Applies(fixture.Profile()->Pans()[p]))
            continue;
        write(fixture.Profile()->Pans()[p], pan);
        // A pan without a matching tilt is still written; the null tilt is skipped.
        write(ItemAt(fixture.Profile()->Tilts(), p), tilt);
        // The fine bytes go only where this pair has fine channels.
        if (fixture.Profile()->PairIs16Bit(p)) {
            // These lists are indexed without a range check, so PairIs16Bit may be true only when
            // both reach p.
            write(fixture.Profile()->PanFines()[p], panFine);
            write(fixture.Profile()->TiltFines()[p], tiltFine);
        }
    }
}

void SetChannelInStep(const CPatchFixture& fixture, CStepFixture& record, int channel, quint8 value)
{
    const CProfileChannel* type = FixtureChannel(&fixture, channel);
    // Without a profile the value is recorded whatever the channel, unlike SetChannelLevel, which
    // then takes channel 0 only.
    if (!fixture.Profile() || fixture.Applies(type))
        record.SetValue(channel, value);
}

void SetColorInStep(const CPatchFixture& fixture, CStepFixture& record, quint8 red, quint8 green,
    quint8 blue, quint8 white)
{
    if (!fixture.Profile())
        return;
    for (int g = 0; g < fixture.Profile()->FirstColors().size(); ++g)
        SetGroupColorInStep(fixture, record, g, red, green, blue, white);
}

bool SetGroupColorInStep(const CPatchFixture& fixture, CStepFixture& record, int group, quint8 red,
    quint8 green, quint8 blue, quint8 white)
{
    if (!fixture.Profile() || !fixture.Applies(ItemAt(fixture.Profile()->FirstColors(), group)))
        return false;
    // The colours are handed over as given; the complement for CMY in SetColorLevels is not
    // applied here.
    record.SetColor(group, red, green, blue, white);
    return true;
}

void SetPanTiltInStep(const CPatchFixture& fixture, CStepFixture& record, quint8 pan, quint8 tilt,
    quint8 panFine, quint8 tiltFine)
{
    if (!fixture.Profile())
        return;
    for (int p = 0; p < fixture.Profile()->Pans().size(); ++p)
        SetPairPanTiltInStep(fixture, record, p, pan, tilt, panFine, tiltFine);
}

bool SetPairPanTiltInStep(const CPatchFixture& fixture, CStepFixture& record, int pair, quint8 pan,
    quint8 tilt, quint8 panFine, quint8 tiltFine)
{
    if (!fixture.Profile() || !fixture.Applies(ItemAt(fixture.Profile()->Pans(), pair)))
        return false;
    // The fine bytes are handed over for every pair that applies, without the 16-bit test
    // SetPanTiltLevels makes.
    record.SetPanTilt(pair, pan, tilt, panFine, tiltFine);
    return true;
}

void SetDimmerDmxInStep(const CPatchFixture& fixture, CStepFixture& record, quint8 value)
{
    if (!fixture.Profile())
        return;
    for (int d = 0; d < fixture.Profile()->BeamDimmers().size(); ++d)
        SetBeamDimmerDmxInStep(fixture, record, d, value);
}

bool SetBeamDimmerDmxInStep(
    const CPatchFixture& fixture, CStepFixture& record, int dimmer, quint8 value)
{
    const CProfileChannel* channel
        = fixture.Profile() ? ItemAt(fixture.Profile()->BeamDimmers(), dimmer) : nullptr;
    if (!fixture.Applies(channel))
        return false;
    // A dimmer without a preset counts as 0 to 255, which leaves the value unchanged.
    const CProfilePreset* preset = ItemAt(fixture.Profile()->BeamDimmerPresets(), dimmer);
    record.SetValue(channel->Index(), quint8(DimmerDmxToLevel(preset, value)));
    return true;
}

void SetDimmerLevelInStep(
    const CPatchFixture& fixture, CStepFixture& record, quint8 level, bool master)
{
    if (!fixture.Profile())
        return;
    const QList<CProfileChannel*>& dimmers
        = master ? fixture.Profile()->MasterDimmers() : fixture.Profile()->BeamDimmers();
    // The presets must come from the same choice as the dimmers, since index d pairs the two
    // lists. A dimmer past the end of the presets gets the plain level.
    const QList<CProfilePreset*>& presets = master ? fixture.Profile()->MasterDimmerPresets()
                                                   : fixture.Profile()->BeamDimmerPresets();
    for (int d = 0; d < dimmers.size(); ++d) {
        if (fixture.Applies(dimmers[d]))
            record.SetValue(
                dimmers[d]->Index(), quint8(DimmerPresetLevel(ItemAt(presets, d), level)));
    }
}
