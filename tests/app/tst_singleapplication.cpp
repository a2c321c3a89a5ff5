#include "app/handover.h"
#include "app/localchannel.h"
#include "app/singleapplication.h"
#include "common/bvtest.h"

#include <QDirIterator>
#include <QLocalServer>
#include <QProcess>
#include <QSharedMemory>
#include <cerrno>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

constexpr int kProcessWaitMs = 20000;

// An id of its own for every guard: a marker and its server live as long as this process.
QString NewId()
{
    static int count = 0;
    return QString("BvTest%1x%2").arg(QCoreApplication::applicationPid()).arg(++count);
}

QString KeyOf(const QString& id)
{
    return LocalChannel::KeyForId(LocalChannel::CleanId(id));
}

// The other copy of the program, in a helper process.
class Helper
{
public:
    // A serving helper still running is killed, and what a killed one leaves behind (its
    // marker segment, its socket file) is removed so that no test run litters the system.
    ~Helper()
    {
        if (m_process.state() != QProcess::NotRunning)
            Kill();
        if (!m_killed || m_key.isEmpty())
            return;
        QSharedMemory leftover(m_key);
        if (leftover.attach())
            leftover.detach();
        QLocalServer::removeServer(m_key);
    }

    // Starts a helper that serves ID (the second argument) and waits until it is ready.
    bool StartServing(const QStringList& args)
    {
        m_key = KeyOf(args.value(1));
        m_process.start(Path(), args);
        return NextLine() == "ready";
    }

    // Runs a helper to its end, serving this process's event loop meanwhile; its exit code.
    int Run(const QStringList& args)
    {
        Start(args);
        return Finish();
    }
    void Start(const QStringList& args) { m_process.start(Path(), args); }
    // The environment of the helpers started from now on.
    void SetEnvironment(const QProcessEnvironment& environment)
    {
        m_process.setProcessEnvironment(environment);
    }
    int Finish()
    {
        if (m_process.state() != QProcess::NotRunning) {
            QSignalSpy finished(&m_process, &QProcess::finished);
            if (!finished.wait(kProcessWaitMs))
                return -1;
        }
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    QString ErrorText() { return QString::fromUtf8(m_process.readAllStandardError()); }

    QString NextLine()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(kProcessWaitMs))
                return QString();
        }
        return QString::fromUtf8(m_process.readLine()).chopped(1);
    }

    // Ends the helper as a crash would: no clean-up of its marker or socket.
    void Kill()
    {
        m_process.kill();
        m_process.waitForFinished(kProcessWaitMs);
        m_killed = true;
    }

private:
    static QString Path()
    {
        return QCoreApplication::applicationDirPath() + "/app_singleapphelper";
    }

    QProcess m_process;
    QString m_key;
    bool m_killed = false;
};

// Segments as copies that were killed leave them: made and never attached again. Qt keys a
// marker by the inode of a file under the temporary folder, so a leftover sits either at the
// key of a file that is still there, or at that of a file gone since, whose inode a later file
// (a marker's among them) may be given. What is still there at the end is removed.
class CLeftovers
{
public:
    ~CLeftovers()
    {
        for (const int id : std::as_const(m_ids))
            ::shmctl(id, IPC_RMID, nullptr);
    }

    // At the key the marker of `key` will be made under: its key file stays from the copy that
    // left it.
    bool PlantAt(const QString& key)
    {
        const QByteArray file = QFile::encodeName(QSharedMemory(key).nativeKey());
        return QFile(QFile::decodeName(file)).open(QIODevice::WriteOnly)
            && Plant(::ftok(file.constData(), 'Q'));
    }

    // At the keys of `count` files that go again: the next files made on that file system
    // often take their inodes, and with them these keys.
    bool PlantStrays(int count)
    {
        QStringList files;
        bool planted = true;
        for (int i = 0; i < count && planted; ++i) {
            files << QDir::temp().filePath(QString("stray%1").arg(i));
            planted = QFile(files.last()).open(QIODevice::WriteOnly)
                && Plant(::ftok(QFile::encodeName(files.last()).constData(), 'Q'));
        }
        for (const QString& file : std::as_const(files))
            QFile::remove(file);
        return planted;
    }

private:
    bool Plant(key_t key)
    {
        const int id = ::shmget(key, 1, IPC_CREAT | IPC_EXCL | 0600);
        // A key met twice (two files on one inode's low bits) has its leftover already.
        if (id < 0)
            return errno == EEXIST;
        m_ids << id;
        return true;
    }

    QList<int> m_ids;
};

QStringList Texts(const QSignalSpy& spy)
{
    QStringList texts;
    for (const QList<QVariant>& arguments : spy)
        texts << arguments.at(0).toString();
    return texts;
}

}

class TestSingleApplication : public QObject
{
    Q_OBJECT

private slots:
    void laterCopyHandsItsMessagesOver_data()
    {
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("a path") << QStringList { "/shows/a.vx1" };
        QTest::newRow("empty text") << QStringList { "" };
        QTest::newRow("beyond ASCII") << QStringList { "/shows/été €.vx1" };
        QTest::newRow("two on one connection") << QStringList { "/shows/a.vx1", "/shows/b.vx1" };
    }

