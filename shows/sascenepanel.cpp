// The stand-alone page's scene tables: the scenes available and those to load in memory, the
// moves between them and the limits of the interfaces.

#include "shows/sascenepanel.h"

#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/titlewnd.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "devices/devicemanager.h"
#include "shows/saimage.h"
#include "shows/samemorywriter.h"
#include "shows/sapagestate.h"
#include "shows/satablewnd.h"
#include "shows/satriggers.h"
#include "shows/standalonewnd.h"

#include <QAction>
#include <QToolBar>

namespace {

// Counts the rows of the table of available scenes. The test has to stay the same as the one in
// FreeRowOf: this total sizes the table, and FreeRowOf finds a scene's place in it.
int FreeSceneCount(const CProjectDoc& doc)
{
    int count = 0;
    for (const CScene* scene : doc.scenes())
        count += !scene->InMemory() && !scene->Steps().isEmpty() ? 1 : 0;
    return count;
}

QTableWidgetItem* NewCell(const QString& text = QString())
{
    auto* item = new QTableWidgetItem(text);
    // Qt::ItemIsEditable is left out, so a cell can be selected and dragged but not typed into.
    item->setFlags(
        Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    return item;
}
}

// The delegates are children of the page because a table does not take ownership of a delegate set
// on its columns. The titles, actions and tables are made by the Build methods, which have to run
// before ConnectControls, FitToScreen, RetranslateUi or any fill.
CSaScenePanel::CSaScenePanel(CSaPageState& state, CStandAloneWnd* page)
    : QObject(page)
    , m_state(state)
    , m_devices(&state.Devices())
    , m_doc(&state.Doc())
    , m_page(page)
    , m_memColor(new CSaMemSceneColorDelegate(page))
    , m_noMemColor(new CSaNoMemSceneColorDelegate(page))
    , m_memProperties(new CSaMemScenePropertiesDelegate(page))
    , m_noMemProperties(new CSaNoMemScenePropertiesDelegate(page))
{
}

CTitleWnd* CSaScenePanel::BuildAvailableTitle()
{
    m_availableTitle = new CTitleWnd(QString(), m_page);
    m_availableTitle->setObjectName("AvailableTitle");
    return m_availableTitle;
}

// The action starts without text or tooltip; RetranslateUi supplies the tooltip.
QAction* CSaScenePanel::MakeAction(const char* name, const QString& icon)
{
    auto* action = new QAction(QIcon(icon), QString(), this);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QToolBar* CSaScenePanel::BuildMemoryBar()
{
    m_memoryTitle = new CTitleWnd(QString(), m_page);
    m_memoryTitle->setObjectName("MemoryTitle");
    const QString icons = ":/BVProject/Images/Icons/";
    const QString standAlone = ":/BVProject/Images/StandAlone/";
    m_clearMemoryAct = MakeAction("ClearMemory", icons + "AllUp.png");
    m_upAct = MakeAction("SceneUp", icons + "Up.png");
    m_downAct = MakeAction("SceneDown", icons + "Down.png");
    m_allDownAct = MakeAction("AllScenesDown", icons + "AllDown.png");
    m_patchButtonsAct = MakeAction("PatchAllButtons", standAlone + "SmallButton.png");
    m_patchRemotesAct = MakeAction("PatchAllRemotes", standAlone + "Remote.png");
    m_patchContactsAct = MakeAction("PatchAllContacts", standAlone + "Contact.png");

    m_memoryBar = new QToolBar(m_page);
    m_memoryBar->setObjectName("MemoryToolBar");
    m_memoryBar->setIconSize(QSize(16, 16));
    m_memoryBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_memoryBar->addActions({ m_clearMemoryAct, m_upAct, m_downAct, m_allDownAct, m_patchButtonsAct,
        m_patchRemotesAct, m_patchContactsAct });
    // Expanding sideways lets the title take the width the icons leave free; its vertical policy
    // is kept as it was.
    m_memoryTitle->setSizePolicy(
        QSizePolicy::Expanding, m_memoryTitle->sizePolicy().verticalPolicy());
    m_memoryBar->addWidget(m_memoryTitle);
    return m_memoryBar;
}

// Makes one of the two tables and stores it in the matching member, so it has to be called once
// with true and once with false before anything uses the tables.
CSaTableWnd* CSaScenePanel::BuildTable(bool memory)
{
    auto* table = new CSaTableWnd(memory, m_page);
    table->setObjectName(memory ? "MemoryTable" : "SceneTable");
    for (int column : { 0, 1 }) {
        // The two delegates are of different classes, so one is cast to the common base to give
        // the conditional a single type.
        table->setItemDelegateForColumn(
            column, memory ? static_cast<QAbstractItemDelegate*>(m_memColor) : m_noMemColor);
    }
    table->setItemDelegateForColumn(
        2, memory ? static_cast<QAbstractItemDelegate*>(m_memProperties) : m_noMemProperties);
    (memory ? m_memoryTable : m_sceneTable) = table;
    return table;
}

void CSaScenePanel::ConnectControls()
{
    // The selection signals also fire when code changes a selection, which is why both handlers
    // return at once while the page is busy.
    connect(
        m_sceneTable, &QTableWidget::itemSelectionChanged, this, &CSaScenePanel::OnSelSceneChanged);
    connect(m_memoryTable, &QTableWidget::itemSelectionChanged, this,
        &CSaScenePanel::OnSelMemoryChanged);
    connect(m_clearMemoryAct, &QAction::triggered, this, &CSaScenePanel::OnClearMemory);
    connect(m_upAct, &QAction::triggered, this, [this] { SetSceneInMemory(false); });
    connect(m_downAct, &QAction::triggered, this, [this] { SetSceneInMemory(true); });
    const QList<std::pair<QAction*, int>> deals
        = { { m_allDownAct, SaTriggers::DealNone }, { m_patchButtonsAct, SaTriggers::DealButtons },
              { m_patchRemotesAct, SaTriggers::DealRemotes },
              { m_patchContactsAct, SaTriggers::DealContacts } };
    // The init capture copies the value, since a structured binding cannot be captured directly in
    // C++17 and the list is gone when the action fires.
    for (const auto& [action, deal] : deals)
        connect(action, &QAction::triggered, this, [this, deal = deal] { PatchAll(deal); });
}

void CSaScenePanel::FitToScreen()
{
    for (CSaTableWnd* table : { m_sceneTable, m_memoryTable })
        table->FitColumns(m_state.Compact());
}

void CSaScenePanel::RetranslateUi()
{
    for (const auto& [title, text] :
        { std::pair { m_availableTitle, 308 }, std::pair { m_memoryTitle, 309 } })
        title->SetTitle(UiText(text));
    for (CSaTableWnd* table : { m_sceneTable, m_memoryTable })
        table->setHorizontalHeaderLabels(
            { UiText(Txt::Name), UiText(Txt::Duration), UiText(Txt::Properties) });
    // The memory bar shows icons only: each says what it does.
    const QList<std::pair<QAction*, int>> tips
        = { { m_clearMemoryAct, 735 }, { m_upAct, 736 }, { m_downAct, 737 }, { m_allDownAct, 738 },
              { m_patchButtonsAct, 739 }, { m_patchRemotesAct, 740 }, { m_patchContactsAct, 741 } };
    for (const auto& [action, text] : tips)
        action->setToolTip(UiText(text));
}

// Turns a table row, counted from 0, into its scene; MemoryRowOf and FreeRowOf go the other way.
CScene* CSaScenePanel::SceneOfRow(bool memory, int row) const
{
    return memory ? m_doc->MemorySceneWithSteps(row) : m_doc->NonMemorySceneWithSteps(row);
}

// Scene numbers count from 1 and rows from 0, so memory scene 3 is in row 2.
int CSaScenePanel::MemoryRowOf(const CScene* scene) const
{
    return m_doc->MemorySceneNumber(scene) - 1;
}

// The row is the number of available scenes with steps that come before this one in the document.
// With A in memory, B available, C without steps and D available, B gives 0 and D gives 1. A null
// scene, one in memory, one without steps or one not in the document gives -1.
int CSaScenePanel::FreeRowOf(const CScene* scene) const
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

// Rebuilds all rows from the document. The caller holds the busy flag, or the selection changes
// made here would replace the current scene. The count must match what SceneOfRow can supply, as
// each scene is used without a null check.
void CSaScenePanel::FillTable(CSaTableWnd* table, bool memory, int rows)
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

// Leaves a selection in one table at most. A row outside the table, such as -1 or row 0 of an
// empty table, selects nothing.
void CSaScenePanel::SelectRow(CSaTableWnd* table, int row)
{
    CSaTableWnd* other = table == m_memoryTable ? m_sceneTable : m_memoryTable;
    other->clearSelection();
    if (row < 0 || row >= table->rowCount())
        return;
    table->setCurrentCell(row, 0);
    table->selectRow(row);
    // The selection handlers are silent while the page is busy, so the scene is recorded here, but
    // a current scene is never replaced.
    if (!m_state.Scene())
        m_state.SetScene(SceneOfRow(table == m_memoryTable, row));
}

// Refills both tables and restores the selection. A current scene with steps decides the table and
// row itself; selectInMemory and selectFirst count only without one.
void CSaScenePanel::FillSceneTables(bool selectInMemory, bool warn, bool selectFirst)
{
    {
        const CSaBusy busy(m_state);
        const int memoryRows = m_doc->MemorySceneCount();
        const int freeRows = FreeSceneCount(*m_doc);
        FillTable(m_memoryTable, true, memoryRows);
        FillTable(m_sceneTable, false, freeRows);
        bool inMemory = selectInMemory;
        int row = -1;
        const CScene* current = m_state.Scene();
        if (current && !current->Steps().isEmpty()) {
            // The current scene stays selected, in whichever table holds it now.
            inMemory = current->InMemory();
            row = inMemory ? MemoryRowOf(current) : FreeRowOf(current);
        } else if (selectFirst) {
            const int wanted = inMemory ? memoryRows : freeRows;
            const int other = inMemory ? freeRows : memoryRows;
            // Falls back to the other table when the wanted one is empty: with 0 memory rows and 4
            // available ones, row 0 of the available scenes is selected.
            if (wanted == 0 && other > 0)
                inMemory = !inMemory;
            row = 0;
        }
        SelectRow(inMemory ? m_memoryTable : m_sceneTable, row);
        UpdateActions();
        emit memoryRowsShown(memoryRows);
    }
    // Outside the block, so the busy flag is back to its former value before a message box opens.
    if (warn)
        WarnSceneCapacity();
}

void CSaScenePanel::UpdateActions()
{
    m_clearMemoryAct->setEnabled(m_memoryTable->rowCount() > 0);
    const CScene* scene = m_state.Scene();
    m_upAct->setEnabled(scene && scene->InMemory());
    m_downAct->setEnabled(scene && !scene->InMemory());
}

// Warns only, and takes no scene out of memory. The first interface that is too small ends the
// search: with 60 rows and capacities of 100, 50 and 20, the one message names 50.
void CSaScenePanel::WarnSceneCapacity()
{
    const int rows = m_memoryTable->rowCount();
    for (int d = 0; d < m_devices->DeviceCount(); ++d) {
        if (!CSaMemoryWriter::IsSaDevice(*m_devices, d)
            || m_devices->Device(d)->SceneCapacity() >= rows)
            continue;
        const int capacity = m_devices->Device(d)->SceneCapacity();
        Dialogs().Message(m_page, CDialogService::Warning, UiText(Txt::Warning),
            UiText(Txt::ScenesLimit).replace("XXX", QString::number(capacity)));
        return;
    }
}

// Returns true when a warning was shown, not when the scene fits. The scene is left as it is, and
// only the first interface whose limit is exceeded is named.
bool CSaScenePanel::CheckStepLimit(CScene* scene)
{
    if (!scene)
        return false;
    for (int d = 0; d < m_devices->DeviceCount(); ++d) {
        if (!CSaMemoryWriter::IsSaDevice(*m_devices, d))
            continue;
        const int limit = SaImage::StepLimit(m_devices->Device(d)->Kind());
        // A scene with exactly as many steps as the limit still fits.
        if (limit >= scene->Steps().size())
            continue;
        Dialogs().Message(m_page, CDialogService::Warning, UiText(Txt::Warning),
            UiText(Txt::StepsPerSceneLimit).replace("XXX", QString::number(limit)));
        return true;
    }
    return false;
}

void CSaScenePanel::OnSelSceneChanged()
{
    if (m_state.Busy())
        return;
    SelectScene(false);
}

void CSaScenePanel::OnSelMemoryChanged()
{
    if (m_state.Busy())
        return;
    SelectScene(true);
}

void CSaScenePanel::SelectScene(bool memory)
{
    {
        // Clearing the other table fires its selection signal; without the busy flag its handler
        // would run and overwrite the scene chosen here.
        const CSaBusy busy(m_state);
        CSaTableWnd* table = memory ? m_memoryTable : m_sceneTable;
        (memory ? m_sceneTable : m_memoryTable)->clearSelection();
        const QList<QTableWidgetItem*> selected = table->selectedItems();
        m_state.SetScene(
            selected.isEmpty() ? nullptr : SceneOfRow(memory, selected.first()->row()));
    }
    // Sent after the block, when the busy flag has its former value again.
    emit sceneSelected();
}

// Replaces only the Properties cell, so the rest of the row stays. A null scene or one not shown
// gives row -1 and nothing happens.
void CSaScenePanel::RefreshSceneRow(CScene* scene)
{
    const bool memory = scene && scene->InMemory();
    const int row = memory ? MemoryRowOf(scene) : FreeRowOf(scene);
    CSaTableWnd* table = memory ? m_memoryTable : m_sceneTable;
    if (row >= 0 && row < table->rowCount())
        table->setItem(row, 2, NewCell());
}

void CSaScenePanel::SetSceneInMemory(bool inMemory)
{
    CScene* scene = m_state.Scene();
    if (m_state.Busy() || !scene)
        return;
    scene->SetInMemory(inMemory);
    if (!inMemory) {
        // Sent before the triggers are cleared, so that a receiver can still read them, though the
        // scene already counts as out of memory.
        emit sceneLeftMemory(scene);
        SaTriggers::ClearSceneTriggers(*scene);
    } else {
        CheckStepLimit(scene);
    }
    // Capacity is checked only when a scene is added, as removing one cannot exceed it.
    FillSceneTables(inMemory, inMemory, false);
    AfterMemoryChange();
    emit sceneSelected();
}

// What follows every change of the memory scenes.
void CSaScenePanel::AfterMemoryChange()
{
    emit memoryChanged();
    m_state.SetModified();
}

// Moves the current scene into memory at the request of other code. Unlike SetSceneInMemory, it
// does not look at the busy flag, announces the move beforehand and sends no sceneSelected.
void CSaScenePanel::PutSceneInMemory()
{
    CScene* scene = m_state.Scene();
    if (!scene || scene->InMemory())
        return;
    // Has to come before the flag changes, so that receivers still find the memory scenes as they
    // were.
    emit memoryAboutToMove();
    scene->SetInMemory(true);
    CheckStepLimit(scene);
    FillSceneTables(true, true, false);
    AfterMemoryChange();
}

void CSaScenePanel::PatchAll(int deal)
{
    if (m_state.Busy())
        return;
    bool warned = false;
    for (CScene* added : SaTriggers::DealTriggers(m_doc->scenes(), deal)) {
        // Once a scene has caused a warning the others are not checked, so a deal of many scenes
        // shows one step warning at most.
        if (!warned)
            warned = CheckStepLimit(added);
    }
    if (deal & SaTriggers::DealButtons)
        emit buttonsDealt();
    FillSceneTables(true, true, false);
    AfterMemoryChange();
    emit sceneSelected();
}

void CSaScenePanel::OnClearMemory()
{
    if (m_state.Busy())
        return;
    for (CScene* scene : m_doc->scenes()) {
        if (!scene->InMemory())
            continue;
        scene->SetInMemory(false);
        SaTriggers::ClearSceneTriggers(*scene);
    }
    emit memoryCleared();
    // With no current scene and selectFirst false, the refill below leaves both tables without a
    // selection.
    m_state.SetScene(nullptr);
    emit sceneSelected();
    FillSceneTables(false, false, false);
    AfterMemoryChange();
}
