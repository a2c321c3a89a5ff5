// Interface replies from arbitrary bytes, through the driver seam: a simulated interface is
// greeted, identified, asked for its timing, stand-alone set-up, memory and clock, and sent
// DMX frames, while the input stands in for its answers. Each record of the input is a length
// byte, a mode byte and that many bytes: mode 0 lets the interface answer itself, 1 sends the
// bytes as a well-formed reply (ciphered, with its checksum), 2 the same in two pieces, 3 the
// bytes as they stand on the wire. Nothing may crash, hang or read past a buffer.

#include "base/clock.h"
#include "devices/devicemanager.h"
#include "devices/packetcipher.h"
#include "devices/packetformat.h"
#include "devices/protocolsecrets.h"
#include "devices/simulateddriver.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

QByteArray FramedReply(const QByteArray& data)
{
    std::array<quint8, Packet::BufferSize> packet {};
    std::memcpy(packet.data(), Packet::StartMark, Packet::MarkSize);
    Packet::SetLengthField(packet.data(), int(data.size()));
    std::memcpy(packet.data() + Packet::DataOffset, data.constData(), size_t(data.size()));
    CPacketCipher(SimulatedProtocolSecret(EProtocolSecret::PacketKey))
        .Encipher(packet.data(), int(data.size()));
    Packet::AppendChecksum(packet.data(), int(data.size()));
    return QByteArray(
        reinterpret_cast<const char*>(packet.data()), int(data.size()) + Packet::Overhead);
}

// The simulated bus, whose one interface answers each write with the input's next record.
class CFuzzDriver : public CSimulatedDriver
{
public:
    CFuzzDriver(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    int Write(FtdiHandle handle, const quint8* data, int count, int* written) override
    {
        if (InterfaceCount() > 0)
            ScriptNext(Interface(0));
        return CSimulatedDriver::Write(handle, data, count, written);
    }

private:
    void ScriptNext(CSimulatedInterface& device)
    {
        if (m_at + 2 > m_size)
            return;
        const size_t length = std::min<size_t>(
            std::min<size_t>(m_data[m_at], Packet::MaxPayload), m_size - m_at - 2);
        const int mode = m_data[m_at + 1] % 4;
        const QByteArray bytes(reinterpret_cast<const char*>(m_data + m_at + 2), int(length));
        m_at += 2 + length;
        switch (mode) {
        case 1:
            device.ScriptReply({ FramedReply(bytes) });
            break;
        case 2: {
            const QByteArray reply = FramedReply(bytes);
            const int cut = bytes.isEmpty() ? 1 : quint8(bytes[0]) % int(reply.size());
            device.ScriptReply({ reply.left(cut), reply.mid(cut) });
            break;
        }
        case 3:
            device.ScriptReply({ bytes });
            break;
        default:
            break;
        }
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CManualClock clock;
    SetClock(&clock);
    {
        auto owned = std::make_unique<CFuzzDriver>(data, size);
        owned->Attach({ QStringLiteral("Brivane 1024"), QStringLiteral("BVSIM0A00001"),
            { 2, 0, 1, 4 }, FtdiProductOneFamily });
        CDeviceManager manager(std::move(owned),
            SimulatedProtocolSecret(EProtocolSecret::PacketKey),
            SimulatedProtocolSecret(EProtocolSecret::LoaderToken));
        manager.SetEventPump([] {});
        manager.FtdiSelectProduct(FtdiProductOneFamily);
        if (manager.OpenDevice(0, FtdiProductOneFamily) && manager.Identify(0)) {
            manager.ReadSpeedConfig(0);
            manager.ReadSaConfig(0);
            manager.ReadMemorySize(0);
            manager.ReadClock(0);
            std::array<quint8, CDeviceManager::FrameSize> levels {};
            manager.SendDmx(0, 0, true, levels.data());
            std::array<const quint8*, CDeviceManager::UniverseCount> universes {};
            universes.fill(levels.data());
            for (int tick = 0; tick < 4; ++tick) {
                manager.OutputTick(universes, true);
                clock.Advance(40);
            }
        }
        manager.CloseAll();
    }
    SetClock(nullptr);
    return 0;
}
