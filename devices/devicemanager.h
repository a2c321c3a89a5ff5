#pragma once
// The USB-DMX interfaces: the list of connected ones, their opening, identification, sorting
// and universes, their output on every tick and the bringing back of lost ones. Every exchange
// goes through the packet link (CInterfaceLink), one after another on the GUI thread. The
// frames and the tick live in deviceoutput.cpp, the stand-alone memory and clock commands in
// memorycommands.cpp, the firmware loader in firmwareloader.cpp.

#include "base/dmxbank.h"
#include "devices/devicerecord.h"
#include "devices/firmwareprogress.h"
#include "devices/ftdidriver.h"
#include "devices/interfacelink.h"
#include "devices/protocolsecrets.h"
#include "devices/sarecords.h"

#include <QList>
#include <QString>

class QFile;
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The codes an interface answered a frame with: its buttons, its remote and its contacts.
struct CTriggerCodes
{
    int device = -1;
    std::array<quint8, 3> codes {};
};

// What became of one interface found at start, for the caller's report.
struct COpenedInterface
{
    enum EOutcome {
        Opened, // greeted and identified
        NotResponding, // its greeting went unanswered: listed for its firmware loader only
        BadParameters, // it answered, but could not be identified: closed
        NotOpened, // the driver could not open it, or its greeting was refused: closed
    };
    int driverIndex = -1; // its place on the bus
    EOutcome outcome = NotOpened;
    QString model;
    QString version;
    int channelCount = 0;
};

class CDeviceManager
{
public:
    static constexpr int UniverseCount = CDmxBank::UniverseCount;
    static constexpr int FrameSize = CDmxBank::ChannelCount;
    static_assert(FrameSize == 512, "an interface takes frames of 512 levels");
    // How long a real interface takes to start after being opened, before it may be spoken to.
    static constexpr int OpenPauseMs = 2000;
    static constexpr int CommandPauseMs = 40;
    static constexpr int ReplyTimeoutMs = CInterfaceLink::ReplyTimeoutMs;
    static constexpr int DriverTimeoutMs = 2000;
    static constexpr int TransferSize = 576;
    static constexpr int FailedWritesToClose = 10;

    // Without a packet key nothing can be said to an interface: each one found is then
    // reported as not identified. Without the loader token no firmware can be loaded.
    explicit CDeviceManager(std::unique_ptr<CFtdiDriver> driver = CreateFtdiDriver(),
        std::optional<QByteArray> packetKey = ProtocolSecret(EProtocolSecret::PacketKey),
        std::optional<QByteArray> loaderToken = ProtocolSecret(EProtocolSecret::LoaderToken));
    ~CDeviceManager();
    CDeviceManager(const CDeviceManager&) = delete;
    CDeviceManager& operator=(const CDeviceManager&) = delete;

    // Clears the packet state and the last-read fields.
    void Init();
    bool HasPacketKey() const { return m_link.HasKey(); }
    // What lets the caller's events run while a device wait lasts (the settle pause, a reply
    // that is late, the firmware loader's steps); by default the application's events, user
    // input held back. No exchange is let in meanwhile, and the tick sends nothing.
    void SetEventPump(std::function<void()> pump) { m_link.SetEventPump(std::move(pump)); }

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

