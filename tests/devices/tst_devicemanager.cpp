/*
 * Drives CDeviceManager over simulated interfaces through opening, identification, sorting, the
 * dealing of universes, missed replies and closing, and checks the identity text decoder, the
 * environment variables and the libftdi driver beside it. A typical test attaches interfaces to a
 * CSimulatedRig, injects a fault, makes the call and then compares the manager's records with the
 * driver's count of open handles, so that a record and a handle that part ways are noticed. Single
 * interfaces are opened in a fixed order: select the product, open, identify. The clock is manual,
 * so waits take no real time and can be measured exactly.
 */
#include "common/bvtest.h"
#include "devices/devicetext.h"
#include "devices/libftdidriver.h"
#include "simulatedrig.h"

using CVersion = std::array<quint8, 4>;
// Lets a version travel through a test table's columns as a QVariant. The alias is needed because
// the comma in std::array<quint8, 4> would split the macro's argument.
Q_DECLARE_METATYPE(CVersion)

class TestDeviceManager : public QObject
{
    Q_OBJECT

private slots:
    void decodesIdentityCodes_data()
    {
        QTest::addColumn<QByteArray>("codes");
        QTest::addColumn<QString>("text");
        // Four codes give three characters: the zero byte adds nothing and does not end the text,
        // so the codes behind it are still read.
        QTest::newRow("zero byte skipped") << QByteArray::fromHex("41001037") << "A9 ";
        QTest::newRow("digits") << QByteArray::fromHex("010910") << "089";
        // These are the ends of each run. The low hex digit goes no further than 9 before the high
        // one moves on, so 19 is i and 20 is j.
        QTest::newRow("lower case") << QByteArray::fromHex("11192029303536") << "aijstyz";
        // QByteArray::fromHex() skips the blanks, here and in the row of signs.
        QTest::newRow("upper case") << QByteArray::fromHex("4149505960 66") << "AIJSTZ";
        QTest::newRow("signs") << QByteArray::fromHex("71737478 8083 89 90 97") << "&#{|_@<>!";
        // Codes without a character are dropped without a placeholder, so the text can be shorter
        // than the codes.
        QTest::newRow("unused codes")
            << QByteArray::fromHex("0a0f1a2a38404a5a6770727981828a989aff") << "";
    }
    void decodesIdentityCodes()
    {
        QFETCH(QByteArray, codes);
        QFETCH(QString, text);
        // The length is passed separately because the codes may contain zero bytes.
        QCOMPARE(DeviceTextFromCodes(
                     reinterpret_cast<const quint8*>(codes.constData()), int(codes.size())),
            text);
    }

