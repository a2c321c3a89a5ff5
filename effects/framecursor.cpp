/*
 * Steps a preview through the effect's frames: Start sets it running, Tick moves the time on, and
 * Fraction and Blend then give the mix of the two frames it stands between.
 */
#include "effects/framecursor.h"

void CFrameCursor::Start(bool restart, int frameCount)
{
    if (m_running)
        return;
    const bool stillThere
        = m_current >= 0 && m_current < frameCount && m_next >= 0 && m_next < frameCount;
    if (restart || !stillThere) {
        m_current = 0;
        m_next = frameCount > 1 ? 1 : 0;
        m_elapsed = 0;
    }
    m_running = true;
}

bool CFrameCursor::Tick(int elapsedMs, int periodMs, int frameCount)
{
    if (!m_running || frameCount < 1)
        return false;
    // The frames may have changed under a running preview.
    m_current = ((m_current % frameCount) + frameCount) % frameCount;
    // With 4 frames left, a cursor at 7 fading toward 8 lands on 3 fading toward 0.
    m_next = ((m_next % frameCount) + frameCount) % frameCount;
    m_elapsed += qMax(elapsedMs, 0);
    // However long the tick was, one call moves one frame at most.
    if (m_elapsed >= periodMs) {
        m_current = (m_current + 1) % frameCount;
        m_next = (m_current + 1) % frameCount;
        m_elapsed = 0;
    }
    return true;
}

float CFrameCursor::Fraction(int periodMs) const
{
    if (periodMs <= 0)
        return 0.0f;
    const float fraction = float(m_elapsed) / float(periodMs);
    return fraction < 1.0f ? fraction : 1.0f;
}

quint8 CFrameCursor::Blend(const CByteTrack& track, float fraction) const
{
    return Mix(ByteAt(track, m_current), ByteAt(track, m_next), fraction);
}
