#pragma once
// Where the program's files live. The program folder holds Brivane.ini, Projects/, Profiles/
// and System/ when it is writable (a build tree, a portable copy); an installed copy keeps the
// writable ones in the user's data folder and reads System/ from the installed data folder.

#include <QString>

namespace BVPaths {
// The folder of the executable.
QString ProgramFolder();
// The folder that holds Brivane.ini, Projects/ and Profiles/.
QString WritableFolder();
// The folder that holds System/ (preset pictures, gobos, effects) and Manuals/.
QString DataFolder();
// Overrides both folders (tests); an empty text restores the default.
void SetFolderOverride(const QString& folder);
}
