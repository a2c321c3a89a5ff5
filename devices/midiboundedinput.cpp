#include "devices/midiboundedinput.h"

#include "base/eventsonstack.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

using Steady = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

// A MIDI system that answers at all does so well within this: the window's events are left
// alone for it, so that they keep their order whenever the layer answers.
constexpr Ms QuietWait { 40 };
// Past the quiet wait, how often the window's events are let through while the wait goes on.
constexpr Ms EventSlice { 10 };

const QString NoAnswerText = QStringLiteral("The MIDI system does not answer.");
const QString NotReachedText = QStringLiteral("The MIDI system has not been reached.");

bool OnApplicationThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

}

class CMidiBoundedInput::CUnanswered
{
public:
    std::mutex lock;
    int calls = 0; // under lock, like the one below
    QString system;
};

std::shared_ptr<CMidiBoundedInput::CUnanswered> CMidiBoundedInput::NewUnanswered()
{
    return std::make_shared<CUnanswered>();
}

struct CMidiBoundedInput::CAnswer
{
    // All under the thread's lock.
    bool done = false;
    bool ok = false;
    bool late = false; // counted in the manager's unanswered calls until done
    QString error;
};

// The layer's thread and what it shares with the asking thread. Owned by both: the layer's
// thread may outlive the input that gave up on it.
struct CMidiBoundedInput::CThread
{
    explicit CThread(std::shared_ptr<CUnanswered> count)
        : unanswered(std::move(count))
    {
    }

