#include "devices/midirtinput.h"

#include "devices/midilog.h"

#include <QMutex>
#include <QStringList>
#include <alsa/asoundlib.h>
#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <jack/jack.h>
#include <mutex>
#include <streambuf>

Q_LOGGING_CATEGORY(MidiLayerLog, "brivane.midi", QtWarningMsg)

namespace {

// Without a running JACK server or an ALSA sequencer there is simply no MIDI, a normal state
// that the options page says in words; the libraries would print it as errors on the
// terminal at every start. While they are called, their messages are gathered here instead.
// The calls run on the inputs' own threads, and one that never came back (a JACK server that
// hangs) may still be under way while another input is made: so the libraries' handlers are
// taken by the first call under way and given back by the last.
class CQuietState
{
public:
    // Gathers what is written on std::cerr meanwhile, from whatever thread.
    class CBuffer : public std::streambuf
    {
    public:
        explicit CBuffer(CQuietState& state)
            : m_state(state)
        {
        }

    protected:
        int_type overflow(int_type c) override
        {
            if (!traits_type::eq_int_type(c, traits_type::eof())) {
                const char ch = traits_type::to_char_type(c);
                xsputn(&ch, 1);
            }
            return traits_type::not_eof(c);
        }
        std::streamsize xsputn(const char* text, std::streamsize count) override
        {
            const QMutexLocker lock(&m_state.lock);
            m_state.written.append(text, count);
            return count;
        }

    private:
        CQuietState& m_state;
    };

