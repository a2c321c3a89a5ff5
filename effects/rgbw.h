#pragma once
// The colour of a matrix pixel, a palette entry or a peg: red, green, blue, white. The same
// type as the colour chooser's, so palettes pass between editors and engines unchanged.

#include <QtGlobal>

#include <algorithm>
#include <array>

using Rgbw = std::array<quint8, 4>;

// Mixes two colours per channel, trunc(a x w + b x (1 - w)): w = 1 gives a, w = 0 gives b.
// The weight is single precision, as the patterns that share this blend expect.
inline Rgbw BlendRgbw(float w, const Rgbw& a, const Rgbw& b)
{
    Rgbw mixed {};
    for (size_t i = 0; i < mixed.size(); ++i) {
        const int v = int(float(a[i]) * w + float(b[i]) * (1.0f - w));
        mixed[i] = quint8(std::clamp(v, 0, 255));
    }
    return mixed;
}
