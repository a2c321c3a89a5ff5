#pragma once
// Turns the channel messages of one MIDI input port into signals. The signals are emitted on
// the MIDI layer's own thread, so receivers in the GUI thread get them queued, in arrival
// order. Everything else runs on the GUI thread.
//
// Ports are told apart by name: a controller unplugged and plugged back, or a MIDI client
// restarted, comes back at another place in the system's list. While a port listens, the
// manager checks that it is still there; a port that has gone is closed and named by
// LostPort() until a port listens again or the user chooses none.
//
// The MIDI layer is asked on a thread of its own, a moment at most (CMidiBoundedInput): a MIDI
// system that does not answer in time is taken as gone. A port being opened or closed then is
// said lost as a port that went away is, or the MIDI system itself when no port was named yet;
// a port that listens is left listening when only a list of ports was asked. Once the MIDI
// system answers, what was asked of it is asked again, on its own: the port wanted listens, and
// the report goes. Meanwhile the report names the system that the late call waits on.

#include "devices/midiboundedinput.h"
#include "devices/midiinput.h"

#include <QObject>
#include <QStringList>

class CMidiEvent;
class QTimer;

class CMidiManager : public QObject
{
    Q_OBJECT

public:
    // Where a failure of the MIDI layer while creating the input is reported. At start-up a
    // machine without any MIDI system must not stop on a modal box, so only the log hears of
    // it; a user who asks for MIDI on purpose is shown the box.
    enum class ErrorReport { Log, Box };
    // How often the open port is checked, and a request the MIDI system did not answer looked
    // after: soon enough for the status bar to say a lost port within a moment. Over JACK the
    // layer hears a port leave by itself and a check only asks it; elsewhere the list is read.
    static constexpr int CheckMs = 500;

    // A manager over the system's MIDI layer.
    explicit CMidiManager(QObject* parent = nullptr);
    // A manager whose inputs come from the factory (another MIDI API, or a stand-in).
    explicit CMidiManager(CMidiInputFactory factory, QObject* parent = nullptr);
    ~CMidiManager() override;

    // Releases any input, makes a new one and lists its ports. False when there is no input
    // port or the MIDI layer failed; the manager then holds no input. A MIDI system that does
    // not answer is named by LostPort(), and the input is made once it answers. This and the
    // requests below (Start, OpenPort, ListenTo, ClosePort) replace a request the MIDI system
    // has not answered yet.
    bool CreateInput(ErrorReport report = ErrorReport::Log);
    // As the program starts: makes the input and opens its first port (OpenPort(0)); when the
    // MIDI system does not answer in time, both are done once it answers.
    void Start();
    // Lists the system's ports as they are now. A port that listens goes on listening, at its
    // place in the new list (in the list held when the MIDI system does not answer); without
    // one the input is made again, so that a MIDI system started or restarted since is reached.
    // A request the MIDI system has answered since is made first. False when there is no input
    // port.
    bool RefreshPorts();
    // Makes port `port` of the list held (PortName) the open one, found by its name in the
    // system's list as it is now: nothing when it already listens; another open port is
    // closed first; an index past the list held is a place in the system's list now; a port
    // that is not there only closes. An error of the MIDI layer is shown in a message box and
    // leaves no port open. Nothing at all without an input.
    void OpenPort(int port);
    // Makes the port of that name listen, whatever listened before. A port that listens is left
    // alone when the layer watches it (it would have said the port gone); otherwise it is
    // closed first and opened again, so that a port that went away and came back is heard
    // again. The input is made again when no port listens. A port that is not there is named by
    // LostPort(). An error of the MIDI layer is shown as by OpenPort.
    void ListenTo(const QString& name);
    // Closes the open port; no port is then said to be lost, or awaited, either.
    void ClosePort();
    // A port is open; one that has gone stops being open at the next check (CheckPort).
    bool IsOpen() const;
    // The port last asked for (-1 none); may lie outside the ports, see OpenPort.
    int CurrentPort() const { return m_currentPort; }
    // The port that stopped listening without being asked to (its device, its client or the
    // MIDI system went away), or that was asked for and is not there; empty when none.
    QString LostPort() const { return m_lostPort; }
    // Closes the open port and releases the input when the port has gone from the MIDI
    // system, which LostPort then names. Runs on its own twice a second while a port is open;
    // where the layer watches the port (JACK) it asks the MIDI system nothing.
    void CheckPort();
    int PortCount() const { return m_portNames.size(); }
    // Empty when the index is outside the ports.
    QString PortName(int index) const;

