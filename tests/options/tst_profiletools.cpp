/*
 * Exercises the profile conversion, the search for missing pictures and the renaming of old
 * picture names on real files. The folder tests lay out profiles, run ConvertProfiles,
 * ConvertProfilesDir or SearchMissingPresets, then compare the returned report with literal lists
 * and look at what is on disk. Old profiles come from OldProfile and current ones from
 * WriteCurrentProfile, while initTestCase first creates the few pictures that count as present.
 * Tests that take rights away or limit the disk do so after the input is written and undo it
 * before the first check, because a failing check leaves the test function at once.
 */
#include "base/bvpaths.h"
#include "common/bvtest.h"
#include "common/disklimit.h"
#include "options/oldpicturenames.h"
#include "options/profiletools.h"
#include "profiles/profile.h"
#include "toolfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <optional>

using namespace ToolFiles;

namespace {

const QString Pictures = QStringLiteral(":/BVProject/Images/Fixtures/");

// Pictures that exist under the data folder during the tests.
const QStringList ExistingPictures { "System/Presets/Undef.png", "System/Presets/Dimmer/Dimmer.png",
    "System/Gobos/Classic/Classic0001.png" };

// The problem texts are expected with the system's separators, while the path lists of a report
// are expected with forward slashes, so only paths inside messages go through here.
QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// An old profile file written by hand: a dimmer channel and a gobo channel whose presets
// name the pictures, in the old container (UTF-8 with every byte raised by 4).
QByteArray OldProfile(const QStringList& gobos)
{
    QString presets;
    for (int n = 0; n < gobos.size(); ++n) {
        // Preset n covers DMX values n * 10 to n * 10 + 9, so the fifth one covers 40 to 49, which
        // convertTree checks. Escaping keeps a quote or an ampersand in a picture name from
        // breaking the attribute.
        presets += QStringLiteral("<BVPreset BVPresetType=\"7\" BVPresetName=\"Gobo %1\" "
                                  "BVPresetIcon=\"%2\" BVPresetDmxStart=\"%3\" "
                                  "BVPresetDmxEnd=\"%4\" BVPresetColor=\"255\"/>\n")
                       .arg(n + 1)
                       .arg(gobos[n].toHtmlEscaped())
                       .arg(n * 10)
                       .arg(n * 10 + 9);
    }
    // The dimmer preset is fixed, so every profile made here names one more picture than the
    // caller passed, and names it first. Its path starts at a foreign folder: a conversion has to
    // cut it, and a search reports it as it stands.
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<BVFile Version=\"1.0\">\n"
        "<BVProfile>\n"
        "<BVProperties BVFixtPath=\"Maker/Spot.bvp\" BVFixtType=\"3\" BVAmpliPan=\"540\"/>\n"
        "<BVModes BVNbMode=\"1\">\n"
        "<BVMode BVNbChannel=\"2\">\n"
        "<BVChannel BVChannelType=\"7\" BVChannelName=\"Dimmer\" BVChannelMSB=\"0\" "
        "BVChannelLSB=\"0\" BVChannel2Presets=\"0\">\n"
        "<BVPresets BVNbPreset=\"1\">\n"
        "<BVPreset BVPresetType=\"4\" BVPresetName=\"Dimmer\" "
        "BVPresetIcon=\"C:/Old/System/Presets/Dimmer/Dimmer.png\" BVPresetDmxStart=\"0\" "
        "BVPresetDmxEnd=\"255\"/>\n"
        "</BVPresets>\n"
        "</BVChannel>\n"
        "<BVChannel BVChannelType=\"8\" BVChannelName=\"Gobo\" BVChannelMSB=\"0\" "
        "BVChannelLSB=\"0\" BVChannel2Presets=\"0\">\n"
        "<BVPresets BVNbPreset=\"%1\">\n%2</BVPresets>\n"
        "</BVChannel>\n"
        "</BVMode>\n"
        "</BVModes>\n"
        "</BVProfile>\n"
        "</BVFile>\n")
                            .arg(gobos.size())
                            .arg(presets);
    QByteArray bytes = xml.toUtf8();
    // The cast to quint8 keeps the sum free of negative char values. UTF-8 has no byte above 0xF4,
    // so adding 4 does not wrap round; the leading "<" (0x3C) becomes 0x40.
    for (char& byte : bytes)
        byte = char(quint8(byte) + 4);
    return bytes;
}

