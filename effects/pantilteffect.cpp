#include "effects/pantilteffect.h"

#include "effects/framespread.h"

CPanTiltEffect::CPanTiltEffect(int count, bool sixteenBit)
    : CEffect(count, PanTilt, sixteenBit, CKindKey())
{
}

int CPanTiltEffect::StepOfFrame(int frame, int track) const
{
    const int n = stepCount;
    if (n < 1 || stepPan.size() < n || stepTilt.size() < n)
        return -1;
    // The start step may be stale after the precision or the points changed: wrap it too.
    const int start = PositiveMod(startStep, n);
    const int base = SpreadFrame(frame, track, SpreadShift(n, phase), n);
    if (!direction)
        return PositiveMod(qint64(base) + start, n);
    const int offset = n - start - 1;
    return n - 1 - PositiveMod(qint64(base) + offset, n);
}
