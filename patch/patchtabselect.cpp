// The patch tab's selection and the moves of selected fixtures that the universe grids drive:
// a move runs from a grid's press to its release; AddToSelection saves the starting places,
// DragFixtures and MoveDragToUniverse change the items, and the release accepts or restores.

#include "patch/patchtab.h"

#include <QTabBar>
#include <QTabWidget>

bool CPatchTab::IsSelected(const CPatchItem* item) const
{
    return selection.contains(item);
}

void CPatchTab::AddToSelection(CPatchItem* item)
{
    selection.append(item);
    savedFirstChannels.append(item->firstChannel);
    savedUniverses.append(item->universe);
}

void CPatchTab::RemoveFromSelection(CPatchItem* item)
{
    RemoveFromSelectionAt(int(selection.indexOf(item)));
}

void CPatchTab::RemoveFromSelectionAt(int index)
{
    if (index < 0 || index >= selection.size())
        return;
    selection.removeAt(index);
    savedFirstChannels.removeAt(index);
    savedUniverses.removeAt(index);
}

void CPatchTab::ClearSelection()
{
    selection.clear();
    savedFirstChannels.clear();
    savedUniverses.clear();
}

void CPatchTab::SelectFixture(CPatchItem* item, bool ctrl, bool shift, bool fromClick)
{
    if (!item) {
        ClearSelection();
        return;
    }
    if (!IsSelected(item) && !ctrl && fromClick)
        ClearSelection();
    if (item->matrixId < 0 || !shift) {
        if (!ctrl) {
            // A click on a selected fixture keeps the whole selection, to move it together.
            if (!IsSelected(item))
                AddToSelection(item);
        } else if (IsSelected(item)) {
            RemoveFromSelection(item);
        } else {
            AddToSelection(item);
        }
        return;
    }
    for (const std::unique_ptr<CPatchItem>& member : Working().items) {
        if (member->matrixId == item->matrixId && member->universe == item->universe
            && !IsSelected(member.get()))
            AddToSelection(member.get());
    }
}

bool CPatchTab::IsPlaceFree(int universe, const CPatchItem& item) const
{
    if (item.lastChannel < item.firstChannel)
        return true;
    for (const std::unique_ptr<CPatchItem>& other : Working().items) {
        if (other.get() == &item || other->universe != universe || IsSelected(other.get()))
            continue;
        if (other->firstChannel <= item.lastChannel && item.firstChannel <= other->lastChannel)
            return false;
    }
    return true;
}

void CPatchTab::DragFixtures(int universe, int delta)
{
    if (selection.isEmpty())
        return;
    const int channels = PatchFit::UniverseChannels;
    // One common delta that keeps every selected item inside the universe.
    for (int k = 0; k < selection.size(); ++k) {
        const int start = savedFirstChannels[k];
        const int count = selection[k]->ChannelCount();
        if (delta >= 0 && start + count + delta >= channels)
            delta = std::max(channels - start - count, 0);
        else if (delta < 0 && start + delta < 0)
            delta = -start;
    }
    for (int k = 0; k < selection.size(); ++k) {
        selection[k]->SetAddress(savedFirstChannels[k] + delta);
        selection[k]->conflict = !IsPlaceFree(universe, *selection[k]);
    }
}

void CPatchTab::MoveDragToUniverse(int k)
{
    if (k == ShownUniverse() || k < 0 || k >= PatchFit::UniverseCount)
        return;
    switching = true;
    ShowUniverse(k);
    for (CPatchItem* item : std::as_const(selection)) {
        item->universe = k;
        item->conflict = !IsPlaceFree(k, *item);
    }
    switching = false;
    RepaintGrids();
}

int CPatchTab::TabAt(const QPoint& point) const
{
    const QTabBar* bar = universeTabs->tabBar();
    for (int k = 0; k < bar->count(); ++k) {
        if (bar->tabRect(k).translated(bar->pos()).contains(point))
            return k;
    }
    return -1;
}

void CPatchTab::RestoreDraggedFixtures(int universe)
{
    for (int k = int(selection.size()) - 1; k >= 0; --k) {
        CPatchItem* item = selection[k];
        item->conflict = false;
        item->universe = savedUniverses[k];
        item->SetAddress(savedFirstChannels[k]);
        if (item->universe != universe)
            RemoveFromSelectionAt(k);
    }
    RepaintGrids();
}

void CPatchTab::AcceptDraggedFixtures()
{
    for (int k = 0; k < selection.size(); ++k) {
        selection[k]->conflict = false;
        savedFirstChannels[k] = selection[k]->firstChannel;
        savedUniverses[k] = selection[k]->universe;
    }
    RefreshFirstChannels();
    RefreshFixtureCounts();
    UpdateActions();
}
