/*
 * Tests CMidiEvent::Decode and CMidiManager against a MIDI layer held in memory. The manager gets
 * its inputs from the fake's factory, so what it asks of the system lands in Step, which records
 * the call, hangs and fails as told. A typical table row runs a setup script, clears the record,
 * runs an action script, then compares the calls made, the open port, the lost port and the
 * dialogs shown. The state shared between the test and the manager's threads sits under one mutex.
 * The fake is declared before the manager and must outlive it, because inputs left on a thread
 * still refer to it.
 */
#include "common/bvtest.h"
#include "common/eventgap.h"
#include "common/scripteddialogs.h"
#include "devices/midievent.h"
#include "devices/midimanager.h"

#include <QSet>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A MIDI layer in memory: a number of named ports, a record of what was asked of it, and
// operations that can be made to fail, or to hang until answered. The manager asks it from a
// thread of its own: everything here is under one lock.
class CFakeMidiSystem
{
public:
    // An input given up on may still be on its way out on its thread: it is waited for.
    ~CFakeMidiSystem()
    {
        // Hanging operations are released first: an input stuck in Step would otherwise stay alive
        // until Step's own 20 s limit, and the wait below would last as long.
        Answer();
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        // Alive takes and frees the lock on each turn, which leaves room for an input's destructor
        // to take the same lock and count itself out. The deadline ends the wait if an input never
        // goes.
        while (Alive() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
    }

    CMidiInputFactory Factory();

    // What was asked, in order.
    QStringList Calls()
    {
        const std::lock_guard guard(lock);
        return calls;
    }
    void ClearCalls()
    {
        const std::lock_guard guard(lock);
        calls.clear();
    }
    // Every operation that hangs goes on, or that one only.
    void Answer(const QString& operation = QString())
    {
        {
            // The set changes under the lock, so a waiting Step cannot test its condition and then
            // miss the wake-up. The inner block frees the lock before notify_all, so a woken
            // thread can take it at once.
            const std::lock_guard guard(lock);
            if (operation.isEmpty())
                hanging.clear();
            else
                hanging.remove(operation);
        }
        // All waiters are woken even when one operation is answered: each tests its own operation
        // again, and those still in the set go back to sleep.
        answered.notify_all();
    }
    // Inputs made and not yet deleted: an input given up on may still be on its way out.
    int Alive()
    {
        const std::lock_guard guard(lock);
        return alive;
    }
    int Made()
    {
        const std::lock_guard guard(lock);
        return made;
    }
    int Listings()
    {
        const std::lock_guard guard(lock);
        return listings;
    }

    // Guards everything declared below it. It is not recursive, so no member that takes it may be
    // called while it is held.
    std::mutex lock;
    std::condition_variable answered;
    // Used only while names is empty; otherwise the number of names is the number of ports.
    unsigned ports = 2;
    // The ports' names in the system's order, when set; "Port N" otherwise.
    QStringList names;
    // The MIDI systems that reaching the system goes through, in order, each an operation that
    // can hang; none: one system, "Stand-in".
    QStringList systems;
    // Set before each system is tried and kept afterwards, so SystemName can tell which one a
    // hanging Connect is stuck on.
    QString reaching; // the system being reached, or reached
    bool unreachable = false;
    bool lost = false; // the layer tells that the open port has gone
    bool watches = false; // the layer tells of the port leaving too
    // Holds the operation names that Step is given: connect, count, name, open, close, callback,
    // cancel, ignore, or the name of one of the systems. An operation stays in the set until
    // "heal" clears it, so it fails each time it is asked.
    QSet<QString> failing;
    QSet<QString> hanging;
    bool hungTooLong = false; // an operation hung until the test gave up waiting for an answer
    int listings = 0; // port lists read
    int alive = 0;
    int made = 0; // inputs made
    // Connecting and reading the list are left out of this record, since their steps pass an empty
    // call text; the listings and made counters stand in for them.
    QStringList calls;
    // Set when a callback is accepted and cleared when its cancelling succeeds, so a test can
    // compare it with the manager's own idea of being open.
    CMidiInput::Callback callback = nullptr;
    void* user = nullptr;
};

// An input with no state of its own beyond the inherited error text: what it does is read from and
// written to the shared fake, so a new input sees the same ports, failures and hangs as the one
// before it.
class CFakeMidiInput : public CMidiInput
{
public:
    explicit CFakeMidiInput(CFakeMidiSystem& system)
        : m_system(system)
    {
        const std::lock_guard guard(m_system.lock);
        ++m_system.alive;
    }
    ~CFakeMidiInput() override
    {
        const std::lock_guard guard(m_system.lock);
        // Recorded like a call, so the expected lists can show that the input is deleted after
        // "cancel" and "close".
        m_system.calls << "deleted";
        --m_system.alive;
    }

