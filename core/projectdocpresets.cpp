// Levels set on the selected fixtures by the palettes, faders and preset windows: the edit
// bank first, so that they are seen and sent at once, then every edited step of the current
// item, so that they are recorded.

#include "core/projectdoc.h"

#include "core/patchfixturewriters.h"
#include "core/scene.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

// Sets levels on the selected fixtures, first in the edit bank m_edit and then, through
// WriteThrough, in the edited steps of the current item. RecordsEdits decides whether the second
// part happens: it needs a current item with edited steps and no hold. The Apply methods turn away
// calls while the document is busy, and those that raise m_busy themselves keep it up until their
// writing is done. The mode setters work differently: they mark the channels of a program as
// driven or not.
bool CProjectDoc::RecordsEdits() const
{
    return m_currentItem && !m_hold && !m_currentItem->EditedSteps().isEmpty();
}

// Does nothing when edits are not recorded, so callers can use it without a test of their own and
// the edit bank keeps the new levels either way.
void CProjectDoc::WriteThrough(const std::function<void(CStep&)>& write)
{
    if (!RecordsEdits())
        return;
    for (CStep* step : m_currentItem->EditedSteps())
        write(*step);
}

void CProjectDoc::SetModifiedFlag()
{
    // Only what reached the steps is part of the show: the edit bank alone is not saved, and
    // an effect editor that is cancelled (it holds the recording) leaves the show unchanged.
    if (m_host && RecordsEdits() && !m_selectedFixtures.isEmpty())
        m_host->SetModified();
}

void CProjectDoc::ApplyPreset(int channel, quint8 value)
{
    if (busy())
        return;
    // The first selected fixture decides for the whole selection: if this channel is a dimmer
    // there and dimmers are skipped, no fixture is written. An empty selection gives a null
    // fixture here, hence the test of type.
    const CProfileChannel* type = FixtureChannel(m_selectedFixtures.value(0), channel);
    if (m_skipDimmer && type && type->Type() == ChannelDimmer)
        return;
    // While this is set, an Apply call that comes back through RefreshView returns at its first
    // test instead of writing again.
    m_busy = true;
    for (const CPatchFixture* fixture : m_selectedFixtures)
        SetChannelLevel(*fixture, m_edit, channel, value);
    // Each step gets the raw channel and value and works out the selection itself from the
    // document.
    WriteThrough([this, channel, value](CStep& step) {
        step.WritePresetToSelection(m_currentItem, *this, channel, value);
    });
    if (m_host)
        m_host->RefreshView();
    SetModifiedFlag();
    m_busy = false;
}

void CProjectDoc::ApplyColor(quint8 red, quint8 green, quint8 blue, quint8 white)
{
    if (busy() || m_skipColor)
        return;
    m_busy = true;
    for (const CPatchFixture* fixture : m_selectedFixtures)
        SetColorLevels(*fixture, m_edit, red, green, blue, white);
    WriteThrough([=](CStep& step) {
        step.WriteColorToSelection(m_currentItem, *this, red, green, blue, white);
    });
    if (m_host)
        m_host->RefreshView();
    SetModifiedFlag();
    m_busy = false;
}

// The movement skip blocks the bank and the steps alike, so neither gets ahead of the other.
void CProjectDoc::ApplyPanTilt(quint8 pan, quint8 tilt, quint8 panFine, quint8 tiltFine)
{
    if (busy() || m_skipMovement)
        return;
    m_busy = true;
    for (const CPatchFixture* fixture : m_selectedFixtures)
        SetPanTiltLevels(*fixture, m_edit, pan, tilt, panFine, tiltFine);
    WriteThrough([=](CStep& step) {
        step.WritePanTiltToSelection(m_currentItem, *this, pan, tilt, panFine, tiltFine);
    });
    SetModifiedFlag();
    m_busy = false;
}

