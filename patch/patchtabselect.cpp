// The patch tab's selection and the moves of selected fixtures that the universe grids drive:
// a move runs from a grid's press to its release; AddToSelection saves the starting places,
// DragFixtures and MoveDragToUniverse change the items, and the release accepts or restores.

#include "patch/patchtab.h"

#include <QTabBar>
#include <QTabWidget>

bool CPatchTab::IsSelected(const CPatchItem* item) const
{
    return m_selection.contains(item);
}

// The three lists stay parallel: entry k of the saved lists is the place item k had when it was
// selected or when its last move was accepted. The item needs its address before this call.
void CPatchTab::AddToSelection(CPatchItem* item)
{
    m_selection.append(item);
    m_savedFirstChannels.append(item->firstChannel);
    m_savedUniverses.append(item->universe);
}

// An item that is not selected gives index -1, which RemoveFromSelectionAt ignores.
void CPatchTab::RemoveFromSelection(CPatchItem* item)
{
    RemoveFromSelectionAt(int(m_selection.indexOf(item)));
}

void CPatchTab::RemoveFromSelectionAt(int index)
{
    if (index < 0 || index >= m_selection.size())
        return;
    m_selection.removeAt(index);
    m_savedFirstChannels.removeAt(index);
    m_savedUniverses.removeAt(index);
}

void CPatchTab::ClearSelection()
{
    m_selection.clear();
    m_savedFirstChannels.clear();
    m_savedUniverses.clear();
}

void CPatchTab::SelectFixture(CPatchItem* item, bool ctrl, bool shift, bool fromClick)
{
    if (!item) {
        ClearSelection();
        return;
    }
    // A band clears the selection itself and passes fromClick false; clearing here would leave
    // only its last hit.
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
    // Shift only adds: matrix members in the same universe join, and those already selected stay,
    // even with Ctrl.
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
        // Selected items move by one common delta and keep their distances, so they are not
        // compared with each other.
        if (other.get() == &item || other->universe != universe || IsSelected(other.get()))
            continue;
        // Both ends are inclusive: 5 to 8 and 8 to 10 collide on 8.
        if (other->firstChannel <= item.lastChannel && item.firstChannel <= other->lastChannel)
            return false;
    }
    return true;
}

// The delta counts from the saved places, not the current ones, so the repeated moves of one drag
// do not add up.
void CPatchTab::DragFixtures(int universe, int delta)
{
    if (m_selection.isEmpty())
        return;
    const int channels = PatchFit::UniverseChannels;
    // One common delta that keeps every selected item inside the universe.
    for (int k = 0; k < m_selection.size(); ++k) {
        const int start = m_savedFirstChannels[k];
        const int count = m_selection[k]->ChannelCount();
        // In a universe of 100 channels, start 90 with 6 channels cuts a delta of 10 to 4, ending
        // on index 99. A cut only brings delta nearer to 0, so items checked earlier still fit.
        if (delta >= 0 && start + count + delta >= channels)
            delta = std::max(channels - start - count, 0);
        else if (delta < 0 && start + delta < 0)
            delta = -start;
    }
    for (int k = 0; k < m_selection.size(); ++k) {
        m_selection[k]->SetAddress(m_savedFirstChannels[k] + delta);
        m_selection[k]->conflict = !IsPlaceFree(universe, *m_selection[k]);
    }
}

void CPatchTab::MoveDragToUniverse(int k)
{
    if (k == ShownUniverse() || k < 0 || k >= PatchFit::UniverseCount)
        return;
    m_switching = true;
    ShowUniverse(k);
    // The saved places are left alone, so a restore can still bring the items back to the universe
    // they came from.
    for (CPatchItem* item : std::as_const(m_selection)) {
        item->universe = k;
        item->conflict = !IsPlaceFree(k, *item);
    }
    m_switching = false;
    RepaintGrids();
}

int CPatchTab::TabAt(const QPoint& point) const
{
    const QTabBar* bar = m_universeTabs->tabBar();
    for (int k = 0; k < bar->count(); ++k) {
        // tabRect is in the bar's coordinates, while point is in those of the tab widget, the
        // bar's parent.
        if (bar->tabRect(k).translated(bar->pos()).contains(point))
            return k;
    }
    return -1;
}

void CPatchTab::RestoreDraggedFixtures(int universe)
{
    // Runs backwards because removing entry k shifts the ones after it. Items that return to
    // another universe leave the selection.
    for (int k = int(m_selection.size()) - 1; k >= 0; --k) {
        CPatchItem* item = m_selection[k];
        item->conflict = false;
        item->universe = m_savedUniverses[k];
        item->SetAddress(m_savedFirstChannels[k]);
        if (item->universe != universe)
            RemoveFromSelectionAt(k);
    }
    RepaintGrids();
}

void CPatchTab::AcceptDraggedFixtures()
{
    // The accepted places become the base that the next drag counts from.
    for (int k = 0; k < m_selection.size(); ++k) {
        m_selection[k]->conflict = false;
        m_savedFirstChannels[k] = m_selection[k]->firstChannel;
        m_savedUniverses[k] = m_selection[k]->universe;
    }
    RefreshFirstChannels();
    RefreshFixtureCounts();
    UpdateActions();
}
