#include "effects/effectswnd.h"

#include "base/bvverify.h"
#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/bvscrollarea.h"
#include "controls/progressbar.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "effects/effecteditorfactory.h"
#include "effects/effectkinds.h"
#include "effects/effectshost.h"
#include "effects/effectsteps.h"
#include "effects/effecttracks.h"
#include "effects/effectwnd.h"

#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

CEffectsList::CEffectsList(QWidget* parent)
    : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(49, 49));
    setResizeMode(QListView::Adjust);
    setSpacing(10);
    setDragEnabled(false);
}

void CEffectsList::SetHint(const QString& hint)
{
    m_hint = hint;
    viewport()->update();
}

bool CEffectsList::ShowsHint() const
{
    for (int i = 0; i < count(); ++i) {
        if (!item(i)->isHidden())
            return false;
    }
    return true;
}

void CEffectsList::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    if (!ShowsHint())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int margin = 16;
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
        Qt::AlignCenter | Qt::TextWordWrap, m_hint);
}

void CEffectsList::dragEnterEvent(QDragEnterEvent* event)
{
    event->ignore();
}

void CEffectsList::dropEvent(QDropEvent* event)
{
    event->ignore();
}

CEffectsWnd::CEffectsWnd(CProjectDoc* document, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
{
    setObjectName("CEffectsWndClass");
    resize(400, 300);
    setMinimumHeight(100);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // An editor higher than the pane scrolls by the scroll bar only: a wheel turn the editor
    // leaves unused would bring one of its boxes or sliders under a pointer held still.
    m_scrollArea = new CBVScrollArea(this);
    m_scrollArea->setWidgetResizable(true);
    m_list = new CEffectsList;
    for (const EffectKinds::CKind& kind : EffectKinds::kKinds)
        AddItem(QStringLiteral(":/BVProject/Images/Effects/%1.png").arg(kind.icon), kind.type);
    m_scrollArea->setWidget(m_list);
    m_layout->addWidget(m_scrollArea);
    m_buttons = new CTextButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->hide();
    connect(m_list, &QListWidget::itemClicked, this, &CEffectsWnd::OnSelChanged);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CEffectsWnd::OnOk);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CEffectsWnd::OnCancel);
    Retranslate();
}

CEffectsWnd::~CEffectsWnd()
{
    CloseEditor();
}

void CEffectsWnd::AddItem(const QString& icon, int type)
{
    auto* item = new QListWidgetItem(QIcon(icon), QString(), m_list);
    item->setTextAlignment(Qt::AlignHCenter);
    item->setFlags(Qt::ItemIsEnabled);
    item->setData(Qt::UserRole, type);
    item->setHidden(true);
    m_items.append(item);
}

QListWidgetItem* CEffectsWnd::Item(int type) const
{
    for (QListWidgetItem* item : m_items) {
        if (item->data(Qt::UserRole).toInt() == type)
            return item;
    }
    return nullptr;
}

void CEffectsWnd::Retranslate()
{
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->setText(UiText(EffectKinds::kKinds[i].text));
    ShowHint();
    m_buttons->Retranslate();
    if (!m_editor)
        FitListWidth();
}

// The Presets tab beside the pane takes from it the width its palettes need (see CPaneRoom):
// the list then lays its kinds out in fewer columns, each kind whole down to the widest alone.
void CEffectsWnd::FitListWidth()
{
    int widest = 0;
    for (int row = 0; row < m_list->count(); ++row)
        widest = std::max(widest, m_list->sizeHintForIndex(m_list->model()->index(row, 0)).width());
    const int list = widest + 2 * m_list->spacing() + 2 * m_list->frameWidth()
        + m_list->verticalScrollBar()->sizeHint().width();
    setMinimumWidth(std::min(ListWidth, list + 2 * m_scrollArea->frameWidth()));
    setMaximumWidth(ListWidth);
}

