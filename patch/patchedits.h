#pragma once
// The rules of the patch tab's editing commands that need no window: names without their id,
// the path of a profile imported from the selection, where a paste starts, and identifiers
// handed out by rank. GUI-free.

#include "patch/patchitem.h"

#include <QList>
#include <QString>
#include <functional>

namespace PatchEdits {
// The name up to, not including, its last "."; the whole name when it has none.
QString StripIdSuffix(const QString& name);
// The path with only its file name's last suffix replaced by "_I<counter>.vxp"; a file name
// without a suffix gets it appended. Folders keep their dots.
QString ReplaceFileSuffix(const QString& path, int counter);
// ReplaceFileSuffix with the first counter from `counter` on whose path `taken` refuses; the
// counter is left on the next one.
QString UnusedImportPath(
    const QString& path, int& counter, const std::function<bool(const QString&)>& taken);
// The first channel after every item of the universe: the highest last channel + 1, 0 when the
// universe is empty.
int PasteStart(const CPatchItemList& items, int universe);
// For each number, its rank among them from 1 (equal numbers keep their list order), so that
// numbers with gaps give a block of consecutive identifiers.
QList<int> Ranks(const QList<int>& numbers);
}