    // The message callback given to the MIDI layer, user = the manager. Runs on the layer's
    // thread, so it reads no field of the manager and only emits.
    static void OnMidiMessage(double timeStamp, std::vector<unsigned char>* message, void* user);

signals:
    void noteOn(unsigned char channel, unsigned char note, unsigned char velocity);
    void noteOff(unsigned char channel, unsigned char note, unsigned char velocity);
    void polyKeyPress(unsigned char channel, unsigned char note, unsigned char pressure);
    void controlChange(unsigned char channel, unsigned char controller, unsigned char value);
    void programChange(unsigned char channel, unsigned char program);
    void channelKeyPress(unsigned char channel, unsigned char pressure);
    void pitchWheel(unsigned char channel, unsigned char value);
    // IsOpen, the open port or LostPort changed.
    void listeningChanged();

private:
    enum class EMade { Input, None, NoAnswer };
    // A request the MIDI system did not answer in time, asked again once it answers: the input
    // alone (CreateInput), the input and its first port (Start), or a port by its name.
    enum class EAwaited { Nothing, Input, FirstPort, Port };

    // CreateInput, or Start when the first port is wanted too.
    bool Create(ErrorReport report, EAwaited awaited);
    // A new input with its ports listed, or the one given up on once its late call has reached
    // the MIDI system; on NoAnswer it is held all the same, for Silenced or GiveUpInput to say
    // what was asked and let it go.
    EMade MakeInput(ErrorReport report);
    // Lets the input go (its callback cancelled and its port closed on its thread): no port
    // is open or listed.
    void ReleaseInput();
    // The open port is missing from the system's list as it is now, or the layer has said it
    // has gone.
    bool HasGone();
    // The open port has gone: the input is released, and LostPort names it.
    void LosePort();
    // The MIDI system did not answer: the input is let go, and kept aside while it holds no
    // port, so that its late answer is used (see LookAfterLate).
    void GiveUpInput();
    // The MIDI system did not answer while the port of that name was wanted: the input is let
    // go, LostPort names the port, or the MIDI system when no port is named, and the port (or
    // else what `unnamed` says) is awaited.
    void Silenced(const QString& wanted, EAwaited unnamed = EAwaited::Input);
    // The periodic look: the late calls, else the open port.
    void OnCheck();
    // Once no call of the MIDI layer is late, asks the awaited request again, which uses the
    // input kept aside; with none awaited, that input goes. Until then, a report that names the
    // MIDI system follows the system the late call waits on.
    void LookAfterLate();
    // Closes the open port, if any; false on an error of the MIDI layer.
    bool StopListening();
    // Opens port `port` of names, the system's list just read. False, with the box shown and
    // no port open, on an error of the MIDI layer; said lost when the MIDI system does not
    // answer.
    bool Listen(int port, const QStringList& names);
    // After StopListening or a port's listing failed: the MIDI system did not answer, or the
    // layer's error is shown.
    void StopFailed(const QString& wanted);
    // After a failed call of the layer while opening or closing: whatever may be half open is
    // closed, no port is current, and the layer's message is shown in a box.
    void AbandonPort();
    // Runs a change of the state, then tells of it when IsOpen, the port or LostPort changed.
    // The periodic check runs while a port is open, a request is awaited or an input kept aside.
    template <typename Change> void Changing(Change change);
    void EmitEvent(const CMidiEvent& event);

    // A call of the layer is under way: the application's events run while it waits, and a
    // check that comes meanwhile is skipped.
    int m_asking = 0;
    int m_currentPort = -1;
    // A port is open and its messages reach OnMidiMessage.
    bool m_callbackSet = false;
    QString m_openName; // of the open port
    QString m_lostPort;
    std::unique_ptr<CMidiBoundedInput> m_input;
    // Given up on while its MIDI system did not answer, holding no port: kept until it answers.
    std::unique_ptr<CMidiBoundedInput> m_silenced;
    EAwaited m_awaited = EAwaited::Nothing;
    QString m_awaitedPort; // for EAwaited::Port
    QStringList m_portNames;
    CMidiInputFactory m_factory;
    std::shared_ptr<CMidiBoundedInput::CUnanswered> m_unanswered; // of this manager's inputs
    QTimer* m_check; // owned as a child: the checks of the open port, and of the awaited
};
