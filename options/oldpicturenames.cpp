#include "options/oldpicturenames.h"

#include <QHash>

namespace {

// The old names whose replacement is known. Other old pictures keep their names and show as
// missing in the missing-pictures list, where they can be renamed by hand.
QHash<QString, QString> OldPictureTable()
{
    QHash<QString, QString> table {
        { QStringLiteral("System\\Gobos\\1.png"),
            QStringLiteral("System/Gobos/Classic/Classic0001.png") },
        { QStringLiteral("System\\Gobos\\STAR2.png"),
            QStringLiteral("System/Gobos/Classic/Classic0056.png") },
        { QStringLiteral("System\\Presets\\Undef\\Movement01.png"),
            QStringLiteral("System/Presets/Movement.png") },
        { QStringLiteral("System\\Presets\\Undef\\MusicMic.png"),
            QStringLiteral("System/Presets/Sound.png") },
        { QStringLiteral("System\\Presets\\Roller\\RollerLeft.png"),
            QStringLiteral("System/Presets/Rotation/RollerLeft.png") },
        { QStringLiteral("System\\Presets\\Undef\\Undef.png"),
            QStringLiteral("System/Presets/Undef.png") },
    };
    // The numbered gobos GOBO01 to GOBO10 and the numbered colours Color01 to Color07.
    for (int n = 1; n <= 10; ++n) {
        table.insert(QStringLiteral("System\\Gobos\\GOBO%1.png").arg(n, 2, 10, QLatin1Char('0')),
            QStringLiteral("System/Gobos/Gobo%1.png").arg(n, 4, 10, QLatin1Char('0')));
    }
    for (int n = 1; n <= 7; ++n) {
        table.insert(
            QStringLiteral("System\\Presets\\Undef\\Color%1.png").arg(n, 2, 10, QLatin1Char('0')),
            QStringLiteral("System/Presets/Colors/Color%1.png").arg(n));
    }
    return table;
}

}

bool MapOldPictureName(QString& path)
{
    // Built on the first call and kept for the rest of the run.
    static const QHash<QString, QString> table = OldPictureTable();
    const auto found = table.constFind(path);
    if (found == table.constEnd())
        return false;
    path = *found;
    return true;
}
