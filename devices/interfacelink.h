#pragma once
// The packet link to the USB-DMX interfaces: the driver, the cipher, the one request being
// built, the resynchronising reply reader and the exchange that ties a request to its reply.
// One request buffer serves every interface, so exchanges run one after another on the GUI
// thread. A request that waits for a reply first empties the receive queue, so that a reply
// that came too late for an earlier request is never taken for this one. A reply may also be
// left to arrive while the caller goes on (Post, then Collect on later ticks). Every wait goes
// through Clock(); a wait that lasts lets the caller's events run, and while it does no other
// exchange is let in.

#include "devices/ftdidriver.h"
#include "devices/packetcipher.h"
#include "devices/packetformat.h"
#include "devices/replyreader.h"

#include <QByteArray>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

enum class ELinkResult {
    Done,
    Pending, // a posted reply is not whole yet
    WriteFailed, // or the handle is none
    BadReply, // a driver failure, a wrong start mark, a bad checksum
    NoReply, // nothing whole within the reply wait
    Refused, // another exchange or wait is under way, or there is no key to speak with
};

class CInterfaceLink
{
public:
    static constexpr int ReplyTimeoutMs = 5000;
    // A wait lets events run once it has lasted this long, then every slice.
    static constexpr int EventsAfterMs = 100;
    static constexpr int EventSliceMs = 20;

    // Without a packet key nothing can be said to an interface.
    CInterfaceLink(std::unique_ptr<CFtdiDriver> driver, std::optional<QByteArray> packetKey);
    CInterfaceLink(const CInterfaceLink&) = delete;
    CInterfaceLink& operator=(const CInterfaceLink&) = delete;

    CFtdiDriver& Driver() { return *m_driver; }
    bool HasKey() const { return m_cipher != nullptr; }
    // Sequence back to 0, both buffers cleared, every posted reply forgotten.
    void Reset();

    // Building a request. Each header takes the next sequence number (the first is 1) and
    // clears the other header fields; the payload is left as it was.
    void BuildHeader();
    // A write request of that group, with the code in its byte and the payload length given.
    void BuildCommand(quint8 code, int codeByte, quint8 group, int payloadLength);
    // A read request without payload.
    void BuildRead(quint8 code, int codeByte, quint8 group);
    void SetPayloadLength(int length);
    void SetHeaderByte(int offset, quint8 value);
    // Room for Packet::MaxPayload bytes.
    quint8* Payload() { return m_request.data() + Packet::DataOffset; }

    // Writes the built request; with a reply wanted, waits for it up to the reply wait.
    ELinkResult Exchange(FtdiHandle handle, bool waitForReply);
    // Writes the built request and leaves its reply to Collect, so that the caller goes on.
    ELinkResult Post(FtdiHandle handle);
    // One look at the reply of the request posted on the handle: Pending while it is not whole
    // and the reply wait since posting has not passed.
    ELinkResult Collect(FtdiHandle handle);
    bool HasPosted(FtdiHandle handle) const { return m_posted.count(handle) != 0; }
    // The data bytes of the last reply taken, when it holds at least count of them; else
    // nullptr.
    const quint8* ReplyData(int count) const;
    // Closes a driver handle; a reply posted on it is forgotten.
    int Close(FtdiHandle handle);

    // True while an exchange waits for its reply or a wait runs: nothing else may use the
    // link then.
    bool Busy() const { return m_busy; }
    // Waits until the clock reaches that time, letting events run; refused (false) while the
    // link is busy.
    bool WaitUntil(qint64 clockMs);
    bool Pause(int ms);
    // What lets the caller's events run during a wait; by default the application's events,
    // user input held back for later.
    void SetEventPump(std::function<void()> pump) { m_pump = std::move(pump); }
    void LetEventsRun();

private:
    struct CPosted
    {
        CReplyReader reader;
        qint64 deadline = 0;
    };

    bool Write(FtdiHandle handle, bool expectReply);
    // Where a reply stands after one look; a whole one is deciphered and becomes the last
    // reply taken.
    ELinkResult Look(CReplyReader& reader, FtdiHandle handle);

    std::unique_ptr<CFtdiDriver> m_driver;
    std::unique_ptr<CPacketCipher> m_cipher; // none without a packet key
    quint8 m_sequence = 0;
    int m_payloadLength = 0;
    std::array<quint8, Packet::BufferSize> m_request {};
    CReplyReader m_reader; // the exchange's, then the last reply taken
    int m_replyLength = -1; // data bytes of the last reply taken, -1 when none
    std::map<FtdiHandle, CPosted> m_posted;
    std::function<void()> m_pump;
    bool m_busy = false;
};
