/*
 * Builds the patch page's controls and carries a choice of profile, universe, start and number
 * through to items in the working patch. The profile and universe decide the free starts, and the
 * chosen start decides how many fixtures fit, so RefreshFirstChannels has to run before
 * RefreshFixtureCounts. OnPatch and OnMatrix add items to m_working and then refill both lists
 * from it. Free channels are not stored but worked out from the items when asked for, and
 * m_filling keeps the two refills from setting each other off through their combo signals.
 */
#include "patch/patchtab.h"

#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/dipswitchctrl.h"
#include "core/projectdoc.h"
#include "patch/matrixdlg.h"
#include "patch/matrixwnd.h"
#include "patch/patchwnd.h"
#include "profileeditor/profileslist.h"
#include "profiles/projectprofile.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The column of the choice and the library, as set; wider where a language's labels need it.
constexpr int ColumnWidth = 280;

QPushButton* Button(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    // Push buttons in a dialog are auto-default in Qt, so Enter in the name field could press one.
    button->setAutoDefault(false);
    return button;
}
}

CPatchTab::CPatchTab(CProjectDoc& doc, int channelsPerUniverse, QWidget* parent)
    : CPatchPage(parent)
    , m_channelsPerUniverse(channelsPerUniverse)
    , m_doc(doc)
    , m_working(std::make_unique<CWorkingPatch>())
{
    setMinimumSize(840, 500);
    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    CreateActions();
    // The editing commands come before the address picture; a spacer pushes it to the end.
    auto* spacer = new QWidget(m_toolBar);
    spacer->setFixedHeight(24);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_toolBar->addWidget(spacer);
    m_addressPicture = new CDipSwitchCtrl(m_toolBar);
    m_toolBar->addWidget(m_addressPicture);

    auto* left = new QVBoxLayout;
    left->addWidget(BuildChoice());
    left->addWidget(BuildLibrary(), 1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_toolBar);
    right->addWidget(BuildUniverses(), 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // The signals are connected further down, so this first filling runs none of the slots;
    // OnManufacturerChanged is therefore called directly, once the controls exist.
    FillUniverses();
    m_universeCombo->setCurrentIndex(0);
    OnManufacturerChanged(0);
    m_currentRadio->setChecked(true);

    // pressed and textEdited come from the user and not from setChecked or setText, so SetMode and
    // SetName do not run these slots.
    connect(m_currentRadio, &QRadioButton::pressed, this, &CPatchTab::OnRadioCurrent);
    connect(m_listRadio, &QRadioButton::pressed, this, &CPatchTab::OnRadioList);
    connect(m_nameEdit, &QLineEdit::textEdited, this, &CPatchTab::OnNameEdited);
    connect(m_universeCombo, &QComboBox::currentIndexChanged, this, &CPatchTab::OnUniverseChanged);
    connect(
        m_firstChannelCombo, &QComboBox::currentIndexChanged, this, &CPatchTab::On1stChanChanged);
    connect(m_numberCombo, &QComboBox::currentIndexChanged, this, &CPatchTab::OnNbFixtChanged);
    connect(m_manufacturerCombo, &QComboBox::currentIndexChanged, this,
        &CPatchTab::OnManufacturerChanged);
    connect(m_matrixButton, &QPushButton::pressed, this, &CPatchTab::OnMatrix);
    connect(m_patchButton, &QPushButton::pressed, this, &CPatchTab::OnPatch);
    connect(m_importButton, &QPushButton::pressed, this, &CPatchTab::OnImportProfile);
    connect(m_profileList, &QListWidget::currentItemChanged, this, &CPatchTab::OnSelProfileChanged);
    connect(
        m_profileList, &QListWidget::itemDoubleClicked, this, &CPatchTab::OnSelProfileDblClicked);
    connect(m_universeTabs, &QTabWidget::currentChanged, this, &CPatchTab::OnTabChanged);
}

CPatchTab::~CPatchTab() = default;

QWidget* CPatchTab::BuildChoice()
{
    auto* box = new QWidget(this);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    m_currentRadio = new QRadioButton(UiText(Txt::PatchCurrentProfile), box);
    m_listRadio = new QRadioButton(UiText(Txt::PatchFromList), box);
    // The tab sets the radios itself: a failed switch to the list keeps the current one.
    m_currentRadio->setAutoExclusive(false);
    m_listRadio->setAutoExclusive(false);
    m_nameEdit = new QLineEdit(box);
    m_universeCombo = new QComboBox(box);
    m_firstChannelCombo = new QComboBox(box);
    m_numberCombo = new QComboBox(box);
    m_matrixButton = Button(UiText(Txt::Matrix), box);
    m_patchButton = Button(UiText(Txt::Patch), box);
    m_matrixButton->setEnabled(false);
    m_patchButton->setEnabled(false);
    int row = 0;
    layout->addWidget(m_currentRadio, row++, 0, 1, 2);
    layout->addWidget(new QLabel(UiText(Txt::Name), box), row, 0);
    layout->addWidget(m_nameEdit, row++, 1);
    layout->addWidget(m_listRadio, row++, 0, 1, 2);
    layout->addWidget(new QLabel(UiText(Txt::DmxUniverse), box), row, 0);
    layout->addWidget(m_universeCombo, row++, 1);
    layout->addWidget(new QLabel(UiText(Txt::FirstDmxChannel), box), row, 0);
    layout->addWidget(m_firstChannelCombo, row++, 1);
    layout->addWidget(new QLabel(UiText(Txt::FixtureCount), box), row, 0);
    layout->addWidget(m_numberCombo, row++, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_matrixButton);
    buttons->addWidget(m_patchButton);
    layout->addLayout(buttons, row, 0, 1, 2);
    // As wide as set, else as its labels and lists need: "Anzahl der Scheinwerfer" was cut.
    box->setMinimumWidth(ColumnWidth);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return box;
}

QWidget* CPatchTab::BuildLibrary()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    m_manufacturerLabel = new QLabel(box);
    m_importButton = Button(QStringLiteral("..."), box);
    m_importButton->setFixedWidth(std::max(30, m_importButton->sizeHint().width()));
    auto* header = new QHBoxLayout;
    header->addWidget(m_manufacturerLabel, 1);
    header->addWidget(m_importButton);
    m_manufacturerCombo = new QComboBox(box);
    m_profileList = new CProfilesList(box);
    layout->addLayout(header);
    layout->addWidget(m_manufacturerCombo);
    layout->addWidget(m_profileList, 1);
    // The column's width, which the choice above sets: long profile names do not widen it.
    box->setMinimumWidth(ColumnWidth);
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return box;
}

