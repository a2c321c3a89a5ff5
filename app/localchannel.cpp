/*
 * Builds, sends and reads the frames that two copies exchange over a local socket, and makes the
 * key they meet under. ReceiveFrame waits for the count, checks it, waits for the body and has
 * DecodeBody check that before any text is handed out. After a failed receive the stream may stand
 * in the middle of a frame, so the caller cannot go on reading it.
 */
#include "app/localchannel.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QThread>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_4_8;
constexpr quint32 kNullTextCount = 0xFFFFFFFF;
constexpr int kCountBytes = 4;

// Waits until at least `count` bytes can be read, one step at a time, until the deadline.
bool WaitForBytes(QLocalSocket* socket, qint64 count, const QDeadlineTimer& deadline)
{
    while (socket->bytesAvailable() < count) {
        if (deadline.hasExpired() || QThread::currentThread()->isInterruptionRequested())
            return false;
        // The last step is cut to the time left, so that the wait ends with the deadline.
        const qint64 step = std::min<qint64>(LocalChannel::ReceiveStepMs, deadline.remainingTime());
        // One silent step fails the whole receive, even with time left before the deadline.
        if (!socket->waitForReadyRead(int(step)))
            return false;
    }
    return true;
}

quint32 ReadCount(const QByteArray& bytes)
{
    return qFromBigEndian<quint32>(bytes.constData());
}

// The text of a frame body; false unless the body holds exactly one string.
bool DecodeBody(const QByteArray& body, QString* text)
{
    if (body.size() < kCountBytes)
        return false;
    const quint32 count = ReadCount(body);
    if (count == kNullTextCount) {
        if (body.size() != kCountBytes)
            return false;
        *text = QString();
        return true;
    }
    // UTF-16 takes two bytes a character, and the string must fill the body: an 8-byte body needs
    // a count of 4.
    if (count % 2 != 0 || count != quint32(body.size() - kCountBytes))
        return false;
    QDataStream stream(body);
    stream.setVersion(kStreamVersion);
    stream >> *text;
    return stream.status() == QDataStream::Ok;
}

}

namespace LocalChannel {

QString CleanId(const QString& id)
{
    static const QRegularExpression kOutside("[^A-Za-z0-9]");
    QString clean = id;
    clean.remove(kOutside);
    return clean.isEmpty() ? QStringLiteral("SADEFAULTKEY") : clean;
}

QString KeyForId(const QString& cleanId)
{
    return "_sa_" + cleanId + '_' + QString::fromLatin1(QByteArray("vxlogin").toHex());
}

QByteArray EncodeFrame(const QString& text)
{
    QByteArray frame;
    QDataStream stream(&frame, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    // The zero holds the place of the body's size, known only once the text is written. "AB" gives
    // 12 bytes: the size 8, the count 4 and four bytes of characters.
    stream << quint32(0) << text;
    stream.device()->seek(0);
    stream << quint32(frame.size() - kCountBytes);
    return frame;
}

bool SendFrame(QLocalSocket* socket, const QString& text, int timeoutMs)
{
    if (socket->state() != QLocalSocket::ConnectedState)
        return false;
    const QByteArray frame = EncodeFrame(text);
    if (socket->write(frame) != frame.size())
        return false;
    return socket->waitForBytesWritten(timeoutMs);
}

bool ReceiveFrame(QLocalSocket* socket, QString* text)
{
    if (socket->state() != QLocalSocket::ConnectedState)
        return false;
    // Both waits share this deadline, so a slow count leaves less time for the body.
    const QDeadlineTimer deadline(ReceiveDeadlineMs);
    if (!WaitForBytes(socket, kCountBytes, deadline))
        return false;
    const quint32 length = ReadCount(socket->read(kCountBytes));
    // Checked before the body is waited for, so that a huge count is refused at once.
    if (length > MaxBodyBytes)
        return false;
    if (!WaitForBytes(socket, length, deadline))
        return false;
    return DecodeBody(socket->read(length), text);
}

}
