#pragma once
// The add-fixtures dialog's working copy of the project's whole patch: every fixture as a
// CPatchItem, every LED matrix as a CPatchGroup with its member items, and the project fixtures
// and matrices whose copies were deleted. The patch tab edits it; the write-back reads it when
// the dialog is accepted (patchwriteback.h). GUI-free.

#include "patch/patchids.h"

#include <QList>
#include <QRect>

class CMatrix;
class CPatchFixture;
class CProjectDoc;
class CProjectProfile;

class CWorkingPatch
{
public:
    // A copy of a project fixture outside any matrix, at the address it was stored with.
    CPatchItem* AddPatchedFixture(CPatchFixture* fixture);
    // A copy of a project matrix with a copy of each member and of its cell.
    CPatchGroup* AddPatchedMatrix(CMatrix* matrix);
    // Copies of every fixture and matrix of the document. A fixture that no matrix of the
    // document lists comes as a fixture of its own, so that its channels stay held.
    void LoadDocument(const CProjectDoc& doc);

    CPatchGroup* GroupById(int id) const;
    // A new item of the profile at (universe, address), appended to the items.
    CPatchItem* AddItem(CProjectProfile* profile, int universe, int address, int matrixId);
    // A new group, appended to the groups.
    CPatchGroup* AddGroup(std::unique_ptr<CPatchGroup> group);

    CPatchItemList items; // every working fixture, matrix members included
    CPatchGroupList groups;
    QList<CPatchFixture*> removedFixtures; // not owned: the document's
    QList<CMatrix*> removedMatrices; // not owned: the document's
};