    // Runs the jobs one after another until told to end and none is left.
    static void Run(const std::shared_ptr<CThread>& self)
    {
        std::unique_lock lock(self->lock);
        for (;;) {
            self->work.wait(lock, [&] { return !self->jobs.empty() || self->ending; });
            if (self->jobs.empty())
                return;
            std::function<void()> job = std::move(self->jobs.front());
            self->jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    // The layer calls this with every message; forwarded while a callback is set.
    static void Forward(double timeStamp, std::vector<unsigned char>* message, void* user)
    {
        auto* self = static_cast<CThread*>(user);
        const std::lock_guard lock(self->forwardLock);
        if (self->callback)
            self->callback(timeStamp, message, self->user);
    }

    // Ends a job: its answer is given to whoever still waits.
    void Answer(CAnswer& answer, bool ok, const QString& error)
    {
        bool late = false;
        {
            const std::lock_guard guard(lock);
            answer.done = true;
            answer.ok = ok;
            answer.error = error;
            late = answer.late;
        }
        answered.notify_all();
        if (late) {
            const std::lock_guard guard(unanswered->lock);
            --unanswered->calls;
        }
    }

    std::mutex lock;
    std::condition_variable work;
    std::condition_variable answered;
    std::deque<std::function<void()>> jobs; // under lock, like the two below
    bool ending = false;
    // Used on this thread only, but for its thread-safe queries; set under lock.
    std::unique_ptr<CMidiInput> layer;

    std::mutex forwardLock;
    CMidiInput::Callback callback = nullptr; // under forwardLock, like user
    void* user = nullptr;

    const std::shared_ptr<CUnanswered> unanswered;
};

CMidiBoundedInput::CMidiBoundedInput(std::shared_ptr<CUnanswered> unanswered, int answerMs)
    : m_unanswered(std::move(unanswered))
    , m_answerMs(answerMs)
{
}

CMidiBoundedInput::~CMidiBoundedInput()
{
    if (!m_thread)
        return;
    {
        const std::lock_guard lock(m_thread->forwardLock);
        m_thread->callback = nullptr;
        m_thread->user = nullptr;
    }
    m_layer = nullptr;
    const bool busy = StillBusy();
    auto answer = std::make_shared<CAnswer>();
    const std::shared_ptr<CThread> thread = m_thread;
    Post([thread, answer, cancel = m_callbackSet, close = m_portAsked] {
        // The layer goes on its own thread, and before the thread ends. Best effort: nobody
        // hears of an error of a layer let go.
        std::unique_ptr<CMidiInput> layer;
        {
            const std::lock_guard lock(thread->lock);
            layer.swap(thread->layer);
        }
        if (layer && cancel)
            layer->CancelCallback();
        if (layer && close)
            layer->ClosePort();
        layer.reset();
        thread->Answer(*answer, true, QString());
    });
    {
        const std::lock_guard lock(m_thread->lock);
        m_thread->ending = true;
    }
    m_thread->work.notify_all();
    if (!busy && Await(answer, false))
        m_runner.join();
    else
        m_runner.detach();
}

void CMidiBoundedInput::Post(std::function<void()> job)
{
    {
        const std::lock_guard lock(m_thread->lock);
        m_thread->jobs.push_back(std::move(job));
    }
    m_thread->work.notify_all();
}

bool CMidiBoundedInput::Create(const CMidiInputFactory& factory, const QString& clientName)
{
    {
        const std::lock_guard lock(m_unanswered->lock);
        if (m_unanswered->calls > 0) {
            m_noAnswer = true;
            m_error = NoAnswerText;
            return false;
        }
    }
    m_thread = std::make_shared<CThread>(m_unanswered);
    m_runner = std::thread(&CThread::Run, m_thread);
    auto answer = std::make_shared<CAnswer>();
    const std::shared_ptr<CThread> thread = m_thread;
    Post([thread, answer, factory, clientName] {
        QString error;
        std::unique_ptr<CMidiInput> layer = factory(clientName, error);
        CMidiInput* made = layer.get();
        {
            const std::lock_guard lock(thread->lock);
            thread->layer = std::move(layer);
        }
        const bool ok = made && made->Connect();
        if (made && !ok)
            error = made->ErrorText();
        thread->Answer(*answer, ok, error);
    });
    m_noAnswer = !Await(answer, true);
    if (m_noAnswer) {
        m_late = answer;
        m_error = NoAnswerText;
        return false;
    }
    m_error = answer->error;
    if (!answer->ok)
        return false;
    const std::lock_guard lock(m_thread->lock);
    m_layer = m_thread->layer.get();
    return true;
}

bool CMidiBoundedInput::StillBusy()
{
    if (!m_late)
        return false;
    const std::lock_guard lock(m_thread->lock);
    if (!m_late->done)
        return true;
    // Only Create runs without the layer.
    if (!m_layer && m_late->ok)
        m_layer = m_thread->layer.get();
    m_late.reset();
    return false;
}

bool CMidiBoundedInput::Reached()
{
    // As Create, it waits on nothing while any call of the manager's inputs is late.
    if (!AllAnswered(*m_unanswered))
        return Unanswered();
    return CanAsk();
}

bool CMidiBoundedInput::AllAnswered(CUnanswered& unanswered)
{
    const std::lock_guard lock(unanswered.lock);
    return unanswered.calls == 0;
}

bool CMidiBoundedInput::Unanswered()
{
    m_noAnswer = true;
    m_error = NoAnswerText;
    return false;
}

bool CMidiBoundedInput::CanAsk()
{
    if (StillBusy())
        return Unanswered();
    m_noAnswer = false;
    if (m_layer)
        return true;
    m_error = NotReachedText;
    return false;
}

bool CMidiBoundedInput::Ask(std::function<bool(CMidiInput&)> call)
{
    if (!CanAsk())
        return false;
    auto answer = std::make_shared<CAnswer>();
    const std::shared_ptr<CThread> thread = m_thread;
    CMidiInput* layer = m_layer;
    Post([thread, answer, layer, call = std::move(call)] {
        const bool ok = call(*layer);
        thread->Answer(*answer, ok, ok ? QString() : layer->ErrorText());
    });
    if (!Await(answer, true)) {
        m_late = answer;
        return Unanswered();
    }
    m_error = answer->error;
    return answer->ok;
}

bool CMidiBoundedInput::Await(const std::shared_ptr<CAnswer>& answer, bool pump)
{
    const auto deadline = Steady::now() + Ms(m_answerMs);
    const auto done = [&answer] { return answer->done; };
    pump = pump && OnApplicationThread();
    std::unique_lock lock(m_thread->lock);
    if (m_thread->answered.wait_until(lock, std::min(deadline, Steady::now() + QuietWait), done))
        return true;
    while (Steady::now() < deadline) {
        if (pump) {
            lock.unlock();
            CEventsOnStack::ProcessEvents();
            lock.lock();
        }
        if (m_thread->answered.wait_until(
                lock, std::min(deadline, Steady::now() + EventSlice), done))
            return true;
    }
    if (answer->done)
        return true;
    answer->late = true;
    // The layer is released under this lock before it goes.
    const QString system = m_thread->layer ? m_thread->layer->SystemName() : QString();
    lock.unlock();
    const std::lock_guard count(m_unanswered->lock);
    ++m_unanswered->calls;
    if (!system.isEmpty())
        m_unanswered->system = system;
    return false;
}

bool CMidiBoundedInput::PortNames(QStringList& names)
{
    auto listed = std::make_shared<QStringList>();
    if (!Ask([listed](CMidiInput& layer) { return layer.PortNames(*listed); }))
        return false;
    names = *listed;
    return true;
}

bool CMidiBoundedInput::OpenPort(unsigned port, const QString& name)
{
    if (!CanAsk())
        return false;
    // A port that failed to open may be half open.
    m_portAsked = true;
    return Ask([port, name](CMidiInput& layer) { return layer.OpenPort(port, name); });
}

bool CMidiBoundedInput::ClosePort()
{
    const bool closed = Ask([](CMidiInput& layer) { return layer.ClosePort(); });
    m_portAsked = m_portAsked && !closed;
    return closed;
}

bool CMidiBoundedInput::SetCallback(CMidiInput::Callback callback, void* user)
{
    if (!CanAsk())
        return false;
    {
        const std::lock_guard lock(m_thread->forwardLock);
        m_thread->callback = callback;
        m_thread->user = user;
    }
    CThread* thread = m_thread.get();
    if (Ask([thread](CMidiInput& layer) { return layer.SetCallback(&CThread::Forward, thread); })) {
        m_callbackSet = true;
        return true;
    }
    const std::lock_guard lock(m_thread->forwardLock);
    m_thread->callback = nullptr;
    m_thread->user = nullptr;
    return false;
}

bool CMidiBoundedInput::CancelCallback()
{
    m_callbackSet = false;
    if (m_thread) {
        const std::lock_guard lock(m_thread->forwardLock);
        m_thread->callback = nullptr;
        m_thread->user = nullptr;
    }
    return Ask([](CMidiInput& layer) { return layer.CancelCallback(); });
}

bool CMidiBoundedInput::IgnoreTypes(bool sysex, bool timing, bool activeSensing)
{
    return Ask([=](CMidiInput& layer) { return layer.IgnoreTypes(sysex, timing, activeSensing); });
}

bool CMidiBoundedInput::Lost() const
{
    return m_layer && m_layer->Lost();
}

bool CMidiBoundedInput::WatchesPort() const
{
    return m_layer && m_layer->WatchesPort();
}

QString CMidiBoundedInput::SystemName() const
{
    if (m_layer)
        return m_layer->SystemName();
    if (m_thread) {
        // The layer is released under this lock before it goes.
        const std::lock_guard lock(m_thread->lock);
        const QString reaching = m_thread->layer ? m_thread->layer->SystemName() : QString();
        if (!reaching.isEmpty())
            return reaching;
    }
    const std::lock_guard lock(m_unanswered->lock);
    return m_unanswered->system;
}