// Moves the fixtures in the edit bank only: no step is written, the show is not marked as
// modified, and the movement skip does not apply.
void CProjectDoc::ApplyPosition(quint8 pan, quint8 tilt, quint8 panFine, quint8 tiltFine)
{
    if (busy())
        return;
    m_busy = true;
    for (const CPatchFixture* fixture : m_selectedFixtures)
        SetPanTiltLevels(*fixture, m_edit, pan, tilt, panFine, tiltFine);
    m_busy = false;
}

void CProjectDoc::ApplyDimmerPreset(quint8 level, bool beamDimmers)
{
    if (busy() || m_skipDimmer)
        return;
    m_busy = true;
    for (const CPatchFixture* fixture : m_selectedFixtures) {
        const CProjectProfile* profile = fixture->Profile();
        if (!profile)
            continue;
        // One flag picks both lists, because presets are matched to dimmers by index and a mixed
        // pair would scale with the wrong preset.
        const auto& dimmers = beamDimmers ? profile->BeamDimmers() : profile->MasterDimmers();
        const auto& presets
            = beamDimmers ? profile->BeamDimmerPresets() : profile->MasterDimmerPresets();
        for (int d = 0; d < dimmers.size(); ++d) {
            // value(d) gives a default entry when there are fewer presets than dimmers, so
            // DimmerPresetLevel has to cope with that.
            const int value = DimmerPresetLevel(presets.value(d), level);
            SetChannelLevel(*fixture, m_edit, dimmers[d]->Index(), quint8(value));
        }
    }
    WriteThrough([=](CStep& step) {
        step.WriteDimmerToSelection(m_currentItem, *this, level, beamDimmers);
    });
    if (m_host)
        m_host->RefreshView();
    SetModifiedFlag();
    m_busy = false;
}

// Ignores a null channel, which lets callers pass value(i) from a list shorter than the one they
// count by. It uses m_currentItem unchecked, so callers must have made sure there is one.
void CProjectDoc::SetDrivenChannel(
    const CPatchFixture& fixture, const CProfileChannel* channel, bool on)
{
    if (!channel)
        return;
    // Channel indexes count from the fixture's start address: index 3 of a fixture at 100 is
    // address 103.
    const int address = fixture.Address() + channel->Index();
    m_currentItem->SetDriven(fixture.Universe(), address, on);
    // A channel that is no longer driven drops to 0 in the edit bank; switching it on leaves its
    // level as it is.
    if (!on)
        m_edit.Set(fixture.Universe(), address, 0);
}

void CProjectDoc::SetColorMode(int component, bool on)
{
    if (!CanEdit() || !m_currentItem->IsProgram())
        return;
    for (const CPatchFixture* fixture : m_selectedFixtures) {
        const CProjectProfile* profile = fixture->Profile();
        if (!profile)
            continue;
        // The order fixes the meaning of component: 0 to 2 are the three colour lists and 3 is
        // white.
        const QList<CProfileChannel*>* lists[] = { &profile->FirstColors(),
            &profile->SecondColors(), &profile->ThirdColors(), &profile->Whites() };
        // The range test has to come before lists[component] is read. White also needs a white
        // channel in every group of the profile.
        if (component < 0 || component > 3 || (component == 3 && !profile->EveryGroupHasWhite()))
            continue;
        // Groups are counted by the first colour; a group missing from another list yields null
        // and is skipped.
        for (int g = 0; g < profile->FirstColors().size(); ++g)
            SetDrivenChannel(*fixture, lists[component]->value(g), on);
    }
}

void CProjectDoc::SetPanTiltMode(int component, bool on)
{
    if (!CanEdit() || !m_currentItem->IsProgram() || component < 0 || component > 1)
        return;
    for (const CPatchFixture* fixture : m_selectedFixtures) {
        const CProjectProfile* profile = fixture->Profile();
        if (!profile)
            continue;
        // Component 0 is pan and 1 is tilt, and the fine list follows the same choice so that both
        // bytes belong to one axis.
        const auto& coarse = component == 0 ? profile->Pans() : profile->Tilts();
        const auto& fine = component == 0 ? profile->PanFines() : profile->TiltFines();
        for (int p = 0; p < coarse.size(); ++p) {
            SetDrivenChannel(*fixture, coarse[p], on);
            // Only a pair that has both fine channels drives them.
            if (profile->PairIs16Bit(p))
                SetDrivenChannel(*fixture, fine.value(p), on);
        }
    }
}

