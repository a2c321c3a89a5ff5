/*
 * Converts trees of old profile files and gathers the missing preset pictures of profile trees,
 * both through one folder walk that calls back per folder and per file. Conversion loads a
 * profile, renames its icons and saves it under a mirrored folder; a profile that fails to load
 * goes to SetAside instead. The search only reads the icons, adding to one list that is written
 * out after the walk. Failures go into the shared CToolReport and the walk carries on, so one bad
 * file does not end a run.
 */
#include "options/profiletools.h"

#include "base/bvpaths.h"
#include "base/diskfile.h"
#include "base/uitext.h"
#include "options/oldpicturenames.h"
#include "options/optionstexts.h"
#include "profiles/profile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <functional>

namespace {
const QString PicturesFolder = QStringLiteral(":/BVProject/Images/Fixtures/");
const QString LibraryMarker = QStringLiteral("Profiles/");
const QString SetAsideMarker = QStringLiteral("BadProfiles/");
const QString SystemMarker = QStringLiteral("System/");
const QString MissingListName = QStringLiteral("MissingPresetsList.txt");
const QString OldSuffix = QStringLiteral("bvp");
const QString NewSuffix = QStringLiteral("vxp");

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// folder/relative, where either may be empty.
QString Joined(const QString& folder, const QString& relative)
{
    // An empty part adds no slash: for a sub-folder of the root, Joined("", "a") gives "a", where
    // "/a" would be an absolute path.
    if (folder.isEmpty() || relative.isEmpty())
        return folder + relative;
    return folder + QLatin1Char('/') + relative;
}

bool PictureExists(const QString& picture)
{
    // QDir::filePath returns an absolute path unchanged, so this one test covers both an absolute
    // picture path and one relative to the data folder.
    return !picture.isEmpty() && QFileInfo(QDir(BVPaths::DataFolder()).filePath(picture)).isFile();
}

// Every preset of every channel of every mode, both preset sets of a two-set channel.
void ForEachPreset(CProfile& profile, const std::function<void(CProfilePreset&)>& visit)
{
    for (const CProfileMode& mode : profile.Modes()) {
        for (const auto& channel : mode) {
            for (const auto& preset : channel->Presets())
                visit(*preset);
            if (channel->SecondSet()) {
                for (const auto& preset : channel->SecondSet()->Presets())
                    visit(*preset);
            }
        }
    }
}

// Walks a folder tree depth first: a folder's files in name order, then its sub-folders.
// Folders are told by their path relative to the root ("" for the root, then "a", "a/b").
class CFolderWalk
{
public:
    // Returns false to leave the folder out, with its files and sub-folders.
    using FolderVisit = std::function<bool(const QString& relative)>;
    using FileVisit = std::function<void(const QFileInfo& file, const QString& relative)>;

    CFolderWalk(CToolReport& report, FolderVisit onFolder, FileVisit onFile)
        : m_report(report)
        , m_onFolder(std::move(onFolder))
        , m_onFile(std::move(onFile))
    {
    }

    // A folder that the walk must not enter, such as the tree it writes into.
    void Exclude(const QString& folder)
    {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        // canonicalFilePath is empty for a folder that does not exist, so an exclusion takes
        // effect only when the folder is already there.
        if (!canonical.isEmpty())
            m_visited.insert(canonical);
    }

    void Walk(const QString& root) { WalkFolder(root, QString()); }

private:
    void WalkFolder(const QString& folder, const QString& relative)
    {
        const QFileInfo info(folder);
        const QString canonical = info.canonicalFilePath();
        if (!info.isDir() || !info.isReadable() || canonical.isEmpty()) {
            m_report.problems.append(UiText(OptionsText::ToolFolderUnreadable).arg(Native(folder)));
            return;
        }
        // Canonical paths make two spellings of one folder count as the same. An excluded folder
        // also ends here, without a problem in the report.
        if (m_visited.contains(canonical))
            return;
        m_visited.insert(canonical);
        // The folder callback runs before the folder's files, so a converter can create the target
        // folder they are written to.
        if (!m_onFolder(relative))
            return;
        const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        QFileInfoList folders;
        for (const QFileInfo& entry : entries) {
            // Tested first, because isDir() follows a link and would send the walk into the linked
            // folder.
            if (entry.isSymLink())
                m_report.problems.append(
                    UiText(OptionsText::ToolSkippedLink).arg(Native(entry.filePath())));
            else if (entry.isDir())
                folders.append(entry);
            else
                m_onFile(entry, relative);
        }
        for (const QFileInfo& entry : folders)
            WalkFolder(entry.filePath(), Joined(relative, entry.fileName()));
    }

    CToolReport& m_report;
    FolderVisit m_onFolder;
    FileVisit m_onFile;
    QSet<QString> m_visited; // canonical paths of the folders entered or excluded
};

// Copies an unreadable profile of a library into workFolder's "BadProfiles".
void SetAside(const QString& source, const QString& workFolder, CToolReport& report)
{
    const qsizetype at = source.indexOf(LibraryMarker);
    // Covers a path without the marker (-1) and one that starts with it (0). For
    // C:/x/Profiles/a/b.bvp the marker is at 5, and the part from there on becomes
    // BadProfiles/a/b.bvp.
    if (at <= 0) {
        report.problems.append(UiText(OptionsText::ToolProfileNotConverted).arg(Native(source)));
        return;
    }
    const QString copy = Joined(workFolder, source.mid(at).replace(LibraryMarker, SetAsideMarker));
    // A copy that does not fit leaves nothing, rather than a cut file that a later run keeps.
    QString reason;
    // A copy already there counts as success: it is not overwritten, yet the profile is reported
    // as set aside again.
    bool copied = QFileInfo::exists(copy);
    if (!copied && !QDir().mkpath(QFileInfo(copy).path()))
        reason = UiText(OptionsText::ToolNoFolderForCopy);
    else if (!copied)
        copied = DiskFile::CopyWhole(source, copy, MaxToolFileBytes, &reason);
    if (!copied) {
        report.problems.append(
            UiText(OptionsText::ToolProfileNotSetAside)
                .arg(Native(source), Native(copy), DiskFile::WithFullStop(reason)));
        return;
    }
    report.setAside.append(copy);
    report.problems.append(
        UiText(OptionsText::ToolProfileSetAside).arg(Native(source), Native(copy)));
}

}

