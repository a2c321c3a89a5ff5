/*
 * Exercises the request and reply exchange of the interface link against simulated interfaces,
 * with time under the test's control. A test builds a request, then either sends it with Exchange,
 * which can wait for the answer, or with Post, whose answer is fetched later with Collect. The
 * simulated devices decide what comes back, through scripted replies or injected faults, and the
 * manual clock makes timeouts exact. CLinkRig ties clock, driver, link and handles together and
 * counts the event runs that happen during waits.
 */
#include "common/bvtest.h"
#include "devices/interfacelink.h"
#include "simulatedrig.h"

#include <functional>

Q_DECLARE_METATYPE(ELinkResult)

namespace {
// The link gets this key and requestLayout deciphers with it, so both have to take it from here.
QByteArray TestKey()
{
    return SimulatedProtocolSecret(EProtocolSecret::PacketKey);
}

// Copies the reply out of the link. A null pointer becomes an empty array, so a missing reply
// shows up as a failed comparison and not as a read through null.
QByteArray ReplyData(const CInterfaceLink& link, int count)
{
    const quint8* data = link.ReplyData(count);
    return data ? QByteArray(reinterpret_cast<const char*>(data), count) : QByteArray();
}

// A link over simulated interfaces, each opened once, under a manual clock; the pump counts
// how often it let events run and may do more.
struct CLinkRig
{
    explicit CLinkRig(int interfaces = 1, bool withKey = true)
    {
        SetClock(&clock);
        auto owned = std::make_unique<CSimulatedDriver>();
        // The raw pointer is taken before ownership moves into the link, and it is good only while
        // the link lives.
        driver = owned.get();
        driver->SetRecording(true);
        for (int i = 0; i < interfaces; ++i)
            driver->Attach({ "Brivane 512", QStringLiteral("BVSIM0A0000%1").arg(i + 1),
                { 2, 0, 1, 4 }, FtdiProductOneFamily });
        link = std::make_unique<CInterfaceLink>(
            std::move(owned), withKey ? std::optional<QByteArray>(TestKey()) : std::nullopt);
        link->SetEventPump([this] {
            ++pumped;
            if (onPump)
                onPump();
        });
        driver->SelectProduct(FtdiProductOneFamily);
        for (int i = 0; i < interfaces; ++i) {
            FtdiHandle handle = 0;
            driver->Open(i, &handle);
            handles.append(handle);
        }
    }
    ~CLinkRig()
    {
        // The link goes first, while the clock it was made under is still installed. The pointer
        // given to SetClock must then be cleared, because the clock is a member and dies with this
        // rig.
        link.reset();
        SetClock(nullptr);
    }
    CSimulatedInterface& Device(int i = 0) { return driver->Interface(i); }
    // The timing read: the interface answers with its four timing bytes.
    void BuildTimingRead() { link->BuildRead(0x51, Packet::SystemCodeByte, Packet::GroupSystem); }

    CManualClock clock;
    CSimulatedDriver* driver = nullptr; // owned by the link
    std::unique_ptr<CInterfaceLink> link;
    QList<FtdiHandle> handles;
    int pumped = 0;
    std::function<void()> onPump;
};
}

class TestInterfaceLink : public QObject
{
    Q_OBJECT

private slots:
    // What is left in the receive queue by a request that came to nothing (a bad reply whose
    // rest is still arriving) is never taken for the answer to the next request.
    void staleBytesAreNeverTakenForTheNextReply_data()
    {
        QTest::addColumn<QList<QByteArray>>("abandoned");
        const QByteArray stale = SimulatedReply(QByteArray::fromHex("01020304"));
        QByteArray wrongMark = SimulatedReply(QByteArray::fromHex("0a0b0c0d"));
        wrongMark[3] = 0x12;
        QByteArray badSum = SimulatedReply(QByteArray::fromHex("0a0b0c0d"));
        // Flipping all eight bits changes the last byte whatever its value, so this reply is bad
        // for certain. The stale reply queued behind it is well formed and would pass as an answer
        // if it were still there at the next request.
        badSum[badSum.size() - 1] = char(badSum.at(badSum.size() - 1) ^ 0xFF);
        QTest::newRow("wrong start mark, then a whole reply")
            << QList<QByteArray> { wrongMark, stale };
        QTest::newRow("bad checksum, then a whole reply") << QList<QByteArray> { badSum, stale };
        QTest::newRow("more noise than a reply holds, then a whole reply")
            << QList<QByteArray> { QByteArray(700, '\x01'), stale };
    }
    void staleBytesAreNeverTakenForTheNextReply()
    {
        QFETCH(QList<QByteArray>, abandoned);
        CLinkRig rig;
        rig.Device().SetTiming({ 5, 90, 7, 8 });
        rig.Device().ScriptReply(abandoned);
        rig.BuildTimingRead();
        QCOMPARE(rig.link->Exchange(rig.handles[0], true), ELinkResult::BadReply);
        // A failed exchange leaves nothing to read, so even a count of zero gives null.
        QVERIFY(rig.link->ReplyData(0) == nullptr);

        rig.BuildTimingRead();
        QCOMPARE(rig.link->Exchange(rig.handles[0], true), ELinkResult::Done);
        // 05 5a 07 08 is the timing 5, 90, 7, 8 set above. Finding 01 02 03 04 here would mean
        // that the leftover reply had been taken.
        QCOMPARE(ReplyData(*rig.link, 4).toHex(), QByteArray("055a0708"));
    }

