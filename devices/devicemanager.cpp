#include "devices/devicemanager.h"

#include "base/bvverify.h"
#include "base/clock.h"
#include "devices/devicetext.h"

#include <algorithm>
#include <cstring>

CDeviceManager::CDeviceManager(std::unique_ptr<CFtdiDriver> driver,
    std::optional<QByteArray> packetKey, std::optional<QByteArray> loaderToken)
    : m_driver(std::move(driver))
    , m_loaderToken(std::move(loaderToken))
{
    if (packetKey && packetKey->size() == ProtocolSecretSize)
        m_cipher = std::make_unique<CPacketCipher>(*packetKey);
    Init();
}

CDeviceManager::~CDeviceManager()
{
    CloseAll();
}

void CDeviceManager::Init()
{
    m_sequence = 0;
    m_payloadLength = 0;
    m_request.fill(0);
    m_reply.fill(0);
    ResetReader();
    m_version.fill(0);
    m_versionText.clear();
    m_modelName.clear();
    m_dmxTiming.fill(0);
    m_portDirectionCode = 0;
    m_triggerReply.fill(0);
    m_sa = CSaSources();
    m_summer.InitSummerDates();
}

// ---- Packets ----------------------------------------------------------------------------

void CDeviceManager::BuildHeader()
{
    ++m_sequence;
    std::memcpy(m_request.data(), Packet::StartMark, Packet::MarkSize);
    std::fill(m_request.begin() + Packet::MarkSize, m_request.begin() + Packet::HeaderSize, 0);
    m_request[10] = m_sequence;
    m_request[24] = 2;
    m_request[25] = 1;
    m_payloadLength = 0;
}

void CDeviceManager::SetPayloadLength(int length)
{
    m_payloadLength = length;
    Packet::SetLengthField(m_request.data(), length);
}

void CDeviceManager::BuildCommand(quint8 code, int codeByte, quint8 group, int payloadLength)
{
    BuildHeader();
    SetPayloadLength(payloadLength);
    m_request[13] = 0x20;
    m_request[14] = group;
    m_request[codeByte] = code;
}

int CDeviceManager::Transact(int index, bool waitForReply)
{
    CDeviceRecord* record = Device(index);
    if (!record || !record->IsOpen() || !m_cipher || m_loaderRunning)
        return StatusNotOpen;
    BV_VERIFY(m_payloadLength >= 0 && m_payloadLength <= Packet::MaxPayload)
    {
        return StatusNotOpen;
    }
    m_cipher->Encipher(m_request.data(), m_payloadLength);
    Packet::AppendChecksum(m_request.data(), m_payloadLength);
    int written = 0;
    const int status = m_driver->Write(
        record->handle, m_request.data(), m_payloadLength + Packet::Overhead, &written);
    if (status != FtdiStatus::Ok) {
        if (++record->state >= FailedWritesToClose) {
            record->state = -1;
            CloseHandle(*record);
        }
        return StatusNotOpen;
    }
    record->state = 0;
    if (!waitForReply)
        return StatusDone;

    ResetReader();
    const qint64 start = Clock().ElapsedMs();
    int result = PollReply(record->handle);
    while (result == StatusIncomplete) {
        if (Clock().ElapsedMs() - start >= ReplyTimeoutMs) {
            // The handle stays open for the firmware loader, the only one still let in.
            record->unresponsive = true;
            record->state = -1;
            return StatusBadReply;
        }
        Clock().Sleep(1); // a rest between polls instead of a spinning core
        result = PollReply(record->handle);
    }
    return result;
}

void CDeviceManager::ResetReader()
{
    m_expected = Packet::Overhead;
    m_received = 0;
    m_replyLength = -1;
    m_synchronised = false;
    m_complete = false;
}

// Appends what the driver holds, never more than the reply buffer takes.
bool CDeviceManager::FillReply(FtdiHandle handle)
{
    int waiting = 0;
    if (m_driver->QueueStatus(handle, &waiting) != FtdiStatus::Ok)
        return false;
    const int count = std::min(waiting, Packet::BufferSize - m_received);
    if (count <= 0)
        return true;
    int read = 0;
    if (m_driver->Read(handle, m_reply.data() + m_received, count, &read) != FtdiStatus::Ok)
        return false;
    m_received += std::clamp(read, 0, count);
    return true;
}

