/*
 * Chooses identifiers and builds names from the working lists alone. Single fixtures draw from a
 * pool that remembers what it has handed out. A matrix instead looks for one gap wide enough for
 * its members, counting its own present identifiers as free.
 */
#include "patch/patchids.h"

#include <algorithm>
#include <climits>
#include <cmath>

CIdPool::CIdPool(const CPatchItemList& items)
{
    for (const std::unique_ptr<CPatchItem>& item : items)
        m_used.insert(item->id);
}

int CIdPool::Take()
{
    while (m_used.contains(m_next))
        ++m_next;
    m_used.insert(m_next);
    return m_next++;
}

namespace PatchIds {

void NameFixture(CPatchItem& item, const QString& baseName, CIdPool& ids)
{
    if (item.id == -1)
        item.id = ids.Take();
    item.name = NameWithId(baseName, item.id);
}

QString NameWithId(const QString& baseName, int id)
{
    return baseName + QStringLiteral(".%1").arg(id);
}

int FreeIdBlock(const CPatchItemList& items, int groupId, int size)
{
    std::vector<int> taken;
    for (const std::unique_ptr<CPatchItem>& item : items) {
        if (item->matrixId != groupId && item->id >= 1)
            taken.push_back(item->id);
    }
    std::sort(taken.begin(), taken.end());
    qint64 block = 1;
    // The ids are sorted, so block moves past each taken one until the next leaves room for `size`
    // numbers. With 1, 2 and 5 taken, size 2 gives 3 and size 3 gives 6. Repeated identifiers fall
    // below block and are skipped.
    for (int id : taken) {
        if (id < block)
            continue;
        if (id > block + std::max(size, 1) - 1)
            break;
        block = qint64(id) + 1;
    }
    return int(std::min<qint64>(block, INT_MAX));
}

int NextFreeMatrixId(const CPatchGroupList& groups)
{
    QSet<int> used;
    for (const std::unique_ptr<CPatchGroup>& group : groups)
        used.insert(group->id);
    int id = 1;
    while (used.contains(id))
        ++id;
    return id;
}

int MatrixSide(int available)
{
    if (available < 1)
        return 0;
    const int side = int(std::floor(std::sqrt(double(available))));
    return std::min(side, 10);
}

QString FileSafeName(const QString& name)
{
    QString safe = name;
    safe.remove(QLatin1Char('/'));
    safe.remove(QLatin1Char('\\'));
    safe.remove(QStringLiteral(".."));
    return safe.trimmed();
}

}