    // A request without a reply (a frame) leaves the queue as it is: a reply posted before it
    // on the same handle is still taken.
    void framesLeaveAPostedReplyAlone()
    {
        CLinkRig rig;
        rig.Device().SetTriggerCodes({ 4, 5, 6 });
        // The reply comes in parts, so the first Collect finds it incomplete and stays Pending.
        // The frame is written in that gap, and the second Collect must still end up with the
        // whole 04 05 06.
        rig.Device().InjectFault(ESimFault::SplitReply);
        rig.link->BuildCommand(0, Packet::SystemCodeByte, Packet::GroupDmxTrigger, 0);
        QCOMPARE(rig.link->Post(rig.handles[0]), ELinkResult::Pending);
        QCOMPARE(rig.link->Collect(rig.handles[0]), ELinkResult::Pending);
        rig.link->BuildCommand(0, Packet::SystemCodeByte, Packet::GroupDmx, 0);
        QCOMPARE(rig.link->Exchange(rig.handles[0], false), ELinkResult::Done);
        QCOMPARE(rig.link->Collect(rig.handles[0]), ELinkResult::Done);
        QCOMPARE(ReplyData(*rig.link, 3).toHex(), QByteArray("040506"));
        QVERIFY(!rig.link->HasPosted(rig.handles[0]));
    }

    // A request that waits for its reply drops a reply still posted on the same handle.
    void waitedRequestDropsAPostedReply()
    {
        CLinkRig rig;
        rig.Device().SetTriggerCodes({ 4, 5, 6 });
        rig.Device().SetTiming({ 5, 90, 7, 8 });
        rig.link->BuildCommand(0, Packet::SystemCodeByte, Packet::GroupDmxTrigger, 0);
        QCOMPARE(rig.link->Post(rig.handles[0]), ELinkResult::Pending);
        rig.BuildTimingRead();
        // Both replies are well formed, so only their content tells them apart: the trigger codes
        // start with 04, the timing with 05. HasPosted is false afterwards although the posted
        // reply was never collected.
        QCOMPARE(rig.link->Exchange(rig.handles[0], true), ELinkResult::Done);
        QCOMPARE(ReplyData(*rig.link, 4).toHex(), QByteArray("055a0708"));
        QVERIFY(!rig.link->HasPosted(rig.handles[0]));
    }

    void postedRepliesOfSeveralInterfaces()
    {
        CLinkRig rig(2);
        rig.Device(0).SetTriggerCodes({ 1, 1, 1 });
        rig.Device(1).SetTriggerCodes({ 2, 2, 2 });
        rig.Device(1).InjectFault(ESimFault::NoReply);
        for (const FtdiHandle handle : rig.handles) {
            rig.link->BuildCommand(0, Packet::SystemCodeByte, Packet::GroupDmxTrigger, 0);
            QCOMPARE(rig.link->Post(handle), ELinkResult::Pending);
        }
        // Collecting in the opposite order to posting shows that each handle has its own pending
        // reply: the silent second interface does not hold up the first.
        QCOMPARE(rig.link->Collect(rig.handles[1]), ELinkResult::Pending);
        QCOMPARE(rig.link->Collect(rig.handles[0]), ELinkResult::Done);
        QCOMPARE(ReplyData(*rig.link, 3).toHex(), QByteArray("010101"));

        // Tests both sides of the limit: one millisecond short of it the request is still Pending,
        // and the next millisecond ends it as NoReply and removes the posted entry.
        rig.clock.Advance(CInterfaceLink::ReplyTimeoutMs - 1);
        QCOMPARE(rig.link->Collect(rig.handles[1]), ELinkResult::Pending);
        rig.clock.Advance(1);
        QCOMPARE(rig.link->Collect(rig.handles[1]), ELinkResult::NoReply);
        QVERIFY(!rig.link->HasPosted(rig.handles[1]));
        QCOMPARE(rig.clock.ElapsedMs(), qint64(CInterfaceLink::ReplyTimeoutMs)); // no look waits
    }