bool CDeviceManager::ReadReply(FtdiHandle handle)
{
    constexpr int LengthEnd = Packet::LengthOffset + 2;
    if (!m_synchronised) {
        if (!FillReply(handle))
            return false;
        if (m_received <= LengthEnd)
            return true;
        if (m_reply[0] != Packet::StartMark[0]) {
            // Skip stray bytes up to the first 0x55 0xAA that has really arrived.
            for (int i = 1; i + 1 < m_received; ++i) {
                if (m_reply[i] == 0x55 && m_reply[i + 1] == 0xAA) {
                    std::memmove(m_reply.data(), m_reply.data() + i, m_received - i);
                    m_received -= i;
                    break;
                }
            }
            if (m_received < LengthEnd)
                return true;
        }
        const int length = Packet::LengthField(m_reply.data());
        if (!Packet::StartsWithMark(m_reply.data()) || length > Packet::MaxPayload) {
            ResetReader();
            return false;
        }
        m_expected = length + Packet::Overhead;
        m_synchronised = true;
    }
    if (m_received < m_expected && !FillReply(handle))
        return false;
    if (m_received < m_expected)
        return true;
    const int length = m_expected - Packet::Overhead;
    if (!Packet::ChecksumOk(m_reply.data(), length))
        return false;
    m_complete = true;
    return true;
}

int CDeviceManager::PollReply(FtdiHandle handle)
{
    if (!ReadReply(handle))
        return StatusBadReply;
    if (!m_complete)
        return StatusIncomplete;
    m_complete = false;
    m_replyLength = m_expected - Packet::Overhead;
    m_cipher->Decipher(m_reply.data(), m_replyLength);
    return StatusDone;
}

const quint8* CDeviceManager::ReplyData(int count) const
{
    return m_replyLength >= count ? m_reply.data() + Packet::DataOffset : nullptr;
}

bool CDeviceManager::ReadCommand(int index, quint8 code, int codeByte, quint8 group)
{
    BuildHeader();
    SetPayloadLength(0);
    m_request[13] = 0x10;
    m_request[14] = group;
    m_request[codeByte] = code;
    if (Transact(index, true) != StatusDone)
        return false;
    CommandPause();
    return true;
}

bool CDeviceManager::SendCommand(int index, quint8 code)
{
    BuildCommand(code, SystemCodeByte, GroupSystem, 0);
    if (Transact(index, true) != StatusDone)
        return false;
    CommandPause();
    return true;
}

void CDeviceManager::CommandPause()
{
    Clock().Sleep(CommandPauseMs);
}

// ---- DMX output and port set-up -----------------------------------------------------------

bool CDeviceManager::SendDmx(int index, int port, bool askTrigger, const quint8* levels)
{
    BV_VERIFY((port == 0 || port == 1) && levels)
    {
        return false;
    }
    BuildHeader();
    SetPayloadLength(FrameSize);
    m_request[12] = static_cast<quint8>(port + 1);
    m_request[13] = 0x20;
    m_request[14] = askTrigger ? GroupDmxTrigger : GroupDmx;
    std::memcpy(m_request.data() + Packet::DataOffset, levels, FrameSize);
    if (Transact(index, askTrigger) != StatusDone)
        return false;
    if (!askTrigger)
        return true;
    const quint8* data = ReplyData(3);
    if (!data)
        return false;
    std::copy(data, data + 3, m_triggerReply.begin());
    return true;
}

bool CDeviceManager::SendDmxConfig(int index)
{
    BuildCommand(0x60, SystemCodeByte, GroupSystem, 0);
    m_request[16] = m_portDirectionCode;
    if (Transact(index, true) != StatusDone)
        return false;
    CommandPause();
    return true;
}

bool CDeviceManager::SendSpeedConfig(int index)
{
    constexpr int TimingPayload = 16;
    BuildCommand(0x50, SystemCodeByte, GroupSystem, TimingPayload);
    quint8* payload = m_request.data() + Packet::DataOffset;
    std::fill(payload, payload + TimingPayload, 0);
    std::copy(m_dmxTiming.begin(), m_dmxTiming.end(), payload);
    if (Transact(index, true) != StatusDone)
        return false;
    CommandPause();
    return true;
}

bool CDeviceManager::ReadSpeedConfig(int index)
{
    constexpr quint8 SlowestSecondTiming = 85;
    if (!ReadCommand(index, 0x51, SystemCodeByte, GroupSystem))
        return false;
    const quint8* data = ReplyData(4);
    if (!data)
        return false;
    std::copy(data, data + 4, m_dmxTiming.begin());
    m_dmxTiming[1] = std::max(m_dmxTiming[1], SlowestSecondTiming);
    return true;
}

