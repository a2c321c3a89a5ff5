// Where the program's files live: the user's data folder unless the program is a portable
// copy, System/ beside the program or in the installed data folder, data files only inside
// that folder, and the settings of an older build moved over once.

#include "base/bvpaths.h"
#include "common/bvtest.h"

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