// A current profile naming the pictures, written by the profile writer.
void WriteCurrentProfile(const QString& path, const QStringList& pictures)
{
    CProfile profile(Pictures);
    auto channel = std::make_unique<CProfileChannel>();
    channel->SetType(ChannelShutter);
    for (const QString& picture : pictures) {
        auto preset = std::make_unique<CProfilePreset>();
        preset->SetKind(5);
        preset->SetIcon(picture);
        // The index is the count of presets already in the channel, so it has to be read before
        // AddPreset: the first picture gets 0, the second 1.
        preset->SetIndex(int(channel->Presets().size()));
        channel->AddPreset(std::move(preset));
    }
    profile.EditMode(0).push_back(std::move(channel));
    // A failing QVERIFY leaves only this helper. The test is marked as failed, but the calling
    // function runs on.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(profile.SaveToFile(path));
}

// Flattens the pictures in the order mode, channel, preset. Empty names and repeats are kept, so
// the result can be compared position by position with the names a profile was made from.
QStringList PresetPictures(const CProfile& profile)
{
    QStringList pictures;
    for (const CProfileMode& mode : profile.Modes()) {
        for (const auto& channel : mode) {
            for (const auto& preset : channel->Presets())
                pictures.append(preset->Icon());
        }
    }
    return pictures;
}

// Every entry under folder, relative and sorted; folders end with "/".
QStringList TreeOf(const QString& folder)
{
    QStringList entries;
    // FollowSymlinks is not set, so a link to a folder is listed but not entered, and a link loop
    // cannot keep the walk going.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries.append(QDir(folder).relativeFilePath(path) + (it.fileInfo().isDir() ? "/" : ""));
    }
    // The iterator promises no order. Sorting goes by character code, so capitals come before
    // small letters: "Spot.bvp" stands before "conv/" in the expected lists.
    entries.sort();
    return entries;
}

// In order: an old name that is replaced, an unknown name that stays, an empty one, a foreign path
// cut back to "System/", and a picture that is present. Entry n of ConvertedGobos is what entry n
// here becomes, so the two lists must change together; convertTree also relies on the fifth being
// the last.
const QStringList OldGobos { "System\\Gobos\\GOBO03.png", "System\\Presets\\Undef\\Mystery.png", "",
    "C:/Old/System/Gobos/Lost.png", "System/Presets/Undef.png" };
const QStringList ConvertedGobos { "System/Gobos/Gobo0003.png",
    "System\\Presets\\Undef\\Mystery.png", "", "System/Gobos/Lost.png",
    "System/Presets/Undef.png" };

// What keeps the list of missing pictures from being written.
enum ListBlocker { ListIsFolder, ReadOnlyListFolder, ListPastTheSizeLimit };

// What stands in the way of a conversion in convertFailures. The values travel through the data
// table as int. UnreadableProfile has no case in the switch there, since its rights can only be
// taken away once the file is written.
enum ConvertSetup {
    TargetIsFile,
    ConvertedFileIsFolder,
    OutsideLibrary,
    UnreadableProfile,
    ReadOnlyTarget,
};

}

// Qt Test runs the private slots in the order of declaration, after initTestCase. A slot ending in
// _data fills the table for the slot of the same name, which then runs once for each row.
class TestProfileTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oldPictureNames_data();
    void oldPictureNames();
    void renameMissingPicture_data();
    void renameMissingPicture();
    void convertTree();
    void convertFailures_data();
    void convertFailures();
    void convertIntoItself();
    void outputThatDoesNotFit_data();
    void outputThatDoesNotFit();
    void searchMissing();
    void searchListNotWritten_data();
    void searchListNotWritten();
    void unreadableFolder();
};

void TestProfileTools::initTestCase()
{
    // The files hold just the letters "png", no image data; what matters to these tests is that
    // the paths exist.
    for (const QString& picture : ExistingPictures)
        WriteBytes(QDir(BVPaths::DataFolder()).filePath(picture), "png");
}

