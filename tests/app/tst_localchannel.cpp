/*
 * Checks how a text is framed for a local socket and how sending and receiving that frame behave
 * with good, damaged and slow peers. The table-driven tests compare ids, keys and frame bytes with
 * literal values. The receiving tests put bytes on one end of a connected socket pair and read
 * them from the other, in one thread and without an event loop. A second helper feeds a frame
 * slowly from its own thread, and by how much of it was written the tests tell whether the
 * receiver, or the server's destructor, waited for the whole frame.
 */
#include "app/localchannel.h"
#include "app/threadedlocalserver.h"
#include "common/bvtest.h"

#include <QLocalSocket>
#include <atomic>
#include <chrono>
#include <memory>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Two connected local sockets in this process: what one end writes, the other can read
// without an event loop running on either side.
struct SocketPair
{
    SocketPair()
    {
        // If no pair can be made, both sockets stay unconnected, so WriteRaw or the calls under
        // test fail instead of reading something meaningless.
        int fds[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
            return;
        sender.setSocketDescriptor(fds[0]);
        receiver.setSocketDescriptor(fds[1]);
    }

    bool WriteRaw(const QByteArray& bytes)
    {
        // Writes to the descriptor itself, past QLocalSocket's own write buffer, so the bytes are
        // readable at the other end on return. A partial write counts as a failure.
        return ::write(sender.socketDescriptor(), bytes.constData(), bytes.size()) == bytes.size();
    }

    QLocalSocket sender;
    QLocalSocket receiver;
};

// A peer that writes a frame of a 100-character text a byte every 50 ms (10 s for the whole
// frame) on its own thread, until it is done or told to stop.
class CTrickler
{
public:
    // The descriptor is only borrowed: the socket that owns it has to outlive this object, which
    // the tests ensure by declaring the trickler after the socket.
    explicit CTrickler(qintptr descriptor)
        : m_frame(LocalChannel::EncodeFrame(QString(100, 'x')))
        , m_thread([this, descriptor] {
            for (const char byte : m_frame) {
                // The stop flag is looked at before each byte, so the destructor's join waits for
                // little more than one 50 ms pause.
                if (m_stop || ::write(int(descriptor), &byte, 1) != 1)
                    return;
                ++m_written;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        })
    {
    }
    ~CTrickler()
    {
        m_stop = true;
        m_thread.join();
    }
    // The whole frame was written.
    bool Done() const { return m_written == m_frame.size(); }

private:
    const QByteArray m_frame;
    std::atomic<bool> m_stop = false;
    std::atomic<qsizetype> m_written = 0;
    // Declared last because members are initialised in this order and the thread uses the three
    // above as soon as it starts.
    std::thread m_thread;
};

}

class TestLocalChannel : public QObject
{
    Q_OBJECT

private slots:
    void key_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("cleanId");
        QTest::addColumn<QString>("key");
        QTest::newRow("program id") << "Brivane"
                                    << "Brivane"
                                    << "_sa_Brivane_76786c6f67696e";
        // Only the letters A-Z in either case and the digits survive cleaning. When nothing is
        // left, as here and for the empty id, a fixed id takes its place.
        QTest::newRow("punctuation only") << "!-_ ."
                                          << "SADEFAULTKEY"
                                          << "_sa_SADEFAULTKEY_76786c6f67696e";
        QTest::newRow("empty") << ""
                               << "SADEFAULTKEY"
                               << "_sa_SADEFAULTKEY_76786c6f67696e";
        QTest::newRow("mixed") << "a-b c_9"
                               << "abc9"
                               << "_sa_abc9_76786c6f67696e";
        QTest::newRow("letters outside A-Z") << "Zoë/Ærø"
                                             << "Zor"
                                             << "_sa_Zor_76786c6f67696e";
    }

    void key()
    {
        QFETCH(QString, id);
        QFETCH(QString, cleanId);
        QFETCH(QString, key);
        QCOMPARE(LocalChannel::CleanId(id), cleanId);
        QCOMPARE(LocalChannel::KeyForId(cleanId), key);
    }

