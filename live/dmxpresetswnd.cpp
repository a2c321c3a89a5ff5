/*
 * Puts the palette panels that match the current selection into a horizontal strip and takes them
 * out again. The colour, pan/tilt and dimmer panels are built once and reused, while selection
 * palettes are made on demand and cached. BuildPanels chooses by the document's selection flags,
 * ReadSelectedValues fills the panels from the first selected fixture, and the slots hand changes
 * made in a panel to the document. A pointer such as m_panTiltPanel names the chosen panel, but
 * only membership in m_layout tells whether it stands in the strip. Putting up or taking down
 * drops the cached size, so that the next FitTo or WidthFor measures again.
 */
#include "live/dmxpresetswnd.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/colorcircle.h"
#include "controls/colorpicker.h"
#include "controls/presetmodectrl.h"
#include "core/projectdoc.h"
#include "effects/pantiltwnd.h"
#include "live/selpresetswnd.h"
#include "live/selpresetwnd.h"
#include "profiles/patchfixture.h"
#include "profiles/profilechannel.h"
#include "profiles/projectprofile.h"

#include <QHBoxLayout>

namespace {

// The name of the master dimmer template channel.
constexpr int MasterDimmerText = 638;
constexpr int DimmerText = Txt::Dimmer;

// Gives a dimmer picker a channel that belongs to no fixture, with one preset over the full range
// 0 to 255. The picker receives only a raw pointer, so the strip keeps the ownership.
std::unique_ptr<CProfileChannel> TemplateChannel(const QString& name)
{
    auto channel = std::make_unique<CProfileChannel>();
    channel->SetType(ChannelDimmer);
    channel->SetName(name);
    channel->AddDimmerPreset(0, 255, true);
    return channel;
}

} // namespace

CDmxPresetsWnd::CDmxPresetsWnd(CProjectDoc& doc, CSettings* settings, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_layout(new QHBoxLayout(this))
    , m_dimmerTemplate(TemplateChannel(UiText(DimmerText)))
    , m_masterTemplate(TemplateChannel(UiText(MasterDimmerText)))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // Added first, so that panels inserted at position 0 or 1 land before the stretch and are
    // pushed to the left.
    m_layout->addStretch();
    // The index carries the kind: 2 for CMY plus 1 for white, so picker 3 has both. BuildPanels
    // computes the same index from the selection flags; the two must stay in step.
    for (int i = 0; i < 4; ++i) {
        auto* picker = new CColorPicker(true, i >= 2, i % 2 == 1, settings, this);
        picker->hide();
        m_pickers[size_t(i)] = picker;
        connect(picker, &CColorPicker::colorChanged, this, &CDmxPresetsWnd::OnColorChanged);
        connect(picker, &CColorPicker::modeChanged, this, &CDmxPresetsWnd::OnColorModeChanged);
    }
    for (int i = 0; i < 2; ++i) {
        auto* palette = new CPanTiltWnd(i == 1, nullptr, this, nullptr, settings);
        palette->hide();
        palette->HideModes();
        m_panTilt[size_t(i)] = palette;
        connect(palette, &CPanTiltWnd::posChanged, this, &CDmxPresetsWnd::OnPanTiltChanged);
        connect(palette, &CPanTiltWnd::modeChanged, this, &CDmxPresetsWnd::OnPanTiltModeChanged);
    }
    m_dimmer = new CDimmerPresetWnd(doc, m_dimmerTemplate.get(), false, this);
    m_master = new CDimmerPresetWnd(doc, m_masterTemplate.get(), true, this);
    // The toggles start hidden to agree with m_togglesShown, which is false until ShowPanels.
    for (CDimmerPresetWnd* picker : { m_dimmer, m_master }) {
        picker->hide();
        picker->Toggle()->hide();
    }
}

