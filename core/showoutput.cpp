/*
 * Drives one step of the show from the clock to the interfaces. Start or the previous Tick sets
 * the time base; Tick then lets the preview or the player fill the edit bank, has it mixed into
 * the output bank and hands that bank to the device manager through SendFrames.
 */
#include "core/showoutput.h"

#include "base/clock.h"
#include "core/projectdoc.h"
#include "core/showhooks.h"

#include <array>

CShowOutput::CShowOutput(CProjectDoc& doc, CDeviceManager& devices)
    : m_doc(doc)
    , m_devices(devices)
{
}

void CShowOutput::Start()
{
    m_lastTick = Clock().ElapsedMs();
}

QList<CTriggerCodes> CShowOutput::Tick()
{
    const qint64 now = Clock().ElapsedMs();
    const int ms = m_lastTick < 0 ? 0 : int(now - m_lastTick);
    // Stored before any early return, so leaving stand-alone mode does not bring one huge time
    // step.
    m_lastTick = now;
    if (m_standAlone) {
        // No frame, but a lost interface still comes back, for the next memory write.
        if (m_deviceOutput)
            m_devices.ServiceClosedDevices();
        return {};
    }
    if (!m_engineSuspended) {
        if (m_preview)
            m_preview->PreviewTick(ms);
        else
            m_doc.Player().Tick(ms);
        // Mixed after the preview or the player has run, so the levels of this tick go out in this
        // tick.
        m_doc.Player().MixOutput();
        if (m_viewTimer)
            m_viewTimer->OnTimer();
    }
    if (m_monitor)
        m_monitor->Refresh();
    if (!m_deviceOutput)
        return {};
    return SendFrames();
}

QList<CTriggerCodes> CShowOutput::SendFrames()
{
    bool pollDue = false;
    if (m_triggerPolling && ++m_triggerTicks >= TriggerPollTicks) {
        pollDue = true;
        m_triggerTicks = 0;
    }
    std::array<const quint8*, CDeviceManager::UniverseCount> universes {};
    for (int u = 0; u < CDeviceManager::UniverseCount; ++u)
        universes[u] = m_doc.output().Data() + u * CDmxBank::ChannelCount;
    return m_devices.OutputTick(universes, pollDue);
}
