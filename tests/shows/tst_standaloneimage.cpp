// The stand-alone memory image built from a show and its write into simulated interfaces,
// without the page: the values kept inside their fields, the memory a show takes, the bitmap
// and pair table, and the requests of a write.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "core/docfixtures.h"
#include "devices/simulatedmemory.h"
#include "devices/simulatedrig.h"
#include "shows/saimage.h"
#include "shows/samemorywriter.h"

#include <algorithm>

using namespace DocFixtures;

namespace {

// A scene with that many steps (every level 1) in memory.
CScene* MemoryScene(CProjectDoc& doc, CPatchFixture* fixture, int steps, const QString& name = "S")
{
    // The round brackets matter: QList<int>(300, 1) is 300 ones, while QList<int> { 300, 1 } would
    // be two values and so a scene of two steps.
    CScene* scene = AddScene(doc, name, false, { fixture }, QList<int>(steps, 1));
    scene->SetInMemory(true);
    return scene;
}

// This makes a record without attaching or opening an interface. Type 2 goes with the product of
// the two-family and type 1 with the other; the test rows call type 2 "kind 1" and type 1 "kind
// 2".
CDeviceRecord Record(int type, bool hasPortB)
{
    CDeviceRecord record(0, 0, type == 2 ? FtdiProductTwoFamily : FtdiProductOneFamily);
    record.type = type;
    record.standAlone = true;
    record.hasPortB = hasPortB;
    return record;
}

// The codes stay in the order sent and requests of other groups are left out, so a test can
// compare the whole sequence of a write.
QList<int> MemoryCommands(CSimulatedInterface& device)
{
    QList<int> codes;
    for (const CSimRequest& request : device.Requests()) {
        if (request.group == 0x50)
            codes << request.code;
    }
    return codes;
}

// Opened interfaces, each with 16 channels of universe 1 and the show's scenes to write.
struct CWriteRig
{
    explicit CWriteRig(const QStringList& models)
    {
        int serial = 1;
        for (const QString& model : models) {
            const bool clock = model.startsWith("VX02");
            // The number is padded to six digits, so the first serial is BVTEST000001 and the
            // serials rise with the order of attachment.
            rig.Attach(model, QStringLiteral("BVTEST%1").arg(serial++, 6, 10, QLatin1Char('0')),
                clock ? std::array<quint8, 4> { 1, 1, 2, 5 } : std::array<quint8, 4> { 2, 0, 1, 4 },
                clock ? FtdiProductTwoFamily : FtdiProductOneFamily);
        }
        // The interfaces are opened and sorted before they are configured, because the loop below
        // addresses them by their place in the sorted list.
        OpenBothFamilies();
        for (int d = 0; d < rig.manager->DeviceCount(); ++d) {
            CSaDeviceConfig& config = *rig.manager->Device(d)->saConfig;
            config.firstUniverse = 0;
            config.firstChannelCount = 16;
            config.secondUniverse = -1;
            // The requests sent while opening are forgotten, so the records start with the first
            // request of the write, its begin command.
            rig.driver->Interface(d).ClearRecords();
        }
        dimmer = Patch(doc, AddProfile(doc, "D"), 0, 0, 1);
    }

    void OpenBothFamilies()
    {
        // This runs from the constructor, where a failed QVERIFY would only leave the function and
        // let the test go on with an interface missing. qFatal ends the program instead.
        for (const COpenedInterface& opened : rig.manager->OpenAttached()) {
            if (opened.outcome != COpenedInterface::Opened)
                qFatal("a simulated interface did not open");
        }
        rig.manager->SortDevices();
    }

    // Each call uses a new writer, so nothing is remembered from one write to the next. Tests that
    // need progress texts, an event pump or several writes by the same writer make their own.
    CSaWriteOutcome Write()
    {
        CSaMemoryWriter writer(doc, *rig.manager);
        return writer.Write();
    }

    // Device() asks the driver and Config() the manager, both with the same index. The tests rely
    // on the sorted list keeping the order of attachment.
    CSimulatedInterface& Device(int index) { return rig.driver->Interface(index); }
    CSaDeviceConfig& Config(int index) { return *rig.manager->Device(index)->saConfig; }

