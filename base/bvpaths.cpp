#include "base/bvpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString g_override;

bool IsWritableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}
}

namespace BVPaths {

QString ProgramFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                        : QDir::currentPath();
}

QString WritableFolder()
{
    if (!g_override.isEmpty())
        return g_override;
    const QString program = ProgramFolder();
    if (IsWritableFolder(program))
        return program;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return data;
}

QString DataFolder()
{
    if (!g_override.isEmpty())
        return g_override;
    const QString program = ProgramFolder();
    if (QFileInfo(program + "/System").isDir())
        return program;
    // An installed copy: System/ sits in the shared data folder of the installation prefix.
    const QString installed = QDir::cleanPath(program + "/../share/brivane");
    return QFileInfo(installed + "/System").isDir() ? installed : program;
}

void SetFolderOverride(const QString& folder)
{
    g_override = folder;
}

}
