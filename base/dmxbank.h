#pragma once
// Ten DMX universes of 512 one-byte values, universe-major (channel a of universe u at
// u * 512 + a): the level banks of the document and the per-channel flag buffers of the
// scenes. Every write checks its place, so a universe, address or channel count that came
// from a file or a caller never reaches outside the bank.

#include <QtGlobal>
#include <array>
#include <cstring>
#include <memory>

class CDmxBank
{
public:
    static constexpr int UniverseCount = 10;
    static constexpr int ChannelCount = 512;
    static constexpr int Size = UniverseCount * ChannelCount;

    static bool IsUniverse(int universe) { return universe >= 0 && universe < UniverseCount; }
    static bool IsPlace(int universe, int address)
    {
        return IsUniverse(universe) && address >= 0 && address < ChannelCount;
    }

    // The value at a place; 0 outside the bank.
    quint8 At(int universe, int address) const
    {
        return IsPlace(universe, address) ? m_values[universe * ChannelCount + address] : 0;
    }
    // False, and nothing written, outside the bank.
    bool Set(int universe, int address, quint8 value)
    {
        if (!IsPlace(universe, address))
            return false;
        m_values[universe * ChannelCount + address] = value;
        return true;
    }
    // Writes count values from address on; values that would fall outside the universe are
    // skipped. Returns how many were written. A range inside the universe, as nearly every
    // step record's is, is one copy.
    int SetRange(int universe, int address, const quint8* values, int count)
    {
        if (!IsUniverse(universe) || address < 0 || count <= 0 || count > ChannelCount - address)
            return SetClipped(universe, address, values, count);
        std::memmove(m_values.data() + universe * ChannelCount + address, values, size_t(count));
        return count;
    }
    // Reads count values from address on; places outside the universe read as 0.
    void ReadRange(int universe, int address, quint8* values, int count) const;

    // Sets count places from address on to one value; places outside the universe are
    // skipped.
    void FillRange(int universe, int address, quint8 value, int count);
    // Each place of count from address on takes trunc(start * (1 - r) + r * target), or the
    // target where the direct bank flags it; places outside the universe are skipped.
    void Crossfade(const CDmxBank& start, const CDmxBank& target, const CDmxBank& direct,
        int universe, int address, int count, float r);
    void Fill(quint8 value) { m_values.fill(value); }
    void FillUniverse(int universe, quint8 value);
    void CopyUniverse(const CDmxBank& from, int universe);
    // The whole bank, read-only, for senders and monitors.
    const quint8* Data() const { return m_values.data(); }

    bool operator==(const CDmxBank& other) const { return m_values == other.m_values; }
    bool operator!=(const CDmxBank& other) const { return m_values != other.m_values; }

private:
    int SetClipped(int universe, int address, const quint8* values, int count);

    std::array<quint8, Size> m_values {};
};

// A bank that takes its memory at its first write and reads 0 until then. Every scene holds
// two flag banks and most never use them: a file of a million empty scenes must not need
// gigabytes. Reading goes through the bank, or a bank of zeros while none was written.
class CLazyDmxBank
{
public:
    CLazyDmxBank() = default;
    CLazyDmxBank(const CLazyDmxBank& other);
    CLazyDmxBank& operator=(const CLazyDmxBank& other);
    CLazyDmxBank& operator=(const CDmxBank& bank);
    CLazyDmxBank(CLazyDmxBank&&) noexcept = default;
    CLazyDmxBank& operator=(CLazyDmxBank&&) noexcept = default;

    const CDmxBank& Read() const { return m_bank ? *m_bank : Zeros(); }
    operator const CDmxBank&() const { return Read(); }
    quint8 At(int universe, int address) const
    {
        return m_bank ? m_bank->At(universe, address) : 0;
    }
    void ReadRange(int universe, int address, quint8* values, int count) const
    {
        Read().ReadRange(universe, address, values, count);
    }
    const quint8* Data() const { return Read().Data(); }

    // Writing takes the memory, but writing zeros into a bank that has none needs none.
    bool Set(int universe, int address, quint8 value);
    int SetRange(int universe, int address, const quint8* values, int count);
    void FillRange(int universe, int address, quint8 value, int count);
    // Filling with 0 gives the memory back.
    void Fill(quint8 value);
    bool IsAllocated() const { return m_bank != nullptr; }

    friend bool operator==(const CLazyDmxBank& a, const CDmxBank& b) { return a.Read() == b; }
    friend bool operator!=(const CLazyDmxBank& a, const CDmxBank& b) { return a.Read() != b; }
    friend bool operator==(const CLazyDmxBank& a, const CLazyDmxBank& b)
    {
        return a.Read() == b.Read();
    }
    friend bool operator!=(const CLazyDmxBank& a, const CLazyDmxBank& b) { return !(a == b); }

private:
    static const CDmxBank& Zeros();
    CDmxBank& Write();

    std::unique_ptr<CDmxBank> m_bank;
};

// The blend of 16-bit levels at one ratio t, from 0 (start) to 1 (target), worked out once for
// every pair a fade blends: the truncated blend as extended precision gives it, for any t.
class CMix16
{
public:
    explicit CMix16(float t);

    int Mix(int start, int target) const
    {
        return m_exact ? start + int((qint64(target - start) * m_numerator) >> m_shift)
                       : Extended(start, target);
    }
    // The blend of two levels given as high and low bytes, split the same way.
    void Mix(quint8 targetHigh, quint8 targetLow, quint8 startHigh, quint8 startLow,
        quint8* outHigh, quint8* outLow) const
    {
        const int value = Mix(startHigh * 256 + startLow, targetHigh * 256 + targetLow);
        *outHigh = quint8(value >> 8);
        *outLow = quint8(value & 0xFF);
    }

private:
    int Extended(int start, int target) const;

    float m_t;
    bool m_exact = true; // t is numerator / 2^shift, and the integers give the same value
    qint64 m_numerator = 0;
    int m_shift = 0;
};
