// The per-fixture writers of CPatchFixture: they reach the document's banks and the step
// records, so they live with the document rather than with the profile model.

#include "profiles/patchfixture.h"

#include "core/dmxbank.h"
#include "core/stepfixture.h"
#include "profiles/projectprofile.h"

#include <algorithm>

int DimmerPresetLevel(const CProfilePreset* preset, int level)
{
    if (!preset || (preset->dmxStart == 0 && preset->dmxEnd > 254))
        return level;
    const int start = preset->dmxStart;
    const int end = preset->dmxEnd;
    return std::clamp(start + (end - start) * level / 255, 0, 255);
}

int DimmerDmxToLevel(const CProfilePreset* preset, int value)
{
    const int start = preset ? preset->dmxStart : 0;
    const int end = preset ? preset->dmxEnd : 255;
    if (start == end)
        return 255;
    // A value outside the preset's range gives the nearer end, never a wrapped byte.
    return std::clamp((value - start) * 255 / (end - start), 0, 255);
}

namespace {

template <typename T> T* ItemAt(const QList<T*>& list, int index)
{
    return index >= 0 && index < list.size() ? list[index] : nullptr;
}

} // namespace

bool CPatchFixture::Applies(const CProfileChannel* channel) const
{
    if (!channel)
        return false;
    if (channel->beams.isEmpty())
        return true;
    for (const char beam : channel->beams) {
        const int index = quint8(beam);
        if (index < beamSelection.size() && beamSelection[index])
            return true;
    }
    return false;
}

void CPatchFixture::SetChannelLevel(CDmxBank& edit, int channel, quint8 value) const
{
    const CProfileMode* mode = profile ? profile->CurrentMode() : nullptr;
    if (!mode) {
        if (channel == 0)
            edit.Set(universe, address, value);
        return;
    }
    if (channel >= 0 && channel < int(mode->size()) && Applies((*mode)[channel].get()))
        edit.Set(universe, address + channel, value);
}

void CPatchFixture::SetColorLevels(
    CDmxBank& edit, quint8 red, quint8 green, quint8 blue, quint8 white) const
{
    if (!profile)
        return;
    const bool cmy = profile->colorsAreCmy;
    auto write = [&](const CProfileChannel* channel, quint8 value, bool invert) {
        if (channel)
            edit.Set(universe, address + channel->index, invert ? quint8(255 - value) : value);
    };
    for (int g = 0; g < profile->firstColors.size(); ++g) {
        if (!Applies(profile->firstColors[g]))
            continue;
        write(profile->firstColors[g], red, cmy);
        write(ItemAt(profile->secondColors, g), green, cmy);
        write(ItemAt(profile->thirdColors, g), blue, cmy);
        if (profile->everyGroupHasWhite)
            write(ItemAt(profile->whites, g), white, false);
    }
}

void CPatchFixture::SetPanTiltLevels(
    CDmxBank& edit, quint8 pan, quint8 tilt, quint8 panFine, quint8 tiltFine) const
{
    if (!profile)
        return;
    auto write = [&](const CProfileChannel* channel, quint8 value) {
        if (channel)
            edit.Set(universe, address + channel->index, value);
    };
    for (int p = 0; p < profile->pans.size(); ++p) {
        if (!Applies(profile->pans[p]))
            continue;
        write(profile->pans[p], pan);
        write(ItemAt(profile->tilts, p), tilt);
        // The fine bytes go only where this pair has fine channels.
        if (profile->PairIs16Bit(p)) {
            write(profile->panFines[p], panFine);
            write(profile->tiltFines[p], tiltFine);
        }
    }
}

void CPatchFixture::SetChannelInStep(CStepFixture& record, int channel, quint8 value) const
{
    const CProfileChannel* type = FixtureChannel(this, channel);
    if (!profile || Applies(type))
        record.SetValue(channel, value);
}

void CPatchFixture::SetColorInStep(
    CStepFixture& record, quint8 red, quint8 green, quint8 blue, quint8 white) const
{
    if (!profile)
        return;
    for (int g = 0; g < profile->firstColors.size(); ++g)
        SetGroupColorInStep(record, g, red, green, blue, white);
}

bool CPatchFixture::SetGroupColorInStep(
    CStepFixture& record, int group, quint8 red, quint8 green, quint8 blue, quint8 white) const
{
    if (!profile || !Applies(ItemAt(profile->firstColors, group)))
        return false;
    record.SetColor(group, red, green, blue, white);
    return true;
}

void CPatchFixture::SetPanTiltInStep(
    CStepFixture& record, quint8 pan, quint8 tilt, quint8 panFine, quint8 tiltFine) const
{
    if (!profile)
        return;
    for (int p = 0; p < profile->pans.size(); ++p)
        SetPairPanTiltInStep(record, p, pan, tilt, panFine, tiltFine);
}

bool CPatchFixture::SetPairPanTiltInStep(
    CStepFixture& record, int pair, quint8 pan, quint8 tilt, quint8 panFine, quint8 tiltFine) const
{
    if (!profile || !Applies(ItemAt(profile->pans, pair)))
        return false;
    record.SetPanTilt(pair, pan, tilt, panFine, tiltFine);
    return true;
}

void CPatchFixture::SetDimmerDmxInStep(CStepFixture& record, quint8 value) const
{
    if (!profile)
        return;
    for (int d = 0; d < profile->beamDimmers.size(); ++d)
        SetBeamDimmerDmxInStep(record, d, value);
}

bool CPatchFixture::SetBeamDimmerDmxInStep(CStepFixture& record, int dimmer, quint8 value) const
{
    const CProfileChannel* channel = profile ? ItemAt(profile->beamDimmers, dimmer) : nullptr;
    if (!Applies(channel))
        return false;
    const CProfilePreset* preset = ItemAt(profile->beamDimmerPresets, dimmer);
    record.SetValue(channel->index, quint8(DimmerDmxToLevel(preset, value)));
    return true;
}

void CPatchFixture::SetDimmerLevelInStep(CStepFixture& record, quint8 level, bool master) const
{
    if (!profile)
        return;
    const QList<CProfileChannel*>& dimmers = master ? profile->masterDimmers : profile->beamDimmers;
    const QList<CProfilePreset*>& presets
        = master ? profile->masterDimmerPresets : profile->beamDimmerPresets;
    for (int d = 0; d < dimmers.size(); ++d) {
        if (Applies(dimmers[d]))
            record.SetValue(
                dimmers[d]->index, quint8(DimmerPresetLevel(ItemAt(presets, d), level)));
    }
}
