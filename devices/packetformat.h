#pragma once
// The frame every request and reply travels in: an 8-byte start mark, the payload length
// (little-endian), 16 header bytes, the payload and a 24-bit checksum (high byte first) over
// everything before it as it travels.

#include <QtGlobal>

namespace Packet {
constexpr int LengthOffset = 8;
constexpr int CipheredHeaderOffset = 10;
// The header's bytes, each its own field.
constexpr int SequenceByte = 10;
constexpr int PortByte = 12; // port + 1 for frames and stand-alone steps
constexpr int DirectionByte = 13;
constexpr int GroupByte = 14;
constexpr int SystemCodeByte = 15; // the code of a group 0x30 command
constexpr int ArgumentByte = 16; // the port-direction code of a group 0x30 command
constexpr int VersionCodeByte = 19; // the code of a group 0x40 command
constexpr int MemoryCodeByte = 20; // the code of a group 0x50 command
constexpr int SlotByte = 21;
constexpr int StepIndexByte = 22; // two bytes, high byte first
constexpr int TrailerByte = 24; // bytes 24 and 25 always carry 2 and 1
constexpr quint8 Trailer[2] = { 2, 1 };

// Direction byte values.
constexpr quint8 DirectionWrite = 0x20; // the request carries data or sets something
constexpr quint8 DirectionRead = 0x10; // the reply carries data

// Group byte values.
constexpr quint8 GroupDmx = 0x10;
constexpr quint8 GroupDmxTrigger = 0x12;
constexpr quint8 GroupSystem = 0x30;
constexpr quint8 GroupVersion = 0x40;
constexpr quint8 GroupMemory = 0x50;

// The commands of the system group, at SystemCodeByte.
enum ESystemCommand : quint8 {
    SystemGreet = 0x80,
    SystemFarewell = 0x82,
    SystemReadModel = 0x71,
    SystemReadSerial = 0x41,
    SystemSetTiming = 0x50,
    SystemReadTiming = 0x51,
    SystemSetDirections = 0x60, // the direction code at ArgumentByte
};

// The commands of the version group, at VersionCodeByte.
enum EVersionCommand : quint8 {
    VersionEnterLoader = 0x10, // the loader token as payload; never answered
    VersionRead = 0x41,
};

// The commands of the stand-alone memory group, at MemoryCodeByte.
enum EMemoryCommand : quint8 {
    MemoryBeginWrite = 0x10,
    MemoryEndWrite = 0x80,
    MemoryWriteConfig = 0x20,
    MemoryReadConfig = 0x21,
    MemoryWriteBitmap = 0x30,
    MemoryWritePairs = 0x40,
    MemoryWriteSceneHeader = 0x50,
    MemoryWriteTrigger = 0x60,
    MemoryWriteStep = 0x70,
    MemoryWriteClock = 0xA0,
    MemoryReadClock = 0xA1,
    MemoryReadSize = 0xB0,
};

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