// Members are destroyed before the QWidget base deletes its children. Left to the base, the
// pickers would outlive the templates they point at.
CDmxPresetsWnd::~CDmxPresetsWnd()
{
    // The dimmer pickers point at the template channels: they go first.
    delete m_dimmer;
    delete m_master;
}

// Position 0 is the left end, so panels put up one after another by default stand in reverse
// order: the colour panel, which BuildPanels adds last, ends up leftmost.
void CDmxPresetsWnd::PutUp(QWidget* panel, int position)
{
    m_layout->insertWidget(position, panel);
    panel->show();
    Changed();
}

void CDmxPresetsWnd::Changed()
{
    // Reset before the signal, or a slot that fits the strip at once would work with the old size.
    m_fullSize = QSize();
    emit panelsChanged();
}

// Null is accepted, so callers need not check which panels are in use. The panel remains a hidden
// child and can be put up again.
void CDmxPresetsWnd::TakeDown(QWidget* panel)
{
    if (!panel)
        return;
    m_layout->removeWidget(panel);
    panel->hide();
    Changed();
}

QList<QWidget*> CDmxPresetsWnd::Panels() const
{
    QList<QWidget*> panels;
    for (int i = 0; i < m_layout->count(); ++i) {
        if (QWidget* panel = m_layout->itemAt(i)->widget())
            panels.append(panel);
    }
    return panels;
}

// Measured laid out as set, once per change of the panels: a compact strip fitted again for
// another room is not laid out as set in between.
QSize CDmxPresetsWnd::FullSize()
{
    if (!m_fullSize.isValid()) {
        // Measuring leaves the strip laid out as set; FitTo chooses the final layout afterwards.
        SetCompact(false, 0, 0);
        m_fullSize = minimumSizeHint();
    }
    return m_fullSize;
}

// With panels measured at 900 by 400, a height of 450 returns 900 at once, while a height of 300
// makes them compact and returns the width they then need.
int CDmxPresetsWnd::WidthFor(int height)
{
    const QSize full = FullSize();
    if (full.height() <= height)
        return full.width();
    SetCompact(true, height, 0);
    return minimumSizeHint().width();
}

// Compact, the pan/tilt pad is as high as the room leaves it, and narrower still by what the
// strip then lacks in width: the one panel that can give some.
void CDmxPresetsWnd::FitTo(const QSize& room)
{
    const QSize full = FullSize();
    if (full.width() <= room.width() && full.height() <= room.height()) {
        SetCompact(false, 0, 0);
        return;
    }
    // The first pass narrows nothing, so that the size hint tells what the compact strip lacks. A
    // hint of 620 in a room of 600 gives 20, which the second pass takes from the pan/tilt pad.
    // Without that panel in the strip there is nothing to narrow.
    SetCompact(true, room.height(), 0);
    const int wider = minimumSizeHint().width() - room.width();
    if (wider > 0 && PanTiltPanel())
        SetCompact(true, room.height(), wider);
}

// Every panel takes the layout, shown or not, so that one put up later has it already.
void CDmxPresetsWnd::SetCompact(bool compact, int height, int narrower)
{
    // Outside compact mode the room is stored as zeros, so repeated calls for the set layout
    // compare equal and return early whatever room they name.
    const std::array<int, 2> room { compact ? height : 0, compact ? narrower : 0 };
    if (compact == m_compact && room == m_compactRoom)
        return;
    m_compact = compact;
    m_compactRoom = room;
    for (CPanTiltWnd* palette : m_panTilt)
        palette->SetCompact(compact, height, narrower);
    for (CSelPresetsWnd* row : std::as_const(m_cache))
        row->SetCompact(compact);
    m_dimmer->SetCompact(compact);
    m_master->SetCompact(compact);
}

CPanTiltWnd* CDmxPresetsWnd::PanTiltPanel() const
{
    // HidePanTiltPanel takes the panel out of the layout but keeps the pointer, so the pointer
    // alone does not prove that it is standing.
    return m_panTiltPanel && m_layout->indexOf(m_panTiltPanel) >= 0 ? m_panTiltPanel : nullptr;
}

