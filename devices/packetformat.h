#pragma once
// The frame every request and reply travels in: an 8-byte start mark, the payload length
// (little-endian), 16 header bytes, the payload and a 24-bit checksum (high byte first) over
// everything before it as it travels.

#include <QtGlobal>

namespace Packet {
constexpr int LengthOffset = 8;
constexpr int CipheredHeaderOffset = 10;
constexpr int HeaderSize = 26;
constexpr int DataOffset = HeaderSize;
constexpr int ChecksumSize = 3;
constexpr int Overhead = HeaderSize + ChecksumSize;
// The largest payload a frame of the buffer size can hold: a 512-channel stand-alone step
// carries 516 bytes, so the bound is the buffer, not a DMX frame.
constexpr int MaxPayload = 535;
constexpr int BufferSize = Overhead + MaxPayload;
constexpr int MarkSize = 8;
extern const quint8 StartMark[MarkSize];

bool StartsWithMark(const quint8* bytes);
int LengthField(const quint8* packet);
void SetLengthField(quint8* packet, int payloadLength);
// Writes the checksum of bytes 0 .. 25 + payloadLength behind them.
void AppendChecksum(quint8* packet, int payloadLength);
bool ChecksumOk(const quint8* packet, int payloadLength);
}
