#include "patch/patchfit.h"

#include <algorithm>

namespace PatchFit {

void StepPlace(int& universe, int& address, int count, int channels)
{
    // A profile without channels still moves on, so that no two fixtures share a place.
    address += std::max(count, 1);
    if (!Fits(address, count, channels)) {
        ++universe;
        address = 0;
    }
}

CDealer::CDealer(int universe, int address, int count)
    : m_universe(universe)
    , m_address(address)
    , m_count(count)
{
}

void CDealer::Next(int& universe, int& address)
{
    universe = m_universe;
    address = m_address;
    StepPlace(m_universe, m_address, m_count);
}

}
