#include "devices/midirtinput.h"

#include "devices/midilog.h"

#include <QMutex>
#include <QStringList>
#include <alsa/asoundlib.h>
#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <jack/jack.h>
#include <sstream>

Q_LOGGING_CATEGORY(MidiLayerLog, "brivane.midi", QtWarningMsg)

namespace {

// Without a running JACK server or an ALSA sequencer there is simply no MIDI, a normal state
// that the options page says in words; the libraries would print it as errors on the
// terminal at every start. While they are called, their messages are gathered here instead.
QMutex gatheredLock;
QStringList gathered;
int quietDepth = 0; // GUI thread only

void Gather(const QString& line)
{
    const QMutexLocker lock(&gatheredLock);
    gathered << line.trimmed();
}

void GatherJack(const char* text)
{
    Gather(QStringLiteral("JACK: ") + QString::fromLocal8Bit(text));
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

// Routes the libraries' messages (JACK's and ALSA's handlers, RtMidi's std::cerr) into the
// gathered lines for its lifetime, then logs them in the MIDI category.
class CQuietMidiLayer
{
public:
    CQuietMidiLayer()
        : m_jackError(jack_error_callback)
        , m_jackInfo(jack_info_callback)
        , m_alsa(snd_lib_error)
        , m_cerr(std::cerr.rdbuf(m_text.rdbuf()))
    {
        ++quietDepth;
        jack_set_error_function(GatherJack);
        jack_set_info_function(GatherJack);
        snd_lib_error_set_handler(GatherAlsa);
    }
    ~CQuietMidiLayer()
    {
        snd_lib_error_set_handler(m_alsa);
        jack_set_info_function(m_jackInfo);
        jack_set_error_function(m_jackError);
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
    void (*m_jackError)(const char*);
    void (*m_jackInfo)(const char*);
    snd_lib_error_handler_t m_alsa;
    std::ostringstream m_text;
    std::streambuf* m_cerr;
};

}

CMidiRtInput::CMidiRtInput(std::unique_ptr<RtMidiIn> input)
    : m_input(std::move(input))
{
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
        return std::unique_ptr<CMidiInput>(new CMidiRtInput(std::move(input)));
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
    return Guard([&] { m_input->openPort(port, name.toStdString()); });
}

bool CMidiRtInput::ClosePort()
{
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
