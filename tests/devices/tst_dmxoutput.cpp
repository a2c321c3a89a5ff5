#include "common/bvtest.h"
#include "simulatedrig.h"

using CTiming = std::array<quint8, 4>;
Q_DECLARE_METATYPE(CTiming)

namespace {
// The universe a frame carries: the rig fills universe u with the level u + 1.
QList<int> UniversesOf(const QList<CSimRequest>& frames)
{
    QList<int> universes;
    for (const CSimRequest& frame : frames)
        universes.append(quint8(frame.payload.at(0)) - 1);
    return universes;
}
}

class TestDmxOutput : public QObject
{
    Q_OBJECT

private:
    // Runs output ticks 40 ms apart until the condition holds or the tick budget is spent;
    // returns the longest time a single tick took.
    template <typename Condition> qint64 TickUntil(CSimulatedRig& rig, int maxTicks, Condition done)
    {
        const auto banks = rig.Banks();
        qint64 longest = 0;
        for (int i = 0; i < maxTicks && !done(); ++i) {
            const qint64 start = rig.clock.ElapsedMs();
            rig.manager->OutputTick(banks, false);
            longest = std::max(longest, rig.clock.ElapsedMs() - start);
            rig.clock.Advance(40);
        }
        return longest;
    }

private slots:
    void tickFeedsOutputPortsOnly_data()
    {
        QTest::addColumn<int>("directionA");
        QTest::addColumn<int>("directionB");
        QTest::addColumn<int>("universeA");
        QTest::addColumn<int>("universeB");
        QTest::addColumn<QList<int>>("onPortA");
        QTest::addColumn<QList<int>>("onPortB");
        const int in = CDeviceRecord::DirectionInput, out = CDeviceRecord::DirectionOutput;
        QTest::newRow("both outputs")
            << out << out << 3 << 7 << QList<int> { 3 } << QList<int> { 7 };
        QTest::newRow("B input") << out << in << 3 << 7 << QList<int> { 3 } << QList<int> {};
        QTest::newRow("A input") << in << out << 3 << 7 << QList<int> {} << QList<int> { 7 };
        QTest::newRow("B without universe")
            << out << out << 0 << -1 << QList<int> { 0 } << QList<int> {};
        QTest::newRow("A universe past the last")
            << out << out << 10 << 9 << QList<int> {} << QList<int> { 9 };
        QTest::newRow("unset directions") << 0 << 0 << 1 << 2 << QList<int> {} << QList<int> {};
    }
    void tickFeedsOutputPortsOnly()
    {
        QFETCH(int, directionA);
        QFETCH(int, directionB);
        QFETCH(int, universeA);
        QFETCH(int, universeB);
        QFETCH(QList<int>, onPortA);
        QFETCH(QList<int>, onPortB);
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 1024", "BVSIM0A00001");
        QVERIFY(rig.OpenAll());
        CDeviceRecord& record = *rig.manager->Device(0);
        record.portADirection = directionA;
        record.portBDirection = directionB;
        record.portAUniverse = universeA;
        record.portBUniverse = universeB;
        device.ClearRecords();
        const qint64 start = rig.clock.ElapsedMs();

        rig.manager->OutputTick(rig.Banks(), false);
        QCOMPARE(rig.clock.ElapsedMs(), start); // frames never pause
        QCOMPARE(UniversesOf(device.FramesOnPort(1)), onPortA);
        QCOMPARE(UniversesOf(device.FramesOnPort(2)), onPortB);
        QCOMPARE(device.Requests().size(), onPortA.size() + onPortB.size());
        if (!device.Requests().isEmpty())
            QCOMPARE(device.Requests().first().portByte, quint8(onPortA.isEmpty() ? 2 : 1));
    }

    void tickReachesEveryInterface()
    {
        CSimulatedRig rig;
        CSimulatedInterface& two
            = rig.Attach("VX02-B", "BVSIM0B00001", { 1, 1, 2, 5 }, FtdiProductTwoFamily);
        CSimulatedInterface& one = rig.Attach("Brivane 512", "BVSIM0A00001");
        CSimulatedInterface& inOut = rig.Attach("Brivane 1024", "BVSIM0C00001");
        QVERIFY(rig.OpenAll()); // one: 0; two: 1, 2; inOut: 3, 4
        rig.manager->Device(2)->portADirection = CDeviceRecord::DirectionInput;
        for (CSimulatedInterface* device : { &two, &one, &inOut })
            device->ClearRecords();
        const qint64 start = rig.clock.ElapsedMs();

        rig.manager->OutputTick(rig.Banks(), false);
        QCOMPARE(rig.clock.ElapsedMs(), start);
        QCOMPARE(UniversesOf(one.FramesOnPort(1)), QList<int> { 0 });
        QCOMPARE(UniversesOf(one.FramesOnPort(2)), QList<int> {});
        QCOMPARE(UniversesOf(two.FramesOnPort(1)), QList<int> { 1 });
        QCOMPARE(UniversesOf(two.FramesOnPort(2)), QList<int> { 2 });
        QCOMPARE(UniversesOf(inOut.FramesOnPort(1)), QList<int> {});
        QCOMPARE(UniversesOf(inOut.FramesOnPort(2)), QList<int> { 4 });
        for (CSimulatedInterface* device : { &two, &one, &inOut }) {
            for (const CSimRequest& frame : device->Requests()) {
                QCOMPARE(frame.group, quint8(0x10));
                QCOMPARE(frame.payload.size(), 512);
            }
        }
    }