    void laterCopyHandsItsMessagesOver()
    {
        QFETCH(QStringList, messages);
        const QString id = NewId();
        SingleApplication guard(id);
        QVERIFY(!guard.isRunning());
        QSignalSpy received(&guard, &SingleApplication::messageReceived);

        Helper later;
        QCOMPARE(later.Run(QStringList { "send", id } + messages), 0);
        QTRY_COMPARE(Texts(received), messages);
    }

    void runningCopyIsFoundAndAcknowledges()
    {
        const QString id = NewId();
        Helper first;
        QVERIFY(first.StartServing({ "serve", id }));

        SingleApplication guard(id);
        QVERIFY(guard.isRunning());
        QVERIFY(guard.sendMessage("/shows/a.vx1"));
        QCOMPARE(first.NextLine(), "message:/shows/a.vx1");
        QVERIFY(guard.sendMessage("", 500));
        QCOMPARE(first.NextLine(), "message:");
    }

    void secondGuardInProcessSharesTheServer()
    {
        const QString id = NewId();
        SingleApplication guard(id);
        SingleApplication second(id);
        QVERIFY(!guard.isRunning());
        QVERIFY(!second.isRunning());
        QSignalSpy firstReceived(&guard, &SingleApplication::messageReceived);
        QSignalSpy secondReceived(&second, &SingleApplication::messageReceived);

        Helper later;
        QCOMPARE(later.Run({ "send", id, "/shows/a.vx1" }), 0);
        QTRY_COMPARE(Texts(firstReceived), QStringList { "/shows/a.vx1" });
        QTRY_COMPARE(Texts(secondReceived), QStringList { "/shows/a.vx1" });
    }

    void peerThatIsNotUs_data()
    {
        QTest::addColumn<bool>("sameGreeting");
        QTest::newRow("greets with another id") << false;
        QTest::newRow("greets but never acknowledges") << true;
    }

    void peerThatIsNotUs()
    {
        QFETCH(bool, sameGreeting);
        const QString id = NewId();
        Helper impostor;
        QVERIFY(impostor.StartServing(
            { "impostor", id, sameGreeting ? LocalChannel::CleanId(id) : "Someone" }));

        SingleApplication guard(id);
        QVERIFY(guard.isRunning());
        QVERIFY(!guard.sendMessage("/shows/a.vx1", 500));
    }

    // A copy that crashed leaves its marker segment and its socket file behind; the next start
    // must still become the first copy and receive messages.
    void crashedCopyDoesNotStopTheNextStart()
    {
        const QString id = NewId();
        const QString key = KeyOf(id);
        Helper crashed;
        QVERIFY(crashed.StartServing({ "serve", id }));
        crashed.Kill();
        QSharedMemory leftover(key);
        QVERIFY(!leftover.create(1));
        QCOMPARE(leftover.error(), QSharedMemory::AlreadyExists);
        QVERIFY(QFile::exists(QDir::tempPath() + '/' + key));

        SingleApplication guard(id);
        QVERIFY(!guard.isRunning());
        QSignalSpy received(&guard, &SingleApplication::messageReceived);
        Helper later;
        QCOMPARE(later.Run({ "send", id, "/shows/after.vx1" }), 0);
        QTRY_COMPARE(Texts(received), QStringList { "/shows/after.vx1" });
    }

    // Leftovers at the very keys of two copies below, and at keys that the files of the others
    // are likely to meet, stop neither the program's start nor a handover nor the helpers that
    // play a copy.
    void leftoverSegmentsStopNothing()
    {
        const QString first = NewId();
        const QString served = NewId();
        const QString impostor = NewId();
        CLeftovers leftovers;
        QVERIFY(leftovers.PlantStrays(100));
        for (const QString& id : { served, impostor }) {
            QVERIFY(leftovers.PlantAt(KeyOf(id)));
            QSharedMemory planted(KeyOf(id));
            QVERIFY(!planted.create(1));
            QCOMPARE(planted.error(), QSharedMemory::AlreadyExists);
        }

        SingleApplication guard(first);
        QVERIFY(!guard.isRunning());
        QSignalSpy received(&guard, &SingleApplication::messageReceived);
        Helper later;
        QCOMPARE(later.Run({ "handover", first, "5000", "/shows/a.vx1" }), 0);
        QTRY_COMPARE(Texts(received), QStringList { "/shows/a.vx1" });

        Helper serving;
        QVERIFY(serving.StartServing({ "serve", served }));
        SingleApplication second(served);
        QVERIFY(second.isRunning());
        QVERIFY(second.sendMessage("/shows/b.vx1"));
        QCOMPARE(serving.NextLine(), "message:/shows/b.vx1");

        Helper impostorCopy;
        QVERIFY(impostorCopy.StartServing({ "impostor", impostor, "Someone" }));
        SingleApplication fooled(impostor);
        QVERIFY(fooled.isRunning());
        QVERIFY(!fooled.sendMessage("/shows/c.vx1", 500));
    }

