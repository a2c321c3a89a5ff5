#pragma once
// The one clock every wait, time-out, tick length and date of the program goes through, so
// that tests can drive time by hand.

#include <QDateTime>

// The show's tick: the main loop runs once every TickMs, and the times of a show (fades, holds,
// the playing-time display) are counted in steps of it.
constexpr int TickMs = 40;

class CClock
{
public:
    virtual ~CClock() = default;
    // Milliseconds on a monotonic clock, from an arbitrary origin.
    virtual qint64 ElapsedMs() const = 0;
    // Blocks for the given time (the manual clock only advances).
    virtual void Sleep(int ms) = 0;
    // The local date and time, for schedules and the interfaces' clock.
    virtual QDateTime Now() const = 0;
};

class CSystemClock : public CClock
{
public:
    qint64 ElapsedMs() const override;
    void Sleep(int ms) override;
    QDateTime Now() const override;
};

// A clock that moves only when told to; Sleep advances it.
class CManualClock : public CClock
{
public:
    explicit CManualClock(const QDateTime& now = QDateTime(QDate(2026, 1, 1), QTime(12, 0)));
    qint64 ElapsedMs() const override { return m_elapsed; }
    void Sleep(int ms) override { Advance(ms); }
    QDateTime Now() const override { return m_now.addMSecs(m_elapsed); }
    void Advance(qint64 ms) { m_elapsed += ms; }

private:
    QDateTime m_now;
    qint64 m_elapsed = 0;
};

// The process-wide clock; the system clock unless a test installed another one.
CClock& Clock();
// Installs a clock (not owned; the caller keeps it alive), or the system clock for nullptr.
void SetClock(CClock* clock);