CSelPresetsWnd* CDmxPresetsWnd::SelPresetsPanel() const
{
    // QList::value returns null for an index out of range, which covers m_shownSel being -1.
    return m_cache.value(m_shownSel);
}

// Call ClearPanels before building for another selection: panels already chosen are kept as they
// are, and m_shownSel is reset here without taking its row down. With no fixture or profile
// selected nothing is put up.
void CDmxPresetsWnd::BuildPanels()
{
    const auto& flags = m_doc.selectionGroups();
    const CPatchFixture* fixture = m_doc.firstSelected();
    const CProjectProfile* profile = m_doc.firstSelectedProfile();
    m_shownSel = -1;
    if (!fixture || !profile)
        return;
    if (flags[CProjectDoc::SelPresets]) {
        for (int i = 0; i < m_cache.size() && m_shownSel < 0; ++i) {
            if (m_cache[i]->IsFor(profile))
                m_shownSel = i;
        }
        if (m_shownSel < 0) {
            m_cache.append(new CSelPresetsWnd(m_doc, fixture, m_togglesShown, this));
            // SetCompact returns early when the mode and room are unchanged and so would not reach
            // a row made later; the new row takes the present mode here.
            m_cache.last()->SetCompact(m_compact);
            m_shownSel = int(m_cache.size()) - 1;
        }
        PutUp(m_cache[m_shownSel]);
    } else {
        if (flags[CProjectDoc::SelBeamDimmer] && !m_dimmerPanel) {
            m_dimmer->SetSource(
                profile->BeamDimmers().value(0), profile->BeamDimmerPresets().value(0));
            m_dimmerPanel = m_dimmer;
            PutUp(m_dimmer);
        }
        if (flags[CProjectDoc::SelMasterDimmer] && !m_masterPanel) {
            m_master->SetSource(
                profile->MasterDimmers().value(0), profile->MasterDimmerPresets().value(0));
            m_masterPanel = m_master;
            PutUp(m_master);
        }
    }
    // Pan/tilt and colour are decided apart from the branch above, so they can stand beside a
    // selection palette as well as beside the dimmers.
    if (flags[CProjectDoc::SelPanTilt] && !m_panTiltPanel) {
        m_panTiltPanel = m_panTilt[flags[CProjectDoc::Sel16Bit] ? 1 : 0];
        m_panTiltPanel->LoadPosPresets();
        PutUp(m_panTiltPanel);
    }
    if (flags[CProjectDoc::SelColor] && !m_colorPanel) {
        // CMY without white gives 2 * 1 + 0, picker 2.
        m_colorPanel
            = m_pickers[size_t(2 * flags[CProjectDoc::SelCmy] + flags[CProjectDoc::SelWhite])];
        m_colorPanel->LoadPresets();
        PutUp(m_colorPanel);
    }
}

void CDmxPresetsWnd::ClearPanels()
{
    // A flag left set would let a later HideColorPanel take down a panel that belongs to the next
    // selection.
    m_colorLent = false;
    TakeDown(m_colorPanel);
    TakeDown(m_panTiltPanel);
    TakeDown(m_dimmerPanel);
    TakeDown(m_masterPanel);
    m_colorPanel = nullptr;
    m_panTiltPanel = nullptr;
    m_dimmerPanel = m_masterPanel = nullptr;
    // The row is looked up through m_shownSel, so the index may be reset only afterwards.
    TakeDown(SelPresetsPanel());
    m_shownSel = -1;
}

void CDmxPresetsWnd::DeleteSelPresets()
{
    // The shown row leaves the layout while it still exists, so slots of panelsChanged do not meet
    // a deleted widget.
    TakeDown(SelPresetsPanel());
    qDeleteAll(m_cache);
    m_cache.clear();
    m_shownSel = -1;
}

