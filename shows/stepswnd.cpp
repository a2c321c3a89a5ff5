/*
 * Edits the steps of the project's current item, a scene or a program, as a table of fade and hold
 * times. Row n is step n, so every insertion or removal is made in the item and in the table
 * alike. The selected rows are copied into the item as its edited steps, and the commands work on
 * those. While code changes the table, m_filling silences its slots; SelectionChanged then brings
 * the item and the actions up to date, and StepsChanged reports the edit to the list and the host.
 * During playback the selection is not followed until EnableTable runs.
 */
#include "shows/stepswnd.h"

#include "base/clock.h"
#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "core/step.h"
#include "shows/itemswnd.h"
#include "shows/showshost.h"
#include "shows/showtexts.h"
#include "shows/timeboxdelegate.h"
#include "shows/timestepdlg.h"
#include "shows/toolbarplacement.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolBar>
#include <algorithm>

namespace {

// Retranslate matches these entries to m_actions by index and not by name, so an action added or
// moved in the constructor needs the same change here.
struct CActionText
{
    const char* name;
    int text;
    const char* suffix; // not translated
};
// In the order of the tool bar.
const CActionText ActionTexts[] = { { "Add", 38, " (CTRL + 'M')" }, { "Time", 137, "" },
    { "Remove", 42, " ('Delete')" }, { "Cut", 52, " (CTRL + 'X')" },
    { "Copy", 53, " (CTRL + 'C')" }, { "Paste", 54, " (CTRL + 'V')" } };

// A palette keeps its colours per group; set for the active group alone, the stripes would change
// when the window loses the focus or the table is disabled.
void SetAlternateColor(QWidget& table, const QColor& color)
{
    QPalette palette = table.palette();
    for (const auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::AlternateBase, color);
    table.setPalette(palette);
}

}

// The two columns are fade and hold. Whole rows are selected, several at a time if wanted, since
// each stands for one step. Programs get green stripes and scenes blue ones.
CStepsTableWnd::CStepsTableWnd(bool program, QWidget* parent)
    : QTableWidget(0, 2, parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAlternatingRowColors(true);
    SetAlternateColor(*this, program ? QColor(180, 255, 180) : QColor(180, 180, 255));
    verticalHeader()->setMinimumSectionSize(20);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setMinimumSectionSize(100);
    horizontalHeader()->setDefaultSectionSize(280);
}

CStepsWnd::CStepsWnd(
    CProjectDoc& doc, CShowsHost& host, bool program, int toolBarCode, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_host(host)
    , m_program(program)
    , m_toolBar(new QToolBar(this))
    , m_table(new CStepsTableWnd(program, this))
    , m_grid(new QGridLayout(this))
    , m_delegate(new CTimeBoxDelegate(this))
{
    setObjectName(program ? "ProgramStepsWnd" : "StepsWnd");
    setMinimumWidth(620);
    setAutoFillBackground(true);
    m_toolBar->setIconSize(QSize(32, 32));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The order counts: the handlers below, ActionTexts and the flags in UpdateActions are all
    // matched to these actions by index.
    m_actions = { MakeAction("Add", "AddStep", "Ctrl+M"), MakeAction("Time", "Time", nullptr),
        MakeAction("Remove", "DelStep", "Del"), MakeAction("Cut", "Cut", "Ctrl+X"),
        MakeAction("Copy", "Copy", "Ctrl+C"), MakeAction("Paste", "Paste", "Ctrl+V") };
    const QList<void (CStepsWnd::*)()> handlers = { &CStepsWnd::NewStep, &CStepsWnd::TimeSteps,
        &CStepsWnd::DelSteps, &CStepsWnd::CutSteps, &CStepsWnd::CopySteps, &CStepsWnd::PasteSteps };
    for (int i = 0; i < m_actions.size(); ++i)
        connect(m_actions[i], &QAction::triggered, this, handlers[i]);
    m_toolBar->addActions(m_actions);
    // The keys act while the focus is in this editor; elsewhere the main window hands them on.
    addActions(m_actions);
    m_table->setItemDelegate(m_delegate);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &CStepsWnd::OnSelChanged);
    connect(m_table, &QTableWidget::cellChanged, this, &CStepsWnd::OnCelChanged);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    SetToolBarOrientation(toolBarCode);
    Retranslate();
}

