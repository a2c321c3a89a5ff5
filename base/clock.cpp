/*
 * Supplies time through one process-wide pointer, which SetClock can redirect for later Clock()
 * calls.
 */
#include "base/clock.h"

#include <QElapsedTimer>
#include <QThread>

qint64 CSystemClock::ElapsedMs() const
{
    // Started by the first call, so that call returns about 0.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

void CSystemClock::Sleep(int ms)
{
    // msleep takes an unsigned count; a negative one would wait enormously long.
    if (ms > 0)
        QThread::msleep(ms);
}

QDateTime CSystemClock::Now() const
{
    return QDateTime::currentDateTime();
}

CManualClock::CManualClock(const QDateTime& now)
    : m_now(now)
{
}

namespace {
CSystemClock g_systemClock;
CClock* g_clock = &g_systemClock;
}

CClock& Clock()
{
    return *g_clock;
}

void SetClock(CClock* clock)
{
    g_clock = clock ? clock : &g_systemClock;
}
