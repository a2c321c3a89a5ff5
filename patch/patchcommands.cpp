// The patch tab's editing commands over its working patch: copy and paste fixtures, rename and
// remove them, give them identifiers in the order the user arranges (Assign IDs), re-lay an LED
// matrix in the matrix editor, give the selection another profile of the same size, and turn
// the selection's profile into a new profile for the profile editor. Nothing reaches the
// project before the dialog is accepted.

#include "patch/patchtab.h"

#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "core/projectdoc.h"
#include "patch/assignidsdlg.h"
#include "patch/assignidswnd.h"
#include "patch/matrixdlg.h"
#include "patch/matrixwnd.h"
#include "patch/patchedits.h"
#include "patch/patchwnd.h"
#include "profileeditor/addfixturesdlg.h"
#include "profiles/projectprofile.h"

#include <QAction>
#include <QFileInfo>
#include <QSet>
#include <QTabWidget>
#include <QToolBar>

namespace {
// Profiles imported from a selection during this run are numbered from 1.
int g_importCounter = 1;

QAction* MakeAction(CPatchTab* tab, int text, const char* icon, void (CPatchTab::*slot)())
{
    auto* action = new QAction(
        QIcon(QStringLiteral(":/BVProject/Images/Icons/%1.png").arg(QLatin1String(icon))),
        UiText(text), tab);
    action->setToolTip(UiText(text));
    QObject::connect(action, &QAction::triggered, tab, slot);
    return action;
}
}

void CPatchTab::CreateActions()
{
    m_copyAction = MakeAction(this, 53, "Copy", &CPatchTab::Copy);
    m_pasteAction = MakeAction(this, 54, "Paste", &CPatchTab::Paste);
    m_renameAction = MakeAction(this, 76, "Rename", &CPatchTab::Rename);
    m_removeAction = MakeAction(this, 42, "Remove", &CPatchTab::Remove);
    m_importAction = MakeAction(this, 135, "Import", &CPatchTab::ImportProfileFromSelection);
    m_updateAction = MakeAction(this, 85, "Update", &CPatchTab::UpdateSelectionProfiles);
    m_assignIdsAction = MakeAction(this, 286, "AssignIDs", &CPatchTab::AssignIDs);
    m_editAction = MakeAction(this, 66, "EditMatrix", &CPatchTab::EditMatrix);
    m_toolBar->addActions({ m_copyAction, m_pasteAction, m_renameAction, m_removeAction });
    m_toolBar->addSeparator();
    m_toolBar->addActions({ m_importAction, m_updateAction });
    m_toolBar->addSeparator();
    m_toolBar->addActions({ m_assignIdsAction, m_editAction });
    for (QAction* action : m_toolBar->actions())
        action->setEnabled(false);
}

CPatchWnd* CPatchTab::Grid(int universe) const
{
    return universe >= 0 && universe < m_grids.size() ? static_cast<CPatchWnd*>(m_grids[universe])
                                                      : nullptr;
}

void CPatchTab::FreeDragFixtures()
{
    for (int k = 0; k < m_grids.size(); ++k)
        Grid(k)->FreeDragFixture();
}

