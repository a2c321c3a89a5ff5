#pragma once
// The maintenance tools over folder trees of profile files, without any window: converting
// old profiles (".bvp") into current ones (".vxp") with their old picture names replaced, and
// listing the preset pictures that profiles name but that do not exist.
//
// A picture path names an existing file when it does as it stands or, relative, under the
// data folder (which holds "System/"). The walks take each folder's files in name order, then
// its sub-folders; symbolic links are skipped and reported, and no folder is walked twice.
// The "BadProfiles" folder and "MissingPresetsList.txt" go into workFolder: the program's
// writable folder (BVPaths::WritableFolder()).

#include "options/maintenancetools.h"

#include <QString>
#include <QStringList>

class CProfile;

// Converts the tree at folder into folder + "_conv" (C:/Lib gives C:/Lib_conv).
CToolReport ConvertProfiles(const QString& folder, const QString& workFolder);
// Creates target and, for each sub-folder of source, the same sub-folder under it; converts
// each file whose suffix is exactly "bvp" into the same place under target with the suffix
// "vxp". Files of any other suffix are not copied.
void ConvertProfilesDir(
    const QString& source, const QString& target, const QString& workFolder, CToolReport& report);
// Loads the old profile, replaces the missing pictures of its presets and saves it at target
// in the current format. A profile that cannot be loaded is not written; when its path holds
// "Profiles/" past its start it is copied whole into workFolder's "BadProfiles"
// (C:/x/Profiles/a/b.bvp gives BadProfiles/a/b.bvp; a copy made before is kept), or not at
// all, the reason then in the problem. True when target was written.
bool ConvertProfileFile(
    const QString& source, const QString& target, const QString& workFolder, CToolReport& report);
// For a preset picture that names no file: the part from "System/" on, and when that names no
// file either, the current name of an old picture. A picture that exists, and an empty one,
// are kept.
void RenameMissingPicture(QString& picture);

// Lists the missing pictures of the profiles under folder in report.missing and writes them
// to workFolder's "MissingPresetsList.txt", one "- <path>" line each (an empty path too).
CToolReport SearchMissingPresets(const QString& folder, const QString& workFolder);
// Adds the missing pictures of every ".vxp" and ".bvp" file under folder to list.
void SearchMissingPresetsDir(const QString& folder, QStringList& list, CToolReport& report);
// Adds the missing pictures of the profile at path to list, which stays sorted
// (case-sensitive) and holds each path once.
void CollectMissingPresets(const QString& path, QStringList& list, CToolReport& report);
