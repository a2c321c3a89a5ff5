#pragma once
// Where the program's files live. Brivane.ini, Projects/ and Profiles/ are the user's and live
// in the user's data folder, where no rebuild or reinstall of the program reaches them, unless
// a file named "portable" stands beside the program: a portable copy keeps them in its own
// folder. System/ (preset pictures, gobos, effects) and Manuals/ are read beside the program,
// else from the installed data folder.

#include <QString>

namespace BVPaths {
// The folder of the executable.
QString ProgramFolder();
// The folder that holds Brivane.ini, Projects/ and Profiles/.
QString WritableFolder();
// The folder that holds System/ and Manuals/.
QString DataFolder();

// The rules behind the two folders, for a program in programFolder and a user whose data
// folder is userDataFolder.
QString WritableFolderFor(const QString& programFolder, const QString& userDataFolder);
QString DataFolderFor(const QString& programFolder);

// The file at a path relative to the data folder (a preset picture named in a profile, say)
// when it is a regular file inside that folder; empty otherwise. A path read from a file
// reaches neither outside the data folder (an absolute path, "..") nor a pipe or a device.
QString DataFile(const QString& relativePath);

// The settings file in use: Brivane.ini in the writable folder, or the one an older build left
// beside the program while it could not be moved there.
QString SettingsFile();
// The rule behind it: programFolder's Brivane.ini while writableFolder has none of its own,
// else writableFolder's.
QString SettingsFileFor(const QString& programFolder, const QString& writableFolder);

// Makes the writable folder with its Projects/ and Profiles/, moving into it the settings file
// that an older build left beside the program; false, with the reason in the current language,
// when the folder cannot be made or written. A settings file that cannot be moved (the folder's
// disk is full) stays the one in use where it is, and notMovedReason then gives the system's
// reason; it is left empty otherwise.
bool PrepareWritableFolder(QString* errorText, QString* notMovedReason = nullptr);
// Moves programFolder/Brivane.ini into writableFolder when the latter has none yet: renamed,
// or across file systems copied whole and then removed; a copy that fails keeps the old file.
// False when nothing was moved: errorText then gives the system's reason when there was a file
// to move, and is left as it was when there was none.
bool MoveOldSettings(
    const QString& programFolder, const QString& writableFolder, QString* errorText = nullptr);

// Overrides the folders (tests): folder is the writable and the data folder, and the program
// is taken to stand in programFolder, or in folder itself (a portable copy) when that is
// empty. An empty folder restores the default.
void SetFolderOverride(const QString& folder, const QString& programFolder = QString());
// Makes the move of old settings a whole copy and a removal, as between two file systems
// (tests: their folders lie on one).
void SetMovesAcrossFileSystems(bool across);
}
