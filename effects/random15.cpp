#include "effects/random15.h"

#include "core/clock.h"

void CRandom15::SeedFromClock()
{
    Seed(quint32(Clock().Now().time().msec()));
}

int CRandom15::Next()
{
    m_state = m_state * 214013u + 2531011u;
    return int((m_state >> 16) & 0x7FFF);
}
