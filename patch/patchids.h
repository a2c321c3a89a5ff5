#pragma once
// Identifiers and names of the fixtures and matrices that the patch tab places: identifiers are
// the smallest positive numbers not in use, the members of a new matrix take one block of
// consecutive identifiers, and a fixture is named its base name, a dot and its identifier.
// GUI-free.

#include "patch/patchgroup.h"

#include <QSet>
#include <QString>
#include <memory>
#include <vector>

using CPatchGroupList = std::vector<std::unique_ptr<CPatchGroup>>;

// The smallest identifiers of 1 or more that no item carries, handed out one after another.
class CIdPool
{
public:
    explicit CIdPool(const CPatchItemList& items);
    int Take();

private:
    QSet<int> m_used;
    int m_next = 1;
};

namespace PatchIds {
// Gives an item without an identifier (-1) the smallest free one, then names it base.id.
void NameFixture(CPatchItem& item, const QString& baseName, CIdPool& ids);
// base + ".%1".
QString NameWithId(const QString& baseName, int id);
// The smallest b of 1 or more such that no item outside the group (matrix id other than
// groupId) carries an identifier in b .. b + size - 1.
int FreeIdBlock(const CPatchItemList& items, int groupId, int size);
// The smallest matrix identifier of 1 or more that no group carries.
int NextFreeMatrixId(const CPatchGroupList& groups);
// The side of the square a new matrix of `available` fixtures opens with: floor(sqrt), at most
// 10.
int MatrixSide(int available);
// A fixture base name made safe to stand as a file name in the program's folder: no folder
// separators, no "..".
QString FileSafeName(const QString& name);
}