QList<CTriggerCodes> CDeviceManager::OutputTick(
    const std::array<const quint8*, UniverseCount>& universes, bool triggerPollDue)
{
    auto levelsOf = [&](int universe) {
        return universe >= 0 && universe < UniverseCount ? universes[universe] : nullptr;
    };
    QList<CTriggerCodes> triggers;
    for (int i = 0; i < DeviceCount(); ++i) {
        CDeviceRecord& record = *m_devices[i];
        if (!record.IsOpen()) {
            ServiceClosedDevice(i);
            continue;
        }
        const quint8* levelsA = levelsOf(record.portAUniverse);
        if (record.portADirection == CDeviceRecord::DirectionOutput && levelsA) {
            const bool ask = triggerPollDue && record.triggerReply;
            if (SendDmx(i, 0, ask, levelsA) && ask)
                triggers.append({ i, m_triggerReply });
        }
        const quint8* levelsB = levelsOf(record.portBUniverse);
        if (record.hasPortB && record.IsOpen()
            && record.portBDirection == CDeviceRecord::DirectionOutput && levelsB)
            SendDmx(i, 1, false, levelsB);
    }
    return triggers;
}

// ---- The device list ------------------------------------------------------------------------

namespace {
struct CModel
{
    const char* name;
    int type;
    bool hasPortB;
    int channelCount;
    int standAloneFromMajor; // firmware major from which it plays stand-alone; 0 always, -1 never
};

constexpr CModel Models[] = {
    { "Brivane 512", 1, false, 512, 2 },
    { "Brivane 1024", 1, true, 512, 2 },
    { "VX01-A", 1, false, 512, 2 },
    { "VX01-B", 1, true, 512, 2 },
    { "BV 128", 1, false, 128, 2 },
    { "VO 100", 1, false, 100, -1 },
    { "BV 512 SA", 2, false, 512, 0 },
    { "BV 1024 SA", 2, true, 512, 0 },
    { "VX02-A", 2, false, 512, 0 },
    { "VX02-B", 2, true, 512, 0 },
};

constexpr int IdentityCodeCount = 16;
constexpr int SerialTextLength = 12;
constexpr int SerialPrefixPosition = 6;
constexpr int SerialDigitCount = 5;
}

CDeviceRecord* CDeviceManager::Device(int index) const
{
    return index >= 0 && index < DeviceCount() ? m_devices[index].get() : nullptr;
}

bool CDeviceManager::IsDeviceOpen(int index) const
{
    const CDeviceRecord* record = Device(index);
    return record && record->IsOpen();
}

int CDeviceManager::FtdiSelectProduct(quint32 productId)
{
    return m_driver->SelectProduct(productId);
}

int CDeviceManager::FtdiDeviceCount()
{
    return std::max(0, m_driver->DeviceCount());
}

FtdiHandle CDeviceManager::FtdiOpenConfigured(int driverIndex)
{
    FtdiHandle handle = 0;
    if (m_driver->Open(driverIndex, &handle) != FtdiStatus::Ok || handle == 0)
        return 0;
    if (m_driver->SetTimeouts(handle, DriverTimeoutMs, DriverTimeoutMs) != FtdiStatus::Ok
        || m_driver->SetTransferSizes(handle, TransferSize, TransferSize) != FtdiStatus::Ok) {
        m_driver->Close(handle);
        return 0;
    }
    m_driver->Purge(handle);
    return handle;
}

// Opens the device a listed record stands for, found by its identity: after an unplug the
// driver may number the devices otherwise.
FtdiHandle CDeviceManager::OpenListed(CDeviceRecord& record)
{
    CloseHandle(record);
    record.reopenReadyAt = -1;
    m_driver->SelectProduct(record.productId);
    for (int i = 0; i < FtdiDeviceCount(); ++i) {
        if (m_driver->DeviceIdentity(i) == record.identity) {
            record.driverIndex = i;
            return FtdiOpenConfigured(i);
        }
    }
    return 0;
}

bool CDeviceManager::OpenDevice(int index, quint32 productId)
{
    if (index < 0)
        return false;
    if (CDeviceRecord* record = Device(index)) {
        if (record->IsOpen())
            return false;
        record->state = 0;
        const FtdiHandle handle = OpenListed(*record);
        if (!handle) {
            record->state = -1;
            return false;
        }
        Clock().Sleep(OpenPauseMs);
        record->handle = handle;
        return GreetOpened(index, false);
    }
    const QString identity = m_driver->DeviceIdentity(index);
    for (const auto& listed : m_devices) {
        if (listed->identity == identity)
            return false;
    }
    const FtdiHandle handle = FtdiOpenConfigured(index);
    if (!handle)
        return false;
    Clock().Sleep(OpenPauseMs);
    const quint32 realProductId = m_driver->DeviceProductId(index);
    auto record
        = std::make_unique<CDeviceRecord>(handle, index, realProductId ? realProductId : productId);
    record->identity = identity;
    m_devices.push_back(std::move(record));
    return GreetOpened(DeviceCount() - 1, true);
}

