/*
 * Shows the document's scenes or programs as a table and carries the user's changes back to the
 * document. Adding, removing and moving items changes the document first and the table rows after
 * it, since the row code looks the items up by position. A selected row passes through
 * FollowCurrentRow, which sets the document's current item before the steps editor, the effects
 * and the actions are updated. The table raises the same signals for its own writes as for the
 * user's, so those writes run under m_filling. A drag leaves its kind and row with the host, where
 * the receiving table finds them for DropRow.
 */
#include "shows/itemswnd.h"

#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "shows/comboboxdelegate.h"
#include "shows/scenekeydlg.h"
#include "shows/showshost.h"
#include "shows/showtexts.h"
#include "shows/stepswnd.h"
#include "shows/timeboxdelegate.h"
#include "shows/toolbarplacement.h"

#include <QAction>
#include <QCheckBox>
#include <QDrag>
#include <QDropEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QToolBar>
#include <algorithm>

namespace {

// The property that holds a live box's row, because the box's signal does not tell which row it
// sits in.
const char* const LiveIndex = "liveindex";

// Positions in m_actions. The handlers in the constructor and the texts in SetTexts are matched by
// the same order, so a new action needs its place in all of them.
enum { AddAction, PlayAction, RemoveAction, CutAction, CopyAction, PasteAction };

QTableWidgetItem* ReadOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// Sets a flag for a scope and puts back what it was.
class CFilling
{
public:
    // Guards may nest: when WriteRow runs inside RefreshTable, its guard found the flag set and
    // leaves it set, so the outer fill stays protected until its own guard ends.
    explicit CFilling(bool& flag)
        : m_flag(flag)
        , m_was(flag)
    {
        m_flag = true;
    }
    ~CFilling() { m_flag = m_was; }

private:
    bool& m_flag;
    bool m_was;
};

}

CItemsTableWnd::CItemsTableWnd(CItemsWnd& owner, int columns, const QColor& alternate)
    : QTableWidget(0, columns, &owner)
    , m_owner(owner)
{
    setAlternatingRowColors(true);
    // The disabled group is set as well, since the table is disabled during playback and would
    // otherwise change its row colour.
    QPalette colors = palette();
    for (const auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        colors.setColor(group, QPalette::AlternateBase, alternate);
    setPalette(colors);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(20);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setMinimumSectionSize(20);
    horizontalHeader()->setDefaultSectionSize(97);
}

void CItemsTableWnd::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const int key = event->key();
    if (key == Qt::Key_Delete
        || (ctrl
            && (key == Qt::Key_A || key == Qt::Key_M || key == Qt::Key_X || key == Qt::Key_C
                || key == Qt::Key_V))) {
        // An ignored key goes to the parent widget, and CItemsWnd ignores it too, so it climbs on
        // towards the main window.
        event->ignore();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void CItemsTableWnd::startDrag(Qt::DropActions)
{
    // The row comes from the document's current item, not from the selection; when that item
    // belongs to the other list the result is -1 and no drag starts.
    const int row = int(m_owner.Items().indexOf(m_owner.CurrentItem()));
    if (row < 0)
        return;
    const int kind = m_owner.IsProgramList() ? CShowsHost::DragProgram : CShowsHost::DragScene;
    CShowsHost& host = m_owner.Host();
    // The mime data carries the kind but not the row, so dropEvent depends on the host for where
    // the row came from.
    host.SetDragSource(kind, row);
    QMimeData* data = model()->mimeData(selectedIndexes());
    // The model returns null when no cells are selected; the row format still needs an object to
    // carry it.
    if (!data)
        data = new QMimeData;
    data->setData(ShowRowFormat, QByteArray::number(kind));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // The drop moves the rows itself: whatever the outcome, this table has nothing to remove.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    // exec returns only when the drag is over, so a cancelled drag leaves no source behind either.
    host.SetDragSource(CShowsHost::DragNone, -1);
}

void CItemsTableWnd::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(ShowRowFormat))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CItemsTableWnd::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(ShowRowFormat)) {
        event->ignore();
        return;
    }
    QTableWidget::dragMoveEvent(event); // the drop indicator
    // The base class may refuse the position under the mouse; accepting after it lets a row be
    // dropped anywhere on the table.
    event->acceptProposedAction();
}