    void portDirectionCodes_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("directionA");
        QTest::addColumn<int>("directionB");
        QTest::addColumn<int>("code");
        const int in = CDeviceRecord::DirectionInput, out = CDeviceRecord::DirectionOutput;
        QTest::newRow("one port output") << "Brivane 512" << out << 0 << 0x30;
        QTest::newRow("one port input") << "Brivane 512" << in << 0 << 0x31;
        QTest::newRow("stand-alone one port input") << "BV 512 SA" << in << 0 << 0x31;
        QTest::newRow("two outputs") << "Brivane 1024" << out << out << 0x40;
        QTest::newRow("B input") << "Brivane 1024" << out << in << 0x41;
        QTest::newRow("A input") << "Brivane 1024" << in << out << 0x42;
        QTest::newRow("two inputs") << "Brivane 1024" << in << in << 0x43;
    }
    void portDirectionCodes()
    {
        QFETCH(QString, model);
        QFETCH(int, directionA);
        QFETCH(int, directionB);
        QFETCH(int, code);
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach(model, "BVSIM0A00001");
        QVERIFY(rig.OpenAll());
        CDeviceRecord& record = *rig.manager->Device(0);
        record.portADirection = directionA;
        record.portBDirection = directionB;
        QCOMPARE(int(record.PortDirectionCode()), code);

        rig.manager->SetPortDirectionCode(record.PortDirectionCode());
        const qint64 start = rig.clock.ElapsedMs();
        QVERIFY(rig.manager->SendDmxConfig(0));
        QCOMPARE(int(device.PortDirectionCode()), code);
        const CSimRequest request = device.Requests().constLast();
        QCOMPARE(request.code, quint8(0x60));
        QVERIFY(request.payload.isEmpty());
        QCOMPARE(rig.clock.ElapsedMs() - start, CDeviceManager::CommandPauseMs);
    }

    void timingRead_data()
    {
        QTest::addColumn<CTiming>("answered");
        QTest::addColumn<CTiming>("kept");
        QTest::newRow("second below 85 raised")
            << CTiming { 10, 20, 30, 40 } << CTiming { 10, 85, 30, 40 };
        QTest::newRow("second at 84") << CTiming { 0, 84, 0, 0 } << CTiming { 0, 85, 0, 0 };
        QTest::newRow("second at 85") << CTiming { 0, 85, 0, 0 } << CTiming { 0, 85, 0, 0 };
        QTest::newRow("second above") << CTiming { 10, 90, 30, 40 } << CTiming { 10, 90, 30, 40 };
    }
    void timingRead()
    {
        QFETCH(CTiming, answered);
        QFETCH(CTiming, kept);
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 512", "BVSIM0A00001");
        QVERIFY(rig.OpenAll());
        device.SetTiming(answered);
        QVERIFY(rig.manager->ReadSpeedConfig(0));
        QCOMPARE(rig.manager->DmxTiming(), kept);
    }

    void timingSetCarriesFourBytes()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 512", "BVSIM0A00001");
        QVERIFY(rig.OpenAll());
        rig.manager->SetDmxTiming({ 11, 120, 13, 14 });
        QVERIFY(rig.manager->SendSpeedConfig(0));
        const CSimRequest request = device.Requests().constLast();
        QCOMPARE(request.code, quint8(0x50));
        QCOMPARE(request.payload.toHex(), QByteArray("0b780d0e000000000000000000000000"));
        QCOMPARE(device.Timing(), (CTiming { 11, 120, 13, 14 }));
    }

    void triggerCodesComeWithPolledFrames()
    {
        CSimulatedRig rig;
        CSimulatedInterface& answering = rig.Attach("Brivane 1024", "BVSIM0A00001", { 2, 0, 1, 1 });
        CSimulatedInterface& older = rig.Attach("Brivane 1024", "BVSIM0A00002", { 2, 0, 1, 0 });
        QVERIFY(rig.OpenAll());
        answering.SetTriggerCodes({ 3, 5, 7 });
        older.SetTriggerCodes({ 9, 9, 9 });
        answering.ClearRecords();
        older.ClearRecords();

        QVERIFY(rig.manager->OutputTick(rig.Banks(), false).isEmpty());
        const QList<CTriggerCodes> triggers = rig.manager->OutputTick(rig.Banks(), true);
        QCOMPARE(triggers.size(), 1);
        QCOMPARE(triggers[0].device, 0);
        QCOMPARE(triggers[0].codes, (std::array<quint8, 3> { 3, 5, 7 }));
        auto groups = [](const CSimulatedInterface& device) {
            QList<int> found;
            for (const CSimRequest& request : device.Requests())
                found.append(request.group);
            return found;
        };
        QCOMPARE(groups(answering), (QList<int> { 0x10, 0x10, 0x12, 0x10 }));
        QCOMPARE(groups(older), (QList<int> { 0x10, 0x10, 0x10, 0x10 }));
    }

    void lostTriggerReplyKeepsTheCodes()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 512", "BVSIM0A00001", { 2, 0, 1, 4 });
        QVERIFY(rig.OpenAll());
        device.SetTriggerCodes({ 1, 2, 3 });
        QCOMPARE(rig.manager->OutputTick(rig.Banks(), true).size(), 1);
        device.SetTriggerCodes({ 4, 5, 6 });
        device.InjectFault(ESimFault::NoReply);
        QVERIFY(rig.manager->OutputTick(rig.Banks(), true).isEmpty());
        QCOMPARE(rig.manager->TriggerReply(), (std::array<quint8, 3> { 1, 2, 3 }));
        QVERIFY(rig.manager->Device(0)->unresponsive);

        // Never retried: no frames, no reopen.
        device.ClearRecords();
        TickUntil(rig, 300, [] { return false; });
        QVERIFY(device.Requests().isEmpty());
        QCOMPARE(rig.driver->OpenHandleCount(), 1);
    }

    // An interface pulled out and plugged back in (at another place on the bus) resumes
    // with the ports the user set, while the window keeps ticking.
    void unplugThenReplugResumesOutput()
    {
        CSimulatedRig rig;
        CSimulatedInterface& lost = rig.Attach("Brivane 1024", "BVSIM0A00001");
        CSimulatedInterface& other = rig.Attach("Brivane 512", "BVSIM0A00002");
        QVERIFY(rig.OpenAll());
        CDeviceRecord& record = *rig.manager->Device(0);
        record.portBDirection = CDeviceRecord::DirectionInput;
        record.portAUniverse = 6;

        rig.driver->Unplug(lost);
        qint64 longest = TickUntil(rig, 20, [&] { return !record.IsOpen(); });
        QVERIFY(!record.IsOpen());
        QCOMPARE(rig.driver->OpenHandleCount(), 1);
        // Still away at the first retry.
        longest = std::max(longest, TickUntil(rig, 130, [] { return false; }));
        QVERIFY(!record.IsOpen());

        rig.driver->Replug(lost);
        lost.ClearRecords();
        other.ClearRecords();
        longest = std::max(
            longest, TickUntil(rig, 250, [&] { return !lost.FramesOnPort(1).isEmpty(); }));
        QVERIFY(record.IsOpen());
        QVERIFY(longest < CDeviceManager::OpenPauseMs);
        QCOMPARE(rig.manager->DeviceCount(), 2);
        QCOMPARE(rig.manager->Device(0), &record);
        QCOMPARE(record.portBDirection, CDeviceRecord::DirectionInput);
        QCOMPARE(record.portAUniverse, 6);
        QCOMPARE(lost.PortDirectionCode(), quint8(0x41));
        QCOMPARE(UniversesOf(lost.FramesOnPort(1)).constLast(), 6);
        QVERIFY(lost.FramesOnPort(2).isEmpty());
        QVERIFY(other.FrameCount() > 100); // the other interface never stopped
        QCOMPARE(rig.driver->OpenHandleCount(), 2);
    }

    void anotherInterfaceInTheSocketIsNotTakenForTheLostOne()
    {
        CSimulatedRig rig;
        CSimulatedInterface& lost = rig.Attach("Brivane 512", "BVSIM0A00001");
        QVERIFY(rig.OpenAll());
        rig.driver->Unplug(lost);
        TickUntil(rig, 20, [&] { return !rig.manager->IsDeviceOpen(0); });
        CSimulatedInterface::CSetup stranger = lost.Setup();
        stranger.serial = "BVSIM0A00999";
        lost.SetSetup(stranger);
        rig.driver->Replug(lost);
        lost.ClearRecords();

        TickUntil(rig, 400, [] { return false; });
        QVERIFY(!rig.manager->IsDeviceOpen(0));
        QVERIFY(lost.FramesOnPort(1).isEmpty());
        QCOMPARE(rig.manager->Device(0)->serialNumber, 1);
        QCOMPARE(rig.driver->OpenHandleCount(), 0);
    }
};

BV_TEST_MAIN(TestDmxOutput)
#include "tst_dmxoutput.moc"
