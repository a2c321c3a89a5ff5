/*
 * Turns a built request into enciphered bytes on the wire, and a raw answer into plain reply data.
 * A caller builds the header, fills the payload, then either waits in Exchange or calls Post and
 * polls Collect; both end in Look, which leaves the deciphered reply where ReplyData finds it. The
 * request buffer and the last reply are shared by all handles, so a reply must be read before the
 * next one is taken. m_busy refuses exchanges started by events that run during a wait.
 */
#include "devices/interfacelink.h"

#include "base/bvverify.h"
#include "base/clock.h"
#include "base/eventsonstack.h"
#include "devices/protocolsecrets.h"

#include <algorithm>
#include <cstring>

namespace {
// Sets a flag for as long as it lives.
class CBusyScope
{
public:
    explicit CBusyScope(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    // Clears the flag rather than restoring it, so a scope may be made only while the flag is
    // false; Exchange and WaitUntil test it first.
    ~CBusyScope() { m_flag = false; }
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

private:
    bool& m_flag;
};
}

CInterfaceLink::CInterfaceLink(
    std::unique_ptr<CFtdiDriver> driver, std::optional<QByteArray> packetKey)
    : m_driver(std::move(driver))
    , m_pump(&CEventsOnStack::ProcessEvents)
{
    // A key of any other size counts as no key: m_cipher stays null, and Exchange and Post answer
    // Refused.
    if (packetKey && packetKey->size() == ProtocolSecretSize)
        m_cipher = std::make_unique<CPacketCipher>(*packetKey);
}

void CInterfaceLink::Reset()
{
    m_sequence = 0;
    m_payloadLength = 0;
    m_request.fill(0);
    m_reader = CReplyReader();
    m_replyLength = -1;
    m_posted.clear();
}

// ---- Building a request ---------------------------------------------------------------------

void CInterfaceLink::BuildHeader()
{
    ++m_sequence;
    std::memcpy(m_request.data(), Packet::StartMark, Packet::MarkSize);
    // Codes go to different offsets, so one left from the previous request would travel along with
    // the new one.
    std::fill(m_request.begin() + Packet::MarkSize, m_request.begin() + Packet::HeaderSize, 0);
    m_request[Packet::SequenceByte] = m_sequence;
    m_request[Packet::TrailerByte] = Packet::Trailer[0];
    m_request[Packet::TrailerByte + 1] = Packet::Trailer[1];
    m_payloadLength = 0;
}

void CInterfaceLink::SetPayloadLength(int length)
{
    // Write takes its byte counts from this copy while the header carries the other, so the two
    // must change together.
    m_payloadLength = length;
    Packet::SetLengthField(m_request.data(), length);
}

void CInterfaceLink::SetHeaderByte(int offset, quint8 value)
{
    BV_VERIFY(offset >= Packet::CipheredHeaderOffset && offset < Packet::HeaderSize)
    {
        return;
    }
    m_request[offset] = value;
}

void CInterfaceLink::BuildCommand(quint8 code, int codeByte, quint8 group, int payloadLength)
{
    BuildHeader();
    SetPayloadLength(payloadLength);
    m_request[Packet::DirectionByte] = Packet::DirectionWrite;
    m_request[Packet::GroupByte] = group;
    SetHeaderByte(codeByte, code);
}

void CInterfaceLink::BuildRead(quint8 code, int codeByte, quint8 group)
{
    BuildHeader();
    SetPayloadLength(0);
    m_request[Packet::DirectionByte] = Packet::DirectionRead;
    m_request[Packet::GroupByte] = group;
    SetHeaderByte(codeByte, code);
}

// ---- Exchanges ------------------------------------------------------------------------------

// Enciphers the request, appends its checksum and writes it. A request that waits for a reply
// first drops whatever the receive queue still holds, and any reply posted on the handle.
bool CInterfaceLink::Write(FtdiHandle handle, bool expectReply)
{
    BV_VERIFY(m_payloadLength >= 0 && m_payloadLength <= Packet::MaxPayload)
    {
        return false;
    }
    if (!handle)
        return false;
    if (expectReply) {
        m_posted.erase(handle);
        m_driver->PurgeReceive(handle);
    }
    // Works in place, so the payload must be filled anew before another send. Both callers have
    // already made sure that m_cipher exists.
    m_cipher->Encipher(m_request.data(), m_payloadLength);
    Packet::AppendChecksum(m_request.data(), m_payloadLength);
    int written = 0;
    return m_driver->Write(handle, m_request.data(), m_payloadLength + Packet::Overhead, &written)
        == FtdiStatus::Ok;
}

ELinkResult CInterfaceLink::Look(CReplyReader& reader, FtdiHandle handle)
{
    switch (reader.Poll(*m_driver, handle)) {
    case CReplyReader::Incomplete:
        return ELinkResult::Pending;
    case CReplyReader::Bad:
        return ELinkResult::BadReply;
    case CReplyReader::Complete:
        break;
    }
    m_cipher->Decipher(reader.Packet(), reader.Length());
    // Collect erases its posted entry, reader included, once this returns Done, so ReplyData needs
    // a copy that outlives it.
    if (&reader != &m_reader)
        m_reader = reader;
    m_replyLength = reader.Length();
    return ELinkResult::Done;
}

ELinkResult CInterfaceLink::Exchange(FtdiHandle handle, bool waitForReply)
{
    if (m_busy || !m_cipher)
        return ELinkResult::Refused;
    if (!Write(handle, waitForReply))
        return ELinkResult::WriteFailed;
    if (!waitForReply)
        return ELinkResult::Done;

    // Held until any return below, so that an exchange tried from pumped events is refused instead
    // of resetting m_reader.
    const CBusyScope busy(m_busy);
    m_reader.Reset();
    m_replyLength = -1;
    const qint64 start = Clock().ElapsedMs();
    qint64 nextEvents = start + EventsAfterMs;
    for (;;) {
        const ELinkResult result = Look(m_reader, handle);
        if (result != ELinkResult::Pending)
            return result;
        const qint64 now = Clock().ElapsedMs();
        if (now - start >= ReplyTimeoutMs)
            return ELinkResult::NoReply;
        if (now >= nextEvents) {
            LetEventsRun();
            nextEvents = Clock().ElapsedMs() + EventSliceMs;
        }
        Clock().Sleep(1); // a rest between looks instead of a spinning core
    }
}

ELinkResult CInterfaceLink::Post(FtdiHandle handle)
{
    if (m_busy || !m_cipher)
        return ELinkResult::Refused;
    if (!Write(handle, true))
        return ELinkResult::WriteFailed;
    m_posted[handle].deadline = Clock().ElapsedMs() + ReplyTimeoutMs;
    return ELinkResult::Pending;
}

ELinkResult CInterfaceLink::Collect(FtdiHandle handle)
{
    const auto posted = m_posted.find(handle);
    if (posted == m_posted.end())
        return ELinkResult::NoReply;
    // A look now could overwrite m_reader under a waiting Exchange; the entry stays for a later
    // tick.
    if (m_busy)
        return ELinkResult::Pending;
    ELinkResult result = Look(posted->second.reader, handle);
    // Posted at 1000 ms, the deadline is 6000: a first look at 7000 still takes a whole reply, but
    // a partial one ends as NoReply.
    if (result == ELinkResult::Pending && Clock().ElapsedMs() >= posted->second.deadline)
        result = ELinkResult::NoReply;
    if (result != ELinkResult::Pending)
        m_posted.erase(posted);
    return result;
}

const quint8* CInterfaceLink::ReplyData(int count) const
{
    // Without a reply the length is -1, so even a count of 0 yields nullptr.
    return m_replyLength >= count ? m_reader.Packet() + Packet::DataOffset : nullptr;
}

int CInterfaceLink::Close(FtdiHandle handle)
{
    m_posted.erase(handle);
    return m_driver->Close(handle);
}

// ---- Waits ----------------------------------------------------------------------------------

bool CInterfaceLink::WaitUntil(qint64 clockMs)
{
    if (m_busy)
        return false;
    const CBusyScope busy(m_busy);
    const qint64 start = Clock().ElapsedMs();
    // A 50 ms pause sleeps about 20, 20 and 10 ms, normally without running events; a time already
    // past returns true at once.
    for (qint64 now = start; now < clockMs; now = Clock().ElapsedMs()) {
        if (now - start >= EventsAfterMs)
            LetEventsRun();
        Clock().Sleep(int(std::min<qint64>(EventSliceMs, clockMs - now)));
    }
    return true;
}

bool CInterfaceLink::Pause(int ms)
{
    return WaitUntil(Clock().ElapsedMs() + ms);
}

void CInterfaceLink::LetEventsRun()
{
    // Does not set m_busy: a caller outside a wait has to keep others off the link itself, as
    // UpdateFirmware does with m_loaderRunning.
    if (m_pump)
        m_pump();
}