    CSimulatedRig rig;
    CProjectDoc doc;
    CPatchFixture* dimmer = nullptr;
};

// The list of the outcome that names an interface.
QString NamedIn(const CSaWriteOutcome& outcome, int device)
{
    // The order of these checks counts. An interface written at the second try is in both
    // `retried` and `written`, so with `written` first it could never be named "retried".
    if (outcome.retried.contains(device))
        return "retried";
    if (outcome.written.contains(device))
        return "written";
    if (outcome.skipped.contains(device))
        return "skipped";
    if (outcome.unreached.contains(device))
        return "unreached";
    // `failed` is a single index, not a list like the others. An interface that the outcome names
    // nowhere gives "none", so a failing row shows a readable value.
    if (outcome.failed == device)
        return "failed";
    return outcome.notWritten.contains(device) ? "notWritten" : "none";
}

}

// The first tests call the SaImage functions on a document alone, with no interface. Those from
// writeWithoutMemoryScenes on send a show through CSaMemoryWriter to simulated interfaces and read
// back what their memory holds, which requests arrived and how the outcome names each interface.
class TestStandAloneImage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetResourcePrefix(":/BVProject/Resources/");
        // The language is fixed because the progress texts are compared with UiText further down.
        SetLanguage(LangEnglish);
    }

    void fieldsKeepTheirRange_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("written");
        QTest::newRow("1000 ms") << "ticks" << 1000 << 25;
        // A tick is 40 ms: 1039 / 40 is 25.975, which is cut to 25 and not rounded up to 26.
        QTest::newRow("1039 ms, truncated") << "ticks" << 1039 << 25;
        QTest::newRow("a negative time from a file") << "ticks" << -400 << 0;
        // 3000000 / 40 would be 75000 ticks, more than a 16-bit field can hold, so the value stops
        // at 64500.
        QTest::newRow("past 64500 ticks") << "ticks" << 3000000 << 64500;
        QTest::newRow("for ever") << "loops" << 0 << 0;
        QTest::newRow("three loops") << "loops" << 3 << 3;
        // 0 means for ever, and 256 cut to one byte would be 0 as well. The count stops at 255,
        // and a negative one becomes 1 for the same reason.
        QTest::newRow("256 loops are not for ever") << "loops" << 256 << 255;
        QTest::newRow("negative loops") << "loops" << -2 << 1;
        QTest::newRow("kind 1, 100 channels") << "clock channels" << 100 << 128;
        QTest::newRow("kind 1, 140 channels") << "clock channels" << 140 << 150;
        QTest::newRow("kind 1, 512 channels") << "clock channels" << 512 << 512;
        // A count between two stored sizes goes up to the next, so 130 gives 132. That is also
        // where kind 2 ends, so 200 gives 132 too.
        QTest::newRow("kind 2, 130 channels") << "small channels" << 130 << 132;
        QTest::newRow("kind 2, more than the table") << "small channels" << 200 << 132;
    }
    void fieldsKeepTheirRange()
    {
        QFETCH(QString, field);
        QFETCH(int, value);
        QFETCH(int, written);
        // The int casts give both sides of QCOMPARE the same type. Every field other than "ticks"
        // and "loops" is a channel count, whose first word picks kind 1 or kind 2.
        if (field == "ticks")
            QCOMPARE(int(SaImage::Ticks(value)), written);
        else if (field == "loops")
            QCOMPARE(int(SaImage::LoopByte(value)), written);
        else
            QCOMPARE(
                SaImage::StoredChannelCount(field.startsWith("clock") ? 1 : 2, value), written);
    }

    void splashNames()
    {
        // Names of up to ten characters stay whole. Longer ones keep their first ten and get three
        // dots, so 14 characters become 13.
        QCOMPARE(SaImage::SplashSceneName("Fourteen chars"), QString("Fourteen c..."));
        QCOMPARE(SaImage::SplashSceneName("Ten chars!"), QString("Ten chars!"));
    }

    void memoryUsed_data()
    {
        // R512 in the sums below rounds up to a whole block of 512. For the first row 23 + 10 x
        // 516 is 5183, which becomes 5632, and with 4096 that makes 9728 bytes.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("portB");
        QTest::addColumn<int>("io");
        QTest::addColumn<int>("second");
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<qint64>("bytes");
        // 4096 + R512(23 + 10 x 516)
        QTest::newRow("kind 1, 512 channels, 10 steps")
            << 2 << false << 0 << -1 << QList { 10 } << qint64(9728);
        // 64 + 20 + (16 + 10 x 68) + (16 + 20 x 68)
        QTest::newRow("kind 2, 64 channels, 10 and 20 steps")
            << 1 << false << 0 << -1 << QList { 10, 20 } << qint64(2156);
        // Steps past the 256th aren't counted, because the write doesn't store them either: 84 +
        // 16 + 256 x 68 is 17508 bytes, not the 20500 that 300 steps would take.
        QTest::newRow("kind 2 keeps 256 steps of 300")
            << 1 << false << 0 << -1 << QList { 300 } << qint64(84 + 16 + 256 * 68);
        // 4096 + R512(23 + 10 x 516 + 10 x 36)
        QTest::newRow("port 2 out") << 2 << true << 1 << 1 << QList { 10 } << qint64(4096 + 5632);
        QTest::newRow("port 2 in takes nothing")
            << 2 << true << 2 << 1 << QList { 10 } << qint64(9728);
        QTest::newRow("port 2 unused takes nothing")
            << 2 << true << 0 << 1 << QList { 10 } << qint64(9728);
    }
    void memoryUsed()
    {
        QFETCH(int, type);
        QFETCH(bool, portB);
        QFETCH(int, io);
        QFETCH(int, second);
        QFETCH(QList<int>, steps);
        QFETCH(qint64, bytes);
        CProjectDoc doc;
        CPatchFixture* fixture = Patch(doc, AddProfile(doc, "D"), 0, 0, 1);
        for (int count : steps)
            MemoryScene(doc, fixture, count);
        const CDeviceRecord record = Record(type, portB);
        CSaDeviceConfig config;
        config.firstChannelCount = type == 2 ? 512 : 64;
        config.ioConfig = io;
        config.secondUniverse = second;
        // The second count is set in every row, so whether it takes memory depends only on the
        // port, its direction and the second universe.
        config.secondChannelCount = 32;
        QCOMPARE(SaImage::MemoryUsed(doc, record, config), bytes);
    }

    void intensityBitmap()
    {
        CProjectDoc doc;
        // Dimmer, red, green, blue, cyan, white, colour dimmer; then a 16-bit dimmer pair.
        CProjectProfile* mixed = AddProfile(doc, "D R G B C W X");
        mixed->Modes()[0][6]->SetType(32);
        Patch(doc, mixed, 0, 8, 1);
        CProjectProfile* fine = AddProfile(doc, "P p");
        // Both halves of the pair get the same type, so the type alone can't tell the coarse
        // channel from the fine one. The bitmap must still mark only the first.
        fine->Modes()[0][0]->SetType(7);
        fine->Modes()[0][1]->SetType(7);
        Patch(doc, fine, 0, 20, 2);
        Patch(doc, mixed, 1, 0, 3); // another universe
        // Of the four channels from 510 on, only the first two fit. The other two would be 512 and
        // 513, past the 64 bytes of the bitmap.
        Patch(doc, AddProfile(doc, "D R G B"), 0, 510, 4); // runs past the universe
        // Channel c is bit c % 8 of byte c / 8, counted from the lowest bit. Channel 14 is bit 6
        // of byte 1 and channel 20 is bit 4 of byte 2.
        auto bitmap = SaImage::IntensityBitmap(doc, 0);
        QCOMPARE(int(bitmap[1]), 0b0110'1111); // 8-11, 13, 14; not the cyan at 12
        QCOMPARE(int(bitmap[2]), 0b0001'0000); // the coarse dimmer at 20, not its fine half
        QCOMPARE(int(bitmap[63]), 0b1100'0000); // 510 and 511 only
        // Three of the 64 bytes were checked above, so 61 zero bytes mean that nothing else was
        // marked, the fixture in the other universe included.
        QCOMPARE(std::count(bitmap.begin(), bitmap.end(), 0), 61);
        bitmap = SaImage::IntensityBitmap(doc, 3);
        QCOMPARE(std::count(bitmap.begin(), bitmap.end(), 0), 64);
    }

    void pairTable()
    {
        CProjectDoc doc;
        CProjectProfile* head = AddProfile(doc, "P p T t D");
        Patch(doc, head, 0, 0, 1);
        Patch(doc, head, 1, 0, 2);
        // The table lists coarse and fine channels in turn, counted from 1. The head at address 0
        // gives 1, 2 and 3, 4; its dimmer has no fine half, so the next entry is 0.
        auto pairs = SaImage::PairTable(doc, 0, true);
        QCOMPARE(
            QList<quint16>(pairs.begin(), pairs.begin() + 5), QList<quint16>({ 1, 2, 3, 4, 0 }));
        pairs = SaImage::PairTable(doc, 0, false);
        QCOMPARE(std::count(pairs.begin(), pairs.end(), 0), 256);
        pairs = SaImage::PairTable(doc, 2, true);
        QCOMPARE(std::count(pairs.begin(), pairs.end(), 0), 256);
        // 150 pairs patched: the table keeps the first 128.
        CProjectDoc many;
        CProjectProfile* pan = AddProfile(many, "P p");
        for (int i = 0; i < 150; ++i)
            Patch(many, pan, 0, 2 * i, 10 + i);
        pairs = SaImage::PairTable(many, 0, true);
        // 256 entries hold 128 pairs. The last one kept is i = 127, patched at address 254, which
        // makes channels 255 and 256 counted from 1.
        QCOMPARE(int(pairs[254]), 255);
        QCOMPARE(int(pairs[255]), 256);
    }

    void sceneRecordsFromAFile()
    {
        CProjectDoc doc;
        CPatchFixture* fixture = Patch(doc, AddProfile(doc, "D"), 0, 0, 1);
        CScene* target = MemoryScene(doc, fixture, 1, "Target");
        CScene* scene = MemoryScene(doc, fixture, 2, "Scene");
        CScene* noSteps = AddScene(doc, "No steps", false, { fixture }, {});
        scene->SetJump(false, target, -1);
        // A jump is stored as the target's number among the memory scenes, counted from 1, and 0
        // stands for no jump. The last argument is how many scenes are written.
        QCOMPARE(int(SaImage::SceneHeader(doc, *scene, 1, 2).jump), 1);
        scene->SetJump(false, noSteps, -1);
        // This scene has no steps and isn't in memory, so it has no number to jump to.
        QCOMPARE(int(SaImage::SceneHeader(doc, *scene, 1, 2).jump), 0);
        // A jump to a scene past those written would start an empty slot.
        scene->SetJump(false, scene, -1);
        // The scene is the second one in memory but only one is written, so its own number 2 is
        // past the end and the jump is dropped.
        QCOMPARE(int(SaImage::SceneHeader(doc, *scene, 2, 1).jump), 0);
        CSaTrigger trigger = scene->SaTrigger();
        // All three values are one or more past what the record takes, as a file could hold them.
        // They have to come out as 0, for none, and not as some other button, contact or key.
        trigger.button = 12;
        trigger.contact = 15;
        trigger.remote = 11;
        scene->SetSaTrigger(trigger);
        CTriggerSource record = SaImage::SceneTrigger(*scene);
        QCOMPARE(int(record.button), 0);
        QCOMPARE(int(record.contact), 0);
        QCOMPARE(int(record.remote), 0);
        // These are the highest values kept. Button and contact count from 0 and are stored one
        // higher, 9 as 10 and 14 as 15, while the remote value is stored unchanged.
        trigger.button = 9;
        trigger.contact = 14;
        trigger.remote = 10;
        scene->SetSaTrigger(trigger);
        record = SaImage::SceneTrigger(*scene);
        QCOMPARE(int(record.button), 10);
        QCOMPARE(int(record.contact), 15);
        QCOMPARE(int(record.remote), 10);
    }

    void writeWithoutMemoryScenes_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QList<int>>("commands");
        // An empty show is still written from begin to end, only without header, trigger and step
        // requests. The small family gets neither bitmap nor pair table, so 0x30 and 0x40 are
        // absent from its row.
        QTest::newRow("clock family") << "VX02-A" << QList { 0x10, 0x20, 0x30, 0x40, 0x80 };
        QTest::newRow("small family") << "Brivane 512" << QList { 0x10, 0x20, 0x80 };
    }
    void writeWithoutMemoryScenes()
    {
        QFETCH(QString, model);
        QFETCH(QList<int>, commands);
        CWriteRig rig({ model });
        const CSaWriteOutcome outcome = rig.Write();
        QCOMPARE(outcome.written, QList<int> { 0 });
        QCOMPARE(MemoryCommands(rig.Device(0)), commands);
        // Byte 1 of the configuration record is the number of scenes written.
        QCOMPARE(int(rig.Device(0).Memory().ConfigRecord().at(1)), 0);
    }

    // A lost reply or a loose plug in the middle of a 250-step scene: the interface is opened
    // again and written again from its begin, so that it ends holding the whole show. One that
    // stays away is named as incomplete, then as not connected (never left out without a
    // word), and the first write after it is back finds it again and writes it whole.
    void aBrokenWriteIsWrittenAgain_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("at"); // the step record it strikes
        QTest::newRow("a lost reply") << "miss" << 105;
        QTest::newRow("pulled out, plugged back") << "replug" << 16;
        QTest::newRow("pulled out for a while") << "unplug" << 16;
    }
    void aBrokenWriteIsWrittenAgain()
    {
        QFETCH(QString, fault);
        QFETCH(int, at);
        CWriteRig rig({ "VX02-A" });
        MemoryScene(rig.doc, rig.dimmer, 250);
        CSimulatedInterface& device = rig.Device(0);
        // Before the steps: begin, configuration, bitmap, pairs, header, trigger.
        const int before = 6;
        if (fault == "miss")
            device.InjectFault(ESimFault::NoReply, 1, before + at);
        // The count runs on through the second try and any later write, so the comparisons below
        // match once and the plug isn't pulled again.
        int requests = 0;
        CSaMemoryWriter writer(rig.doc, *rig.rig.manager);
        writer.SetEventPump([&] {
            ++requests;
            // With `at` 16 this is call 6 + 16 = 22. The interface goes away with 16 steps stored,
            // which the unplug case checks below, and in the replug case call 23 brings it back.
            if (fault != "miss" && requests == before + at)
                rig.rig.driver->Unplug(device);
            if (fault == "replug" && requests == before + at + 1)
                rig.rig.driver->Replug(device);
        });
        QStringList progress;
        writer.SetProgress([&](const QString& text) { progress << text; });
        CSaWriteOutcome outcome = writer.Write();

        if (fault == "unplug") {
            QCOMPARE(outcome.failed, 0);
            QVERIFY(outcome.written.isEmpty());
            QVERIFY(!rig.rig.manager->IsDeviceOpen(0));
            QCOMPARE(device.Memory().StepCount(), at);
            // Still away: named, not skipped.
            outcome = writer.Write();
            QCOMPARE(outcome.unreached, QList<int> { 0 });
            QVERIFY(!outcome.AllWritten());
            rig.rig.driver->Replug(device);
            // Plugging the interface back in doesn't open it. ReopenLost does that before the
            // write, so the write then succeeds at the first try and `retried` stays empty.
            writer.ReopenLost();
            QVERIFY(rig.rig.manager->IsDeviceOpen(0));
            outcome = writer.Write();
            QCOMPARE(outcome.written, QList<int> { 0 });
            QVERIFY(outcome.retried.isEmpty());
        } else {
            QCOMPARE(outcome.written, QList<int> { 0 });
            QCOMPARE(outcome.retried, QList<int> { 0 });
            QVERIFY(outcome.AllWritten());
            QVERIFY(std::any_of(progress.begin(), progress.end(),
                [](const QString& shown) { return shown.startsWith(UiText(797).arg(1) + '\n'); }));
        }
        // The second try starts over, so the steps stored before the break must be replaced and
        // not added to these 250.
        QCOMPARE(device.Memory().StepCount(), 250);
        QCOMPARE(device.Memory().MismatchedSteps(), 0);
        // Bytes 6 and 7 of the header hold the step count, high byte first: 0x00FA is 250.
        QCOMPARE(device.Memory().SceneHeader(1).mid(6, 2), QByteArray::fromHex("00FA"));
        QVERIFY(!device.Memory().WriteOpen());
        QVERIFY(rig.rig.manager->IsDeviceOpen(0));
        // The progress ends at the whole write.
        QVERIFY(progress.constLast().endsWith(UiText(798).arg(100)));
    }

    // A begin command that went out unanswered may have opened the interface's memory for
    // writing: unless the second try writes it whole, it is named as failed (incomplete, to be
    // written again), never as not written. A begin refused by an answer, or never sent, has
    // written nothing.
    void anUnansweredBeginIsNotTakenForARefusal_data()
    {
        QTest::addColumn<int>("first"); // the fault on the first begin command
        QTest::addColumn<int>("second"); // on the second one; -1: not opened again
        QTest::addColumn<QString>("named"); // the outcome's list that holds the interface
        const int silent = int(ESimFault::NoReply);
        // A reply with a bad checksum stands for the refusal here. Something did come back, unlike
        // the silent case, where the interface may have carried out the command.
        const int garbled = int(ESimFault::BadChecksum);
        const int unsent = int(ESimFault::WriteFailure);
        const int none = int(ESimFault::None);
        const int away = -1;
        QTest::newRow("unanswered, not found again") << silent << away << "failed";
        QTest::newRow("unanswered, then refused") << silent << garbled << "failed";
        QTest::newRow("unanswered twice") << silent << silent << "failed";
        QTest::newRow("unanswered, then written") << silent << none << "retried";
        // The first fault alone was a refusal, so no write had begun. The interface is named by
        // where it ended: gone gives "unreached", while one that is still there and refuses again
        // gives "skipped".
        QTest::newRow("refused, not found again") << garbled << away << "unreached";
        QTest::newRow("refused twice") << garbled << garbled << "skipped";
        QTest::newRow("not sent, not found again") << unsent << away << "unreached";
    }
    void anUnansweredBeginIsNotTakenForARefusal()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, named);
        CWriteRig rig({ "VX02-A" });
        MemoryScene(rig.doc, rig.dimmer, 3);
        CSimulatedInterface& device = rig.Device(0);
        device.InjectFault(ESimFault(first)); // the begin command is the first request
        // The driver's next open fails, so the writer can't get the interface back and a second
        // begin command is never sent.
        if (second < 0)
            rig.rig.driver->FailNext(ESimDriverCall::Open);
        CSaMemoryWriter writer(rig.doc, *rig.rig.manager);
        bool armed = second < 0;
        writer.SetEventPump([&] {
            // Right after the reopen, whose last request is a system one, comes the second
            // begin command.
            const QList<CSimRequest>& requests = device.Requests();
            // The second fault can't be set in advance, since it would strike a request of the
            // reopening instead. The records were cleared by the rig, so a system request at the
            // end of the list shows that the reopening has taken place. `armed` makes this happen
            // once.
            if (!armed && !requests.isEmpty()
                && requests.constLast().group == Packet::GroupSystem) {
                device.InjectFault(ESimFault(second));
                armed = true;
            }
        });
        const CSaWriteOutcome outcome = writer.Write();
        QCOMPARE(NamedIn(outcome, 0), named);
        QCOMPARE(outcome.AllWritten(), named == "retried");
    }

    void writeKeepsTheCapacities()
    {
        CWriteRig rig({ "VX02-A", "Brivane 512" });
        // 300 scenes are more than either family stores. The first also has 300 steps, more than
        // the small family stores for one scene.
        for (int i = 0; i < 300; ++i)
            MemoryScene(rig.doc, rig.dimmer, i == 0 ? 300 : 1, QStringLiteral("S%1").arg(i));
        QCOMPARE(rig.Write().written, QList<int>({ 0, 1 }));
        CSimulatedMemory& clock = rig.Device(0).Memory();
        // The cast is needed because 255 read as a signed char would be -1.
        QCOMPARE(int(quint8(clock.ConfigRecord().at(1))), 255);
        QVERIFY(!clock.SceneHeader(255).isEmpty());
        QVERIFY(clock.SceneHeader(256).isEmpty());
        // 0x012C is 300, so the clock family keeps all the steps. The small one stops at 0x0100,
        // which is 256.
        QCOMPARE(clock.SceneHeader(1).mid(6, 2), QByteArray::fromHex("012C"));
        CSimulatedMemory& small = rig.Device(1).Memory();
        QCOMPARE(int(small.ConfigRecord().at(1)), 64);
        QVERIFY(small.SceneHeader(65).isEmpty());
        QCOMPARE(small.SceneHeader(1).mid(6, 2), QByteArray::fromHex("0100"));
        // Steps are counted from 0, so 255 is the last of the 256 kept.
        QVERIFY(!small.Step(1, 1, 255).isEmpty());
        QVERIFY(small.Step(1, 1, 256).isEmpty());
        // The first scene's 256 steps and one for each of the 63 other scenes stored make 319.
        QCOMPARE(small.StepCount(), 256 + 63);
    }

    void slavesAreNumberedInListOrder()
    {
        CWriteRig rig({ "VX02-A", "VX02-A", "VX02-A" });
        rig.Config(0).mode = 1;
        rig.Config(2).mode = 1;
        rig.Write();
        QList<int> numbers;
        for (int d = 0; d < 3; ++d)
            numbers << rig.Device(d).Memory().ConfigRecord().at(4);
        // Interfaces in mode 1 are numbered from 1 in list order. The one between them isn't in
        // that mode, so it gets 0 and uses up no number.
        QCOMPARE(numbers, QList<int>({ 1, 0, 2 }));
        QCOMPARE(int(quint8(rig.Device(0).Memory().ConfigRecord().at(3))), 0x10);
    }

    void defaultStartPastTheScenesWritten()
    {
        CWriteRig rig({ "VX02-A" });
        MemoryScene(rig.doc, rig.dimmer, 1);
        // This setting belongs to the manager's shared configuration, not to one interface. Only
        // one scene is written, so a start at 9 would point to an empty slot and is stored as 0.
        rig.rig.manager->SaSources().config.defaultStartScene = 9;
        rig.Write();
        QCOMPARE(int(rig.Device(0).Memory().ConfigRecord().at(2)), 0);
    }

    void memoryCheck()
    {
        CWriteRig rig({ "VX02-A", "Brivane 512" });
        MemoryScene(rig.doc, rig.dimmer, 10);
        CSaMemoryWriter writer(rig.doc, *rig.rig.manager);
        QVERIFY(writer.CheckMemorySize());
        QCOMPARE(rig.Config(0).memorySize, qint64(1 << 20));
        // With 16 channels a step takes 20 bytes, so 23 + 10 x 20 is 223, which rounds up to one
        // block of 512.
        QCOMPARE(rig.Config(0).memoryUsed, qint64(4096 + 512));
        // A memory that reads as 4 GB is not taken for a negative size.
        rig.Device(0).Memory().SetMemorySize(0xFFFFFFFF);
        QVERIFY(writer.CheckMemorySize());
        // As a signed 32-bit number this size would be -1, less than any show needs, so it has to
        // be kept in 64 bits.
        QCOMPARE(rig.Config(0).memorySize, qint64(0xFFFFFFFF));
        // A memory never read (or read as empty) holds nothing.
        rig.Device(1).Memory().SetMemorySize(0);
        // The first interface still has ample memory. One interface that is too small is enough to
        // make the whole check fail.
        QVERIFY(!writer.CheckMemorySize());
    }
};

BV_TEST_MAIN(TestStandAloneImage)
#include "tst_standaloneimage.moc"