    void encodeFrame_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("frame");
        // A frame is a big-endian 32-bit body length, a 32-bit count of text bytes, then UTF-16
        // text. "ab" takes 4 bytes of text, so its body is 4 + 4 = 8. A count of ffffffff marks a
        // null text.
        QTest::newRow("empty") << QString("") << QByteArray::fromHex("00000004 00000000");
        QTest::newRow("null") << QString() << QByteArray::fromHex("00000004 ffffffff");
        QTest::newRow("two letters") << "ab" << QByteArray::fromHex("00000008 00000004 00610062");
        QTest::newRow("beyond Latin-1")
            << "é€" << QByteArray::fromHex("00000008 00000004 00e920ac");
    }

    void encodeFrame()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, frame);
        QCOMPARE(LocalChannel::EncodeFrame(text), frame);
    }

    // Each row is what a peer puts on the wire; the receiver must take only a well-formed frame
    // and never wait for, or allocate, what a damaged length claims.
    void receiveFrame_data()
    {
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        const auto hex = [](const char* text) { return QByteArray::fromHex(text); };
        QTest::newRow("text") << hex("00000008 00000004 00610062") << true << "ab";
        QTest::newRow("empty text") << hex("00000004 00000000") << true << "";
        QTest::newRow("null text") << hex("00000004 ffffffff") << true << QString();
        QTest::newRow("first of two frames")
            << hex("00000006 00000002 0078 00000006 00000002 0079") << true << "x";
        // The body holds a 4-byte count and 2 bytes per character, so this is the longest text
        // that fits, and one character more exceeds the limit.
        const quint32 largest = (LocalChannel::MaxBodyBytes - 4) / 2;
        QTest::newRow("largest text")
            << LocalChannel::EncodeFrame(QString(largest, 'x')) << true << QString(largest, 'x');
        QTest::newRow("one character too many")
            << LocalChannel::EncodeFrame(QString(largest + 1, 'x')) << false << "";
        QTest::newRow("huge length") << hex("7fffffff 00000004 0061") << false << "";
        QTest::newRow("length -1") << hex("ffffffff") << false << "";
        QTest::newRow("odd byte count") << hex("00000007 00000003 006100") << false << "";
        // The body has 8 - 4 = 4 bytes for text but the count claims 6. The next row is the
        // reverse: 6 bytes are there and the count covers 4.
        QTest::newRow("count beyond the frame") << hex("00000008 00000006 00610062") << false << "";
        QTest::newRow("count short of the frame")
            << hex("0000000a 00000004 00610062 0063") << false << "";
        QTest::newRow("null text with bytes after") << hex("00000006 ffffffff 0061") << false << "";
        QTest::newRow("frame shorter than a count") << hex("00000002 0000") << false << "";
        QTest::newRow("stalls in the body") << hex("00000008 00000004 0061") << false << "";
        QTest::newRow("stalls in the length") << hex("0000") << false << "";
    }

    void receiveFrame()
    {
        QFETCH(QByteArray, wire);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        SocketPair pair;
        QVERIFY(pair.WriteRaw(wire));
        QString received = "untouched";
        QCOMPARE(LocalChannel::ReceiveFrame(&pair.receiver, &received), ok);
        if (ok) {
            QCOMPARE(received, text);
            // QString compares null and empty as equal, so the difference the wire format keeps
            // needs its own check.
            QCOMPARE(received.isNull(), text.isNull());
        }
    }

    void sentFrameArrives()
    {
        SocketPair pair;
        QVERIFY(LocalChannel::SendFrame(&pair.sender, "/shows/été.vx1", 500));
        QString received;
        QVERIFY(LocalChannel::ReceiveFrame(&pair.receiver, &received));
        QCOMPARE(received, "/shows/été.vx1");
    }

    // A frame arriving a byte at a time is given up at the deadline, long before it is whole.
    void tricklingFrameIsDropped()
    {
        SocketPair pair;
        // The frame is 4 + 4 + 200 = 208 bytes. A new byte comes about every 50 ms, so a timeout
        // that started again with each byte would never expire.
        CTrickler peer(pair.sender.socketDescriptor());
        QString received;
        QVERIFY(!LocalChannel::ReceiveFrame(&pair.receiver, &received));
        QVERIFY2(!peer.Done(), "the whole frame was waited for");
    }

    // The server ends at once, with a connection still receiving a trickled frame.
    void serverEndsWithoutWaitingForAPeer()
    {
        const QString id = QStringLiteral("TrickleTest");
        auto server = std::make_unique<ThreadedLocalServer>(id);
        const QString key = LocalChannel::KeyForId(id);
        // A socket file left behind by a run that crashed would make listen() fail on Unix.
        QLocalServer::removeServer(key);
        QVERIFY(server->listen(key));
        QLocalSocket client;
        client.connectToServer(key);
        // The server takes the connection on this thread's event loop, then greets.
        QTRY_VERIFY_WITH_TIMEOUT(client.bytesAvailable() > 0, 5000);
        QString greeting;
        QVERIFY(LocalChannel::ReceiveFrame(&client, &greeting));
        CTrickler peer(client.socketDescriptor());
        // The connection's thread is in the middle of the frame.
        QTest::qWait(300);
        // By now about 300 / 50 = 6 of the 208 bytes are out, so the destructor meets a connection
        // that is still reading.
        server.reset();
        QVERIFY2(!peer.Done(), "the end of the server waited for the whole frame");
    }

    void unconnectedSocketFails()
    {
        QLocalSocket socket;
        QString received;
        QVERIFY(!LocalChannel::SendFrame(&socket, "x", 500));
        QVERIFY(!LocalChannel::ReceiveFrame(&socket, &received));
    }
};

BV_TEST_MAIN(TestLocalChannel)
#include "tst_localchannel.moc"
