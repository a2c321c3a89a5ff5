/*
 * Keeps one cell per DMX address, built once in the constructor, so that a cell's place in m_cells
 * is its address. UpdateChannels clears the cells, then binds the patched fixtures of the shown
 * universe, pairs coarse cells with fine ones and links the colour groups. Levels come separately,
 * from the edit bank through SyncLevels, and toggles from the current item through SyncActivation.
 * A change of universe runs all three.
 */
#include "live/dmxchannelswnd.h"

#include "controls/slidermodectrl.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "live/dmxpresetctrl.h"
#include "live/dmxsliderctrl.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <QHBoxLayout>
#include <algorithm>

const CDmxChannelsWnd::CColorPair CDmxChannelsWnd::PairA { QColor(246, 226, 255),
    QColor(186, 166, 225) };
const CDmxChannelsWnd::CColorPair CDmxChannelsWnd::PairB { QColor(204, 231, 240),
    QColor(154, 191, 180) };

CDmxChannelsWnd::CDmxChannelsWnd(CProjectDoc& doc, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    m_cells.reserve(CDmxBank::ChannelCount);
    for (int address = 0; address < CDmxBank::ChannelCount; ++address) {
        auto* cell = new CDmxSliderCtrl(doc, m_universe, address, this);
        row->addWidget(cell);
        m_cells.append(cell);
    }
    row->addStretch();
}

void CDmxChannelsWnd::UpdateChannels()
{
    // Cleared first, or the cells of a fixture moved or removed since the last rebuild would keep
    // its binding.
    for (CDmxSliderCtrl* cell : std::as_const(m_cells))
        cell->ResetCell();
    m_boundFixtures = 0;
    for (CPatchFixture* fixture : m_doc.patched()) {
        const CProjectProfile* profile = fixture->Profile();
        // A fixture without a profile has nothing to bind.
        if (!profile || fixture->Universe() != m_universe || !profile->CurrentMode())
            continue;
        const int channels = int(profile->CurrentMode()->size());
        // A fixture is bound whole or not at all: with 512 channels, 12 of them at address 500
        // just fit (500 + 12 = 512), while at 501 the fixture is skipped.
        if (fixture->Address() < 0 || fixture->Address() + channels > m_count)
            continue;
        // The count of bound fixtures picks the colours, so a skipped fixture does not disturb the
        // alternation.
        BindFixture(fixture, m_boundFixtures % 2 == 0 ? PairA : PairB);
        ++m_boundFixtures;
    }
    SyncActivation();
    update();
}

void CDmxChannelsWnd::BindFixture(CPatchFixture* fixture, const CColorPair& pair)
{
    const CProjectProfile* profile = fixture->Profile();
    for (const auto& channel : *profile->CurrentMode()) {
        CDmxSliderCtrl* cell = m_cells.value(fixture->Address() + channel->Index());
        if (!cell)
            continue;
        cell->Bind(fixture, channel.get(), profile, pair.light, pair.dark);
        if (channel->Coarse() && channel->Partner()) {
            if (CDmxSliderCtrl* fine
                = m_cells.value(fixture->Address() + channel->Partner()->Index()))
                cell->PairWith(fine);
        }
    }
    LinkColorGroups(*fixture);
    // Comes after the groups because SetColorGroup and SetDimmerAddress both write the square's
    // red address: a group linked later would replace the dimmer's own.
    for (const CProfileChannel* channel : profile->ColorDimmers()) {
        if (CDmxSliderCtrl* cell = m_cells.value(fixture->Address() + channel->Index()))
            cell->PresetSquare()->SetDimmerAddress(cell->Address());
    }
}

void CDmxChannelsWnd::LinkColorGroups(const CPatchFixture& fixture)
{
    const CProjectProfile& profile = *fixture.Profile();
    auto cellOf = [this, &fixture](const CProfileChannel* channel) {
        return channel ? m_cells.value(fixture.Address() + channel->Index()) : nullptr;
    };
    for (int g = 0; g < profile.FirstColors().size(); ++g) {
        // The lists are matched by index. value() gives null where the second or third is shorter,
        // and a group lacking any of its three cells stays unlinked.
        QList<CDmxSliderCtrl*> group { cellOf(profile.FirstColors()[g]),
            cellOf(profile.SecondColors().value(g)), cellOf(profile.ThirdColors().value(g)) };
        if (group.contains(nullptr))
            continue;
        // Without a white in every group none is used, and the address -1 leaves the mix unshaded.
        CDmxSliderCtrl* white
            = profile.EveryGroupHasWhite() ? cellOf(profile.Whites().value(g)) : nullptr;
        if (white)
            group.append(white);
        // Every cell of the group, the white one included, gets the same addresses: for a fixture
        // at 10 with colours at offsets 0, 1, 2 and white at 3, these are 10, 11, 12 and 13.
        for (CDmxSliderCtrl* cell : group) {
            cell->LinkGroup(group);
            cell->PresetSquare()->SetColorGroup(group[0]->Address(), group[1]->Address(),
                group[2]->Address(), white ? white->Address() : -1, profile.ColorsAreCmy());
        }
    }
}

void CDmxChannelsWnd::SyncLevels()
{
    // Stops at m_count, so cells hidden by SetChannelCount are not updated.
    for (int address = 0; address < m_count; ++address) {
        CDmxSliderCtrl* cell = m_cells[address];
        const int level = m_doc.edit().At(m_universe, address);
        if (cell->Value() != level)
            cell->ShowLevel(level);
    }
}

void CDmxChannelsWnd::SyncActivation()
{
    if (!m_marksShown)
        return;
    const CScene* item = m_doc.currentItem();
    for (CDmxSliderCtrl* cell : std::as_const(m_cells)) {
        // Without a current item every toggle goes off.
        const bool on = item && item->Activation().At(m_universe, cell->Address()) != 0;
        cell->Toggle()->SetState(on);
    }
}

void CDmxChannelsWnd::ShowMarks()
{
    // Set before SyncActivation, which returns at once while the flag is off. The toggles need
    // that sync, as they were not followed while hidden.
    m_marksShown = true;
    for (CDmxSliderCtrl* cell : std::as_const(m_cells))
        cell->Toggle()->show();
    SyncActivation();
}

void CDmxChannelsWnd::HideMarks()
{
    m_marksShown = false;
    for (CDmxSliderCtrl* cell : std::as_const(m_cells))
        cell->Toggle()->hide();
}

void CDmxChannelsWnd::SetChannelCount(int n)
{
    n = std::clamp(n, 1, int(CDmxBank::ChannelCount));
    // Also limits which fixtures the next UpdateChannels binds; bindings already made stay until
    // then.
    m_count = n;
    for (int address = n; address < m_cells.size(); ++address)
        m_cells[address]->hide();
}

void CDmxChannelsWnd::SetUniverse(int universe)
{
    if (!CDmxBank::IsUniverse(universe))
        return;
    // Stored first, since the rebuild and both syncs read it.
    m_universe = universe;
    for (CDmxSliderCtrl* cell : std::as_const(m_cells))
        cell->SetUniverse(universe);
    UpdateChannels();
    SyncLevels();
}
