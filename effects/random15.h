#pragma once
// The program's own random numbers: 0..32767 on every platform, seedable, so that random
// figures, patterns and particles repeat in tests and stay in range on any C library.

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
    // Seeds with the millisecond (0..999) of the clock's current time, as the effects do on
    // every computation; a test sets the time through the injectable clock.
    void SeedFromClock();
    // The next value, 0..32767.
    int Next();

private:
    quint32 m_state;
};