void CItemsTableWnd::dropEvent(QDropEvent* event)
{
    CShowsHost& host = m_owner.Host();
    const int kind = host.DragSourceKind();
    if (!event->mimeData()->hasFormat(ShowRowFormat)
        || (kind != CShowsHost::DragScene && kind != CShowsHost::DragProgram)) {
        event->ignore();
        return;
    }
    const int under = rowAt(event->position().toPoint().y());
    // The target is the position to insert before: a drop on row 2 gives 3, and a drop below the
    // last of five rows gives 5.
    const int target = under >= 0 ? under + 1 : rowCount();
    const bool copy = event->modifiers().testFlag(Qt::ControlModifier);
    const bool dropped = m_owner.DropRow(kind, host.DragSourceRow(), target, copy);
    host.SetDragSource(CShowsHost::DragNone, -1);
    if (dropped) {
        // Reported as a copy even after a move, because DropRow has already taken the row from its
        // old place.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

// Scenes get a seventh column for their jump. The table starts without rows: filling it calls
// WriteJump, and a derived class's version cannot be reached while the base is being constructed.
CItemsWnd::CItemsWnd(CProjectDoc& doc, CShowsHost& host, bool program, const QColor& alternate,
    int toolBarCode, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_host(host)
    , m_program(program)
    , m_table(new CItemsTableWnd(*this, program ? 6 : 7, alternate))
    , m_toolBar(new QToolBar(this))
    , m_grid(new QGridLayout(this))
    , m_timeDelegate(new CTimeBoxDelegate(this))
    , m_loopDelegate(new CComboLoopDelegate(this))
{
    setObjectName(program ? "ProgramsWnd" : "ScenesWnd");
    setMinimumWidth(620);
    setAutoFillBackground(true);
    m_actions = { MakeToolAction(this, "Add", "AddScene"), MakeToolAction(this, "Play", "Play"),
        MakeToolAction(this, "Remove", "DelScene"), MakeToolAction(this, "Cut", "Cut"),
        MakeToolAction(this, "Copy", "Copy"), MakeToolAction(this, "Paste", "Paste") };
    const QList<void (CItemsWnd::*)()> handlers = { &CItemsWnd::NewItem, &CItemsWnd::PlayItem,
        &CItemsWnd::DelItem, &CItemsWnd::CutItem, &CItemsWnd::CopyItem, &CItemsWnd::PasteItem };
    for (int i = 0; i < m_actions.size(); ++i)
        connect(m_actions[i], &QAction::triggered, this, handlers[i]);
    m_actions[AddAction]->setEnabled(true);
    m_toolBar->setIconSize(QSize(32, 32));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->addActions(m_actions);
    m_table->setItemDelegateForColumn(FadeColumn, m_timeDelegate);
    m_table->setItemDelegateForColumn(LoopsColumn, m_loopDelegate);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &CItemsWnd::OnSelChanged);
    connect(m_table, &QTableWidget::cellChanged, this, &CItemsWnd::OnCelChanged);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &CItemsWnd::OnCelDoubleClicked);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    SetToolBarOrientation(toolBarCode);
}

QAction* CItemsWnd::Action(const QString& name) const
{
    return FindAction(m_actions, name);
}

// Either partner may be null, as both are tested before use. The steps editor is also told which
// list it serves.
void CItemsWnd::SetPartners(CStepsWnd* steps, CItemsWnd* other)
{
    m_steps = steps;
    m_other = other;
    if (steps)
        steps->SetList(this);
}

void CItemsWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitToolBarIcons(*m_toolBar, m_toolBar->orientation() == Qt::Vertical ? height() : width());
}

