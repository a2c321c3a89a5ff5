#pragma once
// The MIDI input over RtMidi, whose errors arrive as exceptions and leave here as return
// values. RtMidi says nothing when a port or its MIDI system goes away; over JACK a client of
// its own watches for it.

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
    bool Lost() const override;

    ~CMidiRtInput() override;

private:
    class CJackWatch;

    CMidiRtInput(std::unique_ptr<RtMidiIn> input, const QString& clientName);
    // Runs one RtMidi call, turning its exception into false and the error text.
    template <typename Call> bool Guard(Call call);

    std::unique_ptr<RtMidiIn> m_input;
    std::unique_ptr<CJackWatch> m_watch; // null unless the input is JACK's
};
