/*
 * Builds the working patch from the project's fixtures and matrices and appends new items and
 * groups to it. The items list owns every item, matrix members included, while a group is handed
 * plain pointers to its members. An item must therefore be in the list before its group gets it.
 */
#include "patch/workingpatch.h"

#include "core/matrix.h"
#include "core/projectdoc.h"
#include "profiles/patchfixture.h"

namespace {
// The working copy of a project fixture, at the address it is stored with: a stored fixture
// that would pass the universe's end is shown as it stands, not moved without a word.
std::unique_ptr<CPatchItem> CopyOf(CPatchFixture* fixture, int matrixId)
{
    auto item = std::make_unique<CPatchItem>(
        fixture->Profile(), fixture->Universe(), fixture->Address(), matrixId);
    item->FromFixture(fixture);
    // Set last, so the stored address stands whatever came before: address 500 with 20 channels
    // gives 500 to 519.
    item->firstChannel = fixture->Address();
    item->lastChannel = fixture->Address() + item->ChannelCount() - 1;
    return item;
}
}

CPatchItem* CWorkingPatch::AddPatchedFixture(CPatchFixture* fixture)
{
    // -1 marks a fixture outside any matrix.
    items.push_back(CopyOf(fixture, -1));
    return items.back().get();
}

CPatchGroup* CWorkingPatch::AddPatchedMatrix(CMatrix* matrix)
{
    auto group = std::make_unique<CPatchGroup>(matrix);
    // Members and cells pair up by index, and the surplus of the longer list is left out: 10
    // members with 8 cells make 8 items.
    const int members = int(std::min(matrix->Members().size(), matrix->Cells().size()));
    for (int k = 0; k < members; ++k) {
        items.push_back(CopyOf(matrix->Members()[k], matrix->Identifier()));
        group->AddItem(items.back().get(), matrix->Cells()[k]);
    }
    groups.push_back(std::move(group));
    return groups.back().get();
}

void CWorkingPatch::LoadDocument(const CProjectDoc& doc)
{
    // Counts exactly the members AddPatchedMatrix will copy, so a member without a cell still
    // comes in as a free fixture and none comes twice.
    QSet<const CPatchFixture*> members;
    for (CMatrix* matrix : doc.matrices()) {
        const int count = int(std::min(matrix->Members().size(), matrix->Cells().size()));
        for (int k = 0; k < count; ++k)
            members.insert(matrix->Members()[k]);
    }
    for (CPatchFixture* fixture : doc.patched()) {
        if (!members.contains(fixture))
            AddPatchedFixture(fixture);
    }
    for (CMatrix* matrix : doc.matrices())
        AddPatchedMatrix(matrix);
}

CPatchGroup* CWorkingPatch::GroupById(int id) const
{
    for (const std::unique_ptr<CPatchGroup>& group : groups) {
        if (group->id == id)
            return group.get();
    }
    return nullptr;
}

CPatchItem* CWorkingPatch::AddItem(
    CProjectProfile* profile, int universe, int address, int matrixId)
{
    items.push_back(std::make_unique<CPatchItem>(profile, universe, address, matrixId));
    return items.back().get();
}

CPatchGroup* CWorkingPatch::AddGroup(std::unique_ptr<CPatchGroup> group)
{
    groups.push_back(std::move(group));
    return groups.back().get();
}
