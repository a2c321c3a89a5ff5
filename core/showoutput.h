#pragma once
// The show's output without any window: one call runs the main loop's tick from the time
// measured since the previous one to the frames of every interface. The main window keeps the
// timer and calls Tick on it; tests and benchmarks call it under a manual clock.
//
// A tick: while the interfaces play alone, only a lost interface is brought back (no frame);
// otherwise, unless the engine is suspended, the previewing effect editor or else the show
// player advances, the edit bank is mixed into the output bank and the 2D view takes its step;
// the levels monitor refreshes; and, while device output is on, every interface gets the
// frames of its ports, asking for its trigger codes every fifth tick while trigger polling is
// on (a lost interface counts down to its reopen there).

#include "devices/devicemanager.h"

#include <QList>

class CEffectPreview;
class CLevelsRefresh;
class CProjectDoc;
class CViewTimer;

class CShowOutput
{
public:
    static constexpr int TriggerPollTicks = 5;

    CShowOutput(CProjectDoc& doc, CDeviceManager& devices);

    // Windows of other parts (not owned; null unplugs). The levels monitor is plugged in
    // while it is shown.
    void SetPreviewEditor(CEffectPreview* preview) { m_preview = preview; }
    CEffectPreview* PreviewEditor() const { return m_preview; }
    void SetViewTimer(CViewTimer* view) { m_viewTimer = view; }
    void SetLevelsMonitor(CLevelsRefresh* monitor) { m_monitor = monitor; }

    // Modes. Stand-alone: the interfaces play from their own memory. Suspended: the engine,
    // the mix and the 2D view wait (the add-fixtures dialog is open). Device output: frames go
    // to the interfaces. Trigger polling: the live board is up with its trigger option on.
    bool StandAlone() const { return m_standAlone; }
    void SetStandAlone(bool on) { m_standAlone = on; }
    bool EngineSuspended() const { return m_engineSuspended; }
    void SetEngineSuspended(bool on) { m_engineSuspended = on; }
    bool DeviceOutput() const { return m_deviceOutput; }
    void SetDeviceOutput(bool on) { m_deviceOutput = on; }
    bool TriggerPolling() const { return m_triggerPolling; }
    void SetTriggerPolling(bool on) { m_triggerPolling = on; }

    // The timer starts: the next tick measures from now.
    void Start();
    // One tick; the trigger codes the interfaces answered with, in device order.
    QList<CTriggerCodes> Tick();

private:
    QList<CTriggerCodes> SendFrames();

    CProjectDoc& m_doc;
    CDeviceManager& m_devices;
    CEffectPreview* m_preview = nullptr;
    CViewTimer* m_viewTimer = nullptr;
    CLevelsRefresh* m_monitor = nullptr;
    bool m_standAlone = false;
    bool m_engineSuspended = false;
    bool m_deviceOutput = false;
    bool m_triggerPolling = false;
    int m_triggerTicks = 0;
    qint64 m_lastTick = -1; // Clock() time of the previous tick
};