    // Start-up: opens every attached interface that is not listed yet, all at once, waits
    // their settle pause once for all of them (none when the driver needs none), letting
    // events run, then greets and identifies each in driver order. onEach hears of each one
    // as soon as it is done; the same reports come back in driver order. Sorting and dealing
    // the universes are the caller's.
    QList<COpenedInterface> OpenAttached(
        const std::function<void(const COpenedInterface&)>& onEach = {});
    // Opens a new interface (index = its driver index, which becomes its list position) or
    // reopens a closed record (index = its list position), waits for it to start and greets
    // it.
    bool OpenDevice(int index, quint32 productId);
    // Brings a listed interface back at once, whatever its link state: its handle is closed,
    // the device found again by its identity, greeted, checked to be the same interface and
    // given its port directions. Waits (letting events run); false, and the record closed,
    // when any step fails. Only for one identified before.
    bool Reopen(int index);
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
    // poll is due and the interface answers them. The tick never waits: a trigger reply is
    // taken when it has come, on this tick or a later one; one that has not come within the
    // reply wait is given up, the frames going on and the next poll asking again. Closed
    // interfaces count down towards their reopen. Returns the trigger codes received, in device
    // order. Nothing is sent while a device wait lets events run.
    QList<CTriggerCodes> OutputTick(
        const std::array<const quint8*, UniverseCount>& universes, bool triggerPollDue);
    // The tick's step for a closed interface: the countdown, then a reopen carried out over
    // the following ticks without blocking any: the settle pause, the greeting, the
    // identification (it must be the same interface) and its port directions sent again.
    void ServiceClosedDevice(int index);
    // Only that step, for every listed interface that is not open, without a frame: while the
    // interfaces play alone, a lost one still comes back.
    void ServiceClosedDevices();
    // Hears, after a tick, that the tick lost an interface or brought one back: which listed
    // interfaces are open has changed. An empty function stops it.
    void SetLinkListener(std::function<void()> listener) { m_linkListener = std::move(listener); }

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

    // Stand-alone memory and clock (memorycommands.cpp). The senders take their fields from
    // SaSources(), wait for the reply and the command pause, and are true on success; a
    // failed read keeps the previous values.
    CSaSources& SaSources() { return m_sa; }
    CSummerDates& SummerDates() { return m_summer; }
    bool BeginMemoryWrite(int index);
    bool EndMemoryWrite(int index);
    // True when the last request waited for went out and no reply came within the reply wait:
    // the interface may have acted on it. False after a reply, good or bad, and after a
    // request that did not go out.
    bool LastReplyMissed() const { return m_lastReplyMissed; }
    // Rounds the channel counts to the interface's table and sends the configuration; only
    // to a stand-alone interface.
    bool WriteSaConfig(int index);
    // A clock-family interface also gives back its summer dates, taken when they are real.
    bool ReadSaConfig(int index);
    bool WriteIntensityBitmap(int index);
    bool WritePairTable(int index);
    bool WriteSceneHeader(int index);
    bool WriteSceneTrigger(int index);
    // The port's channel count of levels (first count for port 0, second for port 1) from
    // channels, which must hold that many; a port without channels sends nothing.
    bool WriteStep(int index, int port, const QByteArray& channels);
    bool ReadMemorySize(int index);
    // Only the 0x9321 family keeps a clock. A reading that is no real date and time (a clock
    // never set) fails.
    bool WriteClock(int index);
    bool ReadClock(int index);
    // The bytes a show of scenes with these step counts takes in a record's memory.
    static qint64 MemoryNeeded(
        const CDeviceRecord& record, int firstCount, int secondCount, const QList<int>& stepCounts);
    void ApplySummerTime(QDate& date, QTime& time, bool add) const;
    void ResetSceneRecord();
    // Both channel counts of every open stand-alone interface back to 0, to be taken again
    // from the patch.
    void ResetSaChannelCounts();

    // Firmware (firmwareloader.cpp). Outdated: older than the firmware of its family; false
    // when the version cannot be read.
    bool FirmwareOutdated(int index);
    // Loads the firmware file of the interface's family into it, showing the steps on
    // progress (not owned; may be nullptr). False with the error text set when the update
    // could not start or the upload failed.
    bool UpdateFirmware(int index, QString* errorText, CFirmwareProgress* progress);

private:
    // The requests that open and identify an interface, each built and taken apart the same
    // way whether it is waited for at once or collected by later ticks.
    enum EStep {
        StepNone,
        StepGreet,
        StepModel,
        StepSerial,
        StepVersion,
        StepDirections,
        StepDone
    };
    void BuildStep(EStep step);
    bool TakeStep(EStep step);
    bool RunStep(int index, EStep step);

