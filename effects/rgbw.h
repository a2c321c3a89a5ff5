#pragma once
// An RGBW value: four bytes red, green, blue, white, all 0 when new. Palettes, pegs and step
// rows hold ordered lists of them by value.

#include <QtGlobal>
#include <array>

using Rgbw = std::array<quint8, 4>;

// Indexes of the four channels in an Rgbw and in the per-channel track arrays.
enum RgbwChannel { RgbwRed = 0, RgbwGreen = 1, RgbwBlue = 2, RgbwWhite = 3 };

constexpr Rgbw MakeRgbw(int red, int green, int blue, int white = 0)
{
    return { quint8(red), quint8(green), quint8(blue), quint8(white) };
}

// Per channel trunc(a * w + b * (1 - w)) in single precision: w = 1 gives a, w = 0 gives b. A
// weight outside 0..1 is held at the nearer end, so the result is always a blend of the two.
Rgbw BlendRgbw(float w, const Rgbw& a, const Rgbw& b);
