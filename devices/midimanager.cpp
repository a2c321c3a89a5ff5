#include "devices/midimanager.h"

#include "base/dialogservice.h"
#include "devices/midievent.h"
#include "devices/midilog.h"
#include "devices/midirtinput.h"

#include <QDebug>
#include <QTimer>

namespace {

const QString ClientName = QStringLiteral("RtMidi Input Client");
const QString InputPortName = QStringLiteral("RtMidi Input");
// Soon enough for the status bar to say a lost port within a moment; the list is cheap to read.
constexpr int CheckMs = 500;

void LogMidiError(const QString& what, const QString& error)
{
    qWarning().noquote() << "MIDI input:" << what << error;
}

void ShowOpenError(const QString& error)
{
    Dialogs().Message(nullptr, CDialogService::Information, "Error.", error);
}

// The ports the input lists now; false on an error of the MIDI layer.
bool ReadPorts(CMidiInput& input, QStringList& names)
{
    unsigned count = 0;
    if (!input.PortCount(count))
        return false;
    names.clear();
    for (unsigned port = 0; port < count; ++port) {
        QString name;
        if (!input.PortName(port, name))
            return false;
        names << name;
    }
    return true;
}

}

CMidiManager::CMidiManager(QObject* parent)
    : CMidiManager(CMidiRtInput::Factory(), parent)
{
}

CMidiManager::CMidiManager(CMidiInputFactory factory, QObject* parent)
    : QObject(parent)
    , m_factory(std::move(factory))
    , m_check(new QTimer(this))
{
    m_check->setInterval(CheckMs);
    connect(m_check, &QTimer::timeout, this, &CMidiManager::CheckPort);
}

CMidiManager::~CMidiManager()
{
    // The callback must be cancelled and the port closed while this object is still whole.
    ReleaseInput();
}

template <typename Change> void CMidiManager::Changing(Change change)
{
    const bool open = IsOpen();
    const QString port = m_openName;
    const QString lost = m_lostPort;
    change();
    if (open != IsOpen() || port != m_openName || lost != m_lostPort)
        emit listeningChanged();
}

bool CMidiManager::CreateInput(ErrorReport report)
{
    bool created = false;
    Changing([&] { created = MakeInput(report); });
    return created;
}

bool CMidiManager::MakeInput(ErrorReport report)
{
    ReleaseInput();
    QString error;
    std::unique_ptr<CMidiInput> input = m_factory(ClientName, error);
    QStringList names;
    bool ok = input && ReadPorts(*input, names);
    if (ok && !names.isEmpty())
        ok = input->IgnoreTypes(true, true, true);
    if (!ok) {
        if (input) {
            error = input->ErrorText();
            LogMidiError("cannot create the input:", error);
        } else {
            // No MIDI system runs: a normal state, which the options page says.
            qCDebug(MidiLayerLog).noquote() << "MIDI input: no MIDI system:" << error;
        }
        if (report == ErrorReport::Box)
            Dialogs().Message(nullptr, CDialogService::Critical, "Error. Aborting", error);
        return false;
    }
    if (names.isEmpty())
        return false;
    m_input = std::move(input);
    m_portNames = names;
    return true;
}

void CMidiManager::ReleaseInput()
{
    if (m_input) {
        if (m_callbackSet && !m_input->CancelCallback())
            LogMidiError("cannot cancel the callback:", m_input->ErrorText());
        m_callbackSet = false;
        if (m_currentPort >= 0 && !m_input->ClosePort())
            LogMidiError("cannot close the port:", m_input->ErrorText());
        m_input.reset();
    }
    m_check->stop();
    m_currentPort = -1;
    m_openName.clear();
    m_portNames.clear();
}

bool CMidiManager::RefreshPorts()
{
    bool listed = false;
    Changing([&] {
        if (m_callbackSet && HasGone())
            LosePort();
        if (!IsOpen()) {
            listed = MakeInput(ErrorReport::Log);
            return;
        }
        QStringList names;
        if (ReadPorts(*m_input, names)) {
            m_portNames = names;
            m_currentPort = names.indexOf(m_openName);
        }
        listed = !m_portNames.isEmpty();
    });
    return listed;
}

void CMidiManager::OpenPort(int port)
{
    CheckPort();
    if (!m_input)
        return;
    QStringList names;
    if (!ReadPorts(*m_input, names)) {
        // Nothing has changed yet: the open port, if any, stays open and current.
        ShowOpenError(m_input->ErrorText());
        return;
    }
    // The port the caller saw at that place of the list held, wherever it is now.
    int now = port < names.size() ? port : -1;
    if (port >= 0 && port < m_portNames.size())
        now = names.indexOf(m_portNames[port]);
    if (IsOpen() && now >= 0 && names[now] == m_openName)
        return;
    Changing([&] {
        if (!StopListening()) {
            AbandonPort();
            return;
        }
        if (now >= 0)
            Listen(now, names);
        else
            m_currentPort = port;
    });
}