QWidget* CPatchTab::BuildUniverses()
{
    m_universeTabs = new QTabWidget(this);
    m_universeTabs->setTabPosition(QTabWidget::South);
    const QIcon xlr(QStringLiteral(":/BVProject/Images/Icons/XLR.png"));
    // Tab k, grid k and entry k of the universe combo all stand for universe k. ShownUniverse and
    // ShowUniverse pass the index through unchanged, so the order must stay the same in all three.
    for (int k = 0; k < PatchFit::UniverseCount; ++k) {
        QWidget* grid = new CPatchWnd(k, m_channelsPerUniverse, this);
        m_grids.append(grid);
        m_universeTabs->addTab(grid, xlr, QStringLiteral("#%1").arg(k + 1));
    }
    return m_universeTabs;
}

void CPatchTab::FillUniverses()
{
    // Clearing and the first addItem both change the current index; unblocked, that would run
    // OnUniverseChanged on a half-filled list.
    const QSignalBlocker blocker(m_universeCombo);
    m_universeCombo->clear();
    for (int k = 1; k <= PatchFit::UniverseCount; ++k)
        m_universeCombo->addItem(QStringLiteral("%1 %2").arg(UiText(Txt::DmxUniverse)).arg(k));
}

QString CPatchTab::Name() const
{
    return m_nameEdit->text();
}

void CPatchTab::SetName(const QString& name)
{
    m_nameEdit->setText(name);
}

// The radios are not auto-exclusive, so both are set here. m_profileToPatch is left alone: the
// caller sets the profile that goes with the mode.
void CPatchTab::SetMode(int newMode)
{
    m_mode = newMode;
    m_currentRadio->setChecked(m_mode == CurrentProfileMode);
    m_listRadio->setChecked(m_mode == ListMode);
}

void CPatchTab::PatchEditedProfile()
{
    m_editedProfileInUse = false;
    SetMode(CurrentProfileMode);
    m_profileToPatch = EditedProfile();
}

void CPatchTab::SetCurrentProfile(const QString& name)
{
    m_profileToPatch = EditedProfile();
    // Name and mode go in before the refresh, which disables the buttons when the current profile
    // has no name.
    m_nameEdit->setText(name);
    SetMode(CurrentProfileMode);
    RefreshFirstChannels();
    RefreshFixtureCounts();
    UpdateActions();
}

