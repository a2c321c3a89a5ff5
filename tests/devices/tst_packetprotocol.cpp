/*
 * Checks the bytes exchanged with an interface and the handling of bad exchanges, against a
 * simulated device and clock. The helpers rebuild the expected bytes on their own: enciphered
 * blocks come straight from mbed TLS, checksums from a plain byte sum. The tests pin the cipher
 * first, then sent requests, then what a read does with damaged, split or late replies, and last
 * the failed writes that close a device. Each test that needs a device builds its own rig, so no
 * state passes between tests. Functions ending in _data feed their rows to the test of the same
 * name.
 */
#include "common/bvtest.h"
#include "devices/packetcipher.h"
#include "simulatedrig.h"

#include <mbedtls/aes.h>

namespace {
QByteArray TestKey()
{
    return SimulatedProtocolSecret(EProtocolSecret::PacketKey);
}

// One block enciphered straight through mbed TLS, independent of the packet code.
QByteArray EncipherBlock(const QByteArray& key, const QByteArray& block)
{
    // Single-block ECB fits because the packet code enciphers each 16-byte block by itself, with
    // no chaining. The key and the block must both hold 16 bytes, since mbed TLS reads them
    // through bare pointers.
    mbedtls_aes_context context;
    mbedtls_aes_init(&context);
    mbedtls_aes_setkey_enc(&context, reinterpret_cast<const unsigned char*>(key.constData()), 128);
    unsigned char out[16];
    mbedtls_aes_crypt_ecb(&context, MBEDTLS_AES_ENCRYPT,
        reinterpret_cast<const unsigned char*>(block.constData()), out);
    mbedtls_aes_free(&context);
    return QByteArray(reinterpret_cast<const char*>(out), 16);
}

// Sums the bytes as unsigned values and gives the low 24 bits, high byte first. Without the quint8
// cast a signed char of 0xFF would count as -1, not 255. The 538 summed bytes of a DMX frame reach
// at most 137190, 0x0217E6, so three bytes hold them.
QByteArray Checksum(const QByteArray& packet)
{
    quint32 sum = 0;
    for (const char c : packet)
        sum += quint8(c);
    const char bytes[] = { char((sum >> 16) & 0xFF), char((sum >> 8) & 0xFF), char(sum & 0xFF) };
    return QByteArray(bytes, 3);
}

QByteArray Timing(int a, int b, int c, int d)
{
    const char bytes[] = { char(a), char(b), char(c), char(d) };
    return QByteArray(bytes, 4);
}
}