// Reads the edit bank at the fixture's address plus the channel's index: address 100 and index 3
// read slot 103. A missing fixture or channel reads as 0, so callers can pass a null channel.
int CDmxPresetsWnd::LevelOf(const CProfileChannel* channel) const
{
    const CPatchFixture* fixture = m_doc.firstSelected();
    if (!fixture || !channel)
        return 0;
    return m_doc.edit().At(fixture->Universe(), fixture->Address() + channel->Index());
}

void CDmxPresetsWnd::ReadSelectedValues()
{
    const CPatchFixture* fixture = m_doc.firstSelected();
    const CProjectProfile* profile = fixture ? fixture->Profile() : nullptr;
    if (!profile)
        return;
    if (m_colorPanel && profile->HasColorGroups()) {
        unsigned char rgbw[4] = { quint8(LevelOf(profile->FirstColors().value(0))),
            quint8(LevelOf(profile->SecondColors().value(0))),
            quint8(LevelOf(profile->ThirdColors().value(0))),
            quint8(profile->EveryGroupHasWhite() ? LevelOf(profile->Whites().value(0)) : 0) };
        // The picker takes RGB, so the three CMY levels are inverted: 255 of the first colour
        // becomes red 0. White is left as it is.
        if (profile->ColorsAreCmy()) {
            for (int i = 0; i < 3; ++i)
                rgbw[i] = quint8(255 - rgbw[i]);
        }
        m_colorPanel->Wheel()->SetColor(rgbw, true);
    }
    if (m_panTiltPanel && profile->HasPanTilt()) {
        // Fine levels are read only when the first pair is 16-bit; otherwise they are passed as 0.
        const bool fine = profile->PairIs16Bit(0);
        m_panTiltPanel->SetPosition(quint8(LevelOf(profile->Pans().value(0))),
            quint8(LevelOf(profile->Tilts().value(0))),
            quint8(fine ? LevelOf(profile->PanFines().value(0)) : 0),
            quint8(fine ? LevelOf(profile->TiltFines().value(0)) : 0), true);
    }
    for (CDimmerPresetWnd* panel : { m_dimmerPanel, m_masterPanel }) {
        if (panel)
            panel->UpdateFromFixture(fixture);
    }
    if (CSelPresetsWnd* row = SelPresetsPanel())
        row->UpdatePresets(fixture);
}

// Copies the program's state of each channel group to the toggles. It uses m_panTiltPanel itself,
// so a palette hidden by the effects window is kept current too.
void CDmxPresetsWnd::ShowActivationModes()
{
    if (!m_togglesShown || m_doc.selectedFixtures().isEmpty())
        return;
    const auto& modes = m_doc.programGroupStates();
    if (m_colorPanel) {
        SetColorModes(m_colorPanel, modes[CProjectDoc::GroupRed], modes[CProjectDoc::GroupGreen],
            modes[CProjectDoc::GroupBlue], modes[CProjectDoc::GroupWhite]);
    }
    if (m_panTiltPanel)
        m_panTiltPanel->SetModes(modes[CProjectDoc::GroupPan], modes[CProjectDoc::GroupTilt]);
    if (m_dimmerPanel)
        m_dimmerPanel->SetToggleState(modes[CProjectDoc::GroupBeamDimmer]);
    if (m_masterPanel)
        m_masterPanel->SetToggleState(modes[CProjectDoc::GroupMasterDimmer]);
    if (CSelPresetsWnd* row = SelPresetsPanel())
        row->UpdateActivState();
}

void CDmxPresetsWnd::SetColorModes(CColorPicker* picker, int r, int g, int b, int w)
{
    const int states[4] = { r, g, b, w };
    for (int i = 0; i < 4; ++i) {
        // The picker may be null, and it may have no toggle at some index; both are passed over.
        if (CPresetModeCtrl* toggle = picker ? picker->Toggle(i) : nullptr)
            toggle->SetState(states[i]);
    }
}

