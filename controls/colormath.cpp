/*
 * Converts between RGB and HSV, derives a white level, maps points to angles and back, and mixes
 * two colours. The functions share no state; WhiteFromRgb builds on RgbToHsv. The two polar
 * functions differ in units: VectorAngle returns radians, while PolarToPoint takes degrees.
 */
#include "controls/colormath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

int ToByte(double value)
{
    return std::clamp(static_cast<int>(value), 0, 255);
}

}

BVRgb HsvToRgb(const BVHsv& hsv)
{
    const int h = hsv.h;
    const int v = hsv.v;
    // c is the spread between the largest and smallest component, m the smallest. For h 30, s 255,
    // v 200: c is 200, m is 0 and sector 0.5, which gives 200, 100, 0.
    const double c = (static_cast<double>(hsv.s) * static_cast<double>(v)) / 255.0;
    const double m = v - c;
    const double sector = h / 60.0;
    // The first sector ends at 60 inclusive and the fifth at 300 inclusive.
    if (h <= 60)
        return { ToByte(v), ToByte(m + c * sector), ToByte(m) };
    if (h < 120)
        return { ToByte(m - c * (sector - 2)), ToByte(v), ToByte(m) };
    if (h < 180)
        return { ToByte(m), ToByte(v), ToByte(m + c * (sector - 2)) };
    if (h < 240)
        return { ToByte(m), ToByte(m - c * (sector - 4)), ToByte(v) };
    if (h <= 300)
        return { ToByte(m + c * (sector - 4)), ToByte(m), ToByte(v) };
    return { ToByte(v), ToByte(m), ToByte(m - c * ((h - 360) / 60.0)) };
}

BVHsv RgbToHsv(const BVRgb& rgb)
{
    const int max = std::max({ rgb.r, rgb.g, rgb.b });
    const int min = std::min({ rgb.r, rgb.g, rgb.b });
    const double d = max - min;
    // Greys leave here, before the divisions by d and max; black is among them, so max is above
    // zero below.
    if (d == 0)
        return { 0, 0, max };
    BVHsv hsv;
    hsv.v = max;
    hsv.s = static_cast<int>((d / max) * 255);
    double x;
    if (rgb.r == max)
        x = (rgb.g - rgb.b) / d;
    else if (rgb.g == max)
        x = (rgb.b - rgb.r) / d + 2;
    else
        x = (rgb.r - rgb.g) / d + 4;
    double hue = x * 60;
    if (hue < 0)
        hue += 360;
    // Keeps the hue below 360: for 255, 0, 1 it is about -0.24, becomes 359.76 above and ends as
    // 359.
    hsv.h = hue == 360 ? 0 : static_cast<int>(hue);
    return hsv;
}

unsigned char WhiteFromRgb(unsigned char r, unsigned char g, unsigned char b)
{
    const BVHsv hsv = RgbToHsv({ r, g, b });
    // White (s 0, v 255) gives 1 and so level 255; pure red (s 255) gives 0.
    const float w = static_cast<float>(static_cast<double>((255 - hsv.s) * hsv.v) / 65025.0);
    return static_cast<unsigned char>(ToByte(static_cast<double>(w) * 255));
}

int VectorLength(const QPoint& p, const QPoint& q)
{
    const int dx = p.x() - q.x();
    const int dy = p.y() - q.y();
    const double sum = static_cast<double>(dx * dx) + static_cast<double>(dy * dy);
    return static_cast<int>(std::sqrt(sum));
}

double VectorAngle(const QPoint& p, const QPoint& centre)
{
    const int x = p.x() - centre.x();
    const int y = centre.y() - p.y();
    if (x == 0 && y == 0)
        return 0.0;
    return std::atan2(static_cast<double>(y), static_cast<double>(x));
}

QPoint PolarToPoint(double angle, double level, int radius, const QPoint& centre)
{
    const double a = angle * kPi / 180;
    const double r = (radius * level) / 255;
    // Screen y grows downwards, so the sine is subtracted: angle 90 at level 255 and radius 100
    // lies 100 pixels above the centre.
    return { centre.x() + static_cast<int>(std::cos(a) * r),
        centre.y() - static_cast<int>(std::sin(a) * r) };
}

namespace {

int MixAdditive(int a, int b)
{
    // May exceed 255, which MixColors scales back: 255 with 0 gives (127 + 255) * 0.75, cut to
    // 286.
    return static_cast<int>(((a + b) / 2 + std::max(a, b)) * 0.75);
}

int MixSubtractive(int a, int b)
{
    // Equals a + b - 255, but not below 0: 200 with 100 gives 45.
    return 255 - std::min(510 - a - b, 255);
}

}

QColor MixColors(const QColor& a, const QColor& b, bool additive)
{
    if (!additive) {
        return QColor(MixSubtractive(a.red(), b.red()), MixSubtractive(a.green(), b.green()),
            MixSubtractive(a.blue(), b.blue()));
    }
    unsigned r = MixAdditive(a.red(), b.red());
    unsigned g = MixAdditive(a.green(), b.green());
    unsigned bl = MixAdditive(a.blue(), b.blue());
    const unsigned largest = std::max({ r, g, bl });
    // Scales all three by the largest, which keeps their proportions where clamping would shift
    // the hue: 382, 286, 0 becomes 255, 190, 0.
    if (largest > 255) {
        r = r * 255 / largest;
        g = g * 255 / largest;
        bl = bl * 255 / largest;
    }
    return QColor(static_cast<int>(r), static_cast<int>(g), static_cast<int>(bl));
}
