/*
 * Runs the device manager's stand-alone memory commands against a simulated interface and checks
 * both ends of each transfer. A test attaches a model, opens it, fills the manager's SaSources and
 * calls a write, then compares the simulated memory byte by byte; reads go the other way.
 * SaSources is reached by reference and shared by all the commands, so tests blank it before
 * reading back, to be sure the values come from the device. Requests recorded while opening are
 * cleared wherever a test looks at what was sent.
 */
#include "common/bvtest.h"
#include "devices/sawords.h"
#include "devices/simulatedmemory.h"
#include "simulatedrig.h"

namespace {
// A clock-family and a small-family interface, by the model names the device list knows.
CSimulatedInterface& AttachModel(CSimulatedRig& rig, const QString& model)
{
    const bool clockFamily = model.startsWith(QLatin1String("VX02"));
    return rig.Attach(model, "BVSIM0A00001",
        clockFamily ? std::array<quint8, 4> { 1, 1, 2, 5 } : std::array<quint8, 4> { 2, 0, 1, 4 },
        clockFamily ? FtdiProductTwoFamily : FtdiProductOneFamily);
}

// Gives 3, 10, 17 and so on, reaching 255 at index 36 and wrapping to 6 at 37. As 7 is odd, no
// value repeats within 256 entries, so levels shifted by a few places would not compare equal.
QByteArray Levels(int count)
{
    QByteArray levels(count, '\0');
    for (int i = 0; i < count; ++i)
        levels[i] = char((i * 7 + 3) % 256);
    return levels;
}

// Takes ints and casts each one, so that values above 127 such as 0xE8 can be listed without a
// narrowing error.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int v : values)
        bytes.append(char(v));
    return bytes;
}
}

