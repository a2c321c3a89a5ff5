#pragma once
// The MIDI input facilities the MIDI manager relies on, so that its port logic runs the same
// over the operating system's MIDI layer and over a stand-in. Every operation returns false
// when the MIDI layer reported an error; ErrorText() then holds the layer's message. An input
// is used by one thread at a time (the manager asks it from a thread of its own, see
// CMidiBoundedInput); Lost(), WatchesPort() and SystemName() may be asked from any thread.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class CMidiInput
{
public:
    // Called on the MIDI layer's own thread with each whole message.
    using Callback = void (*)(double timeStamp, std::vector<unsigned char>* message, void* user);

    virtual ~CMidiInput() = default;

    // Reaches the MIDI system. A layer whose input is made without reaching it (so that making
    // it never waits) does it here; false with the layer's message when there is none.
    virtual bool Connect() { return true; }
    // The names of the ports in the system's order, as they are now.
    virtual bool PortNames(QStringList& names) = 0;
    // Opens the port under the given name of our own end of the connection.
    virtual bool OpenPort(unsigned port, const QString& name) = 0;
    virtual bool ClosePort() = 0;
    virtual bool SetCallback(Callback callback, void* user) = 0;
    virtual bool CancelCallback() = 0;
    // Tells the layer to drop these message kinds before they reach the callback.
    virtual bool IgnoreTypes(bool sysex, bool timing, bool activeSensing) = 0;
    // True once the layer has told that the open port hears nothing more: the port has left
    // the MIDI system, or the MIDI system itself has gone (a JACK server that stopped). The
    // layer may learn it on a thread of its own. A layer that tells nothing of the kind leaves
    // it false, and its port list says what has gone.
    virtual bool Lost() const { return false; }
    // True when Lost() tells of the open port leaving too, not only of the MIDI system going:
    // whoever watches the port then need not read the list to find it gone.
    virtual bool WatchesPort() const { return false; }
    // The MIDI system the input reaches, or is reaching now while Connect runs ("JACK"); empty
    // when the layer does not say.
    virtual QString SystemName() const { return QString(); }

    QString ErrorText() const { return m_error; }

protected:
    QString m_error;
};

// Makes an input registered under the client name; nullptr with the layer's message in
// error when the MIDI layer cannot be reached.
using CMidiInputFactory
    = std::function<std::unique_ptr<CMidiInput>(const QString& clientName, QString& error)>;