void CItemsWnd::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}

const QList<CScene*>& CItemsWnd::Items() const
{
    return m_program ? m_doc.programs() : m_doc.scenes();
}

CScene* CItemsWnd::CurrentItem() const
{
    CScene* item = m_doc.currentItem();
    // Both lists share the document's one current item, so this is null while an item of the other
    // list is current, and the commands that ask for it then find nothing to act on.
    return item && Items().contains(item) ? item : nullptr;
}

void CItemsWnd::SetColumnWidths(const QList<std::pair<int, int>>& widths)
{
    m_fittedColumns.clear();
    for (const auto& [column, width] : widths) {
        m_table->horizontalHeader()->resizeSection(column, width);
        m_fittedColumns << column;
    }
    FitColumns();
}

void CItemsWnd::FitColumns()
{
    // The set widths hold for the usual font and English; a larger font, a longer header
    // or a duration past the hour needs more. A column the user widened stays as it is.
    QHeaderView* header = m_table->horizontalHeader();
    const QAbstractItemView* view = m_table; // whose size hints are public
    for (int column : m_fittedColumns) {
        // The wider of the header and the cells decides: a column of 60 that needs 75 grows to 75,
        // while one of 120 is left alone.
        const int needed
            = std::max(header->sectionSizeHint(column), view->sizeHintForColumn(column));
        if (header->sectionSize(column) < needed)
            header->resizeSection(column, needed);
    }
}

void CItemsWnd::SetTexts()
{
    const int texts[] = { 38, 50, 42, 52, 53, 54 };
    for (int i = 0; i < m_actions.size(); ++i) {
        m_actions[i]->setText(UiText(texts[i]));
        m_actions[i]->setToolTip(UiText(texts[i]));
    }
    QStringList headers = { UiText(Txt::Name), CrossFadeHeader(), UiText(Txt::Loops) };
    if (!m_program)
        headers << UiText(TextJump);
    headers << UiText(Txt::Duration) << UiText(Txt::Key) << QStringLiteral("Live");
    m_table->setHorizontalHeaderLabels(headers);
    FitColumns();
}

void CItemsWnd::RetranslateUi()
{
    SetTexts();
    // The rows are written again as well, so that the texts in their cells are fetched anew; the
    // current row is kept.
    RefreshTable(m_table->currentRow());
}

void CItemsWnd::SetToolBarOrientation(int code)
{
    m_toolBarCode = PlaceToolBar(*m_grid, *m_toolBar, *m_table, code, m_toolBarCode);
    setMinimumHeight(ToolBarMinimumHeight(*m_toolBar));
}

// Fills a row that already exists. Each setItem reports a changed cell, which OnCelChanged would
// take for an edit without the guard.
void CItemsWnd::WriteRow(int row, const CScene* item)
{
    CFilling filling(m_filling);
    m_table->setItem(row, NameColumn, new QTableWidgetItem(item->Name()));
    m_table->setItem(row, FadeColumn, new QTableWidgetItem(item->FadeText()));
    m_table->setItem(row, LoopsColumn, new QTableWidgetItem(item->LoopText()));
    WriteJump(row, item);
    m_table->setItem(row, DurationColumn(), ReadOnlyItem(item->DurationText()));
    SetKeyCell(row, item);
    auto* live = new QCheckBox;
    // The state and the row are set before the signal is connected, so filling the table does not
    // mark the project modified.
    live->setChecked(item->OnLiveBoard());
    live->setProperty(LiveIndex, row);
    connect(live, &QCheckBox::stateChanged, this, &CItemsWnd::OnCheckLive);
    m_table->setCellWidget(row, LiveColumn(), live);
}