    // A reply that does not come keeps the caller waiting the reply wait, during which its
    // events run and no other exchange is let in; a reply that comes at once runs none.
    void longWaitsLetEventsRun()
    {
        CLinkRig rig(2);
        rig.BuildTimingRead();
        QCOMPARE(rig.link->Exchange(rig.handles[0], true), ELinkResult::Done);
        QCOMPARE(rig.pumped, 0);

        QList<ELinkResult> nested;
        QList<bool> nestedWaits;
        // Each event run tries three things while the outer exchange waits. Exchange and Post must
        // both be Refused, hence twice the pump count below, and WaitUntil must return false,
        // hence once the count. None of them may use up time, or the outer wait would not measure
        // exactly ReplyTimeoutMs.
        rig.onPump = [&] {
            rig.BuildTimingRead();
            nested << rig.link->Exchange(rig.handles[1], true) << rig.link->Post(rig.handles[1]);
            nestedWaits << rig.link->WaitUntil(rig.clock.ElapsedMs() + 1000);
        };
        rig.Device(1).ClearRecords();
        rig.Device(0).InjectFault(ESimFault::NoReply);
        const qint64 start = rig.clock.ElapsedMs();
        rig.BuildTimingRead();
        QCOMPARE(rig.link->Exchange(rig.handles[0], true), ELinkResult::NoReply);
        QCOMPARE(rig.clock.ElapsedMs() - start, qint64(CInterfaceLink::ReplyTimeoutMs));
        // Events start only once EventsAfterMs has passed and then run once per EventSliceMs until
        // the timeout. The comparison allows one run more or less at the ends of the wait.
        const int expected = (CInterfaceLink::ReplyTimeoutMs - CInterfaceLink::EventsAfterMs)
            / CInterfaceLink::EventSliceMs;
        QVERIFY2(qAbs(rig.pumped - expected) <= 1, qPrintable(QString::number(rig.pumped)));
        QCOMPARE(nested.count(ELinkResult::Refused), 2 * rig.pumped);
        QCOMPARE(nestedWaits.count(false), rig.pumped);
        QVERIFY(rig.Device(1).Requests().isEmpty());
        QVERIFY(!rig.link->Busy());
    }

    void settleWaitLetsEventsRun()
    {
        CLinkRig rig;
        bool busyInside = false;
        rig.onPump = [&] { busyInside = rig.link->Busy(); };
        const qint64 start = rig.clock.ElapsedMs();
        QVERIFY(rig.link->WaitUntil(start + 2000));
        QCOMPARE(rig.clock.ElapsedMs(), start + 2000);
        // More than 50 runs in 2000 ms means that events get their turn more often than every 40
        // ms on average.
        QVERIFY(rig.pumped > 50);
        QVERIFY(busyInside);
        QVERIFY(!rig.link->Busy());
        rig.pumped = 0;
        QVERIFY(rig.link->Pause(40)); // a command pause is too short to run events
        QCOMPARE(rig.pumped, 0);
    }

    void requestLayout_data()
    {
        QTest::addColumn<bool>("read");
        QTest::addColumn<QByteArray>("header");
        // The two headers differ only in the fourth byte, 20 for a write and 10 for a read. The
        // 0x80 handed to the builders turns up as the sixth byte.
        QTest::newRow("write") << false
                               << QByteArray::fromHex(
                                      "01 00 00 20 30 80 00 00 00 00 00 00 00 00 02 01");
        QTest::newRow("read") << true
                              << QByteArray::fromHex(
                                     "01 00 00 10 30 80 00 00 00 00 00 00 00 00 02 01");
    }
    void requestLayout()
    {
        QFETCH(bool, read);
        QFETCH(QByteArray, header);
        CLinkRig rig;
        if (read)
            rig.link->BuildRead(0x80, Packet::SystemCodeByte, Packet::GroupSystem);
        else
            rig.link->BuildCommand(0x80, Packet::SystemCodeByte, Packet::GroupSystem, 0);
        QCOMPARE(rig.link->Exchange(rig.handles[0], false), ELinkResult::Done);
        const QByteArray sent = rig.Device().LastWrite();
        // A request without data is exactly Packet::Overhead bytes long. Its first ten bytes are
        // compared as sent, so they travel unenciphered, while the 16 header bytes after them can
        // be compared only once deciphered.
        QCOMPARE(sent.size(), Packet::Overhead);
        QCOMPARE(sent.left(10).toHex(), QByteArray("55aa55110055aaff0000"));
        std::array<quint8, Packet::BufferSize> packet {};
        std::memcpy(packet.data(), sent.constData(), sent.size());
        CPacketCipher(TestKey()).Decipher(packet.data(), 0);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(packet.data()) + 10, 16).toHex(),
            header.toHex());
    }

    void withoutKeyNothingIsWritten()
    {
        // The rig passes no key at all here. Both ways of sending must refuse before the driver
        // sees a single byte.
        CLinkRig rig(1, false);
        rig.BuildTimingRead();
        QCOMPARE(rig.link->Exchange(rig.handles[0], true), ELinkResult::Refused);
        QCOMPARE(rig.link->Post(rig.handles[0]), ELinkResult::Refused);
        QVERIFY(rig.Device().LastWrite().isEmpty());
    }
};

BV_TEST_MAIN(TestInterfaceLink)
#include "tst_interfacelink.moc"
