/*
 * Finds USB interfaces, opens them, establishes what they are and keeps them in a list of records.
 * A request is built in m_link, Transact exchanges it and updates the record's link state, and
 * after a pause the reply is taken apart into members shared by all interfaces. AdoptIdentity then
 * copies those members into the record, so they must come from the same interface and be read just
 * before. An interface is opened, left to settle, greeted and then identified, in that order.
 * Failures either drop a new record or keep a known one listed but closed.
 */
#include "devices/devicemanager.h"

#include "base/bvverify.h"
#include "base/clock.h"
#include "devices/devicetext.h"

#include <algorithm>
#include <cstring>

CDeviceManager::CDeviceManager(std::unique_ptr<CFtdiDriver> driver,
    std::optional<QByteArray> packetKey, std::optional<QByteArray> loaderToken)
    : m_link(std::move(driver), std::move(packetKey))
    , m_loaderToken(std::move(loaderToken))
{
    Init();
}

// CloseAll still exchanges farewells, and waiting for their replies is when the event pump could
// run, so the pump has to be emptied before it.
CDeviceManager::~CDeviceManager()
{
    // Nothing of the caller's may run while its device manager goes.
    m_link.SetEventPump({});
    CloseAll();
}

// Touches only packet state and shared values; the records in the list and their open handles
// stay.
void CDeviceManager::Init()
{
    m_link.Reset();
    m_version.fill(0);
    m_versionText.clear();
    m_modelName.clear();
    m_dmxTiming.fill(0);
    m_portDirectionCode = 0;
    m_triggerReply.fill(0);
    m_sa = CSaSources();
    m_summer.InitSummerDates();
}

// ---- Exchanges ------------------------------------------------------------------------------

bool CDeviceManager::Transact(int index, bool waitForReply)
{
    // Cleared before the checks, so a request that never goes out does not report the previous
    // one's missing reply.
    m_lastReplyMissed = false;
    CDeviceRecord* record = Device(index);
    // During a firmware upload nothing is sent, as a packet would land among the loader's frames.
    // The record's state is left unchanged in this case.
    if (!record || !record->IsOpen() || m_loaderRunning)
        return false;
    switch (m_link.Exchange(record->handle, waitForReply)) {
    case ELinkResult::Done:
        // A request that got through restarts the count of failed writes, so only failures in a
        // row add up.
        record->state = 0;
        return true;
    case ELinkResult::BadReply:
        record->state = 0; // the write went through; the interface stays open
        return false;
    case ELinkResult::NoReply:
        m_lastReplyMissed = true;
        MissedReply(*record);
        return false;
    case ELinkResult::WriteFailed:
        CountFailedWrite(*record);
        return false;
    // Neither result says anything about the interface's health, so its state is left alone.
    case ELinkResult::Refused:
    case ELinkResult::Pending:
        break;
    }
    return false;
}

// Ten failed writes in a row close the interface; the tick's countdown brings it back.
void CDeviceManager::CountFailedWrite(CDeviceRecord& record)
{
    // The state doubles as a counter: 0 and up is the number of failed writes in a row, -1 marks
    // an interface that is down. The tenth failure takes it from 9 to 10 and then to -1.
    if (++record.state >= FailedWritesToClose) {
        record.state = -1;
        CloseHandle(record);
    }
}

// A reply that never came. One lost packet says nothing about the interface: one that was
// identified stays open and its frames go on (an interface that is really gone fails its
// writes, which closes it). One that was never identified may answer only its firmware loader:
// it stays listed with its handle open, for the firmware update, and the tick greets it again
// from time to time, so that a greeting lost at start does not lose it for the session.
void CDeviceManager::MissedReply(CDeviceRecord& record)
{
    if (record.identified)
        return;
    record.state = -1;
    // GreetOpened and FailIdentification look at this flag to leave the handle open and the record
    // listed.
    record.unresponsive = true;
}

// On success the reply data stays in m_link, for the caller to fetch through ReplyData before the
// next exchange.
bool CDeviceManager::ReadCommand(int index, quint8 code, int codeByte, quint8 group)
{
    m_link.BuildRead(code, codeByte, group);
    if (!Transact(index, true))
        return false;
    CommandPause();
    return true;
}

bool CDeviceManager::SendCommand(int index, quint8 code)
{
    m_link.BuildCommand(code, Packet::SystemCodeByte, Packet::GroupSystem, 0);
    if (!Transact(index, true))
        return false;
    CommandPause();
    return true;
}

