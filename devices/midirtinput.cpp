#include "devices/midirtinput.h"

#include "devices/midilog.h"

#include <QMutex>
#include <QStringList>
#include <alsa/asoundlib.h>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <jack/jack.h>
#include <mutex>
#include <sstream>

Q_LOGGING_CATEGORY(MidiLayerLog, "brivane.midi", QtWarningMsg)

namespace {

// Without a running JACK server or an ALSA sequencer there is simply no MIDI, a normal state
// that the options page says in words; the libraries would print it as errors on the
// terminal at every start. While they are called, their messages are gathered here instead.
QMutex gatheredLock;
QStringList gathered;
// Calls of the layer under way on the GUI thread; read by JACK's threads too.
std::atomic<int> quietDepth { 0 };

void Gather(const QString& line)
{
    const QMutexLocker lock(&gatheredLock);
    gathered << line.trimmed();
}

// JACK speaks from threads of its own too, long after any call of ours: when its server goes
// away ("Cannot read socket fd") or a client that fed a port died in mid-cycle ("invalid
// source buffer"). So its messages go to the MIDI log for the life of the program: gathered
// while a call of the layer runs, at once otherwise.
void LogJack(const char* text)
{
    if (quietDepth > 0) {
        Gather(QStringLiteral("JACK: ") + QString::fromLocal8Bit(text));
        return;
    }
    if (MidiLayerLog().isDebugEnabled())
        qCDebug(MidiLayerLog).noquote() << QStringLiteral("JACK:") << QString::fromLocal8Bit(text);
}

void RouteJackMessages()
{
    static std::once_flag routed;
    std::call_once(routed, [] {
        jack_set_error_function(LogJack);
        jack_set_info_function(LogJack);
    });
}

void GatherAlsa(const char* file, int line, const char* function, int err, const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Gather(QStringLiteral("ALSA: %1:%2 %3: %4%5")
               .arg(QString::fromLocal8Bit(file))
               .arg(line)
               .arg(QString::fromLocal8Bit(function), QString::fromLocal8Bit(text),
                   err ? QStringLiteral(": ") + QString::fromLocal8Bit(snd_strerror(err))
                       : QString()));
}

// Routes the libraries' messages (ALSA's handler, RtMidi's std::cerr; JACK's always are) into
// the gathered lines for its lifetime, then logs them in the MIDI category.
class CQuietMidiLayer
{
public:
    CQuietMidiLayer()
        : m_alsa(snd_lib_error)
        , m_cerr(std::cerr.rdbuf(m_text.rdbuf()))
    {
        ++quietDepth;
        RouteJackMessages();
        snd_lib_error_set_handler(GatherAlsa);
    }
    ~CQuietMidiLayer()
    {
        snd_lib_error_set_handler(m_alsa);
        std::cerr.rdbuf(m_cerr);
        const QString rtMidi = QString::fromStdString(m_text.str()).trimmed();
        if (!rtMidi.isEmpty())
            Gather(QStringLiteral("RtMidi: ") + rtMidi);
        if (--quietDepth > 0)
            return;
        QStringList lines;
        {
            const QMutexLocker lock(&gatheredLock);
            lines.swap(gathered);
        }
        for (const QString& line : lines)
            qCDebug(MidiLayerLog).noquote() << line;
    }
    CQuietMidiLayer(const CQuietMidiLayer&) = delete;
    CQuietMidiLayer& operator=(const CQuietMidiLayer&) = delete;

private:
    snd_lib_error_handler_t m_alsa;
    std::ostringstream m_text;
    std::streambuf* m_cerr;
};

}

// A JACK client of its own, without ports, that hears what RtMidi's client is never told: the
// server going away, and the port listened to leaving the graph (its client quit or restarted,
// a controller unplugged). Its callbacks run on JACK's notification thread.
class CMidiRtInput::CJackWatch
{
public:
    // Watches nothing when no JACK server answers.
    explicit CJackWatch(const QString& clientName)
    {
        const CQuietMidiLayer quiet;
        m_client
            = jack_client_open((clientName + QStringLiteral(" watch")).toLocal8Bit().constData(),
                JackNoStartServer, nullptr);
        if (!m_client)
            return;
        jack_on_info_shutdown(m_client, &CJackWatch::OnShutdown, this);
        jack_set_port_registration_callback(m_client, &CJackWatch::OnPortRegistration, this);
        // Port notices reach active clients only.
        jack_activate(m_client);
    }
    ~CJackWatch()
    {
        if (!m_client)
            return;
        const CQuietMidiLayer quiet;
        jack_client_close(m_client);
    }
    CJackWatch(const CJackWatch&) = delete;
    CJackWatch& operator=(const CJackWatch&) = delete;

