// The device manager's output: DMX frames and the port set-up, the tick that feeds every
// output port, and the bringing back of a lost interface over the following ticks.

#include "devices/devicemanager.h"

#include "base/bvverify.h"
#include "base/clock.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int TriggerCodeCount = 3;
constexpr int TimingPayload = 16;
constexpr int TimingBytes = 4;
constexpr quint8 SlowestSecondTiming = 85;
}

// ---- Frames and port set-up ------------------------------------------------------------------

void CDeviceManager::BuildFrame(int port, bool askTrigger, const quint8* levels)
{
    m_link.BuildHeader();
    m_link.SetPayloadLength(FrameSize);
    m_link.SetHeaderByte(Packet::PortByte, quint8(port + 1));
    m_link.SetHeaderByte(Packet::DirectionByte, Packet::DirectionWrite);
    m_link.SetHeaderByte(
        Packet::GroupByte, askTrigger ? Packet::GroupDmxTrigger : Packet::GroupDmx);
    std::memcpy(m_link.Payload(), levels, FrameSize);
}

bool CDeviceManager::SendDmx(int index, int port, bool askTrigger, const quint8* levels)
{
    BV_VERIFY((port == 0 || port == 1) && levels)
    {
        return false;
    }
    BuildFrame(port, askTrigger, levels);
    if (!Transact(index, askTrigger))
        return false;
    if (!askTrigger)
        return true;
    const quint8* data = ReplyData(TriggerCodeCount);
    if (!data)
        return false;
    std::copy(data, data + TriggerCodeCount, m_triggerReply.begin());
    return true;
}

bool CDeviceManager::SendDmxConfig(int index)
{
    return RunStep(index, StepDirections);
}

bool CDeviceManager::SendSpeedConfig(int index)
{
    m_link.BuildCommand(
        Packet::SystemSetTiming, Packet::SystemCodeByte, Packet::GroupSystem, TimingPayload);
    quint8* payload = m_link.Payload();
    std::fill(payload, payload + TimingPayload, 0);
    std::copy(m_dmxTiming.begin(), m_dmxTiming.end(), payload);
    if (!Transact(index, true))
        return false;
    CommandPause();
    return true;
}

bool CDeviceManager::ReadSpeedConfig(int index)
{
    if (!ReadCommand(index, Packet::SystemReadTiming, Packet::SystemCodeByte, Packet::GroupSystem))
        return false;
    const quint8* data = ReplyData(TimingBytes);
    if (!data)
        return false;
    std::copy(data, data + TimingBytes, m_dmxTiming.begin());
    m_dmxTiming[1] = std::max(m_dmxTiming[1], SlowestSecondTiming);
    return true;
}

// ---- The tick ---------------------------------------------------------------------------------

QList<CTriggerCodes> CDeviceManager::OutputTick(
    const std::array<const quint8*, UniverseCount>& universes, bool triggerPollDue)
{
    QList<CTriggerCodes> triggers;
    // A wait under way lets events run, this tick among them: the link is not free.
    if (m_link.Busy() || m_loaderRunning)
        return triggers;
    const std::vector<bool> before = OpenStates();
    auto levelsOf = [&](int universe) {
        return universe >= 0 && universe < UniverseCount ? universes[universe] : nullptr;
    };
    for (int i = 0; i < DeviceCount(); ++i) {
        CDeviceRecord& record = *m_devices[i];
        if (!record.IsOpen()) {
            ServiceClosedDevice(i);
            continue;
        }
        CollectTrigger(i, triggers);
        const quint8* levelsA = levelsOf(record.portAUniverse);
        if (record.IsOpen() && record.portADirection == CDeviceRecord::DirectionOutput && levelsA) {
            // One trigger reply at a time: a poll that falls due meanwhile is skipped.
            const bool ask
                = triggerPollDue && record.triggerReply && !m_link.HasPosted(record.handle);
            BuildFrame(0, ask, levelsA);
            if (!ask)
                Transact(i, false);
            else if (const ELinkResult posted = m_link.Post(record.handle);
                     posted == ELinkResult::WriteFailed)
                CountFailedWrite(record);
            else if (posted == ELinkResult::Pending)
                record.state = 0;
        }
        const quint8* levelsB = levelsOf(record.portBUniverse);
        if (record.hasPortB && record.IsOpen()
            && record.portBDirection == CDeviceRecord::DirectionOutput && levelsB)
            SendDmx(i, 1, false, levelsB);
    }
    // A quick interface has answered by now.
    for (int i = 0; i < DeviceCount(); ++i)
        CollectTrigger(i, triggers);
    TellLinkChanges(before);
    return triggers;
}