void CMidiManager::ListenTo(const QString& name)
{
    Changing([&] {
        if (m_callbackSet && HasGone())
            LosePort();
        // A MIDI system restarted since is reached through a new input only.
        if (!IsOpen() && !MakeInput(ErrorReport::Log)) {
            m_lostPort = name;
            return;
        }
        QStringList names;
        if (!ReadPorts(*m_input, names)) {
            ShowOpenError(m_input->ErrorText());
            return;
        }
        if (!StopListening()) {
            AbandonPort();
            return;
        }
        const int port = names.indexOf(name);
        if (port >= 0) {
            Listen(port, names);
            return;
        }
        m_portNames = names;
        m_currentPort = -1;
        m_lostPort = name;
    });
}

bool CMidiManager::Listen(int port, const QStringList& names)
{
    const bool ok = m_input->OpenPort(static_cast<unsigned>(port), InputPortName)
        && m_input->SetCallback(&CMidiManager::OnMidiMessage, this);
    m_callbackSet = ok;
    if (!ok) {
        AbandonPort();
        return false;
    }
    m_portNames = names;
    m_currentPort = port;
    m_openName = names.at(port);
    m_lostPort.clear();
    m_check->start();
    return true;
}

bool CMidiManager::StopListening()
{
    if (!m_callbackSet)
        return true;
    m_callbackSet = false;
    m_openName.clear();
    m_check->stop();
    return m_input->CancelCallback() && m_input->ClosePort();
}

void CMidiManager::AbandonPort()
{
    // Taken first: closing what may be half open puts the layer's next message in its place.
    const QString error = m_input->ErrorText();
    // The callback is already cancelled, or cancelling it is what failed. Best effort: the
    // layer has failed once, its further complaints add nothing.
    m_input->ClosePort();
    m_callbackSet = false;
    m_currentPort = -1;
    m_openName.clear();
    m_check->stop();
    ShowOpenError(error);
}

void CMidiManager::ClosePort()
{
    Changing([this] {
        m_lostPort.clear();
        if (!m_input || m_currentPort < 0)
            return;
        bool ok = true;
        if (m_callbackSet) {
            m_callbackSet = false;
            ok = m_input->CancelCallback();
        }
        ok = m_input->ClosePort() && ok;
        if (!ok)
            LogMidiError("cannot close the port:", m_input->ErrorText());
        m_currentPort = -1;
        m_openName.clear();
        m_check->stop();
    });
}

bool CMidiManager::IsOpen() const
{
    return m_input && m_callbackSet;
}

void CMidiManager::CheckPort()
{
    if (m_callbackSet && HasGone())
        Changing([this] { LosePort(); });
}

bool CMidiManager::HasGone()
{
    if (m_input->Lost())
        return true;
    // A list that cannot be read says nothing either way: the port is left open.
    QStringList names;
    return ReadPorts(*m_input, names) && !names.contains(m_openName);
}

void CMidiManager::LosePort()
{
    qCDebug(MidiLayerLog).noquote() << "MIDI input: the port has gone:" << m_openName;
    m_lostPort = m_openName;
    // With its MIDI system gone the layer can only fail here: it is asked all the same, so
    // that a port still half there lets go of the callback. The input goes at once: a JACK
    // client whose server has gone must be closed before the program opens another one (the
    // library then sweeps the old client away under it), and a new input reaches a restarted
    // server.
    StopListening();
    m_input.reset();
    m_portNames.clear();
    m_currentPort = -1;
}

QString CMidiManager::PortName(int index) const
{
    return m_portNames.value(index);
}

void CMidiManager::OnMidiMessage(double, std::vector<unsigned char>* message, void* user)
{
    if (!message || !user)
        return;
    static_cast<CMidiManager*>(user)->EmitEvent(
        CMidiEvent::Decode(message->data(), message->size()));
}

void CMidiManager::EmitEvent(const CMidiEvent& event)
{
    switch (event.kind) {
    case CMidiEvent::None:
        break;
    case CMidiEvent::NoteOn:
        emit noteOn(event.channel, event.data1, event.data2);
        break;
    case CMidiEvent::NoteOff:
        emit noteOff(event.channel, event.data1, event.data2);
        break;
    case CMidiEvent::PolyKeyPress:
        emit polyKeyPress(event.channel, event.data1, event.data2);
        break;
    case CMidiEvent::ControlChange:
        emit controlChange(event.channel, event.data1, event.data2);
        break;
    case CMidiEvent::ProgramChange:
        emit programChange(event.channel, event.data1);
        break;
    case CMidiEvent::ChannelKeyPress:
        emit channelKeyPress(event.channel, event.data1);
        break;
    case CMidiEvent::PitchWheel:
        emit pitchWheel(event.channel, event.data1);
        break;
    }
}
