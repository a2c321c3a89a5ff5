#pragma once
// The drawing surface of the effect animations: light added on black, as on an LED matrix.
// Colours are floating-point primaries (1 is full), summed where lights overlap and clamped
// when the frame is taken; shapes are antialiased by their distance to the pixel's centre.

#include <QImage>
#include <functional>
#include <initializer_list>
#include <vector>

struct CLight
{
    float r = 0;
    float g = 0;
    float b = 0;
};

inline CLight operator*(CLight c, double k)
{
    return { float(c.r * k), float(c.g * k), float(c.b * k) };
}

inline CLight operator+(CLight a, CLight b)
{
    return { a.r + b.r, a.g + b.g, a.b + b.b };
}

namespace Light {
// A colour of the hue circle: hue in turns (any real, wrapped), saturation and value 0..1.
CLight Hue(double hue, double saturation = 1, double value = 1);
CLight Rgb(int r, int g, int b);
// From a to b as t goes from 0 to 1.
CLight Mix(CLight a, CLight b, double t);
// The colour at t (0..1) of a gradient through evenly spaced stops.
CLight Ramp(std::initializer_list<CLight> stops, double t);
}

namespace Loop {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTurn = 2 * kPi;
// A number in [0, 1) fixed by (index, salt): the same on every build.
double Random(int index, int salt);
// The fractional part, in [0, 1) for negative numbers too.
double Frac(double value);
// 0 up to edge0, 1 from edge1 on, a smooth step between (edge1 < edge0 turns it round).
double Smooth(double edge0, double edge1, double value);
}

class CEffectCanvas
{
public:
    CEffectCanvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void Clear(CLight colour = {});
    // Adds light to one pixel; outside the canvas nothing happens.
    void Add(int x, int y, CLight colour);
    // Covers one pixel with `colour` by `cover` (0..1).
    void Cover(int x, int y, CLight colour, double cover);

    // A soft round light, brightest at (x, y), gone at `radius`.
    void Glow(double x, double y, double radius, CLight colour);
    // A soft line from a dim tail (x0, y0) to a bright head (x1, y1), `radius` thick.
    void Streak(
        double x0, double y0, double x1, double y1, double radius, CLight tail, CLight head);
    // A solid disc painted over what lies below it, with an antialiased edge.
    void Disc(double x, double y, double radius, CLight colour, double opacity = 1);
    // A circle's outline of `width`, added.
    void Ring(double x, double y, double radius, double width, CLight colour);
    // Every pixel := `field` at the centres of samples x samples sub-pixels, averaged;
    // coordinates are pixels, (0.5, 0.5) the centre of the top left one.
    // One sample suits smooth fields; sharp edges want more.
    void Shade(const std::function<CLight(double x, double y)>& field, int samples = 1);

    // The frame as 8-bit RGB; lights below about 3 % are dropped to black, so that what
    // should be dark stays off on a matrix.
    QImage ToImage() const;

private:
    // Calls paint(px, py, dx, dy) for every pixel within `reach` of (x, y) on both axes,
    // (dx, dy) leading from the point to the pixel's centre.
    template <typename Paint> void Around(double x, double y, double reach, Paint paint);

    int m_width;
    int m_height;
    std::vector<CLight> m_pixels;
};
