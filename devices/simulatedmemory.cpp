/*
 * Serves the memory and clock requests of a simulated interface: a request code stores its payload
 * or builds a read-back from what was stored. The stored configuration also governs the steps,
 * since the size a step must have is read from its first byte when the step arrives. The clock is
 * not a running counter: setting it keeps the given time together with the program clock's
 * reading, and reading it adds what has elapsed since.
 */
#include "devices/simulatedmemory.h"

#include "base/clock.h"
#include "devices/packetformat.h"
#include "devices/sawords.h"

namespace {
constexpr int ErasedByte = 0xFF;

// Words travel high byte first: the bytes 12 34 (hex) give 0x1234. The caller must have checked
// that at + 1 lies within the bytes.
quint16 WordAt(const QByteArray& bytes, int at)
{
    return quint16(quint8(bytes.at(at)) << 8 | quint8(bytes.at(at + 1)));
}

void AppendWord(QByteArray& bytes, quint16 word)
{
    bytes.append(char(word >> 8));
    bytes.append(char(word & 0xFF));
}
}

CSimulatedMemory::CSimulatedMemory(int kind)
    : m_kind(kind)
    , m_config(SaConfigSize, char(ErasedByte))
    , m_rawClock(SaClockSize, char(ErasedByte))
{
}

QByteArray CSimulatedMemory::Serve(const CSimRequest& request, bool* replies)
{
    *replies = true;
    const QByteArray& payload = request.payload;
    switch (request.code) {
    case Packet::MemoryBeginWrite:
        m_writeOpen = true;
        break;
    case Packet::MemoryEndWrite:
        m_writeOpen = false;
        ++m_writesEnded;
        break;
    case Packet::MemoryWriteConfig:
        if (payload.size() == SaConfigSize)
            m_config = payload;
        break;
    case Packet::MemoryReadConfig:
        return m_config;
    case Packet::MemoryWriteBitmap:
        m_bitmap = payload;
        break;
    case Packet::MemoryWritePairs:
        m_pairs = payload;
        break;
    case Packet::MemoryWriteSceneHeader:
        m_headers[request.slot] = payload;
        break;
    case Packet::MemoryWriteTrigger:
        m_triggers[request.slot] = payload;
        break;
    case Packet::MemoryWriteStep:
        // The size is measured against the configuration held at this moment, so a step sent
        // before its configuration is judged by the old or erased record.
        if (payload.size() == SaStepHead + StepSize(request.portByte))
            m_steps[{ request.portByte, request.slot, request.stepIndex }] = payload;
        else
            ++m_mismatched;
        break;
    case Packet::MemoryWriteClock:
        if (payload.size() == SaClockSize) {
            const QDate date = UnpackDate(WordAt(payload, 0));
            // Byte 2, between the two words, is the weekday; it is not read, as ClockBytes works
            // it out from the date.
            const QTime time = UnpackTime(WordAt(payload, 3));
            m_clockSetTo = QDateTime(date, time);
            m_clockSetAt = Clock().ElapsedMs();
            m_rawClock = payload;
        }
        break;
    case Packet::MemoryReadClock:
        return ClockBytes();
    case Packet::MemoryReadSize: {
        QByteArray size;
        // Most significant byte first: the default size 1 << 20 is sent as 00 10 00 00.
        for (int shift = 24; shift >= 0; shift -= 8)
            size.append(char((m_memorySize >> shift) & 0xFF));
        return size;
    }
    default:
        *replies = false;
        break;
    }
    return {};
}

// The channels a step of a port carries, as the stored configuration codes them.
int CSimulatedMemory::StepSize(int portByte) const
{
    const quint8 codes = quint8(m_config.at(0));
    // Port 1 has its code in the high four bits, any other port in the low four: 0x21 gives code 2
    // for port 1 and code 1 otherwise.
    return SaChannelCount(m_kind, portByte == 1 ? codes >> 4 : codes & 0x0F);
}

QByteArray CSimulatedMemory::Step(int portByte, int slot, int index) const
{
    const auto it = m_steps.find({ portByte, slot, index });
    return it == m_steps.end() ? QByteArray() : it->second;
}

void CSimulatedMemory::SetClockBytes(const QByteArray& bytes)
{
    m_rawClock = bytes;
    // An invalid set time makes ClockBytes return the raw bytes, so the clock stands still until
    // it is set by a request again.
    m_clockSetTo = QDateTime();
}

QDateTime CSimulatedMemory::ClockNow() const
{
    if (!m_clockSetTo.isValid())
        return {};
    return m_clockSetTo.addMSecs(Clock().ElapsedMs() - m_clockSetAt);
}

QByteArray CSimulatedMemory::ClockBytes() const
{
    const QDateTime now = ClockNow();
    // This also covers a clock set with bytes that unpack to no valid date or time: they are read
    // back as they were received.
    if (!now.isValid())
        return m_rawClock;
    QByteArray bytes;
    AppendWord(bytes, PackDate(now.date()));
    bytes.append(char(DayOfWeekBit(now.date().dayOfWeek())));
    AppendWord(bytes, PackTime(now.time()));
    return bytes;
}