    bool Connect() override
    {
        std::unique_lock guard(m_system.lock);
        if (!Step(guard, "connect", QString()))
            return false;
        // The list is copied because Step lets go of the lock while it hangs, and a script may
        // replace the systems meanwhile.
        for (const QString& system : QStringList(m_system.systems)) {
            m_system.reaching = system;
            if (!Step(guard, system, QString()))
                return false;
        }
        return true;
    }
    bool PortNames(QStringList& names) override
    {
        std::unique_lock guard(m_system.lock);
        // Counted before the first step, so a listing that hangs or fails counts too. A test that
        // waits for the counter to rise past its value during a hang therefore sees a new request,
        // not the old one ending.
        ++m_system.listings;
        if (!Step(guard, "count", QString()))
            return false;
        const unsigned count
            = m_system.names.isEmpty() ? m_system.ports : unsigned(m_system.names.size());
        QStringList listed;
        for (unsigned port = 0; port < count; ++port) {
            // Asked once per port, as its own operation, so a listing can fail after the count has
            // succeeded.
            if (!Step(guard, "name", QString()))
                return false;
            // With names set to A,B port 1 is "B"; with none set it is "Port 1". value() gives an
            // empty string rather than reading out of range if the names shrank while a step was
            // hanging.
            listed << (m_system.names.isEmpty() ? QString("Port %1").arg(port)
                                                : m_system.names.value(int(port)));
        }
        // The caller's list is written only once the whole listing has succeeded; a failure half
        // way leaves it as it was.
        names = listed;
        return true;
    }
    bool OpenPort(unsigned port, const QString& name) override
    {
        std::unique_lock guard(m_system.lock);
        // The text is recorded before the hang or the failure, so an attempt that never succeeds
        // still appears, as in "open 1 RtMidi Input".
        return Step(guard, "open", QString("open %1 %2").arg(port).arg(name));
    }
    bool ClosePort() override
    {
        std::unique_lock guard(m_system.lock);
        return Step(guard, "close", "close");
    }
    bool SetCallback(Callback callback, void* user) override
    {
        std::unique_lock guard(m_system.lock);
        // A refused callback is recorded but not stored, which leaves system.callback null after a
        // failure.
        if (!Step(guard, "callback", "callback"))
            return false;
        m_system.callback = callback;
        m_system.user = user;
        return true;
    }
    bool CancelCallback() override
    {
        std::unique_lock guard(m_system.lock);
        // When cancelling fails the callback stays registered, as the layer would still hold it.
        if (!Step(guard, "cancel", "cancel"))
            return false;
        m_system.callback = nullptr;
        m_system.user = nullptr;
        return true;
    }
    bool IgnoreTypes(bool sysex, bool timing, bool activeSensing) override
    {
        std::unique_lock guard(m_system.lock);
        return Step(
            guard, "ignore", QString("ignore %1 %2 %3").arg(sysex).arg(timing).arg(activeSensing));
    }
    bool Lost() const override
    {
        // The flag belongs to the fake, not to one port or input: once "lost" has run, it stays
        // set for inputs made later too.
        const std::lock_guard guard(m_system.lock);
        return m_system.lost;
    }
    bool WatchesPort() const override
    {
        const std::lock_guard guard(m_system.lock);
        return m_system.watches;
    }
    QString SystemName() const override
    {
        const std::lock_guard guard(m_system.lock);
        return m_system.reaching.isEmpty() ? QString("Stand-in") : m_system.reaching;
    }

private:
    // Records the call, hangs while the operation is said to, and fails it when it is said
    // to. A hang that is never answered is given up after a while, so that a manager that
    // waits for it ends the test rather than stopping it.
    bool Step(std::unique_lock<std::mutex>& guard, const QString& operation, const QString& call)
    {
        // An empty text marks a step that is obeyed but not recorded.
        if (!call.isEmpty())
            m_system.calls << call;
        // wait_for gives up the lock while it sleeps, so the test can go on reading the record and
        // calling Answer. It returns the condition's last value: false means 20 s passed with the
        // operation still hanging, and the flag tells the test so.
        if (m_system.hanging.contains(operation) && !m_system.answered.wait_for(guard, 20s, [&] {
                return !m_system.hanging.contains(operation);
            }))
            m_system.hungTooLong = true;
        // Checked after the hang, so an operation that both hangs and fails gives its failure only
        // once answered.
        if (!m_system.failing.contains(operation))
            return true;
        // This text is what the expected dialogs and warnings contain: a failing "open" gives
        // "open failed".
        m_error = operation + " failed";
        return false;
    }

    CFakeMidiSystem& m_system;
};

// Makes the function the manager calls for each new input. It captures this, so the fake has to
// live as long as the function can be called.
CMidiInputFactory CFakeMidiSystem::Factory()
{
    return [this](const QString&, QString& error) -> std::unique_ptr<CMidiInput> {
        {
            // The lock is let go before the input is made: the constructor of CFakeMidiInput takes
            // it itself, and holding it here would deadlock.
            const std::lock_guard guard(lock);
            // An unreachable system makes no input, so neither made nor alive changes and no
            // "deleted" follows.
            if (unreachable) {
                error = "no MIDI system";
                return nullptr;
            }
            ++made;
        }
        return std::make_unique<CFakeMidiInput>(*this);
    };
}

// Runs steps separated by ";": "create", "create box", "start", "open N", "close", "ports N",
// "fail OPERATION", "hang OPERATION", "heal", "answer" (every hanging operation, or the one
// named), "names A,B" (the system's ports now), "systems A,B" (the systems reached through),
// "listen NAME", "check", "refresh", "lost" (the layer tells the port has gone), "watch" (the
// layer tells of the port leaving too).
void RunScript(const QString& script, CMidiManager& manager, CFakeMidiSystem& system)
{
    // Words are split at spaces and lists at commas, so the port names used in scripts can hold
    // neither. An empty script has no steps and does nothing.
    for (const QString& step : script.split(';', Qt::SkipEmptyParts)) {
        const QStringList words = step.split(' ', Qt::SkipEmptyParts);
        const QString verb = words.value(0);
        // The steps that call the manager, and "answer", come before the lock is taken below: the
        // manager's calls reach the fake on another thread and need that lock, and Answer takes it
        // itself.
        if (verb == "create") {
            manager.CreateInput(words.value(1) == "box" ? CMidiManager::ErrorReport::Box
                                                        : CMidiManager::ErrorReport::Log);
            continue;
        }
        if (verb == "start") {
            manager.Start();
            continue;
        }
        if (verb == "open") {
            // A negative number passes through, so "open -1" is a request to close.
            manager.OpenPort(words.value(1).toInt());
            continue;
        }
        if (verb == "close") {
            manager.ClosePort();
            continue;
        }
        if (verb == "listen") {
            manager.ListenTo(words.value(1));
            continue;
        }
        if (verb == "check") {
            manager.CheckPort();
            continue;
        }
        if (verb == "refresh") {
            manager.RefreshPorts();
            continue;
        }
        if (verb == "answer") {
            // With no operation named the word is empty, which Answer takes as every hanging one.
            system.Answer(words.value(1));
            continue;
        }
        // From here on the steps only change the fake's settings, under the lock because an input
        // given up on may be reading them on its thread. "heal" clears failures and leaves hangs
        // alone. An unknown step marks the test failed and leaves this function only.
        const std::lock_guard guard(system.lock);
        if (verb == "ports")
            system.ports = words.value(1).toUInt();
        else if (verb == "fail")
            system.failing << words.value(1);
        else if (verb == "hang")
            system.hanging << words.value(1);
        else if (verb == "heal")
            system.failing.clear();
        else if (verb == "names")
            system.names = words.value(1).split(',');
        else if (verb == "systems")
            system.systems = words.value(1).split(',');
        else if (verb == "lost")
            system.lost = true;
        else if (verb == "watch")
            system.watches = true;
        else
            QFAIL(qPrintable("unknown step " + step));
    }
}

// Records every signal of a manager as text, with the thread it was delivered on.
class CSignalLog : public QObject
{
public:
    // The log is the context object of each connection: a signal emitted on another thread is
    // queued to the log's thread, and the connections end when the log is destroyed. It must be
    // made before the messages are sent, as earlier signals are not recorded.
    explicit CSignalLog(CMidiManager& manager)
    {
        using Byte = unsigned char;
        connect(&manager, &CMidiManager::noteOn, this, [this](Byte c, Byte n, Byte v) {
            Add("noteOn", { c, n, v });
        });
        connect(&manager, &CMidiManager::noteOff, this, [this](Byte c, Byte n, Byte v) {
            Add("noteOff", { c, n, v });
        });
        connect(&manager, &CMidiManager::polyKeyPress, this, [this](Byte c, Byte n, Byte p) {
            Add("polyKeyPress", { c, n, p });
        });
        connect(&manager, &CMidiManager::controlChange, this, [this](Byte c, Byte n, Byte v) {
            Add("controlChange", { c, n, v });
        });
        connect(&manager, &CMidiManager::programChange, this, [this](Byte c, Byte p) {
            Add("programChange", { c, p });
        });
        connect(&manager, &CMidiManager::channelKeyPress, this, [this](Byte c, Byte p) {
            Add("channelKeyPress", { c, p });
        });
        // The wheel value arrives as one byte, so it is logged in the range 0 to 255 and not as a
        // signed number.
        connect(&manager, &CMidiManager::pitchWheel, this, [this](Byte c, Byte v) {
            Add("pitchWheel", { c, v });
        });
    }

