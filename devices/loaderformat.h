#pragma once
// The boot loader's own frames, spoken once the interface has left the packet protocol:
// [count + 2][8-bit sum][command or status byte, data]. Each frame taken is answered with
// 00 Acknowledge, a refused one with 00 Refuse.

#include <QtGlobal>

namespace Loader {
constexpr quint8 Acknowledge = 0xCC;
constexpr quint8 Refuse = 0x33;

enum ECommand : quint8 {
    CommandErase = 0x21, // start address and length, 32 bits each, high byte first
    CommandStatus = 0x23, // answered with a status frame
    CommandData = 0x24, // the next bytes of the flash, in order
    CommandReset = 0x25, // leaves the loader
};

enum EStatus : quint8 {
    StatusAllWell = 0x40,
    StatusOutOfRange = 0x42,
    StatusUnknownCommand = 0x43,
};
}
