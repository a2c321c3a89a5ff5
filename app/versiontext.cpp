/*
 * Joins three numbers into the text "Version 1.2.4".
 */
#include "app/versiontext.h"

QString VersionText()
{
    return QStringLiteral("Version %1.%2.%3").arg(1).arg(2).arg(4);
}
