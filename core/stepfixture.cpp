/*
 * Keeps one fixture's levels, indexed from its start address, and writes them into a bank.
 * SetColor and SetPanTilt store through SetValue, so they follow its range check and its
 * activation rule. In a program, the records share the scene's activation map: Activate adds
 * channels to it and Render writes only those it holds. Live blackout and colour override come
 * after the stored levels and go through Force, which also flags the places in the scene's
 * m_noFade.
 */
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

// The fixture must not be null, although FixtureChannelCount accepts that. m_count is declared
// before m_values and so is ready to size it.
CStepFixture::CStepFixture(CPatchFixture* fixture, CScene* scene, const CDmxBank* capture,
    std::pmr::memory_resource* memory)
    : m_count(FixtureChannelCount(fixture))
    , m_fixture(fixture)
    , m_profile(fixture->Profile())
    , m_scene(scene)
    , m_values(size_t(m_count), 0, memory)
{
    if (capture) {
        Capture(*capture);
        ActivateUsed();
    }
}

// The count comes from source and not from the fixture's current mode, so it matches the copied
// values.
CStepFixture::CStepFixture(
    const CStepFixture& source, CScene* scene, std::pmr::memory_resource* memory)
    : m_count(source.m_count)
    , m_fixture(source.m_fixture)
    , m_profile(source.m_profile)
    , m_scene(scene)
    , m_values(source.m_values, memory)
{
    ActivateUsed();
}

bool CStepFixture::IsProgramRecord() const
{
    return m_scene && m_scene->IsProgram();
}

void CStepFixture::Capture(const CDmxBank& bank)
{
    // Leaves the activation alone; a caller that wants the non-zero channels driven calls
    // ActivateUsed afterwards.
    bank.ReadRange(m_fixture->Universe(), m_fixture->Address(), m_values.data(), m_count);
}

void CStepFixture::SetValue(int index, quint8 value)
{
    if (index < 0 || index >= m_count)
        return;
    m_values[index] = value;
    // Even a value of 0 makes the channel driven, whereas ActivateUsed passes over zeros.
    if (IsProgramRecord()
        && !m_scene->Activation().At(m_fixture->Universe(), m_fixture->Address() + index))
        Activate(index);
}

void CStepFixture::CopyLevels(const quint8* levels, int n)
{
    // Levels beyond the list keep their values: 3 levels copied into a record of 5 leave indexes 3
    // and 4 as they were. A negative n copies nothing.
    std::copy_n(levels, std::min(n, m_count), m_values.begin());
}

