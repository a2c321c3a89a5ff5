#include "devices/protocolsecrets.h"

#include <QtGlobal>

namespace {
QByteArray FromHexVariable(const char* name)
{
    const QByteArray text = qgetenv(name).trimmed();
    if (text.size() != 2 * ProtocolSecretSize)
        return {};
    for (const char c : text) {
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

int SimulatedInterfaceCount()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("BRIVANE_SIMULATED_INTERFACES", &ok);
    return ok && count > 0 ? count : 0;
}

std::optional<QByteArray> ProtocolSecret(EProtocolSecret which)
{
    const char* name
        = which == EProtocolSecret::PacketKey ? "BRIVANE_PROTOCOL_KEY" : "BRIVANE_LOADER_TOKEN";
    // Simulated interfaces only know their own values.
    if (SimulatedInterfaceCount() > 0)
        return SimulatedProtocolSecret(which);
    const QByteArray value = FromHexVariable(name);
    if (value.size() == ProtocolSecretSize)
        return value;
    return std::nullopt;
}
