#include "effects/rgbw.h"

#include <cmath>

Rgbw BlendRgbw(float w, const Rgbw& a, const Rgbw& b)
{
    if (!(w > 0.0f)) // also a weight that is not a number
        w = 0.0f;
    else if (w > 1.0f)
        w = 1.0f;
    Rgbw blend;
    for (size_t c = 0; c < blend.size(); ++c)
        blend[c] = quint8(float(a[c]) * w + float(b[c]) * (1.0f - w));
    return blend;
}
