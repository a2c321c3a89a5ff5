/*
 * Gathers light in a floating-point pixel buffer and turns it into a picture at the end. Clear and
 * Shade overwrite the whole buffer, so they come before the shapes of a frame. Glow, Streak and
 * Ring add light, which may pass 1.0 where they overlap, while Disc blends over what is there;
 * pixels off the canvas are skipped, so shapes may hang over the edge. The levels are limited to
 * the range of a picture only in ToImage.
 */
#include "effectcanvas.h"

#include <algorithm>
#include <cmath>

namespace Light {

// Hue counts in turns and wraps, so -0.25 equals 0.75. For hue 0.25 at full saturation and value,
// h is 1.5, sector 1 and f 0.5, which gives (0.5, 1, 0).
CLight Hue(double hue, double saturation, double value)
{
    // The hue circle in six sectors, red to yellow to green to cyan to blue to magenta.
    const double h = Loop::Frac(hue) * 6;
    const double s = std::clamp(saturation, 0.0, 1.0);
    const double v = std::clamp(value, 0.0, 1.0);
    // Frac can round up to 1.0 for a tiny negative hue; h is then 6, and sector 5 with f = 1 still
    // gives red.
    const int sector = std::min(int(h), 5);
    const double f = h - sector;
    const float p = float(v * (1 - s));
    const float q = float(v * (1 - s * f));
    const float t = float(v * (1 - s * (1 - f)));
    const float w = float(v);
    switch (sector) {
    case 0:
        return { w, t, p };
    case 1:
        return { q, w, p };
    case 2:
        return { p, w, t };
    case 3:
        return { p, q, w };
    case 4:
        return { t, p, w };
    default:
        return { w, p, q };
    }
}

CLight Rgb(int r, int g, int b)
{
    return { r / 255.0f, g / 255.0f, b / 255.0f };
}

CLight Mix(CLight a, CLight b, double t)
{
    return a * (1 - t) + b * t;
}

CLight Ramp(std::initializer_list<CLight> stops, double t)
{
    const int last = int(stops.size()) - 1;
    if (last <= 0)
        return last == 0 ? *stops.begin() : CLight {};
    const double at = std::clamp(t, 0.0, 1.0) * last;
    // At t = 1 this stays on the last pair, so i + 1 is still in the list. With three stops, t =
    // 0.75 gives at = 1.5, halfway between the second and third.
    const int i = std::min(int(at), last - 1);
    return Mix(stops.begin()[i], stops.begin()[i + 1], at - i);
}

}

