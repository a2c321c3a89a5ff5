/*
 * Keeps a matrix's members and their cells in step while members come and go, and finds the first
 * and last place among them. AddItem and RemoveAt change both lists at the same index, and the
 * bulk deletion goes through RemoveAt. The group only points at its items, so the bulk deletion
 * also erases them from the tab's list, which owns them.
 */
#include "patch/patchgroup.h"

#include "base/bvverify.h"
#include "core/matrix.h"

#include <algorithm>

namespace {
// Whether `a` stands before `b` in the patch: by universe, then by first channel.
bool PlacedBefore(const CPatchItem& a, const CPatchItem& b)
{
    return a.universe != b.universe ? a.universe < b.universe : a.firstChannel < b.firstChannel;
}

// The item placed first, or with `last` the one placed last; on a tie the earlier in the list.
// Null for no items.
const CPatchItem* Outermost(const QList<CPatchItem*>& items, bool last)
{
    // value(0) gives null for an empty list, and then the loop does not run, so the null is not
    // dereferenced. The strict comparison keeps the earlier item on a tie. Universe outranks
    // channel: universe 1, channel 0 stands after universe 0, channel 400.
    const CPatchItem* outermost = items.value(0);
    for (const CPatchItem* item : items) {
        if (last ? PlacedBefore(*outermost, *item) : PlacedBefore(*item, *outermost))
            outermost = item;
    }
    return outermost;
}
}

CPatchGroup::CPatchGroup(CProjectProfile* profile, int columns, int rows)
    : columns(columns)
    , rows(rows)
    , profile(profile)
{
}

CPatchGroup::CPatchGroup(CMatrix* matrix)
    : id(matrix->Identifier())
    , columns(matrix->Columns())
    , rows(matrix->Rows())
    , isNew(false)
    , source(matrix)
    , profile(matrix->Profile())
{
}

void CPatchGroup::AddItem(CPatchItem* item, const QRect& cell)
{
    items.append(item);
    cells.append(cell);
}

bool CPatchGroup::RemoveAt(int index)
{
    if (index < 0 || index >= items.size())
        return false;
    items.removeAt(index);
    // The index was tested against items only, so cells gets its own test.
    BV_VERIFY(index < cells.size())
    {
        return true;
    }
    cells.removeAt(index);
    return true;
}

int CPatchGroup::IndexOf(const CPatchItem* item) const
{
    return int(items.indexOf(item));
}

int CPatchGroup::LowestId() const
{
    if (items.isEmpty())
        return 0;
    const auto lowest = std::min_element(items.begin(), items.end(),
        [](const CPatchItem* a, const CPatchItem* b) { return a->id < b->id; });
    return (*lowest)->id;
}

void CPatchGroup::FirstPosition(int& firstChannel, int& universe) const
{
    if (const CPatchItem* first = Outermost(items, false)) {
        firstChannel = first->firstChannel;
        universe = first->universe;
    }
}

void CPatchGroup::LastPosition(int& firstChannel, int& universe) const
{
    if (const CPatchItem* last = Outermost(items, true)) {
        firstChannel = last->firstChannel;
        universe = last->universe;
    }
}

void CPatchGroup::DeleteItems(const QList<CPatchItem*>& keep, CPatchItemList& tabItems,
    QList<CPatchFixture*>& removedFixtures)
{
    for (int index = int(items.size()) - 1; index >= 0; --index) {
        CPatchItem* item = items[index];
        if (keep.contains(item))
            continue;
        if (!item->isNew && item->source)
            removedFixtures.append(item->source);
        // The group must let go of the pointer before the erase below deletes the item, and
        // counting down keeps the remaining indices valid.
        RemoveAt(index);
        const auto owned = std::find_if(tabItems.begin(), tabItems.end(),
            [item](const std::unique_ptr<CPatchItem>& entry) { return entry.get() == item; });
        if (owned != tabItems.end())
            tabItems.erase(owned); // deletes the item
    }
}
