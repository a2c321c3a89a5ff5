#pragma once
// The MIDI input over RtMidi, whose errors arrive as exceptions and leave here as return
// values.

#include "devices/midiinput.h"

#include <RtMidi.h>

class CMidiRtInput : public CMidiInput
{
public:
    // Inputs of the given RtMidi API; with RtMidi::UNSPECIFIED, the first API that has ports,
    // else the first that can be reached.
    static CMidiInputFactory Factory(RtMidi::Api api = RtMidi::UNSPECIFIED);

    bool PortCount(unsigned& count) override;
    bool PortName(unsigned port, QString& name) override;
    bool OpenPort(unsigned port, const QString& name) override;
    bool ClosePort() override;
    bool SetCallback(Callback callback, void* user) override;
    bool CancelCallback() override;
    bool IgnoreTypes(bool sysex, bool timing, bool activeSensing) override;

private:
    explicit CMidiRtInput(std::unique_ptr<RtMidiIn> input);
    // Runs one RtMidi call, turning its exception into false and the error text.
    template <typename Call> bool Guard(Call call);

    std::unique_ptr<RtMidiIn> m_input;
};
