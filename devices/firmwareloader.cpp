// Loading new firmware into an interface through its boot loader: a token packet makes the
// interface enter the loader, which then speaks small frames of its own through the same
// driver: [data count + 2][8-bit sum of the data][data], answered 0xCC (taken) or 0x33
// (refused). No packet of the link may cut in meanwhile (m_loaderRunning).

#include "devices/devicemanager.h"

#include "base/bvpaths.h"
#include "base/bvverify.h"
#include "base/clock.h"
#include "devices/loaderformat.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <limits>

namespace {
constexpr quint32 FirmwareStartAddress = 0x2800;
constexpr int DataBlockSize = 16;
constexpr int LoaderPauseMs = 2000; // after entering the loader, erasing, uploading

using Loader::Acknowledge;
using Loader::CommandData;
using Loader::CommandErase;
using Loader::CommandReset;
using Loader::CommandStatus;
using Loader::Refuse;
using Loader::StatusAllWell;

constexpr int MaxFrameData = 253;
constexpr int MinFrameLength = 3; // a frame carries at least its command or status byte
constexpr int AnswerReadsBeforeRetry = 65535;
constexpr int FrameSends = 4; // a frame that times out this often is given up
constexpr int ZeroBytesBeforeGivingUp = 65535;

enum EReadResult { ReadDone, ReadFailed, ReadTimedOut };

quint8 LoaderChecksum(const QByteArray& data)
{
    quint8 sum = 0;
    for (const char c : data)
        sum = quint8(sum + quint8(c));
    return sum;
}

void AppendBigEndian(QByteArray& bytes, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
}

// The firmware file of an interface's family; empty for one without firmware of ours.
QString FirmwareFileName(const CDeviceRecord& record)
{
    if (record.type == 1)
        return record.standAlone ? QStringLiteral("VX01-SA.aeb") : QStringLiteral("VX01.aeb");
    if (record.type == 2)
        return QStringLiteral("VX02.aeb");
    return {};
}
}

bool CDeviceManager::FirmwareOutdated(int index)
{
    using CVersion = std::array<quint8, 4>;
    const CDeviceRecord* record = Device(index);
    if (!record || !ReadVersion(index))
        return false;
    if (record->type == 1)
        return m_version[0] >= 2 ? m_version < CVersion { 2, 0, 1, 4 }
                                 : m_version < CVersion { 1, 0, 0, 6 };
    if (record->type == 2)
        return m_version < CVersion { 1, 1, 2, 5 };
    return false;
}