void TestProfileTools::oldPictureNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // Old names are written with backslashes, doubled here for C++, and the new ones with forward
    // slashes. The two helpers keep the rows that must change apart from those that must not.
    auto renamed = [](const char* tag, const char* path, const char* expected) {
        QTest::newRow(tag) << QString(path) << QString(expected);
    };
    auto kept = [](const char* tag, const char* path) {
        QTest::newRow(tag) << QString(path) << QString();
    };
    renamed("numbered gobo", "System\\Gobos\\GOBO03.png", "System/Gobos/Gobo0003.png");
    // The upper end of the numbered range; GOBO11 below is the first name past it and must stay.
    renamed("last numbered gobo", "System\\Gobos\\GOBO10.png", "System/Gobos/Gobo0010.png");
    renamed("gobo 1", "System\\Gobos\\1.png", "System/Gobos/Classic/Classic0001.png");
    renamed("star", "System\\Gobos\\STAR2.png", "System/Gobos/Classic/Classic0056.png");
    renamed("movement", "System\\Presets\\Undef\\Movement01.png", "System/Presets/Movement.png");
    renamed("colour", "System\\Presets\\Undef\\Color04.png", "System/Presets/Colors/Color4.png");
    renamed("microphone", "System\\Presets\\Undef\\MusicMic.png", "System/Presets/Sound.png");
    renamed("roller", "System\\Presets\\Roller\\RollerLeft.png",
        "System/Presets/Rotation/RollerLeft.png");
    renamed("undefined", "System\\Presets\\Undef\\Undef.png", "System/Presets/Undef.png");
    // Near misses: a difference in case, separator or number is enough for a name not to be taken
    // as an old one.
    kept("case counts", "System\\Gobos\\gobo03.png");
    kept("forward slashes are no old name", "System/Gobos/GOBO03.png");
    kept("beyond the numbered gobos", "System\\Gobos\\GOBO11.png");
    kept("beyond the numbered colours", "System\\Presets\\Undef\\Color08.png");
}

// An empty expected path: the path is no old name and stays as it is.
void TestProfileTools::oldPictureNames()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    // MapOldPictureName works on its argument in place, so the untouched name has to be copied
    // before the call.
    const QString before = path;
    QCOMPARE(MapOldPictureName(path), !expected.isEmpty());
    QCOMPARE(path, expected.isEmpty() ? before : expected);
}

void TestProfileTools::renameMissingPicture_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");
    // Whatever stands before "System/" is dropped even when the shortened path leads to no file
    // either; the next row is the same cut with a picture that exists.
    QTest::newRow("cut to System/, missing") << "C:/old/System/Gobos/x.png"
                                             << "System/Gobos/x.png";
    QTest::newRow("cut to System/, present") << "C:/old/System/Presets/Undef.png"
                                             << "System/Presets/Undef.png";
    QTest::newRow("old name") << "System\\Gobos\\GOBO03.png"
                              << "System/Gobos/Gobo0003.png";
    QTest::newRow("present stays") << "System/Presets/Undef.png"
                                   << "System/Presets/Undef.png";
    // There is nothing in front of "System/" to cut, and with forward slashes it is no old name,
    // so the path stays although the picture is missing.
    QTest::newRow("missing at the start stays") << "System/Gobos/x.png"
                                                << "System/Gobos/x.png";
    QTest::newRow("empty stays") << ""
                                 << "";
    // This path contains "System/" as well, but it leads to an existing file, and that is checked
    // against the foreign path above, which is cut.
    const QString absolute = QDir(BVPaths::DataFolder()).filePath("System/Presets/Undef.png");
    QTest::newRow("present absolute stays") << absolute << absolute;
}

void TestProfileTools::renameMissingPicture()
{
    QFETCH(QString, picture);
    QFETCH(QString, expected);
    RenameMissingPicture(picture);
    QCOMPARE(picture, expected);
}

