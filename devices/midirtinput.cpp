#include "devices/midirtinput.h"

CMidiRtInput::CMidiRtInput(std::unique_ptr<RtMidiIn> input)
    : m_input(std::move(input))
{
}

namespace {
// An input of one API; nullptr with the library's message when the API cannot be reached.
std::unique_ptr<RtMidiIn> MakeInput(RtMidi::Api api, const QString& clientName, QString& error)
{
    try {
        return std::make_unique<RtMidiIn>(api, clientName.toStdString());
    } catch (const RtMidiError& e) {
        error = QString::fromLocal8Bit(e.getMessage());
        return nullptr;
    }
}

bool HasPorts(RtMidiIn& input)
{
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
