#pragma once
// A device manager over simulated interfaces, under a manual clock, opened the way the main
// window opens interfaces at start-up; the interfaces record what they receive.

#include "base/clock.h"
#include "devices/devicemanager.h"
#include "devices/packetcipher.h"
#include "devices/simulateddriver.h"

#include <array>
#include <cstring>
#include <memory>

// A reply as a simulated interface sends it, with the given data bytes.
inline QByteArray SimulatedReply(const QByteArray& data)
{
    std::array<quint8, Packet::BufferSize> packet {};
    std::memcpy(packet.data(), Packet::StartMark, Packet::MarkSize);
    Packet::SetLengthField(packet.data(), int(data.size()));
    std::memcpy(packet.data() + Packet::DataOffset, data.constData(), data.size());
    CPacketCipher(SimulatedProtocolSecret(EProtocolSecret::PacketKey))
        .Encipher(packet.data(), int(data.size()));
    Packet::AppendChecksum(packet.data(), int(data.size()));
    return QByteArray(
        reinterpret_cast<const char*>(packet.data()), int(data.size()) + Packet::Overhead);
}

struct CSimulatedRig
{
    CSimulatedRig()
    {
        SetClock(&clock);
        auto owned = std::make_unique<CSimulatedDriver>();
        driver = owned.get();
        driver->SetRecording(true);
        manager = std::make_unique<CDeviceManager>(std::move(owned),
            SimulatedProtocolSecret(EProtocolSecret::PacketKey),
            SimulatedProtocolSecret(EProtocolSecret::LoaderToken));
    }
    ~CSimulatedRig()
    {
        manager.reset();
        SetClock(nullptr);
    }

    CSimulatedInterface& Attach(const QString& model, const QString& serial,
        std::array<quint8, 4> version = { 2, 0, 1, 4 }, quint32 productId = FtdiProductOneFamily)
    {
        return driver->Attach({ model, serial, version, productId });
    }

    // Opens and identifies every interface on the bus in driver order, stopping at the first
    // that fails; true when all opened.
    bool OpenAll()
    {
        manager->FtdiSelectProduct(FtdiProductOneFamily);
        const int count = manager->FtdiDeviceCount();
        for (int i = manager->DeviceCount(); i < count; ++i) {
            if (!manager->OpenDevice(i, FtdiProductOneFamily) || !manager->Identify(i))
                return false;
        }
        manager->SortDevices();
        manager->AssignUniverses();
        return true;
    }

    // Distinct levels per universe: universe u carries the level u + 1 in every channel.
    std::array<const quint8*, CDeviceManager::UniverseCount> Banks()
    {
        std::array<const quint8*, CDeviceManager::UniverseCount> banks {};
        for (int u = 0; u < CDeviceManager::UniverseCount; ++u) {
            levels[u].fill(quint8(u + 1));
            banks[u] = levels[u].data();
        }
        return banks;
    }

    CManualClock clock;
    CSimulatedDriver* driver = nullptr; // owned by the manager
    std::unique_ptr<CDeviceManager> manager;
    std::array<std::array<quint8, CDeviceManager::FrameSize>, CDeviceManager::UniverseCount>
        levels {};
};