// A small library of old profiles with an unreadable one, files of other kinds, an empty
// folder, a link loop and a linked profile.
void TestProfileTools::convertTree()
{
    const QString folder = FreshFolder();
    const QString work = folder + "/work";
    const QString library = folder + "/Lib/Profiles";
    WriteBytes(library + "/Maker/Spot.bvp", OldProfile(OldGobos));
    WriteBytes(library + "/Maker/Bad.bvp", "this is no profile");
    // A current profile is neither converted nor copied, although its picture has an old name:
    // Wash.vxp appears in neither the written list nor the target tree below.
    WriteCurrentProfile(library + "/Maker/Wash.vxp", { "System\\Gobos\\GOBO01.png" });
    WriteBytes(library + "/notes.txt", "notes");
    QVERIFY(QDir().mkpath(library + "/Empty"));
    // The link target is relative to Maker, so the loop leads back to the library folder;
    // following it would walk the same folders again and again.
    QVERIFY(QFile::link("..", library + "/Maker/loop"));
    // Following this link would convert the same profile a second time under another name.
    QVERIFY(QFile::link("Maker/Spot.bvp", library + "/Spot-link.bvp"));

    // The trailing slash must not end up in the target's name: the result still goes to Lib_conv,
    // as in the second run without the slash.
    const CToolReport report = ConvertProfiles(folder + "/Lib/", work);

    const QString target = folder + "/Lib_conv/Profiles";
    // The copy keeps the part of its path after "Profiles/", here Maker/Bad.bvp, below BadProfiles
    // in the work folder.
    const QString setAside = work + "/BadProfiles/Maker/Bad.bvp";
    QCOMPARE(report.written, QStringList { target + "/Maker/Spot.vxp" });
    QCOMPARE(report.setAside, QStringList { setAside });
    // The order counts: the link lying directly in the library is reported before anything inside
    // Maker.
    QCOMPARE(report.problems,
        QStringList({ "Skipped the symbolic link " + Native(library + "/Spot-link.bvp") + ".",
            "Cannot read the profile " + Native(library + "/Maker/Bad.bvp")
                + "; it was set aside in " + Native(setAside) + ".",
            "Skipped the symbolic link " + Native(library + "/Maker/loop") + "." }));
    // The empty folder is recreated in the target, while notes.txt is left behind.
    QCOMPARE(TreeOf(folder + "/Lib_conv"),
        QStringList(
            { "Profiles/", "Profiles/Empty/", "Profiles/Maker/", "Profiles/Maker/Spot.vxp" }));
    QCOMPARE(ReadBytes(setAside), QByteArray("this is no profile"));

    // Reading the result back shows that the file is a usable profile and that more than the
    // pictures came through.
    CProfile converted(target + "/Maker/Spot.vxp", Pictures, false);
    QCOMPARE(PresetPictures(converted),
        QStringList { "System/Presets/Dimmer/Dimmer.png" } + ConvertedGobos);
    QCOMPARE(converted.Kind(), int(FixtureMovingHead));
    QCOMPARE(converted.PanAmplitude(), 540);
    // Channel 1 of mode 0 is the gobo channel, and its last preset was written with n = 4: name
    // "Gobo 5", values 40 to 49.
    const CProfilePreset& last = *converted.Modes()[0][1]->Presets().back();
    QCOMPARE(last.Name(), QString("Gobo 5"));
    QCOMPARE(int(last.DmxStart()), 40);
    QCOMPARE(int(last.DmxEnd()), 49);

    // Again: the copy set aside earlier is kept as it is.
    WriteBytes(setAside, "kept");
    const CToolReport again = ConvertProfiles(folder + "/Lib", work);
    // An existing Spot.vxp does not stop the second run; it is listed as written again. The kept
    // copy is listed as set aside again too, though its content is no longer that of Bad.bvp.
    QCOMPARE(again.written, report.written);
    QCOMPARE(again.setAside, report.setAside);
    QCOMPARE(ReadBytes(setAside), QByteArray("kept"));
}

void TestProfileTools::convertFailures_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("problem"); // the start of the one problem, %1 the case folder
    // The expected texts break off early; the rest of the message, such as a reason given by the
    // system, is left open.
    QTest::newRow("target folder blocked by a file")
        << int(TargetIsFile) << "Cannot create the folder %1/Lib_conv; the profiles of %1/Lib";
    QTest::newRow("converted file blocked by a folder")
        << int(ConvertedFileIsFolder)
        << "Cannot write %1/Lib_conv/Profiles/Spot.vxp: Filename refers to a directory.";
    QTest::newRow("unreadable profile outside a library")
        << int(OutsideLibrary) << "Cannot read the profile %1/Lib/Old/Spot.bvp; it was not";
    QTest::newRow("unreadable file")
        << int(UnreadableProfile) << "Cannot read the profile %1/Lib/Profiles/Spot.bvp, nor copy";
    QTest::newRow("read-only target")
        << int(ReadOnlyTarget) << "Cannot write %1/Lib_conv/Profiles/Spot.vxp: ";
}

