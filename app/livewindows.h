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

class CLevelsMonitorDlg : public CDMXLevelsDlg, public CLevelsMonitor
{
    Q_OBJECT

public:
    // A monitor of the window's document that tells the window when it closes.
    CLevelsMonitorDlg(BVProject& window, QWidget* parent);

    QWidget* Window() override { return this; }
    void Refresh() override { CDMXLevelsDlg::Refresh(); }
};