bool CDeviceManager::GreetOpened(int index, bool isNew)
{
    // Without the key there is nothing to greet with; identification then reports the
    // interface as not identified.
    if (!HasPacketKey() || SendGreeting(index))
        return true;
    CDeviceRecord& record = *m_devices[index];
    if (record.unresponsive)
        return false;
    CloseHandle(record);
    if (isNew)
        RemoveRecord(index);
    else
        record.state = -1;
    return false;
}

bool CDeviceManager::ReadModelName(int index)
{
    if (!ReadCommand(index, 0x71, SystemCodeByte, GroupSystem))
        return false;
    const quint8* data = ReplyData(IdentityCodeCount);
    if (!data)
        return false;
    std::copy(data, data + IdentityCodeCount, m_modelCodes.begin());
    m_modelName = DeviceTextFromCodes(m_modelCodes.data(), IdentityCodeCount);
    return true;
}

bool CDeviceManager::ReadSerialText(int index)
{
    if (!ReadCommand(index, 0x41, SystemCodeByte, GroupSystem))
        return false;
    const quint8* data = ReplyData(IdentityCodeCount);
    if (!data)
        return false;
    std::copy(data, data + IdentityCodeCount, m_serialCodes.begin());
    m_serialText = DeviceTextFromCodes(m_serialCodes.data(), IdentityCodeCount);
    if (m_serialText.size() != SerialTextLength)
        return false;
    m_serialPrefix = m_serialText.mid(SerialPrefixPosition, 1);
    m_serialDigits = m_serialText.mid(SerialPrefixPosition + 1, SerialDigitCount);
    return std::all_of(m_serialDigits.begin(), m_serialDigits.end(),
        [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool CDeviceManager::ReadVersion(int index)
{
    // Cleared first so that a failed read never leaves another interface's version behind.
    m_version.fill(0);
    m_versionText = QStringLiteral("?.?.?.?");
    if (!ReadCommand(index, 0x41, VersionCodeByte, GroupVersion))
        return false;
    const quint8* data = ReplyData(4);
    if (!data)
        return false;
    std::copy(data, data + 4, m_version.begin());
    m_versionText = QStringLiteral("%1.%2.%3.%4")
                        .arg(m_version[0])
                        .arg(m_version[1])
                        .arg(m_version[2])
                        .arg(m_version[3]);
    return true;
}

bool CDeviceManager::Identify(int index, QString* modelName, QString* versionText)
{
    CDeviceRecord* record = Device(index);
    if (!record || !record->IsOpen())
        return false;
    if (!ReadModelName(index) || !ReadSerialText(index) || !ReadVersion(index))
        return FailIdentification(index);
    if (modelName)
        *modelName = m_modelName;
    if (versionText)
        *versionText = m_versionText;
    const int serialNumber = m_serialDigits.toInt();
    if (record->identified) {
        // A reopened interface must be the one the record stands for, and it keeps the port
        // settings and stand-alone configuration the user gave it.
        if (serialNumber != record->serialNumber || m_serialPrefix != record->serialPrefix)
            return FailIdentification(index);
        return true;
    }
    record->serialNumber = serialNumber;
    record->serialPrefix = m_serialPrefix;
    record->shortName = m_serialPrefix + m_serialDigits;
    record->longName = m_modelName + QLatin1Char(' ') + record->shortName;
    if (!ApplyModel(*record))
        return FailIdentification(index);
    record->identified = true;
    return true;
}

bool CDeviceManager::ApplyModel(CDeviceRecord& record)
{
    const auto model = std::find_if(std::begin(Models), std::end(Models),
        [&](const CModel& m) { return m_modelName == QLatin1String(m.name); });
    if (model == std::end(Models))
        return false;
    record.type = model->type;
    record.hasPortB = model->hasPortB;
    record.channelCount = model->channelCount;
    record.portADirection = CDeviceRecord::DirectionOutput;
    record.portBDirection = model->hasPortB ? CDeviceRecord::DirectionOutput : 0;
    if (model->standAloneFromMajor >= 0 && m_version[0] >= model->standAloneFromMajor)
        AttachSaConfig(record);
    return true;
}

void CDeviceManager::AttachSaConfig(CDeviceRecord& record)
{
    record.standAlone = true;
    record.saConfig = std::make_unique<CSaDeviceConfig>();
    if (record.hasPortB)
        record.saConfig->ioConfig = 1;
    record.triggerReply = TriggerReplySupported(record);
}

bool CDeviceManager::TriggerReplySupported(const CDeviceRecord& record) const
{
    using CVersion = std::array<quint8, 4>;
    if (record.type == 1)
        return m_version >= CVersion { 2, 0, 1, 1 };
    if (record.type == 2)
        return m_version >= CVersion { 1, 1, 2, 0 };
    return false;
}

// Whatever the farewell gives, nothing unidentified stays open. A record that was identified
// before (a reopen) stays listed and closed, so the tick's list and the stored per-device
// settings keep their positions.
bool CDeviceManager::FailIdentification(int index)
{
    CDeviceRecord& record = *m_devices[index];
    if (record.unresponsive)
        return false; // listed with its handle open: only the firmware loader reaches it now
    if (record.identified) {
        CloseHandle(record);
        record.state = -1;
        return false;
    }
    if (record.IsOpen())
        SendFarewell(index);
    CloseHandle(record);
    RemoveRecord(index);
    return false;
}

void CDeviceManager::SortDevices()
{
    std::vector<std::unique_ptr<CDeviceRecord>> sorted;
    for (auto& record : m_devices) {
        const auto before = std::find_if(sorted.begin(), sorted.end(), [&](const auto& placed) {
            return placed->serialPrefix > record->serialPrefix
                || (placed->serialPrefix == record->serialPrefix
                    && placed->serialNumber > record->serialNumber);
        });
        sorted.insert(before, std::move(record));
    }
    m_devices = std::move(sorted);
}

void CDeviceManager::AssignUniverses()
{
    int universe = 0;
    auto deal = [&universe] {
        const int dealt = universe;
        universe = (universe + 1) % UniverseCount;
        return dealt;
    };
    for (const auto& record : m_devices) {
        record->portAUniverse = deal();
        if (record->hasPortB)
            record->portBUniverse = deal();
        if (record->standAlone && record->saConfig) {
            record->saConfig->firstUniverse = record->portAUniverse;
            if (record->hasPortB)
                record->saConfig->secondUniverse = record->portBUniverse;
        }
    }
}

int CDeviceManager::CloseHandle(CDeviceRecord& record)
{
    if (!record.handle)
        return FtdiStatus::Ok;
    const int status = m_driver->Close(record.handle);
    record.handle = 0;
    return status;
}

bool CDeviceManager::CloseDevice(int index)
{
    CDeviceRecord* record = Device(index);
    if (!record)
        return false;
    if (record->IsOpen()) {
        if (!SendFarewell(index))
            return false;
        const int status = CloseHandle(*record);
        RemoveRecord(index);
        return status == FtdiStatus::Ok;
    }
    return CloseHandle(*record) == FtdiStatus::Ok;
}

void CDeviceManager::CloseAll()
{
    for (int i = 0; i < DeviceCount(); ++i) {
        if (m_devices[i]->IsOpen())
            SendFarewell(i);
        CloseHandle(*m_devices[i]);
    }
    m_devices.clear();
}

void CDeviceManager::RemoveRecord(int index)
{
    BV_VERIFY(Device(index))
    {
        return;
    }
    m_devices.erase(m_devices.begin() + index);
}

// ---- Reopening a lost interface ---------------------------------------------------------------

void CDeviceManager::ServiceClosedDevice(int index)
{
    CDeviceRecord* record = Device(index);
    if (!record || record->IsOpen() || record->unresponsive)
        return;
    if (record->reopenReadyAt >= 0) {
        if (Clock().ElapsedMs() >= record->reopenReadyAt)
            FinishReopen(index);
        return;
    }
    if (--record->state > CDeviceRecord::ReopenState)
        return;
    const FtdiHandle handle = OpenListed(*record);
    record->state = -1;
    if (!handle)
        return;
    record->handle = handle;
    record->reopenReadyAt = Clock().ElapsedMs() + OpenPauseMs;
}

void CDeviceManager::FinishReopen(int index)
{
    CDeviceRecord& record = *m_devices[index];
    record.reopenReadyAt = -1;
    record.state = 0;
    if (!GreetOpened(index, false) || !Identify(index))
        return;
    m_portDirectionCode = record.PortDirectionCode();
    SendDmxConfig(index);
}