void TestProfileTools::convertFailures()
{
    QFETCH(int, setup);
    QFETCH(QString, problem);
    // Only these two cases depend on file rights, so the others still run for a user whom rights
    // do not hold back.
    const bool needsPermissions = setup == UnreadableProfile || setup == ReadOnlyTarget;
    if (needsPermissions && !PermissionsApply())
        QSKIP("this process reads and writes past file permissions (root)");
    const QString folder = FreshFolder();
    const QString work = folder + "/work";
    QString source = folder + "/Lib/Profiles/Spot.bvp";
    QByteArray content = OldProfile(OldGobos);
    switch (setup) {
    case TargetIsFile:
        WriteBytes(folder + "/Lib_conv", "in the way");
        break;
    case ConvertedFileIsFolder:
        // A folder with the name of the output file makes opening that file for writing fail,
        // whatever the rights are.
        QVERIFY(QDir().mkpath(folder + "/Lib_conv/Profiles/Spot.vxp"));
        break;
    case OutsideLibrary:
        // No "Profiles/" in the path: nothing is set aside.
        source = folder + "/Lib/Old/Spot.bvp";
        content = "no profile";
        break;
    case ReadOnlyTarget:
        QVERIFY(QDir().mkpath(folder + "/Lib_conv/Profiles"));
        // Read and execute rights let the folder be listed and entered, but without the write
        // right no file can be created in it.
        QVERIFY(QFile::setPermissions(
            folder + "/Lib_conv/Profiles", QFile::ReadOwner | QFile::ExeOwner));
        break;
    default:
        break;
    }
    // Written after the switch, because the case outside a library changes both the path and the
    // content. The rights of the source can go only after this.
    WriteBytes(source, content);
    if (setup == UnreadableProfile)
        QVERIFY(QFile::setPermissions(source, QFileDevice::Permissions()));

    const CToolReport report = ConvertProfiles(folder + "/Lib", work);
    // Rights come back before the first check, so that a failure leaves no locked files behind and
    // ReadBytes can open the source at the end. The results are ignored, as in some cases
    // Lib_conv/Profiles does not exist.
    QFile::setPermissions(
        folder + "/Lib_conv/Profiles", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);

    QCOMPARE(report.written, QStringList());
    QCOMPARE(report.setAside, QStringList());
    QCOMPARE(report.problems.size(), 1);
    // One arg call replaces every %1, so a text that names the case folder twice is filled in
    // whole.
    QVERIFY2(
        report.problems[0].startsWith(Native(problem.arg(folder))), qPrintable(report.problems[0]));
    // Empty folders may remain in the work folder, but no file. TreeOf marks folders with a final
    // slash, so an entry without one is a copy that should not be there.
    for (const QString& entry : TreeOf(work))
        QVERIFY2(entry.endsWith('/'), qPrintable(entry + " was set aside"));
    QCOMPARE(ReadBytes(source), content);
}

// A target inside the source is not walked, or each pass would make a deeper copy.
void TestProfileTools::convertIntoItself()
{
    const QString library = FreshFolder() + "/Profiles";
    WriteBytes(library + "/Spot.bvp", OldProfile(OldGobos));
    CToolReport report;
    // Calls the folder walk directly, because ConvertProfiles picks a target beside the source and
    // could not produce this nesting. The report is filled through the reference.
    ConvertProfilesDir(library, library + "/conv", library, report);
    QCOMPARE(report.problems, QStringList());
    QCOMPARE(report.written, QStringList { library + "/conv/Spot.vxp" });
    QCOMPARE(TreeOf(library), QStringList({ "Spot.bvp", "conv/", "conv/Spot.vxp" }));
}

void TestProfileTools::outputThatDoesNotFit_data()
{
    QTest::addColumn<bool>("setAside"); // a profile that is set aside, else one converted
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("converted, at the size limit") << false << false;
    QTest::newRow("converted, on a full disk") << false << true;
    QTest::newRow("set aside, at the size limit") << true << false;
    QTest::newRow("set aside, on a full disk") << true << true;
}

