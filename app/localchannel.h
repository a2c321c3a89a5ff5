#pragma once
// The channel between two copies of the program: the key that names both the instance marker
// and the local server, and the frames that carry one text each over the local socket.
//
// A frame is a 32-bit big-endian count of the bytes that follow, then the text as a
// QDataStream string of the Qt 4.8 format: a 32-bit big-endian byte count (0xFFFFFFFF for a
// null text) and the UTF-16 big-endian characters.

#include <QByteArray>
#include <QString>

class QLocalSocket;

namespace LocalChannel {

// Frames larger than this are refused: a message is one file path.
constexpr quint32 MaxBodyBytes = 64 * 1024;
// Each step of a receive waits this long for more bytes to arrive.
constexpr int ReceiveStepMs = 250;
// A whole frame must arrive within this time: a peer that sends it a byte at a time is
// dropped, not waited for.
constexpr int ReceiveDeadlineMs = 2000;

// The id with every character outside A-Z, a-z and 0-9 removed; "SADEFAULTKEY" when nothing
// is left.
QString CleanId(const QString& id);
// The key of a cleaned id.
QString KeyForId(const QString& cleanId);

QByteArray EncodeFrame(const QString& text);
// Writes one frame and waits up to `timeoutMs` for it to leave; false when the socket is not
// connected or the write fails.
bool SendFrame(QLocalSocket* socket, const QString& text, int timeoutMs);
// Reads one frame; false when the socket is not connected, the peer stalls, the frame is not
// whole within ReceiveDeadlineMs, the calling thread is asked to stop (checked at each step), or
// the frame is no well-formed text within the size limit (the rest of the stream can then not
// be trusted).
bool ReceiveFrame(QLocalSocket* socket, QString* text);

}
