/*
 * Shows a row of pickers for the preset channels of one fixture's profile and keeps them in step
 * with the selection. The constructor builds the row once: master dimmers, beam dimmers, then the
 * other preset channels. Nothing rebuilds it afterwards, so IsFor tells whether the row still fits
 * a profile and its mode. Dimmers of a group that have the same preset ranges share one picker,
 * which may show a merged channel owned by the row. The later updates of levels, size and toggles
 * all walk the same list of pickers.
 */
#include "live/selpresetswnd.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/presetmodectrl.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "live/selpresetwnd.h"
#include "profiles/patchfixture.h"
#include "profiles/profilechannel.h"
#include "profiles/projectprofile.h"

#include <QHBoxLayout>

// The fixture and its profile must not be null. Mode and path are copied because the profile can
// change after the row is built, and IsFor compares against what was true then.
CSelPresetsWnd::CSelPresetsWnd(
    CProjectDoc& doc, const CPatchFixture* fixture, bool showToggles, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_profile(fixture->Profile())
    , m_mode(fixture->Profile()->CurrentModeIndex())
    , m_path(fixture->Profile()->Path())
{
    const CProjectProfile& profile = *fixture->Profile();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    AddDimmerPickers(profile, layout, true);
    AddDimmerPickers(profile, layout, false);
    // Dimmers are left out here because the two calls above have already given them their pickers.
    for (const CProfileChannel* channel : profile.PresetChannels()) {
        if (channel->Type() != ChannelDimmer)
            AddPicker(new CSelPresetWnd(doc, channel, &profile, this), layout);
    }
    layout->addStretch();
    if (showToggles)
        ShowModeToggles();
    else
        HideModeToggles();
}

// Left to Qt, the child pickers would be deleted by the QWidget base, after the members and the
// merged channel with them. A child deleted here takes itself off its parent's list, so it isn't
// deleted twice.
CSelPresetsWnd::~CSelPresetsWnd()
{
    // The pickers point at the merged channel: they go first.
    qDeleteAll(m_pickers);
}

// The pointer is compared first, so a null or different profile gives false without being read. An
// equal pointer isn't enough: the same record may have been switched to another mode.
bool CSelPresetsWnd::IsFor(const CProjectProfile* profile) const
{
    return profile == m_profile && profile->Path() == m_path
        && profile->CurrentModeIndex() == m_mode;
}

// Every picker has to come through here: one missing from the list would get no levels, compact
// layout or toggle state.
void CSelPresetsWnd::AddPicker(CSelPresetWnd* picker, QHBoxLayout* layout)
{
    m_pickers.append(picker);
    layout->addWidget(picker);
}

void CSelPresetsWnd::AddDimmerPickers(
    const CProjectProfile& profile, QHBoxLayout* layout, bool master)
{
    const QList<CProfileChannel*>& group = master ? profile.MasterDimmers() : profile.BeamDimmers();
    const QList<CProfilePreset*>& presets
        = master ? profile.MasterDimmerPresets() : profile.BeamDimmerPresets();
    const bool exists = master ? profile.HasMasterDimmers() : profile.HasBeamDimmers();
    const int n = int(group.size());
    // A group merges only when it has at least two dimmers and each has the preset ranges of the
    // first; a single dimmer gets an ordinary picker below.
    bool merges = n > 1;
    for (int i = 1; merges && i < n; ++i)
        merges = group[i]->HasSamePresetRanges(*group[0]);
    if (merges && !m_mergedDimmer) {
        const CProfilePreset* first = presets.value(0);
        // One differing or absent preset is enough to need the merged channel. With ranges 0 to
        // 255 and 10 to 255 no single dimmer's range suits both, so the picker works on a full 0
        // to 255; when all are equal, the first dimmer's own channel can serve.
        for (int i = 1; i < n; ++i) {
            const CProfilePreset* other = presets.value(i);
            const bool same = first && other && first->DmxStart() == other->DmxStart()
                && first->DmxEnd() == other->DmxEnd();
            if (!same) {
                m_mergedDimmer = std::make_unique<CProfileChannel>();
                m_mergedDimmer->SetType(ChannelDimmer);
                m_mergedDimmer->SetName(UiText(Txt::Dimmer));
                m_mergedDimmer->AddDimmerPreset(0, 255, true);
                break;
            }
        }
    }
    if (!exists || n == 0)
        return;
    if (merges) {
        const CProfileChannel* channel = m_mergedDimmer ? m_mergedDimmer.get() : group[0];
        auto* picker = new CDimmerPresetWnd(m_doc, channel, master, this);
        // The level shown is the group's first dimmer's, in its own "Dimmer" range.
        picker->SetSource(group[0], presets.value(0));
        AddPicker(picker, layout);
        return;
    }
    for (const CProfileChannel* channel : group)
        AddPicker(new CSelPresetWnd(m_doc, channel, &profile, this), layout);
}

void CSelPresetsWnd::UpdatePresets(const CPatchFixture* fixture)
{
    for (CSelPresetWnd* picker : std::as_const(m_pickers))
        picker->UpdateFromFixture(fixture);
}

void CSelPresetsWnd::SetCompact(bool compact)
{
    for (CSelPresetWnd* picker : std::as_const(m_pickers))
        picker->SetCompact(compact);
    updateGeometry(); // the strip measures the row at once, before the next layout pass
}

void CSelPresetsWnd::ShowModeToggles()
{
    for (CSelPresetWnd* picker : std::as_const(m_pickers))
        picker->Toggle()->show();
}

void CSelPresetsWnd::HideModeToggles()
{
    for (CSelPresetWnd* picker : std::as_const(m_pickers))
        picker->Toggle()->hide();
}

void CSelPresetsWnd::UpdateActivState()
{
    const CScene* item = m_doc.currentItem();
    const QList<CPatchFixture*>& selected = m_doc.selectedFixtures();
    for (CSelPresetWnd* picker : std::as_const(m_pickers)) {
        // Without a current item or a selection the toggle shows the same state as for an inactive
        // channel. The check also guards the call to first() below, which needs a list that isn't
        // empty.
        if (!item || selected.isEmpty()) {
            picker->SetToggleState(1);
            continue;
        }
        // The merged channel is given no index of its own, so for a dimmer picker the place in the
        // fixture comes from its level channel.
        const auto* dimmer = qobject_cast<const CDimmerPresetWnd*>(picker);
        const CProfileChannel* channel = dimmer ? dimmer->LevelChannel() : picker->Channel();
        auto stateOf = [item, channel](const CPatchFixture* fixture) {
            return item->Activation().At(fixture->Universe(), fixture->Address() + channel->Index())
                ? 0
                : 1;
        };
        // State 0 means active in every selected fixture, 1 in none, 2 in some. A fixture at
        // address 10 is looked up at 13 for a channel of index 3; if the first fixture gives 0 and
        // the second 1, the result is 2 and the rest needn't be read.
        int state = stateOf(selected.first());
        for (const CPatchFixture* fixture : selected) {
            if (stateOf(fixture) != state) {
                state = 2;
                break;
            }
        }
        picker->SetToggleState(state);
    }
}