bool CDeviceManager::UpdateFirmware(int index, QString* errorText, CFirmwareProgress* progress)
{
    auto fail = [errorText](const QString& text) {
        if (errorText)
            *errorText = text;
        return false;
    };
    CDeviceRecord* record = Device(index);
    if (!record)
        return fail(QStringLiteral("Device is not connected"));
    // An update already running (reached again through the events it processes) has the link.
    if ((!record->IsOpen() && !record->unresponsive) || m_loaderRunning || !record->handle)
        return fail(QStringLiteral("Device is not responding"));
    const QString fileName = FirmwareFileName(*record);
    if (fileName.isEmpty())
        return fail(QStringLiteral("Unknown type of device"));
    QFile file(BVPaths::DataFolder() + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Failed to open binary file"));

    const FtdiHandle handle = record->handle;
    m_loaderRunning = true;
    m_progress = progress;
    if (m_progress)
        m_progress->ShowProgress();
    const bool uploaded = UploadFirmware(handle, file, FirmwareStartAddress);
    if (uploaded) {
        m_link.Pause(LoaderPauseMs);
        SendLoaderFrame(handle, QByteArray(1, char(CommandReset)), false);
        ShowFirmwareStatus(QStringLiteral("Successfully downloaded to device"));
    } else {
        ShowFirmwareStatus(QStringLiteral("Failed to download device"));
    }
    file.close();
    m_link.Pause(LoaderPauseMs);
    if (m_progress)
        m_progress->CloseProgress();
    m_progress = nullptr;
    m_loaderRunning = false;

    // Events processed meanwhile may have changed the list: find the record again.
    const int listed = IndexOf(record);
    if (listed >= 0 && record->unresponsive) {
        // Back to the reopen countdown, which finds out what the interface is now.
        record->state = -1;
        record->unresponsive = false;
        record->reopenStep = StepNone; // a greeting the tick had begun is forgotten
        record->readyAt = -1;
        CloseDevice(listed);
    }
    return uploaded || fail(QStringLiteral("Failed to download device"));
}

bool CDeviceManager::UploadFirmware(FtdiHandle handle, QFile& file, quint32 startAddress)
{
    const qint64 size = file.size();
    if (size < 0 || size > qint64(std::numeric_limits<quint32>::max()))
        return false;
    const QByteArray image = file.readAll();
    if (image.size() != size)
        return false;

    ShowFirmwareStatus(QStringLiteral("Initializing Interface"));
    if (!EnterLoader(handle))
        return false;
    m_link.Pause(LoaderPauseMs);
    PurgeLoaderQueues(handle); // a failure is shown; the loader may still listen

    ShowFirmwareStatus(QStringLiteral("Erasing Flash..."));
    QByteArray erase(1, char(CommandErase));
    AppendBigEndian(erase, startAddress);
    AppendBigEndian(erase, quint32(size));
    if (!SendLoaderCommand(handle, erase))
        return false;
    ShowFirmwareStatus(QStringLiteral("...Succeeded"));

    for (qint64 offset = 0; offset < size; offset += DataBlockSize) {
        const qint64 remaining = size - offset;
        ShowFirmwareStatus(QStringLiteral("Uploading... (Remaining Bytes: %1)").arg(remaining));
        QByteArray data(1, char(CommandData));
        data.append(image.mid(offset, std::min<qint64>(DataBlockSize, remaining)));
        if (!SendLoaderData(handle, data)) {
            ShowFirmwareStatus(QStringLiteral("Failed to Send Packet data"));
            return false;
        }
    }
    ShowFirmwareStatus(QStringLiteral("Uploading... (Remaining Bytes: 0)"));
    return true;
}

// The token travels as a packet of the normal protocol, written straight to the handle: the
// interface may no longer answer that protocol, and it does not answer this packet.
bool CDeviceManager::EnterLoader(FtdiHandle handle)
{
    if (!m_loaderToken || m_loaderToken->size() != ProtocolSecretSize)
        return false;
    m_link.BuildCommand(Packet::VersionEnterLoader, Packet::VersionCodeByte, Packet::GroupVersion,
        ProtocolSecretSize);
    std::memcpy(m_link.Payload(), m_loaderToken->constData(), ProtocolSecretSize);
    return m_link.Exchange(handle, false) == ELinkResult::Done;
}

bool CDeviceManager::SendLoaderCommand(FtdiHandle handle, const QByteArray& data)
{
    return SendWithStatus(handle, data, LoaderPauseMs); // the loader erases meanwhile
}

bool CDeviceManager::SendLoaderData(FtdiHandle handle, const QByteArray& data)
{
    return SendWithStatus(handle, data, 0);
}

bool CDeviceManager::SendWithStatus(FtdiHandle handle, const QByteArray& data, int pauseMs)
{
    if (!SendLoaderFrame(handle, data, true))
        return false;
    m_link.Pause(pauseMs);
    if (!SendLoaderFrame(handle, QByteArray(1, char(CommandStatus)), true)) {
        ShowFirmwareStatus(QStringLiteral("Failed to Get Status"));
        return false;
    }
    QByteArray status;
    if (!ReadLoaderFrame(handle, &status)) {
        ShowFirmwareStatus(QStringLiteral("Failed to Get Packet"));
        return false;
    }
    const quint8 code = quint8(status.at(0));
    if (code == StatusAllWell)
        return true;
    ShowFirmwareStatus(QStringLiteral("Failed to get download command Return Code: %1").arg(code));
    return false;
}

bool CDeviceManager::SendLoaderFrame(FtdiHandle handle, const QByteArray& data, bool waitForAnswer)
{
    BV_VERIFY(!data.isEmpty() && data.size() <= MaxFrameData)
    {
        return false;
    }
    QByteArray frame(1, char(data.size() + 2));
    frame.append(char(LoaderChecksum(data)));
    frame.append(data);
    const auto* bytes = reinterpret_cast<const quint8*>(frame.constData());
    for (int sends = 1;; ++sends) {
        int written = 0;
        if (m_link.Driver().Write(handle, bytes, int(frame.size()), &written) != FtdiStatus::Ok)
            return false;
        if (!waitForAnswer)
            return true;
        // Two bytes at a time; the second is the answer, 0 while there is none yet.
        for (int reads = 0; reads < AnswerReadsBeforeRetry; ++reads) {
            quint8 answer[2] = {};
            const int result = FtdiReadExact(handle, answer, 2);
            if (result == ReadFailed)
                return false;
            if (result == ReadTimedOut)
                break;
            if (answer[1] != 0)
                return answer[1] == Acknowledge;
        }
        if (sends == FrameSends)
            return false;
        ShowFirmwareStatus(QStringLiteral("Timeout Error - Retrying"));
        if (!PurgeLoaderQueues(handle))
            return false;
    }
}

bool CDeviceManager::PurgeLoaderQueues(FtdiHandle handle)
{
    if (m_link.Driver().Purge(handle) == FtdiStatus::Ok)
        return true;
    ShowFirmwareStatus(QStringLiteral("Failed to Flush Buffers"));
    return false;
}

// A frame from the loader: answered 0xCC when its sum is right, 0x33 when not. True only for a
// frame that was taken, so its first data byte is real.
bool CDeviceManager::ReadLoaderFrame(FtdiHandle handle, QByteArray* data)
{
    data->clear();
    quint8 length = 0;
    for (int zeros = 0; length == 0; ++zeros) {
        if (zeros == ZeroBytesBeforeGivingUp || FtdiReadExact(handle, &length, 1) != ReadDone)
            return false;
    }
    if (length < MinFrameLength)
        return false;
    std::array<quint8, 1 + MaxFrameData> rest; // the sum, then the data
    if (FtdiReadExact(handle, rest.data(), length - 1) != ReadDone)
        return false;
    const QByteArray received(reinterpret_cast<const char*>(rest.data()) + 1, length - 2);
    const bool sumOk = LoaderChecksum(received) == rest[0];
    int written = 0;
    const quint8 answer = sumOk ? Acknowledge : Refuse;
    if (m_link.Driver().Write(handle, &answer, 1, &written) != FtdiStatus::Ok || !sumOk)
        return false;
    *data = received;
    return true;
}

// Polls until count bytes are in, or the driver's read time-out passes without them.
int CDeviceManager::FtdiReadExact(FtdiHandle handle, quint8* destination, int count)
{
    const qint64 deadline = Clock().ElapsedMs() + DriverTimeoutMs;
    int got = 0;
    while (got < count) {
        int waiting = 0;
        if (m_link.Driver().QueueStatus(handle, &waiting) != FtdiStatus::Ok)
            return ReadFailed;
        if (waiting > 0) {
            const int wanted = std::min(waiting, count - got);
            int read = 0;
            if (m_link.Driver().Read(handle, destination + got, wanted, &read) != FtdiStatus::Ok)
                return ReadFailed;
            got += std::clamp(read, 0, wanted);
            continue;
        }
        if (Clock().ElapsedMs() >= deadline)
            return ReadTimedOut;
        m_link.LetEventsRun();
        Clock().Sleep(1);
    }
    return ReadDone;
}

void CDeviceManager::ShowFirmwareStatus(const QString& text)
{
    if (m_progress)
        m_progress->SetStatus(text);
    m_link.LetEventsRun();
}
