/*
 * Starts with the smallest gradient the pegs allow: two colours and their two positions, in
 * parallel.
 */
#include "effects/gradienteffect.h"

CGradientEffect::CGradientEffect(int count, bool cmy, bool white, bool dimmerMode, int totalTime)
    : CColorEffect(count, Gradient, cmy, white, dimmerMode, CKindKey())
    , totalTime(totalTime)
    , pegs({ MakeRgbw(0, 0, 0, 0), MakeRgbw(255, 255, 255, 0) })
    , positions({ 0.0, 1.0 })
{
}
