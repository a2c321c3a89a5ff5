// The project file written as a stream: the bytes are those the writer gave when it built the
// whole tree first (golden files and the digests of a large show, in both codings), and a save
// that fails, is given up or is killed at any moment leaves the old file or the new one whole,
// with nothing beside it.

#include "common/bvtest.h"
#include "common/disklimit.h"
#include "richshow.h"

#include "core/projectloader.h"

#include <QCryptographicHash>
#include <atomic>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace DocFixtures;

namespace {

// The large show as the writer wrote it when it built the whole tree first: its size and its
// SHA-256, in the hex coding and in the byte shift.
const qint64 LargeHexSize = 2957984;
const QByteArray LargeHexDigest
    = "93dd9bea483f2d92d4ca04882376ec1f7a1c481131c2822e5437b5e531011c29";
const qint64 LargeShiftSize = 963574;
// The last piece of a save, for the kill test.
constexpr int Last = 1000;
const QByteArray LargeShiftDigest
    = "beb36e1d810bfca304f5555374030e4bf58c2bf470016f1cc6c9ccfba6cdd354";

QByteArray Digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray ReadAll(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("%s could not be written", qPrintable(name));
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// A folder of the test row's own: the working folder is the test function's.
QString RowFolder()
{
    return QStringLiteral("%1 %2").arg(
        QLatin1String(QTest::currentTestFunction()), QLatin1String(QTest::currentDataTag()));
}

// Built once: the tests only save it.
CProjectDoc& LargeShow()
{
    static const std::unique_ptr<CProjectDoc> doc = [] {
        auto built = std::make_unique<CProjectDoc>();
        BuildLargeShow(*built);
        return built;
    }();
    return *doc;
}

// A device that takes a number of bytes and then refuses, as a disk that is full.
class CFillingDevice : public QIODevice
{
public:
    explicit CFillingDevice(qint64 room)
        : room(room)
    {
        open(QIODevice::WriteOnly);
    }
    qint64 taken = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        const qint64 count = std::min(size, room - taken);
        if (count <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        taken += count;
        return count;
    }

private:
    qint64 room;
};

} // namespace

class TestProjectStream : public QObject
{
    Q_OBJECT

private slots:
    void bytesAreThoseOfTheWholeTree_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("coding");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QByteArray>("digest");
        QTest::newRow("rich show, hex")
            << false << int(CXmlFile::CodingHex) << QStringLiteral("rich-show.vx1") << qint64(0)
            << QByteArray();
        QTest::newRow("rich show, byte shift")
            << false << int(CXmlFile::CodingShift) << QStringLiteral("rich-show.bvs") << qint64(0)
            << QByteArray();
        QTest::newRow("large show, hex")
            << true << int(CXmlFile::CodingHex) << QString() << LargeHexSize << LargeHexDigest;
        QTest::newRow("large show, byte shift") << true << int(CXmlFile::CodingShift) << QString()
                                                << LargeShiftSize << LargeShiftDigest;
    }
    void bytesAreThoseOfTheWholeTree()
    {
        QFETCH(bool, large);
        QFETCH(int, coding);
        QFETCH(QString, golden);
        QFETCH(qint64, size);
        QFETCH(QByteArray, digest);
        CProjectDoc rich;
        if (!large)
            BuildRichShow(rich);
        CProjectDoc& doc = large ? LargeShow() : rich;
        const QByteArray bytes = Saved(doc, coding);
        if (large) {
            QCOMPARE(bytes.size(), size);
            QCOMPARE(Digest(bytes), digest);
        } else {
            const QByteArray expected
                = ReadAll(BVTest::SourceDir() + QStringLiteral("/tests/core/golden/") + golden);
            QVERIFY(!expected.isEmpty());
            QVERIFY(bytes == expected);
        }
        // The file is the same bytes.
        if (coding == CXmlFile::CodingHex) {
            QString error;
            QVERIFY2(doc.Save(QStringLiteral("show.vx1"), &error), qPrintable(error));
            QVERIFY(ReadAll(QStringLiteral("show.vx1")) == bytes);
        }
    }

