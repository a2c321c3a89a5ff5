// The stand-alone memory and clock commands of the device manager, built on its packet link.

#include "devices/devicemanager.h"

#include "base/bvverify.h"
#include "devices/sawords.h"

#include <algorithm>
#include <cstring>

namespace {
using Packet::GroupMemory;
using Packet::MemoryCodeByte;

constexpr int ConfigHeadBytes = 5; // codes, scenes, start scene, flags, slave number
constexpr int MemorySizeBytes = 4;

quint8 HighByte(quint16 word)
{
    return quint8(word >> 8);
}

quint8 LowByte(quint16 word)
{
    return quint8(word & 0xFF);
}

// Words travel high byte first, so 0x0123 is stored as 0x01 then 0x23. WordAt is the exact
// inverse, and the two must keep the same order.
void PutWord(quint8* at, quint16 word)
{
    at[0] = HighByte(word);
    at[1] = LowByte(word);
}

quint16 WordAt(const quint8* at)
{
    return quint16(at[0] << 8 | at[1]);
}
}

// Sends the frame that already stands in m_link, so the caller must have finished its header bytes
// and payload. The pause comes only after an exchange that succeeded; a failed one returns at
// once.
bool CDeviceManager::RunMemoryCommand(int index)
{
    if (!Transact(index, true))
        return false;
    CommandPause();
    return true;
}

bool CDeviceManager::SendMemoryCommand(
    int index, quint8 code, const quint8* payload, int length, quint8 slot)
{
    m_link.BuildCommand(code, MemoryCodeByte, GroupMemory, length);
    m_link.SetHeaderByte(Packet::SlotByte, slot);
    // Commands without data pass a null payload with length 0, and memcpy must not be given a null
    // pointer even for zero bytes.
    if (length > 0)
        std::memcpy(m_link.Payload(), payload, length);
    return RunMemoryCommand(index);
}

bool CDeviceManager::BeginMemoryWrite(int index)
{
    return SendMemoryCommand(index, Packet::MemoryBeginWrite, nullptr, 0);
}

bool CDeviceManager::EndMemoryWrite(int index)
{
    return SendMemoryCommand(index, Packet::MemoryEndWrite, nullptr, 0);
}

bool CDeviceManager::WriteSaConfig(int index)
{
    const CDeviceRecord* record = Device(index);
    if (!record || record->Kind() == 0)
        return false;
    // The packed record depends on the kind of the device, which is why a kind of 0 is refused
    // above. It stays in m_sa.configRecord even when sending fails.
    m_sa.configRecord = PackSaConfig(m_sa.config, record->Kind(), m_summer);
    return SendMemoryCommand(
        index, Packet::MemoryWriteConfig, m_sa.configRecord.data(), SaConfigSize);
}

bool CDeviceManager::ReadSaConfig(int index)
{
    const CDeviceRecord* record = Device(index);
    if (!record || !ReadCommand(index, Packet::MemoryReadConfig, MemoryCodeByte, GroupMemory))
        return false;
    // Only the 0x9321 family sends its summer dates back.
    const bool kindClock = record->type == 2;
    const int used = kindClock ? SaConfigSize : ConfigHeadBytes;
    const quint8* data = ReplyData(used);
    if (!data)
        return false;
    // A short reply replaces only the first 5 bytes, and the rest of configRecord keeps its
    // earlier content. kindClock tells the unpacking which of the two cases it has. On the
    // failures above, nothing stored has changed.
    std::copy(data, data + used, m_sa.configRecord.begin());
    UnpackSaConfig(m_sa.configRecord, kindClock, m_sa.config, m_summer);
    return true;
}

bool CDeviceManager::WriteIntensityBitmap(int index)
{
    return SendMemoryCommand(
        index, Packet::MemoryWriteBitmap, m_sa.intensityBitmap.data(), SaBitmapSize);
}

bool CDeviceManager::WritePairTable(int index)
{
    std::array<quint8, 2 * SaPairCount> table;
    for (int i = 0; i < SaPairCount; ++i)
        PutWord(&table[2 * i], m_sa.pairs[i]);
    return SendMemoryCommand(index, Packet::MemoryWritePairs, table.data(), int(table.size()));
}

bool CDeviceManager::WriteSceneHeader(int index)
{
    // The slot goes out twice, inside the record and in the frame's header; the trigger command
    // below carries it in the header alone.
    const auto record = PackSceneHeader(m_sa.slot, m_sa.scene);
    return SendMemoryCommand(
        index, Packet::MemoryWriteSceneHeader, record.data(), SaSceneHeaderSize, m_sa.slot);
}

bool CDeviceManager::WriteSceneTrigger(int index)
{
    const auto record = PackSceneTrigger(m_sa.trigger);
    return SendMemoryCommand(
        index, Packet::MemoryWriteTrigger, record.data(), SaTriggerSize, m_sa.slot);
}

