#pragma once
// Work that lets the event loop run while it is on the stack: a wait that keeps the window
// answering, a splash that paints. What may happen only at rest (taking a file another copy of
// the program handed over) waits until no such work is on the thread's stack.

#include <QCoreApplication>

class CEventsOnStack
{
public:
    CEventsOnStack() { ++s_depth; }
    ~CEventsOnStack() { --s_depth; }
    CEventsOnStack(const CEventsOnStack&) = delete;
    CEventsOnStack& operator=(const CEventsOnStack&) = delete;

    // Events are being processed from inside such work on this thread.
    static bool Any() { return s_depth > 0; }

    // Runs the application's pending events but the user's input, as a wait does so that the
    // window goes on painting and its timers on running.
    static void ProcessEvents()
    {
        if (!QCoreApplication::instance())
            return;
        const CEventsOnStack waiting;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    static inline thread_local int s_depth = 0;
};