    // The progress rises to its top in many steps; given up at any of them, the save leaves
    // the old file as it was and nothing beside it.
    void progressRisesAndCancelKeepsTheOldFile()
    {
        CProjectDoc& doc = LargeShow();
        WriteAll(QStringLiteral("show.vx1"), "the show saved before");
        QList<int> told;
        QString error = QStringLiteral("untouched");
        QVERIFY(!doc.Save(QStringLiteral("show.vx1"), &error, [&told](int perMille) {
            told << perMille;
            return told.size() < 3;
        }));
        QVERIFY(error.isEmpty());
        QCOMPARE(told.size(), 3);
        QCOMPARE(ReadAll(QStringLiteral("show.vx1")), QByteArray("the show saved before"));
        QCOMPARE(FilesIn(QStringLiteral(".")), QStringList { "show.vx1" });

        told.clear();
        QVERIFY2(doc.Save(QStringLiteral("show.vx1"), &error,
                     [&told](int perMille) {
                         told << perMille;
                         return true;
                     }),
            qPrintable(error));
        QVERIFY2(told.size() > 10, qPrintable(QString::number(told.size())));
        QVERIFY(std::is_sorted(told.begin(), told.end()));
        QCOMPARE(told.last(), 1000);
        QVERIFY2(told[told.size() / 2] > 200 && told[told.size() / 2] < 800,
            qPrintable(QString::number(told[told.size() / 2])));
        QCOMPARE(Digest(ReadAll(QStringLiteral("show.vx1"))), LargeHexDigest);
    }