bool CDeviceManager::WriteStep(int index, int port, const QByteArray& channels)
{
    if (port != 0 && port != 1)
        return false;
    const int count = port == 0 ? m_sa.config.firstCount : m_sa.config.secondCount;
    // A port without channels has nothing to store, so the step counts as written and no frame is
    // sent.
    if (count == 0)
        return true;
    BV_VERIFY(count > 0 && count <= FrameSize)
    {
        return false;
    }
    // Too few levels would make the copy below read past the array; surplus ones are ignored.
    if (channels.size() < count)
        return false;
    m_link.BuildCommand(Packet::MemoryWriteStep, MemoryCodeByte, GroupMemory, SaStepHead + count);
    // Ports are 0 and 1 for callers but 1 and 2 in the frame.
    m_link.SetHeaderByte(Packet::PortByte, quint8(port + 1));
    m_link.SetHeaderByte(Packet::SlotByte, m_sa.slot);
    // The step index takes two header bytes, high byte first: step 300 is 0x012C and goes out as
    // 0x01, 0x2C.
    m_link.SetHeaderByte(Packet::StepIndexByte, HighByte(m_sa.step.index));
    m_link.SetHeaderByte(Packet::StepIndexByte + 1, LowByte(m_sa.step.index));
    quint8* payload = m_link.Payload();
    PutWord(payload, m_sa.step.fade);
    PutWord(payload + 2, m_sa.step.wait);
    std::memcpy(payload + SaStepHead, channels.constData(), count);
    return RunMemoryCommand(index);
}

bool CDeviceManager::ReadMemorySize(int index)
{
    if (!ReadCommand(index, Packet::MemoryReadSize, MemoryCodeByte, GroupMemory))
        return false;
    const quint8* data = ReplyData(MemorySizeBytes);
    if (!data)
        return false;
    // Each byte is widened before its shift, as a first byte of 0x80 or more would otherwise run
    // into the sign bit of an int. The bytes 00 02 00 00 give 131072.
    m_sa.memorySize = quint32(data[0]) << 24 | quint32(data[1]) << 16 | quint32(data[2]) << 8
        | quint32(data[3]);
    return true;
}

bool CDeviceManager::IsClockDevice(int index) const
{
    const CDeviceRecord* record = Device(index);
    return record && record->type == 2;
}

bool CDeviceManager::WriteClock(int index)
{
    if (!IsClockDevice(index))
        return false;
    const auto record = PackClock(m_sa.clock);
    return SendMemoryCommand(index, Packet::MemoryWriteClock, record.data(), SaClockSize);
}

bool CDeviceManager::ReadClock(int index)
{
    if (!IsClockDevice(index)
        || !ReadCommand(index, Packet::MemoryReadClock, MemoryCodeByte, GroupMemory))
        return false;
    const quint8* data = ReplyData(SaClockSize);
    if (!data)
        return false;
    const quint16 date = WordAt(data);
    const quint16 time = WordAt(data + 3);
    // A clock that was never set (or lost its battery) reads as nonsense: not a reading.
    if (!UnpackDate(date).isValid() || !UnpackTime(time).isValid())
        return false;
    // The clock is stored only once date and time have both proved valid, so a failed read leaves
    // the previous one in place. The byte between them is taken over unchecked.
    m_sa.clock = { date, data[2], time };
    return true;
}

// The clock family keeps a 4096-byte directory and starts every scene on a 512-byte block;
// the small family packs its scenes behind the configuration.
qint64 CDeviceManager::MemoryNeeded(
    const CDeviceRecord& record, int firstCount, int secondCount, const QList<int>& stepCounts)
{
    constexpr int Directory = 4096;
    constexpr int Block = 512;
    constexpr int ClockSceneHead = 23;
    constexpr int SmallSceneHead = 16;
    constexpr int ConfigHead = 20;
    const int kind = record.Kind();
    const qint64 c1 = std::max(firstCount, 0);
    const qint64 c2 = std::max(secondCount, 0);
    // Step counts are clamped between 0 and this cap, and scenes beyond the device's capacity are
    // not counted, so the result covers only what fits those limits.
    const int stepCap = kind == SaKindClock ? 4096 : 256;
    const int scenes = std::min(int(stepCounts.size()), record.SceneCapacity());
    auto stepBytes = [&](int scene) {
        const qint64 steps = std::clamp(stepCounts[scene], 0, stepCap);
        // Each step stores its own head per port; a second port without channels adds nothing, not
        // even the head.
        return steps * (c1 + SaStepHead) + (c2 > 0 ? steps * (c2 + SaStepHead) : 0);
    };
    if (kind == SaKindClock) {
        qint64 bytes = Directory;
        // Rounds each scene up to whole blocks: 1000 step bytes give 23 + 1000 + 511 = 1534, which
        // is 2 blocks or 1024 bytes. A scene without steps still takes one block for its head.
        for (int i = 0; i < scenes; ++i)
            bytes += (ClockSceneHead + stepBytes(i) + Block - 1) / Block * Block;
        return bytes;
    }
    // Every kind but the clock one is counted this way, without rounding. With 100 channels on the
    // first port, none on the second and scenes of 1000 and 0 step bytes, it is 120 + 1016 + 16 =
    // 1152.
    qint64 bytes = c1 + ConfigHead + (c2 > 0 ? c2 + SaStepHead : 0);
    for (int i = 0; i < scenes; ++i)
        bytes += SmallSceneHead + stepBytes(i);
    return bytes;
}

void CDeviceManager::ApplySummerTime(QDate& date, QTime& time, bool add) const
{
    m_summer.ApplySummerTime(date, time, add);
}

// Puts only the scene header and the trigger back to their defaults; the slot, the step and the
// configuration stay as they are.
void CDeviceManager::ResetSceneRecord()
{
    m_sa.scene = CSceneHeaderSource();
    m_sa.trigger = CTriggerSource();
}

void CDeviceManager::ResetSaChannelCounts()
{
    for (const auto& record : m_devices) {
        // A record may have no saConfig, so it is tested before use. Devices that are closed or
        // not stand-alone keep their counts.
        if (record->IsOpen() && record->standAlone && record->saConfig) {
            record->saConfig->firstChannelCount = 0;
            record->saConfig->secondChannelCount = 0;
        }
    }
}
