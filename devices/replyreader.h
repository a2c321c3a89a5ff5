#pragma once
// Gathers one reply from what the driver receives, across as many looks as it takes: it skips
// stray bytes before a start mark, takes the length from a whole header, never holds more than
// a reply's buffer, and tells a whole reply with a good checksum from a bad one. Deciphering
// is the link's.

#include "devices/ftdidriver.h"
#include "devices/packetformat.h"

#include <array>

class CReplyReader
{
public:
    enum EState { Incomplete, Complete, Bad };

    void Reset();
    // Reads what the driver holds for the handle and says where the reply stands. A driver
    // failure, a wrong start mark or a length no reply may have is Bad.
    EState Poll(CFtdiDriver& driver, FtdiHandle handle);
    // The reply as received (deciphered in place by the link once complete).
    quint8* Packet() { return m_reply.data(); }
    const quint8* Packet() const { return m_reply.data(); }
    // Data bytes of a complete reply.
    int Length() const { return m_expected - Packet::Overhead; }

private:
    bool Fill(CFtdiDriver& driver, FtdiHandle handle);
    bool Synchronise();

    std::array<quint8, Packet::BufferSize> m_reply {};
    int m_received = 0;
    int m_expected = Packet::Overhead;
    bool m_synchronised = false;
};