// Takes the trigger reply of an open interface when it has come. A bad one, or none within the
// reply wait, is dropped, the codes keeping their values and the frames going on.
void CDeviceManager::CollectTrigger(int index, QList<CTriggerCodes>& triggers)
{
    CDeviceRecord& record = *m_devices[index];
    if (!record.IsOpen() || !m_link.HasPosted(record.handle))
        return;
    switch (m_link.Collect(record.handle)) {
    case ELinkResult::Done:
        if (const quint8* data = ReplyData(TriggerCodeCount)) {
            std::copy(data, data + TriggerCodeCount, m_triggerReply.begin());
            triggers.append({ index, m_triggerReply });
        }
        break;
    case ELinkResult::NoReply:
        MissedReply(record);
        break;
    default:
        break;
    }
}

// ---- Bringing back a lost interface -------------------------------------------------------------

void CDeviceManager::ServiceClosedDevices()
{
    if (m_link.Busy() || m_loaderRunning)
        return;
    const std::vector<bool> before = OpenStates();
    for (int i = 0; i < DeviceCount(); ++i)
        ServiceClosedDevice(i);
    TellLinkChanges(before);
}

std::vector<bool> CDeviceManager::OpenStates() const
{
    std::vector<bool> open;
    open.reserve(m_devices.size());
    for (const auto& record : m_devices)
        open.push_back(record->IsOpen());
    return open;
}

void CDeviceManager::TellLinkChanges(const std::vector<bool>& before)
{
    if (m_linkListener && OpenStates() != before)
        m_linkListener();
}

void CDeviceManager::ServiceClosedDevice(int index)
{
    CDeviceRecord* record = Device(index);
    if (!record || record->IsOpen())
        return;
    if (record->reopenStep != StepNone) {
        StepReopen(index);
        return;
    }
    if (--record->state > CDeviceRecord::ReopenState)
        return;
    if (record->unresponsive && record->handle) {
        // Greeted again on the handle its firmware loader keeps.
        record->state = -1;
        record->readyAt = Clock().ElapsedMs();
        record->reopenStep = StepGreet;
        return;
    }
    const FtdiHandle handle = OpenListed(*record);
    record->state = -1;
    if (!handle)
        return;
    record->handle = handle;
    record->readyAt = Clock().ElapsedMs() + SettlePauseMs();
    record->reopenStep = StepGreet;
}

// One step per tick: a request is posted on one tick and its reply taken on a later one, which
// also gives the interface its pause between commands. The record stays closed (no frames, no
// commands) until the last step is done.
void CDeviceManager::StepReopen(int index)
{
    CDeviceRecord& record = *m_devices[index];
    if (Clock().ElapsedMs() < record.readyAt)
        return;
    const auto step = EStep(record.reopenStep);
    if (!m_link.HasPosted(record.handle)) {
        if (step == StepDirections)
            m_portDirectionCode = record.PortDirectionCode();
        BuildStep(step);
        if (m_link.Post(record.handle) != ELinkResult::Pending)
            AbandonReopen(record);
        return;
    }
    const ELinkResult result = m_link.Collect(record.handle);
    if (result == ELinkResult::Pending)
        return;
    if (result != ELinkResult::Done || !TakeStep(step)
        || (step == StepVersion && !AdoptIdentity(record))) {
        AbandonReopen(record);
        return;
    }
    record.reopenStep = step + 1;
    if (record.reopenStep == StepDone) {
        record.reopenStep = StepNone;
        record.readyAt = -1;
        record.state = 0;
        record.unresponsive = false;
    }
}

// Closed again; the countdown starts over. One that never answered keeps its handle for its
// firmware loader.
void CDeviceManager::AbandonReopen(CDeviceRecord& record)
{
    if (!record.unresponsive)
        CloseHandle(record);
    record.reopenStep = StepNone;
    record.readyAt = -1;
    record.state = -1;
}
