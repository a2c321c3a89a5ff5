/*
 * Builds one fixed list of key names and converts between a name and its Qt key code by way of
 * that list.
 */
#include "base/shortcutkeys.h"

#include <Qt>

const QStringList& ShortcutKeyNames()
{
    static const QStringList names = [] {
        QStringList list { QString() };
        for (char c = '0'; c <= '9'; ++c)
            list << QString(QChar(c));
        for (char c = 'A'; c <= 'Z'; ++c)
            list << QString(QChar(c));
        for (int f = 1; f <= 12; ++f)
            list << QStringLiteral("F%1").arg(f);
        return list;
    }();
    return names;
}

int ShortcutKeyCode(const QString& name)
{
    // The match is case-sensitive: "a" gives -1, as "F13" does.
    if (name.isEmpty() || !ShortcutKeyNames().contains(name))
        return -1;
    if (name.size() == 1)
        return name.at(0).unicode(); // digits and letters are their codes
    // Qt numbers the function keys consecutively: "F5" gives Key_F1 + 5 - 1, Key_F5.
    return Qt::Key_F1 + name.mid(1).toInt() - 1;
}

QString ShortcutKeyName(int code)
{
    for (const QString& name : ShortcutKeyNames()) {
        if (!name.isEmpty() && ShortcutKeyCode(name) == code)
            return name;
    }
    // A code no listed key has, -1 included, gives the empty name.
    return QString();
}
