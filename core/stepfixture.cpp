#include "core/stepfixture.h"

#include "base/dmxbank.h"
#include "core/scene.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <algorithm>
#include <array>

int FixtureChannelCount(const CPatchFixture* fixture)
{
    if (!fixture || !fixture->Profile())
        return 1;
    return fixture->Profile()->ChannelCount();
}

const CProfileChannel* FixtureChannel(const CPatchFixture* fixture, int index)
{
    if (!fixture || !fixture->Profile())
        return nullptr;
    const CProfileMode* mode = fixture->Profile()->CurrentMode();
    if (!mode || index < 0 || index >= int(mode->size()))
        return nullptr;
    return (*mode)[index].get();
}

CStepFixture::CStepFixture(CPatchFixture* fixture, CScene* scene, const CDmxBank* capture,
    std::pmr::memory_resource* memory)
    : count(FixtureChannelCount(fixture))
    , fixture(fixture)
    , profile(fixture->Profile())
    , scene(scene)
    , values(size_t(count), 0, memory)
{
    if (capture) {
        Capture(*capture);
        ActivateUsed();
    }
}

CStepFixture::CStepFixture(
    const CStepFixture& source, CScene* scene, std::pmr::memory_resource* memory)
    : count(source.count)
    , fixture(source.fixture)
    , profile(source.profile)
    , scene(scene)
    , values(source.values, memory)
{
    ActivateUsed();
}

bool CStepFixture::IsProgramRecord() const
{
    return scene && scene->IsProgram();
}

void CStepFixture::Capture(const CDmxBank& bank)
{
    bank.ReadRange(fixture->Universe(), fixture->Address(), values.data(), count);
}

void CStepFixture::SetValue(int index, quint8 value)
{
    if (index < 0 || index >= count)
        return;
    values[index] = value;
    if (IsProgramRecord()
        && !scene->Activation().At(fixture->Universe(), fixture->Address() + index))
        Activate(index);
}

void CStepFixture::Activate(int index)
{
    if (!scene)
        return;
    auto activate = [this](int i) {
        if (i >= 0 && i < count)
            scene->SetDriven(fixture->Universe(), fixture->Address() + i, true);
    };
    activate(index);
    const CProfileChannel* channel = FixtureChannel(fixture, index);
    if (!channel)
        return;
    if (channel->Coarse() && channel->Partner())
        activate(channel->Partner()->Index());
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
        if (values[i] != 0
            && !scene->Activation().At(fixture->Universe(), fixture->Address() + i)) {
            Activate(i);
            any = true;
        }
    }
    return any;
}

void CStepFixture::SetColor(int group, quint8 red, quint8 green, quint8 blue, quint8 white)
{
    if (!profile || group < 0 || group >= profile->FirstColors().size()
        || group >= profile->SecondColors().size() || group >= profile->ThirdColors().size())
        return;
    const bool cmy = profile->ColorsAreCmy();
    auto write = [this, cmy](const CProfileChannel* channel, quint8 value) {
        if (channel)
            SetValue(channel->Index(), cmy ? quint8(255 - value) : value);
    };
    write(profile->FirstColors()[group], red);
    write(profile->SecondColors()[group], green);
    write(profile->ThirdColors()[group], blue);
    if (profile->EveryGroupHasWhite() && group < profile->Whites().size()
        && profile->Whites()[group])
        SetValue(profile->Whites()[group]->Index(), white);
}

void CStepFixture::SetPanTilt(int group, quint8 pan, quint8 tilt, quint8 panFine, quint8 tiltFine)
{
    if (!profile || group < 0 || group >= profile->Pans().size()
        || group >= profile->Tilts().size())
        return;
    if (profile->Pans()[group])
        SetValue(profile->Pans()[group]->Index(), pan);
    if (profile->Tilts()[group])
        SetValue(profile->Tilts()[group]->Index(), tilt);
    if (!profile->PanTilt16Bit())
        return;
    // The 16-bit flag speaks for the last pair only: write the fine bytes where this pair
    // really has fine channels.
    if (group < profile->PanFines().size() && profile->PanFines()[group])
        SetValue(profile->PanFines()[group]->Index(), panFine);
    if (group < profile->TiltFines().size() && profile->TiltFines()[group])
        SetValue(profile->TiltFines()[group]->Index(), tiltFine);
}

