#include "patch/patchtab.h"

#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/dipswitchctrl.h"
#include "core/projectdoc.h"
#include "patch/matrixdlg.h"
#include "patch/matrixwnd.h"
#include "patch/patchwnd.h"
#include "profileeditor/editedprofile.h"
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

namespace {
QPushButton* Button(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    return button;
}
}

CPatchTab::CPatchTab(CProjectDoc& doc, int channelsPerUniverse, QWidget* parent)
    : CPatchPage(parent)
    , channelsPerUniverse(channelsPerUniverse)
    , m_doc(doc)
    , m_working(std::make_unique<CWorkingPatch>())
{
    setMinimumSize(840, 500);
    toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(24, 24));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    CreateActions();
    // The editing commands come before the address picture; a spacer pushes it to the end.
    auto* spacer = new QWidget(toolBar);
    spacer->setFixedHeight(24);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    toolBar->addWidget(spacer);
    addressPicture = new CDipSwitchCtrl(toolBar);
    toolBar->addWidget(addressPicture);

    auto* left = new QVBoxLayout;
    left->addWidget(BuildChoice());
    left->addWidget(BuildLibrary(), 1);
    auto* right = new QVBoxLayout;
    right->addWidget(toolBar);
    right->addWidget(BuildUniverses(), 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    FillUniverses();
    universeCombo->setCurrentIndex(0);
    OnManufacturerChanged(0);
    currentRadio->setChecked(true);

    connect(currentRadio, &QRadioButton::pressed, this, &CPatchTab::OnRadioCurrent);
    connect(listRadio, &QRadioButton::pressed, this, &CPatchTab::OnRadioList);
    connect(nameEdit, &QLineEdit::textEdited, this, &CPatchTab::OnNameEdited);
    connect(universeCombo, &QComboBox::currentIndexChanged, this, &CPatchTab::OnUniverseChanged);
    connect(firstChannelCombo, &QComboBox::currentIndexChanged, this, &CPatchTab::On1stChanChanged);
    connect(numberCombo, &QComboBox::currentIndexChanged, this, &CPatchTab::OnNbFixtChanged);
    connect(manufacturerCombo, &QComboBox::currentIndexChanged, this,
        &CPatchTab::OnManufacturerChanged);
    connect(matrixButton, &QPushButton::pressed, this, &CPatchTab::OnMatrix);
    connect(patchButton, &QPushButton::pressed, this, &CPatchTab::OnPatch);
    connect(importButton, &QPushButton::pressed, this, &CPatchTab::OnImportProfile);
    connect(profileList, &QListWidget::currentItemChanged, this, &CPatchTab::OnSelProfileChanged);
    connect(profileList, &QListWidget::itemDoubleClicked, this, &CPatchTab::OnSelProfileDblClicked);
    connect(universeTabs, &QTabWidget::currentChanged, this, &CPatchTab::OnTabChanged);
}

CPatchTab::~CPatchTab() = default;

QWidget* CPatchTab::BuildChoice()
{
    auto* box = new QWidget(this);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    currentRadio = new QRadioButton(UiText(Txt::PatchCurrentProfile), box);
    listRadio = new QRadioButton(UiText(Txt::PatchFromList), box);
    // The tab sets the radios itself: a failed switch to the list keeps the current one.
    currentRadio->setAutoExclusive(false);
    listRadio->setAutoExclusive(false);
    nameEdit = new QLineEdit(box);
    universeCombo = new QComboBox(box);
    firstChannelCombo = new QComboBox(box);
    numberCombo = new QComboBox(box);
    matrixButton = Button(UiText(Txt::Matrix), box);
    patchButton = Button(UiText(Txt::Patch), box);
    matrixButton->setEnabled(false);
    patchButton->setEnabled(false);
    int row = 0;
    layout->addWidget(currentRadio, row++, 0, 1, 2);
    layout->addWidget(new QLabel(UiText(Txt::Name), box), row, 0);
    layout->addWidget(nameEdit, row++, 1);
    layout->addWidget(listRadio, row++, 0, 1, 2);
    layout->addWidget(new QLabel(UiText(Txt::DmxUniverse), box), row, 0);
    layout->addWidget(universeCombo, row++, 1);
    layout->addWidget(new QLabel(UiText(Txt::FirstDmxChannel), box), row, 0);
    layout->addWidget(firstChannelCombo, row++, 1);
    layout->addWidget(new QLabel(UiText(Txt::FixtureCount), box), row, 0);
    layout->addWidget(numberCombo, row++, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(matrixButton);
    buttons->addWidget(patchButton);
    layout->addLayout(buttons, row, 0, 1, 2);
    box->setFixedWidth(280);
    return box;
}

QWidget* CPatchTab::BuildLibrary()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    manufacturerLabel = new QLabel(box);
    importButton = Button(QStringLiteral("..."), box);
    importButton->setFixedWidth(30);
    auto* header = new QHBoxLayout;
    header->addWidget(manufacturerLabel, 1);
    header->addWidget(importButton);
    manufacturerCombo = new QComboBox(box);
    profileList = new CProfilesList(box);
    layout->addLayout(header);
    layout->addWidget(manufacturerCombo);
    layout->addWidget(profileList, 1);
    box->setFixedWidth(280);
    return box;
}