void CPatchTab::ClearCurrentProfile()
{
    m_profileToPatch = nullptr;
    m_nameEdit->clear();
    SetMode(CurrentProfileMode);
    RefreshFirstChannels();
    RefreshFixtureCounts();
    UpdateActions();
}

void CPatchTab::Refresh()
{
    ClearSelection();
    m_profileToPatch = m_mode == ListMode ? m_listProfile.get() : EditedProfile();
    RefreshFirstChannels();
    RefreshFixtureCounts();
    UpdateActions();
}

void CPatchTab::AddPatchedFixture(CPatchFixture* fixture)
{
    m_working->AddPatchedFixture(fixture);
}

void CPatchTab::AddPatchedMatrix(CMatrix* matrix)
{
    m_working->AddPatchedMatrix(matrix);
}

std::unique_ptr<CWorkingPatch> CPatchTab::TakeWorkingPatch()
{
    // A move that no release ended (the pointer lost on its way) was never the user's choice:
    // lying on another fixture's channels, it goes home rather than share them.
    for (const CPatchItem* item : std::as_const(m_selection)) {
        if (item->conflict) {
            RestoreDraggedFixtures(ShownUniverse());
            break;
        }
    }
    // Selection and clipboard hold bare pointers to items that leave with m_working, so both are
    // emptied before it goes.
    ClearSelection();
    m_clipboard.clear();
    auto taken = std::move(m_working);
    // A new empty patch at once, as Working() and Occupancy() dereference m_working without a
    // test.
    m_working = std::make_unique<CWorkingPatch>();
    RepaintGrids();
    return taken;
}

// A snapshot of the patch at this moment, with the selected items counted as held too. It holds
// bare item pointers and does not follow later changes. The four questions below build a new one
// per call, so a loop should take one map and keep it up to date with Mark, as OnPatch does.
CPatchOccupancy CPatchTab::Occupancy() const
{
    CPatchOccupancy occupancy(m_channelsPerUniverse);
    occupancy.Build(m_working->items);
    return occupancy;
}

CPatchItem* CPatchTab::FixtureAt(int universe, int channel) const
{
    return Occupancy().FixtureAt(universe, channel);
}

bool CPatchTab::IsChannelFree(int universe, int channel) const
{
    return Occupancy().IsChannelFree(universe, channel);
}

bool CPatchTab::IsRangeFree(int universe, int first, int count) const
{
    return Occupancy().IsRangeFree(universe, first, count);
}

int CPatchTab::CountFit(int first, int count, int universe) const
{
    return Occupancy().CountFit(first, count, universe);
}

void CPatchTab::AssignFreeId(CPatchItem& item)
{
    item.id = CIdPool(m_working->items).Take();
}

void CPatchTab::NameFixture(CPatchItem& item, const QString& baseName)
{
    CIdPool ids(m_working->items);
    PatchIds::NameFixture(item, baseName, ids);
}

void CPatchTab::NextFreeMatrixId(CPatchGroup& group)
{
    group.id = PatchIds::NextFreeMatrixId(m_working->groups);
}

// The block is sized for the whole grid, unused cells included: 4 columns by 3 rows ask for 12
// ids.
int CPatchTab::FreeIdBlock(const CPatchGroup& group) const
{
    return PatchIds::FreeIdBlock(m_working->items, group.id, group.columns * group.rows);
}

int CPatchTab::ShownUniverse() const
{
    return m_universeTabs->currentIndex();
}

// A real change of tab emits currentChanged, and OnTabChanged then clears the selection unless
// m_switching is set.
void CPatchTab::ShowUniverse(int universe)
{
    m_universeTabs->setCurrentIndex(universe);
}

void CPatchTab::RepaintGrids()
{
    for (QWidget* grid : std::as_const(m_grids))
        grid->update();
}

// Offers the free starts of the profile in the chosen universe and sets the two buttons. Refilling
// the combo emits currentIndexChanged, but the RefreshFixtureCounts which that calls returns at
// once while m_filling is set, so a caller has to run it afterwards itself.
void CPatchTab::RefreshFirstChannels()
{
    if (m_filling)
        return;
    m_filling = true;
    // Remembered by text, as a channel's row shifts when others are taken: once channels 1 to 3 of
    // an empty universe are patched, start 4 of a 3-channel profile moves from row 3 to row 0.
    const QString remembered = m_firstChannelCombo->currentText();
    m_firstChannelCombo->clear();
    bool possible = false;
    if (m_profileToPatch) {
        const int count = m_profileToPatch->ChannelCount();
        const QList<int> starts = count > 0
            ? Occupancy().FirstChannels(m_universeCombo->currentIndex(), count)
            : QList<int>();
        QStringList texts;
        texts.reserve(starts.size());
        // Starts count from 0 and the list shows them from 1; OnPatch, OnMatrix and
        // RefreshFixtureCounts take the 1 off again.
        for (int start : starts)
            texts.append(QString::number(start + 1));
        m_firstChannelCombo->addItems(texts);
        possible
            = !starts.isEmpty() && !(m_mode == CurrentProfileMode && m_nameEdit->text().isEmpty());
        const int at
            = m_firstChannelCombo->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
        m_firstChannelCombo->setCurrentIndex(at >= 0 ? at : 0);
    }
    m_matrixButton->setEnabled(possible);
    m_patchButton->setEnabled(possible);
    m_filling = false;
}

