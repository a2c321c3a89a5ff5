/*
 * Plays the interface's end of the link. Receive() expects one whole packet per write, checks and
 * deciphers it, and turns it into a CSimRequest; a scripted reply, the loader, the memory or
 * Answer() then deals with it, tried in that order. SendReply() builds and enciphers the answer
 * and queues it in m_inFlight, from where Waiting() moves one piece at a time to m_arrived for
 * Take() to read. While the loader is active, writes go to it raw and skip the packet checks.
 */
#include "devices/simulatedinterface.h"

#include "devices/devicetext.h"
#include "devices/ftdidriver.h"
#include "devices/packetformat.h"
#include "devices/protocolsecrets.h"
#include "devices/simulatedmemory.h"

#include <cstring>

namespace {
constexpr int IdentityCodeCount = 16;
}

// The product id picks the kind of memory once, here; a later SetSetup() changes the identity
// reported but not the memory.
CSimulatedInterface::CSimulatedInterface(const CSetup& setup, const QByteArray& key)
    : m_setup(setup)
    , m_cipher(key)
    , m_memory(std::make_unique<CSimulatedMemory>(
          setup.productId == FtdiProductTwoFamily ? SaKindClock : SaKindSmall))
    , m_loader(SimulatedProtocolSecret(EProtocolSecret::LoaderToken))
{
}

// Defined here because the header only declares CSimulatedMemory, and unique_ptr needs the
// complete type to delete it.
CSimulatedInterface::~CSimulatedInterface() = default;

void CSimulatedInterface::InjectFault(ESimFault fault, int count, int after)
{
    m_faults.Inject(fault, count, after);
}

void CSimulatedInterface::InjectFaultEvery(ESimFault fault, int period)
{
    m_faults.InjectEvery(fault, period);
}

bool CSimulatedInterface::TakeFault(ESimFault fault)
{
    return m_faults.Take(fault);
}

void CSimulatedInterface::ScriptReply(const QList<QByteArray>& pieces)
{
    m_scripted = pieces;
    // A flag of its own, so that an empty list can script silence. A second call before the next
    // request replaces the first script.
    m_hasScripted = true;
}

bool CSimulatedInterface::Receive(const quint8* data, int count)
{
    // Comes first, so a failed write leaves no trace in the last write, the records or the
    // rejected count. Writes to the loader count as chances too.
    if (TakeFault(ESimFault::WriteFailure))
        return false;
    m_lastWrite = QByteArray(reinterpret_cast<const char*>(data), count);
    if (m_loader.Active()) {
        m_loader.Receive(data, count, m_inFlight);
        return true;
    }
    // The size is tested before the mark, because the mark and the length field are read straight
    // from the buffer. A malformed packet is counted and left unanswered, but the write itself
    // still succeeds.
    if (count < Packet::Overhead || !Packet::StartsWithMark(data)) {
        ++m_rejected;
        return true;
    }
    // The length is bounded before the copy into the fixed-size buffer, and must match the write
    // exactly, so trailing bytes are refused as well. The checksum covers the enciphered bytes and
    // is therefore tested before deciphering.
    const int length = Packet::LengthField(data);
    if (length > Packet::MaxPayload || count != length + Packet::Overhead
        || !Packet::ChecksumOk(data, length)) {
        ++m_rejected;
        return true;
    }
    std::array<quint8, Packet::BufferSize> packet;
    std::memcpy(packet.data(), data, count);
    m_cipher.Decipher(packet.data(), length);

    CSimRequest request;
    request.sequence = packet[Packet::SequenceByte];
    request.portByte = packet[Packet::PortByte];
    request.direction = packet[Packet::DirectionByte];
    request.group = packet[Packet::GroupByte];
    request.code = request.group == Packet::GroupSystem ? packet[Packet::SystemCodeByte]
        : request.group == Packet::GroupVersion         ? packet[Packet::VersionCodeByte]
        : request.group == Packet::GroupMemory          ? packet[Packet::MemoryCodeByte]
                                                        : 0;
    request.argument = packet[Packet::ArgumentByte];
    request.slot = packet[Packet::SlotByte];
    // High byte first: 0x01 0x02 gives 258.
    request.stepIndex
        = quint16(packet[Packet::StepIndexByte] << 8 | packet[Packet::StepIndexByte + 1]);
    request.payload
        = QByteArray(reinterpret_cast<const char*>(packet.data()) + Packet::DataOffset, length);
    if (m_recording)
        m_requests.append(request);

    // The script replaces all further handling: the request is recorded, but it changes no port
    // directions, timing or memory, cannot enter the loader, and uses up no reply fault.
    if (m_hasScripted) {
        m_hasScripted = false;
        m_inFlight += m_scripted;
        return true;
    }
    if (request.group == Packet::GroupSystem && request.code == Packet::SystemSetDirections)
        m_portDirectionCode = request.argument;
    // A payload shorter than four bytes leaves the timing as it was, though the request is still
    // answered.
    if (request.group == Packet::GroupSystem && request.code == Packet::SystemSetTiming
        && length >= 4)
        std::memcpy(m_timing.data(), request.payload.constData(), 4);
    if (m_loader.TryEnter(request.group, request.code, request.payload))
        return true; // the loader does not answer its entry
    bool replies = false;
    const QByteArray answer = request.group == Packet::GroupMemory
        ? m_memory->Serve(request, &replies)
        : Answer(request, &replies);
    // The header passed on is the deciphered one, because SendReply() enciphers it again.
    if (replies)
        SendReply(packet.data(), answer);
    return true;
}

