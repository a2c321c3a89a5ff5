/*
 * Small calculations on names, paths, places and numbers that read no window or project state.
 * Whatever they need comes in as arguments, down to the test for taken paths. The import counter
 * is advanced in the caller's own variable.
 */
#include "patch/patchedits.h"

#include <QFileInfo>
#include <algorithm>
#include <numeric>

namespace PatchEdits {

QString StripIdSuffix(const QString& name)
{
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    return dot < 0 ? name : name.left(dot);
}

QString ReplaceFileSuffix(const QString& path, int counter)
{
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    const QString folder = path.left(slash + 1);
    const QString fileName = path.mid(slash + 1);
    return folder + StripIdSuffix(fileName) + QStringLiteral("_I%1.vxp").arg(counter);
}

QString UnusedImportPath(
    const QString& path, int& counter, const std::function<bool(const QString&)>& taken)
{
    QString candidate = ReplaceFileSuffix(path, counter++);
    while (taken(candidate))
        candidate = ReplaceFileSuffix(path, counter++);
    return candidate;
}

int PasteStart(const CPatchItemList& items, int universe)
{
    int start = 0;
    for (const std::unique_ptr<CPatchItem>& item : items) {
        if (item->universe == universe)
            start = std::max(start, item->lastChannel + 1);
    }
    return start;
}

QList<int> Ranks(const QList<int>& numbers)
{
    QList<int> order(numbers.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(
        order.begin(), order.end(), [&numbers](int a, int b) { return numbers[a] < numbers[b]; });
    QList<int> ranks(numbers.size(), 0);
    // order[rank] is the position of the number with that rank, and the loop turns this round: 30,
    // 10, 20 gives order 1, 2, 0 and ranks 3, 1, 2.
    for (int rank = 0; rank < order.size(); ++rank)
        ranks[order[rank]] = rank + 1;
    return ranks;
}

}