// A converted profile or a copy set aside that does not fit on the disk: an old converted
// file stays byte for byte, no cut file or temporary is left, nothing is listed as written or
// set aside, and the problem gives the system's reason.
void TestProfileTools::outputThatDoesNotFit()
{
    QFETCH(bool, setAside);
    QFETCH(bool, fullDisk);
    const QString folder = FreshFolder();
    const QString work = folder + "/work";
    const QString source = folder + "/Lib/Profiles/Spot.bvp";
    const QString converted = folder + "/Lib_conv/Profiles/Spot.vxp";
    const QString copy = work + "/BadProfiles/Spot.bvp";
    // The 5000 bytes are no profile and are larger than the limit of 1024, so copying them aside
    // must fail as well.
    WriteBytes(source, setAside ? QByteArray(5000, 'x') : OldProfile(OldGobos));
    // Stands for the result of an earlier run, so that a write which cuts the old file before
    // failing would be noticed.
    WriteBytes(converted, "converted before");
    // Declared outside the block so that it outlives the limit: the input above is written before
    // the limit starts, and the checks run after it has ended.
    CToolReport report;
    {
        CDiskLimit disk(fullDisk ? CDiskLimit::FullDisk : 1024);
        report = ConvertProfiles(folder + "/Lib", work);
    }
    QCOMPARE(report.written, QStringList());
    QCOMPARE(report.setAside, QStringList());
    // Both kinds of limit are expected to give the same reason, so the text depends only on
    // whether the profile was to be converted or set aside.
    const QString problem = setAside ? "Cannot read the profile " + Native(source)
            + ", nor copy it to " + Native(copy) + ": File too large."
                                     : "Cannot write " + Native(converted)
            + ": File too large. Any earlier file of that name was left as it was.";
    QCOMPARE(report.problems, QStringList { problem });
    QCOMPARE(ReadBytes(converted), QByteArray("converted before"));
    QCOMPARE(TreeOf(folder + "/Lib_conv"), QStringList({ "Profiles/", "Profiles/Spot.vxp" }));
    // The folder for the copy was already made when the copying failed, so it stays, empty. A
    // failed conversion puts nothing into the work folder.
    QCOMPARE(TreeOf(work), setAside ? QStringList { "BadProfiles/" } : QStringList());
}

void TestProfileTools::searchMissing()
{
    const QString folder = FreshFolder();
    const QString library = folder + "/Lib";
    // Gone.png is named again by the second profile and the empty name occurs twice here, yet each
    // may be listed only once. Undef.png exists and must not be listed.
    WriteCurrentProfile(library + "/A.vxp",
        { "System/Gobos/Gone.png", "System/Presets/Undef.png", "", "b/x.png", "" });
    WriteBytes(library + "/sub/B.bvp",
        OldProfile({ "System/Gobos/Gone.png", "B/y.png", "System\\Gobos\\GOBO03.png" }));
    // Holds a valid old profile under another extension; its picture must not turn up, since files
    // are chosen by their extension.
    WriteBytes(library + "/sub/C.txt", OldProfile({ "not/a/profile.png" }));
    WriteBytes(library + "/Broken.vxp", "no profile");
    QVERIFY(QFile::link("..", library + "/sub/loop"));

    const CToolReport report = SearchMissingPresets(library, folder);

    // Names are listed as the profiles spell them, neither cut nor renamed: the dimmer picture
    // counts as missing although System/Presets/Dimmer/Dimmer.png exists. The order is by
    // character code, so "/" comes before the backslash and "B/y.png" well before "b/x.png".
    const QStringList expected { "", "B/y.png", "C:/Old/System/Presets/Dimmer/Dimmer.png",
        "System/Gobos/Gone.png", "System\\Gobos\\GOBO03.png", "b/x.png" };
    QCOMPARE(report.missing, expected);
    QCOMPARE(report.written, QStringList { folder + "/MissingPresetsList.txt" });
    // One line per name, "- " in front and a line feed behind, so the empty name leaves a line
    // holding just the dash and a space.
    QCOMPARE(ReadBytes(folder + "/MissingPresetsList.txt"),
        QByteArray("- \n- B/y.png\n- C:/Old/System/Presets/Dimmer/Dimmer.png\n"
                   "- System/Gobos/Gone.png\n- System\\Gobos\\GOBO03.png\n- b/x.png\n"));
    QCOMPARE(report.problems,
        QStringList({ "Cannot read the profile " + Native(library + "/Broken.vxp")
                + "; its pictures were not checked.",
            "Skipped the symbolic link " + Native(library + "/sub/loop") + "." }));
}

