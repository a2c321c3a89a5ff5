#pragma once
// The add-fixtures dialog's working copy of one LED matrix: its grid, profile and member items,
// each with its cell (an inclusive rectangle in matrix units, 20 per beam). The member items
// belong to the patch tab's item list; the group only points at them.

#include "patch/patchitem.h"

#include <QList>
#include <QRect>

class CMatrix;
class CPatchFixture;
class CProjectProfile;

class CPatchGroup
{
public:
    // A new matrix of that grid, not numbered yet.
    CPatchGroup(CProjectProfile* profile, int columns, int rows);
    // The working copy of a project matrix; the patch tab adds its members.
    explicit CPatchGroup(CMatrix* matrix);

    // Appends a member with its cell, so that members and cells stay in step.
    void AddItem(CPatchItem* item, const QRect& cell);
    // Takes member `index` and its cell out; false outside the members.
    bool RemoveAt(int index);
    int IndexOf(const CPatchItem* item) const;
    // The smallest member identifier; 0 without members.
    int LowestId() const;
    // The member placed first (lowest universe, then lowest first channel) and last (highest
    // universe, then highest first channel); on a tie the earlier member counts. Without members
    // the outputs are left as they are.
    void FirstPosition(int& firstChannel, int& universe) const;
    void LastPosition(int& firstChannel, int& universe) const;
    // Deletes every member not in `keep`, from the last to the first: a copy of a project
    // fixture is listed in `removedFixtures` (the project drops it on OK), the item leaves
    // `tabItems` and is deleted, and its cell goes with it.
    void DeleteItems(const QList<CPatchItem*>& keep, CPatchItemList& tabItems,
        QList<CPatchFixture*>& removedFixtures);

    int id = -1;
    int columns = 0;
    int rows = 0;
    bool isNew = true; // built while the dialog is open
    bool changed = false; // an existing matrix re-laid in the matrix editor
    CMatrix* source = nullptr; // not owned: the project matrix copied, if any
    CProjectProfile* profile = nullptr; // not owned: the members' profile
    QList<CPatchItem*> items; // not owned: items of the patch tab's list
    QList<QRect> cells; // parallel to items
};
