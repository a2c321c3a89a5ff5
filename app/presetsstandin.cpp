/*
 * Keeps a colour picker and two pan/tilt palettes in step with the selection, and passes moves
 * made on a palette to the document. SyncTouched chooses the panels from the selection groups,
 * loads the position of the first selected fixture and then shows the palette. A separate flag
 * lets an outside caller hold the pan/tilt palettes back without losing track of which one the
 * selection calls for.
 */
#include "app/presetsstandin.h"

#include "base/dmxbank.h"
#include "controls/colorpicker.h"
#include "core/projectdoc.h"
#include "effects/pantiltwnd.h"
#include "profiles/patchfixture.h"
#include "profiles/profilechannel.h"
#include "profiles/projectprofile.h"

#include <QHBoxLayout>

CPresetsStandIn::CPresetsStandIn(QWidget* parent)
    : CPlaceholderWnd("PresetsWnd", false, parent)
    , m_picker(new CColorPicker(true, false, true, this))
    , m_panTilt { new CPanTiltWnd(false, nullptr, this), new CPanTiltWnd(true, nullptr, this) }
{
    auto* layout = new QHBoxLayout(this);
    // Below the placeholder's title bar.
    layout->setContentsMargins(8, 30, 8, 6);
    layout->addWidget(m_picker, 0, Qt::AlignTop | Qt::AlignLeft);
    for (CPanTiltWnd* palette : m_panTilt) {
        layout->addWidget(palette, 0, Qt::AlignTop | Qt::AlignLeft);
        palette->hide();
    }
    layout->addStretch();
    m_picker->hide();
}

// May be called again: the old connections go first, so a move is not applied twice or to the
// former document. Null only disconnects. The handlers keep the bare pointer, so the document must
// outlive them or be replaced here first.
void CPresetsStandIn::SetDocument(CProjectDoc* document)
{
    m_document = document;
    for (CPanTiltWnd* palette : m_panTilt) {
        disconnect(palette, nullptr, this, nullptr);
        if (!document)
            continue;
        connect(palette, &CPanTiltWnd::posChanged, this,
            [document](uchar pan, uchar tilt, uchar panFine, uchar tiltFine) {
                document->ApplyPanTilt(pan, tilt, panFine, tiltFine);
            });
        connect(palette, &CPanTiltWnd::modeChanged, this,
            [document](int which, bool on) { document->SetPanTiltMode(which, on); });
    }
}

void CPresetsStandIn::SyncTouched(const CProjectDoc& document)
{
    const auto& groups = document.selectionGroups();
    if (groups[CProjectDoc::SelColor])
        ShowColorPanel();
    else
        HideColorPanel();

    CPanTiltWnd* wanted = nullptr;
    if (groups[CProjectDoc::SelPanTilt])
        wanted = m_panTilt[groups[CProjectDoc::Sel16Bit] ? 1 : 0];
    // Presets are loaded only when the palette changes; a new selection of the same kind just
    // updates the position below.
    if (wanted != m_shownPanTilt) {
        if (m_shownPanTilt)
            m_shownPanTilt->hide();
        m_shownPanTilt = wanted;
        if (wanted)
            wanted->LoadPosPresets();
    }
    if (!m_shownPanTilt)
        return;
    ReadPanTilt(document);
    ShowPanTilt();
}

// The palette shows the first selected fixture's first pan/tilt pair, without reporting it.
void CPresetsStandIn::ReadPanTilt(const CProjectDoc& document)
{
    // Without a usable first fixture the palette keeps the position it had.
    if (document.selectedFixtures().isEmpty())
        return;
    const CPatchFixture* fixture = document.selectedFixtures().first();
    if (!fixture || !fixture->profile || fixture->profile->pans.isEmpty()
        || fixture->profile->tilts.isEmpty())
        return;
    const CProjectProfile& profile = *fixture->profile;
    // Reads one byte at the fixture's address plus the channel's index, so address 10 and index 3
    // read 13. A null channel gives 0, which also covers a missing fine channel, as value(0) of an
    // empty list of pointers is null.
    const auto level = [&](const CProfileChannel* channel) {
        quint8 value = 0;
        if (channel)
            document.edit().ReadRange(
                fixture->universe, fixture->address + channel->index, &value, 1);
        return value;
    };
    const bool fine = profile.PairIs16Bit(0);
    m_shownPanTilt->SetPosition(level(profile.pans[0]), level(profile.tilts[0]),
        fine ? level(profile.panFines.value(0)) : 0, fine ? level(profile.tiltFines.value(0)) : 0,
        true);
}

void CPresetsStandIn::ShowPanTilt()
{
    if (m_shownPanTilt && !m_panTiltHidden)
        m_shownPanTilt->show();
}

CPanTiltWnd* CPresetsStandIn::PanTiltPanel() const
{
    // Tests isHidden rather than isVisible, so a palette that is up still counts while the window
    // around it is not shown.
    return m_shownPanTilt && !m_shownPanTilt->isHidden() ? m_shownPanTilt : nullptr;
}

void CPresetsStandIn::ShowPanTiltPanel()
{
    m_panTiltHidden = false;
    ShowPanTilt();
}

void CPresetsStandIn::HidePanTiltPanel()
{
    // The flag outlasts selection changes: SyncTouched may switch palettes meanwhile, but none
    // appears until ShowPanTiltPanel clears it.
    m_panTiltHidden = true;
    if (m_shownPanTilt)
        m_shownPanTilt->hide();
}

CColorPicker* CPresetsStandIn::ColorPanel() const
{
    return m_picker->isHidden() ? nullptr : m_picker;
}

void CPresetsStandIn::ShowColorPanel()
{
    // A picker that is already up is left alone, so its presets are reloaded only when it
    // reappears.
    if (!m_picker->isHidden())
        return;
    m_picker->LoadPresets();
    m_picker->show();
}

void CPresetsStandIn::HideColorPanel()
{
    m_picker->hide();
}
