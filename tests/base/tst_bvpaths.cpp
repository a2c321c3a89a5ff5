// Where the program's files live: the user's data folder unless the program is a portable
// copy, System/ beside the program or in the installed data folder, data files only inside
// that folder, and the settings of an older build moved over once, or used where they are for
// as long as they cannot be.

#include "base/bvpaths.h"
#include "base/settings.h"
#include "common/bvtest.h"
#include "common/disklimit.h"

#include <optional>
#include <sys/stat.h>

namespace {

void Touch(const QString& path, const QByteArray& content = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

class TestBvPaths : public QObject
{
    Q_OBJECT

private slots:
    void writableFolderIsTheUsersUnlessPortable_data()
    {
        QTest::addColumn<QString>("marker"); // beside the program
        QTest::addColumn<bool>("inProgramFolder");
        QTest::newRow("installed or built") << "" << false;
        QTest::newRow("portable") << "portable" << true;
        QTest::newRow("another file") << "portable.txt" << false;
    }
    void writableFolderIsTheUsersUnlessPortable()
    {
        QFETCH(QString, marker);
        QFETCH(bool, inProgramFolder);
        QTemporaryDir program;
        if (!marker.isEmpty())
            Touch(program.filePath(marker));
        const QString user = QDir::current().absoluteFilePath("user data");
        QCOMPARE(BVPaths::WritableFolderFor(program.path(), user),
            inProgramFolder ? program.path() : user);
    }

    void systemFolderBesideTheProgramOrInstalled_data()
    {
        QTest::addColumn<QString>("system"); // where System/ is, below the prefix
        QTest::addColumn<QString>("expected");
        QTest::newRow("beside the program") << "bin/System"
                                            << "bin";
        QTest::newRow("installed") << "share/brivane/System"
                                   << "share/brivane";
        QTest::newRow("nowhere") << ""
                                 << "bin";
    }
    void systemFolderBesideTheProgramOrInstalled()
    {
        QFETCH(QString, system);
        QFETCH(QString, expected);
        QTemporaryDir prefix;
        QVERIFY(QDir(prefix.path()).mkpath("bin"));
        if (!system.isEmpty())
            QVERIFY(QDir(prefix.path()).mkpath(system));
        QCOMPARE(BVPaths::DataFolderFor(prefix.filePath("bin")), prefix.filePath(expected));
    }

    // A path read from a file reaches only regular files inside the data folder.
    void dataFilesStayInsideTheDataFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("found");
        QTest::newRow("a picture") << "System/Presets/Undef.png" << true;
        QTest::newRow("missing") << "System/Presets/None.png" << false;
        QTest::newRow("a folder") << "System/Presets" << false;
        QTest::newRow("a pipe") << "System/Presets/Pipe.png" << false;
        QTest::newRow("absolute, outside") << "@outside" << false;
        QTest::newRow("absolute, inside") << "@inside" << false;
        QTest::newRow("up and out") << "System/../../outside.png" << false;
        QTest::newRow("link to outside") << "System/Presets/Link.png" << false;
        QTest::newRow("standard input") << "/dev/stdin" << false;
        QTest::newRow("empty") << "" << false;
    }
    void dataFilesStayInsideTheDataFolder()
    {
        QFETCH(QString, path);
        QFETCH(bool, found);
        QTemporaryDir root;
        const QString data = root.filePath("data");
        const QString outside = root.filePath("outside.png");
        Touch(data + "/System/Presets/Undef.png");
        Touch(outside);
        ::mkfifo(qPrintable(data + "/System/Presets/Pipe.png"), 0600);
        QFile::link(outside, data + "/System/Presets/Link.png");
        if (path == "@outside")
            path = outside;
        else if (path == "@inside")
            path = data + "/System/Presets/Undef.png";
        const QString kept = BVPaths::WritableFolder();
        BVPaths::SetFolderOverride(data);
        const QString file = BVPaths::DataFile(path);
        BVPaths::SetFolderOverride(kept);
        QCOMPARE(!file.isEmpty(), found);
        if (found)
            QCOMPARE(file, QFileInfo(data + "/" + path).canonicalFilePath());
    }

    void oldSettingsAreMovedOnce()
    {
        QTemporaryDir program;
        QTemporaryDir user;
        Touch(program.filePath("Brivane.ini"), "Language=1\n");
        QVERIFY(BVPaths::MoveOldSettings(program.path(), user.path()));
        QCOMPARE(ReadAll(user.filePath("Brivane.ini")), QByteArray("Language=1\n"));
        QVERIFY(!QFile::exists(program.filePath("Brivane.ini")));
        // A settings file of the user's own is never replaced by one found later.
        Touch(program.filePath("Brivane.ini"), "Language=2\n");
        QVERIFY(!BVPaths::MoveOldSettings(program.path(), user.path()));
        QCOMPARE(ReadAll(user.filePath("Brivane.ini")), QByteArray("Language=1\n"));
        // A portable copy keeps its own.
        QVERIFY(!BVPaths::MoveOldSettings(program.path(), program.path()));
        QVERIFY(QFile::exists(program.filePath("Brivane.ini")));
    }

    // Settings an older build left beside the program move into the user's folder at a start.
    // Where that folder cannot take them (a full disk beyond a file system's edge: a rename
    // needs no room, a copy does), they stay the settings in use, read and written where they
    // are start after start, and each start gives the system's reason; once there is room they
    // move whole, with what the user set meanwhile.
    void settingsThatCannotMoveStayInUse_data()
    {
        QTest::addColumn<bool>("across"); // the two folders on two file systems
        QTest::addColumn<bool>("full"); // the user's disk, at the first two starts
        QTest::addColumn<bool>("moved"); // at the first start
        QTest::newRow("one file system, a full disk") << false << true << true;
        QTest::newRow("two file systems, a full disk") << true << true << false;
        QTest::newRow("two file systems, room") << true << false << true;
    }
    void settingsThatCannotMoveStayInUse()
    {
        QFETCH(bool, across);
        QFETCH(bool, full);
        QFETCH(bool, moved);
        const QString kept = BVPaths::WritableFolder();
        QTemporaryDir program;
        QTemporaryDir user;
        const QString old = program.filePath("Brivane.ini");
        const QString own = user.filePath("Brivane.ini");
        Touch(old, "StayOnTop=1\n");
        BVPaths::SetFolderOverride(user.path(), program.path());
        BVPaths::SetMovesAcrossFileSystems(across);
        for (int start = 1; start <= 3; ++start) {
            const bool room = start == 3 || !full;
            QString error;
            QString notMoved = QStringLiteral("from before");
            {
                std::optional<CDiskLimit> disk;
                if (!room)
                    disk.emplace(CDiskLimit::FullDisk);
                QVERIFY(BVPaths::PrepareWritableFolder(&error, &notMoved));
            }
            const bool stays = !moved && !room;
            QCOMPARE(notMoved, stays ? QStringLiteral("File too large") : QString());
            QCOMPARE(BVPaths::SettingsFile(), stays ? old : own);
            QCOMPARE(QFile::exists(old), stays);
            CSettings settings;
            settings.Load();
            QVERIFY2(settings.stayOnTop, qPrintable(QString::number(start)));
            QCOMPARE(settings.liveStartItem, start - 2); // set at the start before, if any
            settings.liveStartItem = start - 1;
            QVERIFY(settings.Save());
            QCOMPARE(QFile::exists(own), !stays);
        }
        BVPaths::SetMovesAcrossFileSystems(false);
        BVPaths::SetFolderOverride(kept);
    }

    void writableFolderIsPreparedOrSaid()
    {
        const QString kept = BVPaths::WritableFolder();
        QString error;
        BVPaths::SetFolderOverride(QDir::current().absoluteFilePath("fresh/data"));
        QVERIFY(BVPaths::PrepareWritableFolder(&error));
        QVERIFY(QFileInfo("fresh/data/Projects").isDir());
        QVERIFY(QFileInfo("fresh/data/Profiles").isDir());
        QCOMPARE(QDir("fresh/data").entryList(QDir::Files), QStringList());
        Touch("a file");
        BVPaths::SetFolderOverride(QDir::current().absoluteFilePath("a file/data"));
        QVERIFY(!BVPaths::PrepareWritableFolder(&error));
        QVERIFY2(error.startsWith("Brivane cannot write in its folder "), qPrintable(error));
        BVPaths::SetFolderOverride(kept);
    }
};

BV_TEST_MAIN(TestBvPaths)
#include "tst_bvpaths.moc"
