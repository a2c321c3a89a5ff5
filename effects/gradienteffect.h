#pragma once
// The gradient effect: colour pegs placed from position 0 to position 1, either spread over the
// tracks in one frame (static) or played in time, one frame per peg (dynamic).

#include "effects/coloreffect.h"

class CGradientEffect : public CColorEffect
{
public:
    // totalTime: milliseconds (the editor passes 10000).
    CGradientEffect(int count, bool cmy, bool white, bool dimmerMode, int totalTime);

    int dynamic = 0; // 0 static, 1 dynamic
    int totalTime = 10000; // ms of one pass (dynamic), or the hold of the one step (static)
    QList<Rgbw> pegs; // at least two: black at 0 and white at 1 when new
    QList<double> positions; // parallel to pegs, never decreasing, first 0.0 and last 1.0
    QList<int> stepTimes; // per frame, ms from the previous frame; written by the generator
};