// Deletes items from the working patch, first taking them out of their matrix, the selection and
// the clipboard, because the list owns them and erasing ends their life. What came from the
// project is noted in removedFixtures and removedMatrices.
void CPatchTab::DeleteItems(const QList<CPatchItem*>& doomed)
{
    // Remove passes m_selection itself, which RemoveFromSelection may change during the loop; the
    // set is built beforehand so that the loop never reads `doomed` again.
    const QSet<const CPatchItem*> set(doomed.begin(), doomed.end());
    CPatchItemList& items = m_working->items;
    // Counting down keeps the indices still to come valid after an erase: removing 5 shifts only 6
    // and up, which are done.
    for (int index = int(items.size()) - 1; index >= 0; --index) {
        CPatchItem* item = items[index].get();
        if (!set.contains(item))
            continue;
        if (CPatchGroup* group
            = item->matrixId >= 0 ? m_working->GroupById(item->matrixId) : nullptr) {
            group->RemoveAt(group->IndexOf(item));
            if (group->items.isEmpty()) {
                // Losing its last member ends the matrix. Its source is noted before the erase,
                // which deletes the group; `group` must not be used after it.
                if (!group->isNew && group->source)
                    m_working->removedMatrices.append(group->source);
                auto& groups = m_working->groups;
                groups.erase(std::find_if(groups.begin(), groups.end(),
                    [group](const auto& owned) { return owned.get() == group; }));
            }
        }
        // A pasted copy carries its original's source but stays isNew, so deleting the copy does
        // not mark the original's project fixture for removal.
        if (!item->isNew && item->source)
            m_working->removedFixtures.append(item->source);
        RemoveFromSelection(item);
        m_clipboard.removeAll(item);
        items.erase(items.begin() + index);
    }
}

// The clipboard holds pointers to the live items, not a snapshot: a later Paste sees their profile
// and name as they are then, and DeleteItems has to take deleted items out of it.
void CPatchTab::Copy()
{
    m_clipboard = m_selection;
    UpdateActions();
}

// Copies go one after another behind the last occupied channel of the shown universe; gaps before
// it are not filled. If channel 99 is the last in use, two 16-channel fixtures land at 100 to 115
// and 116 to 131.
void CPatchTab::Paste()
{
    const int universe = ShownUniverse();
    int start = PatchEdits::PasteStart(m_working->items, universe);
    CIdPool ids(m_working->items);
    for (CPatchItem* original : QList<CPatchItem*>(m_clipboard)) {
        const int count = original->ChannelCount();
        // Matrix members and fixtures that do not fit before the universe's end are left out.
        if (original->matrixId >= 0 || count < 1 || start + count > m_channelsPerUniverse)
            continue;
        // The copying constructor leaves id at -1, so NameFixture draws a new identifier, and one
        // pool for the whole loop keeps the copies apart. The fit test above matters because
        // SetAddress could otherwise pull the copy back onto occupied channels.
        auto copy = std::make_unique<CPatchItem>(*original, universe, start);
        copy->conflict = false;
        PatchIds::NameFixture(*copy, PatchEdits::StripIdSuffix(original->name), ids);
        m_working->items.push_back(std::move(copy));
        start += count;
    }
    RefreshFirstChannels();
    RefreshFixtureCounts();
    RepaintGrids();
}

void CPatchTab::Rename()
{
    if (m_selection.isEmpty())
        return;
    bool ok = false;
    const QString text = Dialogs().Text(this, UiText(Txt::Rename), UiText(Txt::Name),
        PatchEdits::StripIdSuffix(m_selection.first()->name), &ok);
    if (!ok || text.isEmpty())
        return;
    CIdPool ids(m_working->items);
    // All selected items get the same base name and keep their identifiers: renaming Spot.3 and
    // Wash.7 to Front gives Front.3 and Front.7. Only an item still at -1 draws one from the pool.
    for (CPatchItem* item : std::as_const(m_selection))
        PatchIds::NameFixture(*item, text, ids);
    RepaintGrids();
}

void CPatchTab::Remove()
{
    DeleteItems(m_selection);
    ClearSelection();
    m_clipboard.clear();
    RepaintGrids();
    RefreshFirstChannels();
    RefreshFixtureCounts();
    UpdateActions();
}

void CPatchTab::AssignIDs()
{
    if (m_selection.isEmpty())
        return;
    CAssignIdsDlg dialog(m_selection, m_doc.output(), this);
    if (Dialogs().Exec(&dialog) != QDialog::Accepted)
        return;
    const QList<CPatchItem*> entries = dialog.Grid()->Entries();
    const QList<int> ids = dialog.Grid()->ResultIds();
    // Entries and ids are matched by position, up to the end of the shorter list. The name's
    // suffix must follow the identifier: Spot.4 given 9 becomes Spot.9.
    for (int i = 0; i < entries.size() && i < ids.size(); ++i) {
        CPatchItem* item = entries[i];
        if (item->id == ids[i])
            continue;
        item->id = ids[i];
        item->name = PatchIds::NameWithId(PatchEdits::StripIdSuffix(item->name), item->id);
    }
    RepaintGrids();
}