bool CStepFixture::IsDetached() const
{
    return fixture->Identifier() < -1;
}

bool CStepFixture::Drives(int index) const
{
    return !IsProgramRecord()
        || scene->Activation().At(fixture->Universe(), fixture->Address() + index);
}

void CStepFixture::Force(CDmxBank& bank, int index, quint8 value) const
{
    bank.Set(fixture->Universe(), fixture->Address() + index, value);
    if (scene)
        scene->m_noFade.Set(fixture->Universe(), fixture->Address() + index, 1);
}

quint8 LiveDimmed(int level, quint8 value)
{
    if (level == 50 || value == 0)
        return value;
    if (level < 50) {
        const float f = float(level / 50.0);
        return quint8(int(f * value));
    }
    const float f = float((level - 50) / 50.0);
    return quint8(value + int(f * (255 - value)));
}

void CStepFixture::Render(CDmxBank& bank, const CLiveRender& live) const
{
    const int level = live.liveOn ? live.dimmer : 50;
    // A scene whose renders never set a place directly has no flags to clear.
    if (scene && scene->m_noFade.IsAllocated())
        scene->m_noFade.FillRange(
            fixture->Universe(), fixture->Address(), 0, FixtureChannelCount(fixture));
    const bool dim = level != 50 && profile && !IsDetached();
    const int n = std::min(count, CDmxBank::ChannelCount);
    auto levelAt = [&](int i) {
        const quint8 value = i < int(values.size()) ? values[i] : 0;
        return dim && profile->IsDimmable(i) ? LiveDimmed(level, value) : value;
    };
    if (IsProgramRecord()) {
        for (int i = 0; i < n; ++i) {
            if (scene->Activation().At(fixture->Universe(), fixture->Address() + i))
                bank.Set(fixture->Universe(), fixture->Address() + i, levelAt(i));
        }
    } else if (!dim && int(values.size()) >= n) {
        bank.SetRange(fixture->Universe(), fixture->Address(), values.data(), n);
    } else {
        // The levels are gathered first and written in one checked block.
        std::array<quint8, CDmxBank::ChannelCount> levels;
        for (int i = 0; i < n; ++i)
            levels[i] = levelAt(i);
        bank.SetRange(fixture->Universe(), fixture->Address(), levels.data(), n);
    }
    if (!live.liveOn)
        return;
    if (live.blackout)
        RenderBlackout(bank);
    else if (live.colorOverride)
        RenderColorOverride(bank, live);
}

void CStepFixture::RenderBlackout(CDmxBank& bank) const
{
    if (!profile) {
        Force(bank, 0, 0);
        return;
    }
    const CProfileMode* mode = profile->CurrentMode();
    if (!mode)
        return;
    for (int i = 0; i < int(mode->size()); ++i) {
        const int level = BlackoutLevel((*mode)[i]->Type());
        if (level >= 0)
            Force(bank, i, quint8(level));
    }
}

void CStepFixture::RenderColorOverride(CDmxBank& bank, const CLiveRender& live) const
{
    if (!profile || IsDetached() || !profile->HasColorGroups())
        return;
    const bool cmy = profile->ColorsAreCmy();
    auto write = [&](const CProfileChannel* channel, quint8 value, bool invert) {
        if (channel && Drives(channel->Index()))
            Force(bank, channel->Index(), invert ? quint8(255 - value) : value);
    };
    const int groups = int(std::min({ profile->FirstColors().size(), profile->SecondColors().size(),
        profile->ThirdColors().size() }));
    for (int g = 0; g < groups; ++g) {
        write(profile->FirstColors()[g], live.red, cmy);
        write(profile->SecondColors()[g], live.green, cmy);
        write(profile->ThirdColors()[g], live.blue, cmy);
        if (profile->EveryGroupHasWhite() && g < profile->Whites().size())
            write(profile->Whites()[g], live.white, false);
    }
}

int BlackoutLevel(int type)
{
    switch (type) {
    case ChannelDimmer:
    case ChannelIris:
    case ChannelZoom:
    case ChannelShutter:
    case ChannelLamp:
    case ChannelRed:
    case ChannelGreen:
    case ChannelBlue:
    case ChannelWhite:
    case ChannelColorDimmer:
        return 0;
    case ChannelCyan:
    case ChannelMagenta:
    case ChannelYellow:
        return 255;
    default:
        return -1;
    }
}
