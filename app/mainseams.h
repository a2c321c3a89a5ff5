#pragma once
// What the main window reaches in the windows that other parts of the program provide: small
// interfaces, so that the window and its commands stand and are tested before those parts
// exist. Until a part provides its side, the main window shows a placeholder window. The
// hooks of the tick itself are in core/showhooks.h.

#include "core/showhooks.h"
#include "devices/midilearner.h"

#include <QString>

class QPrinter;
class QWidget;

// The DMX levels monitor; the show output refreshes it (CLevelsRefresh) while it is shown.
class CLevelsMonitor : public CLevelsRefresh
{
public:
    virtual QWidget* Window() = 0;
};

// The full-screen live board. It calls BVProject::OnLiveClosed when it has closed.
class CLiveBoard
{
public:
    virtual ~CLiveBoard() = default;
    virtual QWidget* Window() = 0;
    // With refreshPanels, the panels follow the show and the settings first.
    virtual void ShowBoard(bool refreshPanels) = 0;
    virtual void StartBoard() = 0;
    // False when the board stayed up (a wrong or cancelled password).
    virtual bool CloseBoard(bool askPassword) = 0;
    // The three trigger codes interface `device` answered a frame with.
    virtual void OnRemoteButton(int device, quint8 buttons, quint8 remote, quint8 contacts) = 0;
    // kind 1 note, 2 control change, 3 program change.
    virtual void OnMidiTrigger(int kind, int channel, int number, int value) = 0;
    virtual void Retranslate() = 0;
};

// Printing and exporting the patch list. The print actions stay disabled until it is plugged in.
class CPatchPrinter
{
public:
    virtual ~CPatchPrinter() = default;
    // False when the patch was not printed, the user then told why.
    virtual bool PrintPatch(QPrinter* printer) = 0;
    // The number of pages the patch prints on with the printer's paper.
    virtual int PageCount(const QPrinter& printer) const = 0;
    virtual void SavePatch() = 0;
};

// The options dialog: run modally; once accepted, its pages are applied in this order.
class COptionsDialog
{
public:
    virtual ~COptionsDialog() = default;
    virtual int Exec() = 0;
    virtual void ApplyGeneral() = 0;
    virtual void ApplyLive() = 0;
    virtual void ApplyMidi() = 0;
    virtual bool StayOnTop() const = 0;
};