void CPatchTab::EditMatrix()
{
    // The last item of the selection picks the matrix; when that item is in none, nothing happens
    // even if others are members.
    CPatchGroup* group = m_selection.isEmpty() || m_selection.last()->matrixId < 0
        ? nullptr
        : m_working->GroupById(m_selection.last()->matrixId);
    if (!group || group->items.isEmpty() || !group->profile)
        return;
    CProjectProfile* profile = group->profile;
    const int n = profile->ChannelCount();
    int a1 = 0, u1 = 0, a2 = 0, u2 = 0;
    group->FirstPosition(a1, u1);
    group->LastPosition(a2, u2);
    // The members' own places count as room, since they may be laid again: with 16 members and 20
    // more fitting behind the last one, the editor gets 36.
    const int room = CountFit(a2 + n, n, u2) + int(group->items.size());
    CMatrixDlg editor(profile, u1, a1, group->columns, group->rows, room, m_doc.output(), this);
    editor.Grid()->LoadFromGroup(*group);
    editor.UpdateSizeRanges();
    // The members may move onto their own channels: only the other items hold channels.
    CPatchOccupancy others(m_channelsPerUniverse);
    others.Build(
        m_working->items, [group](const CPatchItem& item) { return item.matrixId == group->id; });
    editor.SetOccupancy(&others);
    if (Dialogs().Exec(&editor) != QDialog::Accepted)
        return;
    ClearSelection();
    UpdateActions();
    const CMatrixCells& cells = editor.Grid()->Cells();
    group->changed = true;
    group->columns = cells.Columns();
    group->rows = cells.Rows();
    // Ranks start at 1, so base is one below the first identifier of the block: for a block from
    // 11, wiring numbers 3, 7, 5 have ranks 1, 3, 2 and become 11, 13, 12.
    const int base = FreeIdBlock(*group) - 1;
    // Everything after the file name's first dot goes, not just the last suffix: Wash.v2.vxp gives
    // Wash. Every member takes this name, also one renamed before.
    const QString baseName = QFileInfo(profile->Path()).fileName().section(QLatin1Char('.'), 0, 0);
    QList<int> used;
    QList<int> numbers;
    for (int cell = 0; cell < cells.CellCount(); ++cell) {
        if (editor.IsCellUsed(cell)) {
            used.append(cell);
            numbers.append(editor.CellNumber(cell));
        }
    }
    // Identifiers by the rank of the wiring numbers stay inside the block whatever gaps the
    // numbers have.
    const QList<int> ranks = PatchEdits::Ranks(numbers);
    QList<CPatchItem*> keep;
    for (int k = 0; k < used.size(); ++k) {
        const int cell = used[k];
        CPatchItem* link = cell < cells.Links().size() ? cells.Links()[cell] : nullptr;
        const QRect rect = editor.Grid()->CellTo2DRect(cell);
        // A slot's link stands for one member only once, whatever the editor did with slots.
        CPatchItem* item
            = link && group->IndexOf(link) >= 0 && !keep.contains(link) ? link : nullptr;
        if (item) {
            item->universe = editor.CellUniverse(cell);
            item->SetAddress(editor.CellAddress(cell));
            // cells is parallel to the group's items, not to the editor's slots, so the index
            // comes from the item and not from `cell`.
            group->cells[group->IndexOf(item)] = rect;
        } else {
            item = m_working->AddItem(
                profile, editor.CellUniverse(cell), editor.CellAddress(cell), group->id);
            group->AddItem(item, rect);
        }
        item->id = ranks[k] + base;
        item->name = PatchIds::NameWithId(baseName, item->id);
        keep.append(item);
    }
    // DeleteItems changes group->items, so the members to go are gathered first. When no cell is
    // used they all go and the group is deleted with them, so `group` must not be used below.
    QList<CPatchItem*> dropped;
    for (CPatchItem* member : std::as_const(group->items)) {
        if (!keep.contains(member))
            dropped.append(member);
    }
    DeleteItems(dropped);
    RefreshFirstChannels();
    RefreshFixtureCounts();
    RepaintGrids();
}