void CPatchTab::RefreshFixtureCounts()
{
    if (m_filling)
        return;
    m_filling = true;
    const QString remembered = m_numberCombo->currentText();
    m_numberCombo->clear();
    if (m_profileToPatch) {
        bool valid = false;
        // An empty first-channel list gives no number; fit is then 0 and this list stays empty as
        // well.
        const int first = m_firstChannelCombo->currentText().toInt(&valid) - 1;
        const int fit = valid
            ? CountFit(first, m_profileToPatch->ChannelCount(), m_universeCombo->currentIndex())
            : 0;
        QStringList texts;
        texts.reserve(fit);
        // Row n - 1 holds n, which OnPatch relies on when it takes currentIndex() + 1 as the
        // number.
        for (int n = 1; n <= fit; ++n)
            texts.append(QString::number(n));
        m_numberCombo->addItems(texts);
        const int at
            = m_numberCombo->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
        m_numberCombo->setCurrentIndex(at >= 0 ? at : 0);
    }
    m_filling = false;
}

void CPatchTab::UpdateActions()
{
    const bool any = !m_selection.isEmpty();
    for (QAction* action :
        { m_copyAction, m_renameAction, m_removeAction, m_importAction, m_assignIdsAction })
        action->setEnabled(any);
    m_pasteAction->setEnabled(!m_clipboard.isEmpty());
    m_updateAction->setEnabled(any && m_profileToPatch);
    // Plain fixtures carry matrixId -1, as OnPatch makes them, so editing needs a last selected
    // item that belongs to a matrix. The test of any comes first, because last() needs a non-empty
    // list.
    m_editAction->setEnabled(any && m_selection.last()->matrixId >= 0);
    // The address picture shows the last selected fixture's first address.
    m_addressPicture->SetAddress(m_selection.isEmpty()
            ? 0
            : quint16(std::clamp(m_selection.last()->firstChannel + 1, 0, 512)));
}

void CPatchTab::ResetNumberCombo()
{
    // The signal would start OnNbFixtChanged and with it a refill of the first channels.
    const QSignalBlocker blocker(m_numberCombo);
    m_numberCombo->setCurrentIndex(m_numberCombo->count() > 0 ? 0 : -1);
}

void CPatchTab::OnUniverseChanged(int index)
{
    // Showing the universe may clear the selection, so the actions are updated last.
    ShowUniverse(index);
    RefreshFirstChannels();
    RefreshFixtureCounts();
    UpdateActions();
}

void CPatchTab::On1stChanChanged(int)
{
    RefreshFixtureCounts();
}

void CPatchTab::OnNbFixtChanged(int)
{
    RefreshFirstChannels();
}

void CPatchTab::OnTabChanged(int)
{
    if (!m_switching)
        ClearSelection();
}

