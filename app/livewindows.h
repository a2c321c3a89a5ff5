#pragma once
// The live board and the DMX levels monitor as the main window reaches them: the windows of
// live/ behind the main window's interfaces, and the main window behind the board's.

#include "app/mainseams.h"
#include "live/dmxlevelsdlg.h"
#include "live/livewnd.h"

class BVProject;

class CLiveBoardWnd : public CLiveWnd, public CLiveBoard
{
    Q_OBJECT

public:
    explicit CLiveBoardWnd(BVProject& window);

    QWidget* Window() override { return this; }
    void ShowBoard(bool refreshPanels) override { CLiveWnd::ShowBoard(refreshPanels); }
    void StartBoard() override { CLiveWnd::StartBoard(); }
    bool CloseBoard(bool askPassword) override { return CLiveWnd::CloseBoard(askPassword); }
    void OnRemoteButton(int device, quint8 buttons, quint8 remote, quint8 contacts) override
    {
        CLiveWnd::OnRemoteButton(device, buttons, remote, contacts);
    }
    void OnMidiTrigger(int kind, int channel, int number, int value) override
    {
        CLiveWnd::OnMidiTrigger(kind, channel, number, value);
    }
    void Retranslate() override { CLiveWnd::Retranslate(); }
};

// The main window as a monitor above it sees it: the 2D view's canvas is what the monitor may
// cover, and the settings keep where the user put it.
class CMainWindowMonitorOwner : public CLevelsMonitorOwner
{
public:
    explicit CMainWindowMonitorOwner(BVProject& window)
        : m_window(window)
    {
    }
    QRect MonitorSpareArea() const override;
    QRect MonitorPlace() const override;
    void KeepMonitorPlace(const QRect& place) override;

private:
    BVProject& m_window;
};

class CLevelsMonitorDlg : public CDMXLevelsDlg, public CLevelsMonitor
{
    Q_OBJECT

public:
    // A monitor of the window's document that tells the window when it closes.
    CLevelsMonitorDlg(BVProject& window, QWidget* parent);

    QWidget* Window() override { return this; }
    void Refresh() override { CDMXLevelsDlg::Refresh(); }

protected:
    CLevelsMonitorOwner* Owner() const override;

private:
    BVProject& m_window;
    mutable CMainWindowMonitorOwner m_mainWindow;
};
