#pragma once
// The MIDI layer's input as the MIDI manager asks it: every call of the layer runs on a thread
// of the input's own, and the asking thread waits a moment at most for the answer, the
// application's events going on meanwhile (user input excepted). A MIDI system that does not
// answer in time (a JACK server stopped, or every JACK client's opening blocked) then costs
// MIDI, not the window: the call fails with NoAnswer(), and the call that hangs finishes on its
// thread whenever the system answers again, releasing what it made. Until it has, no call of
// the same manager's inputs reaches for the MIDI system again: each fails at once.
//
// The wait is real time, not the program's clock: a clock driven by hand cannot make another
// thread answer.

#include "devices/midiinput.h"

#include <memory>
#include <thread>

class CMidiBoundedInput
{
public:
    // The moment a call is given before the MIDI system is taken as not answering.
    static constexpr int AnswerMs = 500;

    // What the inputs of one manager share: their calls that did not answer in time and are
    // still under way, and the MIDI system those asked.
    class CUnanswered;
    static std::shared_ptr<CUnanswered> NewUnanswered();

    explicit CMidiBoundedInput(std::shared_ptr<CUnanswered> unanswered, int answerMs = AnswerMs);
    // Releases the layer's input on its thread, its callback cancelled and its port closed
    // first. Waits a moment at most for it, without the application's events (the owner may be
    // half destroyed), and not at all while a call has not answered.
    ~CMidiBoundedInput();
    CMidiBoundedInput(const CMidiBoundedInput&) = delete;
    CMidiBoundedInput& operator=(const CMidiBoundedInput&) = delete;

    // Makes the layer's input with the factory and reaches its MIDI system: false when there
    // is no MIDI system, or it does not answer. Called once, first.
    bool Create(const CMidiInputFactory& factory, const QString& clientName);
    // The MIDI system is reached, by Create in time or since, and no call of this input is under
    // way past its moment; otherwise NoAnswer() tells whether one still is.
    bool Reached();
    // No call of the inputs that share it is under way past its moment.
    static bool AllAnswered(CUnanswered& unanswered);
    bool PortNames(QStringList& names);
    bool OpenPort(unsigned port, const QString& name);
    bool ClosePort();
    // The callback runs on the layer's thread; once CancelCallback is called, or the input
    // released, it runs no more, whether the layer answers or not.
    bool SetCallback(CMidiInput::Callback callback, void* user);
    bool CancelCallback();
    bool IgnoreTypes(bool sysex, bool timing, bool activeSensing);
    // As the layer's (CMidiInput); false while the input is not made.
    bool Lost() const;
    bool WatchesPort() const;
    // A port was asked of it and not closed since, or its callback is set.
    bool HoldsPort() const { return m_portAsked || m_callbackSet; }
    // The MIDI system the input reaches; while Create is under way, the one it is reaching now
    // (the system that does not answer, when it is late); without Create under way, the one a
    // call of the manager's inputs was reaching when it stopped answering.
    QString SystemName() const;
    // The last call failed because the MIDI system did not answer within the moment, or was
    // still busy with a call that had not.
    bool NoAnswer() const { return m_noAnswer; }
    QString ErrorText() const { return m_error; }

private:
    struct CThread;
    struct CAnswer;

    // Runs the call on the layer's thread and waits for it; false when the layer failed or did
    // not answer.
    bool Ask(std::function<bool(CMidiInput&)> call);
    // Waits for the answer, the application's events going on past a first quiet moment when
    // pump is true. Marks a call that did not answer as unanswered.
    bool Await(const std::shared_ptr<CAnswer>& answer, bool pump);
    // A call that did not answer in time is still under way. Once a late Create has answered,
    // its layer is used.
    bool StillBusy();
    // Whether a call can be asked now; when not, NoAnswer and the error say why.
    bool CanAsk();
    bool Unanswered();
    void Post(std::function<void()> job);

    std::shared_ptr<CUnanswered> m_unanswered;
    const int m_answerMs;
    std::shared_ptr<CThread> m_thread; // null until Create starts the thread
    std::thread m_runner;
    CMidiInput* m_layer = nullptr; // the thread's, once made; its thread-safe queries only
    std::shared_ptr<CAnswer> m_late; // the last call that did not answer in time
    bool m_callbackSet = false; // for the release
    bool m_portAsked = false; // opened, or asked to open, since last closed
    bool m_noAnswer = false;
    QString m_error;
};
