/*
 * Reads and writes the plain parts of a frame: mark, length and checksum. The sum is taken over
 * the bytes as they stand, so the length must be set and the packet enciphered before
 * AppendChecksum, and a reply must be checked before it is deciphered.
 */
#include "devices/packetformat.h"

#include <cstring>

namespace Packet {
const quint8 StartMark[MarkSize] = { 0x55, 0xAA, 0x55, 0x11, 0x00, 0x55, 0xAA, 0xFF };

namespace {
    quint32 Sum(const quint8* bytes, int count)
    {
        quint32 sum = 0;
        for (int i = 0; i < count; ++i)
            sum += bytes[i];
        return sum;
    }
}

bool StartsWithMark(const quint8* bytes)
{
    return std::memcmp(bytes, StartMark, MarkSize) == 0;
}

int LengthField(const quint8* packet)
{
    // Low byte first: a payload of 516 is 0x0204 and travels as 04 02.
    return packet[LengthOffset] | (packet[LengthOffset + 1] << 8);
}

void SetLengthField(quint8* packet, int payloadLength)
{
    packet[LengthOffset] = static_cast<quint8>(payloadLength & 0xFF);
    packet[LengthOffset + 1] = static_cast<quint8>((payloadLength >> 8) & 0xFF);
}

void AppendChecksum(quint8* packet, int payloadLength)
{
    const int end = HeaderSize + payloadLength;
    const quint32 sum = Sum(packet, end);
    // Three bytes always suffice: the largest frame sums 561 bytes, at most 143055, or 02 2E CF.
    packet[end] = static_cast<quint8>((sum >> 16) & 0xFF);
    packet[end + 1] = static_cast<quint8>((sum >> 8) & 0xFF);
    packet[end + 2] = static_cast<quint8>(sum & 0xFF);
}

bool ChecksumOk(const quint8* packet, int payloadLength)
{
    const int end = HeaderSize + payloadLength;
    const quint32 sum = Sum(packet, end);
    return packet[end] == ((sum >> 16) & 0xFF) && packet[end + 1] == ((sum >> 8) & 0xFF)
        && packet[end + 2] == (sum & 0xFF);
}
}