QAction* CStepsWnd::MakeAction(const QString& name, const QString& icon, const char* key)
{
    QAction* action = MakeToolAction(this, name, icon);
    if (key) {
        action->setShortcut(QKeySequence(QString::fromLatin1(key)));
        // The shortcut acts only with the focus in this widget or its children. Two editors in one
        // window could otherwise claim the same key, and Qt triggers neither action when a
        // shortcut is ambiguous.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    return action;
}

QAction* CStepsWnd::Action(const QString& name) const
{
    return FindAction(m_actions, name);
}

void CStepsWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The icons are fitted to the length of the bar, which is the height when it stands upright.
    FitToolBarIcons(*m_toolBar, m_toolBar->orientation() == Qt::Vertical ? height() : width());
}

void CStepsWnd::keyPressEvent(QKeyEvent* event)
{
    // An ignored key goes on to the parent widget.
    event->ignore();
}

// Null without a current item, and also when that item is of the other kind: the program editor is
// empty while a scene is current. Each command has to test for it.
CScene* CStepsWnd::Item() const
{
    CScene* item = m_doc.currentItem();
    return item && item->IsProgram() == m_program ? item : nullptr;
}

void CStepsWnd::SetToolBarOrientation(int code)
{
    // The earlier code is passed in and the new one kept for the next call. The minimum height is
    // read afterwards, when the bar has its new place.
    m_toolBarCode = PlaceToolBar(*m_grid, *m_toolBar, *m_table, code, m_toolBarCode);
    setMinimumHeight(ToolBarMinimumHeight(*m_toolBar));
}

void CStepsWnd::Retranslate()
{
    for (int i = 0; i < m_actions.size(); ++i) {
        const QString text = UiText(ActionTexts[i].text) + QLatin1String(ActionTexts[i].suffix);
        m_actions[i]->setText(text);
        m_actions[i]->setToolTip(text);
    }
    m_table->setHorizontalHeaderLabels({ UiText(Txt::FadeTime), UiText(TextHoldTime) });
}

void CStepsWnd::SetRow(const CStep* step, int row)
{
    m_table->setItem(row, FadeColumn, new QTableWidgetItem(MinutesText(step->Fade())));
    m_table->setItem(row, HoldColumn, new QTableWidgetItem(MinutesText(step->Hold())));
}

// Rebuilds the table from the item and makes its first step current. The slots are silent
// meanwhile, so the selection is handled once at the end instead of at each change.
void CStepsWnd::UpdateSteps(bool render)
{
    m_filling = true;
    m_table->setRowCount(0);
    if (CScene* item = Item()) {
        m_table->setRowCount(int(item->Steps().size()));
        for (int row = 0; row < item->Steps().size(); ++row)
            SetRow(item->Steps()[row], row);
        if (m_table->rowCount() > 0)
            m_table->setCurrentCell(0, 0);
    }
    m_filling = false;
    SelectionChanged(render);
}

void CStepsWnd::OnSelChanged()
{
    if (!m_filling)
        SelectionChanged(true);
}

void CStepsWnd::SelectionChanged(bool render)
{
    if (m_doc.Player().playing())
        return;
    if (CScene* item = Item()) {
        item->ClearPlayCursor();
        for (const QTableWidgetItem* cell : m_table->selectedItems()) {
            // A selected row yields two cells; taking only the fade column selects each step once.
            if (cell->column() == FadeColumn)
                item->SelectStep(cell->row());
        }
        // With no step current, the output is refreshed only if render asks for it, as after the
        // last step was deleted.
        if (render || item->CurrentStep())
            m_doc.ShowCurrentStep(true);
    }
    UpdateActions();
}

void CStepsWnd::UpdateActions()
{
    if (m_doc.Player().playing())
        return;
    const CScene* item = Item();
    const bool step = item && item->CurrentStep();
    // In the order of m_actions: adding needs an item, the next four a current step, and pasting
    // an item and a filled clipboard.
    const bool enabled[]
        = { item != nullptr, step, step, step, step, item && !m_doc.stepClipboard().isEmpty() };
    for (int i = 0; i < m_actions.size(); ++i)
        m_actions[i]->setEnabled(enabled[i]);
}

