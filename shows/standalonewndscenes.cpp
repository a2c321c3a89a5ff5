// The stand-alone page's scene tables: the scenes available and those to load in memory, the
// moves between them, the default start scene and the limits of the interfaces.

#include "shows/standalonewnd.h"

#include "base/dialogservice.h"
#include "base/uitext.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "devices/devicemanager.h"
#include "shows/saimage.h"
#include "shows/sapagehost.h"
#include "shows/satablewnd.h"
#include "shows/satriggers.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
// The start scene's number is stored through a cast to quint8, with 0 for none, so 1 to 255 are
// the numbers the list may offer.
constexpr int MaxDefaultScenes = 255;

// A scene counts when it is outside the memory and has at least one step. FreeRowOf uses the same
// test, and the two must stay alike or rows and scenes no longer match.
int FreeSceneCount(const CProjectDoc& doc)
{
    int count = 0;
    for (const CScene* scene : doc.scenes())
        count += !scene->InMemory() && !scene->Steps().isEmpty() ? 1 : 0;
    return count;
}

// The flags leave out Qt::ItemIsEditable, so a cell can be selected and dragged but not typed
// into.
QTableWidgetItem* NewCell(const QString& text = QString())
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(
        Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    return item;
}
}

void CStandAloneWnd::SetModified()
{
    if (m_host)
        m_host->SetModified();
}

CScene* CStandAloneWnd::SceneOfRow(bool memory, int row) const
{
    return memory ? m_doc->MemorySceneWithSteps(row) : m_doc->NonMemorySceneWithSteps(row);
}

// Scene numbers count from 1 and rows from 0: number 3 is row 2. A number of 0 gives -1, which
// SelectRow and RefreshSceneRow take as no row.
int CStandAloneWnd::MemoryRowOf(const CScene* scene) const
{
    return m_doc->MemorySceneNumber(scene) - 1;
}

// The row is the count of free scenes with steps that come before this one. With A in memory, B
// free, C without steps and D free, B is row 0 and D is row 1.
int CStandAloneWnd::FreeRowOf(const CScene* scene) const
{
    if (!scene || scene->InMemory() || scene->Steps().isEmpty())
        return -1;
    int row = 0;
    for (const CScene* other : m_doc->scenes()) {
        if (other == scene)
            return row;
        row += !other->InMemory() && !other->Steps().isEmpty() ? 1 : 0;
    }
    return -1;
}

// SceneOfRow must find a scene for each row below rows, as the result is used without a null test.
// Callers hold the busy guard, because clearing and resizing change the selection.
void CStandAloneWnd::FillTable(CSaTableWnd* table, bool memory, int rows)
{
    table->clearSelection();
    table->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const CScene* scene = SceneOfRow(memory, row);
        table->setItem(row, 0, NewCell(scene->Name()));
        table->setItem(row, 1, NewCell(scene->DurationText()));
        table->setItem(row, 2, NewCell());
    }
}

// At most one of the two tables keeps a selection, so the other is cleared even when the row is
// out of range. m_scene is set only when it was null; a scene that is already current is never
// replaced here.
void CStandAloneWnd::SelectRow(CSaTableWnd* table, int row)
{
    CSaTableWnd* other = table == m_memoryTable ? m_sceneTable : m_memoryTable;
    other->clearSelection();
    if (row < 0 || row >= table->rowCount())
        return;
    table->setCurrentCell(row, 0);
    table->selectRow(row);
    if (!m_scene)
        m_scene = SceneOfRow(table == m_memoryTable, row);
}

// Rebuilds both tables and then restores one selection. A current scene with steps wins over both
// selection arguments; without one, row 0 is taken if selectFirst is set, otherwise nothing is
// selected.
void CStandAloneWnd::FillSceneTables(bool selectInMemory, bool warn, bool selectFirst)
{
    {
        // The guard keeps the selection slots from changing m_scene while the rows are replaced.
        // Its block ends before the capacity warning, so it is not held while the message is open.
        const CBusy busy(*this);
        const int memoryRows = m_doc->MemorySceneCount();
        const int freeRows = FreeSceneCount(*m_doc);
        FillTable(m_memoryTable, true, memoryRows);
        FillTable(m_sceneTable, false, freeRows);
        bool inMemory = selectInMemory;
        int row = -1;
        if (m_scene && !m_scene->Steps().isEmpty()) {
            // The current scene stays selected, in whichever table holds it now.
            inMemory = m_scene->InMemory();
            row = inMemory ? MemoryRowOf(m_scene) : FreeRowOf(m_scene);
        } else if (selectFirst) {
            const int wanted = inMemory ? memoryRows : freeRows;
            const int other = inMemory ? freeRows : memoryRows;
            // If the wanted table is empty the other one is used: 0 memory rows and 4 free rows
            // select the first free scene. With both empty, row 0 is out of range and SelectRow
            // selects nothing.
            if (wanted == 0 && other > 0)
                inMemory = !inMemory;
            row = 0;
        }
        SelectRow(inMemory ? m_memoryTable : m_sceneTable, row);
        UpdateActions();
        m_saveButton->setEnabled(m_saPresent && memoryRows > 0 && !m_writing);
    }
    if (warn)
        WarnSceneCapacity();
}

