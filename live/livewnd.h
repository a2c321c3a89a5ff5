#pragma once
// The live board: the window a show is played from in front of an audience. Scenes and
// programs start and stop from their buttons, from the keyboard, from MIDI and from the codes
// the interfaces report for their buttons, remote and contacts; the panels on the right set the
// live colour, blackout, beam, pause, dimmer and speed. The main window makes it once and shows
// it again on every switch to live mode; every way out goes through CloseBoard.

#include "core/playhost.h"
#include "live/dmxlevelsdlg.h"
#include "live/liveitems.h"

#include <QDialog>
#include <QHash>
#include <array>
#include <functional>
#include <memory>

class CColorWnd;
class CDimmerWnd;
class CLiveButtonsWnd;
class CLiveOwner;
class CLiveToolBarWnd;
class CProjectDoc;
class CSettings;
class CSpeedWnd;
class QLabel;
class QPushButton;
class QScrollArea;

class CLiveWnd : public QDialog, public CLiveButtonsHost, public CLevelsMonitorOwner
{
    Q_OBJECT

public:
    CLiveWnd(CProjectDoc& doc, CSettings& settings, std::unique_ptr<CLiveOwner> owner);
    ~CLiveWnd() override;

    // Panel visibility (with refreshPanels), window flags and geometry, then shows the board.
    void ShowBoard(bool refreshPanels);
    // Brings the levels monitor above the board, lays out the buttons and starts the start
    // scene of the settings.
    void StartBoard();
    // Leaves the board: the password first where the lock asks for it (false, and the board
    // stays up, on a wrong or cancelled one), then everything stops and the main window comes
    // back, the levels monitor above it.
    bool CloseBoard(bool askPassword);
    // The three codes an interface answered its frame with; a code held on an interface acts
    // once, until that interface reports all three at 0.
    void OnRemoteButton(int device, quint8 button, quint8 remote, quint8 contact);
    // kind 1 note (value 1 on, 0 off), 2 control change, 3 program change.
    void OnMidiTrigger(int kind, int channel, int number, int value);
    void Retranslate();

    // CLiveButtonsHost
    void MarkPlaying(bool programs, CScene* from, CScene* to) override;
    void UnmarkPlaying(bool programs, CScene* item) override;

    // CLevelsMonitorOwner: the monitor may cover the buttons' areas, never the panels, and
    // leaves the keys to the board.
    QRect MonitorSpareArea() const override;
    bool MonitorTakesKeys() const override { return false; }

    CLiveButtonsWnd* ScenePanel() const { return m_scenePanel; }
    CLiveButtonsWnd* ProgramPanel() const { return m_programPanel; }
    QScrollArea* SceneArea() const { return m_sceneArea; }
    QScrollArea* ProgramArea() const { return m_programArea; }
    CColorWnd* ColorPanel() const { return m_colorPanel; }
    CLiveToolBarWnd* ToolBar() const { return m_toolBar; }
    CDimmerWnd* DimmerPanel() const { return m_dimmerPanel; }
    CSpeedWnd* SpeedPanel() const { return m_speedPanel; }
    QPushButton* MinimizeButton() const { return m_minimize; }
    QPushButton* MaximizeButton() const { return m_maximize; }
    QPushButton* ExitButton() const { return m_exit; }
    QPushButton* CloseButton() const { return m_close; }
    bool IsMaximized() const { return m_maximized; }

    // Whether Ctrl is held, which skips the password; tests answer it.
    void SetCtrlHeld(std::function<bool()> held) { m_ctrlHeld = std::move(held); }

public slots:
    void OnMinimize();
    void OnMaximize();
    void OnQuit();
    // Closes the program: the main window's close runs first and may be cancelled.
    void OnClose();
    // The dialog's own way out leaves as the Exit button does.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    QScrollArea* MakeArea(CLiveButtonsWnd* panel);
    // True when the flags changed, which makes a new window of the board.
    bool SetFlags();
    bool PasswordAccepted();
    CLiveButtonsWnd* Panel(bool programs) const;
    void Handle(CLiveButtonsWnd* panel, int index, ELiveAction action);
    // Starts (only) every scene with a button that the predicate picks.
    void StartScenes(const std::function<bool(const CScene&)>& picks);
    void StopMainScene();
    void PreviousScene();
    void OnButtonCode(quint8 code);
    void OnRemoteCode(quint8 code);

    CProjectDoc& m_doc;
    CSettings& m_settings;
    std::unique_ptr<CLiveOwner> m_owner;
    std::function<bool()> m_ctrlHeld;

    // Owned through the layout.
    QScrollArea* m_sceneArea = nullptr;
    QScrollArea* m_programArea = nullptr;
    CLiveButtonsWnd* m_scenePanel = nullptr;
    CLiveButtonsWnd* m_programPanel = nullptr;
    CColorWnd* m_colorPanel = nullptr;
    CLiveToolBarWnd* m_toolBar = nullptr;
    CDimmerWnd* m_dimmerPanel = nullptr;
    CSpeedWnd* m_speedPanel = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_minimize = nullptr;
    QPushButton* m_maximize = nullptr;
    QPushButton* m_exit = nullptr;
    QPushButton* m_close = nullptr;

    bool m_hasScenes = false;
    bool m_hasPrograms = false;
    bool m_maximized = true;
    // Per interface, the last button, remote and contact codes acted on.
    QHash<int, std::array<quint8, 3>> m_lastCodes;
};
