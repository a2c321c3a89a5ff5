#pragma once
// The program's own pseudo-random generator: values 0..32767 whatever the platform, the same
// sequence for the same seed. The effects seed it from the millisecond of the time of day, so
// two computations in the same millisecond give the same pattern; tests seed it themselves or
// set the clock.

#include <QtGlobal>

class CRandom15
{
public:
    static constexpr int Max = 32767;

    explicit CRandom15(quint32 seed = 1)
        : m_state(seed)
    {
    }
    void Seed(quint32 seed) { m_state = seed; }
    // Seeds with the millisecond part (0..999) of the clock's time of day.
    void SeedFromClock();
    // The next value, 0..Max.
    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return int((m_state >> 16) & 0x7fffu);
    }

private:
    quint32 m_state;
};
