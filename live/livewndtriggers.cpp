// The live board's triggers: shortcut keys, MIDI messages and the interfaces' button, remote
// and contact codes. Only the items with a button are looked at; a scene is found once (the
// first match in list order), programs all.

#include "core/playstate.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "live/dimmerwnd.h"
#include "live/livebuttonswnd.h"
#include "live/liveowner.h"
#include "live/livetoolbarwnd.h"
#include "live/livewnd.h"
#include "live/speedwnd.h"

#include <QKeyEvent>

namespace {

// The codes the interfaces reserve for the board's own commands.
enum ButtonCode : quint8 { ButtonStop = 16, ButtonPrevious = 17, ButtonNext = 18 };
// These codes are taken before any scene is looked at, so a scene set to remote code 16 to 23
// can't be started from a remote. The numbers don't carry over from the buttons: 16 stops the main
// scene as a button code but pauses as a remote code.
enum RemoteCode : quint8 {
    RemotePause = 16,
    RemoteStop = 17,
    RemoteNext = 18,
    RemotePrevious = 19,
    RemoteSpeedUp = 20,
    RemoteSpeedDown = 21,
    RemoteDimmerUp = 22,
    RemoteDimmerDown = 23,
};

}

// The two flags given to Toggle say whether it may start the item and whether it may stop it.
// StartOnly passes true, false, so an item that is already playing isn't stopped by its own
// trigger.
void CLiveWnd::Handle(CLiveButtonsWnd* panel, int index, ELiveAction action)
{
    switch (action) {
    case ELiveAction::Toggle:
        panel->Toggle(index, true, true);
        break;
    case ELiveAction::StartOnly:
        panel->Toggle(index, true, false);
        break;
    case ELiveAction::StopOnly:
        panel->Toggle(index, false, true);
        break;
    case ELiveAction::None:
        break;
    }
}

// The event isn't passed on to QDialog, so the dialog's own handling of Escape and Enter doesn't
// run; Escape leaves through CloseBoard with the password asked where the lock wants it.
void CLiveWnd::keyPressEvent(QKeyEvent* event)
{
    // A held key repeats: it acts once.
    if (event->isAutoRepeat())
        return;
    if (event->key() == Qt::Key_Escape) {
        CloseBoard(true);
        return;
    }
    // Only the key itself is compared, not the modifiers held with it: A and Ctrl+A both arrive as
    // Qt::Key_A.
    const auto matches = [&](const CScene* item) {
        return m_owner->KeyCode(item->ShortcutText()) == event->key();
    };
    for (int index : m_scenePanel->Shown()) {
        if (matches(m_doc.scenes()[index])) {
            m_scenePanel->Toggle(index, true, true);
            break;
        }
    }
    // This runs even after a scene was toggled, so one key can switch a scene and several programs
    // together.
    for (int index : m_programPanel->Shown()) {
        if (matches(m_doc.programs()[index]))
            m_programPanel->Toggle(index, true, true);
    }
}

void CLiveWnd::OnMidiTrigger(int kind, int channel, int number, int value)
{
    for (int index : m_scenePanel->Shown()) {
        const CScene& scene = *m_doc.scenes()[index];
        if (MidiTriggers(scene, kind, channel, number)) {
            // The first matching scene ends the search even when its action is None, so a later
            // scene with the same trigger isn't tried.
            Handle(m_scenePanel, index, MidiAction(scene, kind, value));
            break;
        }
    }
    for (int index : m_programPanel->Shown()) {
        const CScene& program = *m_doc.programs()[index];
        if (MidiTriggers(program, kind, channel, number))
            Handle(m_programPanel, index, MidiAction(program, kind, value));
    }
}

void CLiveWnd::OnRemoteButton(int device, quint8 button, quint8 remote, quint8 contact)
{
    // An interface not heard from before gets an entry of three zeros here, so its first nonzero
    // code acts.
    std::array<quint8, 3>& last = m_lastCodes[device];
    // One report acts on one code at most: a button hides a remote code, and both hide a contact.
    // Button codes 5, 5, 6, 5 act as 5, 6, 5; codes 5, 0, 5 with remote and contact at 0 act
    // twice, as the middle report clears the memory.
    if (button != 0) {
        if (button != last[0]) {
            last[0] = button;
            OnButtonCode(button);
        }
    } else if (remote != 0) {
        if (remote != last[1]) {
            last[1] = remote;
            OnRemoteCode(remote);
        }
    } else if (contact != 0) {
        if (contact != last[2]) {
            last[2] = contact;
            StartScenes(
                [contact](const CScene& s) { return s.SaTrigger().contact + 1 == contact; });
        }
    } else {
        // Everything released: the same code acts again next time.
        last = {};
    }
}

void CLiveWnd::StartScenes(const std::function<bool(const CScene&)>& picks)
{
    // Programs are never started from the interfaces. Each start replaces the main scene, so
    // the last match stays playing.
    const QList<int> shown = m_scenePanel->Shown();
    // The list is taken before the first start, so the loop keeps to the same buttons whatever a
    // start changes on the panel.
    for (int index : shown) {
        if (picks(*m_doc.scenes()[index]))
            m_scenePanel->Toggle(index, true, false);
    }
}

void CLiveWnd::StopMainScene()
{
    // With no main play state, or one without a scene, there is nothing to stop and the code is
    // spent without effect.
    const CPlayState* main = m_doc.Player().MainPlayState();
    if (main && main->scene)
        m_doc.Player().QueueStop(main->scene, true);
}

void CLiveWnd::PreviousScene()
{
    if (const CPlayState* main = m_doc.Player().MainPlayState())
        m_doc.Player().JumpToPreviousScene(main->scene, false, true);
}

void CLiveWnd::OnButtonCode(quint8 code)
{
    switch (code) {
    case ButtonStop:
        StopMainScene();
        break;
    case ButtonPrevious:
        PreviousScene();
        break;
    case ButtonNext:
        m_toolBar->OnNext();
        break;
    default:
        // Scenes store the button counted from 0 while the interface reports from 1: code 4 starts
        // the scenes that store 3.
        StartScenes([code](const CScene& s) { return s.SaTrigger().button + 1 == code; });
        break;
    }
}

void CLiveWnd::OnRemoteCode(quint8 code)
{
    switch (code) {
    case RemotePause:
        m_toolBar->OnPause();
        break;
    case RemoteStop:
        StopMainScene();
        break;
    case RemoteNext:
        m_toolBar->OnNext();
        break;
    case RemotePrevious:
        PreviousScene();
        break;
    case RemoteSpeedUp:
        m_speedPanel->StepUp();
        break;
    case RemoteSpeedDown:
        m_speedPanel->StepDown();
        break;
    case RemoteDimmerUp:
        m_dimmerPanel->StepUp();
        break;
    case RemoteDimmerDown:
        m_dimmerPanel->StepDown();
        break;
    default:
        // Remote codes are compared as stored, without the shift by one of buttons and contacts:
        // code 5 starts the scenes that store 5. A stored 0 never matches, since a code of 0
        // doesn't get here.
        StartScenes([code](const CScene& s) { return s.SaTrigger().remote == code; });
        break;
    }
}
