#pragma once
// The two secrets shared with the interfaces' firmware: the packet key and the token that
// starts the firmware loader. They are not part of the program: the owner supplies them as 32
// hexadecimal digits in BRIVANE_PROTOCOL_KEY and BRIVANE_LOADER_TOKEN. Simulated interfaces
// (BRIVANE_SIMULATED_INTERFACES) know only fixed test values, which are used whenever they are
// asked for.

#include <QByteArray>
#include <optional>

enum class EProtocolSecret { PacketKey, LoaderToken };

constexpr int ProtocolSecretSize = 16;

// The 16 bytes of the secret, or nothing when it is not set (or not 32 hex digits).
std::optional<QByteArray> ProtocolSecret(EProtocolSecret which);

// The values the simulated interfaces use.
QByteArray SimulatedProtocolSecret(EProtocolSecret which);

// The number of simulated interfaces asked for, 0 when the variable is unset or not a number:
// "N" for a mixed line-up of N, "clock:N" (or "clock", two) for N of the clock family alone.
int SimulatedInterfaceCount();
// True when the simulated interfaces asked for are all of the clock family.
bool SimulatedClockFamilyOnly();
