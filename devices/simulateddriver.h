#pragma once
// A driver whose bus holds simulated interfaces: any number of them, with chosen models,
// serials, firmware versions and product ids, which can be unplugged and plugged back (at the
// end of the bus, as USB re-enumeration may do). Handles of an unplugged interface stay dead.
// Simulated interfaces are ready as soon as they are opened, unless told to start up like real
// ones: they then take in nothing written to them during their first moments.

#include "devices/ftdidriver.h"
#include "devices/protocolsecrets.h"
#include "devices/simulatedinterface.h"

#include <map>
#include <memory>
#include <vector>

enum class ESimDriverCall { Open, SetTimeouts, SetTransferSizes };

class CSimulatedDriver : public CFtdiDriver
{
public:
    explicit CSimulatedDriver(
        const QByteArray& key = SimulatedProtocolSecret(EProtocolSecret::PacketKey));

    // A line-up of working interfaces of mixed models and families, for trying the program
    // without hardware; with clockFamilyOnly, of the clock family alone, whose stand-alone
    // triggers are not limited by a smaller interface beside them.
    static std::unique_ptr<CSimulatedDriver> WithDefaultInterfaces(
        int count, bool clockFamilyOnly = false);

    // Plugs in a new interface at the end of the bus; the driver owns it.
    CSimulatedInterface& Attach(const CSimulatedInterface::CSetup& setup);
    // Turns the records of every interface on the bus, and of those attached later, on or off
    // (see CSimulatedInterface::SetRecording).
    void SetRecording(bool on);
    int InterfaceCount() const { return static_cast<int>(m_interfaces.size()); }
    // In order of attachment.
    CSimulatedInterface& Interface(int index) { return *m_interfaces.at(index); }
    void Unplug(CSimulatedInterface& device);
    void Replug(CSimulatedInterface& device);
    // The next call of that kind fails.
    void FailNext(ESimDriverCall call) { m_failNext[int(call)] = true; }
    int OpenHandleCount() const { return static_cast<int>(m_handles.size()); }
    // How long an interface ignores what is written to it after being opened (Clock() time).
    void SetStartUpMs(int ms) { m_startUpMs = ms; }
    bool NeedsSettling() const override { return m_startUpMs > 0; }

    int SelectProduct(quint32 productId) override;
    int DeviceCount() override;
    quint32 DeviceProductId(int index) override;
    QString DeviceIdentity(int index) override;
    int Open(int index, FtdiHandle* handle) override;
    int SetTimeouts(FtdiHandle handle, int readMs, int writeMs) override;
    int SetTransferSizes(FtdiHandle handle, int inBytes, int outBytes) override;
    int Purge(FtdiHandle handle) override;
    int PurgeReceive(FtdiHandle handle) override;
    int Write(FtdiHandle handle, const quint8* data, int count, int* written) override;
    int QueueStatus(FtdiHandle handle, int* waiting) override;
    int Read(FtdiHandle handle, quint8* data, int count, int* read) override;
    int Close(FtdiHandle handle) override;

private:
    struct CPlug
    {
        CSimulatedInterface* device; // owned by m_interfaces
        QString identity;
        int generation = 0; // raised by every replug, so older handles stay dead
        bool plugged = true;
    };
    struct COpenHandle
    {
        CPlug* plug; // owned by m_plugs
        int generation;
        qint64 readyAt; // Clock() time from which writes are taken in
    };

    CPlug* PlugOf(const CSimulatedInterface& device);
    // The interface behind a live handle, nullptr for an unknown or dead one.
    CSimulatedInterface* Live(FtdiHandle handle);
    bool TakeFailure(ESimDriverCall call);

    QByteArray m_key;
    std::vector<std::unique_ptr<CSimulatedInterface>> m_interfaces;
    std::vector<std::unique_ptr<CPlug>> m_plugs;
    std::vector<CPlug*> m_bus; // plugged interfaces in bus order
    std::vector<CPlug*> m_listed; // the bus as last enumerated
    std::map<FtdiHandle, COpenHandle> m_handles;
    FtdiHandle m_nextHandle = 1;
    bool m_failNext[3] = {};
    int m_startUpMs = 0;
    bool m_recording = false;
};
