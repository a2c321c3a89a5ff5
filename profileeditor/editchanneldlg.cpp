/*
 * Joins two sides of a dialog: the tab shown decides which palette list is current, and the chosen
 * item of that list is what Add and Update write into the rows on the right. Signals from the tabs
 * and rows set m_currentList and m_selectedRow, and those slots call UpdateActions, so the tool
 * bar follows both selections. Rows and presets are addressed by the same index. All edits go to
 * m_channel, a copy made in the constructor, so the caller's channel stays unchanged until it
 * takes that copy.
 */
#include "profileeditor/editchanneldlg.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/presetslist.h"
#include "controls/themepalette.h"
#include "profileeditor/arrowwnd.h"
#include "profileeditor/colortab.h"
#include "profileeditor/gobotab.h"
#include "profileeditor/othertab.h"
#include "profileeditor/profilepresetctrl.h"
#include "profileeditor/profilepresetswnd.h"
#include "profiles/profilechannel.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

CEditChannelDlg::CEditChannelDlg(
    const CProfileChannel& channel, CSettings* settings, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , m_channel(std::make_unique<CProfileChannel>(channel))
{
    setWindowTitle(channel.Name());
    setMinimumSize(680, 576);
    // A little wider at first, so that the rows' value edits fit without a horizontal scroll.
    resize(720, 576);
    setAutoFillBackground(true);
    setPalette(ThemePalette(parent));
    // The override cursor is a stack, so this call needs the matching restoreOverrideCursor at the
    // end. The wait is for the tabs: the gobo tab may have to read its picture folders.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    m_colorTab = new CColorTab(settings, this);
    m_goboTab = new CGoboTab(this);
    m_otherTab = new COtherTab(this);
    m_colorTab->setObjectName("ColorTab");
    m_goboTab->setObjectName("GoboTab");
    m_otherTab->setObjectName("OtherTab");
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("PresetTabs");
    m_tabs->setFixedWidth(400);
    m_tabs->addTab(m_colorTab, UiText(Txt::Colors));
    m_tabs->addTab(m_goboTab, UiText(Txt::Gobos));
    m_tabs->addTab(m_otherTab, UiText(Txt::Other));
    for (CPresetTab* tab : std::initializer_list<CPresetTab*> { m_colorTab, m_goboTab, m_otherTab })
        connect(tab, &CPresetTab::selChanged, this, &CEditChannelDlg::OnSelPresetChanged);

    m_addAction = MakeAction("Add", 38, &CEditChannelDlg::Add);
    m_removeAction = MakeAction("Remove", 42, &CEditChannelDlg::Remove);
    m_updateAction = MakeAction("Update", 85, &CEditChannelDlg::Update);
    m_copyAction = MakeAction("Copy", 53, &CEditChannelDlg::Copy);
    m_pasteAction = MakeAction("Paste", 54, &CEditChannelDlg::Paste);
    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->addActions(
        { m_addAction, m_removeAction, m_updateAction, m_copyAction, m_pasteAction });

    // The rows work on the copy through a plain pointer, while m_channel keeps the ownership.
    m_presetsWnd = new CProfilePresetsWnd(m_channel.get(), this);
    connect(m_presetsWnd, &CProfilePresetsWnd::selChanged, this,
        &CEditChannelDlg::OnSelPresetCtrlChanged);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName("PresetRows");
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setWidget(m_presetsWnd);

    auto* rowA = new QHBoxLayout;
    rowA->setContentsMargins(0, 0, 0, 0);
    rowA->setSpacing(0);
    rowA->addWidget(m_scrollArea);
    rowA->addWidget(new CArrowWnd(this));
    auto* columnB = new QVBoxLayout;
    columnB->setContentsMargins(0, 0, 0, 0);
    columnB->setSpacing(0);
    columnB->addWidget(m_toolBar);
    columnB->addLayout(rowA);
    auto* rowC = new QHBoxLayout;
    rowC->setContentsMargins(0, 0, 0, 0);
    rowC->setSpacing(6);
    rowC->addWidget(m_tabs);
    rowC->addLayout(columnB);

    // Enter in a value edit must not close the dialog: the default button is an invisible one.
    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    QPushButton* ok = buttons->addButton(UiText(Txt::Ok), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(UiText(Txt::Cancel), QDialogButtonBox::RejectRole);
    // An auto-default button becomes the default one when it gets the focus, and Enter would then
    // press it instead of the invisible button.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    // The help role leads to neither accepted nor rejected, so pressing this button leaves the
    // dialog open.
    QPushButton* sink = buttons->addButton(QString(), QDialogButtonBox::HelpRole);
    sink->setFixedWidth(0);
    sink->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(rowC);
    column->addSpacing(6);
    column->addWidget(buttons);

    UpdateActions();
    connect(m_tabs, &QTabWidget::currentChanged, this, &CEditChannelDlg::OnTabChanged);
    // The first tab follows the channel's type: 5 opens the colours, 8 the gobos and any other
    // type the third tab.
    const int first = channel.Type() == 5 ? 0 : channel.Type() == 8 ? 1 : 2;
    m_tabs->setCurrentIndex(first);
    // QTabWidget sends no currentChanged when the index stays the same, as with 0 here, so the
    // call by hand makes sure that m_currentList is set.
    OnTabChanged(first);
    QApplication::restoreOverrideCursor();
}

// Defined here because the header only forward declares the types its unique_ptrs delete. Members
// go before the child widgets, so m_channel is already deleted when the rows are destroyed, and
// their destructors must not read it.
CEditChannelDlg::~CEditChannelDlg() = default;

// Leaves m_channel null, so call it once, when editing is over: Channel() returns null from then
// on, and Copy reads through m_channel.
std::unique_ptr<CProfileChannel> CEditChannelDlg::TakeChannel()
{
    return std::move(m_channel);
}

// The icon word gives both the picture file and the object name: "Add" loads Add.png and names the
// action "AddPreset". The dialog owns the action.
QAction* CEditChannelDlg::MakeAction(const char* icon, int text, void (CEditChannelDlg::*slot)())
{
    auto* action = new QAction(
        QIcon(QString(":/BVProject/Images/Icons/%1.png").arg(icon)), UiText(text), this);
    action->setObjectName(QStringLiteral("%1Preset").arg(QLatin1String(icon)));
    connect(action, &QAction::triggered, this, slot);
    return action;
}

// Checks against the present row count too, since m_selectedRow is a plain index and can be left
// behind when rows go away.
bool CEditChannelDlg::HasSelectedRow() const
{
    return m_selectedRow >= 0 && m_selectedRow < m_presetsWnd->RowCount();
}

void CEditChannelDlg::UpdateActions()
{
    // Dropping an outdated index first lets the tests below rely on the sign alone.
    if (!HasSelectedRow())
        m_selectedRow = -1;
    const bool item = m_currentList && m_currentList->currentItem();
    const bool row = m_selectedRow >= 0;
    m_addAction->setEnabled(item);
    m_removeAction->setEnabled(item && row);
    m_updateAction->setEnabled(item && row);
    m_copyAction->setEnabled(row);
    // Paste needs no selected row, only an earlier Copy.
    m_pasteAction->setEnabled(m_clipboard != nullptr);
}

void CEditChannelDlg::Add()
{
    BVDrag::CPresetPayload preset;
    if (!m_currentList || !m_currentList->CurrentPixmap(preset))
        return;
    // The new preset goes right after the selected row: with row 2 selected it is asked for at
    // index 3. With no selection -1 is passed.
    const int index = HasSelectedRow() ? m_selectedRow + 1 : -1;
    const int placed = m_presetsWnd->CreatePreset(index, preset.kind, preset.name, preset.icon,
        preset.variant, preset.color, preset.color2, preset.picture);
    // A negative result means that no preset was placed, so there is nothing to scroll to.
    if (placed >= 0)
        EnsurePresetVisible(placed);
}

void CEditChannelDlg::Update()
{
    BVDrag::CPresetPayload preset;
    if (!HasSelectedRow() || !m_currentList || !m_currentList->CurrentPixmap(preset))
        return;
    // The payload's name is not passed on here, unlike in Add.
    m_presetsWnd->UpdatePreset(m_selectedRow, preset.kind, preset.icon, preset.variant,
        preset.color, preset.color2, preset.picture);
}

void CEditChannelDlg::Remove()
{
    if (!HasSelectedRow())
        return;
    m_presetsWnd->RemovePreset(m_presetsWnd->Row(m_selectedRow));
    // The old index would now point at the preset that moved into the gap, and a second Remove
    // would delete that one.
    m_selectedRow = -1;
    UpdateActions();
}

void CEditChannelDlg::Copy()
{
    if (!HasSelectedRow())
        return;
    // The clipboard holds a preset of its own, so later edits or the removal of the row do not
    // change what Paste inserts.
    m_clipboard = std::make_unique<CProfilePreset>(*m_channel->Presets()[m_selectedRow]);
    UpdateActions();
}

void CEditChannelDlg::Paste()
{
    if (!m_clipboard)
        return;
    // Each paste inserts a fresh copy, so the clipboard can be pasted again.
    auto copy = std::make_unique<CProfilePreset>(*m_clipboard);
    // A channel has at most one default preset, and the copied one may still be in the channel.
    copy->SetDefault(false);
    // The row is built on the raw pointer before InsertPreset is offered the preset. If the
    // insertion fails, the row is still ours and is deleted before the copy goes out of scope.
    CProfilePresetCtrl* row = m_presetsWnd->MakeRow(copy.get());
    int index = HasSelectedRow() ? m_selectedRow + 1 : -1;
    if (!m_presetsWnd->InsertPreset(index, copy, row, false))
        delete row;
}

void CEditChannelDlg::OnSelPresetCtrlChanged(int index)
{
    m_selectedRow = index;
    UpdateActions();
}

// A click can change the current list within the same tab, so the list is fetched again, whatever
// the argument says.
void CEditChannelDlg::OnSelPresetChanged(bool)
{
    OnTabChanged(m_tabs->currentIndex());
}

void CEditChannelDlg::OnTabChanged(int index)
{
    CPresetTab* tab = index == 0 ? static_cast<CPresetTab*>(m_colorTab)
        : index == 1             ? static_cast<CPresetTab*>(m_goboTab)
                                 : static_cast<CPresetTab*>(m_otherTab);
    m_currentList = tab->CurrentList();
    UpdateActions();
}

void CEditChannelDlg::EnsurePresetVisible(int index)
{
    // Index -1 stands for the highest index, which is the row shown at the top.
    CProfilePresetCtrl* row = m_presetsWnd->Row(index < 0 ? m_presetsWnd->RowCount() - 1 : index);
    if (!row)
        return;
    // The rows need their places before the view can scroll to one.
    m_presetsWnd->layout()->activate();
    m_scrollArea->ensureWidgetVisible(row, 50, 50);
}