namespace Loop {

// The same pair gives the same number, from 0 up to but not including 1; another salt gives
// another series for the same indices.
double Random(int index, int salt)
{
    // A 32-bit integer mix (a murmur finaliser) of the two numbers.
    quint32 h = quint32(index) * 0x9E3779B1u + quint32(salt) * 0x85EBCA77u + 0x27D4EB2Fu;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h / 4294967296.0;
}

double Frac(double value)
{
    return value - std::floor(value);
}

// The edges must differ, as their gap is the divisor; edge0 above edge1 gives a falling curve.
double Smooth(double edge0, double edge1, double value)
{
    const double t = std::clamp((value - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

}

CEffectCanvas::CEffectCanvas(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_pixels(size_t(width) * size_t(height))
{
}

void CEffectCanvas::Clear(CLight colour)
{
    std::fill(m_pixels.begin(), m_pixels.end(), colour);
}

void CEffectCanvas::Add(int x, int y, CLight colour)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    CLight& pixel = m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
    pixel = pixel + colour;
}

void CEffectCanvas::Cover(int x, int y, CLight colour, double cover)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || cover <= 0)
        return;
    CLight& pixel = m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
    pixel = Light::Mix(pixel, colour, std::min(cover, 1.0));
}

// Visits the pixels of a square cut to the canvas and passes the offset of each pixel's centre
// from (x, y). A square wholly outside leaves an empty range and paints nothing.
template <typename Paint> void CEffectCanvas::Around(double x, double y, double reach, Paint paint)
{
    const int left = std::max(0, int(std::floor(x - reach)));
    const int right = std::min(m_width - 1, int(std::ceil(x + reach)));
    const int top = std::max(0, int(std::floor(y - reach)));
    const int bottom = std::min(m_height - 1, int(std::ceil(y + reach)));
    for (int py = top; py <= bottom; ++py)
        for (int px = left; px <= right; ++px)
            paint(px, py, px + 0.5 - x, py + 0.5 - y);
}

void CEffectCanvas::Glow(double x, double y, double radius, CLight colour)
{
    if (radius <= 0)
        return;
    Around(x, y, radius, [&](int px, int py, double dx, double dy) {
        // Half way to the radius fall is 0.75, and squared 0.5625, so the light fades out without
        // a hard rim.
        const double fall = 1 - (dx * dx + dy * dy) / (radius * radius);
        if (fall > 0)
            Add(px, py, colour * (fall * fall));
    });
}

void CEffectCanvas::Streak(
    double x0, double y0, double x1, double y1, double radius, CLight tail, CLight head)
{
    const double ux = x1 - x0;
    const double uy = y1 - y0;
    const double length2 = ux * ux + uy * uy;
    const double reach = std::sqrt(length2) / 2 + radius;
    Around((x0 + x1) / 2, (y0 + y1) / 2, reach, [&](int px, int py, double, double) {
        const double wx = px + 0.5 - x0;
        const double wy = py + 0.5 - y0;
        // The nearest point on the segment, 0 at the tail and 1 at the head. A streak of no length
        // takes the head's colour, which also avoids dividing by zero.
        const double t = length2 > 0 ? std::clamp((wx * ux + wy * uy) / length2, 0.0, 1.0) : 1;
        const double dx = wx - t * ux;
        const double dy = wy - t * uy;
        const double fall = 1 - (dx * dx + dy * dy) / (radius * radius);
        if (fall > 0)
            Add(px, py, Light::Mix(tail, head, t) * (fall * fall));
    });
}

void CEffectCanvas::Disc(double x, double y, double radius, CLight colour, double opacity)
{
    Around(x, y, radius + 1, [&](int px, int py, double dx, double dy) {
        // Gives a soft edge one pixel wide: full cover half a pixel inside the radius, half on it,
        // none half a pixel outside.
        const double cover = std::clamp(radius - std::hypot(dx, dy) + 0.5, 0.0, 1.0);
        Cover(px, py, colour, cover * opacity);
    });
}

void CEffectCanvas::Ring(double x, double y, double radius, double width, CLight colour)
{
    Around(x, y, radius + width + 1, [&](int px, int py, double dx, double dy) {
        const double off = std::abs(std::hypot(dx, dy) - radius);
        const double cover = std::clamp(width / 2 - off + 0.5, 0.0, 1.0);
        if (cover > 0)
            Add(px, py, colour * cover);
    });
}

void CEffectCanvas::Shade(const std::function<CLight(double x, double y)>& field, int samples)
{
    samples = std::max(1, samples);
    const double step = 1.0 / samples;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            CLight sum;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                    sum = sum + field(x + (sx + 0.5) * step, y + (sy + 0.5) * step);
            m_pixels[size_t(y) * size_t(m_width) + size_t(x)] = sum * (step * step);
        }
    }
}

QImage CEffectCanvas::ToImage() const
{
    QImage image(m_width, m_height, QImage::Format_RGB32);
    auto level = [](float value) {
        const int byte = int(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
        // Levels under 8 become black, which cuts off faint rims: 0.029 gives 7 and so 0, while
        // 0.031 gives 8 and stays.
        return byte < 8 ? 0 : byte;
    };
    for (int y = 0; y < m_height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < m_width; ++x) {
            const CLight& c = m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
            line[x] = qRgb(level(c.r), level(c.g), level(c.b));
        }
    }
    return image;
}
