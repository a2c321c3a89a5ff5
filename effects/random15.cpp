/*
 * Milliseconds alone as the seed allow at most 1000 different sequences.
 */
#include "effects/random15.h"

#include "base/clock.h"

void CRandom15::SeedFromClock()
{
    Seed(quint32(Clock().Now().time().msec()));
}