    QStringList entries;
    // Once false it stays false: a single delivery on the wrong thread is enough to fail the check
    // at the end.
    bool allOnOwnThread = true;

private:
    // Joins the name and the values with spaces, so channel 0, note 60, velocity 100 becomes
    // "noteOn 0 60 100". The values are taken as int, which prints the bytes as numbers and not as
    // characters.
    void Add(const QString& name, std::initializer_list<int> values)
    {
        QStringList text { name };
        for (int value : values)
            text << QString::number(value);
        entries << text.join(' ');
        allOnOwnThread = allOnOwnThread && QThread::currentThread() == thread();
    }
};

}

// Each private slot is one test; a slot whose name ends in _data fills the table for the slot of
// the same name, which then runs once per row. Every test builds its own fake and manager, so no
// state passes from one to the next.
class TestMidiManager : public QObject
{
    Q_OBJECT

private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("data1");
        QTest::addColumn<int>("data2");

        // The kind is stored as an int so that QFETCH and QCOMPARE can handle it without the enum
        // being registered as a metatype.
        auto row = [](const char* name, QByteArray bytes, CMidiEvent::Kind kind, int channel,
                       int data1, int data2) {
            QTest::newRow(name) << bytes << int(kind) << channel << data1 << data2;
        };
        // The low half of the status byte is the channel, counted from 0, and the high half the
        // kind: 0x90 is a note on for channel 0, then 0x3c is note 60 and 0x64 velocity 100.
        row("note on", QByteArray::fromHex("903c64"), CMidiEvent::NoteOn, 0, 60, 100);
        // In MIDI a note on with velocity 0 ends the note. 0x99 gives channel 9 and 0x3d note 61,
        // and the kind has to come out as NoteOff.
        row("note on velocity 0 is a note off", QByteArray::fromHex("993d00"), CMidiEvent::NoteOff,
            9, 61, 0);
        row("note off keeps its velocity", QByteArray::fromHex("83407f"), CMidiEvent::NoteOff, 3,
            64, 127);
        row("poly key pressure", QByteArray::fromHex("a53010"), CMidiEvent::PolyKeyPress, 5, 48,
            16);
        row("control change on channel 16", QByteArray::fromHex("bf077f"),
            CMidiEvent::ControlChange, 15, 7, 127);
        row("program change", QByteArray::fromHex("c205"), CMidiEvent::ProgramChange, 2, 5, 0);
        row("channel pressure", QByteArray::fromHex("de40"), CMidiEvent::ChannelKeyPress, 14, 64,
            0);
        // The wheel sends its low seven bits first. 00 40 is 0x40 << 7 = 0x2000, the centre, and
        // the expected data1 is the low eight bits of that value: 0.
        row("pitch wheel centre", QByteArray::fromHex("e00040"), CMidiEvent::PitchWheel, 0, 0, 0);
        // 10 41 gives (0x41 << 7) + 0x10 = 0x2090, whose low eight bits are 0x90, or 144.
        row("pitch wheel just above centre", QByteArray::fromHex("e31041"), CMidiEvent::PitchWheel,
            3, 0x90, 0);
        // 7f 3f gives (0x3f << 7) + 0x7f = 0x1FFF, one below the centre, whose low eight bits are
        // 0xFF. Read as a signed byte that is -1.
        row("pitch wheel just below centre", QByteArray::fromHex("e07f3f"), CMidiEvent::PitchWheel,
            0, 0xFF, 0);
        row("bytes after a whole message are ignored", QByteArray::fromHex("903c6400"),
            CMidiEvent::NoteOn, 0, 60, 100);
        // A program change has one data byte, so the extra 09 must not turn up in data2.
        row("program change never reads a third byte", QByteArray::fromHex("c00509"),
            CMidiEvent::ProgramChange, 0, 5, 0);