namespace {

// The DMX default of the first default preset of a channel, skipping dimmer presets when
// asked; -1 when there is none.
int DefaultPresetLevel(const CProfileChannel* channel, bool skipDimmerPresets)
{
    for (const auto& preset : channel->Presets()) {
        // When beam dimmers are wanted, ApplyToSelection sets them in a loop of its own, so their
        // presets must not decide the level here.
        if (skipDimmerPresets && preset->Kind() == PresetKindDimmer)
            continue;
        if (preset->IsDefault())
            return preset->DmxDefault();
    }
    return -1;
}

} // namespace

void CProjectDoc::ApplyToSelection(bool white, bool centre, bool beamDimmers)
{
    // The look is written into the edit bank at once: not while an edit runs or a scene plays.
    if (busy())
        return;
    for (const CPatchFixture* fixture : m_selectedFixtures) {
        const CProjectProfile* profile = fixture->Profile();
        if (!profile)
            continue;
        // A null channel or a negative value leaves the level alone, so short lists and the -1 of
        // DefaultPresetLevel need no test at the calls below.
        auto set = [this, fixture](const CProfileChannel* channel, int value) {
            if (channel && value >= 0)
                m_edit.Set(
                    fixture->Universe(), fixture->Address() + channel->Index(), quint8(value));
        };
        // In CMY a level of 0 means no filter and so white light, while additive colours need 255
        // for it.
        const int colour = white && !profile->ColorsAreCmy() ? 255 : 0;
        for (int g = 0; g < profile->FirstColors().size(); ++g) {
            set(profile->FirstColors()[g], colour);
            set(profile->SecondColors().value(g), colour);
            set(profile->ThirdColors().value(g), colour);
            set(profile->Whites().value(g), 255);
        }
        // 127 is the middle of one byte. With the fine channel at 127 too, a 16-bit pair stands at
        // 127 * 256 + 127 = 32639, just below half of 65535.
        const int position = centre ? 127 : 0;
        for (int p = 0; p < profile->Pans().size(); ++p) {
            set(profile->Pans()[p], position);
            set(profile->Tilts().value(p), position);
            // The fine lists are indexed directly below, so this test must guarantee that both
            // hold an entry p.
            if (profile->PairIs16Bit(p)) {
                set(profile->PanFines()[p], position);
                set(profile->TiltFines()[p], position);
            }
        }
        const bool withBeamDimmers = beamDimmers && profile->HasBeamDimmers();
        // Runs after colours and positions, so a channel that is also in this list ends on its
        // default preset. Without a default it keeps what it had.
        for (const CProfileChannel* channel : profile->PresetChannels())
            set(channel, DefaultPresetLevel(channel, withBeamDimmers));
        if (withBeamDimmers) {
            for (int d = 0; d < profile->BeamDimmers().size(); ++d) {
                // A beam dimmer without a preset keeps its level, as the -1 is ignored by set.
                const CProfilePreset* preset = profile->BeamDimmerPresets().value(d);
                set(profile->BeamDimmers()[d], preset ? preset->DmxDefault() : -1);
            }
        }
    }
    // The steps record only after the bank holds the complete look for all selected fixtures. The
    // step is then shown again; without recording, a refresh of the view is enough.
    if (RecordsEdits()) {
        for (CStep* step : m_currentItem->EditedSteps())
            step->RecordSelection(m_currentItem, *this);
        ShowCurrentStep(true);
    } else if (m_host) {
        m_host->RefreshView();
    }
    SetModifiedFlag();
}

void CProjectDoc::ReleaseSelectionChannel(int channel)
{
    // Asks CanEdit instead of busy(), as the mode setters do. With nothing selected the loop does
    // nothing.
    if (!CanEdit())
        return;
    for (CPatchFixture* fixture : m_selectedFixtures)
        ReleaseChannel(fixture, channel);
}