void CItemsWnd::SetKeyCell(int row, const CScene* item)
{
    CFilling filling(m_filling);
    // Read-only, because the keys are changed through the dialog that a double-click opens.
    m_table->setItem(row, KeyColumn(), ReadOnlyItem(item->TriggerText()));
}

void CItemsWnd::RenumberLiveBoxes(int from)
{
    // Inserting or removing a row shifts the boxes below it but not their stored rows. After an
    // insertion at 2, the box now in row 4 still says 3, and ticking it would change the wrong
    // item.
    for (int row = std::max(from, 0); row < m_table->rowCount(); ++row) {
        if (QWidget* live = m_table->cellWidget(row, LiveColumn()))
            live->setProperty(LiveIndex, row);
    }
}

void CItemsWnd::RefreshTable(int row)
{
    CFilling filling(m_filling);
    m_table->setRowCount(0);
    const QList<CScene*>& items = Items();
    m_table->setRowCount(int(items.size()));
    for (int r = 0; r < items.size(); ++r)
        WriteRow(r, items[r]);
    FitColumns();
    if (row >= 0 && row < items.size())
        m_table->setCurrentCell(row, NameColumn);
    else
        m_table->setCurrentCell(-1, -1);
    // The guard held back OnSelChanged during the rebuild, so the selection is followed once here,
    // with every row in place.
    FollowCurrentRow(true);
}

// The current index is set first because the steps editor and UpdateActions work from the
// document's current item. With no row selected, -1 is passed on.
void CItemsWnd::FollowCurrentRow(bool render)
{
    const int row = m_table->currentRow();
    if (m_program)
        m_doc.SetCurrentProgramIndex(row);
    else
        m_doc.SetCurrentSceneIndex(row);
    if (m_steps)
        m_steps->UpdateSteps(render);
    if (m_program)
        m_host.RefreshSelection();
    // The effects offered depend on there being a current item.
    m_host.UpdateAvailableEffects();
    UpdateActions();
}

void CItemsWnd::OnSelChanged()
{
    if (!m_filling)
        FollowCurrentRow(true);
}

void CItemsWnd::SelectCurrentItem()
{
    const int row = int(Items().indexOf(m_doc.currentItem()));
    // Not guarded, so a changed row goes through OnSelChanged and the steps editor follows. A
    // current item of the other list leaves the selection alone.
    if (row >= 0)
        m_table->setCurrentCell(row, NameColumn);
}

void CItemsWnd::UpdateActions()
{
    // During playback the buttons stay as SetPlayingState left them; otherwise a refresh would
    // enable Remove or Cut again.
    if (m_doc.Player().playing())
        return;
    const CScene* item = CurrentItem();
    for (const int action : { RemoveAction, CutAction, CopyAction })
        m_actions[action]->setEnabled(item != nullptr);
    m_actions[PlayAction]->setEnabled(item && !m_doc.hold() && item->IsPlayable());
    m_actions[PasteAction]->setEnabled(m_doc.sceneClipboard() != nullptr);
}

void CItemsWnd::UpdateRowDuration(int row)
{
    // A row out of range, including the -1 of an empty selection, gives null and ends the update.
    CScene* item = Items().value(row);
    if (!item)
        return;
    // The duration is worked out anew before its text is read for the cell.
    item->UpdateDuration();
    {
        CFilling filling(m_filling);
        m_table->setItem(row, DurationColumn(), ReadOnlyItem(item->DurationText()));
    }
    FitColumns();
    UpdateActions();
}

void CItemsWnd::UpdateCurrentDuration()
{
    UpdateRowDuration(m_table->currentRow());
}

void CItemsWnd::SetPlayingState()
{
    m_table->setEnabled(false);
    for (const int action : { AddAction, RemoveAction, CutAction, CopyAction, PasteAction })
        m_actions[action]->setEnabled(false);
    // Play stays available because PlayItem stops the playback while the player is playing.
    m_actions[PlayAction]->setEnabled(true);
    m_actions[PlayAction]->setIcon(ToolIcon("Stop"));
}