    // A later copy started while the first is still starting keeps trying until the first
    // can answer, and the first gives the file to its window once that is ready.
    void aStartingCopyGetsTheFileOnceReady_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::newRow("events held back by the start") << QStringList { "blocked", "1500" };
        QTest::newRow("events running during the start") << QStringList { "starting", "1" };
    }
    void aStartingCopyGetsTheFileOnceReady()
    {
        QFETCH(QStringList, first);
        const QString id = NewId();
        Helper starting;
        QVERIFY(starting.StartServing({ first[0], id, first[1] }));
        Helper later;
        QCOMPARE(later.Run({ "handover", id, "15000", "/shows/early.vx1" }), 0);
        QCOMPARE(starting.NextLine(), QString("message:/shows/early.vx1"));
    }

    // Copies started at once all hand their files over; of what came during the start, the
    // window is given the last.
    void copiesStartedAtOnceAreAllAnswered()
    {
        const QString id = NewId();
        Helper starting;
        constexpr int Copies = 4;
        QVERIFY(starting.StartServing({ "starting", id, QString::number(Copies) }));
        Helper later[Copies];
        QStringList files;
        for (int i = 0; i < Copies; ++i) {
            files << QString("/shows/%1.vx1").arg(i);
            later[i].Start({ "handover", id, "15000", files.last() });
        }
        for (Helper& copy : later)
            QCOMPARE(copy.Finish(), 0);
        const QString line = starting.NextLine();
        QVERIFY2(line.startsWith("message:") && files.contains(line.mid(8)), qPrintable(line));
    }

    void anUnansweredHandOverSaysSo()
    {
        const QString id = NewId();
        Helper impostor;
        QVERIFY(impostor.StartServing({ "impostor", id, "SomeoneElse" }));
        Helper later;
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(later.Run({ "handover", id, "1000", "/shows/lost.vx1" }), 1);
        QVERIFY(timer.elapsed() >= 1000);
        QVERIFY(later.ErrorText().contains(HandOver::NotTakenText("/shows/lost.vx1")));
    }

    // A later copy that is not answered says so in the language of the user's settings, else
    // in the system's, as the running copy speaks; it reads the settings and writes nothing.
    void anUnansweredHandOverSpeaksTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("settings"); // the Language line, empty: no settings file
        QTest::addColumn<QString>("system"); // LC_ALL
        QTest::addColumn<QString>("said");
        QTest::newRow("German settings")
            << "Language=3"
            << "C.UTF-8"
            << "Brivane läuft bereits, hat aber nicht geantwortet: /shows/lost.vx1 wurde nicht "
               "geöffnet. Öffnen Sie die Datei über das Menü Datei des laufenden Brivane.";
        QTest::newRow("Japanese settings")
            << "Language=8"
            << "C.UTF-8"
            << "Brivane はすでに起動していますが、応答しませんでした：/shows/lost.vx1 "
               "は開かれませんでした。起動している Brivane の「ファイル」メニューから開いてくだ"
               "さい。";
        QTest::newRow("no settings, a German system")
            << QString() << "de_DE.UTF-8"
            << "Brivane läuft bereits, hat aber nicht geantwortet: /shows/lost.vx1 wurde nicht "
               "geöffnet. Öffnen Sie die Datei über das Menü Datei des laufenden Brivane.";
        QTest::newRow("English settings, a German system")
            << "Language=0"
            << "de_DE.UTF-8"
            << "Brivane is already running but did not answer: /shows/lost.vx1 was not opened. "
               "Open it from the File menu of the running Brivane.";
    }
    void anUnansweredHandOverSpeaksTheUsersLanguage()
    {
        QFETCH(QString, settings);
        QFETCH(QString, system);
        QFETCH(QString, said);
        // The helper's own settings, where a copy of the program installed for the user has
        // them: in the data folder named after it.
        const QString data = QDir::current().absoluteFilePath("data");
        QVERIFY(QDir(data).removeRecursively());
        const QString file = data + "/app_singleapphelper/Brivane.ini";
        const QByteArray content = "StayOnTop=1\n" + settings.toUtf8() + "\nLiveStart=0|0\n";
        if (!settings.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(file).path()));
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        const QString id = NewId();
        Helper impostor;
        QVERIFY(impostor.StartServing({ "impostor", id, "SomeoneElse" }));
        Helper later;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", data);
        environment.insert("LC_ALL", system);
        later.SetEnvironment(environment);
        QCOMPARE(later.Run({ "handover", id, "200", "/shows/lost.vx1" }), 1);
        const QStringList lines = later.ErrorText().split('\n');
        QVERIFY2(lines.contains(said), qPrintable(lines.join('\n')));

        QStringList files;
        QDirIterator found(data, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (found.hasNext())
            files << found.next();
        files.sort();
        if (settings.isEmpty()) {
            QCOMPARE(files, QStringList());
        } else {
            QCOMPARE(files, (QStringList { QFileInfo(file).path(), file }));
            QFile in(file);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QCOMPARE(in.readAll(), content);
        }
    }
};

BV_TEST_MAIN(TestSingleApplication)
#include "tst_singleapplication.moc"
