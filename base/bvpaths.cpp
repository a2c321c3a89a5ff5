#include "base/bvpaths.h"

#include "base/diskfile.h"
#include "base/settings.h"
#include "base/uitext.h"
#include "base/uitextnames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>

namespace {
QString g_override;
QString g_programOverride;
bool g_acrossFileSystems = false;

const char* const PortableMarker = "portable";
const char* const SettingsName = "Brivane.ini";
const char* const SystemName = "System";
}

namespace BVPaths {

QString ProgramFolder()
{
    if (!g_override.isEmpty())
        return g_programOverride.isEmpty() ? g_override : g_programOverride;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                        : QDir::currentPath();
}

QString WritableFolderFor(const QString& programFolder, const QString& userDataFolder)
{
    return QFileInfo::exists(QDir(programFolder).filePath(PortableMarker)) ? programFolder
                                                                           : userDataFolder;
}

QString DataFolderFor(const QString& programFolder)
{
    if (QFileInfo(QDir(programFolder).filePath(SystemName)).isDir())
        return programFolder;
    // An installed copy: System/ sits in the shared data folder of the installation prefix.
    const QString installed = QDir::cleanPath(programFolder + "/../share/brivane");
    return QFileInfo(QDir(installed).filePath(SystemName)).isDir() ? installed : programFolder;
}

QString WritableFolder()
{
    if (!g_override.isEmpty())
        return g_override;
    return WritableFolderFor(
        ProgramFolder(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString DataFolder()
{
    if (!g_override.isEmpty())
        return g_override;
    return DataFolderFor(ProgramFolder());
}

QString DataFile(const QString& relativePath)
{
    if (relativePath.isEmpty() || QDir::isAbsolutePath(relativePath))
        return QString();
    const QString folder = QFileInfo(DataFolder()).canonicalFilePath();
    if (folder.isEmpty())
        return QString();
    const QFileInfo file(QDir(folder).filePath(relativePath));
    if (!file.isFile())
        return QString();
    const QString resolved = file.canonicalFilePath();
    return resolved.startsWith(folder + QLatin1Char('/')) ? resolved : QString();
}

QString SettingsFileFor(const QString& programFolder, const QString& writableFolder)
{
    const QString own = QDir(writableFolder).filePath(SettingsName);
    const QString old = QDir(programFolder).filePath(SettingsName);
    return !QFileInfo::exists(own) && QFileInfo(old).isFile() ? old : own;
}

QString SettingsFile()
{
    return SettingsFileFor(ProgramFolder(), WritableFolder());
}

bool MoveOldSettings(
    const QString& programFolder, const QString& writableFolder, QString* errorText)
{
    const QString old = QDir(programFolder).filePath(SettingsName);
    const QString target = QDir(writableFolder).filePath(SettingsName);
    if (QDir(programFolder) == QDir(writableFolder) || !QFileInfo(old).isFile()
        || QFileInfo::exists(target))
        return false;
    // A rename does not cross file systems; a whole copy does, and the old one goes after it.
    // QFile::rename is not used: across file systems it copies by itself, and a copy cut short
    // by a full disk would stand as the settings with the old file removed.
    if (!g_acrossFileSystems
        && std::rename(QFile::encodeName(old).constData(), QFile::encodeName(target).constData())
            == 0)
        return true;
    if (!DiskFile::CopyWhole(old, target, CSettings::MaxFileBytes, errorText))
        return false;
    QFile::remove(old);
    return true;
}

bool PrepareWritableFolder(QString* errorText, QString* notMovedReason)
{
    if (notMovedReason)
        notMovedReason->clear();
    const QString folder = WritableFolder();
    QDir dir(folder);
    bool made = dir.mkpath(QStringLiteral("Projects")) && dir.mkpath(QStringLiteral("Profiles"));
    // Whether a file can be made there: permissions alone do not tell (a read-only mount).
    QTemporaryFile probe(dir.filePath(QStringLiteral("XXXXXX.probe")));
    made = made && probe.open();
    if (!made) {
        if (errorText)
            *errorText = UiText(Txt::FolderNotWritable).arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // Settings that stay behind are still the ones in use (SettingsFile): nothing the user set
    // goes back to its default.
    MoveOldSettings(ProgramFolder(), folder, notMovedReason);
    return true;
}

void SetFolderOverride(const QString& folder, const QString& programFolder)
{
    g_override = folder;
    g_programOverride = folder.isEmpty() ? QString() : programFolder;
}

void SetMovesAcrossFileSystems(bool across)
{
    g_acrossFileSystems = across;
}

}