void CItemsWnd::SetStoppedState()
{
    m_table->setEnabled(true);
    m_actions[AddAction]->setEnabled(true);
    m_actions[PlayAction]->setIcon(ToolIcon("Play"));
    // Takes effect only when the player no longer reports that it is playing, as UpdateActions
    // returns early until then.
    UpdateActions();
}

// The document must already hold the item at this row, since SelectNewRow looks it up there.
// WriteRow numbers the new live box itself, so renumbering starts one row further down.
void CItemsWnd::InsertRow(int row, CScene* item, bool clearLevels)
{
    {
        CFilling filling(m_filling);
        m_table->insertRow(row);
        WriteRow(row, item);
        RenumberLiveBoxes(row + 1);
    }
    SelectNewRow(row, clearLevels);
}

void CItemsWnd::SelectNewRow(int row, bool clearLevels)
{
    const CScene* item = Items().value(row);
    {
        // Without the guard, the change of row would reach OnSelChanged, which always renders, and
        // the choice made below would be lost.
        CFilling filling(m_filling);
        m_table->setCurrentCell(row, NameColumn);
        // A new item without steps keeps the levels for its first step unless they are cleared.
        FollowCurrentRow(clearLevels || (item && !item->Steps().isEmpty()));
    }
    // Comes after FollowCurrentRow, so the new item is already the document's current one.
    if (clearLevels) {
        m_doc.ClearActiveUniverses();
        m_doc.ShowCurrentStep(false);
    }
    m_host.SetModified();
}

// Runs after the document has moved the item, so Items()[to] is the moved one. For a move from 1
// to 3 the rows from 1 on have shifted, hence the renumbering from the smaller of the two.
void CItemsWnd::MoveRow(int from, int to)
{
    {
        CFilling filling(m_filling);
        m_table->removeRow(from);
        m_table->insertRow(to);
        WriteRow(to, Items()[to]);
        RenumberLiveBoxes(std::min(from, to));
    }
    SelectNewRow(to, false);
}

void CItemsWnd::AddItem(bool keepLevels)
{
    // Positions count from 0 and names from 1: with three scenes in the list, the new one goes to
    // position 3 and its name ends in 4.
    const int position = int(Items().size());
    const QString name = QStringLiteral("%1 %2")
                             .arg(UiText(m_program ? Txt::Program : TextScene))
                             .arg(position + 1);
    CScene* item = CreateItem(position, name);
    // The size is read after the item was created, so more than 1 means that it is not alone in
    // the list.
    InsertRow(position, item, !keepLevels && Items().size() > 1);
}

