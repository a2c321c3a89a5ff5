#include "base/shortcutkeys.h"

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
