#include "devices/replyreader.h"

#include <algorithm>
#include <cstring>

void CReplyReader::Reset()
{
    m_expected = Packet::Overhead;
    m_received = 0;
    m_synchronised = false;
}

// Appends what the driver holds, never more than the reply buffer takes.
bool CReplyReader::Fill(CFtdiDriver& driver, FtdiHandle handle)
{
    int waiting = 0;
    if (driver.QueueStatus(handle, &waiting) != FtdiStatus::Ok)
        return false;
    const int count = std::min(waiting, Packet::BufferSize - m_received);
    if (count <= 0)
        return true;
    int read = 0;
    if (driver.Read(handle, m_reply.data() + m_received, count, &read) != FtdiStatus::Ok)
        return false;
    m_received += std::clamp(read, 0, count);
    return true;
}

// Finds the start of the reply among the bytes received and takes its length. False for a
// reply that cannot be one; true otherwise, synchronised once a whole header is in.
bool CReplyReader::Synchronise()
{
    constexpr int LengthEnd = Packet::LengthOffset + 2;
    if (m_received <= LengthEnd)
        return true;
    if (m_reply[0] != Packet::StartMark[0]) {
        // Skip stray bytes up to the first start of a mark that has really arrived.
        for (int i = 1; i + 1 < m_received; ++i) {
            if (m_reply[i] == Packet::StartMark[0] && m_reply[i + 1] == Packet::StartMark[1]) {
                std::memmove(m_reply.data(), m_reply.data() + i, m_received - i);
                m_received -= i;
                break;
            }
        }
        if (m_received < LengthEnd)
            return true;
    }
    const int length = Packet::LengthField(m_reply.data());
    if (!Packet::StartsWithMark(m_reply.data()) || length > Packet::MaxPayload) {
        Reset();
        return false;
    }
    m_expected = length + Packet::Overhead;
    m_synchronised = true;
    return true;
}

CReplyReader::EState CReplyReader::Poll(CFtdiDriver& driver, FtdiHandle handle)
{
    if (!m_synchronised) {
        if (!Fill(driver, handle) || !Synchronise())
            return Bad;
        if (!m_synchronised)
            return Incomplete;
    }
    if (m_received < m_expected && !Fill(driver, handle))
        return Bad;
    if (m_received < m_expected)
        return Incomplete;
    return Packet::ChecksumOk(m_reply.data(), Length()) ? Complete : Bad;
}