void CDeviceManager::CommandPause()
{
    m_link.Pause(CommandPauseMs);
}

// ---- Opening and identification requests ------------------------------------------------------

void CDeviceManager::BuildStep(EStep step)
{
    // StepNone and StepDone only bound the sequence and have no request of their own.
    BV_VERIFY(step > StepNone && step < StepDone)
    {
        return;
    }
    switch (step) {
    case StepGreet:
        m_link.BuildCommand(Packet::SystemGreet, Packet::SystemCodeByte, Packet::GroupSystem, 0);
        break;
    case StepModel:
        m_link.BuildRead(Packet::SystemReadModel, Packet::SystemCodeByte, Packet::GroupSystem);
        break;
    case StepSerial:
        m_link.BuildRead(Packet::SystemReadSerial, Packet::SystemCodeByte, Packet::GroupSystem);
        break;
    case StepVersion:
        // Cleared first so that a failed read never leaves another interface's version.
        m_version.fill(0);
        // Stays visible as the version text until TakeVersion replaces it after a good reply.
        m_versionText = QStringLiteral("?.?.?.?");
        m_link.BuildRead(Packet::VersionRead, Packet::VersionCodeByte, Packet::GroupVersion);
        break;
    case StepDirections:
        m_link.BuildCommand(
            Packet::SystemSetDirections, Packet::SystemCodeByte, Packet::GroupSystem, 0);
        // m_portDirectionCode is shared by all interfaces, so it must hold this interface's code
        // before the step is built.
        m_link.SetHeaderByte(Packet::ArgumentByte, m_portDirectionCode);
        break;
    default:
        break;
    }
}

// Only the three reading steps bring data to take apart; for the greeting and the directions a
// good reply is already the whole answer.
bool CDeviceManager::TakeStep(EStep step)
{
    switch (step) {
    case StepModel:
        return TakeModelName();
    case StepSerial:
        return TakeSerialText();
    case StepVersion:
        return TakeVersion();
    default:
        return true;
    }
}

// Sends the step's request, waits for its reply and the command pause, and takes it apart.
bool CDeviceManager::RunStep(int index, EStep step)
{
    BuildStep(step);
    if (!Transact(index, true))
        return false;
    CommandPause();
    return TakeStep(step);
}

// ---- The device list ------------------------------------------------------------------------

namespace {
// What a model name implies. The type also selects the firmware version that TriggerReplySupported
// asks for.
struct CModel
{
    const char* name;
    int type;
    bool hasPortB;
    int channelCount;
    int standAloneFromMajor; // firmware major from which it plays stand-alone; 0 always, -1 never
};

// ApplyModel looks names up here by exact match, and a name that is not in the table fails
// identification, so a new model needs a row before it can be used. The 100-channel row has -1 and
// is never given a stand-alone configuration.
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
// Positions count from 0: in a 12-character text such as "ABCDEFX12345", character 6 gives the
// prefix "X" and the five after it the digits "12345".
constexpr int SerialPrefixPosition = 6;
constexpr int SerialDigitCount = 5;
}

// Gives nullptr for an index outside the list. The records are held by pointer, so a returned one
// survives sorting and insertion, but not RemoveRecord.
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
    return m_link.Driver().SelectProduct(productId);
}

int CDeviceManager::FtdiDeviceCount()
{
    // A negative count from the driver is read as no devices, since callers size vectors and run
    // loops with it.
    return std::max(0, m_link.Driver().DeviceCount());
}

FtdiHandle CDeviceManager::FtdiOpenConfigured(int driverIndex)
{
    CFtdiDriver& driver = m_link.Driver();
    FtdiHandle handle = 0;
    if (driver.Open(driverIndex, &handle) != FtdiStatus::Ok || handle == 0)
        return 0;
    if (driver.SetTimeouts(handle, DriverTimeoutMs, DriverTimeoutMs) != FtdiStatus::Ok
        || driver.SetTransferSizes(handle, TransferSize, TransferSize) != FtdiStatus::Ok) {
        // A handle that could not be configured is closed here, because the caller only gets 0 and
        // could not close it.
        driver.Close(handle);
        return 0;
    }
    // Empties the driver's queues, so that bytes left from earlier are not taken for a reply.
    driver.Purge(handle);
    return handle;
}

