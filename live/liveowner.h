#pragma once
// What the live board asks of the main window that owns it. The main window provides it when it
// makes the board, so that the board is built and tested without the main window's header.

#include <QString>

class QWidget;

class CLiveOwner
{
public:
    virtual ~CLiveOwner() = default;

    // The main window: the board is laid out on its screen and hands the monitor back to it.
    virtual QWidget* MainWindow() = 0;
    // The key code of a shortcut key name, -1 for none.
    virtual int KeyCode(const QString& name) const = 0;
    // The board has left: the main window comes back.
    virtual void OnLiveClosed() = 0;
    // Runs the main window's own close (which asks to save first): false when the user kept it
    // open.
    virtual bool CloseMainWindow() = 0;
    // When the DMX levels monitor is shown, it is made again as a child of parent at the same
    // place, so that it stays above the window that is up.
    virtual void MoveLevelsMonitor(QWidget* parent) = 0;
};