void CPatchTab::OnPatch()
{
    // Only a start that the list offers is placed (a double-click reaches here with none).
    bool valid = false;
    int address = m_firstChannelCombo->currentText().toInt(&valid) - 1;
    QString baseName;
    // PrepareProfile stands last, so that it is not called unless the start is valid and the
    // button enabled.
    if (!valid || !m_patchButton->isEnabled() || !PrepareProfile(baseName))
        return;
    int universe = m_universeCombo->currentIndex();
    const int total = m_numberCombo->currentIndex() + 1;
    const int count = m_profileToPatch->ChannelCount();
    ShowUniverse(universe);
    // One map and one id pool serve the whole run. The map does not see items added to m_working,
    // so Mark enters each new one below.
    CPatchOccupancy occupancy = Occupancy();
    CIdPool ids(m_working->items);
    for (int placed = 0; placed < total; ++placed) {
        // A fixture does not straddle two universes: with 512 channels, a 5-channel fixture at
        // address 509 would need channels up to 513, so it goes to address 0 of the next one.
        if (!PatchFit::Fits(address, count, m_channelsPerUniverse)) {
            // Leaving the loop keeps the fixtures placed so far; the lists and grids are refreshed
            // for them all the same.
            if (universe == PatchFit::UniverseCount - 1) {
                Dialogs().Message(this, CDialogService::Critical, UiText(Txt::Error),
                    UiText(Txt::NoRoomForFixtures));
                break;
            }
            ShowUniverse(++universe);
            address = 0;
        }
        if (!occupancy.IsRangeFree(universe, address, count)) {
            Dialogs().Message(
                this, CDialogService::Critical, UiText(Txt::Error), UiText(Txt::NoRoomForFixtures));
            break;
        }
        CPatchItem* item = m_working->AddItem(m_profileToPatch, universe, address, -1);
        PatchIds::NameFixture(*item, baseName, ids);
        occupancy.Mark(universe, address, count, item);
        address += count;
    }
    // The number goes back to 1 between the two refreshes, or RefreshFixtureCounts would remember
    // the old one and choose it again where it still fits.
    RefreshFirstChannels();
    ResetNumberCombo();
    RefreshFixtureCounts();
    RepaintGrids();
}

void CPatchTab::OnMatrix()
{
    bool valid = false;
    const int address = m_firstChannelCombo->currentText().toInt(&valid) - 1;
    QString baseName;
    if (!valid || !m_matrixButton->isEnabled() || !PrepareProfile(baseName))
        return;
    const int universe = m_universeCombo->currentIndex();
    const int available = CountFit(address, m_profileToPatch->ChannelCount(), universe);
    if (available == 0)
        return;
    ShowUniverse(universe);
    const int side = PatchIds::MatrixSide(available);
    CMatrixDlg editor(
        m_profileToPatch, universe, address, side, side, available, m_doc.output(), this);
    // The editor is handed a pointer to this map, so the map is a named local that lives through
    // Exec. A cancelled dialog returns before AddMatrixFromEditor, so no group or items are made.
    const CPatchOccupancy occupancy = Occupancy();
    editor.SetOccupancy(&occupancy);
    if (Dialogs().Exec(&editor) != QDialog::Accepted)
        return;
    AddMatrixFromEditor(editor, baseName);
    RefreshFirstChannels();
    ResetNumberCombo();
    RefreshFixtureCounts();
    RepaintGrids();
}

void CPatchTab::AddMatrixFromEditor(const CMatrixDlg& editor, const QString& baseName)
{
    const CMatrixCells& cells = editor.Grid()->Cells();
    auto owned = std::make_unique<CPatchGroup>(m_profileToPatch, cells.Columns(), cells.Rows());
    // The matrix id comes first, because FreeIdBlock reads it. Both are settled before AddGroup
    // takes the group over; from then on owned is empty and the returned pointer is the one to
    // use.
    NextFreeMatrixId(*owned);
    // One below the block, because ranks start at 1: a block from 101 gives base 100, and rank 1
    // gets id 101.
    const int base = FreeIdBlock(*owned) - 1;
    CPatchGroup* group = m_working->AddGroup(std::move(owned));
    // Identifiers follow the wiring order by rank, so that they stay inside the block.
    QList<int> wired;
    for (int cell = 0; cell < cells.CellCount(); ++cell) {
        if (editor.IsCellUsed(cell))
            wired.append(cell);
    }
    // Stable, so that cells with the same number keep their cell order.
    std::stable_sort(wired.begin(), wired.end(),
        [&editor](int a, int b) { return editor.CellNumber(a) < editor.CellNumber(b); });
    // Three used cells numbered 5, 9 and 7 get ranks 1, 3 and 2, so gaps in the numbering leave
    // none in the ids. Unused cells keep 0 and are skipped below.
    QList<int> ranks(cells.CellCount(), 0);
    for (int rank = 0; rank < wired.size(); ++rank)
        ranks[wired[rank]] = rank + 1;
    for (int cell = 0; cell < cells.CellCount(); ++cell) {
        if (!editor.IsCellUsed(cell))
            continue;
        // Items are added in cell order, not wiring order. Each is tied to the matrix twice: by
        // group->id here, and by the group's own AddItem with the cell's 2D rectangle.
        CPatchItem* item = m_working->AddItem(
            m_profileToPatch, editor.CellUniverse(cell), editor.CellAddress(cell), group->id);
        item->id = ranks[cell] + base;
        item->name = PatchIds::NameWithId(baseName, item->id);
        group->AddItem(item, editor.Grid()->CellTo2DRect(cell));
    }
}