    void identifiesModels_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<CVersion>("version");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("portB");
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("standAlone");
        QTest::addColumn<bool>("triggers");
        QTest::newRow("VO 100 never stand-alone")
            << "VO 100" << CVersion { 2, 1, 0, 0 } << 1 << false << 100 << false << false;
        QTest::newRow("BV 128 with 2.x")
            << "BV 128" << CVersion { 2, 0, 0, 0 } << 1 << false << 128 << true << false;
        QTest::newRow("Brivane 512 with 1.9.9.9")
            << "Brivane 512" << CVersion { 1, 9, 9, 9 } << 1 << false << 512 << false << false;
        QTest::newRow("Brivane 1024 with 2.0.1.0")
            << "Brivane 1024" << CVersion { 2, 0, 1, 0 } << 1 << true << 512 << true << false;
        QTest::newRow("VX01-B with 2.0.1.1")
            << "VX01-B" << CVersion { 2, 0, 1, 1 } << 1 << true << 512 << true << true;
        QTest::newRow("VX01-A with 2.1.0.0")
            << "VX01-A" << CVersion { 2, 1, 0, 0 } << 1 << false << 512 << true << true;
        QTest::newRow("VX02-A with 1.1.1.9")
            << "VX02-A" << CVersion { 1, 1, 1, 9 } << 2 << false << 512 << true << false;
        QTest::newRow("BV 1024 SA with 1.1.2.0")
            << "BV 1024 SA" << CVersion { 1, 1, 2, 0 } << 2 << true << 512 << true << true;
        QTest::newRow("BV 512 SA with 0.0.0.1")
            << "BV 512 SA" << CVersion { 0, 0, 0, 1 } << 2 << false << 512 << true << false;
        QTest::newRow("VX02-B with 3.0.0.0")
            << "VX02-B" << CVersion { 3, 0, 0, 0 } << 2 << true << 512 << true << true;
    }
    void identifiesModels()
    {
        QFETCH(QString, model);
        QFETCH(CVersion, version);
        QFETCH(int, type);
        QFETCH(bool, portB);
        QFETCH(int, channels);
        QFETCH(bool, standAlone);
        QFETCH(bool, triggers);
        CSimulatedRig rig;
        rig.Attach(model, "BVSIM0K04321", version,
            type == 2 ? FtdiProductTwoFamily : FtdiProductOneFamily);
        // The first family is selected and passed to OpenDevice() even when the interface belongs
        // to the second. The record's productId is checked below to show that it follows the
        // interface and not the argument.
        rig.manager->FtdiSelectProduct(FtdiProductOneFamily);
        QVERIFY(rig.manager->OpenDevice(0, FtdiProductOneFamily));
        QString modelName, versionText;
        QVERIFY(rig.manager->Identify(0, &modelName, &versionText));

        QCOMPARE(modelName, model);
        QCOMPARE(versionText,
            QStringLiteral("%1.%2.%3.%4")
                .arg(version[0])
                .arg(version[1])
                .arg(version[2])
                .arg(version[3]));
        const CDeviceRecord& record = *rig.manager->Device(0);
        QCOMPARE(record.type, type);
        QCOMPARE(record.productId,
            type == 2 ? quint32(FtdiProductTwoFamily) : quint32(FtdiProductOneFamily));
        QCOMPARE(record.hasPortB, portB);
        QCOMPARE(record.channelCount, channels);
        QCOMPARE(record.standAlone, standAlone);
        // The stand-alone configuration exists exactly when the interface can play alone, so code
        // that reads saConfig has to check for null first.
        QCOMPARE(record.saConfig != nullptr, standAlone);
        QCOMPARE(record.triggerReply, triggers);
        QCOMPARE(record.portADirection, CDeviceRecord::DirectionOutput);
        QCOMPARE(record.portBDirection, portB ? CDeviceRecord::DirectionOutput : 0);
        // From "BVSIM0K04321" come the prefix K and the number 4321. The number loses its leading
        // zero, while the short and long names keep all five digits.
        QCOMPARE(record.serialNumber, 4321);
        QCOMPARE(record.serialPrefix, QStringLiteral("K"));
        QCOMPARE(record.shortName, QStringLiteral("K04321"));
        QCOMPARE(record.longName, model + QStringLiteral(" K04321"));
        // The second family is kind 1 whether or not it plays alone. Only within the first family
        // does standAlone decide between 2 and 0.
        QCOMPARE(record.Kind(), type == 2 ? 1 : standAlone ? 2 : 0);
        if (record.saConfig)
            QCOMPARE(record.saConfig->ioConfig, portB ? 1 : 0);
    }

    // Every way identification can fail leaves no record and no open handle behind.
    void failedIdentificationLeavesNothingOpen_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<ESimFault>("fault");
        // Counts the good replies let through before the fault strikes. Identification reads
        // model, serial and version in this order, so 0 hits the model, 1 the serial, 2 the
        // version and 3 the farewell that follows a failure.
        QTest::addColumn<int>("faultAfterReplies");
        QTest::newRow("unknown model") << "Brivane 2048"
                                       << "BVSIM0A00001" << ESimFault::None << 0;
        QTest::newRow("model name in other case") << "brivane 512"
                                                  << "BVSIM0A00001" << ESimFault::None << 0;
        // Eleven characters instead of the twelve of the valid serials in these tests.
        QTest::newRow("serial of eleven characters") << "Brivane 512"
                                                     << "BVSIMA00001" << ESimFault::None << 0;
        // The length is right, but letters stand among the five places meant for the number.
        QTest::newRow("serial without digits") << "Brivane 512"
                                               << "BVSIM0AB0C01" << ESimFault::None << 0;
        QTest::newRow("model read fails") << "Brivane 512"
                                          << "BVSIM0A00001" << ESimFault::BadChecksum << 0;
        QTest::newRow("serial reply too short") << "Brivane 512"
                                                << "BVSIM0A00001" << ESimFault::ShortReply << 1;
        QTest::newRow("version read fails") << "Brivane 512"
                                            << "BVSIM0A00001" << ESimFault::BadChecksum << 2;
        // Even when the interface refuses the farewell, its record and handle must go.
        QTest::newRow("farewell fails too") << "Brivane 2048"
                                            << "BVSIM0A00001" << ESimFault::BadChecksum << 3;
    }
    void failedIdentificationLeavesNothingOpen()
    {
        QFETCH(QString, model);
        QFETCH(QString, serial);
        QFETCH(ESimFault, fault);
        QFETCH(int, faultAfterReplies);
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach(model, serial);
        rig.manager->FtdiSelectProduct(FtdiProductOneFamily);
        QVERIFY(rig.manager->OpenDevice(0, FtdiProductOneFamily));
        // Injected after the opening, so that the greeting is answered normally and the replies
        // are counted from the start of Identify().
        device.InjectFault(fault, 1, faultAfterReplies);
        QVERIFY(!rig.manager->Identify(0));
        QCOMPARE(rig.manager->DeviceCount(), 0);
        QCOMPARE(rig.driver->OpenHandleCount(), 0);
        // It can be opened afresh: nothing of it stayed claimed.
        QVERIFY(rig.manager->OpenDevice(0, FtdiProductOneFamily));
    }

    void failedVersionReadKeepsNoOtherVersion()
    {
        CSimulatedRig rig;
        rig.Attach("Brivane 1024", "BVSIM0A00001", { 2, 0, 1, 4 });
        CSimulatedInterface& second = rig.Attach("Brivane 1024", "BVSIM0A00002", { 2, 0, 1, 4 });
        rig.manager->FtdiSelectProduct(FtdiProductOneFamily);
        QVERIFY(rig.manager->OpenDevice(0, FtdiProductOneFamily) && rig.manager->Identify(0));
        QVERIFY(rig.manager->OpenDevice(1, FtdiProductOneFamily));
        // Two replies pass, the model and the serial, so it is the version reply that comes too
        // short.
        second.InjectFault(ESimFault::ShortReply, 1, 2);
        QVERIFY(!rig.manager->Identify(1));
        QCOMPARE(rig.manager->FirmwareVersion(), (CVersion { 0, 0, 0, 0 }));
        QCOMPARE(rig.manager->VersionText(), QStringLiteral("?.?.?.?"));
    }

    // The manager is built by hand because the rig always hands it a key.
    void withoutKeyInterfacesAreNotIdentified()
    {
        CManualClock clock;
        SetClock(&clock);
        auto owned = std::make_unique<CSimulatedDriver>();
        CSimulatedDriver* driver = owned.get();
        CSimulatedInterface& device = driver->Attach(
            { "Brivane 512", "BVSIM0A00001", { 2, 0, 1, 4 }, FtdiProductOneFamily });
        {
            // The manager owns the driver and, through it, the interface, so both raw references
            // are valid only inside this block. The block also ends the manager before the clock
            // it runs under is taken away.
            CDeviceManager manager(std::move(owned), std::nullopt);
            QVERIFY(!manager.HasPacketKey());
            manager.FtdiSelectProduct(FtdiProductOneFamily);
            QVERIFY(manager.OpenDevice(0, FtdiProductOneFamily));
            QVERIFY(!manager.Identify(0));
            QCOMPARE(manager.DeviceCount(), 0);
            QCOMPARE(driver->OpenHandleCount(), 0);
            // Opening succeeded, yet not a byte was written: without a key even the greeting is
            // left out.
            QVERIFY(device.LastWrite().isEmpty());
        }
        SetClock(nullptr);
    }

    void failedOpenLeavesNothingOpen_data()
    {
        // A driver call that is to fail, or -1 when the driver works and the fault concerns the
        // greeting instead.
        QTest::addColumn<int>("driverCall");
        QTest::addColumn<ESimFault>("fault");
        QTest::newRow("open") << int(ESimDriverCall::Open) << ESimFault::None;
        QTest::newRow("time-outs") << int(ESimDriverCall::SetTimeouts) << ESimFault::None;
        QTest::newRow("transfer sizes") << int(ESimDriverCall::SetTransferSizes) << ESimFault::None;
        QTest::newRow("greeting write") << -1 << ESimFault::WriteFailure;
        QTest::newRow("greeting bad reply") << -1 << ESimFault::BadChecksum;
    }
    void failedOpenLeavesNothingOpen()
    {
        QFETCH(int, driverCall);
        QFETCH(ESimFault, fault);
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 512", "BVSIM0A00001");
        if (driverCall >= 0)
            rig.driver->FailNext(ESimDriverCall(driverCall));
        device.InjectFault(fault);
        rig.manager->FtdiSelectProduct(FtdiProductOneFamily);
        QVERIFY(!rig.manager->OpenDevice(0, FtdiProductOneFamily));
        QCOMPARE(rig.manager->DeviceCount(), 0);
        QCOMPARE(rig.driver->OpenHandleCount(), 0);
        // The failure was good for one attempt only, so a second opening must succeed. It would
        // not if the first had left the interface claimed.
        QVERIFY(rig.manager->OpenDevice(0, FtdiProductOneFamily));
    }

    // Silence is treated differently from a bad reply: the record stays listed as unresponsive and
    // its handle stays open, although IsDeviceOpen() says no. A count of handles and a count of
    // open interfaces can therefore differ.
    void unansweredGreetingKeepsTheRecordForTheLoader()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 512", "BVSIM0A00001");
        device.InjectFault(ESimFault::NoReply);
        rig.manager->FtdiSelectProduct(FtdiProductOneFamily);
        QVERIFY(!rig.manager->OpenDevice(0, FtdiProductOneFamily));
        QCOMPARE(rig.manager->DeviceCount(), 1);
        QVERIFY(rig.manager->Device(0)->unresponsive);
        QCOMPARE(rig.driver->OpenHandleCount(), 1);
        QVERIFY(!rig.manager->IsDeviceOpen(0));
    }

    void openingAnOpenInterfaceTouchesNothing()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 512", "BVSIM0A00001");
        QVERIFY(rig.OpenAll());
        device.ClearRecords();
        // False here means that there was nothing to open, not that the interface failed. No
        // second handle is taken and no greeting disturbs the running connection.
        QVERIFY(!rig.manager->OpenDevice(0, FtdiProductOneFamily));
        QCOMPARE(rig.driver->OpenHandleCount(), 1);
        QVERIFY(device.Requests().isEmpty());
        QVERIFY(rig.manager->IsDeviceOpen(0));
    }

    // Three interfaces of both families, found in one pass over the driver's index space.
    void opensIdentifiesSortsAndDealsUniverses()
    {
        CSimulatedRig rig;
        // Attached out of order and from both families. OpenAll() selects only the first family,
        // and all three must still be found.
        rig.Attach("VX02-B", "BVSIM0C00007", { 1, 1, 2, 5 }, FtdiProductTwoFamily);
        rig.Attach("Brivane 512", "BVSIM0A00042", { 2, 0, 1, 4 }, FtdiProductOneFamily);
        rig.Attach("BV 1024 SA", "BVSIM0A00003", { 1, 1, 2, 5 }, FtdiProductTwoFamily);
        QVERIFY(rig.OpenAll());

        QCOMPARE(rig.manager->DeviceCount(), 3);
        const QStringList names = { rig.manager->Device(0)->longName,
            rig.manager->Device(1)->longName, rig.manager->Device(2)->longName };
        // The prefix decides first, then the number: A 3, A 42, C 7. Neither the model nor the
        // family plays a part.
        QCOMPARE(
            names, (QStringList { "BV 1024 SA A00003", "Brivane 512 A00042", "VX02-B C00007" }));
        QCOMPARE(rig.manager->Device(0)->productId, quint32(FtdiProductTwoFamily));
        QCOMPARE(rig.manager->Device(1)->productId, quint32(FtdiProductOneFamily));
        auto universes = [&](int i) {
            const CDeviceRecord& r = *rig.manager->Device(i);
            return QList<int> { r.portAUniverse, r.portBUniverse };
        };
        // Universes are dealt after sorting, one for each port: the first interface takes 0 and 1,
        // the single port takes 2 and the last takes 3 and 4. A port that does not exist has -1.
        QCOMPARE(universes(0), (QList<int> { 0, 1 }));
        QCOMPARE(universes(1), (QList<int> { 2, -1 }));
        QCOMPARE(universes(2), (QList<int> { 3, 4 }));
        // The stand-alone configuration has its own copy of the universe numbers, which has to
        // agree with the ports.
        QCOMPARE(rig.manager->Device(0)->saConfig->firstUniverse, 0);
        QCOMPARE(rig.manager->Device(0)->saConfig->secondUniverse, 1);
        QCOMPARE(rig.manager->Device(2)->saConfig->firstUniverse, 3);
        QCOMPARE(rig.driver->OpenHandleCount(), 3);
    }

    // Start-up opens every interface first and waits their settle pause once for all; an
    // interface that must settle ignores anything said to it before, so a greeting sent too
    // early would go unanswered. Simulated interfaces need no pause at all.
    void startUpSettlesOnceForAll_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("startUpMs");
        QTest::newRow("two simulated") << 2 << 0;
        QTest::newRow("two real-like") << 2 << CDeviceManager::OpenPauseMs;
        QTest::newRow("four real-like") << 4 << CDeviceManager::OpenPauseMs;
    }
    void startUpSettlesOnceForAll()
    {
        QFETCH(int, count);
        QFETCH(int, startUpMs);
        CSimulatedRig rig;
        rig.driver->SetStartUpMs(startUpMs);
        for (int i = 0; i < count; ++i)
            rig.Attach("Brivane 512", QStringLiteral("BVSIM0A0000%1").arg(i + 1));
        int pumped = 0;
        rig.manager->SetEventPump([&] { ++pumped; });
        QList<int> heard;
        const qint64 start = rig.clock.ElapsedMs();

        const QList<COpenedInterface> reports = rig.manager->OpenAttached(
            [&](const COpenedInterface& device) { heard.append(device.driverIndex); });
        // Greeting, model, serial and version, each followed by the command pause.
        const int commandsMs = count * 4 * CDeviceManager::CommandPauseMs;
        // With four real-like interfaces this is one opening pause and 16 command pauses. A settle
        // pause for each interface would add three more opening pauses and fail here.
        QCOMPARE(rig.clock.ElapsedMs() - start, qint64(startUpMs + commandsMs));
        // Events run during the settle pause only. The command pauses pass in every row, yet with
        // no start-up time the pump is never called.
        QCOMPARE(pumped > 0, startUpMs > 0);
        QCOMPARE(reports.size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(reports[i].driverIndex, i);
            QCOMPARE(reports[i].outcome, COpenedInterface::Opened);
            QCOMPARE(reports[i].model, QStringLiteral("Brivane 512"));
            QCOMPARE(reports[i].version, QStringLiteral("2.0.1.4"));
            QCOMPARE(reports[i].channelCount, 512);
            QVERIFY(rig.manager->IsDeviceOpen(i));
        }
        // The callback hears of each interface once, in driver order; for two interfaces the
        // expected list is cut to 0 and 1.
        QCOMPARE(heard, (QList<int> { 0, 1, 2, 3 }.mid(0, count)));
        for (int i = 0; i < count; ++i)
            QCOMPARE(rig.driver->Interface(i).RejectedCount(), 0);

        // Opening again finds nothing new and waits for nothing.
        const qint64 again = rig.clock.ElapsedMs();
        QVERIFY(rig.manager->OpenAttached().isEmpty());
        // The settle pause is tied to newly opened interfaces, so a second call must not move the
        // clock at all.
        QCOMPARE(rig.clock.ElapsedMs(), again);
        QCOMPARE(rig.driver->OpenHandleCount(), count);
    }

    // One interface that fails at start does not keep the others from opening.
    void startUpReportsEachInterface_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("outcome");
        // The records left in the manager, which match the open handles in every row: a silent
        // interface keeps both, any other failure loses both.
        QTest::addColumn<int>("listed");
        QTest::addColumn<int>("handles");
        QTest::newRow("greeting unanswered")
            << "silent" << int(COpenedInterface::NotResponding) << 3 << 3;
        QTest::newRow("unknown model")
            << "unknown" << int(COpenedInterface::BadParameters) << 2 << 2;
        QTest::newRow("greeting refused")
            << "refused" << int(COpenedInterface::NotOpened) << 2 << 2;
        QTest::newRow("driver cannot open it")
            << "open" << int(COpenedInterface::NotOpened) << 2 << 2;
    }
    void startUpReportsEachInterface()
    {
        QFETCH(QString, failure);
        QFETCH(int, outcome);
        QFETCH(int, listed);
        QFETCH(int, handles);
        CSimulatedRig rig;
        CSimulatedInterface& first
            = rig.Attach(failure == "unknown" ? "BV 9999" : "Brivane 512", "BVSIM0A00001");
        rig.Attach("Brivane 1024", "BVSIM0A00002");
        rig.Attach("VX02-A", "BVSIM0A00003", { 1, 1, 2, 5 }, FtdiProductTwoFamily);
        if (failure == "silent")
            first.InjectFault(ESimFault::NoReply);
        if (failure == "refused")
            first.InjectFault(ESimFault::BadChecksum);
        // Only the next open call fails, and that is the first interface's, as they are opened in
        // driver order.
        if (failure == "open")
            rig.driver->FailNext(ESimDriverCall::Open);

        const QList<COpenedInterface> reports = rig.manager->OpenAttached();
        // Each interface attached gets a report, even one whose record is gone. Reports follow the
        // driver index, while positions in the manager close up behind a dropped record.
        QCOMPARE(reports.size(), 3);
        QCOMPARE(int(reports[0].outcome), outcome);
        QCOMPARE(reports[1].outcome, COpenedInterface::Opened);
        QCOMPARE(reports[1].model, QStringLiteral("Brivane 1024"));
        QCOMPARE(reports[2].outcome, COpenedInterface::Opened);
        QCOMPARE(reports[2].model, QStringLiteral("VX02-A"));
        QCOMPARE(rig.manager->DeviceCount(), listed);
        QCOMPARE(rig.driver->OpenHandleCount(), handles);
        // The last record is the third interface either way: position 2 when the silent one is
        // still listed, position 1 when the first was dropped.
        QCOMPARE(rig.manager->Device(listed - 1)->longName, QStringLiteral("VX02-A A00003"));
        if (failure == "silent") {
            QVERIFY(rig.manager->Device(0)->unresponsive);
            QVERIFY(!rig.manager->IsDeviceOpen(0));
        }
    }

    // A reply missed by an identified interface during a command keeps the caller waiting the
    // reply wait, with events running and the tick sending nothing; the interface then stays
    // open (one lost packet costs no frame), and the next command is answered.
    void missedCommandReplyKeepsTheInterface()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 512", "BVSIM0A00001");
        CSimulatedInterface& other = rig.Attach("Brivane 512", "BVSIM0A00002");
        QVERIFY(rig.OpenAll());
        // Forgets the requests of the opening, so that anything recorded from here on was sent
        // during the wait.
        other.ClearRecords();
        int pumped = 0;
        const auto banks = rig.Banks();
        // The pump calls the tick from inside the waiting command, as a timer event would.
        // OutputTick() has to notice this and send nothing. A failed QVERIFY leaves only the
        // lambda, but the test still counts as failed.
        rig.manager->SetEventPump([&] {
            ++pumped;
            QVERIFY(rig.manager->OutputTick(banks, false).isEmpty());
        });
        device.InjectFault(ESimFault::NoReply);
        QVERIFY(!rig.manager->ReadSpeedConfig(0));
        QVERIFY(pumped > 0);
        QVERIFY(other.Requests().isEmpty()); // the tick sent nothing meanwhile
        const CDeviceRecord& record = *rig.manager->Device(0);
        // Only an unanswered greeting makes a record unresponsive; a reply missed later leaves the
        // flag, the open state and the handle as they were.
        QVERIFY(!record.unresponsive);
        QVERIFY(record.IsOpen());
        QVERIFY(record.handle != 0);

        // Taken out so that the frames counted next come from the one direct call below.
        rig.manager->SetEventPump({});
        other.ClearRecords();
        rig.manager->OutputTick(banks, false);
        // This interface's records were not cleared after the missed reply, so a single frame also
        // shows that none reached it during the wait.
        QCOMPARE(device.FramesOnPort(1).size(), 1);
        QCOMPARE(other.FramesOnPort(1).size(), 1);
        QVERIFY(rig.manager->ReadSpeedConfig(0));
    }

    void sortsByPrefixThenSerial_data()
    {
        QTest::addColumn<QStringList>("serials"); // in order of discovery
        QTest::addColumn<QList<int>>("sortedOrder"); // discovery positions after sorting
        QTest::newRow("prefix first")
            << QStringList { "BVSIM0C00001", "BVSIM0A00009" } << QList<int> { 1, 0 };
        QTest::newRow("then serial") << QStringList { "BVSIM0A00009", "BVSIM0A00002",
            "BVSIM0B00001" } << QList<int> { 1, 0, 2 };
        // Positions 0 and 2 have the same serial and must keep their order behind the A, which
        // calls for a stable sort.
        QTest::newRow("equal keep discovery order") << QStringList { "BVSIM0B00005", "BVSIM0A00001",
            "BVSIM0B00005" } << QList<int> { 1, 0, 2 };
    }
    void sortsByPrefixThenSerial()
    {
        QFETCH(QStringList, serials);
        QFETCH(QList<int>, sortedOrder);
        CSimulatedRig rig;
        for (const QString& serial : serials)
            rig.Attach("Brivane 512", serial);
        QVERIFY(rig.OpenAll());
        QList<int> order;
        // The driver index stays with its record when the records are moved, so it tells where
        // each one was discovered.
        for (int i = 0; i < rig.manager->DeviceCount(); ++i)
            order.append(rig.manager->Device(i)->driverIndex);
        QCOMPARE(order, sortedOrder);
    }

    void universesWrapAfterTen_data()
    {
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<QList<int>>("lastUniverses");
        // Nine single ports use up universes 0 to 8. A tenth takes 9 and an eleventh starts again
        // at 0. A two-port interface after the nine gets 9 and 0, so its ports need not be
        // neighbours.
        const QStringList nine(9, QStringLiteral("Brivane 512"));
        QTest::newRow("eleventh single port") << (QStringList(nine) << "Brivane 512"
                                                                    << "Brivane 512")
                                              << QList<int> { 0, -1 };
        QTest::newRow("two ports across the wrap")
            << (QStringList(nine) << "Brivane 1024") << QList<int> { 9, 0 };
    }
    void universesWrapAfterTen()
    {
        QFETCH(QStringList, models);
        QFETCH(QList<int>, lastUniverses);
        CSimulatedRig rig;
        // The number is padded to five digits, as in BVSIM0A00010, so sorting keeps the order of
        // attaching and the last record is the last model of the row.
        for (int i = 0; i < models.size(); ++i)
            rig.Attach(models[i], QStringLiteral("BVSIM0A%1").arg(i, 5, 10, QLatin1Char('0')));
        QVERIFY(rig.OpenAll());
        const CDeviceRecord& last = *rig.manager->Device(rig.manager->DeviceCount() - 1);
        QCOMPARE((QList<int> { last.portAUniverse, last.portBUniverse }), lastUniverses);
    }

    void closingReleasesEveryHandle()
    {
        CSimulatedRig rig;
        CSimulatedInterface& healthy = rig.Attach("Brivane 512", "BVSIM0A00001");
        CSimulatedInterface& broken = rig.Attach("Brivane 512", "BVSIM0A00003");
        CSimulatedInterface& silent = rig.Attach("Brivane 512", "BVSIM0A00002");
        silent.InjectFault(ESimFault::NoReply);
        // The silent interface is attached last because OpenAll() stops at the first failure. It
        // stops before sorting, so the records keep their driver order: 0 healthy, 1 broken, 2
        // silent.
        QVERIFY(!rig.OpenAll()); // silent: unresponsive, handle kept open for its loader
        QVERIFY(rig.manager->Device(2)->unresponsive);
        // With -1 the fault does not wear off after one write, which the loop below relies on.
        broken.InjectFault(ESimFault::WriteFailure, -1);
        const std::array<quint8, 512> levels {};
        // After this many failed writes the manager closes the interface by itself, which brings
        // the open handles from three down to two.
        for (int i = 0; i < CDeviceManager::FailedWritesToClose; ++i)
            rig.manager->SendDmx(1, 0, false, levels.data()); // closed, handle released
        QCOMPARE(rig.driver->OpenHandleCount(), 2);
        healthy.ClearRecords();
        silent.ClearRecords();

        // A closed record whose handle is already gone closes without a second driver close.
        QVERIFY(rig.manager->CloseDevice(1));
        // The record closed earlier stays in the list, whereas closing an open interface removes
        // its record. CloseAll() then clears the list.
        QCOMPARE(rig.manager->DeviceCount(), 3);
        rig.manager->CloseAll();
        QCOMPARE(rig.manager->DeviceCount(), 0);
        QCOMPARE(rig.driver->OpenHandleCount(), 0);
        QCOMPARE(healthy.Requests().constLast().code, quint8(0x82));
        // An unresponsive interface is sent no farewell; its handle is simply released.
        QVERIFY(silent.Requests().isEmpty());
    }

    void closingOneSaysFarewellAndRemovesIt()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 512", "BVSIM0A00001");
        QVERIFY(rig.OpenAll());
        // The fault spoils a single reply. The first close therefore fails and keeps the
        // interface, and the second one gets its farewell answered.
        device.InjectFault(ESimFault::BadChecksum);
        QVERIFY(!rig.manager->CloseDevice(0)); // farewell refused: still listed and open
        QCOMPARE(rig.manager->DeviceCount(), 1);
        QVERIFY(rig.manager->CloseDevice(0));
        QCOMPARE(rig.manager->DeviceCount(), 0);
        QCOMPARE(rig.driver->OpenHandleCount(), 0);
        // With the list empty, index 0 names no record, and closing it returns false.
        QVERIFY(!rig.manager->CloseDevice(0));
    }

    void typeByChoiceOnlyForUnresponsive_data()
    {
        QTest::addColumn<bool>("unresponsive");
        // The choices are numbered differently from the kinds: 1 gives kind 0, 2 gives kind 2 and
        // 3 gives kind 1.
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("kind");
        QTest::newRow("plain") << true << 1 << true << 0;
        QTest::newRow("stand-alone") << true << 2 << true << 2;
        QTest::newRow("second family") << true << 3 << true << 1;
        // A refused choice leaves the record as it was, so the kind is still 0, the same as for
        // the responsive record below.
        QTest::newRow("unknown choice") << true << 4 << false << 0;
        QTest::newRow("responsive record") << false << 3 << false << 0;
    }
    void typeByChoiceOnlyForUnresponsive()
    {
        QFETCH(bool, unresponsive);
        QFETCH(int, choice);
        QFETCH(bool, accepted);
        QFETCH(int, kind);
        CDeviceRecord record(0, 0, FtdiProductOneFamily);
        record.unresponsive = unresponsive;
        QCOMPARE(record.SetTypeByChoice(choice), accepted);
        QCOMPARE(record.Kind(), kind);
        // The number of scenes follows the kind: 255 for the second family, 64 for a stand-alone
        // interface of the first and none for a plain one.
        QCOMPARE(record.SceneCapacity(), kind == 1 ? 255 : kind == 2 ? 64 : 0);
    }

    // Holds only on a machine with no interface plugged in, since this driver looks at the real
    // bus.
    void realDriverFindsNothingWithoutHardware()
    {
        CLibFtdiDriver driver;
        driver.SelectProduct(FtdiProductOneFamily);
        QCOMPARE(driver.DeviceCount(), 0);
        // Starts at a value other than zero to show that a failed Open() resets the caller's
        // handle.
        FtdiHandle handle = 7;
        QVERIFY(driver.Open(0, &handle) != FtdiStatus::Ok);
        QCOMPARE(handle, FtdiHandle(0));
        int waiting = 1;
        // Handle 1 was never opened. The driver has to answer with an error status instead of
        // using it.
        QVERIFY(driver.QueueStatus(1, &waiting) != FtdiStatus::Ok);
        QVERIFY(driver.Close(1) != FtdiStatus::Ok);
    }

    void secretsFromTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("keyVariable");
        QTest::addColumn<QByteArray>("simulated");
        QTest::addColumn<QByteArray>("key"); // empty: none
        const QByteArray hex = "00112233445566778899aabbccddeeff";
        // A null array stands for a variable that is not set; in the key column it means that no
        // key is expected.
        QTest::newRow("unset") << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("32 hex digits") << hex << QByteArray() << QByteArray::fromHex(hex);
        QTest::newRow("upper case, blanks around")
            << QByteArray(" " + hex.toUpper() + "\n") << QByteArray() << QByteArray::fromHex(hex);
        // One digit short. The length is checked, so an incomplete key is refused and not padded.
        QTest::newRow("31 digits") << hex.left(31) << QByteArray() << QByteArray();
        QTest::newRow("not hex") << QByteArray("g" + hex.mid(1)) << QByteArray() << QByteArray();
        QTest::newRow("simulated") << QByteArray() << QByteArray("2")
                                   << SimulatedProtocolSecret(EProtocolSecret::PacketKey);
        // Simulated interfaces use their own key, so a valid key in the environment has to give
        // way to it.
        QTest::newRow("simulated wins")
            << hex << QByteArray("2") << SimulatedProtocolSecret(EProtocolSecret::PacketKey);
        QTest::newRow("simulated, not a number")
            << QByteArray() << QByteArray("two") << QByteArray();
    }
    void secretsFromTheEnvironment()
    {
        QFETCH(QByteArray, keyVariable);
        QFETCH(QByteArray, simulated);
        QFETCH(QByteArray, key);
        auto set = [](const char* name, const QByteArray& value) {
            // Tests for null and not for empty, because a variable set to an empty value is not
            // the same as one that is unset.
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        set("BRIVANE_PROTOCOL_KEY", keyVariable);
        set("BRIVANE_SIMULATED_INTERFACES", simulated);
        const std::optional<QByteArray> found = ProtocolSecret(EProtocolSecret::PacketKey);
        // The loader token's own variable is not set by this test, so a token is expected only
        // when the simulated interfaces supply one. A packet key alone must not bring a token with
        // it.
        const std::optional<QByteArray> token = ProtocolSecret(EProtocolSecret::LoaderToken);
        // Both variables are cleared before the first comparison, since a failing QCOMPARE returns
        // at once and would leave them set for the tests that follow.
        qunsetenv("BRIVANE_PROTOCOL_KEY");
        qunsetenv("BRIVANE_SIMULATED_INTERFACES");
        QCOMPARE(found.value_or(QByteArray()), key);
        // The loader token has a variable of its own.
        QCOMPARE(token.has_value(), !simulated.isEmpty() && key.size() == ProtocolSecretSize);
    }

    // The counterpart of the test above: with only the token's variable set, the token is found
    // and the packet key is not.
    void loaderTokenIsReadApart()
    {
        const QByteArray hex = "ffeeddccbbaa99887766554433221100";
        qputenv("BRIVANE_LOADER_TOKEN", hex);
        const std::optional<QByteArray> token = ProtocolSecret(EProtocolSecret::LoaderToken);
        const std::optional<QByteArray> key = ProtocolSecret(EProtocolSecret::PacketKey);
        qunsetenv("BRIVANE_LOADER_TOKEN");
        QCOMPARE(token.value_or(QByteArray()), QByteArray::fromHex(hex));
        QVERIFY(!key);
    }

    // The line-ups the variable asks for: how many, and whether of the clock family alone.
    void simulatedLineUps_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("clockFamily"); // of them
        // A plain number gives a line-up of both families, here two and two. The word clock gives
        // the second family alone, two of them unless a number follows the colon.
        QTest::newRow("mixed") << QByteArray("4") << 4 << 2;
        QTest::newRow("clock family, three") << QByteArray("clock:3") << 3 << 3;
        QTest::newRow("clock family, two") << QByteArray("clock") << 2 << 2;
        QTest::newRow("clock family, none") << QByteArray("clock:0") << 0 << 0;
        QTest::newRow("clock family, not a number") << QByteArray("clock:x") << 0 << 0;
        // The word has to match exactly; a longer one that merely begins with it gives no
        // interfaces.
        QTest::newRow("clocks") << QByteArray("clocks") << 0 << 0;
    }
    void simulatedLineUps()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, count);
        QFETCH(int, clockFamily);
        qputenv("BRIVANE_SIMULATED_INTERFACES", value);
        const int asked = SimulatedInterfaceCount();
        const bool clockOnly = SimulatedClockFamilyOnly();
        qunsetenv("BRIVANE_SIMULATED_INTERFACES");
        QCOMPARE(asked, count);
        // The driver gets the count and the family as arguments, so the variable can already be
        // cleared by now.
        auto driver = CSimulatedDriver::WithDefaultInterfaces(asked, clockOnly);
        QCOMPARE(driver->InterfaceCount(), count);
        int clocks = 0;
        for (int i = 0; i < driver->InterfaceCount(); ++i)
            clocks += driver->Interface(i).Setup().productId == FtdiProductTwoFamily;
        QCOMPARE(clocks, clockFamily);
    }

    void simulatedInterfacesOnRequest()
    {
        // Set before the manager is constructed, because the default constructor has to find both
        // the simulated driver and its key through this variable.
        qputenv("BRIVANE_SIMULATED_INTERFACES", "3");
        CManualClock clock;
        SetClock(&clock);
        {
            CDeviceManager manager;
            manager.FtdiSelectProduct(FtdiProductOneFamily);
            QCOMPARE(manager.FtdiDeviceCount(), 3);
            // Identify() needs a packet key, so its success shows that the manager obtained the
            // simulated key without being given one.
            for (int i = 0; i < 3; ++i)
                QVERIFY(manager.OpenDevice(i, FtdiProductOneFamily) && manager.Identify(i));
        }
        // The clock is taken away only after the block has destroyed the manager that was using
        // it.
        SetClock(nullptr);
        qunsetenv("BRIVANE_SIMULATED_INTERFACES");
    }
};

BV_TEST_MAIN(TestDeviceManager)
#include "tst_devicemanager.moc"
