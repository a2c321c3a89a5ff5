#pragma once
// The MIDI input facilities the MIDI manager relies on, so that its port logic runs the same
// over the operating system's MIDI layer and over a stand-in. Every operation returns false
// when the MIDI layer reported an error; ErrorText() then holds the layer's message.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class CMidiInput
{
public:
    // Called on the MIDI layer's own thread with each whole message.
    using Callback = void (*)(double timeStamp, std::vector<unsigned char>* message, void* user);

    virtual ~CMidiInput() = default;

    virtual bool PortCount(unsigned& count) = 0;
    virtual bool PortName(unsigned port, QString& name) = 0;
    // Opens the port under the given name of our own end of the connection.
    virtual bool OpenPort(unsigned port, const QString& name) = 0;
    virtual bool ClosePort() = 0;
    virtual bool SetCallback(Callback callback, void* user) = 0;
    virtual bool CancelCallback() = 0;
    // Tells the layer to drop these message kinds before they reach the callback.
    virtual bool IgnoreTypes(bool sysex, bool timing, bool activeSensing) = 0;
    // True once the layer has told that the open port hears nothing more: the port has left
    // the MIDI system, or the MIDI system itself has gone (a JACK server that stopped). The
    // layer may learn it on a thread of its own; asked on the GUI thread. A layer that tells
    // nothing of the kind leaves it false, and its port list says what has gone.
    virtual bool Lost() const { return false; }

    QString ErrorText() const { return m_error; }

protected:
    QString m_error;
};

// Makes an input registered under the client name; nullptr with the layer's message in
// error when the MIDI layer cannot be reached.
using CMidiInputFactory
    = std::function<std::unique_ptr<CMidiInput>(const QString& clientName, QString& error)>;
