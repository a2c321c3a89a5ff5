#pragma once
// The names of the keys that can start a scene: an empty name (no key), then "0" to "9",
// "A" to "Z" and "F1" to "F12". A scene stores its key as an index into this list.

#include <QStringList>

const QStringList& ShortcutKeyNames();