int CDeviceManager::SettlePauseMs()
{
    return m_link.Driver().NeedsSettling() ? OpenPauseMs : 0;
}

// Compares addresses without reading the record, so it can also tell that a record has left the
// list (-1).
int CDeviceManager::IndexOf(const CDeviceRecord* record) const
{
    const auto found = std::find_if(m_devices.begin(), m_devices.end(),
        [record](const auto& held) { return held.get() == record; });
    return found == m_devices.end() ? -1 : int(found - m_devices.begin());
}

// Opens the device a listed record stands for, found by its identity: after an unplug the
// driver may number the devices otherwise.
FtdiHandle CDeviceManager::OpenListed(CDeviceRecord& record)
{
    // The old handle goes first, and a reopen the tick may have begun is dropped. The new handle
    // is only returned; the caller has to store it in the record.
    CloseHandle(record);
    record.readyAt = -1;
    record.reopenStep = StepNone;
    m_link.Driver().SelectProduct(record.productId);
    for (int i = 0; i < FtdiDeviceCount(); ++i) {
        if (m_link.Driver().DeviceIdentity(i) == record.identity) {
            record.driverIndex = i;
            return FtdiOpenConfigured(i);
        }
    }
    return 0;
}

// Opens a device not listed yet and lists it, to be greeted once it has settled; nullptr when
// it is listed already or does not open.
CDeviceRecord* CDeviceManager::OpenNew(int driverIndex, quint32 productId)
{
    CFtdiDriver& driver = m_link.Driver();
    const QString identity = driver.DeviceIdentity(driverIndex);
    // The identity is compared and not the driver index, which may have changed since the record
    // was listed.
    for (const auto& listed : m_devices) {
        if (listed->identity == identity)
            return nullptr;
    }
    const FtdiHandle handle = FtdiOpenConfigured(driverIndex);
    if (!handle)
        return nullptr;
    // The driver's own product id wins; the caller's is used only when the driver gives 0.
    const quint32 realProductId = driver.DeviceProductId(driverIndex);
    auto record = std::make_unique<CDeviceRecord>(
        handle, driverIndex, realProductId ? realProductId : productId);
    record->identity = identity;
    // Only the moment is noted, not waited for, so that OpenAttached can open several interfaces
    // and let them settle together.
    record->readyAt = Clock().ElapsedMs() + SettlePauseMs();
    m_devices.push_back(std::move(record));
    return m_devices.back().get();
}

bool CDeviceManager::Reopen(int index)
{
    CDeviceRecord* record = Device(index);
    // Only an identified record has a serial to compare the returning interface with. A busy link
    // means an exchange or wait is still under way, which this must not cut into.
    if (!record || !record->identified || m_link.Busy() || m_loaderRunning)
        return false;
    CloseHandle(*record);
    record->state = -1;
    record->reopenStep = StepNone;
    record->readyAt = -1;
    // With its handle closed, the record takes OpenDevice's reopening path, and Identify then
    // checks for the same serial. Both keep an identified record in the list on failure, so the
    // pointer stays valid.
    if (!OpenDevice(index, record->productId) || !Identify(index))
        return false;
    // The shared direction code may still be another interface's, so this record's is put there
    // before the configuration is sent.
    m_portDirectionCode = record->PortDirectionCode();
    if (SendDmxConfig(index))
        return true;
    CloseHandle(*record);
    record->state = -1;
    return false;
}

bool CDeviceManager::OpenDevice(int index, quint32 productId)
{
    if (index < 0)
        return false;
    // An index within the list means a listed record; one beyond it is taken as a driver index.
    if (CDeviceRecord* record = Device(index)) {
        if (record->IsOpen())
            return false;
        record->state = 0;
        const FtdiHandle handle = OpenListed(*record);
        if (!handle) {
            record->state = -1;
            return false;
        }
        record->handle = handle;
        m_link.WaitUntil(Clock().ElapsedMs() + SettlePauseMs());
        return GreetOpened(index, false);
    }
    CDeviceRecord* record = OpenNew(index, productId);
    if (!record)
        return false;
    // OpenNew appended the record, so its list position is looked up and may differ from the
    // driver index passed in.
    m_link.WaitUntil(record->readyAt);
    return GreetOpened(IndexOf(record), true);
}