void CStepFixture::Activate(int index)
{
    if (!m_scene)
        return;
    // The range check also covers partner indexes, which may be -1 or lie beyond the record's
    // count.
    auto activate = [this](int i) {
        if (i >= 0 && i < m_count)
            m_scene->SetDriven(m_fixture->Universe(), m_fixture->Address() + i, true);
    };
    activate(index);
    const CProfileChannel* channel = FixtureChannel(m_fixture, index);
    if (!channel)
        return;
    // This works one way: a coarse channel brings its partner along, but activating the fine one
    // does not drive the coarse one.
    if (channel->Coarse() && channel->Partner())
        activate(channel->Partner()->Index());
    if (channel->IsColor()) {
        // An index left at -1 is skipped by the range check in activate.
        int a = -1, b = -1, c = -1;
        m_profile->ColorGroupPartners(channel, a, b, c);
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
    for (int i = 0; i < m_count; ++i) {
        // The map is read afresh for each channel, because Activate may have driven later ones.
        // With one colour group at levels 0, 200, 90, the first is passed over, the second drives
        // all three and the third is found driven.
        if (m_values[i] != 0
            && !m_scene->Activation().At(m_fixture->Universe(), m_fixture->Address() + i)) {
            Activate(i);
            any = true;
        }
    }
    return any;
}

void CStepFixture::SetColor(int group, quint8 red, quint8 green, quint8 blue, quint8 white)
{
    // The group must exist in all three lists; a null entry within them is skipped by write.
    if (!m_profile || group < 0 || group >= m_profile->FirstColors().size()
        || group >= m_profile->SecondColors().size() || group >= m_profile->ThirdColors().size())
        return;
    // On a cyan, magenta and yellow fixture, red 200 is stored as 255 - 200 = 55 on the first
    // colour's channel.
    const bool cmy = m_profile->ColorsAreCmy();
    auto write = [this, cmy](const CProfileChannel* channel, quint8 value) {
        if (channel)
            SetValue(channel->Index(), cmy ? quint8(255 - value) : value);
    };
    write(m_profile->FirstColors()[group], red);
    write(m_profile->SecondColors()[group], green);
    write(m_profile->ThirdColors()[group], blue);
    if (m_profile->EveryGroupHasWhite() && group < m_profile->Whites().size()
        && m_profile->Whites()[group])
        SetValue(m_profile->Whites()[group]->Index(), white);
}

void CStepFixture::SetPanTilt(int group, quint8 pan, quint8 tilt, quint8 panFine, quint8 tiltFine)
{
    if (!m_profile || group < 0 || group >= m_profile->Pans().size()
        || group >= m_profile->Tilts().size())
        return;
    if (m_profile->Pans()[group])
        SetValue(m_profile->Pans()[group]->Index(), pan);
    if (m_profile->Tilts()[group])
        SetValue(m_profile->Tilts()[group]->Index(), tilt);
    if (!m_profile->PanTilt16Bit())
        return;
    // The 16-bit flag speaks for the last pair only: write the fine bytes where this pair
    // really has fine channels.
    if (group < m_profile->PanFines().size() && m_profile->PanFines()[group])
        SetValue(m_profile->PanFines()[group]->Index(), panFine);
    if (group < m_profile->TiltFines().size() && m_profile->TiltFines()[group])
        SetValue(m_profile->TiltFines()[group]->Index(), tiltFine);
}

bool CStepFixture::IsDetached() const
{
    // An identifier of -1 itself does not count as detached.
    return m_fixture->Identifier() < -1;
}

bool CStepFixture::Drives(int index) const
{
    return !IsProgramRecord()
        || m_scene->Activation().At(m_fixture->Universe(), m_fixture->Address() + index);
}

void CStepFixture::Force(CDmxBank& bank, int index, quint8 value) const
{
    bank.Set(m_fixture->Universe(), m_fixture->Address() + index, value);
    if (m_scene)
        m_scene->m_noFade.Set(m_fixture->Universe(), m_fixture->Address() + index, 1);
}

// At level 25 a value of 200 becomes 0.5 * 200 = 100. At level 75 a value of 100 becomes 100 +
// int(0.5 * 155) = 177. A value of 0 stays 0 even at level 100, so brightening does not light a
// dark channel.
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

// The order matters: the last render's no-fade flags are cleared first, then the levels are
// written, then blackout or override writes over them and sets flags anew.
void CStepFixture::Render(CDmxBank& bank, const CLiveRender& live) const
{
    // With the live board off its dimmer is ignored, as 50 is the neutral level.
    const int level = live.liveOn ? live.dimmer : 50;
    // A scene whose renders never set a place directly has no flags to clear.
    if (m_scene && m_scene->m_noFade.IsAllocated())
        m_scene->m_noFade.FillRange(
            m_fixture->Universe(), m_fixture->Address(), 0, FixtureChannelCount(m_fixture));
    const bool dim = level != 50 && m_profile && !IsDetached();
    // Bounds the writes by the size of the levels array used below.
    const int n = std::min(m_count, CDmxBank::ChannelCount);
    auto levelAt = [&](int i) {
        const quint8 value = i < int(m_values.size()) ? m_values[i] : 0;
        return dim && m_profile->IsDimmable(i) ? LiveDimmed(level, value) : value;
    };
    // Written channel by channel, so that the bank keeps what it holds on channels the program
    // does not drive.
    if (IsProgramRecord()) {
        for (int i = 0; i < n; ++i) {
            if (m_scene->Activation().At(m_fixture->Universe(), m_fixture->Address() + i))
                bank.Set(m_fixture->Universe(), m_fixture->Address() + i, levelAt(i));
        }
    } else if (!dim && int(m_values.size()) >= n) {
        bank.SetRange(m_fixture->Universe(), m_fixture->Address(), m_values.data(), n);
    } else {
        // The levels are gathered first and written in one checked block.
        std::array<quint8, CDmxBank::ChannelCount> levels;
        for (int i = 0; i < n; ++i)
            levels[i] = levelAt(i);
        bank.SetRange(m_fixture->Universe(), m_fixture->Address(), levels.data(), n);
    }
    if (!live.liveOn)
        return;
    // Blackout wins when both are on; the override is then not applied at all.
    if (live.blackout)
        RenderBlackout(bank);
    else if (live.colorOverride)
        RenderColorOverride(bank, live);
}

void CStepFixture::RenderBlackout(CDmxBank& bank) const
{
    // Without a profile there are no channel types to go by, so the first channel is sent to 0.
    if (!m_profile) {
        Force(bank, 0, 0);
        return;
    }
    const CProfileMode* mode = m_profile->CurrentMode();
    if (!mode)
        return;
    // Drives is not asked here, so a blackout also reaches channels the program does not drive.
    for (int i = 0; i < int(mode->size()); ++i) {
        const int level = BlackoutLevel((*mode)[i]->Type());
        if (level >= 0)
            Force(bank, i, quint8(level));
    }
}

void CStepFixture::RenderColorOverride(CDmxBank& bank, const CLiveRender& live) const
{
    if (!m_profile || IsDetached() || !m_profile->HasColorGroups())
        return;
    const bool cmy = m_profile->ColorsAreCmy();
    auto write = [&](const CProfileChannel* channel, quint8 value, bool invert) {
        if (channel && Drives(channel->Index()))
            Force(bank, channel->Index(), invert ? quint8(255 - value) : value);
    };
    // The shortest list sets the number of groups, so g is valid in all three: sizes 4, 4 and 3
    // give 3 groups.
    const int groups = int(std::min({ m_profile->FirstColors().size(),
        m_profile->SecondColors().size(), m_profile->ThirdColors().size() }));
    for (int g = 0; g < groups; ++g) {
        write(m_profile->FirstColors()[g], live.red, cmy);
        write(m_profile->SecondColors()[g], live.green, cmy);
        write(m_profile->ThirdColors()[g], live.blue, cmy);
        if (m_profile->EveryGroupHasWhite() && g < m_profile->Whites().size())
            write(m_profile->Whites()[g], live.white, false);
    }
}

// Cyan, magenta and yellow filter light out, so they darken at full, where the other listed types
// darken at 0. The -1 lies outside the DMX range and tells RenderBlackout to leave the channel as
// it is.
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
