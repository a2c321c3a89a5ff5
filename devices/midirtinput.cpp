#include "devices/midirtinput.h"

CMidiRtInput::CMidiRtInput(std::unique_ptr<RtMidiIn> input)
    : m_input(std::move(input))
{
}

CMidiInputFactory CMidiRtInput::Factory(RtMidi::Api api)
{
    return [api](const QString& clientName, QString& error) -> std::unique_ptr<CMidiInput> {
        try {
            auto input = std::make_unique<RtMidiIn>(api, clientName.toStdString());
            return std::unique_ptr<CMidiInput>(new CMidiRtInput(std::move(input)));
        } catch (const RtMidiError& e) {
            error = QString::fromLocal8Bit(e.getMessage());
            return nullptr;
        }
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
