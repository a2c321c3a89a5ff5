#pragma once
// Where a preview stands in the generator's frames: the frame shown, the frame it fades toward
// and the time since the shown frame began. It never names a frame past the frame count,
// whatever the count did since the last call: one frame only, or a recomputation that gave
// fewer frames than before.

#include "effects/effecttrack.h"

class CFrameCursor
{
public:
    // Nothing when running. Without restart, resumes where it stood when both its frames still
    // exist; otherwise starts again at frame 0 fading toward frame 1 (frame 0 itself when there
    // is only one).
    void Start(bool restart, int frameCount);
    void Stop() { m_running = false; }
    // Adds the elapsed milliseconds; once they reach the period, moves one frame on and drops
    // the overshoot. False, and nothing moves, when stopped or without frames.
    bool Tick(int elapsedMs, int periodMs, int frameCount);

    bool Running() const { return m_running; }
    int Current() const { return m_current; }
    int Next() const { return m_next; }
    int Elapsed() const { return m_elapsed; }
    // How far the fade toward the next frame has gone, 0 up to 1 (0 without a period).
    float Fraction(int periodMs) const;
    // trunc(value at current * (1 - f) + value at next * f) of one track array; a frame the
    // array does not hold reads as 0.
    quint8 Blend(const CByteTrack& track, float fraction) const;
    // trunc(current * (1 - f) + next * f): the same fade of two values read elsewhere.
    static quint8 Mix(quint8 current, quint8 next, float fraction)
    {
        const float value = float(current) * (1.0f - fraction) + float(next) * fraction;
        return value > 0.0f ? (value >= 255.0f ? 255 : quint8(value)) : 0;
    }

private:
    int m_current = 0;
    int m_next = 1;
    int m_elapsed = 0;
    bool m_running = false;
};