// The reply data for a request, when the interface answers it.
QByteArray CSimulatedInterface::Answer(const CSimRequest& request, bool* replies) const
{
    auto bytes = [](const auto& array) {
        return QByteArray(reinterpret_cast<const char*>(array.data()), int(array.size()));
    };
    *replies = true;
    switch (request.group) {
    case Packet::GroupDmx:
        *replies = false;
        return {};
    case Packet::GroupDmxTrigger:
        return bytes(m_triggerCodes);
    case Packet::GroupSystem:
        switch (request.code) {
        case Packet::SystemReadModel:
            return DeviceCodesFromText(m_setup.model, IdentityCodeCount);
        case Packet::SystemReadSerial:
            return DeviceCodesFromText(m_setup.serial, IdentityCodeCount);
        case Packet::SystemReadTiming:
            return bytes(m_timing);
        // These are answered with a packet that has a header but no data; an unknown code falls
        // through to the end and gets no answer.
        case Packet::SystemGreet:
        case Packet::SystemFarewell:
        case Packet::SystemSetDirections:
        case Packet::SystemSetTiming:
            return {};
        }
        break;
    case Packet::GroupVersion:
        if (request.code == Packet::VersionRead)
            return bytes(m_setup.version);
        break;
    }
    *replies = false;
    return {};
}

