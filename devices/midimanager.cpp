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

void LogMidiError(const QString& what, const QString& error)
{
    qWarning().noquote() << "MIDI input:" << what << error;
}

// The name that a report of a MIDI system that does not answer gives it.
QString SilentSystem(const CMidiBoundedInput& input)
{
    const QString name = input.SystemName();
    return name.isEmpty() ? QStringLiteral("MIDI") : name;
}

void ShowOpenError(const QString& error)
{
    Dialogs().Message(nullptr, CDialogService::Information, "Error.", error);
}

// Counts a call of the layer under way for as long as it lives.
class CAsking
{
public:
    explicit CAsking(int& depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~CAsking() { --m_depth; }
    CAsking(const CAsking&) = delete;
    CAsking& operator=(const CAsking&) = delete;

private:
    int& m_depth;
};

}

CMidiManager::CMidiManager(QObject* parent)
    : CMidiManager(CMidiRtInput::Factory(), parent)
{
}

CMidiManager::CMidiManager(CMidiInputFactory factory, QObject* parent)
    : QObject(parent)
    , m_factory(std::move(factory))
    , m_unanswered(CMidiBoundedInput::NewUnanswered())
    , m_check(new QTimer(this))
{
    m_check->setInterval(CheckMs);
    connect(m_check, &QTimer::timeout, this, &CMidiManager::OnCheck);
}

CMidiManager::~CMidiManager()
{
    // The input's callback is cancelled while this object is still whole.
    m_input.reset();
    m_silenced.reset();
}

template <typename Change> void CMidiManager::Changing(Change change)
{
    const bool open = IsOpen();
    const QString port = m_openName;
    const QString lost = m_lostPort;
    change();
    if (!IsOpen() && m_awaited == EAwaited::Nothing && !m_silenced)
        m_check->stop();
    else if (!m_check->isActive())
        m_check->start();
    if (open != IsOpen() || port != m_openName || lost != m_lostPort)
        emit listeningChanged();
}

bool CMidiManager::CreateInput(ErrorReport report)
{
    return Create(report, EAwaited::Input);
}

void CMidiManager::Start()
{
    if (Create(ErrorReport::Log, EAwaited::FirstPort))
        OpenPort(0);
}

bool CMidiManager::Create(ErrorReport report, EAwaited awaited)
{
    if (m_asking)
        return false;
    const CAsking asking(m_asking);
    bool created = false;
    Changing([&] {
        m_awaited = EAwaited::Nothing;
        const EMade made = MakeInput(report);
        created = made == EMade::Input;
        if (made == EMade::NoAnswer)
            Silenced(QString(), awaited);
    });
    return created;
}

CMidiManager::EMade CMidiManager::MakeInput(ErrorReport report)
{
    ReleaseInput();
    std::unique_ptr<CMidiBoundedInput> input = std::move(m_silenced);
    bool reached = input && input->Reached();
    if (!reached && !(input && input->NoAnswer())) {
        input = std::make_unique<CMidiBoundedInput>(m_unanswered);
        reached = input->Create(m_factory, ClientName);
    }
    QStringList names;
    bool ok = reached && input->PortNames(names);
    if (ok && !names.isEmpty())
        ok = input->IgnoreTypes(true, true, true);
    if (!ok && input->NoAnswer()) {
        m_input = std::move(input);
        return EMade::NoAnswer;
    }
    if (!ok) {
        const QString error = input->ErrorText();
        if (reached) {
            LogMidiError("cannot create the input:", error);
        } else {
            // No MIDI system runs: a normal state, which the options page says.
            qCDebug(MidiLayerLog).noquote() << "MIDI input: no MIDI system:" << error;
        }
        if (report == ErrorReport::Box)
            Dialogs().Message(nullptr, CDialogService::Critical, "Error. Aborting", error);
        return EMade::None;
    }
    if (names.isEmpty())
        return EMade::None;
    m_input = std::move(input);
    m_portNames = names;
    return EMade::Input;
}

void CMidiManager::ReleaseInput()
{
    m_input.reset();
    m_callbackSet = false;
    m_check->stop();
    m_currentPort = -1;
    m_openName.clear();
    m_portNames.clear();
}

void CMidiManager::GiveUpInput()
{
    qCDebug(MidiLayerLog).noquote()
        << "MIDI input: the MIDI system does not answer:" << m_input->SystemName();
    // What a port asked of it left behind is not known: such an input goes.
    if (!m_input->HoldsPort())
        m_silenced = std::move(m_input);
    ReleaseInput();
}

void CMidiManager::Silenced(const QString& wanted, EAwaited unnamed)
{
    m_lostPort = wanted.isEmpty() ? SilentSystem(*m_input) : wanted;
    m_awaited = wanted.isEmpty() ? unnamed : EAwaited::Port;
    m_awaitedPort = wanted;
    GiveUpInput();
}

void CMidiManager::OnCheck()
{
    if (m_awaited != EAwaited::Nothing || m_silenced)
        LookAfterLate();
    else
        CheckPort();
}