class TestMemoryCommands : public QObject
{
    Q_OBJECT

private slots:
    void configurationComesBackAsWritten_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("firstCount");
        QTest::addColumn<int>("secondCount");
        QTest::addColumn<int>("io");
        QTest::addColumn<int>("slave");
        QTest::addColumn<int>("summer");
        QTest::addColumn<int>("firstStored");
        QTest::addColumn<int>("secondStored");
        // The last two columns are the counts expected back, which need not be those given: 100
        // comes back as 128 and 130 as 132, rounded up, while 300 on the small family is cut to
        // its limit of 132.
        QTest::newRow("clock family, master with summer time")
            << "VX02-B" << 100 << 512 << 1 << 0 << 1 << 128 << 512;
        QTest::newRow("clock family, slave") << "VX02-A" << 16 << 0 << 0 << 1 << 0 << 16 << 0;
        QTest::newRow("small family, second port in")
            << "VX01-B" << 130 << 40 << 2 << 1 << 1 << 132 << 40;
        QTest::newRow("small family, more channels than it takes")
            << "BV 128" << 300 << 0 << 0 << 0 << 0 << 132 << 0;
    }
    void configurationComesBackAsWritten()
    {
        QFETCH(QString, model);
        QFETCH(int, firstCount);
        QFETCH(int, secondCount);
        QFETCH(int, io);
        QFETCH(int, slave);
        QFETCH(int, summer);
        QFETCH(int, firstStored);
        QFETCH(int, secondStored);
        CSimulatedRig rig;
        CSimulatedInterface& device = AttachModel(rig, model);
        QVERIFY(rig.OpenAll());
        CDeviceManager& manager = *rig.manager;
        CSaConfigSource& config = manager.SaSources().config;
        config.firstCount = firstCount;
        config.secondCount = secondCount;
        config.ioConfig = quint8(io);
        config.slave = quint8(slave);
        config.summer = quint8(summer);
        config.sceneCount = 12;
        config.defaultStartScene = 4;
        config.slaveNumber = 3;
        manager.SummerDates().starts[5] = QDate(2015, 4, 2);
        QVERIFY(manager.WriteSaConfig(0));
        // Copied after the write, so that firstCode and secondCode are held as the write left
        // them. The record is copied too, before the read below can touch it.
        const CSaConfigSource written = config;
        const CSaConfigRecord record = manager.SaSources().configRecord;
        QCOMPARE(device.Memory().ConfigRecord(),
            QByteArray(reinterpret_cast<const char*>(record.data()), SaConfigSize));

        // Resetting the sources and the summer dates is what gives the checks below their meaning;
        // without it a read that stored nothing would still find the old values.
        config = CSaConfigSource();
        manager.SummerDates().InitSummerDates();
        QVERIFY(manager.ReadSaConfig(0));
        QCOMPARE(config.firstCount, firstStored);
        QCOMPARE(config.secondCount, secondStored);
        QCOMPARE(config.firstCode, written.firstCode);
        QCOMPARE(config.secondCode, written.secondCode);
        QCOMPARE(int(config.ioConfig), io);
        QCOMPARE(int(config.slave), slave);
        QCOMPARE(int(config.summer), summer);
        QCOMPARE(int(config.sceneCount), 12);
        QCOMPARE(int(config.defaultStartScene), 4);
        QCOMPARE(int(config.slaveNumber), 3);
        // Only the clock family with summer time on hands its summer dates back.
        const bool datesBack = model.startsWith(QLatin1String("VX02")) && summer;
        // Compares two truths, so the date must also be absent where it is not expected. The first
        // row gets 2 April 2015 back; the slave row has summer time off and the third row is a
        // small-family model, so both keep the dates from InitSummerDates.
        QCOMPARE(manager.SummerDates().starts[5] == QDate(2015, 4, 2), datesBack);
    }

    void blankMemoryKeepsSummerDates()
    {
        CSimulatedRig rig;
        AttachModel(rig, "VX02-A");
        QVERIFY(rig.OpenAll());
        CSummerDates& dates = rig.manager->SummerDates();
        dates.starts[0] = QDate(2010, 4, 4);
        const CSummerDates before = dates;
        // An erased memory reads all 0xFF: summer bit set, every date word nonsense.
        QVERIFY(rig.manager->ReadSaConfig(0));
        QCOMPARE(dates.starts, before.starts);
        QCOMPARE(dates.ends, before.ends);
        QCOMPARE(rig.manager->SaSources().config.firstCount, 512);
    }

    void configurationOnlyToStandAloneInterfaces()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = AttachModel(rig, "VO 100");
        QVERIFY(rig.OpenAll());
        device.ClearRecords();
        // The model at index 0 is refused for its kind, while 1 and -1 lie outside the single
        // attached interface. All three must fail without sending anything.
        QVERIFY(!rig.manager->WriteSaConfig(0));
        QVERIFY(!rig.manager->WriteSaConfig(1));
        QVERIFY(!rig.manager->WriteSaConfig(-1));
        QVERIFY(device.Requests().isEmpty());
    }

    void stepsMatchTheConfiguration_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("levelsStored");
        // The stored length follows the configured count after rounding and limiting, not the
        // count asked for: 100 channels store 128 levels, 600 store 512, and on the small family
        // both 130 and 200 store 132.
        QTest::newRow("512 levels whole") << "VX02-A" << 512 << 512;
        QTest::newRow("rounded up to the table") << "VX02-A" << 100 << 128;
        QTest::newRow("more than the clock family takes") << "VX02-A" << 600 << 512;
        QTest::newRow("small family rounded") << "BV 128" << 130 << 132;
        QTest::newRow("more than the small family takes") << "BV 128" << 200 << 132;
    }
    void stepsMatchTheConfiguration()
    {
        QFETCH(QString, model);
        QFETCH(int, count);
        QFETCH(int, levelsStored);
        CSimulatedRig rig;
        CSimulatedInterface& device = AttachModel(rig, model);
        QVERIFY(rig.OpenAll());
        CDeviceManager& manager = *rig.manager;
        CSaSources& sources = manager.SaSources();
        sources.config.firstCount = count;
        // The order matters: the write is opened, the configuration fixes the channel count, the
        // step follows, and EndMemoryWrite closes the write, which the checks on WriteOpen and
        // WritesEnded confirm.
        QVERIFY(manager.BeginMemoryWrite(0));
        QVERIFY(manager.WriteSaConfig(0));
        sources.slot = 3;
        sources.step = { 0x0102, 0x0A0B, 0x0C0D };
        const QByteArray levels = Levels(CDeviceManager::FrameSize);
        // Drops the requests of the configuration write, so that the first one recorded is the
        // step itself.
        device.ClearRecords();
        const qint64 start = rig.clock.ElapsedMs();
        QVERIFY(manager.WriteStep(0, 0, levels));
        // The simulated clock moves by exactly one command pause, so a single step costs that
        // pause and no other wait.
        QCOMPARE(rig.clock.ElapsedMs() - start, qint64(CDeviceManager::CommandPauseMs));
        QVERIFY(manager.EndMemoryWrite(0));

        QCOMPARE(device.Memory().MismatchedSteps(), 0);
        // Port 0 is stored under port byte 1. The first word of the step, 0x0102, is its index;
        // the other two lead the data with the high byte first, 0A 0B 0C 0D, followed by as many
        // levels as are stored.
        QCOMPARE(device.Memory().Step(1, 3, 0x0102),
            Bytes({ 0x0A, 0x0B, 0x0C, 0x0D }) + levels.left(levelsStored));
        const CSimRequest& request = device.Requests().first();
        QCOMPARE(int(request.portByte), 1);
        QCOMPARE(int(request.slot), 3);
        QCOMPARE(int(request.stepIndex), 0x0102);
        QCOMPARE(int(request.code), 0x70);
        QVERIFY(!device.Memory().WriteOpen());
        QCOMPARE(device.Memory().WritesEnded(), 1);
    }

    void stepsPerPort_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("secondCount");
        QTest::addColumn<int>("levelsGiven");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("portByteSent"); // 0: nothing sent
        // A sent step carries the port number plus one. A port without channels is a success with
        // nothing to send, whereas 100 levels for 128 channels or a third port fail, also before
        // anything is sent.
        QTest::newRow("port A") << 0 << 0 << 512 << true << 1;
        QTest::newRow("port B") << 1 << 32 << 512 << true << 2;
        QTest::newRow("port B without channels") << 1 << 0 << 512 << true << 0;
        QTest::newRow("fewer levels than channels") << 0 << 0 << 100 << false << 0;
        QTest::newRow("no such port") << 2 << 32 << 512 << false << 0;
    }
    void stepsPerPort()
    {
        QFETCH(int, port);
        QFETCH(int, secondCount);
        QFETCH(int, levelsGiven);
        QFETCH(bool, result);
        QFETCH(int, portByteSent);
        CSimulatedRig rig;
        CSimulatedInterface& device = AttachModel(rig, "VX02-B");
        QVERIFY(rig.OpenAll());
        CSaSources& sources = rig.manager->SaSources();
        sources.config.firstCount = 128;
        sources.config.secondCount = secondCount;
        QVERIFY(rig.manager->WriteSaConfig(0));
        device.ClearRecords();
        QCOMPARE(rig.manager->WriteStep(0, port, Levels(levelsGiven)), result);
        QCOMPARE(device.Requests().size(), portByteSent ? 1 : 0);
        if (portByteSent)
            QCOMPARE(int(device.Requests().first().portByte), portByteSent);
        QCOMPARE(device.Memory().MismatchedSteps(), 0);
    }

    void sceneAndTableRecords()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = AttachModel(rig, "VX02-A");
        QVERIFY(rig.OpenAll());
        CDeviceManager& manager = *rig.manager;
        CSaSources& sources = manager.SaSources();
        // The slot is both the place where the records are found again and the first byte of the
        // scene header.
        sources.slot = 200;
        sources.scene = { 0x0102, 3, 4, 5, 0x0607, PackTime(QTime(18, 30)), 0x41 };
        sources.trigger = { 2, 5, PackPair(10, 255), 7, PackDate(QDate(2024, 5, 1)),
            PackTime(QTime(20, 0)), PackDate(QDate(2024, 9, 30)), PackTime(QTime(23, 0)) };
        for (int i = 0; i < SaBitmapSize; ++i)
            sources.intensityBitmap[i] = quint8(i);
        for (int i = 0; i < SaPairCount; ++i)
            sources.pairs[i] = PackPair(quint8(i), quint8(255 - i));
        QVERIFY(manager.WriteSceneHeader(0));
        QVERIFY(manager.WriteSceneTrigger(0));
        QVERIFY(manager.WriteIntensityBitmap(0));
        QVERIFY(manager.WritePairTable(0));

        // Words go out high byte first, so 0x0102 becomes 01 02, and a time goes out as hour, then
        // minute: 18, 30.
        QCOMPARE(device.Memory().SceneHeader(200),
            Bytes({ 200, 0x01, 0x02, 3, 4, 5, 0x06, 0x07, 18, 30, 0x41 }));
        // The first two trigger fields share a byte, 2 in the upper half and 5 in the lower,
        // giving 0x25. Dates hold month and day less one: 30 September has 8 in the lower half of
        // 0xE8 and 29 as 0x1D, and 1 May has 4 and 0.
        QCOMPARE(device.Memory().SceneTrigger(200),
            Bytes({ 0x25, 10, 255, 7, 0xE4, 0x00, 20, 0, 0xE8, 0x1D, 23, 0 }));
        QCOMPARE(device.Memory().Bitmap().size(), SaBitmapSize);
        QCOMPARE(quint8(device.Memory().Bitmap().at(63)), quint8(63));
        const QByteArray pairs = device.Memory().PairTable();
        QCOMPARE(pairs.size(), 2 * SaPairCount);
        // Pair i is i and 255 - i, sent in that order, so the table starts 0, 255, 1, 254 and ends
        // 255, 0. Swapped halves or a missing last pair would show.
        QCOMPARE(pairs.mid(0, 4), Bytes({ 0, 255, 1, 254 }));
        QCOMPARE(pairs.right(2), Bytes({ 255, 0 }));

        // One call clears both the scene and the trigger; before it, fade was 0x0102 and dmxIn
        // held the pair 10, 255.
        manager.ResetSceneRecord();
        QCOMPARE(sources.scene.fade, quint16(0));
        QCOMPARE(sources.trigger.dmxIn, quint16(0));
    }

    void clockKeepsTime()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = AttachModel(rig, "VX02-A");
        QVERIFY(rig.OpenAll());
        CDeviceManager& manager = *rig.manager;
        CClockSource& clock = manager.SaSources().clock;
        const QDate sunday(2024, 6, 30);
        clock = { PackDate(sunday), DayOfWeekBit(sunday.dayOfWeek()), PackTime(QTime(23, 15)) };
        QVERIFY(manager.WriteClock(0));
        QCOMPARE(device.Memory().ClockNow().toString("yyyy-MM-dd hh:mm"),
            QStringLiteral("2024-06-30 23:15"));

        // One hour on from Sunday 30 June, 23:15, crosses midnight and the end of the month at
        // once, so date, weekday and time must all roll over: Monday 1 July, 00:15, with Monday as
        // bit 0x01.
        rig.clock.Advance(60 * 60 * 1000);
        clock = {};
        QVERIFY(manager.ReadClock(0));
        QCOMPARE(UnpackDate(clock.date), QDate(2024, 7, 1));
        QCOMPARE(int(clock.dayBit), 0x01);
        QCOMPARE(UnpackTime(clock.time), QTime(0, 15));
    }

    void clockReadsAreChecked()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = AttachModel(rig, "VX02-A");
        QVERIFY(rig.OpenAll());
        CClockSource& clock = rig.manager->SaSources().clock;
        // These values stand for an earlier good read. Each of the three reads below must fail and
        // leave all three fields as they are, with no half-stored date.
        clock = { 0x1234, 0x08, 0x0C00 };
        // Never set: the memory reads as erased.
        QVERIFY(!rig.manager->ReadClock(0));
        // The day is held less one, so 0x1E means 31, and the 1 in the lower half of 0x21 means
        // February. The next case lowers the day to 29 and raises the hour from 0x0C to 0x18.
        device.Memory().SetClockBytes(Bytes({ 0x21, 0x1E, 0x01, 0x0C, 0x00 })); // 31 February
        QVERIFY(!rig.manager->ReadClock(0));
        device.Memory().SetClockBytes(Bytes({ 0x21, 0x1C, 0x01, 0x18, 0x00 })); // hour 24
        QVERIFY(!rig.manager->ReadClock(0));
        QCOMPARE(clock.date, quint16(0x1234));
        QCOMPARE(int(clock.dayBit), 0x08);
        QCOMPARE(clock.time, quint16(0x0C00));
    }

    void clockOnlyOnTheClockFamily_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("index");
        QTest::newRow("small family") << "BV 128" << 0;
        QTest::newRow("no such interface") << "VX02-A" << 1;
    }
    void clockOnlyOnTheClockFamily()
    {
        QFETCH(QString, model);
        QFETCH(int, index);
        CSimulatedRig rig;
        CSimulatedInterface& device = AttachModel(rig, model);
        QVERIFY(rig.OpenAll());
        device.ClearRecords();
        QVERIFY(!rig.manager->WriteClock(index));
        QVERIFY(!rig.manager->ReadClock(index));
        QVERIFY(device.Requests().isEmpty());
    }

    void failedReadsKeepWhatWasRead_data()
    {
        // The fault travels as an int, which QTest knows without the enum being declared as a
        // metatype, and is cast back in the test.
        QTest::addColumn<int>("fault");
        QTest::newRow("bad checksum") << int(ESimFault::BadChecksum);
        QTest::newRow("short reply") << int(ESimFault::ShortReply);
        QTest::newRow("no reply") << int(ESimFault::NoReply);
    }
    void failedReadsKeepWhatWasRead()
    {
        QFETCH(int, fault);
        CSimulatedRig rig;
        CSimulatedInterface& device = AttachModel(rig, "VX02-A");
        QVERIFY(rig.OpenAll());
        CDeviceManager& manager = *rig.manager;
        device.Memory().SetMemorySize(0x01020304);
        QVERIFY(manager.ReadMemorySize(0));
        QCOMPARE(manager.SaSources().memorySize, quint32(0x01020304));

        // The device now holds a different size, so the old value can remain only if the failed
        // read stored nothing. The fault is injected after the first read, which has to succeed.
        device.Memory().SetMemorySize(77);
        device.InjectFault(ESimFault(fault));
        QVERIFY(!manager.ReadMemorySize(0));
        QCOMPARE(manager.SaSources().memorySize, quint32(0x01020304));
    }

    void channelCountsResetOnOpenStandAloneInterfaces()
    {
        CSimulatedRig rig;
        AttachModel(rig, "VX02-B");
        // Attached directly to the driver because AttachModel would give it the serial already in
        // use.
        rig.driver->Attach({ "BV 128", "BVSIM0B00002", { 2, 0, 1, 4 }, FtdiProductOneFamily });
        QVERIFY(rig.OpenAll());
        for (int i = 0; i < 2; ++i) {
            CSaDeviceConfig& config = *rig.manager->Device(i)->saConfig;
            config.firstChannelCount = 96;
            config.secondChannelCount = 48;
        }
        rig.manager->Device(1)->state = -1; // closed: left as it is
        rig.manager->ResetSaChannelCounts();
        QCOMPARE(rig.manager->Device(0)->saConfig->firstChannelCount, 0);
        QCOMPARE(rig.manager->Device(0)->saConfig->secondChannelCount, 0);
        QCOMPARE(rig.manager->Device(1)->saConfig->firstChannelCount, 96);
    }
};

BV_TEST_MAIN(TestMemoryCommands)
#include "tst_memorycommands.moc"