class TestPacketProtocol : public QObject
{
    Q_OBJECT

private:
    // One identified interface, its request log cleared.
    CSimulatedInterface& Ready(CSimulatedRig& rig)
    {
        CSimulatedInterface& device = rig.Attach("Brivane 1024", "BVSIM0A00001");
        if (!rig.OpenAll())
            qFatal("the interface did not open");
        // Opening has already sent requests; dropping them lets a test count its own from zero.
        device.ClearRecords();
        return device;
    }

private slots:
    // With payload length 0 only the 16 header bytes at offset 10 are enciphered, so the known
    // AES-128 result must appear there.
    void cipherMatchesTheStandardVector()
    {
        const QByteArray key = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
        const QByteArray plain = QByteArray::fromHex("00112233445566778899aabbccddeeff");
        std::array<quint8, Packet::BufferSize> packet {};
        std::memcpy(packet.data() + Packet::CipheredHeaderOffset, plain.constData(), 16);
        CPacketCipher cipher(key);
        cipher.Encipher(packet.data(), 0);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(packet.data()) + 10, 16).toHex(),
            QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a"));
        cipher.Decipher(packet.data(), 0);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(packet.data()) + 10, 16), plain);
    }

    void cipherCoversWholePayloadBlocksOnly_data()
    {
        QTest::addColumn<int>("length");
        // The lengths sit around block edges: 11 and 12 fill no block, 16 fills one, 69 fills four
        // with 5 bytes over, and 535 fills 33 with 7 over.
        for (const int length : { 0, 11, 12, 16, 69, 512, 516, 535 })
            QTest::addRow("%d bytes", length) << length;
    }
    void cipherCoversWholePayloadBlocksOnly()
    {
        QFETCH(int, length);
        QByteArray plain(Packet::BufferSize, '\0');
        for (int i = 0; i < plain.size(); ++i)
            plain[i] = char(i * 7 + 3);
        QByteArray packet = plain;
        // The non-const data() detaches packet from plain, which share one buffer after the copy;
        // otherwise enciphering through the pointer would change the expected bytes too.
        auto* bytes = reinterpret_cast<quint8*>(packet.data());
        CPacketCipher cipher(TestKey());
        cipher.Encipher(bytes, length);

        QCOMPARE(packet.left(10), plain.left(10));
        QCOMPARE(packet.mid(10, 16), EncipherBlock(TestKey(), plain.mid(10, 16)));
        // The division drops a partial block: 69 / 16 is 4, so bytes 26 to 89 must be enciphered
        // and those from 90 on still plain.
        const int blocks = length / 16;
        for (int k = 0; k < blocks; ++k)
            QCOMPARE(
                packet.mid(26 + 16 * k, 16), EncipherBlock(TestKey(), plain.mid(26 + 16 * k, 16)));
        QCOMPARE(packet.mid(26 + 16 * blocks), plain.mid(26 + 16 * blocks));

        cipher.Decipher(bytes, length);
        QCOMPARE(packet, plain);
    }

    // The greeting is the first request a manager sends: all of its bytes are known.
    void firstRequestIsExact()
    {
        // Ready would clear the greeting from the log, so the device is opened by hand here.
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 512", "BVSIM0A00001");
        rig.manager->FtdiSelectProduct(FtdiProductOneFamily);
        QVERIFY(rig.manager->OpenDevice(0, FtdiProductOneFamily));

        QByteArray expected = QByteArray::fromHex("55aa551100 55aaff 0000");
        expected += EncipherBlock(
            TestKey(), QByteArray::fromHex("01 00 00 20 30 80 00 00 00 00 00 00 00 00 02 01"));
        expected += Checksum(expected);
        QCOMPARE(device.LastWrite().toHex(' '), expected.toHex(' '));
    }

    // A frame is 10 plain bytes, a 16-byte enciphered header, 512 levels and 3 checksum bytes, 541
    // in all. The length at offset 8 has its low byte first, so 512, 0x0200, reads 00 02. Port
    // index 1 goes out as port byte 2.
    void dmxFrameLayout()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = Ready(rig);
        std::array<quint8, 512> levels;
        for (int i = 0; i < 512; ++i)
            levels[i] = quint8(i);
        const qint64 start = rig.clock.ElapsedMs();
        QVERIFY(rig.manager->SendDmx(0, 1, false, levels.data()));

        const QByteArray frame = device.LastWrite();
        QCOMPARE(frame.size(), 541);
        QCOMPARE(frame.mid(8, 2).toHex(), QByteArray("0002"));
        QCOMPARE(frame.right(3), Checksum(frame.left(538)));
        const CSimRequest request = device.Requests().constLast();
        QCOMPARE(request.portByte, quint8(2));
        QCOMPARE(request.direction, quint8(0x20));
        QCOMPARE(request.group, quint8(0x10));
        QCOMPARE(request.payload, QByteArray(reinterpret_cast<const char*>(levels.data()), 512));
        QCOMPARE(rig.clock.ElapsedMs(), start); // no pause, no reply awaited
        QVERIFY(device.Requests().size() == 1 && device.RejectedCount() == 0);
    }

    // Opening sends one request with number 1, so 255 frames bring the log to 256 entries. Entry
    // 254 carries 255 and the next one 0, so zero is used after the wrap and not skipped.
    void sequenceStartsAtOneAndWraps()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 512", "BVSIM0A00001");
        rig.manager->FtdiSelectProduct(FtdiProductOneFamily);
        QVERIFY(rig.manager->OpenDevice(0, FtdiProductOneFamily));
        const std::array<quint8, 512> levels {};
        for (int i = 1; i < 256; ++i)
            QVERIFY(rig.manager->SendDmx(0, 0, false, levels.data()));
        QCOMPARE(device.Requests().size(), 256);
        QCOMPARE(device.Requests().first().sequence, quint8(1));
        QCOMPARE(device.Requests()[254].sequence, quint8(255));
        QCOMPARE(device.Requests().last().sequence, quint8(0));
    }

    // A read command under each fault the reader must survive.
    void replyFaults_data()
    {
        QTest::addColumn<ESimFault>("fault");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("handles");
        QTest::newRow("good reply") << ESimFault::None << true << 0 << 1;
        QTest::newRow("stray leading bytes") << ESimFault::StrayLeadingBytes << true << 0 << 1;
        QTest::newRow("reply in pieces") << ESimFault::SplitReply << true << 0 << 1;
        QTest::newRow("bad checksum") << ESimFault::BadChecksum << false << 0 << 1;
        QTest::newRow("bad start mark") << ESimFault::BadStartMark << false << 0 << 1;
        QTest::newRow("oversized length") << ESimFault::OversizedLength << false << 0 << 1;
        QTest::newRow("too few data bytes") << ESimFault::ShortReply << false << 0 << 1;
        // Only a failed write adds to the record's state; a bad or lost reply leaves it at 0.
        QTest::newRow("write fails") << ESimFault::WriteFailure << false << 1 << 1;
        // One lost packet: the interface stays open, its frames going on.
        QTest::newRow("no reply") << ESimFault::NoReply << false << 0 << 1;
    }
    void replyFaults()
    {
        QFETCH(ESimFault, fault);
        QFETCH(bool, read);
        QFETCH(int, state);
        QFETCH(int, handles);
        CSimulatedRig rig;
        CSimulatedInterface& device = Ready(rig);
        // The device and the manager start with different timings, so DmxTiming shows afterwards
        // whether the reply was taken over or the old nines were kept.
        device.SetTiming({ 1, 100, 3, 4 });
        rig.manager->SetDmxTiming({ 9, 9, 9, 9 });
        device.InjectFault(fault);
        const qint64 start = rig.clock.ElapsedMs();

        QCOMPARE(rig.manager->ReadSpeedConfig(0), read);
        const CDeviceRecord& record = *rig.manager->Device(0);
        QCOMPARE(record.state, state);
        QVERIFY(!record.unresponsive);
        QCOMPARE(rig.driver->OpenHandleCount(), handles);
        const std::array<quint8, 4> expected
            = read ? std::array<quint8, 4> { 1, 100, 3, 4 } : std::array<quint8, 4> { 9, 9, 9, 9 };
        QCOMPARE(rig.manager->DmxTiming(), expected);
        if (fault == ESimFault::NoReply)
            QCOMPARE(rig.clock.ElapsedMs() - start, qint64(CDeviceManager::ReplyTimeoutMs));
        // The next exchange works again.
        QVERIFY(rig.manager->ReadSpeedConfig(0));
        QCOMPARE(rig.manager->DmxTiming(), (std::array<quint8, 4> { 1, 100, 3, 4 }));
        QCOMPARE(record.state, 0);
    }

    // Replies given byte for byte, in the pieces they arrive in.
    void scriptedReplies_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<bool>("read");
        const QByteArray reply = SimulatedReply(Timing(5, 90, 7, 8));
        QTest::newRow("whole") << QList<QByteArray> { reply } << true;
        // The first piece ends between the two length bytes at offsets 8 and 9, so the reader must
        // wait for more before it can use the length.
        QTest::newRow("stray bytes, then a header cut before its length")
            << QList<QByteArray> { "\x01\x02" + reply.left(9), reply.mid(9) } << true;
        QTest::newRow("one byte at a time") << [&] {
            QList<QByteArray> bytes;
            for (const char c : reply)
                bytes.append(QByteArray(1, c));
            return bytes;
        }() << true;
        QTest::newRow("trailing bytes after the reply")
            << QList<QByteArray> { reply + "\x55\xAA" } << true;
        // Four timing bytes and 531 fillers make 535 data bytes, the most a reply may carry; the
        // read uses the first four.
        QTest::newRow("the largest reply")
            << QList<QByteArray> { SimulatedReply(Timing(5, 90, 7, 8) + QByteArray(531, 'x')) }
            << true;
        QByteArray wrongMark = reply;
        wrongMark[2] = 0x56;
        QTest::newRow("wrong start mark after 0x55") << QList<QByteArray> { wrongMark } << false;
        QTest::newRow("more bytes than a reply holds, no start mark")
            << QList<QByteArray> { QByteArray(700, '\x01') } << false;
        QByteArray tooLong = SimulatedReply(Timing(5, 90, 7, 8) + QByteArray(531, 'x')) + "x";
        tooLong[8] = char(536 & 0xFF);
        tooLong[9] = char(536 >> 8);
        QTest::newRow("length above the largest reply") << QList<QByteArray> { tooLong } << false;
        QByteArray lengthOnly = reply;
        lengthOnly[8] = char(0xFF);
        lengthOnly[9] = char(0xFF);
        QTest::newRow("length field far beyond the buffer")
            << QList<QByteArray> { lengthOnly } << false;
        QTest::newRow("too few data bytes")
            << QList<QByteArray> { SimulatedReply(Timing(5, 90, 7, 8).left(3)) } << false;
    }
    void scriptedReplies()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(bool, read);
        CSimulatedRig rig;
        CSimulatedInterface& device = Ready(rig);
        rig.manager->SetDmxTiming({ 9, 9, 9, 9 });
        device.ScriptReply(pieces);
        QCOMPARE(rig.manager->ReadSpeedConfig(0), read);
        QCOMPARE(rig.manager->DmxTiming(),
            read ? (std::array<quint8, 4> { 5, 90, 7, 8 })
                 : (std::array<quint8, 4> { 9, 9, 9, 9 }));
        QCOMPARE(rig.manager->Device(0)->state, 0);
    }

    // The rest of a reply that failed is still arriving when the next read goes out: it is
    // dropped, and the read takes its own answer.
    void staleReplyNeverAnswersTheNextRead()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = Ready(rig);
        rig.manager->SetDmxTiming({ 9, 9, 9, 9 });
        // Each reply carries its own numbers, so the last comparison tells whose answer was taken:
        // the leftover one would show 2, 90, 2, 2.
        QByteArray broken = SimulatedReply(Timing(1, 90, 1, 1));
        broken[3] = 0x12;
        device.ScriptReply({ broken, SimulatedReply(Timing(2, 90, 2, 2)) });
        QVERIFY(!rig.manager->ReadSpeedConfig(0));
        device.SetTiming({ 3, 90, 3, 3 });
        QVERIFY(rig.manager->ReadSpeedConfig(0));
        QCOMPARE(rig.manager->DmxTiming(), (std::array<quint8, 4> { 3, 90, 3, 3 }));
    }

    // Failed writes in a row count up in state, one success sets it back to 0, and the tenth
    // failure closes the device: state becomes -1 and the handle 0. Nine failures before a success
    // must not count towards the next ten.
    void tenFailedWritesInARowClose()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = Ready(rig);
        const std::array<quint8, 512> levels {};
        const CDeviceRecord& record = *rig.manager->Device(0);

        device.InjectFault(ESimFault::WriteFailure, 9);
        for (int i = 0; i < 9; ++i)
            QVERIFY(!rig.manager->SendDmx(0, 0, false, levels.data()));
        QCOMPARE(record.state, 9);
        QVERIFY(rig.manager->SendDmx(0, 0, false, levels.data()));
        QCOMPARE(record.state, 0);

        device.InjectFault(ESimFault::WriteFailure, -1);
        for (int i = 0; i < 10; ++i)
            QVERIFY(!rig.manager->SendDmx(0, 0, false, levels.data()));
        QCOMPARE(record.state, -1);
        QCOMPARE(record.handle, FtdiHandle(0));
        QCOMPARE(rig.driver->OpenHandleCount(), 0);

        // Closed: nothing more is written.
        device.InjectFault(ESimFault::None);
        // The fault is already off, so the refusal now comes from the closed state, and the empty
        // log shows that no write was tried.
        device.ClearRecords();
        QVERIFY(!rig.manager->SendDmx(0, 0, false, levels.data()));
        QVERIFY(device.LastWrite().isEmpty());
    }

    // With one interface attached, 1 is the first index past the list. Both calls must refuse
    // before anything is written.
    void badIndexWritesNothing_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("negative") << -1;
        QTest::newRow("past the list") << 1;
    }
    void badIndexWritesNothing()
    {
        QFETCH(int, index);
        CSimulatedRig rig;
        CSimulatedInterface& device = Ready(rig);
        const std::array<quint8, 512> levels {};
        QVERIFY(!rig.manager->SendDmx(index, 0, false, levels.data()));
        QVERIFY(!rig.manager->ReadSpeedConfig(index));
        QVERIFY(device.LastWrite().isEmpty());
    }
};

BV_TEST_MAIN(TestPacketProtocol)
#include "tst_packetprotocol.moc"