QList<COpenedInterface> CDeviceManager::OpenAttached(
    const std::function<void(const COpenedInterface&)>& onEach)
{
    // The driver lists both families in one index space.
    FtdiSelectProduct(FtdiProductOneFamily);
    const int count = FtdiDeviceCount();
    std::vector<bool> listed(count, false);
    std::vector<CDeviceRecord*> opened(count, nullptr);
    // Ends up as the latest ready time: interfaces ready at 2100 and 2300 ms share one wait until
    // 2300. It stays -1 when nothing was opened.
    qint64 readyAt = -1;
    for (int i = 0; i < count; ++i) {
        const QString identity = m_link.Driver().DeviceIdentity(i);
        listed[i] = std::any_of(m_devices.begin(), m_devices.end(),
            [&](const auto& record) { return record->identity == identity; });
        if (listed[i])
            continue; // ours already; a lost one comes back through the tick
        // A device that does not open leaves nullptr here and still gets its report below; the
        // separate listed flags tell it from one skipped on purpose.
        opened[i] = OpenNew(i, m_link.Driver().DeviceProductId(i));
        if (opened[i])
            readyAt = std::max(readyAt, opened[i]->readyAt);
    }
    m_link.WaitUntil(readyAt);

    QList<COpenedInterface> reports;
    for (int i = 0; i < count; ++i) {
        if (listed[i])
            continue;
        // Records are passed by pointer because a failure removes one from the list and shifts the
        // positions of those after it.
        reports.append(GreetAndIdentify(i, opened[i]));
        if (onEach)
            onEach(reports.constLast());
    }
    return reports;
}

COpenedInterface CDeviceManager::GreetAndIdentify(int driverIndex, CDeviceRecord* record)
{
    COpenedInterface report;
    report.driverIndex = driverIndex;
    if (!record)
        return report;
    if (!GreetOpened(IndexOf(record), true)) {
        // The greeting may have removed and destroyed the record, so its place in the list is
        // checked before it is read. Otherwise the outcome stays at its default, NotOpened.
        if (IndexOf(record) >= 0 && record->unresponsive)
            report.outcome = COpenedInterface::NotResponding;
        return report;
    }
    // After a failure here the record may be gone, so the report is returned without touching it.
    // Model and version are filled in once all three reads succeed, even when the model turns out
    // to be unknown.
    if (!Identify(IndexOf(record), &report.model, &report.version)) {
        report.outcome = COpenedInterface::BadParameters;
        return report;
    }
    report.outcome = COpenedInterface::Opened;
    report.channelCount = record->channelCount;
    return report;
}

bool CDeviceManager::GreetOpened(int index, bool isNew)
{
    CDeviceRecord& record = *m_devices[index];
    // The settling is over, so no ready time is pending any more.
    record.readyAt = -1;
    // Without the key there is nothing to greet with; identification then reports the
    // interface as not identified.
    if (!HasPacketKey() || SendGreeting(index))
        return true;
    // The greeting was sent but not answered: the handle stays open for the firmware loader.
    if (record.unresponsive)
        return false;
    CloseHandle(record);
    // A new record has no settings worth keeping and leaves the list, which ends the reference
    // above; a known one stays, marked as down.
    if (isNew)
        RemoveRecord(index);
    else
        record.state = -1;
    return false;
}

bool CDeviceManager::TakeModelName()
{
    // Null when the reply is shorter than asked for, in which case the previous name stays.
    const quint8* data = ReplyData(IdentityCodeCount);
    if (!data)
        return false;
    std::copy(data, data + IdentityCodeCount, m_modelCodes.begin());
    m_modelName = DeviceTextFromCodes(m_modelCodes.data(), IdentityCodeCount);
    return true;
}

