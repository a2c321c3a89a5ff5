/*
 * Simulates the boot loader that takes over after the token packet. Receive() gathers host bytes
 * in m_pending and cuts them into frames, and Handle() applies each one to a flash image in memory
 * and queues a two-byte answer. An erase sizes the image and returns the write position to 0, so
 * it has to precede the data. The outcome of a command waits in m_status until a status command
 * asks for it.
 */
#include "devices/simulatedloader.h"

#include "devices/loaderformat.h"
#include "devices/packetformat.h"

namespace {
using Loader::Acknowledge;
using Loader::Refuse;
using Loader::StatusAllWell;
using Loader::StatusOutOfRange;
using Loader::StatusUnknownCommand;
// Length, sum and command byte; this minimum is what lets Handle() read the command without a size
// check.
constexpr int MinFrameLength = 3;
// The command byte, four bytes of start address and four of size.
constexpr int EraseDataSize = 9;

quint8 Sum(const QByteArray& data)
{
    quint8 sum = 0;
    // The sum wraps at 256: 0xF0 and 0x20 give 0x10.
    for (const char c : data)
        sum = quint8(sum + quint8(c));
    return sum;
}

quint32 BigEndianAt(const QByteArray& bytes, int at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

QByteArray Answer(quint8 answer)
{
    const char bytes[] = { 0, char(answer) };
    return QByteArray(bytes, 2);
}
}

CSimulatedLoader::CSimulatedLoader(const QByteArray& token)
    : m_token(token)
{
}

bool CSimulatedLoader::TryEnter(quint8 group, quint8 code, const QByteArray& payload)
{
    if (group != Packet::GroupVersion || code != Packet::VersionEnterLoader || payload != m_token)
        return false;
    m_active = true;
    // A partial frame or an awaited answer from an earlier session must not be taken for the start
    // of this one.
    m_pending.clear();
    m_awaitingHostAnswer = false;
    ++m_entries;
    return true;
}

void CSimulatedLoader::InjectFault(ELoaderFault fault, int count, int after, quint8 statusCode)
{
    m_faults.Inject(fault, count, after);
    m_faultStatus = statusCode;
}

bool CSimulatedLoader::TakeFault(ELoaderFault fault)
{
    return m_faults.Take(fault);
}

void CSimulatedLoader::Purge()
{
    m_zeroStream = false;
}

void CSimulatedLoader::Receive(const quint8* data, int count, QList<QByteArray>& out)
{
    m_pending.append(reinterpret_cast<const char*>(data), count);
    while (!m_pending.isEmpty()) {
        if (m_awaitingHostAnswer) {
            // The host's answer to the status frame just sent.
            if (quint8(m_pending.at(0)) == Refuse)
                ++m_hostRefusals;
            m_pending.remove(0, 1);
            m_awaitingHostAnswer = false;
            continue;
        }
        // The length counts itself and the sum byte, so the shortest frame starts with 3.
        const int length = quint8(m_pending.at(0));
        if (length < MinFrameLength) {
            m_pending.remove(0, 1); // not a frame start
            continue;
        }
        // An incomplete frame stays in m_pending until a later write brings the rest.
        if (m_pending.size() < length)
            return;
        const QByteArray frame = m_pending.left(length);
        m_pending.remove(0, length);
        if (m_recording)
            m_frames.append(frame);
        Handle(frame, out);
    }
}

void CSimulatedLoader::Handle(const QByteArray& frame, QList<QByteArray>& out)
{
    const QByteArray data = frame.mid(2);
    // Tested before the faults, so a damaged frame uses up none of their chances.
    if (Sum(data) != quint8(frame.at(1))) {
        out.append(Answer(Refuse));
        return;
    }
    if (TakeFault(ELoaderFault::NoAnswer))
        return;
    if (TakeFault(ELoaderFault::ZeroStream)) {
        m_zeroStream = true;
        return;
    }
    if (TakeFault(ELoaderFault::RefuseFrame)) {
        out.append(Answer(Refuse));
        return;
    }
    switch (quint8(data.at(0))) {
    case Loader::CommandReset:
        // A reset is not answered; the interface's next write is treated as a packet again.
        m_active = false;
        ++m_resets;
        return;
    case Loader::CommandStatus:
        out.append(Answer(Acknowledge));
        SendStatus(out);
        return;
    case Loader::CommandErase:
        if (data.size() == EraseDataSize) {
            m_eraseStart = BigEndianAt(data, 1);
            m_flash = QByteArray(int(BigEndianAt(data, 5)), char(0xFF));
            m_written = 0;
            m_status = StatusAllWell;
        } else {
            m_status = StatusUnknownCommand;
        }
        break;
    case Loader::CommandData: {
        const QByteArray bytes = data.mid(1);
        // Data carries no address and follows on from the last write. A block that would overrun
        // the image is dropped whole and the position stays.
        if (m_written + bytes.size() <= m_flash.size()) {
            m_flash.replace(m_written, bytes.size(), bytes);
            m_written += int(bytes.size());
            m_status = StatusAllWell;
        } else {
            m_status = StatusOutOfRange;
        }
        break;
    }
    default:
        m_status = StatusUnknownCommand;
        break;
    }
    // Acknowledges receipt only: a block out of range or an unknown command gets this answer too.
    out.append(Answer(Acknowledge));
}

void CSimulatedLoader::SendStatus(QList<QByteArray>& out)
{
    // Without a full status frame no host answer is awaited, so the next byte is read as a frame
    // start.
    if (TakeFault(ELoaderFault::NoStatusFrame))
        return;
    if (TakeFault(ELoaderFault::ShortStatusFrame)) {
        out.append(QByteArray("\x02\x00", 2));
        return;
    }
    const quint8 status = TakeFault(ELoaderFault::StatusCode) ? m_faultStatus : m_status;
    QByteArray frame;
    frame.append(char(3));
    // The frame has a single data byte, so its correct sum is the status itself.
    frame.append(char(TakeFault(ELoaderFault::BadStatusSum) ? status + 1 : status));
    frame.append(char(status));
    out.append(frame);
    // The next host byte is now an answer, not a length.
    m_awaitingHostAnswer = true;
}