// The hint names the first thing the kinds wait for: selected fixtures, then a scene or
// program to write the effect into; with both, the fixtures have no kind in common.
void CEffectsWnd::ShowHint()
{
    int hint = Txt::NoCommonEffects;
    if (!m_document || m_document->selectedFixtures().isEmpty())
        hint = Txt::EffectsHint;
    else if (!m_document->currentItem())
        hint = Txt::ChooseSceneOrProgram;
    m_list->SetHint(UiText(hint));
}

void CEffectsWnd::UpdateAvailableEffects()
{
    m_available = m_document ? AvailableEffects(*m_document) : CAvailableEffects();
    for (QListWidgetItem* item : m_items) {
        const int type = item->data(Qt::UserRole).toInt();
        item->setHidden(!(m_available.Allows(type) && HasEffectEditor(type)));
    }
    ShowHint();
}

void CEffectsWnd::DisableEditing()
{
    m_scrollArea->setEnabled(false);
    if (m_buttons->isVisible())
        m_buttons->setEnabled(false);
}

void CEffectsWnd::EnableEditing()
{
    m_scrollArea->setEnabled(true);
    if (m_buttons->isVisible())
        m_buttons->setEnabled(true);
}

void CEffectsWnd::OnSelChanged(QListWidgetItem* item)
{
    if (!item || m_editor || !m_document)
        return;
    const int type = item->data(Qt::UserRole).toInt();
    // A kind the selection does not allow, or without an editor, is never shown; a stale
    // click on it opens nothing.
    if (!m_available.Allows(type) || !HasEffectEditor(type))
        return;
    OpenEditor(type);
}

void CEffectsWnd::OpenEditor(int type)
{
    const EffectKinds::CKind* kind = EffectKinds::Find(type);
    BV_VERIFY(kind)
    {
        return;
    }
    m_document->SetHold(true); // nothing records or plays while an effect is edited
    if (m_host)
        m_host->EnableEditing(false);
    ApplyNeutralLevels(*kind);
    if (m_scrollArea->widget() == m_list) {
        m_list->hide();
        m_scrollArea->takeWidget();
        m_list->setParent(this);
    }
    EffectTracks::Build(m_generator, m_document->selectedFixtures(), m_available.selectedMatrix,
        kind->perBeam, m_available.dimmerMode);
    ShowPanelsFor(*kind);

    CEffectContext context;
    context.document = m_document;
    context.generator = &m_generator;
    context.matrix = m_available.selectedMatrix;
    context.picker = m_panels ? m_panels->ColorPanel() : nullptr;
    context.dimmerMode = m_available.dimmerMode;
    m_editor = CreateEffectEditor(type, context, nullptr);
    BV_VERIFY(m_editor)
    {
        ShowEffectList();
        return;
    }
    m_editorType = type;
    if (m_host)
        m_host->RegisterPreview(m_editor);
    m_scrollArea->setWidget(m_editor);
    SetEffectFlags(*kind);

    m_layout->addWidget(m_buttons);
    m_buttons->setEnabled(true);
    m_buttons->show();
    FitEditorHeight(); // which may choose the editor's layout
    FitEditorWidth();
}

void CEffectsWnd::FitEditorWidth()
{
    // The list's width is too narrow for several editors at the system font: the pane takes
    // the editor's width and its scroll bar, so that no editor scrolls sideways.
    const int frame = 2 * m_scrollArea->frameWidth();
    const int scrollBar = m_scrollArea->verticalScrollBar()->sizeHint().width();
    const int needed
        = m_editor->sizeHint().expandedTo(m_editor->minimumSizeHint()).width() + frame + scrollBar;
    setFixedWidth(std::max(ListWidth, needed));
}

// The panes above or below give the pane the height the editor and its buttons need (see
// CPaneRoom).
void CEffectsWnd::FitEditorHeight()
{
    if (isVisible())
        m_height.Hold(LayOutEditorForHeight());
}