QWidget* CPatchTab::BuildUniverses()
{
    universeTabs = new QTabWidget(this);
    universeTabs->setTabPosition(QTabWidget::South);
    const QIcon xlr(QStringLiteral(":/BVProject/Images/Icons/XLR.png"));
    for (int k = 0; k < PatchFit::UniverseCount; ++k) {
        QWidget* grid = new CPatchWnd(k, channelsPerUniverse, this);
        grids.append(grid);
        universeTabs->addTab(grid, xlr, QStringLiteral("#%1").arg(k + 1));
    }
    return universeTabs;
}

void CPatchTab::FillUniverses()
{
    const QSignalBlocker blocker(universeCombo);
    universeCombo->clear();
    for (int k = 1; k <= PatchFit::UniverseCount; ++k)
        universeCombo->addItem(QStringLiteral("%1 %2").arg(UiText(Txt::DmxUniverse)).arg(k));
}

QString CPatchTab::Name() const
{
    return nameEdit->text();
}

void CPatchTab::SetName(const QString& name)
{
    nameEdit->setText(name);
}

void CPatchTab::SetMode(int newMode)
{
    mode = newMode;
    currentRadio->setChecked(mode == CurrentProfileMode);
    listRadio->setChecked(mode == ListMode);
}

void CPatchTab::PatchEditedProfile()
{
    editedProfileInUse = false;
    SetMode(CurrentProfileMode);
    profileToPatch = EditedProfile();
}

void CPatchTab::SetCurrentProfile(const QString& name)
{
    profileToPatch = EditedProfile();
    nameEdit->setText(name);
    SetMode(CurrentProfileMode);
    RefreshFirstChannels();
    RefreshFixtureCounts();
    UpdateActions();
}

void CPatchTab::ClearCurrentProfile()
{
    profileToPatch = nullptr;
    nameEdit->clear();
    SetMode(CurrentProfileMode);
    RefreshFirstChannels();
    RefreshFixtureCounts();
    UpdateActions();
}

void CPatchTab::Refresh()
{
    ClearSelection();
    profileToPatch = mode == ListMode ? listProfile.get() : EditedProfile();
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
    ClearSelection();
    clipboard.clear();
    auto taken = std::move(m_working);
    m_working = std::make_unique<CWorkingPatch>();
    RepaintGrids();
    return taken;
}