// The fault plan holds one fault at a time, so at most one of the tests below fires for a reply.
void CSimulatedInterface::SendReply(const quint8* requestHeader, QByteArray data)
{
    if (TakeFault(ESimFault::NoReply))
        return;
    // Cut before the length and checksum are worked out, so the packet stays consistent: a
    // four-byte version arrives as two bytes with a length of 2.
    if (TakeFault(ESimFault::ShortReply))
        data.truncate(2);
    const int length = static_cast<int>(data.size());
    QByteArray reply(length + Packet::Overhead, '\0');
    auto* bytes = reinterpret_cast<quint8*>(reply.data());
    std::memcpy(bytes, Packet::StartMark, Packet::MarkSize);
    Packet::SetLengthField(bytes, length);
    // Echoes the request's own header fields, such as the sequence byte, in the reply.
    std::memcpy(bytes + Packet::CipheredHeaderOffset, requestHeader + Packet::CipheredHeaderOffset,
        Packet::HeaderSize - Packet::CipheredHeaderOffset);
    std::memcpy(bytes + Packet::DataOffset, data.constData(), length);
    m_cipher.Encipher(bytes, length);
    // Follows the enciphering, as Receive() expects of packets coming the other way. The faults
    // below then spoil the finished packet, and the checksum is not renewed after them.
    Packet::AppendChecksum(bytes, length);

    if (TakeFault(ESimFault::BadChecksum))
        bytes[reply.size() - 1] ^= 0xFF;
    if (TakeFault(ESimFault::BadStartMark))
        bytes[3] = 0x12;
    if (TakeFault(ESimFault::OversizedLength))
        Packet::SetLengthField(bytes, 0xFFFF);
    if (TakeFault(ESimFault::StrayLeadingBytes))
        reply.prepend("\x01\x02", 2);
    if (TakeFault(ESimFault::SplitReply)) {
        // The last piece takes the remainder: 20 bytes arrive as 6, 6 and 8.
        const int third = static_cast<int>(reply.size()) / 3;
        m_inFlight.append(reply.left(third));
        m_inFlight.append(reply.mid(third, third));
        m_inFlight.append(reply.mid(2 * third));
        return;
    }
    m_inFlight.append(reply);
}

int CSimulatedInterface::Waiting()
{
    constexpr int ZeroRun = 64;
    // Zeros are added only when nothing else is left, so real replies go first and the host can
    // never read the stream dry.
    if (m_inFlight.isEmpty() && m_arrived.isEmpty() && m_loader.ZeroStreaming())
        m_inFlight.append(QByteArray(ZeroRun, '\0'));
    // The next piece arrives only after the previous one has been read completely, which keeps
    // split replies split.
    if (m_arrived.isEmpty() && !m_inFlight.isEmpty())
        m_arrived = m_inFlight.takeFirst();
    return static_cast<int>(m_arrived.size());
}

int CSimulatedInterface::Take(quint8* data, int count)
{
    // Waiting() fetches a piece if none has arrived, so no poll is needed first. One call never
    // reads past the end of a piece, even when count asks for more.
    const int taken = std::min(count, Waiting());
    std::memcpy(data, m_arrived.constData(), taken);
    m_arrived.remove(0, taken);
    return taken;
}

void CSimulatedInterface::Purge()
{
    PurgeReceive();
    // Ends the zero stream too; after PurgeReceive() alone, the next Waiting() would start it
    // again.
    m_loader.Purge();
}

void CSimulatedInterface::PurgeReceive()
{
    m_inFlight.clear();
    m_arrived.clear();
}

void CSimulatedInterface::SetRecording(bool on)
{
    m_recording = on;
    m_loader.SetRecording(on);
}

// A reader of the records of an interface that was never told to keep them would see nothing
// sent and take it for the program's doing.
const QList<CSimRequest>& CSimulatedInterface::Requests() const
{
    Q_ASSERT_X(m_recording, "CSimulatedInterface", "requests read without recording");
    return m_requests;
}

QList<CSimRequest> CSimulatedInterface::FramesOnPort(int portByte) const
{
    QList<CSimRequest> frames;
    for (const CSimRequest& request : Requests()) {
        if ((request.group == Packet::GroupDmx || request.group == Packet::GroupDmxTrigger)
            && request.portByte == portByte)
            frames.append(request);
    }
    return frames;
}

int CSimulatedInterface::FrameCount() const
{
    // Frames with a port byte other than 1 or 2 are not counted.
    return static_cast<int>(FramesOnPort(1).size() + FramesOnPort(2).size());
}

// Leaves queued replies, pending faults and the loader's own records as they are.
void CSimulatedInterface::ClearRecords()
{
    m_requests.clear();
    m_lastWrite.clear();
    m_rejected = 0;
}