void CMidiManager::LookAfterLate()
{
    if (m_asking || (m_awaited == EAwaited::Nothing && !m_silenced))
        return;
    const bool namesSystem = m_awaited == EAwaited::Input || m_awaited == EAwaited::FirstPort;
    if (!CMidiBoundedInput::AllAnswered(*m_unanswered)) {
        if (namesSystem && m_silenced)
            Changing([this] { m_lostPort = SilentSystem(*m_silenced); });
        return;
    }
    // An answer nobody waits for any more: a MIDI system that went meanwhile would leave the
    // input useless later.
    if (m_awaited == EAwaited::Nothing) {
        Changing([this] { m_silenced.reset(); });
        return;
    }
    const EAwaited awaited = std::exchange(m_awaited, EAwaited::Nothing);
    const QString port = std::exchange(m_awaitedPort, QString());
    Changing([&] {
        // The MIDI system named has answered. A port named is said until it listens.
        if (namesSystem)
            m_lostPort.clear();
        if (awaited == EAwaited::Port)
            ListenTo(port);
        else if (awaited == EAwaited::FirstPort)
            Start();
        else
            CreateInput();
    });
}

bool CMidiManager::RefreshPorts()
{
    if (m_asking)
        return !m_portNames.isEmpty();
    // A request the MIDI system has answered since is made first: the list shows its outcome.
    LookAfterLate();
    const CAsking asking(m_asking);
    bool listed = false;
    Changing([&] {
        if (m_callbackSet && HasGone())
            LosePort();
        if (!IsOpen()) {
            // Nothing is said of a MIDI system that does not answer here: the page shows no
            // port, and no port was wanted.
            const EMade made = MakeInput(ErrorReport::Log);
            if (made == EMade::NoAnswer)
                GiveUpInput();
            listed = made == EMade::Input;
            return;
        }
        // A list the MIDI system does not answer with leaves the port listening.
        QStringList names;
        if (m_input->PortNames(names)) {
            m_portNames = names;
            m_currentPort = names.indexOf(m_openName);
        }
        listed = !m_portNames.isEmpty();
    });
    return listed;
}

void CMidiManager::OpenPort(int port)
{
    if (m_asking)
        return;
    CheckPort();
    if (!m_input)
        return;
    const CAsking asking(m_asking);
    m_awaited = EAwaited::Nothing;
    const QString held = m_portNames.value(port);
    // A port that listens, and that the layer would have said gone, is left alone.
    if (IsOpen() && !held.isEmpty() && held == m_openName && m_input->WatchesPort())
        return;
    QStringList names;
    if (!m_input->PortNames(names)) {
        if (m_input->NoAnswer()) {
            Changing([&] { Silenced(held); });
            return;
        }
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
            StopFailed(now >= 0 ? names[now] : held);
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
    if (m_asking)
        return;
    const CAsking asking(m_asking);
    Changing([&] {
        m_awaited = EAwaited::Nothing;
        if (m_callbackSet && HasGone())
            LosePort();
        // Opening it again would only ask the MIDI system for what is already so.
        if (IsOpen() && m_openName == name && m_input->WatchesPort())
            return;
        // A MIDI system restarted since is reached through a new input only.
        if (!IsOpen()) {
            const EMade made = MakeInput(ErrorReport::Log);
            if (made == EMade::NoAnswer)
                Silenced(name);
            else if (made == EMade::None)
                m_lostPort = name;
            if (made != EMade::Input)
                return;
        }
        QStringList names;
        if (!m_input->PortNames(names)) {
            if (m_input->NoAnswer())
                Silenced(name);
            else
                ShowOpenError(m_input->ErrorText());
            return;
        }
        if (!StopListening()) {
            StopFailed(name);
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
        if (m_input->NoAnswer())
            Silenced(names.at(port));
        else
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

void CMidiManager::StopFailed(const QString& wanted)
{
    if (m_input->NoAnswer())
        Silenced(wanted);
    else
        AbandonPort();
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
    if (m_asking)
        return;
    const CAsking asking(m_asking);
    Changing([this] {
        m_lostPort.clear();
        m_awaited = EAwaited::Nothing;
        if (!m_input || m_currentPort < 0)
            return;
        bool ok = true;
        if (m_callbackSet) {
            m_callbackSet = false;
            ok = m_input->CancelCallback();
        }
        ok = m_input->ClosePort() && ok;
        if (!ok && m_input->NoAnswer()) {
            // Let go: its thread closes the port once the MIDI system answers.
            GiveUpInput();
            return;
        }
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
    // A check that comes while a call of the layer waits would change the state under it.
    if (m_asking || !m_callbackSet)
        return;
    const CAsking asking(m_asking);
    if (HasGone())
        Changing([this] { LosePort(); });
}

bool CMidiManager::HasGone()
{
    if (m_input->Lost())
        return true;
    if (m_input->WatchesPort())
        return false;
    // A list that cannot be read says nothing either way: the port is left open.
    QStringList names;
    return m_input->PortNames(names) && !names.contains(m_openName);
}

void CMidiManager::LosePort()
{
    qCDebug(MidiLayerLog).noquote() << "MIDI input: the port has gone:" << m_openName;
    m_lostPort = m_openName;
    // The input goes at once, its callback cancelled and its port closed on its thread: a
    // JACK client whose server has gone must be closed before the program opens another one
    // (the library then sweeps the old client away under it), and a new input reaches a
    // restarted server.
    ReleaseInput();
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