CPatchOccupancy CPatchTab::Occupancy() const
{
    CPatchOccupancy occupancy(channelsPerUniverse);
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

int CPatchTab::FreeIdBlock(const CPatchGroup& group) const
{
    return PatchIds::FreeIdBlock(m_working->items, group.id, group.columns * group.rows);
}

int CPatchTab::ShownUniverse() const
{
    return universeTabs->currentIndex();
}

void CPatchTab::ShowUniverse(int universe)
{
    universeTabs->setCurrentIndex(universe);
}

void CPatchTab::RepaintGrids()
{
    for (QWidget* grid : std::as_const(grids))
        grid->update();
}

void CPatchTab::RefreshFirstChannels()
{
    if (busy)
        return;
    busy = true;
    const QString remembered = firstChannelCombo->currentText();
    firstChannelCombo->clear();
    bool possible = false;
    if (profileToPatch) {
        const int count = profileToPatch->ChannelCount();
        const QList<int> starts = count > 0
            ? Occupancy().FirstChannels(universeCombo->currentIndex(), count)
            : QList<int>();
        QStringList texts;
        texts.reserve(starts.size());
        for (int start : starts)
            texts.append(QString::number(start + 1));
        firstChannelCombo->addItems(texts);
        possible = !starts.isEmpty() && !(mode == CurrentProfileMode && nameEdit->text().isEmpty());
        const int at
            = firstChannelCombo->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
        firstChannelCombo->setCurrentIndex(at >= 0 ? at : 0);
    }
    matrixButton->setEnabled(possible);
    patchButton->setEnabled(possible);
    busy = false;
}

void CPatchTab::RefreshFixtureCounts()
{
    if (busy)
        return;
    busy = true;
    const QString remembered = numberCombo->currentText();
    numberCombo->clear();
    if (profileToPatch) {
        bool valid = false;
        const int first = firstChannelCombo->currentText().toInt(&valid) - 1;
        const int fit = valid
            ? CountFit(first, profileToPatch->ChannelCount(), universeCombo->currentIndex())
            : 0;
        QStringList texts;
        texts.reserve(fit);
        for (int n = 1; n <= fit; ++n)
            texts.append(QString::number(n));
        numberCombo->addItems(texts);
        const int at = numberCombo->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
        numberCombo->setCurrentIndex(at >= 0 ? at : 0);
    }
    busy = false;
}

void CPatchTab::UpdateActions()
{
    const bool any = !selection.isEmpty();
    for (QAction* action :
        { copyAction, renameAction, removeAction, importAction, assignIdsAction })
        action->setEnabled(any);
    pasteAction->setEnabled(!clipboard.isEmpty());
    updateAction->setEnabled(any && profileToPatch);
    editAction->setEnabled(any && selection.last()->matrixId >= 0);
    // The address picture shows the last selected fixture's first address.
    addressPicture->SetAddress(
        selection.isEmpty() ? 0 : quint16(std::clamp(selection.last()->firstChannel + 1, 0, 512)));
}

void CPatchTab::ResetNumberCombo()
{
    const QSignalBlocker blocker(numberCombo);
    numberCombo->setCurrentIndex(numberCombo->count() > 0 ? 0 : -1);
}

void CPatchTab::OnUniverseChanged(int index)
{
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
    if (!switching)
        ClearSelection();
}

void CPatchTab::OnPatch()
{
    // Only a start that the list offers is placed (a double-click reaches here with none).
    bool valid = false;
    int address = firstChannelCombo->currentText().toInt(&valid) - 1;
    QString baseName;
    if (!valid || !patchButton->isEnabled() || !PrepareProfile(baseName))
        return;
    int universe = universeCombo->currentIndex();
    const int total = numberCombo->currentIndex() + 1;
    const int count = profileToPatch->ChannelCount();
    ShowUniverse(universe);
    CPatchOccupancy occupancy = Occupancy();
    CIdPool ids(m_working->items);
    for (int placed = 0; placed < total; ++placed) {
        if (!PatchFit::Fits(address, count, channelsPerUniverse)) {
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
        CPatchItem* item = m_working->AddItem(profileToPatch, universe, address, -1);
        PatchIds::NameFixture(*item, baseName, ids);
        occupancy.Mark(universe, address, count, item);
        address += count;
    }
    RefreshFirstChannels();
    ResetNumberCombo();
    RefreshFixtureCounts();
    RepaintGrids();
}

void CPatchTab::OnMatrix()
{
    bool valid = false;
    const int address = firstChannelCombo->currentText().toInt(&valid) - 1;
    QString baseName;
    if (!valid || !matrixButton->isEnabled() || !PrepareProfile(baseName))
        return;
    const int universe = universeCombo->currentIndex();
    const int available = CountFit(address, profileToPatch->ChannelCount(), universe);
    if (available == 0)
        return;
    ShowUniverse(universe);
    const int side = PatchIds::MatrixSide(available);
    CMatrixDlg editor(
        profileToPatch, universe, address, side, side, available, m_doc.output(), this);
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
    const CMatrixCells& cells = editor.grid->cells;
    auto owned = std::make_unique<CPatchGroup>(profileToPatch, cells.columns, cells.rows);
    NextFreeMatrixId(*owned);
    const int base = FreeIdBlock(*owned) - 1;
    CPatchGroup* group = m_working->AddGroup(std::move(owned));
    // Identifiers follow the wiring order by rank, so that they stay inside the block.
    QList<int> wired;
    for (int cell = 0; cell < cells.cellCount; ++cell) {
        if (editor.IsCellUsed(cell))
            wired.append(cell);
    }
    std::stable_sort(wired.begin(), wired.end(),
        [&editor](int a, int b) { return editor.CellNumber(a) < editor.CellNumber(b); });
    QList<int> ranks(cells.cellCount, 0);
    for (int rank = 0; rank < wired.size(); ++rank)
        ranks[wired[rank]] = rank + 1;
    for (int cell = 0; cell < cells.cellCount; ++cell) {
        if (!editor.IsCellUsed(cell))
            continue;
        CPatchItem* item = m_working->AddItem(
            profileToPatch, editor.CellUniverse(cell), editor.CellAddress(cell), group->id);
        item->id = ranks[cell] + base;
        item->name = PatchIds::NameWithId(baseName, item->id);
        group->AddItem(item, editor.grid->CellTo2DRect(cell));
    }
}