    // The full name of the port listened to from now on, empty for none.
    void Watch(const std::string& port)
    {
        const std::lock_guard lock(m_lock);
        m_port = port;
        m_portGone = false;
    }
    bool Lost() const { return m_serverGone || m_portGone; }

private:
    static void OnShutdown(jack_status_t, const char*, void* watch)
    {
        static_cast<CJackWatch*>(watch)->m_serverGone = true;
    }
    static void OnPortRegistration(jack_port_id_t id, int registered, void* watch)
    {
        auto* self = static_cast<CJackWatch*>(watch);
        if (registered)
            return;
        const jack_port_t* port = jack_port_by_id(self->m_client, id);
        if (!port)
            return;
        const char* name = jack_port_name(port);
        const std::lock_guard lock(self->m_lock);
        if (name && !self->m_port.empty() && self->m_port == name)
            self->m_portGone = true;
    }

    jack_client_t* m_client = nullptr;
    std::mutex m_lock;
    std::string m_port; // under m_lock
    std::atomic<bool> m_serverGone { false };
    std::atomic<bool> m_portGone { false };
};

CMidiRtInput::CMidiRtInput(std::unique_ptr<RtMidiIn> input, const QString& clientName)
    : m_input(std::move(input))
{
    if (m_input->getCurrentApi() == RtMidi::UNIX_JACK)
        m_watch = std::make_unique<CJackWatch>(clientName);
}

// The watch goes first: it may still be told of the port that the input closes.
CMidiRtInput::~CMidiRtInput()
{
    m_watch.reset();
    const CQuietMidiLayer quiet;
    m_input.reset();
}

namespace {
// An input of one API; nullptr with the library's message when the API cannot be reached.
std::unique_ptr<RtMidiIn> MakeInput(RtMidi::Api api, const QString& clientName, QString& error)
{
    const CQuietMidiLayer quiet;
    try {
        return std::make_unique<RtMidiIn>(api, clientName.toStdString());
    } catch (const RtMidiError& e) {
        error = QString::fromLocal8Bit(e.getMessage());
        return nullptr;
    }
}

bool HasPorts(RtMidiIn& input)
{
    const CQuietMidiLayer quiet;
    try {
        return input.getPortCount() > 0;
    } catch (const RtMidiError&) {
        return false;
    }
}

// The system's input: the first MIDI API of the library that has ports, else the first that
// can be reached. RtMidi's own choice gives up at the first API that cannot be reached, so a
// machine without an ALSA sequencer would never see the ports of a running JACK server.
std::unique_ptr<RtMidiIn> SystemInput(const QString& clientName, QString& error)
{
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    std::unique_ptr<RtMidiIn> fallback;
    QString firstError;
    for (const RtMidi::Api api : apis) {
        QString apiError;
        std::unique_ptr<RtMidiIn> input = MakeInput(api, clientName, apiError);
        if (input && HasPorts(*input))
            return input;
        if (input && !fallback)
            fallback = std::move(input);
        if (!input && firstError.isEmpty())
            firstError = apiError;
    }
    if (!fallback)
        error = firstError;
    return fallback;
}
}

CMidiInputFactory CMidiRtInput::Factory(RtMidi::Api api)
{
    return [api](const QString& clientName, QString& error) -> std::unique_ptr<CMidiInput> {
        std::unique_ptr<RtMidiIn> input = api == RtMidi::UNSPECIFIED
            ? SystemInput(clientName, error)
            : MakeInput(api, clientName, error);
        if (!input)
            return nullptr;
        return std::unique_ptr<CMidiInput>(new CMidiRtInput(std::move(input), clientName));
    };
}

template <typename Call> bool CMidiRtInput::Guard(Call call)
{
    const CQuietMidiLayer quiet;
    try {
        call();
        return true;
    } catch (const RtMidiError& e) {
        m_error = QString::fromLocal8Bit(e.getMessage());
        return false;
    }
}

bool CMidiRtInput::PortCount(unsigned& count)
{
    return Guard([&] { count = m_input->getPortCount(); });
}

bool CMidiRtInput::PortName(unsigned port, QString& name)
{
    return Guard([&] { name = QString::fromLocal8Bit(m_input->getPortName(port)); });
}

bool CMidiRtInput::OpenPort(unsigned port, const QString& name)
{
    return Guard([&] {
        // Watched from before the open, so that a port that leaves meanwhile is not missed.
        if (m_watch)
            m_watch->Watch(m_input->getPortName(port));
        m_input->openPort(port, name.toStdString());
    });
}

bool CMidiRtInput::ClosePort()
{
    if (m_watch)
        m_watch->Watch({});
    return Guard([&] { m_input->closePort(); });
}

bool CMidiRtInput::SetCallback(Callback callback, void* user)
{
    return Guard([&] { m_input->setCallback(callback, user); });
}

bool CMidiRtInput::CancelCallback()
{
    return Guard([&] { m_input->cancelCallback(); });
}

bool CMidiRtInput::IgnoreTypes(bool sysex, bool timing, bool activeSensing)
{
    return Guard([&] { m_input->ignoreTypes(sysex, timing, activeSensing); });
}

bool CMidiRtInput::Lost() const
{
    return m_watch && m_watch->Lost();
}
