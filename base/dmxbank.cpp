#include "base/dmxbank.h"

#include <algorithm>

namespace {
// What an untouched bank reads as.
const std::array<quint8, CDmxBank::Size> g_zeros {};
}

CDmxBank::CDmxBank(const CDmxBank& other)
    : m_values(other.m_values ? std::make_unique<Levels>(*other.m_values) : nullptr)
{
}

CDmxBank& CDmxBank::operator=(const CDmxBank& other)
{
    if (this == &other)
        return *this;
    if (!other.m_values)
        m_values.reset();
    else
        Values() = *other.m_values;
    return *this;
}

CDmxBank::Levels& CDmxBank::Values()
{
    if (!m_values)
        m_values = std::make_unique<Levels>(); // value-initialised: every level 0
    return *m_values;
}

const quint8* CDmxBank::Data() const
{
    return m_values ? m_values->data() : g_zeros.data();
}

bool CDmxBank::operator==(const CDmxBank& other) const
{
    return std::equal(Data(), Data() + Size, other.Data());
}

void CDmxBank::Fill(quint8 value)
{
    if (value == 0 && !m_values)
        return;
    Values().fill(value);
}

int CDmxBank::SetRange(int universe, int address, const quint8* values, int count)
{
    if (!IsUniverse(universe) || count <= 0)
        return 0;
    const int first = std::max(address, 0);
    const int end = std::min<qint64>(qint64(address) + count, ChannelCount);
    if (first >= end)
        return 0;
    std::copy(values + (first - address), values + (end - address),
        Values().begin() + universe * ChannelCount + first);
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
        std::fill(Values().begin() + universe * ChannelCount + first,
            Values().begin() + universe * ChannelCount + end, value);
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
    if (first >= end)
        return;
    const double keep = 1.0 - r;
    const quint8* from = start.Data();
    const quint8* to = target.Data();
    const quint8* set = direct.Data();
    quint8* out = Values().data();
    for (int i = first; i < end; ++i)
        out[i] = set[i] ? to[i] : quint8(int(from[i] * keep + r * double(to[i])));
}

void CDmxBank::FillUniverse(int universe, quint8 value)
{
    if (!IsUniverse(universe) || (value == 0 && !m_values))
        return;
    auto begin = Values().begin() + universe * ChannelCount;
    std::fill(begin, begin + ChannelCount, value);
}

void CDmxBank::CopyUniverse(const CDmxBank& from, int universe)
{
    if (!IsUniverse(universe))
        return;
    if (!from.m_values && !m_values)
        return;
    const int offset = universe * ChannelCount;
    std::copy(from.Data() + offset, from.Data() + offset + ChannelCount, Values().begin() + offset);
}

void MixLevel16(float t, quint8 targetHigh, quint8 targetLow, quint8 startHigh, quint8 startLow,
    quint8* outHigh, quint8* outLow)
{
    const long double start = startHigh * 256 + startLow;
    const long double target = targetHigh * 256 + targetLow;
    const long double mixed = start * (1.0L - t) + t * target;
    const int value = std::clamp(int(mixed), 0, 65535);
    *outHigh = quint8(value >> 8);
    *outLow = quint8(value & 0xFF);
}
