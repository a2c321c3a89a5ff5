#include "live/presetswnd.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/bvscrollarea.h"
#include "controls/colorpicker.h"
#include "core/projectdoc.h"
#include "live/dmxpresetswnd.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>

CPresetsWnd::CPresetsWnd(CProjectDoc& doc, CSettings* settings, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_scroll(new CBVScrollArea)
    , m_strip(new CDmxPresetsWnd(doc, settings))
    , m_hint(new QLabel(this))
{
    if (objectName().isEmpty())
        setObjectName("CPresetsWndClass");
    resize(400, 300);
    setBaseSize(400, 300);
    setWindowTitle(QCoreApplication::translate("CPresetsWndClass", "CPresetsWnd"));
    setAutoFillBackground(true);
    // The tab around the pane frames it already: a frame of its own took two rows of pixels
    // from a main window that fits a 1366 x 768 screen with few to spare.
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setWidget(m_strip);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scroll);
    // Drawn as the effects pane draws its own, in place of an empty strip.
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    m_hint->setContentsMargins(16, 16, 16, 16);
    m_hint->setForegroundRole(QPalette::PlaceholderText);
    m_hint->setText(UiText(Txt::NoCommonPresets));
    m_hint->hide();
    layout->addWidget(m_hint);
    // A palette put up or taken down by itself (an effect editor lends or hides one) changes the
    // room the strip needs; a new selection's palettes are fitted once they are all built.
    connect(m_strip, &CDmxPresetsWnd::panelsChanged, this, [this] {
        if (m_rebuilding)
            FitStrip();
        else
            FitRoom();
        ShowHint();
    });
    // High enough for the colour picker whole; a taller palette (pan/tilt) takes height from
    // the panes above or is laid out compact, so that the main window still fits a 1366 x 768
    // screen.
    setMinimumHeight(CColorPicker::MinimumHeight
        + m_scroll->horizontalScrollBar()->sizeHint().height() + 2 * m_scroll->frameWidth());
}

bool CPresetsWnd::SelectionDiffers() const
{
    const auto& flags = m_doc.selectionGroups();
    if (!std::equal(flags.begin(), flags.end(), m_flags.begin()))
        return true;
    // Another record of the same name and mode (a profile replaced since) differs too: the
    // panels built for the old one point into it.
    const CProjectProfile* profile = m_doc.firstSelectedProfile();
    return !m_profile || m_profile != profile || !CProjectDoc::SameNameAndId(m_profile, profile);
}

void CPresetsWnd::SyncTouched()
{
    const auto& flags = m_doc.selectionGroups();
    const bool anyPanel = flags[CProjectDoc::SelColor] || flags[CProjectDoc::SelPanTilt]
        || flags[CProjectDoc::SelPresets] || flags[CProjectDoc::SelBeamDimmer]
        || flags[CProjectDoc::SelMasterDimmer];
    ShowHint(); // for the fixtures selected now; again whenever the panels change
    if (SelectionDiffers()) {
        std::copy(flags.begin(), flags.end(), m_flags.begin());
        m_fixture = m_doc.firstSelected();
        m_profile = m_doc.firstSelectedProfile();
        m_rebuilding = true;
        m_strip->ClearPanels();
        if (anyPanel)
            m_strip->BuildPanels();
        m_rebuilding = false;
        FitRoom();
        if (!anyPanel)
            return;
    } else if (!anyPanel) {
        return;
    }
    m_strip->ReadSelectedValues();
    m_strip->ShowActivationModes();
}

void CPresetsWnd::ResetTouched()
{
    m_flags.fill(0);
    m_fixture = nullptr;
    m_profile = nullptr;
    m_rebuilding = true;
    m_strip->ClearPanels();
    m_strip->DeleteSelPresets();
    m_rebuilding = false;
    FitRoom();
    ShowHint();
}

void CPresetsWnd::RefreshAll()
{
    m_strip->RetranslateUi();
    m_hint->setText(UiText(Txt::NoCommonPresets));
}

// The strip fits the new room at once; the room taken follows once the resize has reached
// every pane, posted once for a burst of resizes (the take resizes the tab again).
void CPresetsWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitStrip();
    if (m_followPosted)
        return;
    m_followPosted = true;
    QMetaObject::invokeMethod(this, &CPresetsWnd::FollowResize, Qt::QueuedConnection);
}

void CPresetsWnd::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FitRoom();
}

// While the strip shows panels, the panes above give the tab the height the panels need as
// set, and then the effects pane the width they need in that height (see CPaneRoom); they have
// it back when the strip shows none.
void CPresetsWnd::FitRoom()
{
    m_height.Hold(ExtraHeight());
    m_width.Hold(ExtraWidth());
    FitStrip();
}

// A tab hidden meanwhile keeps its room until it shows again.
void CPresetsWnd::FollowResize()
{
    m_followPosted = false;
    if (!isVisible())
        return;
    m_height.Follow(ExtraHeight());
    m_width.Follow(ExtraWidth());
    FitStrip();
}

int CPresetsWnd::ExtraHeight()
{
    if (!isVisible() || m_strip->Panels().isEmpty())
        return 0;
    const int room = m_scroll->maximumViewportSize().height() - m_height.Taken();
    return m_strip->FullSize().height() - room;
}

int CPresetsWnd::ExtraWidth()
{
    if (!isVisible() || m_strip->Panels().isEmpty())
        return 0;
    const QSize room = m_scroll->maximumViewportSize();
    return m_strip->WidthFor(room.height()) - (room.width() - m_width.Taken());
}

// A hidden tab has no room to fit yet: the strip is fitted when the tab shows.
void CPresetsWnd::FitStrip()
{
    if (isVisible())
        m_strip->FitTo(m_scroll->maximumViewportSize());
}

QString CPresetsWnd::Hint() const
{
    return m_hint->isHidden() ? QString() : m_hint->text();
}

void CPresetsWnd::ShowHint()
{
    const bool shown = m_strip->Panels().isEmpty() && !m_doc.selectedFixtures().isEmpty();
    m_hint->setVisible(shown);
    m_scroll->setVisible(!shown);
}

int CPresetsWnd::ScrollPos() const
{
    const QScrollBar* bar = m_scroll->horizontalScrollBar();
    return bar ? bar->value() : 0;
}

void CPresetsWnd::SetScrollPos(int position)
{
    if (QScrollBar* bar = m_scroll->horizontalScrollBar())
        bar->setValue(position);
}