    QMutex lock; // guards everything below
    int depth = 0; // calls of the layer under way
    QStringList gathered;
    std::string written; // on std::cerr, by RtMidi
    snd_lib_error_handler_t alsa = nullptr;
    std::streambuf* cerr = nullptr;
    CBuffer buffer { *this };
};

// Never destroyed: a call that never came back may still end while the program exits.
CQuietState& Quiet()
{
    static auto* state = new CQuietState;
    return *state;
}

void Gather(const QString& line)
{
    CQuietState& quiet = Quiet();
    const QMutexLocker lock(&quiet.lock);
    quiet.gathered << line.trimmed();
}

// JACK speaks from threads of its own too, long after any call of ours: when its server goes
// away ("Cannot read socket fd") or a client that fed a port died in mid-cycle ("invalid
// source buffer"). So its messages go to the MIDI log for the life of the program: gathered
// while a call of the layer runs, at once otherwise.
void LogJack(const char* text)
{
    const QString line = QStringLiteral("JACK: ") + QString::fromLocal8Bit(text);
    {
        CQuietState& quiet = Quiet();
        const QMutexLocker lock(&quiet.lock);
        if (quiet.depth > 0) {
            quiet.gathered << line.trimmed();
            return;
        }
    }
    if (MidiLayerLog().isDebugEnabled())
        qCDebug(MidiLayerLog).noquote() << line;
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
// the gathered lines for its lifetime; the last one to end logs them in the MIDI category.
class CQuietMidiLayer
{
public:
    CQuietMidiLayer()
    {
        RouteJackMessages();
        CQuietState& quiet = Quiet();
        const QMutexLocker lock(&quiet.lock);
        if (quiet.depth++ > 0)
            return;
        quiet.alsa = snd_lib_error;
        snd_lib_error_set_handler(GatherAlsa);
        quiet.cerr = std::cerr.rdbuf(&quiet.buffer);
    }
    ~CQuietMidiLayer()
    {
        QStringList lines;
        {
            CQuietState& quiet = Quiet();
            const QMutexLocker lock(&quiet.lock);
            if (--quiet.depth > 0)
                return;
            snd_lib_error_set_handler(quiet.alsa);
            std::cerr.rdbuf(quiet.cerr);
            const QString rtMidi = QString::fromStdString(quiet.written).trimmed();
            quiet.written.clear();
            if (!rtMidi.isEmpty())
                quiet.gathered << QStringLiteral("RtMidi: ") + rtMidi;
            lines.swap(quiet.gathered);
        }
        for (const QString& line : lines)
            qCDebug(MidiLayerLog).noquote() << line;
    }
    CQuietMidiLayer(const CQuietMidiLayer&) = delete;
    CQuietMidiLayer& operator=(const CQuietMidiLayer&) = delete;
};

QString ApiName(int api)
{
    if (api == RtMidi::UNSPECIFIED)
        return QString();
    if (api == RtMidi::UNIX_JACK)
        return QStringLiteral("JACK");
    return QString::fromStdString(RtMidi::getApiDisplayName(RtMidi::Api(api)));
}

}

// A JACK client of its own, without ports, that hears what RtMidi's client is never told: the
// server going away, and the port listened to leaving the graph (its client quit or restarted,
// a controller unplugged). Its client is opened when a port is first watched, so that an input
// that only lists ports costs the server nothing more. Its callbacks run on JACK's
// notification thread; everything else on the input's thread.
class CMidiRtInput::CJackWatch
{
public:
    explicit CJackWatch(const QString& clientName)
        : m_name((clientName + QStringLiteral(" watch")).toLocal8Bit())
    {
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

    // The full name of the port listened to from now on, empty for none. Watches nothing when
    // no JACK server answers.
    void Watch(const std::string& port)
    {
        if (!port.empty() && !m_client)
            Open();
        const std::lock_guard lock(m_lock);
        m_port = port;
        m_portGone = false;
    }
    // Once the port is open: a port that left before the watch's client could hear it has gone
    // all the same.
    void Confirm(const std::string& port)
    {
        if (m_active && !jack_port_by_name(m_client, port.c_str()))
            m_portGone = true;
    }
    bool Lost() const { return m_serverGone || m_portGone; }
    bool Active() const { return m_active; }

private:
    void Open()
    {
        const CQuietMidiLayer quiet;
        m_client = jack_client_open(m_name.constData(), JackNoStartServer, nullptr);
        if (!m_client)
            return;
        jack_on_info_shutdown(m_client, &CJackWatch::OnShutdown, this);
        jack_set_port_registration_callback(m_client, &CJackWatch::OnPortRegistration, this);
        // Port notices reach active clients only.
        m_active = jack_activate(m_client) == 0;
    }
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

    const QByteArray m_name;
    jack_client_t* m_client = nullptr;
    std::mutex m_lock;
    std::string m_port; // under m_lock
    std::atomic<bool> m_active { false };
    std::atomic<bool> m_serverGone { false };
    std::atomic<bool> m_portGone { false };
};

CMidiRtInput::CMidiRtInput(RtMidi::Api api, const QString& clientName)
    : m_api(api)
    , m_clientName(clientName)
    , m_watch(std::make_unique<CJackWatch>(clientName))
{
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
std::unique_ptr<RtMidiIn> MakeInput(
    RtMidi::Api api, const QString& clientName, QString& error, std::atomic<int>& reaching)
{
    reaching = api;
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
std::unique_ptr<RtMidiIn> SystemInput(
    const QString& clientName, QString& error, std::atomic<int>& reaching)
{
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    std::unique_ptr<RtMidiIn> fallback;
    QString firstError;
    for (const RtMidi::Api api : apis) {
        QString apiError;
        std::unique_ptr<RtMidiIn> input = MakeInput(api, clientName, apiError, reaching);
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
    return [api](const QString& clientName, QString&) -> std::unique_ptr<CMidiInput> {
        return std::unique_ptr<CMidiInput>(new CMidiRtInput(api, clientName));
    };
}

bool CMidiRtInput::Connect()
{
    if (m_input)
        return true;
    QString error;
    m_input = m_api == RtMidi::UNSPECIFIED ? SystemInput(m_clientName, error, m_reaching)
                                           : MakeInput(m_api, m_clientName, error, m_reaching);
    if (!m_input) {
        m_error = error;
        return false;
    }
    m_reaching = m_input->getCurrentApi();
    return true;
}

template <typename Call> bool CMidiRtInput::Guard(Call call)
{
    if (!m_input) {
        m_error = QStringLiteral("The MIDI system has not been reached.");
        return false;
    }
    const CQuietMidiLayer quiet;
    try {
        call();
        return true;
    } catch (const RtMidiError& e) {
        m_error = QString::fromLocal8Bit(e.getMessage());
        return false;
    }
}

bool CMidiRtInput::PortNames(QStringList& names)
{
    return Guard([&] {
        QStringList now;
        const unsigned count = m_input->getPortCount();
        for (unsigned port = 0; port < count; ++port)
            now << QString::fromLocal8Bit(m_input->getPortName(port));
        names = now;
    });
}

bool CMidiRtInput::OpenPort(unsigned port, const QString& name)
{
    return Guard([&] {
        const std::string full = m_input->getPortName(port);
        // Watched from before the open, so that a port that leaves meanwhile is not missed.
        const bool overJack = m_input->getCurrentApi() == RtMidi::UNIX_JACK;
        if (overJack)
            m_watch->Watch(full);
        m_input->openPort(port, name.toStdString());
        if (overJack)
            m_watch->Confirm(full);
    });
}

bool CMidiRtInput::ClosePort()
{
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
    return m_watch->Lost();
}

bool CMidiRtInput::WatchesPort() const
{
    return m_watch->Active();
}

QString CMidiRtInput::SystemName() const
{
    return ApiName(m_reaching);
}
