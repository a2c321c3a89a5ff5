/*
 * Drives the device manager's output tick, its port and timing configuration and its recovery of
 * lost interfaces against simulated devices, with no hardware and no real waiting. A test attaches
 * interfaces to a rig, opens them, changes the manager's records or injects a fault, then calls
 * OutputTick and inspects the requests each simulated device recorded. Time is the rig's own
 * clock: a test moves it on between ticks, so any time that passes inside a call is a pause made
 * by the code under test. Requests made while opening are recorded too, which is why most tests
 * clear the records before the part they measure.
 */
#include "base/clock.h"
#include "common/bvtest.h"
#include "simulatedrig.h"

using CTiming = std::array<quint8, 4>;
// The alias keeps the comma of std::array<quint8, 4> out of macro arguments, where the
// preprocessor would split it. The metatype declaration lets the type serve as a test data column
// with addColumn and QFETCH.
Q_DECLARE_METATYPE(CTiming)

namespace {

// The universe a frame carries: the rig fills universe u with the level u + 1.
QList<int> UniversesOf(const QList<CSimRequest>& frames)
{
    QList<int> universes;
    // A frame whose first byte is 7 gives universe 6. A dark frame, first byte 0, would give -1
    // and so match no real universe. Each payload must hold at least one byte, since at(0) has no
    // fallback.
    for (const CSimRequest& frame : frames)
        universes.append(quint8(frame.payload.at(0)) - 1);
    return universes;
}
}