// An editor that would still be short of height with all the panes above can give is laid out
// tighter first; laid out once for a room, it keeps its layout while the room stays.
int CEffectsWnd::LayOutEditorForHeight()
{
    const int around
        = 2 * m_scrollArea->frameWidth() + m_layout->spacing() + m_buttons->sizeHint().height();
    const int room = height() + m_height.Spare() - around;
    if (room != m_editorRoom) {
        m_editor->FitToHeight(room);
        m_editorRoom = room;
    }
    return m_editor->minimumSizeHint().height() + around - (height() - m_height.Taken());
}

// The open editor follows once the resize has reached every pane, posted once for a burst of
// resizes (what it takes resizes the pane again).
void CEffectsWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_editor || m_followPosted)
        return;
    m_followPosted = true;
    QMetaObject::invokeMethod(this, &CEffectsWnd::FollowResize, Qt::QueuedConnection);
}

// The open editor is laid out for the window's new size as when it opened, and keeps the
// height it needs.
void CEffectsWnd::FollowResize()
{
    m_followPosted = false;
    if (!m_editor || !isVisible())
        return;
    m_height.Follow(LayOutEditorForHeight());
    FitEditorWidth();
}

void CEffectsWnd::ApplyNeutralLevels(const EffectKinds::CKind& kind)
{
    const CScene* item = m_document->currentItem();
    if (item && item->IsProgram())
        return; // a program keeps the levels it drives
    m_document->ApplyToSelection(false, kind.centre, kind.otherDefaults);
}

void CEffectsWnd::ShowPanelsFor(const EffectKinds::CKind& kind)
{
    if (!m_panels)
        return;
    if (kind.tracks == CEffectGenerator::PositionTracks) {
        m_panTiltPanelHidden = true;
        m_panels->HidePanTiltPanel();
    } else if (m_available.dimmerMode && kind.tracks == CEffectGenerator::ColorTracks) {
        // Dimmer-only fixtures show no colour panel; the colour editors need one.
        m_colorPanelShown = true;
        m_panels->ShowColorPanel();
    }
}

void CEffectsWnd::RestorePanels()
{
    if (!m_panels)
        return;
    if (m_colorPanelShown) {
        m_panels->HideColorPanel();
        m_colorPanelShown = false;
    }
    if (m_panTiltPanelHidden) {
        m_panels->ShowPanTiltPanel();
        m_panTiltPanelHidden = false;
    }
}

void CEffectsWnd::SetEffectFlags(const EffectKinds::CKind& kind)
{
    // A curve drives the channels its rows name, so it filters none.
    if (kind.tracks == CEffectGenerator::ColorTracks) {
        m_document->SetChannelFilters(true, m_available.dimmerMode, false);
    } else if (kind.tracks == CEffectGenerator::PositionTracks) {
        m_document->SetChannelFilters(false, false, true);
    }
}

void CEffectsWnd::ClearEffectFlags()
{
    m_document->SetChannelFilters(false, false, false);
    m_document->SetHold(false);
}

void CEffectsWnd::ShowEffectList()
{
    if (m_editor) {
        if (m_host)
            m_host->RegisterPreview(nullptr);
        m_editor->hide();
        m_scrollArea->takeWidget();
        delete m_editor;
        m_editor = nullptr;
        m_editorType = 0;
        m_editorRoom = -1;
    }
    // The tracks point at the selected fixtures; none is kept past the edit.
    m_generator.SetTrackCount(0);
    if (!m_buttons->isHidden()) {
        m_layout->removeWidget(m_buttons);
        m_buttons->hide();
    }
    if (m_scrollArea->widget() != m_list) {
        m_scrollArea->setWidget(m_list);
        m_list->show();
    }
    FitListWidth();
    // The palettes put back first take again the room they need: the editor's goes back to the
    // panes above only where they do not.
    RestorePanels();
    m_height.GiveBack();
    if (m_host)
        m_host->EnableEditing(true);
    if (m_document) {
        ClearEffectFlags();
        m_document->LeaveEffectMode();
    }
}