// Switches the toggles of every panel built so far, standing or not, so that one put up later
// matches. Rows made afterwards get m_togglesShown in their constructor.
void CDmxPresetsWnd::ShowPanels()
{
    m_togglesShown = true;
    for (CColorPicker* picker : m_pickers) {
        for (int i = 0; i < 4; ++i) {
            if (CPresetModeCtrl* toggle = picker->Toggle(i))
                toggle->show();
        }
    }
    for (CPanTiltWnd* palette : m_panTilt)
        palette->ShowModes();
    for (CSelPresetsWnd* row : std::as_const(m_cache))
        row->ShowModeToggles();
    m_dimmer->Toggle()->show();
    m_master->Toggle()->show();
    Changed();
}

void CDmxPresetsWnd::HidePanels()
{
    m_togglesShown = false;
    for (CColorPicker* picker : m_pickers) {
        for (int i = 0; i < 4; ++i) {
            if (CPresetModeCtrl* toggle = picker->Toggle(i))
                toggle->hide();
        }
    }
    for (CPanTiltWnd* palette : m_panTilt)
        palette->HideModes();
    for (CSelPresetsWnd* row : std::as_const(m_cache))
        row->HideModeToggles();
    m_dimmer->Toggle()->hide();
    m_master->Toggle()->hide();
    Changed();
}

void CDmxPresetsWnd::RetranslateUi()
{
    for (CColorPicker* picker : m_pickers)
        picker->RetranslateUi();
    // The templates are renamed first, because the titles below are read from them.
    m_dimmerTemplate->SetName(UiText(DimmerText));
    m_masterTemplate->SetName(UiText(MasterDimmerText));
    m_dimmer->SetTitle(m_dimmerTemplate->Name());
    m_master->SetTitle(m_masterTemplate->Name());
    for (CPanTiltWnd* palette : m_panTilt)
        palette->RetranslateUi();
}

void CDmxPresetsWnd::ShowColorPanel()
{
    if (m_colorPanel)
        return;
    // With no colour panel from the selection, the plain picker without CMY or white is lent.
    // m_colorLent then allows HideColorPanel to remove it.
    m_colorPanel = m_pickers[0];
    m_colorPanel->LoadPresets();
    PutUp(m_colorPanel);
    m_colorLent = true;
}

void CDmxPresetsWnd::HideColorPanel()
{
    // Only the panel put up for the effects window goes: the selection's own stays.
    if (!m_colorLent)
        return;
    m_colorLent = false;
    TakeDown(m_colorPanel);
    m_colorPanel = nullptr;
}

// The pointer stays set, so that ShowPanTiltPanel can put the same palette back.
void CDmxPresetsWnd::HidePanTiltPanel()
{
    TakeDown(m_panTiltPanel);
}

void CDmxPresetsWnd::ShowPanTiltPanel()
{
    // Does nothing when the palette already stands. Position 1 puts it after the colour panel, the
    // order BuildPanels gives.
    if (m_panTiltPanel && m_layout->indexOf(m_panTiltPanel) < 0)
        PutUp(m_panTiltPanel, m_colorPanel ? 1 : 0);
}

void CDmxPresetsWnd::OnColorChanged(uchar r, uchar g, uchar b, uchar w)
{
    m_doc.ApplyColor(r, g, b, w);
}

void CDmxPresetsWnd::OnPanTiltChanged(uchar pan, uchar tilt, uchar panFine, uchar tiltFine)
{
    m_doc.ApplyPanTilt(pan, tilt, panFine, tiltFine);
}

void CDmxPresetsWnd::OnColorModeChanged(int which, bool on)
{
    m_doc.SetColorMode(which, on);
}

void CDmxPresetsWnd::OnPanTiltModeChanged(int which, bool on)
{
    m_doc.SetPanTiltMode(which, on);
}
