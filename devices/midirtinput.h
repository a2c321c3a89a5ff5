#pragma once
// The MIDI input over RtMidi, whose errors arrive as exceptions and leave here as return
// values. Made without reaching the MIDI system, which Connect does: the calls that may wait on
// a MIDI server (JACK's) are thus all calls of the input, which the manager makes on a thread
// of their own. RtMidi says nothing when a port or its MIDI system goes away; over JACK a client
// of its own watches for it while a port is open.

#include "devices/midiinput.h"

#include <RtMidi.h>
#include <atomic>

class CMidiRtInput : public CMidiInput
{
public:
    // Inputs of the given RtMidi API; with RtMidi::UNSPECIFIED, the first API that has ports,
    // else the first that can be reached. Making one never fails.
    static CMidiInputFactory Factory(RtMidi::Api api = RtMidi::UNSPECIFIED);

    bool Connect() override;
    bool PortNames(QStringList& names) override;
    bool OpenPort(unsigned port, const QString& name) override;
    bool ClosePort() override;
    bool SetCallback(Callback callback, void* user) override;
    bool CancelCallback() override;
    bool IgnoreTypes(bool sysex, bool timing, bool activeSensing) override;
    bool Lost() const override;
    bool WatchesPort() const override;
    QString SystemName() const override;

    ~CMidiRtInput() override;

private:
    class CJackWatch;

    CMidiRtInput(RtMidi::Api api, const QString& clientName);
    // Runs one RtMidi call, turning its exception into false and the error text.
    template <typename Call> bool Guard(Call call);

    const RtMidi::Api m_api;
    const QString m_clientName;
    std::unique_ptr<RtMidiIn> m_input; // null until connected
    std::unique_ptr<CJackWatch> m_watch; // made with the input; watches over JACK only
    std::atomic<int> m_reaching { RtMidi::UNSPECIFIED }; // the API being reached or reached
};
