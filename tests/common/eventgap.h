#pragma once
// The longest the event loop of this thread stood still while one of these lived: a timer of
// 10 ms measures the gaps between its runs, and the time since the last one counts too. For
// tests that the window keeps answering while the program waits on something that does not.
// A fault of the kind stops the loop for seconds; a loaded machine delays a timer by tens of
// milliseconds, so a bound of about a second tells them apart.
//
//   CEventGap gap;
//   ... work ...
//   QVERIFY2(gap.LongestMs() < CEventGap::AnswerBoundMs, ...);

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

class CEventGap
{
public:
    // Generous against a loaded two-core machine under the sanitizers, tight against a wait of
    // seconds.
    static constexpr qint64 AnswerBoundMs = 1000;

    CEventGap()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout,
            [this] { m_longest = std::max(m_longest, m_since.restart()); });
        m_since.start();
        m_timer.start();
    }

    qint64 LongestMs() const { return std::max(m_longest, m_since.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};
