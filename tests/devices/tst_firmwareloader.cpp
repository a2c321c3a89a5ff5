/*
 * Runs firmware updates against a simulated interface and checks both ends of the exchange: the
 * frames, flash contents and resets that the simulated loader records, and the status texts, error
 * text and device state that the manager reports. A typical test attaches an interface to a rig,
 * opens it, writes an image into the data folder, calls UpdateFirmware and then compares the two
 * sides. The image has to be on disk before the update, and faults are injected before the step
 * they are meant to hit. The data folder is shared by the tests, so the firmware files are removed
 * after each run.
 */
#include "base/bvpaths.h"
#include "common/bvtest.h"
#include "common/heapmeter.h"
#include "simulatedrig.h"

#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTimer>

// Lets QVariant carry the enum, which addColumn and QFETCH need for the fault column. It has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ELoaderFault)

namespace {
// Records what an update shows.
class CRecordingProgress : public CFirmwareProgress
{
public:
    void ShowProgress() override { ++shown; }
    void SetStatus(const QString& text) override { statuses.append(text); }
    void CloseProgress() override { ++closed; }

    // Counters instead of flags, so a window closed twice would show as 2 where the tests expect
    // 1.
    int shown = 0;
    int closed = 0;
    QStringList statuses;
};

// The bytes depend only on the seed and the size, so a test can call it again for the expected
// contents instead of keeping a copy: Image(33) written to the file equals Image(33) compared with
// the flash. A different seed gives an image that can be told apart from one of the same size.
QByteArray Image(int size, quint32 seed = 7)
{
    QRandomGenerator random(seed);
    QByteArray image(size, '\0');
    // The upper bound of bounded is exclusive, so values run from 0 to 255, including bytes that
    // are negative where char is signed.
    for (char& byte : image)
        byte = char(random.bounded(256));
    return image;
}

// The folder must exist already, since QFile creates the file but no directories. A failed check
// here marks the test as failed but returns only from this helper, not from its caller. The file
// is closed when it goes out of scope, so the data is on disk before the update reads it.
void WriteFirmware(const QString& name, const QByteArray& image)
{
    QFile file(BVPaths::DataFolder() + "/" + name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(image), image.size());
}

// A name that is absent makes remove return false, which is ignored, because a test usually writes
// just some of the three.
void RemoveFirmware()
{
    for (const char* name : { "VX01.aeb", "VX01-SA.aeb", "VX02.aeb" })
        QFile::remove(BVPaths::DataFolder() + "/" + name);
}

// True when the texts appear in this order among the statuses (others may lie between).
bool InOrder(const QStringList& statuses, const QStringList& texts)
{
    int from = 0;
    for (const QString& text : texts) {
        // The search resumes behind the previous match. With statuses A, B, A the texts A, A match
        // at 0 and 2, while B, B finds 1 and then gets -1.
        from = int(statuses.indexOf(text, from));
        if (from < 0)
            return false;
        // Steps past the match so that a repeated text needs an entry of its own; without it one
        // retry message would satisfy three expected ones. An empty list of texts gives true.
        ++from;
    }
    return true;
}

// The first byte of a frame is its whole length, counting itself and the sum. The cast to quint8
// keeps lengths above 127 positive where char is signed. Frames must not be empty, as at(0)
// requires a first byte.
QList<int> FrameLengths(const QList<QByteArray>& frames)
{
    QList<int> lengths;
    for (const QByteArray& frame : frames)
        lengths.append(quint8(frame.at(0)));
    return lengths;
}

// Takes ints so that values such as 0x9C can be written plainly; char in a braced list would
// reject them as narrowing where char is signed.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int v : values)
        bytes.append(char(v));
    return bytes;
}
}