    // Exchanges: the record's link state follows every result. True when the request went
    // out and, when one was waited for, its reply came back good.
    bool Transact(int index, bool waitForReply);
    bool ReadCommand(int index, quint8 code, int codeByte, quint8 group);
    bool SendCommand(int index, quint8 code);
    void CommandPause();
    void CountFailedWrite(CDeviceRecord& record);
    void MissedReply(CDeviceRecord& record);
    // The reply data, when the last reply holds at least count bytes; else nullptr.
    const quint8* ReplyData(int count) const { return m_link.ReplyData(count); }

    // Opening and identification.
    bool SendGreeting(int index) { return RunStep(index, StepGreet); }
    bool SendFarewell(int index) { return SendCommand(index, Packet::SystemFarewell); }
    int SettlePauseMs();
    int IndexOf(const CDeviceRecord* record) const;
    CDeviceRecord* OpenNew(int driverIndex, quint32 productId);
    FtdiHandle OpenListed(CDeviceRecord& record);
    bool GreetOpened(int index, bool isNew);
    COpenedInterface GreetAndIdentify(int driverIndex, CDeviceRecord* record);
    bool ReadModelName(int index) { return RunStep(index, StepModel); }
    bool ReadSerialText(int index) { return RunStep(index, StepSerial); }
    bool ReadVersion(int index) { return RunStep(index, StepVersion); }
    bool TakeModelName();
    bool TakeSerialText();
    bool TakeVersion();
    bool AdoptIdentity(CDeviceRecord& record);
    bool ApplyModel(CDeviceRecord& record);
    void AttachSaConfig(CDeviceRecord& record);
    bool TriggerReplySupported(const CDeviceRecord& record) const;
    bool FailIdentification(int index);
    int CloseHandle(CDeviceRecord& record);

    // Output and bringing back a lost interface (deviceoutput.cpp).
    void BuildFrame(int port, bool askTrigger, const quint8* levels);
    void CollectTrigger(int index, QList<CTriggerCodes>& triggers);
    void StepReopen(int index);
    // Which listed interfaces are open, to tell the link listener what a tick changed.
    std::vector<bool> OpenStates() const;
    void TellLinkChanges(const std::vector<bool>& before);
    void AbandonReopen(CDeviceRecord& record);

    // Stand-alone memory.
    bool SendMemoryCommand(
        int index, quint8 code, const quint8* payload, int length, quint8 slot = 0);
    bool RunMemoryCommand(int index);
    bool IsClockDevice(int index) const;

    // Firmware loader.
    bool UploadFirmware(FtdiHandle handle, QFile& file, quint32 startAddress);
    bool EnterLoader(FtdiHandle handle);
    bool SendLoaderCommand(FtdiHandle handle, const QByteArray& data);
    bool SendLoaderData(FtdiHandle handle, const QByteArray& data);
    bool SendWithStatus(FtdiHandle handle, const QByteArray& data, int pauseMs);
    bool SendLoaderFrame(FtdiHandle handle, const QByteArray& data, bool waitForAnswer);
    bool PurgeLoaderQueues(FtdiHandle handle);
    bool ReadLoaderFrame(FtdiHandle handle, QByteArray* data);
    // 0 done, 1 failed, 2 timed out.
    int FtdiReadExact(FtdiHandle handle, quint8* destination, int count);
    void ShowFirmwareStatus(const QString& text);

    CInterfaceLink m_link;
    std::vector<std::unique_ptr<CDeviceRecord>> m_devices;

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

    CSaSources m_sa;
    CSummerDates m_summer;
    std::optional<QByteArray> m_loaderToken;
    CFirmwareProgress* m_progress = nullptr; // the caller's, during an update
    bool m_loaderRunning = false; // no packet may cut into the loader's frames
    bool m_lastReplyMissed = false;
    std::function<void()> m_linkListener;
};