void CEffectsWnd::CloseEditor()
{
    if (m_editor)
        ShowEffectList();
}

void CEffectsWnd::OnOk()
{
    if (!AwaitRead())
        return; // cancelled: the editor stays open on the effect
    const int written = WriteEffectSteps();
    if (written < 0)
        return; // cancelled: the editor stays open on the effect
    ShowEffectList();
    if (m_host) {
        if (written > 0)
            m_host->StepsWritten();
        m_host->RefreshSteps();
    }
}

bool CEffectsWnd::AwaitRead()
{
    if (!m_editor || !m_editor->ReadPending())
        return true;
    // The read is bounded in time; meanwhile the window keeps drawing and the show keeps
    // playing, but nothing may change the effect, the selection or the item.
    QProgressDialog progress(UiText(Txt::CreatingSteps), UiText(Txt::Cancel), 0, 0, this);
    PrepareProgress(progress, Qt::WindowModal);
    connect(&progress, &QProgressDialog::canceled, &progress, &QDialog::reject);
    connect(m_editor, &CEffectWnd::readLanded, &progress, &QDialog::accept);
    m_converting = true;
    const int result = Dialogs().Exec(&progress);
    m_converting = false;
    return result == QDialog::Accepted && m_editor && !m_editor->ReadPending();
}

int CEffectsWnd::WriteEffectSteps()
{
    CScene* item = m_document ? m_document->currentItem() : nullptr;
    if (!item || !m_generator.Effect())
        return 0;
    // An editor that does not recompute on every change (the pan/tilt figure) brings its
    // tracks up to date first.
    if (m_editor && m_editor->NeedsCompute())
        m_generator.Compute();
    const bool programWithSteps = item->IsProgram() && !item->Steps().isEmpty();
    const int index = EffectSteps::InsertionIndex(*item);
    EffectSteps::CConversion conversion(
        m_generator, *m_document, *item, index, m_available.selectedMatrix, m_available.dimmerMode);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool quick = conversion.Advance(SliceRecords);
    QGuiApplication::restoreOverrideCursor();
    if (!quick && !ConvertWithProgress(conversion))
        return -1;
    const int written = conversion.Land();
    // A program's new steps start from what its first step drives; with nothing inserted the
    // step at the index is an old one and keeps its values.
    if (programWithSteps && written > 0)
        item->CopyStepValues(item->Steps().first(), item->Steps().value(index));
    item->UpdateDuration();
    return written;
}

bool CEffectsWnd::ConvertWithProgress(EffectSteps::CConversion& conversion)
{
    QProgressDialog progress(
        UiText(Txt::CreatingSteps), UiText(Txt::Cancel), 0, conversion.StepCount(), this);
    // The window keeps drawing and the show keeps playing, but nothing may change the effect,
    // the selection or the item until the steps land.
    PrepareProgress(progress, Qt::WindowModal, conversion.BuiltSteps());
    connect(&progress, &QProgressDialog::canceled, &progress, &QDialog::reject);
    m_generator.SetHeld(true);
    m_converting = true;
    QTimer slices;
    bool inSlice = false; // a modal progress bar's update turns the event loop itself
    connect(&slices, &QTimer::timeout, &progress, [&] {
        if (inSlice)
            return;
        inSlice = true;
        if (conversion.Advance(SliceRecords)) {
            slices.stop();
            progress.accept();
        } else {
            progress.setValue(conversion.BuiltSteps());
        }
        inSlice = false;
    });
    slices.start(0);
    const int result = Dialogs().Exec(&progress);
    slices.stop();
    m_converting = false;
    m_generator.SetHeld(false);
    return result == QDialog::Accepted && conversion.Finished();
}

void CEffectsWnd::OnCancel()
{
    ShowEffectList();
    if (m_host)
        m_host->RefreshSteps();
}