void TestProfileTools::searchListNotWritten_data()
{
    QTest::addColumn<int>("blocker");
    QTest::newRow("list blocked by a folder") << int(ListIsFolder);
    QTest::newRow("read-only folder") << int(ReadOnlyListFolder);
    QTest::newRow("the size limit") << int(ListPastTheSizeLimit);
}

// The list stays in the report when its file cannot be written, and an old list is kept.
void TestProfileTools::searchListNotWritten()
{
    QFETCH(int, blocker);
    if (blocker == ReadOnlyListFolder && !PermissionsApply())
        QSKIP("this process writes into read-only folders (root)");
    const QString folder = FreshFolder();
    const QString list = folder + "/MissingPresetsList.txt";
    WriteCurrentProfile(folder + "/Lib/A.vxp", { "System/Gobos/Gone.png" });
    // With a folder in its place there is no old list to keep; the other cases start with one,
    // whose content is compared at the end.
    if (blocker == ListIsFolder)
        QVERIFY(QDir().mkpath(list));
    else
        WriteBytes(list, "old list");
    // The last step of the setup, since nothing can be created in the folder afterwards.
    if (blocker == ReadOnlyListFolder)
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Taken after the whole setup, so the comparison at the end shows any file, such as a
    // temporary, that the failed write left behind.
    const QStringList before = TreeOf(folder);
    // Optional, so that the limit exists in one case only and can be lifted by reset before the
    // checks.
    std::optional<CDiskLimit> disk;
    if (blocker == ListPastTheSizeLimit)
        disk.emplace(10); // the list of one picture is 25 bytes long
    const CToolReport report = SearchMissingPresets(folder + "/Lib", folder);
    disk.reset();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(report.missing, QStringList { "System/Gobos/Gone.png" });
    QCOMPARE(report.written, QStringList());
    QCOMPARE(report.problems.size(), 1);
    // Only the start is common to all cases; the reason after it is compared in full just for the
    // size limit.
    QVERIFY(report.problems[0].startsWith("Cannot write " + Native(list)));
    if (blocker == ListPastTheSizeLimit)
        QCOMPARE(report.problems[0],
            "Cannot write " + Native(list)
                + ": File too large. Any earlier file of that name was left as it was.");
    if (blocker != ListIsFolder)
        QCOMPARE(ReadBytes(list), QByteArray("old list"));
    QCOMPARE(TreeOf(folder), before);
}

void TestProfileTools::unreadableFolder()
{
    if (!PermissionsApply())
        QSKIP("this process reads past file permissions (root)");
    const QString folder = FreshFolder();
    WriteCurrentProfile(folder + "/Lib/A.vxp", { "System/Gobos/Gone.png" });
    WriteCurrentProfile(folder + "/Lib/Locked/B.vxp", { "System/Gobos/Hidden.png" });
    // An empty set of rights: the folder can be neither listed nor entered. B.vxp has to be
    // written before this.
    QVERIFY(QFile::setPermissions(folder + "/Lib/Locked", QFileDevice::Permissions()));
    const CToolReport report = SearchMissingPresets(folder + "/Lib", folder);
    QFile::setPermissions(
        folder + "/Lib/Locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The search goes on past the locked folder: A.vxp is still checked, Hidden.png stays unknown,
    // and the folder is named as a problem instead of being passed over silently.
    QCOMPARE(report.missing, QStringList { "System/Gobos/Gone.png" });
    QCOMPARE(report.problems,
        QStringList { "Cannot read the folder " + Native(folder + "/Lib/Locked") + "." });
}

// The test class is declared in a .cpp file, so the code moc makes for its Q_OBJECT has to be
// included here, after the class.
BV_TEST_MAIN(TestProfileTools)
#include "tst_profiletools.moc"