void CItemsWnd::NewItem()
{
    AddItem(QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
}

bool CItemsWnd::DeleteRow(int row, bool select)
{
    bool jumpsChanged = false;
    // When the document refuses, the table is left untouched and the two stay in step.
    if (!DestroyItem(row, jumpsChanged))
        return false;
    AfterRemoval(row, jumpsChanged, select);
    return true;
}

std::unique_ptr<CScene> CItemsWnd::TakeRow(int row, bool select)
{
    bool jumpsChanged = false;
    std::unique_ptr<CScene> item = TakeItem(row, jumpsChanged);
    if (item)
        AfterRemoval(row, jumpsChanged, select);
    return item;
}

void CItemsWnd::AfterRemoval(int row, bool jumpsChanged, bool select)
{
    // The row above the removed one is selected: removing row 3 selects row 2, and removing row 0
    // selects the new first row, if there is one.
    const int current = std::max(row - 1, 0);
    if (jumpsChanged) {
        // Other rows lost their jump to the item: every row is written again.
        RefreshTable(current);
    } else {
        {
            CFilling filling(m_filling);
            m_table->removeRow(row);
            RenumberLiveBoxes(row);
            if (current < m_table->rowCount())
                m_table->setCurrentCell(current, NameColumn);
        }
        // DropRow passes false when a row leaves for the other list, whose InsertRow then makes
        // the item current and marks the project modified.
        if (select)
            FollowCurrentRow(true);
    }
    if (select)
        m_host.SetModified();
}

void CItemsWnd::DelItem()
{
    const int row = m_table->currentRow();
    if (row >= 0)
        DeleteRow(row, true);
}

void CItemsWnd::PlayItem()
{
    // Hold blocks stopping as well as starting.
    if (m_doc.hold())
        return;
    if (m_doc.Player().playing())
        m_doc.Player().QueueStop(nullptr, false);
    else
        m_doc.Player().StartScene(m_program, false);
}

void CItemsWnd::CutItem()
{
    const int row = int(Items().indexOf(CurrentItem()));
    // With no current item in this list the clipboard is emptied.
    SetClipboard(row >= 0 ? TakeRow(row, true) : nullptr);
    // TakeRow updated the actions before the clipboard was set, so Paste has to be updated again.
    UpdateActions();
}

void CItemsWnd::CopyItem()
{
    {
        CFilling filling(m_filling);
        const CScene* item = CurrentItem();
        // The copy keeps its name here; PasteItem makes the name unique.
        SetClipboard(item ? std::make_unique<CScene>(*item, item->Name()) : nullptr);
    }
    UpdateActions();
}

void CItemsWnd::PasteItem()
{
    const CScene* copied = m_doc.sceneClipboard();
    if (!copied)
        return;
    const int position = int(Items().size());
    // A further copy is inserted and the clipboard keeps its own, so the same item can be pasted
    // again.
    CScene* item
        = InsertItem(position, std::make_unique<CScene>(*copied, UniqueName(copied->Name())));
    InsertRow(position, item, false);
}

void CItemsWnd::OnCelChanged(int row, int column)
{
    CScene* item = Items().value(row);
    QTableWidgetItem* cell = m_table->item(row, column);
    // Turns away the window's own writes, and cells that do not exist or have no item behind them.
    if (m_filling || !item || !cell || !CurrentItem())
        return;
    bool changed = true;
    {
        // The branches below write the accepted text back into the cell, which would call this
        // method again.
        CFilling filling(m_filling);
        QTime time;
        int loops = 0;
        if (column == NameColumn) {
            item->SetName(cell->text());
        } else if (column == FadeColumn) {
            changed = ReadMinutesText(cell->text(), time);
            if (changed)
                item->SetFadeTime(time);
            cell->setText(item->FadeText()); // a text that is no time is refused
        } else if (column == LoopsColumn) {
            changed = ReadLoopText(cell->text(), loops);
            if (changed) {
                item->SetLoopCount(qint16(loops));
                // An endless scene never reaches its jump, so the jump is dropped; the jump list
                // offers no editor for such a scene either.
                if (loops == 0)
                    ClearJump(row, item);
            }
            cell->setText(item->LoopText());
        } else if (column == LoopsColumn + 1 && !m_program) {
            EditJump(row, item);
        } else {
            changed = false;
        }
    }
    // The loop count affects the duration, which is refreshed after the guard above has ended.
    if (column == LoopsColumn && changed)
        UpdateRowDuration(row);
    if (changed)
        m_host.SetModified();
}

void CItemsWnd::OnCelDoubleClicked(int row, int column)
{
    CScene* item = Items().value(row);
    if (column != KeyColumn() || m_filling || !CurrentItem() || !item
        || !m_table->item(row, column))
        return;
    // The guard lasts as long as the dialog, whose event loop can still deliver table signals to
    // this window.
    CFilling filling(m_filling);
    CSceneKeyDlg dialog(item, this);
    m_host.RegisterKeyDialog(&dialog);
    dialog.show();
    dialog.activateWindow();
    const int result = Dialogs().Exec(&dialog);
    // The dialog is a local object, so it is unregistered before either way out of this method.
    m_host.RegisterKeyDialog(nullptr);
    if (result != QDialog::Accepted)
        return;
    SetKeyCell(row, item);
    ReleaseTriggers(item);
    m_host.SetModified();
}

void CItemsWnd::OnCheckLive(int state)
{
    const QObject* live = sender();
    // The row is looked up when the box is clicked, which is why RenumberLiveBoxes has to keep it
    // current.
    CScene* item = live ? Items().value(live->property(LiveIndex).toInt()) : nullptr;
    if (!item)
        return;
    item->SetOnLiveBoard(state == Qt::Checked);
    m_host.SetModified();
}

bool CItemsWnd::DropRow(int kind, int source, int target, bool copy)
{
    const int ownKind = m_program ? CShowsHost::DragProgram : CShowsHost::DragScene;
    const int otherKind = m_program ? CShowsHost::DragScene : CShowsHost::DragProgram;
    target = std::clamp(target, 0, int(Items().size()));
    if (kind == ownKind) {
        const CScene* dragged = Items().value(source);
        // A row dropped just before itself has nowhere to go, and counts as not dropped.
        if (!dragged || target == source)
            return false;
        if (copy) {
            CScene* item = InsertItem(
                target, std::make_unique<CScene>(*dragged, UniqueName(dragged->Name())));
            InsertRow(target, item, false);
            return true;
        }
        // A move within the list keeps what links to the item.
        const int to = source < target ? target - 1 : target;
        if (to != source && MoveItem(source, to))
            MoveRow(source, to);
        return true;
    }
    if (kind != otherKind || !m_other || !m_other->Items().value(source))
        return false;
    const CScene* dragged = m_other->Items().value(source);
    // A copy gets a name unique in this list and leaves the source alone; a move takes the item
    // itself, name included, out of the other list.
    std::unique_ptr<CScene> item = copy
        ? std::make_unique<CScene>(*dragged, UniqueName(dragged->Name()))
        : m_other->TakeRow(source, false);
    if (!item)
        return false;
    ReleaseTriggers(item.get());
    // InsertItem runs first, as an argument, so the document holds the item before its row is
    // added.
    InsertRow(target, InsertItem(target, std::move(item)), false);
    return true;
}

CScene* CItemsWnd::CreateItem(int position, const QString& name)
{
    return m_program ? m_doc.CreateProgram(position, name) : m_doc.CreateScene(position, name);
}

CScene* CItemsWnd::InsertItem(int position, std::unique_ptr<CScene> item)
{
    return m_program ? m_doc.InsertProgram(position, std::move(item))
                     : m_doc.InsertScene(position, std::move(item));
}

std::unique_ptr<CScene> CItemsWnd::TakeItem(int row, bool& jumpsChanged)
{
    // Programs have no jumps, so for them jumpsChanged keeps the false its caller gave it.
    return m_program ? m_doc.TakeProgram(row) : m_doc.TakeScene(row, jumpsChanged);
}

bool CItemsWnd::DestroyItem(int row, bool& jumpsChanged)
{
    return m_program ? m_doc.DeleteProgram(row) : m_doc.DeleteScene(row, jumpsChanged);
}

bool CItemsWnd::MoveItem(int from, int to)
{
    // The result matters to DropRow, which moves the table row only when the document moved the
    // item.
    return m_program ? m_doc.MoveProgram(from, to) : m_doc.MoveScene(from, to);
}

void CItemsWnd::SetClipboard(std::unique_ptr<CScene> item)
{
    // A null item empties the clipboard, and the next UpdateActions outside playback then disables
    // Paste.
    m_doc.SetSceneClipboard(std::move(item));
}

QString CItemsWnd::UniqueName(const QString& name) const
{
    // The name is checked within this window's own kind, scenes or programs.
    return m_program ? m_doc.UniqueProgramName(name) : m_doc.UniqueSceneName(name);
}
