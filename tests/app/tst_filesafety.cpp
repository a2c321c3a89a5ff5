// The main window never loses a show: it asks before saving over a file it did not open,
// refuses what is not a show with the open one kept, says clearly why a file named at start or
// handed over by a later copy did not open, says why a save failed, and keeps its files where
// a rebuild does not reach them, saying at the start what it could not write there.

#include "base/bvpaths.h"
#include "base/settings.h"
#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/disklimit.h"
#include "mainwindowrig.h"
#include "profiles/profilexml.h"
#include "profiles/starterprofiles.h"

#include <QDirIterator>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>
#include <csignal>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

QByteArray ReadAll(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A dialog service that runs a piece of the test while a message box is up.
class CHookedDialogs : public CScriptedDialogs
{
public:
    Button Message(QObject* parent, Icon icon, const QString& title, const QString& text,
        unsigned buttons, Button defaultButton) override
    {
        if (onMessage)
            onMessage();
        return CScriptedDialogs::Message(parent, icon, title, text, buttons, defaultButton);
    }
    std::function<void()> onMessage;
};

// Every file under folder, by its path below it.
QStringList FilesIn(const QString& folder)
{
    QStringList files;
    const QDir dir(QDir(folder).absolutePath());
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << dir.relativeFilePath(it.next());
    files.sort();
    return files;
}

// Set in the copy of the test program that saves under the file-size limit.
const char* const SizeLimitCopy = "BRIVANE_SIZE_LIMIT_COPY";

const QString Replace
    = QStringLiteral("Brivane|show.vx1 already exists.\nDo you want to replace it?");

} // namespace

class TestFileSafety : public QObject
{
    Q_OBJECT

    // In the copy: the program is up, what it saves goes past a 100-byte limit, and the
    // failure is said as for a full disk, with nothing on disk changed.
    void SaveAtTheSizeLimit(const QString& what)
    {
        std::optional<CEverySaveWithProgress> progress;
        if (what == "large show")
            progress.emplace();
        CRig rig;
        BVProject& window = *rig.window;
        const QString show = SaveShow("shows/show.vx1");
        QVERIFY(window.openFile(show));
        window.SetModified();
        CProjectProfile profile(*StarterProfiles().front().profile);
        const QString profileFile = QStringLiteral("shows/profile.vxp");
        QVERIFY(profile.SaveToFile(profileFile));
        CSettings settings;
        settings.filePath = QStringLiteral("shows/Brivane.ini");
        QVERIFY(settings.Save());
        const QString path = what == "profile" ? profileFile
            : what == "settings"               ? settings.filePath
                                               : show;
        const QByteArray old = ReadAll(path);
        const QStringList files = FilesIn("shows");
        bool saved = true;
        {
            CDiskLimit disk(100, CDiskLimit::Signal::AsTheProgramSetIt);
            if (what == "profile")
                saved = profile.SaveToFile(profileFile);
            else if (what == "settings")
                saved = settings.Save();
            else
                saved = window.Save();
        }
        QVERIFY(!saved);
        QCOMPARE(ReadAll(path), old);
        QCOMPARE(FilesIn("shows"), files);
        if (what.endsWith("show")) {
            QCOMPARE(rig.dialogs.messages,
                QStringList { "Brivane|show.vx1\nThe show was not saved: File too large.\n"
                              "Nothing on disk was changed." });
            QVERIFY(window.IsModified());
        }
    }

private slots:
    void init()
    {
        QFile::remove("Brivane.ini");
        QDir("shows").removeRecursively();
        QVERIFY(QDir().mkpath("shows"));
    }