// Moves the table to the item's current step. m_filling keeps the move from being written back to
// the item as a new selection.
void CStepsWnd::SelectCurrentStep()
{
    const CScene* item = Item();
    const int row = item ? item->CurrentStepIndex() : -1;
    if (row < 0 || row >= m_table->rowCount())
        return;
    m_filling = true;
    m_table->setCurrentCell(row, FadeColumn);
    m_filling = false;
}

void CStepsWnd::DisableAll()
{
    m_table->setEnabled(false);
    for (QAction* action : m_actions)
        action->setEnabled(false);
}

// Playback must have ended: SelectionChanged returns while the player runs, and the actions
// switched off by DisableAll would stay off.
void CStepsWnd::EnableTable()
{
    m_table->setEnabled(true);
    m_filling = true;
    if (m_table->rowCount() > 0)
        m_table->setCurrentCell(0, FadeColumn);
    m_filling = false;
    // Playback moved the item's current step: the edited steps follow the table again.
    SelectionChanged(true);
}

void CStepsWnd::StepsChanged()
{
    if (m_list)
        m_list->UpdateCurrentDuration();
    m_host.SetModified();
}

void CStepsWnd::SetTimes(CStep* step, int fade, int hold)
{
    step->SetFade(fade);
    // No step may last zero time: fade 0 with hold 0 gets a hold of one tick, while fade 500 with
    // hold 0 stays as given.
    step->SetHold(fade + hold == 0 ? TickMs : hold);
}

void CStepsWnd::OnCelChanged(int row, int column)
{
    CScene* item = Item();
    if (m_filling || !item || !item->CurrentStep() || !m_table->item(row, column))
        return;
    // The edit lands on its own row's step, whichever step the selection made current.
    CStep* step = item->Steps().value(row);
    if (!step)
        return;
    QTime time;
    const bool read = ReadMinutesText(m_table->item(row, column)->text(), time);
    if (read) {
        const int ms = TimeFieldMs(time);
        // The column that was not edited keeps its stored time. Setting fade to 0 when hold is 0
        // changes the hold as well, which is why the whole row is written again.
        SetTimes(step, column == FadeColumn ? ms : step->Fade(),
            column == HoldColumn ? ms : step->Hold());
    }
    // Writing the cells emits cellChanged again; without the flag this slot would call itself.
    m_filling = true;
    SetRow(step, row); // a refused text or a time that became one tick shows what is stored
    m_filling = false;
    if (read)
        StepsChanged();
}

void CStepsWnd::NewStep()
{
    CScene* item = Item();
    if (!item)
        return;
    m_filling = true;
    // The new step goes below the current row. In an empty table the current row is -1, which
    // gives position 0.
    const int position = m_table->currentRow() + 1;
    const CStep* step = item->InsertStep(position, item->CurrentStep(), m_doc);
    m_table->insertRow(position);
    SetRow(step, position);
    // The old selection is dropped so that the new step alone is edited next.
    m_table->clearSelection();
    m_table->setCurrentCell(position, FadeColumn);
    m_filling = false;
    SelectionChanged(true);
    if (m_program && item->Steps().size() == 1)
        m_host.RefreshSelection();
    StepsChanged();
}

// Removes the edited steps from item and table. With destroy false the returned steps stay alive
// and the caller has to take them over, as CutSteps does.
QList<CStep*> CStepsWnd::DeleteSteps(bool destroy)
{
    CScene* item = Item();
    if (!item)
        return {};
    m_filling = true;
    QList<int> rows;
    const QList<CStep*> removed = item->RemoveEditedSteps(rows, destroy);
    if (rows.isEmpty()) {
        m_filling = false;
        return removed;
    }
    // Rows are removed from the last to the first, so the numbers still to come stay right: for
    // rows 1 and 3, removing 1 first would turn 3 into 2.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        m_table->removeRow(*row);
    // The row before the first removed one becomes current: removing 2 and 3 selects 1, removing 0
    // selects the new row 0. An emptied table selects nothing.
    const int current = std::max(rows.first() - 1, 0);
    if (current < m_table->rowCount())
        m_table->setCurrentCell(current, FadeColumn);
    m_filling = false;
    if (m_program && item->Steps().isEmpty()) {
        item->ClearDriven();
        m_host.RefreshSelection();
    }
    SelectionChanged(true);
    StepsChanged();
    return removed;
}

