#include "base/dmxbank.h"

#include <algorithm>
#include <cstring>

// The same value in integers where that is provably the same. A t of 2^-24 to 1 is m / 2^k
// with a 24-bit m and k from 23 to 47: 1 - t then holds at most 47 bits and start * (1 - t)
// at most 63, both exact in extended precision as t * target is, so the sum rounds once. The
// exact sum is a multiple of 2^-k, never within 2^-47 below an integer, where the rounding
// steps by 2^-48 at most: the truncated sum is floor(start + (target - start) * m / 2^k).
// Fade ratios outside that range (a negative one at a slow live speed, a tiny one) keep the
// extended computation; a t of 0 is m = 0.
CMix16::CMix16(float t)
    : m_t(t)
{
    if (t == 0.0f)
        return;
    if (!(t >= 0x1p-24f && t <= 1.0f)) {
        m_exact = false;
        return;
    }
    quint32 bits = 0;
    std::memcpy(&bits, &t, sizeof bits);
    m_numerator = qint64(bits & 0x7FFFFFu) | 0x800000;
    m_shift = 150 - int(bits >> 23);
}

// The blend in extended precision, as the fades have always computed it: the bytes every
// show has sent.
int CMix16::Extended(int start, int target) const
{
    const long double from = start;
    const long double to = target;
    const long double mixed = from * (1.0L - m_t) + m_t * to;
    return std::clamp(int(mixed), 0, 65535);
}

int CDmxBank::SetClipped(int universe, int address, const quint8* values, int count)
{
    if (!IsUniverse(universe) || count <= 0)
        return 0;
    const int first = std::max(address, 0);
    const int end = std::min<qint64>(qint64(address) + count, ChannelCount);
    if (first >= end)
        return 0;
    std::copy(values + (first - address), values + (end - address),
        m_values.begin() + universe * ChannelCount + first);
    return end - first;
}

void CDmxBank::ReadRange(int universe, int address, quint8* values, int count) const
{
    for (int i = 0; i < count; ++i)
        values[i] = At(universe, address + i);
}

void CDmxBank::FillRange(int universe, int address, quint8 value, int count)
{
    if (!IsUniverse(universe))
        return;
    const int first = std::max(address, 0);
    const int end = int(std::min<qint64>(qint64(address) + std::max(count, 0), ChannelCount));
    if (first < end)
        std::fill(m_values.begin() + universe * ChannelCount + first,
            m_values.begin() + universe * ChannelCount + end, value);
}

void CDmxBank::Crossfade(const CDmxBank& start, const CDmxBank& target, const CDmxBank& direct,
    int universe, int address, int count, float r)
{
    if (!IsUniverse(universe))
        return;
    const int base = universe * ChannelCount;
    const int first = base + std::max(address, 0);
    const int end
        = base + int(std::min<qint64>(qint64(address) + std::max(count, 0), ChannelCount));
    const double keep = 1.0 - r;
    // Every place is blended and a mask then picks the target at the direct ones: without a
    // branch the compiler turns the loop into vector code.
    const quint8* from = start.m_values.data();
    const quint8* to = target.m_values.data();
    const quint8* flags = direct.m_values.data();
    quint8* out = m_values.data();
    for (int i = first; i < end; ++i) {
        const quint8 blended = quint8(int(from[i] * keep + r * double(to[i])));
        const quint8 mask = quint8(-int(flags[i] != 0)); // all ones at a direct place
        out[i] = quint8((to[i] & mask) | (blended & ~mask));
    }
}

void CDmxBank::FillUniverse(int universe, quint8 value)
{
    if (!IsUniverse(universe))
        return;
    auto begin = m_values.begin() + universe * ChannelCount;
    std::fill(begin, begin + ChannelCount, value);
}

void CDmxBank::CopyUniverse(const CDmxBank& from, int universe)
{
    if (!IsUniverse(universe))
        return;
    const int offset = universe * ChannelCount;
    std::copy(from.m_values.begin() + offset, from.m_values.begin() + offset + ChannelCount,
        m_values.begin() + offset);
}

CLazyDmxBank::CLazyDmxBank(const CLazyDmxBank& other)
    : m_bank(other.m_bank ? std::make_unique<CDmxBank>(*other.m_bank) : nullptr)
{
}

CLazyDmxBank& CLazyDmxBank::operator=(const CLazyDmxBank& other)
{
    if (this == &other)
        return *this;
    if (other.m_bank)
        Write() = *other.m_bank;
    else
        m_bank.reset();
    return *this;
}

CLazyDmxBank& CLazyDmxBank::operator=(const CDmxBank& bank)
{
    if (bank == Zeros())
        m_bank.reset();
    else
        Write() = bank;
    return *this;
}

const CDmxBank& CLazyDmxBank::Zeros()
{
    static const CDmxBank zeros;
    return zeros;
}

CDmxBank& CLazyDmxBank::Write()
{
    if (!m_bank)
        m_bank = std::make_unique<CDmxBank>();
    return *m_bank;
}

bool CLazyDmxBank::Set(int universe, int address, quint8 value)
{
    if (!CDmxBank::IsPlace(universe, address))
        return false;
    if (value != 0 || m_bank)
        Write().Set(universe, address, value);
    return true;
}

int CLazyDmxBank::SetRange(int universe, int address, const quint8* values, int count)
{
    return Write().SetRange(universe, address, values, count);
}

void CLazyDmxBank::FillRange(int universe, int address, quint8 value, int count)
{
    if (value != 0 || m_bank)
        Write().FillRange(universe, address, value, count);
}

void CLazyDmxBank::Fill(quint8 value)
{
    if (value == 0)
        m_bank.reset();
    else
        Write().Fill(value);
}