        // The rows below must all decode to None: messages cut short, data bytes where a status
        // byte belongs or the reverse, and system messages, whose status starts at 0xf0 and
        // carries no channel. The zeros in their last columns are not compared.
        const CMidiEvent::Kind none = CMidiEvent::None;
        row("empty", QByteArray(), none, 0, 0, 0);
        row("status byte alone", QByteArray::fromHex("90"), none, 0, 0, 0);
        row("note on one byte short", QByteArray::fromHex("903c"), none, 0, 0, 0);
        row("control change one byte short", QByteArray::fromHex("b107"), none, 0, 0, 0);
        row("pitch wheel one byte short", QByteArray::fromHex("e000"), none, 0, 0, 0);
        row("program change without program", QByteArray::fromHex("c0"), none, 0, 0, 0);
        row("data bytes without status", QByteArray::fromHex("3c64"), none, 0, 0, 0);
        // 0x90 has its top bit set, and data bytes run from 0 to 0x7f, so a status byte in a data
        // place spoils the message although its length is right.
        row("status byte where data belongs", QByteArray::fromHex("909064"), none, 0, 0, 0);
        row("status byte as second data byte", QByteArray::fromHex("b007b0"), none, 0, 0, 0);
        row("timing clock", QByteArray::fromHex("f8"), none, 0, 0, 0);
        row("active sensing", QByteArray::fromHex("fe"), none, 0, 0, 0);
        row("system exclusive", QByteArray::fromHex("f07e7f0901f7"), none, 0, 0, 0);
        row("song position", QByteArray::fromHex("f20010"), none, 0, 0, 0);
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(int, channel);
        QFETCH(int, data1);
        QFETCH(int, data2);