void CStandAloneWnd::UpdateActions()
{
    m_clearMemoryAct->setEnabled(m_memoryTable->rowCount() > 0);
    m_upAct->setEnabled(m_scene && m_scene->InMemory());
    m_downAct->setEnabled(m_scene && !m_scene->InMemory());
}

// Compares the rows of the memory table, so the table must be filled first. The first interface
// with too little room ends the loop, giving one message however many fall short.
void CStandAloneWnd::WarnSceneCapacity()
{
    const int rows = m_memoryTable->rowCount();
    for (int d = 0; d < m_devices->DeviceCount(); ++d) {
        if (!IsSaDevice(d) || m_devices->Device(d)->SceneCapacity() >= rows)
            continue;
        const int capacity = m_devices->Device(d)->SceneCapacity();
        Dialogs().Message(this, CDialogService::Warning, UiText(70),
            UiText(331).replace("XXX", QString::number(capacity)));
        return;
    }
}

// Returns true once a warning was shown, which lets PatchAll stop at one message. It only informs:
// the scene is not changed. With a limit of 100, 100 steps pass and 101 warn.
bool CStandAloneWnd::CheckStepLimit(CScene* scene)
{
    if (!scene)
        return false;
    for (int d = 0; d < m_devices->DeviceCount(); ++d) {
        if (!IsSaDevice(d))
            continue;
        const int limit = SaImage::StepLimit(m_devices->Device(d)->Kind());
        if (limit >= scene->Steps().size())
            continue;
        Dialogs().Message(this, CDialogService::Warning, UiText(70),
            UiText(330).replace("XXX", QString::number(limit)));
        return true;
    }
    return false;
}

void CStandAloneWnd::OnSelSceneChanged()
{
    if (m_busy)
        return;
    SelectScene(false);
}

void CStandAloneWnd::OnSelMemoryChanged()
{
    if (m_busy)
        return;
    SelectScene(true);
}

void CStandAloneWnd::SelectScene(bool memory)
{
    {
        // Without the guard, clearing the other table would call its slot, find no selection there
        // and set m_scene to null.
        const CBusy busy(*this);
        CSaTableWnd* table = memory ? m_memoryTable : m_sceneTable;
        (memory ? m_sceneTable : m_memoryTable)->clearSelection();
        const QList<QTableWidgetItem*> selected = table->selectedItems();
        m_scene = selected.isEmpty() ? nullptr : SceneOfRow(memory, selected.first()->row());
    }
    ShowSceneTriggers();
}

// A null scene ends as row -1 through FreeRowOf and nothing is drawn. The upper bound covers a
// scene whose table has not been refilled yet.
void CStandAloneWnd::RefreshSceneRow(CScene* scene)
{
    const bool memory = scene && scene->InMemory();
    const int row = memory ? MemoryRowOf(scene) : FreeRowOf(scene);
    CSaTableWnd* table = memory ? m_memoryTable : m_sceneTable;
    if (row >= 0 && row < table->rowCount())
        table->setItem(row, 2, NewCell());
}

// Moves the current scene across. Leaving the memory costs it its button and its triggers;
// entering it may bring the step and capacity warnings, but the move is made all the same.
void CStandAloneWnd::SetSceneInMemory(bool inMemory)
{
    if (m_busy || !m_scene)
        return;
    m_scene->SetInMemory(inMemory);
    if (!inMemory) {
        ButtonsRemoveScene(m_scene, true);
        SaTriggers::ClearSceneTriggers(*m_scene);
    } else {
        CheckStepLimit(m_scene);
    }
    FillSceneTables(inMemory, inMemory, false);
    AfterMemoryChange();
    ShowSceneTriggers();
}

// What follows every change of the memory scenes.
void CStandAloneWnd::AfterMemoryChange()
{
    // Places among the memory scenes may have shifted, so the start scene's number is worked out
    // again before the rest is refreshed.
    FillDefaultSceneList();
    UpdateMemoryGauge(m_device);
    UpdateTimeLine();
    SetModified();
}

void CStandAloneWnd::OnSceneUp()
{
    SetSceneInMemory(false);
}

void CStandAloneWnd::OnSceneDown()
{
    SetSceneInMemory(true);
}

