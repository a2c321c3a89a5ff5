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

CEditChannelDlg::CEditChannelDlg(const CProfileChannel& channel, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , m_channel(std::make_unique<CProfileChannel>(channel))
{
    setWindowTitle(channel.name);
    setMinimumSize(680, 576);
    // A little wider at first, so that the rows' value edits fit without a horizontal scroll.
    resize(720, 576);
    setAutoFillBackground(true);
    setPalette(ThemePalette());
    QApplication::setOverrideCursor(Qt::WaitCursor);

    colorTab = new CColorTab(this);
    goboTab = new CGoboTab(this);
    otherTab = new COtherTab(this);
    tabs = new QTabWidget(this);
    tabs->setFixedWidth(400);
    tabs->addTab(colorTab, UiText(Txt::Colors));
    tabs->addTab(goboTab, UiText(Txt::Gobos));
    tabs->addTab(otherTab, UiText(Txt::Other));
    for (CPresetTab* tab : std::initializer_list<CPresetTab*> { colorTab, goboTab, otherTab })
        connect(tab, &CPresetTab::selChanged, this, &CEditChannelDlg::OnSelPresetChanged);

    addAction = MakeAction("Add", 38, &CEditChannelDlg::Add);
    removeAction = MakeAction("Remove", 42, &CEditChannelDlg::Remove);
    updateAction = MakeAction("Update", 85, &CEditChannelDlg::Update);
    copyAction = MakeAction("Copy", 53, &CEditChannelDlg::Copy);
    pasteAction = MakeAction("Paste", 54, &CEditChannelDlg::Paste);
    toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(24, 24));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar->addActions({ addAction, removeAction, updateAction, copyAction, pasteAction });

    presetsWnd = new CProfilePresetsWnd(m_channel.get(), this);
    connect(presetsWnd, &CProfilePresetsWnd::selChanged, this,
        &CEditChannelDlg::OnSelPresetCtrlChanged);
    scrollArea = new QScrollArea(this);
    scrollArea->setWidgetResizable(true);
    scrollArea->setWidget(presetsWnd);

    auto* rowA = new QHBoxLayout;
    rowA->setContentsMargins(0, 0, 0, 0);
    rowA->setSpacing(0);
    rowA->addWidget(scrollArea);
    rowA->addWidget(new CArrowWnd(this));
    auto* columnB = new QVBoxLayout;
    columnB->setContentsMargins(0, 0, 0, 0);
    columnB->setSpacing(0);
    columnB->addWidget(toolBar);
    columnB->addLayout(rowA);
    auto* rowC = new QHBoxLayout;
    rowC->setContentsMargins(0, 0, 0, 0);
    rowC->setSpacing(6);
    rowC->addWidget(tabs);
    rowC->addLayout(columnB);

    // Enter in a value edit must not close the dialog: the default button is an invisible one.
    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    QPushButton* ok = buttons->addButton(UiText(Txt::Ok), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(UiText(Txt::Cancel), QDialogButtonBox::RejectRole);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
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
    connect(tabs, &QTabWidget::currentChanged, this, &CEditChannelDlg::OnTabChanged);
    const int first = channel.type == 5 ? 0 : channel.type == 8 ? 1 : 2;
    tabs->setCurrentIndex(first);
    OnTabChanged(first);
    QApplication::restoreOverrideCursor();
}

CEditChannelDlg::~CEditChannelDlg() = default;

std::unique_ptr<CProfileChannel> CEditChannelDlg::TakeChannel()
{
    return std::move(m_channel);
}

QAction* CEditChannelDlg::MakeAction(const char* icon, int text, void (CEditChannelDlg::*slot)())
{
    auto* action = new QAction(
        QIcon(QString(":/BVProject/Images/Icons/%1.png").arg(icon)), UiText(text), this);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

bool CEditChannelDlg::HasSelectedRow() const
{
    return selectedRow >= 0 && selectedRow < presetsWnd->RowCount();
}

void CEditChannelDlg::UpdateActions()
{
    if (!HasSelectedRow())
        selectedRow = -1;
    const bool item = currentList && currentList->currentItem();
    const bool row = selectedRow >= 0;
    addAction->setEnabled(item);
    removeAction->setEnabled(item && row);
    updateAction->setEnabled(item && row);
    copyAction->setEnabled(row);
    pasteAction->setEnabled(m_clipboard != nullptr);
}

void CEditChannelDlg::Add()
{
    BVDrag::CPresetPayload preset;
    if (!currentList || !currentList->CurrentPixmap(preset))
        return;
    const int index = HasSelectedRow() ? selectedRow + 1 : -1;
    const int placed = presetsWnd->CreatePreset(index, preset.kind, preset.name, preset.icon,
        preset.variant, preset.color, preset.color2, preset.picture);
    if (placed >= 0)
        EnsurePresetVisible(placed);
}

void CEditChannelDlg::Update()
{
    BVDrag::CPresetPayload preset;
    if (!HasSelectedRow() || !currentList || !currentList->CurrentPixmap(preset))
        return;
    presetsWnd->UpdatePreset(selectedRow, preset.kind, preset.icon, preset.variant, preset.color,
        preset.color2, preset.picture);
}

void CEditChannelDlg::Remove()
{
    if (!HasSelectedRow())
        return;
    presetsWnd->RemovePreset(presetsWnd->Row(selectedRow));
    selectedRow = -1;
    UpdateActions();
}

void CEditChannelDlg::Copy()
{
    if (!HasSelectedRow())
        return;
    m_clipboard = std::make_unique<CProfilePreset>(*m_channel->presets[selectedRow]);
    UpdateActions();
}

void CEditChannelDlg::Paste()
{
    if (!m_clipboard)
        return;
    auto copy = std::make_unique<CProfilePreset>(*m_clipboard);
    copy->isDefault = false;
    CProfilePresetCtrl* row = presetsWnd->MakeRow(copy.get());
    int index = HasSelectedRow() ? selectedRow + 1 : -1;
    if (!presetsWnd->InsertPreset(index, copy, row, false))
        delete row;
}

void CEditChannelDlg::OnSelPresetCtrlChanged(int index)
{
    selectedRow = index;
    UpdateActions();
}

void CEditChannelDlg::OnSelPresetChanged(bool)
{
    OnTabChanged(tabs->currentIndex());
}

void CEditChannelDlg::OnTabChanged(int index)
{
    CPresetTab* tab = index == 0 ? static_cast<CPresetTab*>(colorTab)
        : index == 1             ? static_cast<CPresetTab*>(goboTab)
                                 : static_cast<CPresetTab*>(otherTab);
    currentList = tab->currentList;
    UpdateActions();
}

void CEditChannelDlg::EnsurePresetVisible(int index)
{
    CProfilePresetCtrl* row = presetsWnd->Row(index < 0 ? presetsWnd->RowCount() - 1 : index);
    if (!row)
        return;
    // The rows need their places before the view can scroll to one.
    presetsWnd->layout()->activate();
    scrollArea->ensureWidgetVisible(row, 50, 50);
}