        // A copy of exactly the message's size, so that a read past its end shows.
        std::vector<unsigned char> message(bytes.begin(), bytes.end());
        const CMidiEvent event = CMidiEvent::Decode(message.data(), message.size());
        QCOMPARE(int(event.kind), kind);
        // For None the kind is the whole answer; the other fields are left unchecked.
        if (kind == CMidiEvent::None)
            return;
        QCOMPARE(int(event.channel), channel);
        QCOMPARE(int(event.data1), data1);
        QCOMPARE(int(event.data2), data2);
    }

    // Plays the part of the MIDI thread: calls the registered callback from a second thread, then
    // checks that each usable message became one signal, in order, on the thread that owns the
    // receiver.
    void messagesFromTheInputThreadArriveQueuedInOrder()
    {
        CFakeMidiSystem system;
        CMidiManager manager(system.Factory());
        QVERIFY(manager.CreateInput());
        manager.OpenPort(0);
        // The callback is read here and called below without the lock; it stays registered until
        // the manager closes the port at the end of the test.
        QVERIFY(system.callback);
        CSignalLog log(manager);

        // Fourteen messages, of which five must give no signal: the clock f8, the active sensing
        // fe, the short 903c, the empty one and the system exclusive. That leaves the nine entries
        // expected below.
        const QList<QByteArray> messages = {
            "903c64",
            "f8",
            "993d00",
            "83407f",
            "fe",
            "a53010",
            "bf077f",
            "903c",
            "c205",
            "",
            "de40",
            "f07e7f0901f7",
            "e31041",
            "b00101",
        };
        std::thread input([&] {
            for (const QByteArray& hex : messages) {
                const QByteArray bytes = QByteArray::fromHex(hex);
                // The vector is gone as soon as the callback has returned and the loop goes on,
                // long before the signals are delivered, so the queued signals have to carry
                // values and not point into the message.
                std::vector<unsigned char> message(bytes.begin(), bytes.end());
                system.callback(0.0, &message, system.user);
            }
        });
        // Joined before the check, so that all messages have been handed over; an empty log then
        // shows queuing and not a thread that was slow to start.
        input.join();
        // Queued: nothing is delivered until the receiving thread runs its events.
        QVERIFY(log.entries.isEmpty());
        const QStringList expected = {
            "noteOn 0 60 100",
            "noteOff 9 61 0",
            "noteOff 3 64 127",
            "polyKeyPress 5 48 16",
            "controlChange 15 7 127",
            "programChange 2 5",
            "channelKeyPress 14 64",
            "pitchWheel 3 144",
            "controlChange 0 1 1",
        };
        // The wait runs the event loop, which is what delivers the queued signals. Only the number
        // is waited for; the content and the order are compared once afterwards.
        QTRY_COMPARE_WITH_TIMEOUT(log.entries.size(), expected.size(), 5000);
        QCOMPARE(log.entries, expected);
        QVERIFY(log.allOnOwnThread);
    }

    // Ports chosen by index. The fake starts with two ports, 0 and 1, and the calls column holds
    // only what the action asked, as the record is cleared after the setup.
    void ports_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QStringList>("boxes");

        const QStringList none;
        const QString open0 = "open 0 RtMidi Input";
        const QString open1 = "open 1 RtMidi Input";
        auto row = [](const char* name, const char* setup, const char* action,
                       const QStringList& calls, int current, bool open, const QStringList& boxes) {
            QTest::newRow(name) << QString(setup) << QString(action) << calls << current << open
                                << boxes;
        };
        row("opens a port", "create", "open 1", { open1, "callback" }, 1, true, none);
        // No call at all is expected: choosing the open index again must not interrupt the port.
        // ListenTo differs, as it opens an unwatched port anew.
        row("the open port again changes nothing", "create; open 1", "open 1", none, 1, true, none);
        // If the port closed first, a message could still reach the manager through a callback on
        // a port that is going away.
        row("another port: the callback goes before the port closes", "create; open 0", "open 1",
            { "cancel", "close", open1, "callback" }, 1, true, none);
        row("minus one closes", "create; open 0", "open -1", { "cancel", "close" }, -1, false,
            none);
        // Ports 0 and 1 exist and 2 does not: the open port is closed and CurrentPort still says
        // 2, though IsOpen is false.
        row("an index past the ports closes and is kept", "create; open 0", "open 2",
            { "cancel", "close" }, 2, false, none);
        // The port count is read again at each opening, so index 3, refused while there were two
        // ports, opens once there are four.
        row("a kept index opens once its port exists", "create; open 3; ports 4", "open 3",
            { "open 3 RtMidi Input", "callback" }, 3, true, none);
        row("close", "create; open 0", "close", { "cancel", "close" }, -1, false, none);
        row("close with nothing open", "create", "close", none, -1, false, none);
        row("without an input opening does nothing", "", "open 0", none, -1, false, none);
        // With no ports CreateInput keeps no input, so the opening that follows has nothing to ask
        // and shows no dialog.
        row("without ports there is no input", "ports 0; create", "open 0", none, -1, false, none);
        // The old port is already closed when the new one fails, so neither is current. The second
        // "close" follows the failed open, with no "cancel" because no callback was set on it.
        row("a failed open leaves no port current", "create; open 0; fail open", "open 1",
            { "cancel", "close", open1, "close" }, -1, false, { "Error.|open failed" });
        // The failed opening has to leave the manager with no port open: the calls then start with
        // "open" and not with "cancel" and "close".
        row("after a failed open the old port opens again",
            "create; open 0; fail open; open 1; heal", "open 0", { open0, "callback" }, 0, true,
            none);
        // An open port that nobody listens to is of no use, so the port is closed again; no
        // "cancel" is expected, since the callback was never accepted.
        row("a refused callback closes the port again", "create; fail callback", "open 0",
            { open0, "callback", "close" }, -1, false, { "Error.|callback failed" });
        // The close is tried a second time and port 1 is never asked for. Both closes fail, yet
        // only one dialog is expected.
        row("a failed close of the old port opens nothing", "create; open 0; fail close", "open 1",
            { "cancel", "close", "close" }, -1, false, { "Error.|close failed" });
        // The count is read before the old port is touched, so when it fails there is nothing to
        // undo: no cancel, no close, and port 0 goes on listening.
        row("a failed port count keeps the open port", "create; open 0; fail count", "open 1", none,
            0, true, { "Error.|count failed" });
        // The old input is deleted before the new one sets its filter, so the two never hold a
        // port at the same time. The port that was open is not opened again.
        row("creating again releases the old input", "create; open 1", "create",
            { "cancel", "close", "deleted", "ignore 1 1 1" }, -1, false, none);
    }

    // Runs one row. CurrentPort and IsOpen are checked apart, since a kept index can be current
    // without being open.
    void ports()
    {
        QFETCH(QString, setup);
        QFETCH(QString, action);
        QFETCH(QStringList, calls);
        QFETCH(int, current);
        QFETCH(bool, open);
        QFETCH(QStringList, boxes);

        CScriptedDialogs dialogs;
        CFakeMidiSystem system;
        CMidiManager manager(system.Factory());
        RunScript(setup, manager, system);
        system.ClearCalls();
        // Some setups fail on purpose, such as an open that is refused; their dialogs are dropped
        // so that boxes holds the action's alone.
        dialogs.messages.clear();

        RunScript(action, manager, system);
        QCOMPARE(system.Calls(), calls);
        QCOMPARE(manager.CurrentPort(), current);
        QCOMPARE(manager.IsOpen(), open);
        // The fake's side must agree with the manager's: a callback is registered exactly while a
        // port is open.
        QCOMPARE(system.callback != nullptr, open);
        QCOMPARE(dialogs.messages, boxes);
    }

    // Ports found by name whatever their place, and a port that has gone said lost.
    void portsByName_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("listening"); // the open port's name, empty for none
        QTest::addColumn<QString>("lost");
        QTest::addColumn<int>("changes"); // listeningChanged signals of the action

        const QStringList none;
        const QStringList release = { "cancel", "close", "deleted" };
        auto row
            = [](const char* name, const char* setup, const char* action, const QStringList& calls,
                  const char* listening, const char* lost, int changes) {
                  QTest::newRow(name) << QString(setup) << QString(action) << calls
                                      << QString(listening) << QString(lost) << changes;
              };
        // Index 1 was "B" when the list A,B was read. The system now lists C,A,B, so the manager
        // has to open place 2 to reach the port the user saw.
        row("an index is the port seen there, wherever it is now", "names A,B; create",
            "names C,A,B; open 1", { "open 2 RtMidi Input", "callback" }, "B", "", 1);
        row("a name is opened where the system lists it now", "names A,B; create; open 0",
            "names C,A,B; listen B", { "cancel", "close", "open 2 RtMidi Input", "callback" }, "B",
            "", 1);
        // This layer does not watch its port, so the port is closed and opened anew when chosen.
        // The same port listens before and after, hence no listeningChanged.
        row("the open port is opened again when chosen again", "names A,B; create; open 0",
            "listen A", { "cancel", "close", "open 0 RtMidi Input", "callback" }, "A", "", 0);
        // The whole input is released, not just the port: "deleted" follows the close, and the
        // name is kept for LostPort.
        row("a port that left the list is lost with the input", "names A,B; create; open 1",
            "names A; check", release, "", "B", 1);
        row("a port the layer says has gone is lost", "names A,B; create; open 1", "lost; check",
            release, "", "B", 1);
        // A failed listing says nothing about the port, so it must not be taken as the port having
        // left; no dialog is shown either.
        row("a list that cannot be read leaves the port open", "names A,B; create; open 1",
            "fail count; check", none, "B", "", 0);
        // B moves from place 1 to place 0. The test looks up the name at CurrentPort, so the index
        // and the list have to stay in step.
        row("a port still there stays open", "names A,B; create; open 1", "names B,C; check", none,
            "B", "", 0);
        // The check in the setup released the input, so choosing the port makes a new one, which
        // sets its filter first. B is now listed at place 0 and is opened there, with one signal
        // for the change from lost to listening.
        row("a lost port back in the list is heard again once chosen",
            "names A,B; create; open 1; names A; check; names B,A", "listen B",
            { "ignore 1 1 1", "open 0 RtMidi Input", "callback" }, "B", "", 1);
        // The old port is given up although the new one cannot be opened. The input itself stays,
        // as there is no "deleted".
        row("a port chosen that is not there is said lost", "names A,B; create; open 0",
            "names A; listen B", { "cancel", "close" }, "", "B", 1);
        row("refreshing lists the ports and keeps the open port", "names A,B; create; open 1",
            "names C,B; refresh", none, "B", "", 0);
        // Nothing is open any more, so no call is made; the one signal tells that the lost report
        // has gone.
        row("closing forgets the lost port", "names A,B; create; open 1; names A; check", "close",
            none, "", "", 1);
    }

    void portsByName()
    {
        QFETCH(QString, setup);
        QFETCH(QString, action);
        QFETCH(QStringList, calls);
        QFETCH(QString, listening);
        QFETCH(QString, lost);
        QFETCH(int, changes);

        CScriptedDialogs dialogs;
        CFakeMidiSystem system;
        CMidiManager manager(system.Factory());
        RunScript(setup, manager, system);
        system.ClearCalls();
        // The spy is made after the setup, so it counts only the signals of the action.
        QSignalSpy changed(&manager, &CMidiManager::listeningChanged);

        RunScript(action, manager, system);
        QCOMPARE(system.Calls(), calls);
        QCOMPARE(manager.IsOpen(), !listening.isEmpty());
        QCOMPARE(manager.PortName(manager.CurrentPort()), listening);
        QCOMPARE(manager.LostPort(), lost);
        QCOMPARE(changed.size(), changes);
        QCOMPARE(system.callback != nullptr, !listening.isEmpty());
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A failing close shows a dialog when another port was asked for, as in the ports table. When
    // the user only closes, it is a warning in the log and the port counts as closed all the same.
    void closeErrorGoesToTheLog()
    {
        CScriptedDialogs dialogs;
        CFakeMidiSystem system;
        CMidiManager manager(system.Factory());
        RunScript("create; open 1; fail close", manager, system);
        // Announced before the call: the test fails if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("close failed"));
        manager.ClosePort();
        QCOMPARE(manager.CurrentPort(), -1);
        QVERIFY(!manager.IsOpen());
        QVERIFY(dialogs.messages.isEmpty());
    }

    void createInput_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("created");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("warning");

        const QStringList none;
        auto row = [](const char* name, const char* setup, bool created, const QStringList& names,
                       const QStringList& calls, const QStringList& boxes, const char* warning) {
            QTest::newRow(name) << QString(setup) << created << names << calls << boxes
                                << QString(warning);
        };
        row("lists the ports and drops system messages", "create", true,
            { "Port 0", "Port 1", "Port 2" }, { "ignore 1 1 1" }, none, "");
        // The input was made and found to have no ports, so it is deleted before its filter is
        // set. Even with a box asked for, nothing is shown.
        row("no port: no input, no message", "ports 0; create box", false, none, { "deleted" },
            none, "");
        // No MIDI is a normal state: no warning on the terminal.
        row("no MIDI system at start-up: no warning, no box", "unreachable; create", false, none,
            none, none, "");
        row("no MIDI system on request: shown", "unreachable; create box", false, none, none,
            { "Error. Aborting|no MIDI system" }, "");
        // The names are read before the filter is set, so there is no "ignore" call. This error
        // goes both to the box and to the log, unlike a system that cannot be reached.
        row("a port name error drops the input", "fail name; create box", false, none,
            { "deleted" }, { "Error. Aborting|name failed" }, "name failed");
        // An input that would let system messages through is not kept, although its ports were
        // listed.
        row("a filter error drops the input", "fail ignore; create", false, none,
            { "ignore 1 1 1", "deleted" }, none, "ignore failed");
    }

    void createInput()
    {
        QFETCH(QString, setup);
        QFETCH(bool, created);
        QFETCH(QStringList, names);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, boxes);
        QFETCH(QString, warning);

        CScriptedDialogs dialogs;
        CFakeMidiSystem system;
        system.ports = 3;
        CMidiManager manager(system.Factory());
        // "unreachable" is not a step RunScript knows: it is cut from the script here and set on
        // the fake directly.
        if (setup.startsWith("unreachable;")) {
            system.unreachable = true;
            setup.remove(0, int(strlen("unreachable;")));
        }
        // The last step is the creation under test, called by hand below to get its result; the
        // steps before it run as a script. "fail name; create box" runs "fail name" and then
        // creates with a box. A script of one step leaves an empty prelude.
        const QString create = setup.section(';', -1).trimmed();
        RunScript(setup.section(';', 0, -2), manager, system);
        // From here on any warning with text fails the test, except the one announced below, which
        // in turn has to appear.
        QTest::failOnWarning(QRegularExpression("."));
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        const bool box = create == "create box";
        QCOMPARE(manager.CreateInput(
                     box ? CMidiManager::ErrorReport::Box : CMidiManager::ErrorReport::Log),
            created);

        QCOMPARE(system.Calls(), calls);
        QCOMPARE(dialogs.messages, boxes);
        QCOMPARE(manager.PortCount(), names.size());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(manager.PortName(i), names[i]);
        // Indexes just outside the list, on both sides, give an empty name; the checks of the open
        // port elsewhere rely on this, as PortName(-1) is how they see that none is open.
        QCOMPARE(manager.PortName(-1), QString());
        QCOMPARE(manager.PortName(names.size()), QString());
        QCOMPARE(manager.CurrentPort(), -1);
        QVERIFY(!manager.IsOpen());
    }

    // The old input is let go even though no new one can be made, so a failed creation leaves no
    // port open and an empty list.
    void failedCreateReleasesTheOldInput()
    {
        CFakeMidiSystem system;
        CMidiManager manager(system.Factory());
        RunScript("create; open 0", manager, system);
        system.ClearCalls();
        system.unreachable = true;
        QVERIFY(!manager.CreateInput());
        QCOMPARE(system.Calls(), (QStringList { "cancel", "close", "deleted" }));
        QCOMPARE(manager.PortCount(), 0);
        QCOMPARE(manager.CurrentPort(), -1);
        QVERIFY(!manager.IsOpen());
    }

    void destructionCancelsTheCallbackBeforeClosing()
    {
        CFakeMidiSystem system;
        {
            CMidiManager manager(system.Factory());
            RunScript("create; open 1", manager, system);
            system.ClearCalls();
        }
        QCOMPARE(system.Calls(), (QStringList { "cancel", "close", "deleted" }));
        QVERIFY(!system.callback);
    }

    // Over a layer that hears a port leave by itself, the twice-a-second check asks the MIDI
    // system nothing, however many ports it has.
    void aWatchedPortIsCheckedWithoutReadingTheList()
    {
        // Forty ports make a needless listing costly on a real system, and port 7 is one without a
        // set name, so it is later reported as "Port 7".
        CFakeMidiSystem system;
        CMidiManager manager(system.Factory());
        RunScript("ports 40; watch; create; open 7", manager, system);
        // Creating and opening have read the list already; the checks after this must not add to
        // that number.
        const int listed = system.listings;
        for (int i = 0; i < 10; ++i)
            manager.CheckPort();
        QCOMPARE(system.listings, listed);
        QVERIFY(manager.IsOpen());

        // The layer's own word is enough: the port is given up without the list being read to
        // confirm it.
        RunScript("lost; check", manager, system);
        QCOMPARE(system.listings, listed);
        QVERIFY(!manager.IsOpen());
        QCOMPARE(manager.LostPort(), "Port 7");
    }

    // The MIDI system stops answering at one step: the manager goes on after a moment, the
    // application's events running meanwhile, and says what was lost as it says a port that
    // went away; a port that listens is left listening when only a list was asked. Nothing
    // waits on the system again until it answers.
    void noAnswer_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("hang"); // the layer's operation that hangs
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("listening");
        QTest::addColumn<QString>("lost");
        QTest::addColumn<QStringList>("calls");

        const QStringList none;
        auto row = [](const char* name, const char* setup, const char* hang, const char* action,
                       const char* listening, const char* lost, const QStringList& calls) {
            QTest::newRow(name) << QString(setup) << QString(hang) << QString(action)
                                << QString(listening) << QString(lost) << calls;
        };
        row("at start: the MIDI system is said lost", "", "connect", "create; open 0", "",
            "Stand-in", none);
        // The first "create" waits and gives up, and the three steps after it must return without
        // asking. The last one names a port, so the report changes from the system to "B".
        row("asked again meanwhile: no second wait", "names A,B", "connect",
            "create; refresh; create; listen B", "", "B", none);
        // "watch" matters here: the check that follows can rely on the layer's word and does not
        // need the list that hangs.
        row("the list asked while a port listens: left listening",
            "names A,B; watch; create; open 1", "count", "refresh; check", "B", "", none);
        // With a watched port that already listens, choosing it by name or by index asks nothing,
        // so the hanging list is never reached.
        row("the port that listens chosen again: nothing asked", "names A,B; watch; create; open 1",
            "count", "listen B; open 1", "B", "", none);
        // The hang comes at the list, before the old port is cancelled or closed, so the record is
        // empty when it is read. The manager lets A go all the same and reports B.
        row("another port chosen: said lost", "names A,B; watch; create; open 0", "count",
            "listen B", "", "B", none);
        row("a port being opened: said lost", "names A,B; create", "open", "open 1", "", "B",
            { "open 1 RtMidi Input" });
        // The user wanted no port, so there is nothing to report as lost although the close was
        // never answered.
        row("the port being closed: let go, nothing said", "names A,B; create; open 1", "close",
            "close", "", "", { "cancel", "close" });
        // The hanging close still holds the layer, so the new choice is not tried: no "open" in
        // the calls, and A is reported at once.
        row("after a close that hangs: a port chosen is said lost at once",
            "names A,B; create; open 1", "close", "close; listen A", "", "A",
            { "cancel", "close" });
    }

    void noAnswer()
    {
        QFETCH(QString, setup);
        QFETCH(QString, hang);
        QFETCH(QString, action);
        QFETCH(QString, listening);
        QFETCH(QString, lost);
        QFETCH(QStringList, calls);

        CScriptedDialogs dialogs;
        CFakeMidiSystem system;
        {
            CMidiManager manager(system.Factory());
            RunScript(setup, manager, system);
            system.ClearCalls();
            // The hang begins after the setup, which needs a system that answers.
            RunScript("hang " + hang, manager, system);

            const CEventGap gap;
            RunScript(action, manager, system);
            const qint64 longest = gap.LongestMs();
            // The record is copied before the system answers: the calls given up on then go on and
            // may add to it.
            const QStringList asked = system.Calls();
            // Answered before the checks, since a failing check leaves the function at once and
            // the threads should not be left hanging until the fake is destroyed.
            system.Answer();
            QVERIFY2(!system.hungTooLong, "the manager waited for the MIDI system to answer");
            QVERIFY2(longest < CEventGap::AnswerBoundMs,
                qPrintable(QString("the event loop stood still %1 ms").arg(longest)));
            QCOMPARE(asked, calls);
            QCOMPARE(manager.IsOpen(), !listening.isEmpty());
            QCOMPARE(manager.PortName(manager.CurrentPort()), listening);
            QCOMPARE(manager.LostPort(), lost);
            QVERIFY(dialogs.messages.isEmpty());
        }
        // The calls given up on end, and release what they made, once the system answers.
        QTRY_COMPARE_WITH_TIMEOUT(system.Alive(), 0, 10000);
    }

    void theMidiSystemIsReachedAgainOnceItAnswers()
    {
        CScriptedDialogs dialogs;
        CFakeMidiSystem system;
        CMidiManager manager(system.Factory());
        RunScript("names A,B; hang connect; create", manager, system);
        QCOMPARE(manager.LostPort(), "Stand-in");
        system.Answer();
        // RefreshPorts is asked again until it reports success; the wait between tries runs the
        // event loop.
        QTRY_VERIFY_WITH_TIMEOUT(manager.RefreshPorts(), 10000);
        // Only the input was asked for at first, so the port still has to be chosen before
        // anything listens.
        RunScript("listen B", manager, system);
        QCOMPARE(manager.PortName(manager.CurrentPort()), "B");
        QVERIFY(manager.IsOpen());
        QCOMPARE(manager.LostPort(), QString());
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A MIDI system that answers past the moment: once it has, what was asked of it is asked
    // again on its own (the input a late call made is used), the port wanted listens and the
    // report goes; a later request of the user stands in place of the one left unanswered.
    void aLateAnswerIsUsed_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("hang"); // the layer's operation that answers late
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("meanwhile"); // before the system answers
        QTest::addColumn<QString>("listening");
        QTest::addColumn<QString>("lost");
        QTest::addColumn<int>("inputs"); // made since the action began; -1: nothing asked again

        auto row = [](const char* name, const char* setup, const char* hang, const char* action,
                       const char* meanwhile, const char* listening, const char* lost, int inputs) {
            QTest::newRow(name) << QString(setup) << QString(hang) << QString(action)
                                << QString(meanwhile) << QString(listening) << QString(lost)
                                << inputs;
        };
        row("at start, reaching the system: the first port listens", "names A,B", "connect",
            "start", "", "A", "", 1);
        row("at start, the list: the first port listens", "names A,B", "count", "start", "", "A",
            "", 1);
        row("the input alone: made, the report gone", "names A,B", "connect", "create", "", "", "",
            1);
        row("a port chosen, its opening: it listens", "names A,B; create", "open", "listen B", "",
            "B", "", 2);
        row("another port chosen while one listens: it listens", "names A,B; create; open 0",
            "count", "listen B", "", "B", "", 1);
        // B is no longer listed when the system is asked again, so the request ends as a choice of
        // a port that is not there.
        row("the port wanted has gone meanwhile: said lost", "names A,B; create", "open",
            "listen B", "names A", "", "B", 2);
        row("another port chosen meanwhile: that one listens", "names A,B", "connect",
            "start; listen B", "", "B", "", 1);
        // The close takes back the request, so there is nothing to ask again and no report either;
        // -1 selects the other branch of the test.
        row("closed meanwhile: nothing is asked again", "names A,B", "connect", "start; close", "",
            "", "", -1);
    }

    void aLateAnswerIsUsed()
    {
        QFETCH(QString, setup);
        QFETCH(QString, hang);
        QFETCH(QString, action);
        QFETCH(QString, meanwhile);
        QFETCH(QString, listening);
        QFETCH(QString, lost);
        QFETCH(int, inputs);

        CScriptedDialogs dialogs;
        CFakeMidiSystem system;
        CMidiManager manager(system.Factory());
        RunScript(setup, manager, system);
        // Inputs the setup made are left out of the number compared below.
        const int made = system.Made();
        RunScript("hang " + hang, manager, system);
        const CEventGap gap;
        RunScript(action, manager, system);
        const qint64 longest = gap.LongestMs();
        QVERIFY2(longest < CEventGap::AnswerBoundMs,
            qPrintable(QString("the event loop stood still %1 ms").arg(longest)));
        QVERIFY(!manager.IsOpen());
        // Until the system answers, the manager says what is missing; only a request taken back by
        // "close" leaves nothing to say.
        QVERIFY(!manager.LostPort().isEmpty() || action.endsWith("close"));

        RunScript(meanwhile, manager, system);
        // Taken after the meanwhile steps and before the answer. A listing that hangs is already
        // in this number, so only a fresh one raises it.
        const int listed = system.Listings();
        system.Answer();
        if (inputs < 0) {
            // The input the late call made goes once it has answered, unused.
            QTRY_COMPARE_WITH_TIMEOUT(system.Alive(), 0, 10000);
            // The late input came and went without the port list being read.
            QCOMPARE(system.Listings(), listed);
        } else {
            // The manager asks the system again on its own, within a check or two.
            QTRY_VERIFY_WITH_TIMEOUT(system.Listings() > listed, 10000);
            QCOMPARE(system.Made() - made, inputs);
        }
        QVERIFY(!system.hungTooLong);
        QCOMPARE(manager.IsOpen(), !listening.isEmpty());
        QCOMPARE(manager.PortName(manager.CurrentPort()), listening);
        QCOMPARE(manager.LostPort(), lost);
        QCOMPARE(system.callback != nullptr, !listening.isEmpty());
        QVERIFY(dialogs.messages.isEmpty());
    }

    // The report names the MIDI system that does not answer: when the moment ran out while one
    // system was being tried, and that one answered but the next does not, the next one.
    void theReportNamesTheSystemThatDoesNotAnswer()
    {
        CScriptedDialogs dialogs;
        CFakeMidiSystem system;
        CMidiManager manager(system.Factory());
        QSignalSpy changed(&manager, &CMidiManager::listeningChanged);
        // "connect" itself passes, then ALSA hangs. Both systems are set to hang beforehand, so
        // that answering the first leads straight into the second.
        RunScript("names A; systems ALSA,JACK; hang ALSA; hang JACK; start", manager, system);
        QCOMPARE(manager.LostPort(), "ALSA");

        // Only ALSA is let go; the same Connect call moves on to JACK and hangs there, with no new
        // input made.
        system.Answer("ALSA");
        QTRY_COMPARE_WITH_TIMEOUT(manager.LostPort(), QString("JACK"), 10000);
        // One signal for each report: first ALSA, then JACK.
        QCOMPARE(changed.size(), 2);

        system.Answer();
        QTRY_VERIFY_WITH_TIMEOUT(manager.IsOpen(), 10000);
        QCOMPARE(manager.PortName(manager.CurrentPort()), "A");
        QCOMPARE(manager.LostPort(), QString());
        // The input whose Connect answered late is the one that opens the port; it is not thrown
        // away for a second.
        QCOMPARE(system.Made(), 1);
        QVERIFY(dialogs.messages.isEmpty());
    }

    // The program quits while a request waits for a MIDI system that still does not answer:
    // nothing waits on it, and the input it left goes once it answers.
    void quittingWhileTheSystemDoesNotAnswer()
    {
        CFakeMidiSystem system;
        // Held by pointer so that its destruction can be timed at a chosen moment, while the
        // connection still hangs.
        auto manager = std::make_unique<CMidiManager>(system.Factory());
        RunScript("hang connect; start", *manager, system);
        QCOMPARE(manager->LostPort(), "Stand-in");
        QElapsedTimer took;
        took.start();
        manager.reset();
        QVERIFY2(took.elapsed() < CEventGap::AnswerBoundMs,
            qPrintable(QString("quitting took %1 ms").arg(took.elapsed())));
        // Answered only after the manager has gone, so the input has to finish and delete itself
        // with no manager left to do it.
        system.Answer();
        QTRY_COMPARE_WITH_TIMEOUT(system.Alive(), 0, 10000);
        QVERIFY(!system.hungTooLong);
    }

    // Uses the manager's default factory, so the ports depend on the machine; what is checked has
    // to hold with and without them.
    void systemMidiLayerNeverStopsStartUpOnABox()
    {
        // The machine's own MIDI layer, whatever it is; without one (no sound devices, as on
        // a build server) creating the input fails quietly.
        CScriptedDialogs dialogs;
        CMidiManager manager;
        if (manager.CreateInput())
            manager.OpenPort(0);
        else
            QCOMPARE(manager.PortCount(), 0);
        QVERIFY(dialogs.messages.isEmpty());
    }
};

// Q_OBJECT stands in a .cpp file here, so the code moc generates for the class has to be included
// at the end, after the class is complete.
BV_TEST_MAIN(TestMidiManager)
#include "tst_midimanager.moc"