// Unlike SetSceneInMemory this does not refill the trigger controls: the trigger slots call it
// after an edit the controls already show.
void CStandAloneWnd::PutSceneInMemory()
{
    if (!m_scene || m_scene->InMemory())
        return;
    // The start scene is held by its place among the memory scenes, which is about to move.
    SetDefaultStartNumber(m_devices->SaSources().config.defaultStartScene);
    // The project now holds the start scene itself, so AfterMemoryChange can find its new number.
    // If start scene 2 gets this scene in front of it, its number becomes 3.
    m_scene->SetInMemory(true);
    CheckStepLimit(m_scene);
    FillSceneTables(true, true, false);
    AfterMemoryChange();
}

// deal is tested as a set of bits, and DealNone deals no triggers. Step limits are checked on the
// added scenes until one of them warns.
void CStandAloneWnd::PatchAll(int deal)
{
    if (m_busy)
        return;
    bool warned = false;
    for (CScene* added : SaTriggers::DealTriggers(m_doc->scenes(), deal)) {
        if (!warned)
            warned = CheckStepLimit(added);
    }
    if (deal & SaTriggers::DealButtons)
        ButtonsLoadScenes(true);
    FillSceneTables(true, true, false);
    AfterMemoryChange();
    ShowSceneTriggers();
}

void CStandAloneWnd::OnAllScenesDown()
{
    PatchAll(SaTriggers::DealNone);
}

void CStandAloneWnd::OnPatchAllButtons()
{
    PatchAll(SaTriggers::DealButtons);
}

void CStandAloneWnd::OnPatchAllRemotes()
{
    PatchAll(SaTriggers::DealRemotes);
}

void CStandAloneWnd::OnPatchAllContacts()
{
    PatchAll(SaTriggers::DealContacts);
}

void CStandAloneWnd::OnClearMemory()
{
    if (m_busy)
        return;
    for (CScene* scene : m_doc->scenes()) {
        if (!scene->InMemory())
            continue;
        scene->SetInMemory(false);
        SaTriggers::ClearSceneTriggers(*scene);
    }
    ButtonsClearScenes();
    // Dropped before the refresh, so that the trigger controls are emptied and FillSceneTables,
    // called without selectFirst, leaves both tables unselected.
    m_scene = nullptr;
    ShowSceneTriggers();
    FillSceneTables(false, false, false);
    AfterMemoryChange();
}

// The start scene is kept twice: as the project's scene and as its place among the memory
// scenes, which the interfaces are told. A place past the memory scenes is none.
void CStandAloneWnd::SetDefaultStartNumber(int number)
{
    // Numbers count from 1: with 3 memory scenes, number 3 reads row 2, while 5 finds no scene and
    // is stored as 0.
    CScene* scene = number > 0 ? m_doc->MemorySceneWithSteps(number - 1) : nullptr;
    m_devices->SaSources().config.defaultStartScene = scene ? quint8(number) : 0;
    if (m_doc->defaultStartScene() != scene) {
        m_doc->SetDefaultStartScene(scene);
        SetModified();
    }
}

// The project's scene decides when there is one, and the stored number only counts without it.
// With m_kind2Present a missing choice becomes scene 1, which SetDefaultStartNumber turns back
// into 0 if the memory is empty.
void CStandAloneWnd::SyncDefaultStartScene()
{
    int number = m_devices->SaSources().config.defaultStartScene;
    if (m_doc->defaultStartScene())
        number = m_doc->MemorySceneNumber(m_doc->defaultStartScene());
    else if (m_kind2Present && number == 0)
        number = 1;
    SetDefaultStartNumber(number);
}

void CStandAloneWnd::FillDefaultSceneList()
{
    SyncDefaultStartScene();
    const int count = std::min(m_doc->MemorySceneCount(), MaxDefaultScenes);
    // Without m_kind2Present a blank entry leads the list and scene 3 sits at index 3; with it
    // there is no blank and scene 3 sits at index 2.
    const int first = m_kind2Present ? 1 : 0;
    {
        // clear() and addItem() move the current index, and those signals would pass for a choice
        // of the user. The slot is called once by hand when the list is complete.
        const QSignalBlocker blocker(m_defaultSceneList);
        m_defaultSceneList->clear();
        if (!m_kind2Present)
            m_defaultSceneList->addItem(QString());
        for (int i = 0; i < count; ++i)
            m_defaultSceneList->addItem(m_doc->MemorySceneWithSteps(i)->Name());
        const int number = m_devices->SaSources().config.defaultStartScene;
        m_defaultSceneList->setCurrentIndex(number - first);
    }
    OnDefaultSceneChanged(m_defaultSceneList->currentIndex());
}

void CStandAloneWnd::OnDefaultSceneChanged(int index)
{
    // An index of -1 means nothing is selected, as in an empty list, and the stored number stays
    // as it is.
    if (index < 0)
        return;
    SetDefaultStartNumber(index + (m_kind2Present ? 1 : 0));
}