    // A disk that fills up at the start, half-way or at the last byte: the system's reason,
    // the old file as it was and nothing beside it.
    void aFullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<qint64>("room");
        QTest::newRow("first piece") << qint64(1000);
        QTest::newRow("half-way") << LargeHexSize / 2;
        QTest::newRow("last byte") << LargeHexSize - 1;
    }
    void aFullDiskKeepsTheOldFile()
    {
        QFETCH(qint64, room);
        CProjectDoc& doc = LargeShow();
        const QString folder = RowFolder();
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + QStringLiteral("/show.vx1");
        WriteAll(path, "the show saved before");
        QString error;
        {
            CDiskLimit disk(static_cast<rlim_t>(room));
            QVERIFY(!doc.Save(path, &error));
        }
        QCOMPARE(error, QStringLiteral("File too large"));
        QCOMPARE(FilesIn(folder), QStringList { "show.vx1" });
        QCOMPARE(ReadAll(path), QByteArray("the show saved before"));

        // A device of any kind: its reason, and nothing written past the failure.
        CFillingDevice device(room);
        QVERIFY(!doc.Save(&device, CXmlFile::CodingHex, &error));
        QCOMPARE(error, QStringLiteral("No space left on device"));
        QCOMPARE(device.taken, room);
    }

    // A folder in which no file may be made: the system's reason, and the old file stays.
    void aReadOnlyFolderKeepsTheOldFile()
    {
        CProjectDoc& doc = LargeShow();
        QVERIFY(QDir().mkdir(QStringLiteral("locked")));
        WriteAll(QStringLiteral("locked/show.vx1"), "the show saved before");
        QCOMPARE(::chmod("locked", 0555), 0);
        // Root writes anywhere: the save runs as another user, from inside the folder.
        const uid_t user = ::geteuid();
        const QString home = QDir::currentPath();
        QVERIFY(QDir::setCurrent(QStringLiteral("locked")));
        if (user == 0 && ::seteuid(65534) != 0) {
            QDir::setCurrent(home);
            QSKIP("root cannot become another user here");
        }
        QString error;
        const bool saved = doc.Save(QStringLiteral("show.vx1"), &error);
        if (user == 0)
            QCOMPARE(::seteuid(0), 0);
        QDir::setCurrent(home);
        ::chmod("locked", 0755);
        QVERIFY(!saved);
        QVERIFY2(error.contains(QStringLiteral("Permission denied")), qPrintable(error));
        QCOMPARE(FilesIn(QStringLiteral("locked")), QStringList { "show.vx1" });
        QCOMPARE(ReadAll(QStringLiteral("locked/show.vx1")), QByteArray("the show saved before"));
    }

    // The progress of an opening, as the window polls it, never goes back and ends at its top.
    void openingProgressNeverGoesBack()
    {
        CProjectDoc& doc = LargeShow();
        QString error;
        QVERIFY2(doc.Save(QStringLiteral("show.vx1"), &error), qPrintable(error));
        CProjectLoader loader;
        std::atomic<bool> done { false };
        std::thread reading([&loader, &done] {
            loader.ReadFile(QStringLiteral("show.vx1"));
            done.store(true);
        });
        QList<int> seen { 0 };
        while (!done.load()) {
            if (const int value = loader.Progress(); value != seen.last())
                seen << value;
            QThread::usleep(200);
        }
        reading.join();
        QVERIFY2(loader.Succeeded(), qPrintable(loader.ErrorText()));
        seen << loader.Progress();
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QCOMPARE(seen.last(), 1000);
    }

    // A save killed at any moment: in its first piece, half-way, with every byte written but
    // before the rename, or anywhere by the clock. The file is the old one or the new one
    // whole, and nothing is left beside it.
    void aKilledSaveLeavesOneFileWhole_data()
    {
        // The piece the save is held in and killed, Last for the last one; 0: by the clock.
        QTest::addColumn<int>("stopAt");
        QTest::addColumn<int>("afterMs");
        QTest::newRow("first piece") << 1 << 0;
        QTest::newRow("half-way") << 6 << 0;
        QTest::newRow("every byte written") << Last << 0;
        for (int ms : { 0, 5, 20, 60, 150, 400 })
            QTest::addRow("after %d ms", ms) << -1 << ms;
    }
    void aKilledSaveLeavesOneFileWhole()
    {
        QFETCH(int, stopAt);
        QFETCH(int, afterMs);
        CProjectDoc& doc = LargeShow();
        const QByteArray old("the show saved before");
        const QByteArray saved = Saved(doc);
        const QString folder = RowFolder();
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + QStringLiteral("/show.vx1");
        WriteAll(path, old);

        // The child tells each piece on one pipe, the last one as such; in the piece to stop
        // at, it waits on the other for an answer that never comes.
        int told[2];
        int hold[2];
        QCOMPARE(::pipe(told), 0);
        QCOMPARE(::pipe(hold), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            int pieces = 0;
            doc.Save(path, nullptr, [&](int perMille) {
                const char piece = perMille == 1000 ? 2 : 1;
                (void)!::write(told[1], &piece, 1);
                if (++pieces == stopAt || (stopAt == Last && piece == 2)) {
                    char answer = 0;
                    (void)!::read(hold[0], &answer, 1);
                }
                return true;
            });
            ::_exit(0);
        }
        ::close(told[1]);
        if (stopAt > 0) {
            // Up to the piece it waits in; a save that ended before closes the pipe.
            char piece = 0;
            for (int n = 0; ::read(told[0], &piece, 1) == 1;) {
                if (++n == stopAt || (stopAt == Last && piece == 2))
                    break;
            }
        } else {
            QThread::msleep(afterMs);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        for (int fd : { told[0], hold[0], hold[1] })
            ::close(fd);

        const QByteArray left = ReadAll(path);
        QVERIFY2(left == old || left == saved, qPrintable(QString::number(left.size())));
        if (stopAt > 0)
            QVERIFY(left == old); // held before its rename
        QCOMPARE(FilesIn(folder), QStringList { "show.vx1" });
    }
};

BV_TEST_MAIN(TestProjectStream)
#include "tst_projectstream.moc"