void RenameMissingPicture(QString& picture)
{
    if (picture.isEmpty() || PictureExists(picture))
        return;
    const qsizetype at = picture.indexOf(SystemMarker);
    // At 0 the path already starts with the marker, and at -1 there is nothing to cut.
    // C:/Old/System/a.png becomes System/a.png, and MapOldPictureName gets this shortened path if
    // it names no file either.
    if (at > 0)
        picture = picture.mid(at);
    if (!PictureExists(picture))
        MapOldPictureName(picture);
}

bool ConvertProfileFile(
    const QString& source, const QString& target, const QString& workFolder, CToolReport& report)
{
    CProfile profile(PicturesFolder);
    if (!profile.LoadFromFile(source, false)) {
        SetAside(source, workFolder, report);
        return false;
    }
    ForEachPreset(profile, [](CProfilePreset& preset) {
        QString icon = preset.Icon();
        RenameMissingPicture(icon);
        preset.SetIcon(icon);
    });
    QString reason;
    if (!profile.SaveToFile(target, &reason)) {
        report.problems.append(CannotWriteText(target, reason));
        return false;
    }
    report.written.append(target);
    return true;
}

void ConvertProfilesDir(
    const QString& source, const QString& target, const QString& workFolder, CToolReport& report)
{
    // Called directly for the root, then again as the walk's folder callback, where false leaves
    // out the whole sub-tree. mkpath succeeds on a folder that exists, so the root may be made
    // twice.
    auto makeFolder = [&](const QString& relative) {
        const QString folder = Joined(target, relative);
        if (QDir().mkpath(folder))
            return true;
        report.problems.append(UiText(OptionsText::ToolFolderNotMade)
                                   .arg(Native(folder), Native(Joined(source, relative))));
        return false;
    };
    auto convert = [&](const QFileInfo& file, const QString& relative) {
        if (file.suffix() != OldSuffix)
            return;
        // Only the suffix is cut, not the dot before it: a.b.bvp loses three characters and
        // becomes a.b.vxp.
        const QString name = file.fileName().chopped(OldSuffix.size()) + NewSuffix;
        ConvertProfileFile(
            file.filePath(), Joined(Joined(target, relative), name), workFolder, report);
    };
    // The target must exist before Exclude below can resolve it; otherwise a target inside the
    // source would be walked as input.
    if (!makeFolder(QString()))
        return;
    CFolderWalk walk(report, makeFolder, convert);
    walk.Exclude(target);
    walk.Walk(source);
}

CToolReport ConvertProfiles(const QString& folder, const QString& workFolder)
{
    CToolReport report;
    // cleanPath drops a trailing slash, so C:/Lib/ gives C:/Lib_conv and not C:/Lib/_conv.
    const QString source = QDir::cleanPath(folder);
    ConvertProfilesDir(source, source + QStringLiteral("_conv"), workFolder, report);
    return report;
}

void CollectMissingPresets(const QString& path, QStringList& list, CToolReport& report)
{
    CProfile profile(PicturesFolder);
    if (!profile.LoadFromFile(path, false)) {
        report.problems.append(UiText(OptionsText::ToolPicturesNotChecked).arg(Native(path)));
        return;
    }
    ForEachPreset(profile, [&list](CProfilePreset& preset) {
        if (PictureExists(preset.Icon()))
            return;
        // Binary search for the first entry not less than the icon, which needs the list sorted on
        // entry. With a and c listed, b is put before c, while a second c finds itself and is not
        // added.
        const auto at = std::lower_bound(list.begin(), list.end(), preset.Icon());
        if (at == list.end() || *at != preset.Icon())
            list.insert(at, preset.Icon());
    });
}

void SearchMissingPresetsDir(const QString& folder, QStringList& list, CToolReport& report)
{
    CFolderWalk walk(
        report, [](const QString&) { return true; },
        [&](const QFileInfo& file, const QString&) {
            const QString suffix = file.suffix();
            if (suffix == NewSuffix || suffix == OldSuffix)
                CollectMissingPresets(file.filePath(), list, report);
        });
    walk.Walk(folder);
}

CToolReport SearchMissingPresets(const QString& folder, const QString& workFolder)
{
    CToolReport report;
    QStringList list;
    SearchMissingPresetsDir(QDir::cleanPath(folder), list, report);
    QString text;
    for (const QString& picture : list)
        text += QStringLiteral("- %1\n").arg(picture);
    // Reached with an empty list too. The text is put in the local 8-bit encoding, while
    // report.missing keeps the paths as they were read.
    WriteWholeFile(Joined(workFolder, MissingListName), text.toLocal8Bit(), report);
    report.missing = list;
    return report;
}
