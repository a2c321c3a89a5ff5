#pragma once
// The colour formulas of the colour wheel and of every place that shows a colour with its white
// part. Every conversion to an integer truncates toward zero: the spin boxes, the wheel's cursor
// and the levels sent to fixtures must agree value for value, so nothing here rounds.

#include <QColor>
#include <QPoint>

struct BVRgb
{
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const BVRgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct BVHsv
{
    int h = 0; // whole degrees, 0 to 359
    int s = 0; // 0 to 255
    int v = 0; // 0 to 255
    bool operator==(const BVHsv& o) const { return h == o.h && s == o.s && v == o.v; }
};

// Components are kept within 0 to 255 even for a hue outside 0 to 359.
BVRgb HsvToRgb(const BVHsv& hsv);
BVHsv RgbToHsv(const BVRgb& rgb);
// The level of a white LED channel: high for bright, unsaturated colours.
unsigned char WhiteFromRgb(unsigned char r, unsigned char g, unsigned char b);

// Distance between two points, truncated.
int VectorLength(const QPoint& p, const QPoint& q);
// Angle of p seen from the centre, in radians from -pi to pi, counter-clockwise with "up" on
// screen positive; 0 for the centre itself.
double VectorAngle(const QPoint& p, const QPoint& centre);
// The point at `angle` degrees and at level/255 of `radius` from the centre.
QPoint PolarToPoint(double angle, double level, int radius, const QPoint& centre);

// The one colour-mixing rule: additive mixes like light, subtractive like filters.
QColor MixColors(const QColor& a, const QColor& b, bool additive);
