#pragma once
// Index arithmetic shared by the effects that lag one track behind the other: a figure or a
// curve of F frames played with a shift per track must wrap into 0..F-1 whatever the shift.

#include <QtGlobal>

// x mod n in 0..n-1 for any x, negative ones included; 0 when n < 1.
inline int PositiveMod(qint64 x, int n)
{
    if (n < 1)
        return 0;
    const qint64 r = x % n;
    return int(r < 0 ? r + n : r);
}

// The frames by which each track lags the previous one: trunc(frames x percent / 100).
inline int SpreadShift(int frames, int percent)
{
    return int(qint64(frames) * percent / 100);
}

// The base frame that track `track` shows at frame `frame` when each track lags by `shift`.
inline int SpreadFrame(int frame, int track, int shift, int frames)
{
    return PositiveMod(qint64(frame) - qint64(track) * shift, frames);
}
