#pragma once
// The USB-DMX interfaces: the list of connected ones, their opening, identification, sorting
// and universes, and the enciphered request/reply packets every exchange with them uses.
// One request buffer, one reply buffer and one reader serve all interfaces, so exchanges run
// strictly one after another on the GUI thread. Every wait goes through Clock().

#include "devices/devicerecord.h"
#include "devices/ftdidriver.h"
#include "devices/packetcipher.h"
#include "devices/protocolsecrets.h"

#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

// The codes an interface answered a frame with: its buttons, its remote and its contacts.
struct CTriggerCodes
{
    int device = -1;
    std::array<quint8, 3> codes {};
};

class CDeviceManager
{
public:
    static constexpr int UniverseCount = 10;
    static constexpr int FrameSize = 512;
    static constexpr int OpenPauseMs = 2000;
    static constexpr int CommandPauseMs = 40;
    static constexpr int ReplyTimeoutMs = 5000;
    static constexpr int DriverTimeoutMs = 2000;
    static constexpr int TransferSize = 576;
    static constexpr int FailedWritesToClose = 10;

    // Results of an exchange.
    static constexpr int StatusDone = 0;
    static constexpr int StatusIncomplete = 1; // only while waiting for a reply
    static constexpr int StatusNotOpen = 2; // or the write failed
    static constexpr int StatusBadReply = 3; // or none within the reply time-out

    // Group and code bytes of the requests.
    static constexpr quint8 GroupDmx = 0x10;
    static constexpr quint8 GroupDmxTrigger = 0x12;
    static constexpr quint8 GroupSystem = 0x30;
    static constexpr quint8 GroupVersion = 0x40;
    static constexpr int SystemCodeByte = 15;
    static constexpr int VersionCodeByte = 19;

    // Without a packet key nothing can be said to an interface: each one found is then
    // reported as not identified.
    explicit CDeviceManager(std::unique_ptr<CFtdiDriver> driver = CreateFtdiDriver(),
        std::optional<QByteArray> packetKey = ProtocolSecret(EProtocolSecret::PacketKey));
    ~CDeviceManager();
    CDeviceManager(const CDeviceManager&) = delete;
    CDeviceManager& operator=(const CDeviceManager&) = delete;

    // Clears the packet state and the last-read fields.
    void Init();
    bool HasPacketKey() const { return m_cipher != nullptr; }

    // The driver, by role.
    int FtdiSelectProduct(quint32 productId);
    int FtdiDeviceCount();
    // Opens and configures the device at a driver index; 0 when any step fails (nothing is
    // left open then).
    FtdiHandle FtdiOpenConfigured(int driverIndex);

    // The device list, in order of discovery until sorted.
    int DeviceCount() const { return static_cast<int>(m_devices.size()); }
    // The record at an index, nullptr for an invalid one; owned by the manager.
    CDeviceRecord* Device(int index) const;
    bool IsDeviceOpen(int index) const;

    // Opens a new interface (index = its driver index, which becomes its list position) or
    // reopens a closed record (index = its list position), waits for it to start and greets
    // it.
    bool OpenDevice(int index, quint32 productId);
    // Reads model, serial and firmware version and fills the record. On failure the
    // interface is closed: a new record leaves the list, a reopened one stays closed.
    bool Identify(int index, QString* modelName = nullptr, QString* versionText = nullptr);
    void SortDevices();
    void AssignUniverses();
    bool CloseDevice(int index);
    void CloseAll();
    void RemoveRecord(int index);

    // DMX output: 512 levels, channel 1 first, on port 0 (A) or 1 (B); with a trigger reply
    // asked, true only when it came back good.
    bool SendDmx(int index, int port, bool askTrigger, const quint8* levels);
    bool SendDmxConfig(int index);
    bool SendSpeedConfig(int index);
    bool ReadSpeedConfig(int index);

    // One tick of output: every output port of every open interface gets its universe's
    // levels (nullptr: that universe is not sent); port A asks for the trigger codes when a
    // poll is due and the interface answers them. Closed interfaces count down towards their
    // reopen. Returns the trigger codes received, in device order.
    QList<CTriggerCodes> OutputTick(
        const std::array<const quint8*, UniverseCount>& universes, bool triggerPollDue);
    // The tick's step for a closed interface: the countdown, then a reopen that waits for the
    // interface to start over the following ticks instead of blocking, then greeting,
    // identification and its port directions sent again.
    void ServiceClosedDevice(int index);

    // Last values read or to be sent; shared by all interfaces.
    quint8 PortDirectionCode() const { return m_portDirectionCode; }
    void SetPortDirectionCode(quint8 code) { m_portDirectionCode = code; }
    const std::array<quint8, 4>& DmxTiming() const { return m_dmxTiming; }
    void SetDmxTiming(const std::array<quint8, 4>& timing) { m_dmxTiming = timing; }
    const std::array<quint8, 3>& TriggerReply() const { return m_triggerReply; }
    const std::array<quint8, 4>& FirmwareVersion() const { return m_version; }
    const QString& VersionText() const { return m_versionText; }
    const QString& ModelName() const { return m_modelName; }
    const QString& SerialText() const { return m_serialText; }

private:
    // Packet building and exchange.
    void BuildHeader();
    void BuildCommand(quint8 code, int codeByte, quint8 group, int payloadLength);
    void SetPayloadLength(int length);
    int Transact(int index, bool waitForReply);
    bool ReadCommand(int index, quint8 code, int codeByte, quint8 group);
    bool SendCommand(int index, quint8 code);
    void CommandPause();
    void ResetReader();
    bool FillReply(FtdiHandle handle);
    bool ReadReply(FtdiHandle handle);
    int PollReply(FtdiHandle handle);
    // The reply's data bytes, when it holds at least count of them; else nullptr.
    const quint8* ReplyData(int count) const;

    // Opening and identification.
    bool SendGreeting(int index) { return SendCommand(index, 0x80); }
    bool SendFarewell(int index) { return SendCommand(index, 0x82); }
    FtdiHandle OpenListed(CDeviceRecord& record);
    bool GreetOpened(int index, bool isNew);
    bool ReadModelName(int index);
    bool ReadSerialText(int index);
    bool ReadVersion(int index);
    bool ApplyModel(CDeviceRecord& record);
    void AttachSaConfig(CDeviceRecord& record);
    bool TriggerReplySupported(const CDeviceRecord& record) const;
    bool FailIdentification(int index);
    int CloseHandle(CDeviceRecord& record);
    void FinishReopen(int index);

    std::unique_ptr<CFtdiDriver> m_driver;
    std::unique_ptr<CPacketCipher> m_cipher; // none without a packet key
    std::vector<std::unique_ptr<CDeviceRecord>> m_devices;

    quint8 m_sequence = 0;
    int m_payloadLength = 0;
    std::array<quint8, Packet::BufferSize> m_request {};
    std::array<quint8, Packet::BufferSize> m_reply {};
    int m_received = 0;
    int m_expected = 0;
    int m_replyLength = -1; // data bytes of the last complete reply, -1 when none
    bool m_synchronised = false;
    bool m_complete = false;

    std::array<quint8, 4> m_version {};
    QString m_versionText;
    QString m_modelName;
    std::array<quint8, 16> m_modelCodes {};
    std::array<quint8, 16> m_serialCodes {};
    QString m_serialText;
    QString m_serialPrefix;
    QString m_serialDigits;
    quint8 m_portDirectionCode = 0;
    std::array<quint8, 4> m_dmxTiming {};
    std::array<quint8, 3> m_triggerReply {};
};
