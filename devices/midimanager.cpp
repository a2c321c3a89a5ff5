#include "devices/midimanager.h"

#include "base/dialogservice.h"
#include "devices/midievent.h"
#include "devices/midilog.h"
#include "devices/midirtinput.h"

#include <QDebug>

namespace {

const QString ClientName = QStringLiteral("RtMidi Input Client");
const QString InputPortName = QStringLiteral("RtMidi Input");

void LogMidiError(const QString& what, const QString& error)
{
    qWarning().noquote() << "MIDI input:" << what << error;
}

}

CMidiManager::CMidiManager(QObject* parent)
    : CMidiManager(CMidiRtInput::Factory(), parent)
{
}

CMidiManager::CMidiManager(CMidiInputFactory factory, QObject* parent)
    : QObject(parent)
    , m_factory(std::move(factory))
{
}

CMidiManager::~CMidiManager()
{
    // The callback must be cancelled and the port closed while this object is still whole.
    ReleaseInput();
}

bool CMidiManager::CreateInput(ErrorReport report)
{
    ReleaseInput();
    QString error;
    std::unique_ptr<CMidiInput> input = m_factory(ClientName, error);
    unsigned count = 0;
    bool ok = input && input->PortCount(count);
    QStringList names;
    for (unsigned port = 0; ok && port < count; ++port) {
        QString name;
        ok = input->PortName(port, name);
        names << name;
    }
    if (ok && count > 0)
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
    if (count == 0)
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
    m_currentPort = -1;
    m_portNames.clear();
}

void CMidiManager::OpenPort(int port)
{
    if (!m_input)
        return;
    unsigned count = 0;
    if (!m_input->PortCount(count)) {
        // Nothing has changed yet: the open port, if any, stays open and current.
        Dialogs().Message(nullptr, CDialogService::Information, "Error.", m_input->ErrorText());
        return;
    }
    if (m_callbackSet && port == m_currentPort)
        return;
    bool ok = true;
    if (m_callbackSet) {
        m_callbackSet = false;
        ok = m_input->CancelCallback() && m_input->ClosePort();
    }
    if (ok && port >= 0 && static_cast<unsigned>(port) < count) {
        ok = m_input->OpenPort(static_cast<unsigned>(port), InputPortName)
            && m_input->SetCallback(&CMidiManager::OnMidiMessage, this);
        m_callbackSet = ok;
    }
    if (!ok) {
        const QString error = m_input->ErrorText();
        AbandonPort();
        Dialogs().Message(nullptr, CDialogService::Information, "Error.", error);
        return;
    }
    m_currentPort = port;
}

void CMidiManager::AbandonPort()
{
    // The callback is already cancelled, or cancelling it is what failed. Best effort: the
    // layer has failed once, its further complaints add nothing.
    m_input->ClosePort();
    m_callbackSet = false;
    m_currentPort = -1;
}

void CMidiManager::ClosePort()
{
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
}

bool CMidiManager::IsOpen() const
{
    return m_input && m_callbackSet;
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
