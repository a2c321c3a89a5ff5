#pragma once
// Turns the channel messages of one MIDI input port into signals. The signals are emitted on
// the MIDI layer's own thread, so receivers in the GUI thread get them queued, in arrival
// order. Everything else runs on the GUI thread.

#include "devices/midiinput.h"

#include <QObject>
#include <QStringList>

class CMidiEvent;

class CMidiManager : public QObject
{
    Q_OBJECT

public:
    // Where a failure of the MIDI layer while creating the input is reported. At start-up a
    // machine without any MIDI system must not stop on a modal box, so only the log hears of
    // it; a user who asks for MIDI on purpose is shown the box.
    enum class ErrorReport { Log, Box };

    // A manager over the system's MIDI layer.
    explicit CMidiManager(QObject* parent = nullptr);
    // A manager whose inputs come from the factory (another MIDI API, or a stand-in).
    explicit CMidiManager(CMidiInputFactory factory, QObject* parent = nullptr);
    ~CMidiManager() override;

    // Releases any input, makes a new one and lists its ports. False when there is no input
    // port or the MIDI layer failed; the manager then holds no input.
    bool CreateInput(ErrorReport report = ErrorReport::Log);
    // Makes port `port` the open one: nothing when it already is; another open port is closed
    // first; an index outside the ports only closes. An error of the MIDI layer is shown in a
    // message box and leaves no port open. Nothing at all without an input.
    void OpenPort(int port);
    void ClosePort();
    bool IsOpen() const;
    // The port last asked for (-1 none); may lie outside the ports, see OpenPort.
    int CurrentPort() const { return m_currentPort; }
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

private:
    void ReleaseInput();
    // After a failed open: whatever may be half open is closed, no port is current.
    void AbandonPort();
    void EmitEvent(const CMidiEvent& event);

    int m_currentPort = -1;
    // A port is open and its messages reach OnMidiMessage.
    bool m_callbackSet = false;
    std::unique_ptr<CMidiInput> m_input;
    QStringList m_portNames;
    CMidiInputFactory m_factory;
};