void CPatchTab::UpdateSelectionProfiles()
{
    if (!m_profileToPatch || m_selection.isEmpty())
        return;
    const int count = m_profileToPatch->ChannelCount();
    QList<CPatchItem*> items;
    QList<CPatchGroup*> groups;
    // Every selected item is checked before anything is assigned, so one mismatch leaves the whole
    // selection as it was.
    for (CPatchItem* item : std::as_const(m_selection)) {
        // A matrix's cells are sized by its profile's beams: members keep the beam layout.
        const bool sameBeams = item->matrixId < 0
            || (item->profile && item->profile->BeamExtentX() == m_profileToPatch->BeamExtentX()
                && item->profile->BeamExtentY() == m_profileToPatch->BeamExtentY());
        if (item->ChannelCount() != count || !sameBeams) {
            Dialogs().Message(this, CDialogService::Warning, QStringLiteral("Update profile(s)"),
                QStringLiteral("The number of channels doesn't match with the selected profiles"));
            return;
        }
        if (item->matrixId < 0) {
            items.append(item);
            continue;
        }
        // A matrix has one profile, so one selected member brings in the whole group, and the
        // groups test adds its items only once when several members are selected.
        CPatchGroup* group = m_working->GroupById(item->matrixId);
        if (group && !groups.contains(group)) {
            groups.append(group);
            items.append(group->items);
        }
    }
    QString baseName;
    if (!PrepareProfile(baseName))
        return;
    // Equal channel counts keep firstChannel and lastChannel right, so no item needs a new
    // SetAddress.
    for (CPatchItem* item : std::as_const(items))
        item->profile = m_profileToPatch;
    for (CPatchGroup* group : std::as_const(groups))
        group->profile = m_profileToPatch;
    RefreshFirstChannels();
    RefreshFixtureCounts();
    UpdateActions();
    RepaintGrids();
}

void CPatchTab::ImportProfileFromSelection()
{
    if (m_selection.isEmpty() || !m_selection.first()->profile)
        return;
    const CProjectProfile* first = m_selection.first()->profile;
    // Profiles are compared by path and mode, not by pointer, so separate objects of the same
    // profile and mode pass.
    for (const CPatchItem* item : std::as_const(m_selection)) {
        if (!item->profile || item->profile->Path() != first->Path()
            || item->profile->CurrentModeIndex() != first->CurrentModeIndex()) {
            Dialogs().Message(this, CDialogService::Warning, QStringLiteral("Import profile"),
                QStringLiteral("There are different types of selected profiles"));
            return;
        }
    }
    // The copy leaves the fixtures' own profile alone. The counter goes in by reference and stays
    // advanced: with Spot_I1.vxp and Spot_I2.vxp taken, the first import gets Spot_I3.vxp and the
    // next search starts at 4.
    auto copy = std::make_unique<CProjectProfile>(*first);
    // A path that a file or a profile of the project already has would be overwritten later.
    copy->SetLibraryPath(
        PatchEdits::UnusedImportPath(first->Path(), g_importCounter, [this](const QString& path) {
            if (QFileInfo::exists(path))
                return true;
            for (const auto* list : { &m_doc.profiles(), &m_doc.newProfiles() }) {
                for (const CProjectProfile* profile : *list) {
                    if (profile->Path() == path)
                        return true;
                }
            }
            return false;
        }));
    if (!m_dialog)
        return;
    m_dialog->OpenProfile(std::move(copy));
    m_dialog->Tabs()->setCurrentIndex(1);
}