void CStepsWnd::DelSteps()
{
    DeleteSteps(true);
}

void CStepsWnd::TimeSteps()
{
    CScene* item = Item();
    if (!item || !item->CurrentStep())
        return;
    CTimeStepDlg dialog(item->CurrentStep()->Fade(), item->CurrentStep()->Hold(), this);
    if (Dialogs().Exec(&dialog) != QDialog::Accepted)
        return;
    m_filling = true;
    // The dialog opens with the current step's times, but its answer goes to all edited steps;
    // each one's row is found by its index in the item.
    for (CStep* step : item->EditedSteps()) {
        SetTimes(step, dialog.Fade(), dialog.Hold());
        SetRow(step, int(item->Steps().indexOf(step)));
    }
    m_filling = false;
    StepsChanged();
}

void CStepsWnd::CutSteps()
{
    m_doc.ClearStepClipboard();
    CScene* item = Item();
    if (!item)
        return;
    // Read before the deletion, which removes these steps and selects another row.
    const QList<CStep*> edited = item->EditedSteps();
    const QList<CStep*> removed = DeleteSteps(false);
    // The clipboard keeps the order in which the steps were selected.
    for (CStep* step : edited) {
        // The clipboard takes ownership only of steps the item gave up; one that was not removed
        // still belongs to the item.
        if (removed.contains(step))
            m_doc.AddToStepClipboard(std::unique_ptr<CStep>(step));
    }
    // DeleteSteps updated the actions while the clipboard was still empty, so Paste has to be
    // enabled now.
    UpdateActions();
}

void CStepsWnd::CopySteps()
{
    m_doc.ClearStepClipboard();
    if (CScene* item = Item()) {
        // The clipboard owns copies, so later edits of the item's steps do not reach them.
        for (const CStep* step : item->EditedSteps())
            m_doc.AddToStepClipboard(std::make_unique<CStep>(*step, nullptr));
    }
    UpdateActions();
}

void CStepsWnd::PasteSteps()
{
    CScene* item = Item();
    if (!item || m_doc.stepClipboard().isEmpty())
        return;
    m_filling = true;
    // Pasting starts below the current row, or at the end without one. With row 2 current, three
    // steps land in rows 3, 4 and 5 and the last becomes current; an empty table starts at row 0.
    // The clipboard is kept for another paste.
    int position = m_table->currentRow() >= 0 ? m_table->currentRow() : m_table->rowCount() - 1;
    for (const CStep* copied : m_doc.stepClipboard()) {
        ++position;
        const CStep* step = item->InsertStep(position, copied, m_doc);
        m_table->insertRow(position);
        SetRow(step, position);
    }
    m_table->clearSelection();
    m_table->setCurrentCell(position, FadeColumn);
    m_filling = false;
    SelectionChanged(true);
    if (m_program)
        m_host.RefreshSelection();
    StepsChanged();
}

// Calls the commands directly, without looking at whether their actions are enabled, so it relies
// on their own tests for an item. Delete works with or without Ctrl; other keys need it.
void CStepsWnd::HandleKey(int key, bool ctrl)
{
    if (m_doc.Player().playing())
        return;
    if (key == Qt::Key_Delete) {
        DelSteps();
        return;
    }
    if (!ctrl)
        return;
    switch (key) {
    case Qt::Key_A:
        m_table->selectAll();
        break;
    case Qt::Key_M:
        NewStep();
        break;
    case Qt::Key_X:
        CutSteps();
        break;
    case Qt::Key_C:
        CopySteps();
        break;
    case Qt::Key_V:
        PasteSteps();
        break;
    default:
        break;
    }
}
