#include "base/dmxbank.h"

#include <algorithm>

int CDmxBank::SetRange(int universe, int address, const quint8* values, int count)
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
    for (int i = first; i < end; ++i) {
        const quint8 to = target.m_values[i];
        m_values[i]
            = direct.m_values[i] ? to : quint8(int(start.m_values[i] * keep + r * double(to)));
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
