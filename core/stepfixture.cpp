#include "core/stepfixture.h"

#include "core/dmxbank.h"
#include "core/scene.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

int FixtureChannelCount(const CPatchFixture* fixture)
{
    if (!fixture || !fixture->profile)
        return 1;
    return fixture->profile->ChannelCount();
}

const CProfileChannel* FixtureChannel(const CPatchFixture* fixture, int index)
{
    if (!fixture || !fixture->profile)
        return nullptr;
    const CProfileMode* mode = fixture->profile->CurrentMode();
    if (!mode || index < 0 || index >= int(mode->size()))
        return nullptr;
    return (*mode)[index].get();
}

CStepFixture::CStepFixture(CPatchFixture* fixture, CScene* scene, const CDmxBank* capture)
    : count(FixtureChannelCount(fixture))
    , fixture(fixture)
    , profile(fixture->profile)
    , scene(scene)
    , values(count, 0)
{
    if (capture) {
        Capture(*capture);
        ActivateUsed();
    }
}

CStepFixture::CStepFixture(const CStepFixture& source, CScene* scene)
    : count(source.count)
    , fixture(source.fixture)
    , profile(source.profile)
    , scene(scene)
    , values(source.values)
{
    ActivateUsed();
}

bool CStepFixture::IsProgramRecord() const
{
    return scene && scene->isProgram;
}

void CStepFixture::Capture(const CDmxBank& bank)
{
    bank.ReadRange(fixture->universe, fixture->address, values.data(), count);
}

void CStepFixture::SetValue(int index, quint8 value)
{
    if (index < 0 || index >= count)
        return;
    values[index] = value;
    if (IsProgramRecord() && !scene->activation.At(fixture->universe, fixture->address + index))
        Activate(index);
}

void CStepFixture::Activate(int index)
{
    if (!scene)
        return;
    auto activate = [this](int i) {
        if (i >= 0 && i < count)
            scene->activation.Set(fixture->universe, fixture->address + i, 1);
    };
    activate(index);
    const CProfileChannel* channel = FixtureChannel(fixture, index);
    if (!channel)
        return;
    if (channel->coarse && channel->partner)
        activate(channel->partner->index);
    if (channel->IsColor()) {
        int a = -1, b = -1, c = -1;
        profile->ColorGroupPartners(channel, a, b, c);
        activate(a);
        activate(b);
        activate(c);
    }
}

bool CStepFixture::ActivateUsed()
{
    if (!IsProgramRecord())
        return false;
    bool any = false;
    for (int i = 0; i < count; ++i) {
        if (values[i] != 0 && !scene->activation.At(fixture->universe, fixture->address + i)) {
            Activate(i);
            any = true;
        }
    }
    return any;
}

void CStepFixture::SetColor(int group, quint8 red, quint8 green, quint8 blue, quint8 white)
{
    if (!profile || group < 0 || group >= profile->firstColors.size()
        || group >= profile->secondColors.size() || group >= profile->thirdColors.size())
        return;
    const bool cmy = profile->colorsAreCmy;
    auto write = [this, cmy](const CProfileChannel* channel, quint8 value) {
        if (channel)
            SetValue(channel->index, cmy ? quint8(255 - value) : value);
    };
    write(profile->firstColors[group], red);
    write(profile->secondColors[group], green);
    write(profile->thirdColors[group], blue);
    if (profile->everyGroupHasWhite && group < profile->whites.size() && profile->whites[group])
        SetValue(profile->whites[group]->index, white);
}

void CStepFixture::SetPanTilt(int group, quint8 pan, quint8 tilt, quint8 panFine, quint8 tiltFine)
{
    if (!profile || group < 0 || group >= profile->pans.size() || group >= profile->tilts.size())
        return;
    if (profile->pans[group])
        SetValue(profile->pans[group]->index, pan);
    if (profile->tilts[group])
        SetValue(profile->tilts[group]->index, tilt);
    if (!profile->panTilt16Bit)
        return;
    // The 16-bit flag speaks for the last pair only: write the fine bytes where this pair
    // really has fine channels.
    if (group < profile->panFines.size() && profile->panFines[group])
        SetValue(profile->panFines[group]->index, panFine);
    if (group < profile->tiltFines.size() && profile->tiltFines[group])
        SetValue(profile->tiltFines[group]->index, tiltFine);
}

void CStepFixture::Render(CDmxBank& bank) const
{
    for (int i = 0; i < count; ++i) {
        if (IsProgramRecord() && !scene->activation.At(fixture->universe, fixture->address + i))
            continue;
        bank.Set(fixture->universe, fixture->address + i, values[i]);
    }
}