bool CDeviceManager::TakeSerialText()
{
    const quint8* data = ReplyData(IdentityCodeCount);
    if (!data)
        return false;
    std::copy(data, data + IdentityCodeCount, m_serialCodes.begin());
    m_serialText = DeviceTextFromCodes(m_serialCodes.data(), IdentityCodeCount);
    // Anything but the full length is refused before the fixed positions are cut out, so the
    // digits are five characters long when they are checked.
    if (m_serialText.size() != SerialTextLength)
        return false;
    m_serialPrefix = m_serialText.mid(SerialPrefixPosition, 1);
    m_serialDigits = m_serialText.mid(SerialPrefixPosition + 1, SerialDigitCount);
    // With five plain digits the later conversion to a number cannot fail or overflow.
    return std::all_of(m_serialDigits.begin(), m_serialDigits.end(),
        [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool CDeviceManager::TakeVersion()
{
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
    // The reads stop at the first failure. All three are needed: AdoptIdentity uses the name, the
    // serial and the version together.
    if (!ReadModelName(index) || !ReadSerialText(index) || !ReadVersion(index))
        return FailIdentification(index);
    // Handed out before the identity is judged, so a caller can still name an interface that is
    // then refused.
    if (modelName)
        *modelName = m_modelName;
    if (versionText)
        *versionText = m_versionText;
    return AdoptIdentity(*record) || FailIdentification(index);
}

// Fills the record from the identity just read. A record identified before (a reopen) must
// find the same serial, and keeps the port settings and stand-alone configuration the user
// gave it.
bool CDeviceManager::AdoptIdentity(CDeviceRecord& record)
{
    if (record.identified)
        return m_serialDigits.toInt() == record.serialNumber
            && m_serialPrefix == record.serialPrefix;
    // The number loses leading zeros while the short name keeps them: prefix "X" with "00042"
    // gives 42 and "X00042".
    record.serialNumber = m_serialDigits.toInt();
    record.serialPrefix = m_serialPrefix;
    record.shortName = m_serialPrefix + m_serialDigits;
    record.longName = m_modelName + QLatin1Char(' ') + record.shortName;
    if (!ApplyModel(record))
        return false;
    // Set only once the model is known, because FailIdentification removes a record without this
    // flag and keeps one that has it.
    record.identified = true;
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
    // With 2 in the table, firmware 1.9 gets no stand-alone configuration and 2.0 does; 0 accepts
    // every version and -1 is ruled out by the first test.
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
    // Depends on the record's type, which ApplyModel has set before this call.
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
    // False comes back on every path, so Identify can return this result as its own.
    CDeviceRecord& record = *m_devices[index];
    if (record.unresponsive)
        return false; // listed with its handle open: only the firmware loader reaches it now
    if (record.identified) {
        CloseHandle(record);
        record.state = -1;
        return false;
    }
    // Repeated failed writes may already have closed the handle, and then there is nobody to say
    // farewell to.
    if (record.IsOpen())
        SendFarewell(index);
    CloseHandle(record);
    RemoveRecord(index);
    return false;
}

// Sorts by serial prefix, then number, placing each record before the first greater one, so equal
// ones keep their order. The records themselves do not move in memory, but their indexes change.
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

// Deals universes in list order, so sorting has to come first. A one-port interface followed by a
// two-port one gets 0, then 1 and 2; after the last universe the dealing starts again at 0.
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
        // The stand-alone configuration keeps its own copy of the universes, which has to agree
        // with the ports.
        if (record->standAlone && record->saConfig) {
            record->saConfig->firstUniverse = record->portAUniverse;
            if (record->hasPortB)
                record->saConfig->secondUniverse = record->portBUniverse;
        }
    }
}

int CDeviceManager::CloseHandle(CDeviceRecord& record)
{
    // A record without a handle counts as closed, so calling this twice does no harm.
    if (!record.handle)
        return FtdiStatus::Ok;
    const int status = m_link.Close(record.handle);
    // Cleared whatever the driver answered, so a handle is not used or closed a second time.
    record.handle = 0;
    return status;
}

bool CDeviceManager::CloseDevice(int index)
{
    CDeviceRecord* record = Device(index);
    if (!record)
        return false;
    if (record->IsOpen()) {
        // Without a good reply to the farewell the record stays in the list.
        if (!SendFarewell(index))
            return false;
        const int status = CloseHandle(*record);
        RemoveRecord(index);
        return status == FtdiStatus::Ok;
    }
    // A record that was closed already stays listed, and the answer is true.
    return CloseHandle(*record) == FtdiStatus::Ok;
}

void CDeviceManager::CloseAll()
{
    for (int i = 0; i < DeviceCount(); ++i) {
        // The farewell's result is ignored, since the handle is closed either way. Nothing in the
        // loop removes a record, so the index stays right until the list is cleared.
        if (m_devices[i]->IsOpen())
            SendFarewell(i);
        CloseHandle(*m_devices[i]);
    }
    m_devices.clear();
}

// Destroys the record and moves later ones down by one, so indexes and pointers taken before must
// be looked up again. The callers here close the handle first.
void CDeviceManager::RemoveRecord(int index)
{
    BV_VERIFY(Device(index))
    {
        return;
    }
    m_devices.erase(m_devices.begin() + index);
}