// Qt Test runs the private slots. A slot whose name ends in _data fills the table for its
// namesake, which then runs once per row, with cleanup following each of those runs.
class TestFirmwareLoader : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { RemoveFirmware(); }

    void imageArrivesByteForByte()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device
            = rig.Attach("VX02-A", "BVSIM0A00001", { 1, 1, 2, 4 }, FtdiProductTwoFamily);
        QVERIFY(rig.OpenAll());
        const QByteArray image = Image(40000);
        WriteFirmware("VX02.aeb", image);
        CRecordingProgress progress;
        QString error;

        QVERIFY(rig.manager->UpdateFirmware(0, &error, &progress));
        const CSimulatedLoader& loader = device.Loader();
        QCOMPARE(loader.Entries(), 1);
        QCOMPARE(loader.EraseStart(), quint32(0x2800));
        QCOMPARE(loader.Flash().size(), image.size());
        QVERIFY(loader.Flash() == image);
        QCOMPARE(loader.FlashWritten(), 40000);
        QCOMPARE(loader.Resets(), 1);
        QCOMPARE(loader.StatusFramesRefusedByHost(), 0);
        // The erase frame: length, sum, then 21, the start address and the size.
        const QByteArray erase = Bytes({ 0x21, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x9C, 0x40 });
        // Worked through: 2 + 9 bytes give the length 11. The sum is the low byte of 0x21 + 0x28 +
        // 0x9C + 0x40 = 0x125, hence 0x25. Address 0x2800 and size 40000 = 0x9C40 travel as four
        // bytes each, highest byte first.
        QCOMPARE(loader.Frames().first(), Bytes({ 11, 0x25 }) + erase);
        QCOMPARE(progress.shown, 1);
        QCOMPARE(progress.closed, 1);
        QCOMPARE(progress.statuses.mid(0, 4),
            (QStringList { "Initializing Interface", "Erasing Flash...", "...Succeeded",
                "Uploading... (Remaining Bytes: 40000)" }));
        // Between the first four texts and these two lie the countdown lines of the other blocks,
        // which the block test checks in full on a smaller image.
        QCOMPARE(progress.statuses.mid(progress.statuses.size() - 2),
            (QStringList {
                "Uploading... (Remaining Bytes: 0)", "Successfully downloaded to device" }));
        // State 0 is an open device: after a successful update of an interface that had answered,
        // the record stays usable without a reopen.
        QCOMPARE(rig.manager->Device(0)->state, 0);

        // Out of the loader after the reset, the interface answers the protocol again.
        device.SetSetup({ "VX02-A", "BVSIM0A00001", { 1, 1, 2, 5 }, FtdiProductTwoFamily });
        QVERIFY(!rig.manager->FirmwareOutdated(0));
        QCOMPARE(rig.manager->VersionText(), QStringLiteral("1.1.2.5"));
    }

    void imageGoesOutInBlocksOfSixteen()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 512", "BVSIM0A00001", { 1, 0, 0, 5 });
        QVERIFY(rig.OpenAll());
        // 33 bytes is two full blocks plus a single byte, so the short last block is covered as
        // well.
        WriteFirmware("VX01.aeb", Image(33));
        CRecordingProgress progress;
        QVERIFY(rig.manager->UpdateFirmware(0, nullptr, &progress));

        // Erase, then per block a data frame and a status request; finally the reset.
        const QList<int> lengths = FrameLengths(device.Loader().Frames());
        // 11 and 3 are the erase and its status request. The data frames carry 3 bytes besides
        // their data: 16 + 3 = 19 twice, then 1 + 3 = 4, each followed by a request of 3. The last
        // 3 is the reset, which has no status request after it.
        QCOMPARE(lengths, (QList<int> { 11, 3, 19, 3, 19, 3, 4, 3, 3 }));
        QStringList remaining;
        for (const QString& status : progress.statuses) {
            if (status.startsWith("Uploading"))
                remaining.append(status);
        }
        // The count is shown before a block goes out and once more at the end: 33, 33 - 16 = 17,
        // 17 - 16 = 1, then 0.
        QCOMPARE(remaining,
            (QStringList { "Uploading... (Remaining Bytes: 33)",
                "Uploading... (Remaining Bytes: 17)", "Uploading... (Remaining Bytes: 1)",
                "Uploading... (Remaining Bytes: 0)" }));
        QCOMPARE(device.Loader().Flash(), Image(33));
    }

    void fileFollowsTheFamily_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QList<int>>("version");
        QTest::addColumn<quint32>("productId");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Brivane 512" << QList<int> { 1, 0, 0, 5 }
                               << quint32(FtdiProductOneFamily) << "VX01.aeb";
        // Shares its product id with the plain row, so the product id alone cannot decide the
        // file.
        QTest::newRow("stand-alone") << "BV 128" << QList<int> { 2, 0, 1, 3 }
                                     << quint32(FtdiProductOneFamily) << "VX01-SA.aeb";
        QTest::newRow("clock family")
            << "VX02-B" << QList<int> { 1, 1, 2, 4 } << quint32(FtdiProductTwoFamily) << "VX02.aeb";
    }
    void fileFollowsTheFamily()
    {
        QFETCH(QString, model);
        QFETCH(QList<int>, version);
        QFETCH(quint32, productId);
        QFETCH(QString, file);
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach(model, "BVSIM0A00001",
            { quint8(version[0]), quint8(version[1]), quint8(version[2]), quint8(version[3]) },
            productId);
        QVERIFY(rig.OpenAll());
        // The other families' files do not serve.
        for (const char* other : { "VX01.aeb", "VX01-SA.aeb", "VX02.aeb" }) {
            // The expected file is left out while the other two exist, so a wrong choice would
            // make the first update succeed instead of failing to open its file.
            if (file != QLatin1String(other))
                WriteFirmware(other, Image(20));
        }
        CRecordingProgress progress;
        QString error;
        QVERIFY(!rig.manager->UpdateFirmware(0, &error, &progress));
        QCOMPARE(error, QStringLiteral("Failed to open binary file"));
        // No window shown and no loader entry: the missing file is noticed before the interface is
        // touched, so it stays in its normal protocol and the second attempt can follow at once.
        QCOMPARE(progress.shown, 0);
        QCOMPARE(device.Loader().Entries(), 0);

        // Seed 3 differs from the default used for the other two files, so the flash comparison
        // proves which file was sent.
        WriteFirmware(file, Image(20, 3));
        QVERIFY(rig.manager->UpdateFirmware(0, &error, &progress));
        QCOMPARE(device.Loader().Flash(), Image(20, 3));
    }

    void loaderFaults_data()
    {
        QTest::addColumn<ELoaderFault>("fault");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("uploaded");
        QTest::addColumn<QStringList>("shown");
        const QString failed = "Failed to download device";
        const QString retry = "Timeout Error - Retrying";
        // Frames in order: erase, status request, data, status request, data, ...
        QTest::newRow("erase refused") << ELoaderFault::RefuseFrame << 1 << 0 << false
                                       << QStringList { "Erasing Flash...", failed };
        QTest::newRow("status request refused")
            << ELoaderFault::RefuseFrame << 1 << 1 << false
            << QStringList { "Erasing Flash...", "Failed to Get Status", failed };
        // Counting from 0, frame 4 is the second data frame. The 40-byte image has 40 - 16 = 24
        // bytes left by then, which is the count shown just before the refusal.
        QTest::newRow("data refused")
            << ELoaderFault::RefuseFrame << 1 << 4 << false
            << QStringList { "...Succeeded", "Uploading... (Remaining Bytes: 24)",
                   "Failed to Send Packet data", failed };
        // Here the expected texts place the fault by status answers, not by frames: the one for
        // the erase passes, giving "...Succeeded", and the next one, after the first data block,
        // carries the bad code.
        QTest::newRow("status not all well")
            << ELoaderFault::StatusCode << 1 << 1 << false
            << QStringList { "...Succeeded", "Failed to get download command Return Code: 65",
                   "Failed to Send Packet data", failed };
        QTest::newRow("status frame with a bad sum")
            << ELoaderFault::BadStatusSum << 1 << 0 << false
            << QStringList { "Erasing Flash...", "Failed to Get Packet", failed };
        QTest::newRow("status frame without data")
            << ELoaderFault::ShortStatusFrame << 1 << 1 << false
            << QStringList { "...Succeeded", "Failed to Get Packet", "Failed to Send Packet data",
                   failed };
        QTest::newRow("status frame never comes")
            << ELoaderFault::NoStatusFrame << 1 << 0 << false
            << QStringList { "Erasing Flash...", "Failed to Get Packet", failed };
        // Frame 2 is the first data frame. Sending it again after the timeout is enough, and the
        // upload then runs to its end.
        QTest::newRow("a frame lost once")
            << ELoaderFault::NoAnswer << 1 << 2 << true
            << QStringList { retry, "Successfully downloaded to device" };
        // Four losses use up the first sending and three retries, so the update gives up. The
        // retry text therefore appears three times, not four.
        QTest::newRow("a frame lost four times")
            << ELoaderFault::NoAnswer << 4 << 2 << false
            << QStringList { retry, retry, retry, "Failed to Send Packet data", failed };
        // A stream of zeros is treated like silence: the frame is sent again and the retry text is
        // shown. The same limit of three retries holds in the next row.
        QTest::newRow("zeros instead of an answer once")
            << ELoaderFault::ZeroStream << 1 << 0 << true
            << QStringList { retry, "...Succeeded", "Successfully downloaded to device" };
        QTest::newRow("zeros instead of an answer four times")
            << ELoaderFault::ZeroStream << 4 << 0 << false
            << QStringList { retry, retry, retry, failed };
    }
    void loaderFaults()
    {
        QFETCH(ELoaderFault, fault);
        QFETCH(int, count);
        QFETCH(int, after);
        QFETCH(bool, uploaded);
        QFETCH(QStringList, shown);
        CSimulatedRig rig;
        CSimulatedInterface& device
            = rig.Attach("VX02-A", "BVSIM0A00001", { 1, 1, 2, 4 }, FtdiProductTwoFamily);
        QVERIFY(rig.OpenAll());
        const QByteArray image = Image(40);
        WriteFirmware("VX02.aeb", image);
        // Set after OpenAll and before the update, so that the position counts from the erase
        // frame.
        device.Loader().InjectFault(fault, count, after);
        CRecordingProgress progress;
        QString error = "untouched";

        QCOMPARE(rig.manager->UpdateFirmware(0, &error, &progress), uploaded);
        QVERIFY2(InOrder(progress.statuses, shown), qPrintable(progress.statuses.join(" | ")));
        // InOrder tolerates extra entries in between, so a surplus retry would slip past it. This
        // count makes the number of retries exact.
        QCOMPARE(progress.statuses.count("Timeout Error - Retrying"),
            int(shown.count("Timeout Error - Retrying")));
        // The starting text shows that a successful update leaves the caller's error string alone.
        QCOMPARE(error,
            uploaded ? QStringLiteral("untouched") : QStringLiteral("Failed to download device"));
        QCOMPARE(progress.closed, 1);
        QCOMPARE(device.Loader().Flash() == image, uploaded);
        // The reset is sent only after a complete upload. A failed update leaves the loader
        // without one.
        QCOMPARE(device.Loader().Resets(), uploaded ? 1 : 0);
    }

    void loaderNotEntered_data()
    {
        QTest::addColumn<QByteArray>("token"); // empty: none configured
        QTest::addColumn<bool>("writeFails");
        QTest::addColumn<int>("retries");
        const QByteArray right = SimulatedProtocolSecret(EProtocolSecret::LoaderToken);
        QTest::newRow("token write fails") << right << true << 0;
        // Without a token the update fails before a loader frame is sent, so there is nothing to
        // time out and no retry is shown.
        QTest::newRow("no token configured") << QByteArray() << false << 0;
        // The interface stays in its protocol and never answers the loader's frames.
        QTest::newRow("wrong token") << QByteArray(16, 'x') << false << 3;
    }
    void loaderNotEntered()
    {
        QFETCH(QByteArray, token);
        QFETCH(bool, writeFails);
        QFETCH(int, retries);
        CManualClock clock;
        SetClock(&clock);
        auto owned = std::make_unique<CSimulatedDriver>();
        // Moving the unique_ptr below hands over ownership but does not move the driver object, so
        // this reference stays good for as long as the manager keeps the driver.
        CSimulatedInterface& device
            = owned->Attach({ "VX02-A", "BVSIM0A00001", { 1, 1, 2, 4 }, FtdiProductTwoFamily });
        // Built by hand because the token varies from row to row. An empty column value becomes
        // nullopt, which is not the same as an optional holding an empty array.
        CDeviceManager manager(std::move(owned),
            SimulatedProtocolSecret(EProtocolSecret::PacketKey),
            token.isEmpty() ? std::nullopt : std::optional<QByteArray>(token));
        manager.FtdiSelectProduct(FtdiProductTwoFamily);
        QVERIFY(manager.OpenDevice(0, FtdiProductTwoFamily) && manager.Identify(0));
        WriteFirmware("VX02.aeb", Image(40));
        // Injected after the device is opened and identified, so the write that fails belongs to
        // the update and not to the opening.
        if (writeFails)
            device.InjectFault(ESimFault::WriteFailure);
        CRecordingProgress progress;
        QString error;

        QVERIFY(!manager.UpdateFirmware(0, &error, &progress));
        QCOMPARE(error, QStringLiteral("Failed to download device"));
        QCOMPARE(progress.statuses.first(), QStringLiteral("Initializing Interface"));
        QCOMPARE(progress.statuses.last(), QStringLiteral("Failed to download device"));
        QCOMPARE(progress.statuses.count("Timeout Error - Retrying"), retries);
        // Distinguishes these cases from a fault inside the loader: the interface stayed in its
        // own protocol throughout.
        QCOMPARE(device.Loader().Entries(), 0);
        SetClock(nullptr);
    }

    void updateThatCannotStart_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("error");
        // One interface is attached, so index 1 is the first one past the end.
        QTest::newRow("past the list") << 1 << 0 << 2 << "Device is not connected";
        QTest::newRow("negative index") << -1 << 0 << 2 << "Device is not connected";
        QTest::newRow("closed") << 0 << -1 << 2 << "Device is not responding";
        // Negative states other than -1 are not open either, and they give the same text as a
        // closed device.
        QTest::newRow("counting down to a reopen") << 0 << -40 << 2 << "Device is not responding";
        QTest::newRow("unknown family") << 0 << 0 << 0 << "Unknown type of device";
    }
    void updateThatCannotStart()
    {
        QFETCH(int, index);
        QFETCH(int, state);
        QFETCH(int, type);
        QFETCH(QString, error);
        CSimulatedRig rig;
        CSimulatedInterface& device
            = rig.Attach("VX02-A", "BVSIM0A00001", { 1, 1, 2, 4 }, FtdiProductTwoFamily);
        QVERIFY(rig.OpenAll());
        // The file is present so that a missing image cannot be what stops the update.
        WriteFirmware("VX02.aeb", Image(40));
        // Set after OpenAll, since opening and identifying fill in the record themselves.
        rig.manager->Device(0)->state = state;
        rig.manager->Device(0)->type = type;
        // Opening has already written to the interface. Clearing the records here is what lets the
        // empty LastWrite at the end prove that the refused update sent nothing.
        device.ClearRecords();
        CRecordingProgress progress;
        QString text;
        QVERIFY(!rig.manager->UpdateFirmware(index, &text, &progress));
        QCOMPARE(text, error);
        QCOMPARE(progress.shown, 0);
        QVERIFY(device.LastWrite().isEmpty());
    }

    void unresponsiveInterfaceIsHandedBack_data()
    {
        QTest::addColumn<bool>("refuseErase");
        QTest::addColumn<bool>("result");
        QTest::newRow("update succeeds") << false << true;
        QTest::newRow("update fails") << true << false;
    }
    void unresponsiveInterfaceIsHandedBack()
    {
        QFETCH(bool, refuseErase);
        QFETCH(bool, result);
        CSimulatedRig rig;
        CSimulatedInterface& device
            = rig.Attach("VX02-A", "BVSIM0A00001", { 1, 1, 2, 4 }, FtdiProductTwoFamily);
        // Has to come before OpenAll, because it is the greeting during opening that must go
        // unanswered.
        device.InjectFault(ESimFault::NoReply); // its greeting: only the loader answers
        QVERIFY(!rig.OpenAll());
        CDeviceRecord& record = *rig.manager->Device(0);
        QVERIFY(record.unresponsive);
        // An interface that does not answer keeps its handle, and the update uses it to reach the
        // loader.
        QVERIFY(record.handle != 0);
        // Identification got no answer, so the family has to be chosen by hand. Choice 3 leads to
        // VX02.aeb, the file written next.
        QVERIFY(record.SetTypeByChoice(3));
        WriteFirmware("VX02.aeb", Image(100));
        if (refuseErase)
            device.Loader().InjectFault(ELoaderFault::RefuseFrame);

        QString error;
        QCOMPARE(rig.manager->UpdateFirmware(0, &error, nullptr), result);
        // Whatever the result, the handle is closed and the record goes back to the closed state
        // -1, no longer marked as unresponsive. Nothing may stay open in the driver, or the later
        // reopen would meet a handle still in use.
        QVERIFY(!record.unresponsive);
        QCOMPARE(record.state, -1);
        QCOMPARE(record.handle, FtdiHandle(0));
        QCOMPARE(rig.driver->OpenHandleCount(), 0);

        // The reopen countdown brings it back, unless it still sits in its loader.
        const auto banks = rig.Banks();
        // At most 200 ticks of 40 ms, which is 8 seconds on the manual clock and takes no real
        // waiting. The success row leaves the loop as soon as the device is open; the failure row
        // runs through all of it.
        for (int tick = 0; tick < 200 && !record.IsOpen(); ++tick) {
            rig.manager->OutputTick(banks, false);
            rig.clock.Advance(40);
        }
        QCOMPARE(record.IsOpen(), result);
    }

    void outputWaitsWhileLoading()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device
            = rig.Attach("VX02-A", "BVSIM0A00001", { 1, 1, 2, 4 }, FtdiProductTwoFamily);
        QVERIFY(rig.OpenAll());
        const QByteArray image = Image(200);
        WriteFirmware("VX02.aeb", image);
        // A timer of the window keeps firing during the update and tries to send a frame.
        int fired = 0;
        // Counts the frames the manager accepted, so a single one let through during the upload
        // would show.
        int framesSent = 0;
        QString secondUpdate;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ++fired;
            const auto banks = rig.Banks();
            framesSent += rig.manager->SendDmx(0, 0, false, banks[0]) ? 1 : 0;
            // Tried on the first firing only, while the outer update is still running. If it were
            // allowed to start, the text would become "started" and the comparison below would
            // fail.
            if (fired == 1 && rig.manager->UpdateFirmware(0, &secondUpdate, nullptr))
                secondUpdate = "started";
        });
        // With interval 0 the timer fires whenever events are processed. No event loop runs in
        // this test, so it fires only because the update handles events while it waits.
        timer.start(0);
        QVERIFY(rig.manager->UpdateFirmware(0, nullptr, nullptr));
        timer.stop();
        // Without this the following checks would pass even if the timer had not run once.
        QVERIFY(fired > 0);
        QCOMPARE(framesSent, 0);
        // A device being loaded is refused with the same text as a closed one.
        QCOMPARE(secondUpdate, QStringLiteral("Device is not responding"));
        QCOMPARE(device.Loader().Flash(), image);
        QCOMPARE(device.Loader().Entries(), 1);
        QCOMPARE(device.RejectedCount(), 0);
    }

    void outdatedFirmware_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<quint32>("productId");
        QTest::addColumn<QList<int>>("version");
        QTest::addColumn<bool>("outdated");
        const quint32 one = FtdiProductOneFamily, two = FtdiProductTwoFamily;
        QTest::newRow("2.0.1.3") << "Brivane 512" << one << QList<int> { 2, 0, 1, 3 } << true;
        QTest::newRow("2.0.1.4") << "Brivane 512" << one << QList<int> { 2, 0, 1, 4 } << false;
        QTest::newRow("2.1.0.0") << "Brivane 512" << one << QList<int> { 2, 1, 0, 0 } << false;
        QTest::newRow("1.0.0.5") << "Brivane 512" << one << QList<int> { 1, 0, 0, 5 } << true;
        QTest::newRow("1.0.0.6") << "Brivane 512" << one << QList<int> { 1, 0, 0, 6 } << false;
        QTest::newRow("1.9.9.9") << "Brivane 512" << one << QList<int> { 1, 9, 9, 9 } << false;
        QTest::newRow("clock family 1.1.2.4")
            << "VX02-A" << two << QList<int> { 1, 1, 2, 4 } << true;
        QTest::newRow("clock family 1.1.2.5")
            << "VX02-A" << two << QList<int> { 1, 1, 2, 5 } << false;
        QTest::newRow("clock family 1.0.9.9")
            << "VX02-A" << two << QList<int> { 1, 0, 9, 9 } << true;
    }
    void outdatedFirmware()
    {
        QFETCH(QString, model);
        QFETCH(quint32, productId);
        QFETCH(QList<int>, version);
        QFETCH(bool, outdated);
        CSimulatedRig rig;
        rig.Attach(model, "BVSIM0A00001",
            { quint8(version[0]), quint8(version[1]), quint8(version[2]), quint8(version[3]) },
            productId);
        QVERIFY(rig.OpenAll());
        QCOMPARE(rig.manager->FirmwareOutdated(0), outdated);
        // An unknown family and an index past the list both give false, so a caller is not told to
        // update something that has no matching firmware.
        rig.manager->Device(0)->type = 0;
        QVERIFY(!rig.manager->FirmwareOutdated(0));
        QVERIFY(!rig.manager->FirmwareOutdated(1));
    }

    // The program tried without hardware (BRIVANE_SIMULATED_INTERFACES) takes firmware updates
    // as often as the user asks: ten of them take no more heap than one.
    void updatesOfTheProgramsSimulatedInterfaceHoldTheHeap()
    {
        if (!CHeapMeter::Available())
            QSKIP("the heap is counted under the address sanitizer only");
        // Keeping just the image of each update would already exceed this: nine more copies of
        // 40,000 bytes are 360,000, against an allowance of 65,536.
        constexpr qint64 SlackBytes = 64 * 1024; // a 40,000-byte update travels in 2,500 frames
        // Set before the manager is built, since the default constructor gets no driver passed in.
        qputenv("BRIVANE_SIMULATED_INTERFACES", "1");
        CManualClock clock;
        SetClock(&clock);
        // Runs on early returns from failed checks too. It is declared outside the inner block, so
        // the manager is destroyed while the manual clock is still installed.
        const auto restore = qScopeGuard([] {
            SetClock(nullptr);
            qunsetenv("BRIVANE_SIMULATED_INTERFACES");
        });
        {
            CDeviceManager manager;
            QCOMPARE(manager.OpenAttached().size(), 1);
            QVERIFY(manager.Device(0)->standAlone); // the line-up's first: a 1024 that plays alone
            WriteFirmware("VX01-SA.aeb", Image(40000));
            // The progress object is created anew for each update. A shared one would pile up
            // thousands of status texts and be measured as growth of the update itself.
            const auto update = [&manager] {
                CRecordingProgress progress;
                return manager.UpdateFirmware(0, nullptr, &progress);
            };
            QVERIFY(update()); // what the first update allocates once
            qint64 onePeak = 0;
            {
                // Its own block ends this meter before the next one starts, so the peaks of one
                // update and of ten are taken separately.
                CHeapMeter meter;
                QVERIFY(update());
                onePeak = meter.PeakBytes();
            }
            CHeapMeter meter;
            for (int i = 0; i < 10; ++i)
                QVERIFY(update());
            // The peak is compared, not what remains at the end, so memory held across updates and
            // released only later would count as well.
            QVERIFY2(meter.PeakBytes() < onePeak + SlackBytes,
                qPrintable(QStringLiteral("%1 after one, %2 after ten")
                               .arg(onePeak)
                               .arg(meter.PeakBytes())));
        }
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included here, after the class definition.
BV_TEST_MAIN(TestFirmwareLoader)
#include "tst_firmwareloader.moc"