    // Saving a show opened from an old file writes the new suffix beside it; another show
    // already there under that name is replaced only when the user says so.
    void savingAnOldShowAsksBeforeReplacing_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs"); // the name given to Save As, empty: cancelled
        QTest::addColumn<bool>("replaced");
        QTest::newRow("replace") << int(CDialogService::Yes) << QString() << true;
        QTest::newRow("keep it, Save As cancelled")
            << int(CDialogService::No) << QString() << false;
        QTest::newRow("keep it, saved under another name")
            << int(CDialogService::No) << "shows/other.vx1" << false;
    }
    void savingAnOldShowAsksBeforeReplacing()
    {
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, replaced);
        const QByteArray other = "another show, in a file of its own";
        WriteFile("shows/show.vx1", other);
        CRig rig;
        BVProject& window = *rig.window;
        QVERIFY(window.openFile(SaveShow("shows/show.bvs")));
        const QByteArray old = ReadAll("shows/show.bvs");
        window.SetModified();
        rig.dialogs.messages.clear();
        rig.dialogs.buttons.enqueue(CDialogService::Button(answer));
        if (!saveAs.isEmpty())
            rig.dialogs.fileNames.enqueue(saveAs);

        QCOMPARE(window.Save(), replaced || !saveAs.isEmpty());
        QCOMPARE(rig.dialogs.messages, QStringList { Replace });
        QCOMPARE(ReadAll("shows/show.bvs"), old);
        if (replaced) {
            QVERIFY(ReadAll("shows/show.vx1").startsWith("fffe"));
            QCOMPARE(QFileInfo(window.CurrentFile()).fileName(), QString("show.vx1"));
        } else {
            QCOMPARE(ReadAll("shows/show.vx1"), other);
        }
        if (!saveAs.isEmpty())
            QCOMPARE(window.CurrentFile(), QFileInfo(saveAs).canonicalFilePath());
        QCOMPARE(window.IsModified(), !replaced && saveAs.isEmpty());
    }

    // A well-formed container that holds no show is refused; the open show, its name and its
    // file stay, and saving it afterwards writes the show's own file.
    void whatIsNoShowIsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        CProfile profile;
        profile.KeepModes(1);
        QVERIFY(profile.SaveToFile("profile.vxp"));
        QTest::newRow("a profile")
            << ReadAll("profile.vxp") << "The file is not a show but a fixture profile.";
        QTest::newRow("an empty tree")
            << QByteArray("<BVFile Version=\"1.0\"/>").toHex()
            << "The file is not a show: it holds none of a show's parts.";
    }
    void whatIsNoShowIsRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        CRig rig;
        BVProject& window = *rig.window;
        const QString show = SaveShow("shows/show.vx1");
        QVERIFY(window.openFile(show));
        const QString stranger = WriteFile("shows/stranger.vx1", content);
        rig.dialogs.messages.clear();
        QVERIFY(!window.openFile(stranger));
        QCOMPARE(rig.dialogs.messages, QStringList { "Brivane|stranger.vx1\n" + message });
        QCOMPARE(window.CurrentFile(), show);
        QCOMPARE(window.Document()->scenes().size(), 1);
        window.SetModified();
        QVERIFY(window.Save());
        QCOMPARE(ReadAll(stranger), content);
    }

    // A file named on the command line that does not open gives one message and an untitled
    // project.
    void aFileNamedAtStartThatDoesNotOpenIsSaid_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "missing"
                                 << "The file does not exist.";
        QTest::newRow("a folder") << "folder"
                                  << "It is a folder, not a file.";
        QTest::newRow("a pipe") << "fifo"
                                << "It is not a regular file but a pipe or a device.";
        QTest::newRow("0 bytes") << "empty"
                                 << "Parse error at line 1, column 0:";
    }
    void aFileNamedAtStartThatDoesNotOpenIsSaid()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QString name = QDir::current().absoluteFilePath("shows/named.vx1");
        if (kind == "folder")
            QVERIFY(QDir().mkdir(name));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(qPrintable(name), 0600), 0);
        else if (kind == "empty")
            WriteFile(name, QByteArray());
        CRig rig(CRig::Attached({}), name);
        QVERIFY(rig.window->IsUntitled());
        const QStringList& messages = rig.dialogs.messages;
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith("Brivane|named.vx1\n" + message), qPrintable(messages[0]));
    }

    // A file handed over by a later copy: said when it cannot be opened or the show is
    // playing, raised when it is the open one, opened otherwise.
    void handedOverFiles()
    {
        CRig rig;
        BVProject& window = *rig.window;
        const QString show = SaveShow("shows/show.vx1");
        window.handleMessage(show);
        QCOMPARE(window.CurrentFile(), show);
        rig.dialogs.messages.clear();

        window.handleMessage(QDir::current().absoluteFilePath("shows/gone.vx1"));
        QCOMPARE(
            rig.dialogs.messages, QStringList { "Brivane|gone.vx1\nThe file does not exist." });
        window.handleMessage(show); // already open: nothing to ask or say
        QCOMPARE(rig.dialogs.messages.size(), 1);

        CProjectDoc& document = *window.Document();
        document.SetCurrentItem(document.scenes().first());
        QVERIFY(document.Player().StartScene(false, false));
        const QString other = SaveShow("shows/other.vx1");
        window.handleMessage(other);
        QCOMPARE(window.CurrentFile(), show);
        QCOMPARE(rig.dialogs.messages.size(), 2);
        QCOMPARE(rig.dialogs.messages[1],
            "Brivane|other.vx1 was not opened: the show is playing. Stop it, then open the file "
            "again.");
    }

    // A file handed over while another is being taken (the save question is up) waits, and
    // the last one handed over wins.
    void handOversTakeTurns()
    {
        CRig rig;
        CHookedDialogs dialogs;
        BVProject& window = *rig.window;
        const QString first = SaveShow("shows/first.vx1");
        const QString second = SaveShow("shows/second.vx1");
        const QString third = SaveShow("shows/third.vx1");
        window.SetModified();
        dialogs.buttons.enqueue(CDialogService::Discard);
        bool handed = false;
        dialogs.onMessage = [&] {
            if (std::exchange(handed, true))
                return;
            window.handleMessage(second);
            window.handleMessage(third);
        };
        window.handleMessage(first);
        QCOMPARE(window.CurrentFile(), first);
        QTRY_COMPARE(window.CurrentFile(), third);
        QCOMPARE(dialogs.messages.size(), 1);
    }

    // A full disk, for a small show and for a large one saved behind its progress bar: the
    // message, in the user's language, gives the system's reason as the system words it, the
    // temporary file is gone before it is shown, the old file stays and the show stays
    // modified.
    void aFullDiskSaysWhy_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("message");
        const QString english = QStringLiteral(
            "Brivane|show.vx1\nThe show was not saved: File too large.\nNothing on disk was "
            "changed.");
        QTest::newRow("small show") << false << int(LangEnglish) << english;
        QTest::newRow("behind the progress bar") << true << int(LangEnglish) << english;
        QTest::newRow("small show, in German")
            << false << int(LangGerman)
            << "Brivane|show.vx1\nDie Show wurde nicht gespeichert: File too large.\nAuf dem "
               "Datenträger wurde nichts geändert.";
        QTest::newRow("behind the progress bar, in Japanese")
            << true << int(LangJapanese)
            << "Brivane|show.vx1\nショーは保存されませんでした：File too "
               "large.\nディスク上は何も変更されていません。";
    }
    void aFullDiskSaysWhy()
    {
        QFETCH(bool, large);
        QFETCH(int, language);
        QFETCH(QString, message);
        std::optional<CEverySaveWithProgress> progress;
        if (large)
            progress.emplace();
        CRig rig;
        CHookedDialogs dialogs;
        BVProject& window = *rig.window;
        const QString show = SaveShow("shows/show.vx1");
        QVERIFY(window.openFile(show));
        const QByteArray old = ReadAll(show);
        window.SetModified();
        QStringList filesAtMessage;
        dialogs.onMessage = [&] { filesAtMessage = FilesIn("shows"); };
        SetLanguage(language); // in place of the settings' language, which the window took
        {
            CDiskLimit disk(100);
            QVERIFY(!window.Save());
        }
        SetLanguage(LangEnglish);
        QCOMPARE(dialogs.messages, QStringList { message });
        QCOMPARE(filesAtMessage, QStringList { "show.vx1" });
        QCOMPARE(ReadAll(show), old);
        QVERIFY(window.IsModified());
    }

    // Under the system's file-size limit, a save past it is a failed save like any other and
    // the program lives on with its show: the show's own save (small, and behind the progress
    // bar), a profile's and the settings'. Each row runs in a copy of this test program that
    // starts with the limit's signal as a new process has it, where the program alone decides
    // what a write past the limit does; the copy checks the message and the files itself.
    void aSaveAtTheSizeLimitKeepsTheProgram_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("show") << "show";
        QTest::newRow("show behind the progress bar") << "large show";
        QTest::newRow("profile") << "profile";
        QTest::newRow("settings") << "settings";
    }
    void aSaveAtTheSizeLimitKeepsTheProgram()
    {
        QFETCH(QString, file);
        if (qEnvironmentVariableIsSet(SizeLimitCopy)) {
            SaveAtTheSizeLimit(file);
            return;
        }
        QProcess copy;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(SizeLimitCopy), "1");
        copy.setProcessEnvironment(environment);
        copy.setProcessChannelMode(QProcess::MergedChannels);
        // This process may have ignored the signal already, and a new program inherits that.
        copy.setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_DFL); });
        copy.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("tst_filesafety"),
                QStringLiteral("aSaveAtTheSizeLimitKeepsTheProgram:%1")
                    .arg(QString::fromLatin1(QTest::currentDataTag())) });
        QVERIFY(copy.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(copy.readAll());
        QVERIFY2(copy.exitStatus() == QProcess::NormalExit,
            qPrintable(QStringLiteral("the program ended with signal %1\n%2")
                           .arg(copy.exitCode())
                           .arg(output)));
        QVERIFY2(copy.exitCode() == 0, qPrintable(output));
        QVERIFY2(output.contains("PASS   : TestFileSafety::aSaveAtTheSizeLimitKeepsTheProgram"),
            qPrintable(output));
    }

    // Cancel on a large save's progress bar: the old file as it was, nothing beside it, the
    // show still modified, and no message.
    void aCancelledSaveKeepsTheOldFile()
    {
        CEverySaveWithProgress progress;
        CRig rig;
        BVProject& window = *rig.window;
        const QString show = SaveShow("shows/show.vx1");
        QVERIFY(window.openFile(show));
        const QByteArray old = ReadAll(show);
        window.Document()->scenes().first()->SetName(QStringLiteral("Changed"));
        window.SetModified();
        bool cancelled = false;
        QTimer::singleShot(0, &window, [&cancelled] {
            if (auto* bar = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) {
                bar->cancel();
                cancelled = true;
            }
        });
        QVERIFY(!window.Save());
        QVERIFY(cancelled);
        QCOMPARE(ReadAll(show), old);
        QCOMPARE(FilesIn("shows"), QStringList { "show.vx1" });
        QVERIFY(window.IsModified());
        QVERIFY(rig.dialogs.messages.isEmpty());
    }

    // The writable folder holds Projects/ and Profiles/ from the start, where Open and Save
    // As begin; one that cannot be written is said once.
    void theWritableFolderIsPrepared()
    {
        {
            CRig rig;
            QVERIFY(QFileInfo(BVPaths::WritableFolder() + "/Projects").isDir());
            QVERIFY(QFileInfo(BVPaths::WritableFolder() + "/Profiles").isDir());
            QVERIFY(rig.dialogs.messages.isEmpty());
        }
        const QString folder = BVPaths::WritableFolder();
        WriteFile("plain file", "not a folder");
        BVPaths::SetFolderOverride(folder + "/plain file/data");
        {
            CRig rig;
            const QStringList& messages = rig.dialogs.messages;
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].contains("Brivane cannot write in its folder"),
                qPrintable(messages[0]));
        }
        BVPaths::SetFolderOverride(folder);
        QDir::setCurrent(folder);
    }

    // Settings an older build left beside the program, which the user's folder cannot take (a
    // full disk on another file system), stay the settings in use: read and written where
    // they are, start after start, each start saying once why they were not moved. Once there
    // is room they move, with everything the user set meanwhile.
    void settingsThatCannotMoveStayInUse()
    {
        const QString folder = BVPaths::WritableFolder();
        const QString program = QDir(folder).absoluteFilePath("program");
        const QString user = QDir(folder).absoluteFilePath("user");
        QVERIFY(QDir().mkpath(program));
        WriteFile(program + "/Brivane.ini", "StayOnTop=1\n");
        // The starter profiles are there: what is said is the settings' alone.
        QVERIFY(QDir().mkpath(user + "/Profiles/Generic"));
        BVPaths::SetFolderOverride(user, program);
        BVPaths::SetMovesAcrossFileSystems(true);
        const QString said = QStringLiteral("Brivane|Your settings could not be moved from %1 "
                                            "into %2: File too large. They are used and kept "
                                            "where they are; Brivane tries again at its next "
                                            "start.")
                                 .arg(program + "/Brivane.ini", user);
        for (int start = 1; start <= 2; ++start) {
            std::optional<CRig> rig;
            {
                CDiskLimit disk(CDiskLimit::FullDisk, CDiskLimit::Signal::AsTheProgramSetIt);
                rig.emplace();
            }
            CSettings& settings = rig->window->Settings();
            QCOMPARE(rig->dialogs.messages, QStringList { said });
            QVERIFY(rig->window->windowFlags() & Qt::WindowStaysOnTopHint);
            QCOMPARE(settings.liveStartItem, start - 2); // set at the start before, if any
            settings.liveStartItem = start - 1;
        }
        QVERIFY(!QFileInfo::exists(user + "/Brivane.ini"));
        {
            CRig rig;
            QVERIFY(rig.dialogs.messages.isEmpty());
            QVERIFY(rig.window->Settings().stayOnTop);
            QCOMPARE(rig.window->Settings().liveStartItem, 1);
            QVERIFY(!QFileInfo::exists(program + "/Brivane.ini"));
        }
        QVERIFY(ReadAll(user + "/Brivane.ini").contains("StayOnTop=1\n"));
        BVPaths::SetMovesAcrossFileSystems(false);
        BVPaths::SetFolderOverride(folder);
        QDir::setCurrent(folder);
    }

    // What the start could not write is said in the language of the user's settings, read
    // beside the program while the user's folder is out of reach.
    void anUnwritableFolderIsSaidInTheUsersLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("said");
        QTest::newRow("German") << int(LangGerman)
                                << "Brivane|Brivane kann nicht in seinen Ordner %1 schreiben: "
                                   "Einstellungen und Shows können dort nicht gespeichert werden.";
        QTest::newRow("Japanese") << int(LangJapanese)
                                  << "Brivane|Brivane はフォルダー %1 "
                                     "に書き込めません：設定とショーをそこに保存できません。";
    }
    void anUnwritableFolderIsSaidInTheUsersLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, said);
        const QString folder = BVPaths::WritableFolder();
        const QString program = QDir(folder).absoluteFilePath("program");
        const QString user = QDir(folder).absoluteFilePath("plain file/data");
        QVERIFY(QDir().mkpath(program));
        WriteFile(program + "/Brivane.ini", QByteArray("Language=") + QByteArray::number(language));
        WriteFile(QDir(folder).absoluteFilePath("plain file"), "not a folder");
        BVPaths::SetFolderOverride(user, program);
        QStringList messages;
        {
            CRig rig;
            messages = rig.dialogs.messages;
        }
        ChooseLanguage(LangEnglish);
        BVPaths::SetFolderOverride(folder);
        QDir::setCurrent(folder);
        QVERIFY(QDir(program).removeRecursively());
        QCOMPARE(messages, QStringList { said.arg(user) });
    }

    // A first start that cannot write the starter profiles (a full disk) says so with the
    // system's reason, and leaves nothing of them behind; the next start offers them again.
    void starterProfilesThatCannotBeWrittenAreSaid()
    {
        const QString library = ProfileLibraryFolder();
        const QString generic = library + StarterFolderName;
        QVERIFY(QDir(generic).removeRecursively());
        {
            std::optional<CRig> rig;
            {
                CDiskLimit disk(CDiskLimit::FullDisk, CDiskLimit::Signal::AsTheProgramSetIt);
                rig.emplace();
            }
            QCOMPARE(rig->dialogs.messages,
                QStringList { "Brivane|The starter profiles could not be written in " + generic
                    + ": " + StarterProfiles().front().fileName
                    + ": File too large. They are offered again at the next start." });
            QCOMPARE(QDir(library)
                         .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                         .filter(StarterFolderName),
                QStringList());
        }
        CRig rig;
        QVERIFY(rig.dialogs.messages.isEmpty());
        QCOMPARE(FilesIn(generic).size(), int(StarterProfiles().size()));
    }
};

BV_TEST_MAIN(TestFileSafety)
#include "tst_filesafety.moc"
