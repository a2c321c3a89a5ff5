/*
 * Takes the secrets and the simulated line-up from environment variables, which are read anew at
 * each call. Asking for at least one simulated interface puts the fixed test values before the
 * secrets' own variables.
 */
#include "devices/protocolsecrets.h"

#include <QtGlobal>

namespace {
QByteArray FromHexVariable(const char* name)
{
    const QByteArray text = qgetenv(name).trimmed();
    if (text.size() != 2 * ProtocolSecretSize)
        return {};
    for (const char c : text) {
        // fromHex skips characters that are not hex digits, so without this test a mistyped digit
        // would yield a shorter value rather than none.
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
    }
    return QByteArray::fromHex(text);
}
}

QByteArray SimulatedProtocolSecret(EProtocolSecret which)
{
    return which == EProtocolSecret::PacketKey ? QByteArray("Brivane test key")
                                               : QByteArray("Brivane test tkn");
}

namespace {
// "N", or "clock:N" for interfaces of the clock family alone; "clock" alone means two.
const char ClockFamilyPrefix[] = "clock";
}

int SimulatedInterfaceCount()
{
    QByteArray value = qgetenv("BRIVANE_SIMULATED_INTERFACES").trimmed();
    if (value.startsWith(ClockFamilyPrefix)) {
        // sizeof counts the closing null, hence the minus one. "clock:3" leaves ":3" and then "3",
        // while "clock3" counts as 0.
        value = value.mid(int(sizeof ClockFamilyPrefix) - 1);
        if (value.isEmpty())
            return 2;
        if (!value.startsWith(':'))
            return 0;
        value = value.mid(1);
    }
    bool ok = false;
    const int count = value.toInt(&ok);
    return ok && count > 0 ? count : 0;
}

bool SimulatedClockFamilyOnly()
{
    // The prefix alone is not enough: "clock:0" has it but asks for no interface.
    return SimulatedInterfaceCount() > 0
        && qgetenv("BRIVANE_SIMULATED_INTERFACES").trimmed().startsWith(ClockFamilyPrefix);
}

std::optional<QByteArray> ProtocolSecret(EProtocolSecret which)
{
    const char* name
        = which == EProtocolSecret::PacketKey ? "BRIVANE_PROTOCOL_KEY" : "BRIVANE_LOADER_TOKEN";
    // Simulated interfaces only know their own values.
    if (SimulatedInterfaceCount() > 0)
        return SimulatedProtocolSecret(which);
    const QByteArray value = FromHexVariable(name);
    // An unset or malformed variable comes back empty and fails this test.
    if (value.size() == ProtocolSecretSize)
        return value;
    return std::nullopt;
}