// Qt Test runs the private slots as tests and pairs each with the slot of the same name ending in
// _data, which supplies its rows. TickUntil sits outside the slots section so that it is not run
// as a test. Each test builds its own rig, so no device state passes from one to the next.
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
        // The condition is tested before each tick, so one that already holds costs no tick and
        // the result is 0. A condition that returns false throughout runs the full budget, which
        // tests use to let a fixed time pass.
        for (int i = 0; i < maxTicks && !done(); ++i) {
            const qint64 start = rig.clock.ElapsedMs();
            rig.manager->OutputTick(banks, false);
            // Measured before the clock is moved on, so the 40 ms between ticks are not counted. A
            // result of 0 means that no tick paused at all.
            longest = std::max(longest, rig.clock.ElapsedMs() - start);
            rig.clock.Advance(TickMs);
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
        // Universe -1 means that none is assigned: the port is an output and still gets no frame.
        QTest::newRow("B without universe")
            << out << out << 0 << -1 << QList<int> { 0 } << QList<int> {};
        // The last universe is 9, so 10 is the first index out of range. That port is skipped
        // without harm to the other, which still sends universe 9.
        QTest::newRow("A universe past the last")
            << out << out << 10 << 9 << QList<int> {} << QList<int> { 9 };
        // Direction 0 is neither input nor output, and such a port must stay silent even with a
        // valid universe.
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
        // The directions are changed in the record alone and no configuration is sent, so the
        // result shows that the tick goes by the record. Clearing the device's records afterwards
        // drops the requests from the opening.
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
        // The total catches anything sent beside the expected frames, such as a configuration
        // request or a frame for a third port.
        QCOMPARE(device.Requests().size(), onPortA.size() + onPortB.size());
        // Port A is served before port B, so the first request names port 2 only when A has
        // nothing to send. The check on emptiness is needed because first() must not be called on
        // an empty list.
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
        // Attached as two, one, inOut but numbered one, two, inOut: universes follow the manager's
        // order of devices and not the order of attaching. Each port takes the next free universe,
        // so index 2 below is inOut, with universes 3 and 4.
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
        // All requests are looked at, not just those found by port, so a tick that sent anything
        // other than full 512-byte frames would fail here.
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
        // A one-port model starts from 0x30 and adds 1 for input. The direction of port B plays no
        // part and is left at 0.
        QTest::newRow("one port output") << "Brivane 512" << out << 0 << 0x30;
        QTest::newRow("one port input") << "Brivane 512" << in << 0 << 0x31;
        QTest::newRow("stand-alone one port input") << "BV 512 SA" << in << 0 << 0x31;
        // A two-port model starts from 0x40, adds 1 when B is an input and 2 when A is. Both
        // inputs give 0x40 + 1 + 2 = 0x43.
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

        // SendDmxConfig takes only the device index, so the code has to be given to the manager
        // before the call.
        rig.manager->SetPortDirectionCode(record.PortDirectionCode());
        const qint64 start = rig.clock.ElapsedMs();
        QVERIFY(rig.manager->SendDmxConfig(0));
        QCOMPARE(int(device.PortDirectionCode()), code);
        const CSimRequest request = device.Requests().constLast();
        QCOMPARE(request.code, quint8(0x60));
        // The payload is empty, so the direction code the device now holds did not travel there.
        QVERIFY(request.payload.isEmpty());
        // Unlike a frame, a configuration command sent this way costs one full command pause. It
        // must therefore not be used inside the output tick, which other tests require to take no
        // time.
        QCOMPARE(rig.clock.ElapsedMs() - start, CDeviceManager::CommandPauseMs);
    }

    void timingRead_data()
    {
        QTest::addColumn<CTiming>("answered");
        QTest::addColumn<CTiming>("kept");
        // Only the second value has a lower limit when read: 20 becomes 85, while the others pass
        // unchanged, even at 0. The rows with 84 and 85 pin the limit from both sides.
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
        // Set after the opening, so the values compared below can only come from this read.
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
        // The four values come first, one byte each: 11, 120, 13 and 14 are 0b, 78, 0d and 0e.
        // Zeros fill the rest of the payload.
        QCOMPARE(request.payload.toHex(), QByteArray("0b780d0e000000000000000000000000"));
        // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the commas inside them would otherwise split the macro's arguments.
        QCOMPARE(device.Timing(), (CTiming { 11, 120, 13, 14 }));
    }

    void triggerCodesComeWithPolledFrames()
    {
        CSimulatedRig rig;
        // The two setups differ only in the last number. With 1 the interface is polled for its
        // trigger codes, with 0 it must never be asked.
        CSimulatedInterface& answering = rig.Attach("Brivane 1024", "BVSIM0A00001", { 2, 0, 1, 1 });
        CSimulatedInterface& older = rig.Attach("Brivane 1024", "BVSIM0A00002", { 2, 0, 1, 0 });
        QVERIFY(rig.OpenAll());
        answering.SetTriggerCodes({ 3, 5, 7 });
        // Given codes of its own, so that a poll sent to it by mistake could show up in the
        // result.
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
        // The first tick sends a plain frame to each of the two ports. In the second the polled
        // frame, group 0x12, takes the place of port A's plain one, so polling adds no request.
        // The older interface gets four plain frames.
        QCOMPARE(groups(answering), (QList<int> { 0x10, 0x10, 0x12, 0x10 }));
        QCOMPARE(groups(older), (QList<int> { 0x10, 0x10, 0x10, 0x10 }));
    }

    // During live play (a trigger poll on every fifth tick) an interface whose trigger replies
    // go missing keeps its frames on every tick: a lost packet never darkens its universe. One
    // pulled out is lost and brought back, its output resuming. The other interface never
    // misses a frame and no tick waits at all.
    void missedRepliesDuringLivePlay_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("losses");
        QTest::addColumn<int>("darkTicks"); // the longest run of ticks without a frame
        QTest::newRow("one miss") << "miss" << 400 << 0 << 0;
        QTest::newRow("three in a row") << "three" << 1200 << 0 << 0;
        // Pulled out at tick 10 and put back at tick 260: 250 ticks of 40 ms are ten seconds. The
        // -1 leaves the length of the dark run unchecked, since it depends on when the retries
        // fall.
        QTest::newRow("unplugged for ten seconds") << "unplug" << 800 << 1 << -1;
        QTest::newRow("one in a hundred") << "every100" << 5000 << 0 << 0;
    }
    void missedRepliesDuringLivePlay()
    {
        QFETCH(QString, fault);
        QFETCH(int, ticks);
        QFETCH(int, losses);
        QFETCH(int, darkTicks);
        CSimulatedRig rig;
        CSimulatedInterface& flaky = rig.Attach("Brivane 1024", "BVSIM0A00001", { 2, 0, 1, 4 });
        CSimulatedInterface& steady = rig.Attach("Brivane 512", "BVSIM0A00002", { 2, 0, 1, 4 });
        QVERIFY(rig.OpenAll());
        CDeviceRecord& record = *rig.manager->Device(0);
        // With B as an input, one frame per tick is all this interface can get, which makes the
        // count of dark ticks exact. The change is made in the record alone, so the device learns
        // of it only when a reopen sends the port directions.
        record.portBDirection = CDeviceRecord::DirectionInput;
        record.portAUniverse = 6;
        flaky.SetTriggerCodes({ 1, 2, 3 });
        steady.SetTriggerCodes({ 7, 7, 7 });
        flaky.ClearRecords();
        steady.ClearRecords();
        const auto banks = rig.Banks();

        qint64 longest = 0;
        int lost = 0;
        int resumed = 0;
        bool wasOpen = true;
        bool awaitingFrames = false;
        int dark = 0;
        int darkest = 0;
        // Used as an optional value: it is empty until the first codes arrive from device 0 and
        // then holds just the newest ones.
        QList<CTriggerCodes> lastFromFlaky;
        for (int tick = 0; tick < ticks; ++tick) {
            // Polls fall on ticks 4, 9, 14 and so on, so two have been answered before the fault
            // is set and the next comes four ticks after it.
            if (tick == 10) {
                if (fault == "miss")
                    flaky.InjectFault(ESimFault::NoReply);
                else if (fault == "three")
                    flaky.InjectFault(ESimFault::NoReply, 3);
                else if (fault == "every100")
                    flaky.InjectFaultEvery(ESimFault::NoReply, 100);
                else
                    rig.driver->Unplug(flaky);
            }
            if (fault == "unplug" && tick == 260)
                rig.driver->Replug(flaky);
            const int framesBefore = flaky.FrameCount();
            const qint64 start = rig.clock.ElapsedMs();
            const QList<CTriggerCodes> triggers = rig.manager->OutputTick(banks, tick % 5 == 4);
            longest = std::max(longest, rig.clock.ElapsedMs() - start);
            for (const CTriggerCodes& trigger : triggers) {
                if (trigger.device == 0)
                    lastFromFlaky = { trigger };
            }
            // Counts changes from open to closed between the ends of two ticks, so an interface
            // that stays away for many ticks counts as one loss.
            if (wasOpen && !record.IsOpen()) {
                ++lost;
                awaitingFrames = true;
            }
            // The first new frame after a loss counts as the return. Clearing the flag keeps later
            // frames from being counted again, so losses and returns can be compared one to one.
            if (awaitingFrames && flaky.FrameCount() > framesBefore) {
                ++resumed;
                awaitingFrames = false;
            }
            // Ticks with frame, none, none, frame give 0, 1, 2, 0, and the longest run is 2, or
            // 0.08 s.
            dark = flaky.FrameCount() > framesBefore ? 0 : dark + 1;
            darkest = std::max(darkest, dark);
            wasOpen = record.IsOpen();
            rig.clock.Advance(TickMs);
        }

        qInfo("%s: %.2f s without a frame at most", qPrintable(fault), darkest * TickMs / 1000.0);
        QCOMPARE(longest, qint64(0));
        // One output port, one frame per tick: the polled frames count as frames too, so the total
        // must equal the number of ticks exactly.
        QCOMPARE(steady.FrameCount(), ticks);
        QVERIFY(!record.unresponsive);
        QCOMPARE(lost, losses);
        QCOMPARE(resumed, losses);
        if (darkTicks >= 0)
            QCOMPARE(darkest, darkTicks);
        QVERIFY(record.IsOpen());
        if (record.IsOpen()) {
            // The frames carry the universe the user gave, and the ports stayed as set.
            QCOMPARE(UniversesOf(flaky.FramesOnPort(1)).constLast(), 6);
            if (losses > 0) // sent again by the reopen
                QCOMPARE(flaky.PortDirectionCode(), quint8(0x41));
            QCOMPARE(lastFromFlaky.size(), 1);
            QCOMPARE(lastFromFlaky[0].codes, (std::array<quint8, 3> { 1, 2, 3 }));
        }
        QVERIFY(flaky.FramesOnPort(2).isEmpty());
        QCOMPARE(rig.driver->OpenHandleCount(), record.handle ? 2 : 1);
    }

    // A greeting lost while the interfaces are opened costs that interface a few seconds, not
    // the session: the tick greets it again, identifies it, and its frames start. One that
    // never answers stays listed for its firmware loader, its handle kept open, and is greeted
    // again now and then.
    void aSilentInterfaceAtStartIsGreetedAgain_data()
    {
        QTest::addColumn<int>("misses"); // -1: it never answers
        QTest::newRow("the greeting lost") << 1;
        QTest::newRow("never answers") << -1;
    }
    void aSilentInterfaceAtStartIsGreetedAgain()
    {
        QFETCH(int, misses);
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 512", "BVSIM0A00001");
        device.InjectFault(ESimFault::NoReply, misses);
        // Opening reports failure when an interface does not answer, yet the interface keeps its
        // place in the manager's list, so Device(0) is valid below.
        QVERIFY(!rig.OpenAll());
        CDeviceRecord& record = *rig.manager->Device(0);
        QVERIFY(record.unresponsive);
        // Drops the greeting that went unanswered, so that the count further down covers only
        // those sent by the ticks.
        device.ClearRecords();
        const auto banks = rig.Banks();
        int firstFrame = -1;
        // At most 1000 ticks of 40 ms, which is 40 s, and the loop ends at the first frame. The
        // row that never answers runs the whole time.
        for (int tick = 0; tick < 1000 && firstFrame < 0; ++tick) {
            rig.manager->OutputTick(banks, false);
            if (device.FrameCount() > 0)
                firstFrame = tick;
            rig.clock.Advance(TickMs);
        }
        int greetings = 0;
        for (const CSimRequest& request : device.Requests())
            greetings += request.group == Packet::GroupSystem && request.code == 0x80;
        qInfo("first frame after %.2f s (-1: none in 40 s)",
            firstFrame < 0 ? -1.0 : firstFrame * TickMs / 1000.0);
        if (misses < 0) {
            QCOMPARE(firstFrame, -1);
            QVERIFY(record.unresponsive);
            QVERIFY(record.handle != 0);
            QCOMPARE(rig.driver->OpenHandleCount(), 1);
            // Three greetings or more in 40 s show that the manager keeps trying and does not give
            // up after one repeat.
            QVERIFY(greetings >= 3);
            return;
        }
        QCOMPARE(greetings, 1);
        // ReopenState is negative, and with its sign turned it is the length of the countdown in
        // ticks. The 20 ticks on top, 0.8 s, leave room for the greeting, the identification and
        // the port directions.
        QVERIFY(firstFrame > 0 && firstFrame < -CDeviceRecord::ReopenState + 20);
        QVERIFY(!record.unresponsive);
        QVERIFY(record.identified);
        // The opening got no answer, so the name shows that the tick did the identification. It is
        // the model followed by the last six characters of the serial BVSIM0A00001.
        QCOMPARE(record.longName, QStringLiteral("Brivane 512 A00001"));
        QVERIFY(record.saConfig);
        QCOMPARE(rig.driver->OpenHandleCount(), 1);
    }

    // A lost interface is brought back over several ticks: the settle pause, then the greeting,
    // the identification and the port directions, one request at a time and each a tick
    // after the last answer, before its frames resume.
    void reopenSpeaksOneRequestPerStep()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 512", "BVSIM0A00001");
        QVERIFY(rig.OpenAll());
        // Set after the first opening, so only the reopen meets a device that needs this long to
        // start.
        rig.driver->SetStartUpMs(CDeviceManager::OpenPauseMs);
        device.SetTriggerCodes({ 1, 2, 3 });
        const auto banks = rig.Banks();
        rig.driver->Unplug(device);
        // Unplugging does not close the device by itself. A later tick has to notice the loss, and
        // the countdown checked below starts from there.
        for (int tick = 0; tick < 20 && rig.manager->IsDeviceOpen(0); ++tick)
            rig.manager->OutputTick(banks, false);
        QVERIFY(!rig.manager->IsDeviceOpen(0));
        rig.driver->Replug(device);
        device.ClearRecords();

        QList<int> requestTicks;
        int firstFrameTick = -1;
        for (int tick = 0; tick < 250 && firstFrameTick < 0; ++tick) {
            // Comparing the number of requests before and after the tick tells in which tick
            // something was said. A tick that sends nothing leaves no entry.
            const int before = int(device.Requests().size());
            rig.manager->OutputTick(banks, false);
            if (device.Requests().size() > before) {
                const CSimRequest& last = device.Requests().constLast();
                if (last.group == Packet::GroupDmx)
                    firstFrameTick = tick;
                else
                    requestTicks.append(tick);
            }
            rig.clock.Advance(TickMs);
        }
        QStringList spoken;
        // Each request is written as group/code/direction in hexadecimal. The greeting comes first
        // as 30/80/20, then three identification requests, and the port directions last as
        // 30/60/20.
        for (const CSimRequest& request : device.Requests()) {
            if (request.group != Packet::GroupDmx)
                spoken << QStringLiteral("%1/%2/%3")
                              .arg(request.group, 2, 16)
                              .arg(request.code, 2, 16)
                              .arg(request.direction, 2, 16);
        }
        QCOMPARE(
            spoken, (QStringList { "30/80/20", "30/71/10", "30/41/10", "40/41/10", "30/60/20" }));
        QCOMPARE(device.PortDirectionCode(), quint8(0x30));
        // Five ticks for five requests prove that no tick sent two, because such a tick would have
        // been entered once and made this list shorter.
        QCOMPARE(requestTicks.size(), 5);
        // The countdown, then the settle pause of a real interface, then a step every two
        // ticks; the frames start on the tick after the last answer is taken.
        const int settleTicks = CDeviceManager::OpenPauseMs / TickMs;
        // With the first request at tick n, the others fall on n + 2, n + 4, n + 6 and n + 8, and
        // the first frame on n + 10. A change to the countdown or to the steps of the reopen moves
        // these numbers.
        QCOMPARE(requestTicks[0], -CDeviceRecord::ReopenState - 2 + settleTicks);
        for (int i = 1; i < requestTicks.size(); ++i)
            QCOMPARE(requestTicks[i] - requestTicks[i - 1], 2);
        QCOMPARE(firstFrameTick, requestTicks.constLast() + 2);
        QVERIFY(device.RejectedCount() == 0);
    }

    // A trigger reply that comes in pieces is taken when whole, a tick later; frames go on
    // meanwhile and no new poll is asked while one is out.
    void slowTriggerReplyIsTakenLater()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 512", "BVSIM0A00001", { 2, 0, 1, 4 });
        QVERIFY(rig.OpenAll());
        device.SetTriggerCodes({ 9, 8, 7 });
        device.InjectFault(ESimFault::SplitReply);
        device.ClearRecords();
        const auto banks = rig.Banks();
        QVERIFY(rig.manager->OutputTick(banks, true).isEmpty());
        // This tick does not poll, so the codes it returns can only be the late answer to the poll
        // before it.
        const QList<CTriggerCodes> later = rig.manager->OutputTick(banks, false);
        QCOMPARE(later.size(), 1);
        QCOMPARE(later[0].codes, (std::array<quint8, 3> { 9, 8, 7 }));
        QList<int> groups;
        for (const CSimRequest& request : device.Requests())
            groups.append(request.group);
        // One request per tick: the polled frame, then a plain one. The unfinished reply neither
        // held back the second frame nor caused another poll.
        QCOMPARE(groups, (QList<int> { 0x12, 0x10 }));
        QVERIFY(rig.manager->IsDeviceOpen(0));
    }

    // A trigger reply that fails its checksum is dropped: the codes keep their values and the
    // interface stays open.
    void badTriggerReplyKeepsTheCodes()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 512", "BVSIM0A00001", { 2, 0, 1, 4 });
        QVERIFY(rig.OpenAll());
        device.SetTriggerCodes({ 1, 2, 3 });
        // A good poll first, so that there are known codes to keep when the next reply is dropped.
        QCOMPARE(rig.manager->OutputTick(rig.Banks(), true).size(), 1);
        device.SetTriggerCodes({ 4, 5, 6 });
        device.InjectFault(ESimFault::BadChecksum);
        QVERIFY(rig.manager->OutputTick(rig.Banks(), true).isEmpty());
        QCOMPARE(rig.manager->TriggerReply(), (std::array<quint8, 3> { 1, 2, 3 }));
        QVERIFY(rig.manager->IsDeviceOpen(0));
        // The fault spoils a single reply. The next poll is answered and its new codes are taken,
        // without a reopen in between.
        QCOMPARE(rig.manager->OutputTick(rig.Banks(), true).size(), 1);
        QCOMPARE(rig.manager->TriggerReply(), (std::array<quint8, 3> { 4, 5, 6 }));
    }

    // An interface pulled out and plugged back in (at another place on the bus) resumes
    // with the ports the user set, while the window keeps ticking; the link listener hears
    // of its loss and of its return, once each.
    void unplugThenReplugResumesOutput()
    {
        CSimulatedRig rig;
        CSimulatedInterface& lost = rig.Attach("Brivane 1024", "BVSIM0A00001");
        CSimulatedInterface& other = rig.Attach("Brivane 512", "BVSIM0A00002");
        QVERIFY(rig.OpenAll());
        // The reference is held across the loss and the return, which works only while the manager
        // reuses the same record. The comparison of addresses near the end checks this.
        CDeviceRecord& record = *rig.manager->Device(0);
        record.portBDirection = CDeviceRecord::DirectionInput;
        record.portAUniverse = 6;
        int told = 0;
        rig.manager->SetLinkListener([&] { ++told; });

        rig.driver->Unplug(lost);
        qint64 longest = TickUntil(rig, 20, [&] { return !record.IsOpen(); });
        QVERIFY(!record.IsOpen());
        QCOMPARE(told, 1);
        // The handle of the lost interface is closed when the loss is noticed, leaving only that
        // of the other one.
        QCOMPARE(rig.driver->OpenHandleCount(), 1);
        // Still away at the first retry.
        longest = std::max(longest, TickUntil(rig, 130, [] { return false; }));
        QVERIFY(!record.IsOpen());
        // 130 ticks, or 5.2 s, have passed with the interface away. Retries that fail are not
        // reported, so the listener still has just the one call for the loss.
        QCOMPARE(told, 1);

        rig.driver->Replug(lost);
        lost.ClearRecords();
        other.ClearRecords();
        longest = std::max(
            longest, TickUntil(rig, 250, [&] { return !lost.FramesOnPort(1).isEmpty(); }));
        QVERIFY(record.IsOpen());
        QCOMPARE(told, 2);
        // The settle pause of the reopen must be spread over ticks. A tick that waited it out in
        // one go would take at least OpenPauseMs and freeze the output to the other interface.
        QVERIFY(longest < CDeviceManager::OpenPauseMs);
        QCOMPARE(rig.manager->DeviceCount(), 2);
        QCOMPARE(rig.manager->Device(0), &record);
        QCOMPARE(record.portBDirection, CDeviceRecord::DirectionInput);
        QCOMPARE(record.portAUniverse, 6);
        QCOMPARE(lost.PortDirectionCode(), quint8(0x41));
        QCOMPARE(UniversesOf(lost.FramesOnPort(1)).constLast(), 6);
        QVERIFY(lost.FramesOnPort(2).isEmpty());
        // Counted from the replug. At one frame per tick, more than 100 frames cover over 4 s of
        // the reopen.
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
        // A copy of the setup with another serial: the same model in the same socket, so the
        // serial is all that tells the two apart.
        CSimulatedInterface::CSetup stranger = lost.Setup();
        stranger.serial = "BVSIM0A00999";
        lost.SetSetup(stranger);
        rig.driver->Replug(lost);
        lost.ClearRecords();

        // 400 ticks, or 16 s, give the retries time to come across the stranger and turn it down.
        TickUntil(rig, 400, [] { return false; });
        QVERIFY(!rig.manager->IsDeviceOpen(0));
        QVERIFY(lost.FramesOnPort(1).isEmpty());
        // The record keeps the number of the interface it was made for, 1 from BVSIM0A00001, and
        // does not take over the stranger's. The handle count of 0 shows that nothing opened
        // during the search stays open.
        QCOMPARE(rig.manager->Device(0)->serialNumber, 1);
        QCOMPARE(rig.driver->OpenHandleCount(), 0);
    }
};

// The .moc file is included after the class because a Q_OBJECT class defined in a .cpp file needs
// its generated code compiled in the same file.
BV_TEST_MAIN(TestDmxOutput)
#include "tst_dmxoutput.moc"
