#pragma once
// The names of the keys that can start a scene: an empty name (no key), then "0" to "9",
// "A" to "Z" and "F1" to "F12". A scene stores its key as an index into this list.

#include <QStringList>

const QStringList& ShortcutKeyNames();
// The Qt key code of a key name ("0" to "9" and "A" to "Z" are their own codes, "F1" to "F12"
// the function keys); -1 for a name that is not in the list, the empty one included.
int ShortcutKeyCode(const QString& name);
// The name of the key with that Qt key code; empty for a key that has none.
QString ShortcutKeyName(int code);
