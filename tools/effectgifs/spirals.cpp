// The "Spirals" animations: patterns turning about the centre. Angles enter the colour
// fields only as whole multiples, so no seam runs along the negative x axis, and time only
// as whole turns per loop.

#include "effectgifs.h"

#include <cmath>

using namespace Loop;

namespace {

// Polar coordinates about the canvas centre: radius in pixels, angle in turns (0..1).
struct CPolar
{
    double r;
    // atan2 yields this between -0.5 and 0.5, with a jump of one whole turn across the negative x
    // axis. Multiplied by a whole number inside a cosine or Frac, that jump vanishes.
    double turn;
};

CPolar Polar(const CEffectCanvas& c, double x, double y)
{
    const double dx = x - c.Width() / 2.0;
    const double dy = y - c.Height() / 2.0;
    return { std::hypot(dx, dy), std::atan2(dy, dx) / kTurn };
}

// 1 inside the disc of the canvas, fading out over the last pixels of its rim.
double Rim(const CEffectCanvas& c, double r)
{
    // For a canvas 48 pixels wide the half width is 24, so the result is 1 up to r = 21.5, 0.5 at
    // 22.75 and 0 from 24 outwards.
    return std::clamp((c.Width() / 2.0 - r) / 2.5, 0.0, 1.0);
}

void Spiral(CEffectCanvas& c, double phase)
{
    c.Shade([&](double x, double y) {
        const CPolar p = Polar(c, x, y);
        // Two arms, with crests 7 pixels apart along a ray. Turn and phase share the factor 2, so
        // the arms go round once per loop, in step with the hue below.
        const double band = 0.5 + 0.5 * std::cos(kTurn * (2 * p.turn + p.r / 7 - 2 * phase));
        // The last factor darkens the innermost 2.5 pixels, where the arms and hues would crowd
        // together.
        const double light = (0.2 + 0.8 * std::pow(band, 0.8)) * std::min(1.0, p.r / 2.5);
        return Light::Hue(p.turn + p.r / 30 - phase) * light;
    });
}

void Hypnotic(CEffectCanvas& c, double phase)
{
    // The sine brings the hue back to its start at the end of the loop; it sways between 0.72 and
    // 0.88.
    const CLight colour = Light::Hue(0.8 + 0.08 * std::sin(kTurn * phase), 0.75);
    c.Shade(
        [&](double x, double y) {
            const CPolar p = Polar(c, x, y);
            const double s = std::sin(kTurn * (p.turn + p.r / 8 - 2 * phase));
            // The narrow ramp around zero turns the sine into two nearly flat tones with a soft
            // edge.
            return colour * Smooth(-0.2, 0.2, s);
        },
        2);
}

void Vortex(CEffectCanvas& c, double phase)
{
    c.Shade([&](double x, double y) {
        const CPolar p = Polar(c, x, y);
        // The logarithm makes the arms widen outwards, and the + 1 keeps it finite at the centre.
        // Along a ray, the next crest comes where r + 1 has grown by about 1.58, which is exp(1 /
        // 2.2).
        const double arms
            = 0.5 + 0.5 * std::cos(kTurn * (3 * p.turn + 2.2 * std::log(p.r + 1) - 3 * phase));
        // Full strength up to r = 6, then a linear fall to black at r = 36.
        const double depth = std::clamp(1.2 - p.r / 30, 0.0, 1.0);
        return Light::Ramp(
            { {}, Light::Rgb(150, 0, 0), Light::Rgb(255, 110, 0), Light::Rgb(255, 240, 150) },
            arms * depth);
    });
}

void Swirl(CEffectCanvas& c, double phase)
{
    c.Shade([&](double x, double y) {
        const CPolar p = Polar(c, x, y);
        // The twist depends on radius and time but not on angle, so it need not be whole to avoid
        // a seam. At r = 24 it sways between 1.0 and 3.4 turns.
        const double twist = (2.2 + 1.2 * std::sin(kTurn * phase)) * std::pow(p.r / 24, 1.5);
        // A whole phase shifts the three petals by one petal, a third of a turn, which looks the
        // same as the start.
        const double petals = std::cos(kTurn * (3 * p.turn + twist + phase));
        const CLight colour
            = Light::Mix(Light::Rgb(255, 120, 0), Light::Rgb(150, 0, 255), 0.5 + 0.5 * petals);
        return colour * (Rim(c, p.r) * (0.35 + 0.65 * std::abs(petals)));
    });
}

void Galaxy(CEffectCanvas& c, double phase)
{
    const double cx = c.Width() / 2.0;
    const double cy = c.Height() / 2.0;
    const double spin = kTurn * phase;
    c.Glow(cx, cy, 13, Light::Rgb(90, 60, 160) * 0.35);
    for (int arm = 0; arm < 2; ++arm) {
        for (int i = 0; i < 60; ++i) {
            // Random has to give the same value for the same pair in each frame, or the stars
            // would jump. The offsets 1, 5 and 9 keep the draws apart for up to four arms.
            const double along = Random(i, arm + 1);
            const double r = 2.5 + 20 * along;
            // This angle is in radians. The spin is the same at each radius, so the stars turn as
            // one body and meet their starting places when the loop closes.
            const double angle
                = arm * kPi + 2.6 * std::log(1 + r / 3) + 0.45 * (Random(i, arm + 5) - 0.5) + spin;
            const double x = cx + r * std::cos(angle);
            const double y = cy + r * std::sin(angle);
            const CLight colour
                = Light::Mix(Light::Rgb(255, 235, 180), Light::Rgb(120, 140, 255), along)
                * (0.45 + 0.55 * Random(i, arm + 9));
            c.Glow(x, y, 1.5, colour);
        }
    }
    c.Glow(cx, cy, 5, Light::Rgb(255, 245, 220));
}

void Pinwheel(CEffectCanvas& c, double phase)
{
    c.Shade(
        [&](double x, double y) {
            const CPolar p = Polar(c, x, y);
            if (p.r < 2.5)
                return Light::Rgb(255, 255, 255);
            // The whole part is the blade number, 0 to 5, and the fraction the place across it.
            // With turn 0.3, r = 6 and phase 0 this is 0.4 * 6 = 2.4: blade 2, 0.4 of the way
            // across.
            const double blade = Frac(p.turn + p.r / 60 + phase) * 6;
            const double edge = Frac(blade);
            const double light = Smooth(0.0, 0.08, edge) * Smooth(1.0, 0.85, edge);
            return Light::Hue(std::floor(blade) / 6) * (light * Rim(c, p.r));
        },
        2);
}

void Helix(CEffectCanvas& c, double phase)
{
    const double cx = c.Width() / 2.0;
    const double span = c.Width() * 0.3;
    // The overrun of 2 pixels at both ends keeps the strands from thinning out at the canvas
    // edges.
    for (double y = -2; y < c.Height() + 2; y += 0.75) {
        const double a = kTurn * (y / 32 - phase);
        const double xa = cx + span * std::sin(a);
        // Mirroring puts this strand half a turn from the first, so its brightness below uses 1 -
        // za: one strand is bright where the other is dim.
        const double xb = cx - span * std::sin(a);
        const double za = 0.5 + 0.5 * std::cos(a);
        c.Glow(xa, y, 1.8, Light::Rgb(0, 220, 255) * (0.2 + 0.6 * za));
        c.Glow(xb, y, 1.8, Light::Rgb(255, 40, 180) * (0.2 + 0.6 * (1 - za)));
    }
    for (double y = 0; y < c.Height() + 8; y += 8) { // the rungs, scrolling with the strands
        // Four steps of 8 pixels per loop equal the 32 pixels the strands travel, so rungs stay
        // attached. At phase 0.125 they lie at -4, 4, 12 and so on; at each wrap a rung takes its
        // neighbour's place.
        const double ry = y + Frac(phase * 4) * 8 - 8;
        const double a = kTurn * (ry / 32 - phase);
        const double xa = cx + span * std::sin(a);
        const double xb = cx - span * std::sin(a);
        c.Streak(
            xa, ry, xb, ry, 0.9, Light::Rgb(0, 120, 140) * 0.5, Light::Rgb(140, 20, 100) * 0.5);
    }
}

void Tunnel(CEffectCanvas& c, double phase)
{
    c.Shade(
        [&](double x, double y) {
            const CPolar p = Polar(c, x, y);
            // Depth grows towards the centre, and 0.6 keeps it finite there. As phase rises, a
            // ring of constant depth moves outwards.
            const double depth = 16 / (p.r + 0.6) + 2 * phase;
            // Depth gains 2 per loop, so its half gains a whole 1 here and in the hue; an odd gain
            // would break the loop.
            const double around = 4 * p.turn + 0.5 * depth;
            const double tile = std::sin(kTurn * depth) * std::sin(kTurn * around);
            const double fade = std::clamp(p.r / 16, 0.0, 1.0);
            return Light::Hue(0.5 * depth) * ((0.15 + 0.85 * Smooth(-0.15, 0.15, tile)) * fade);
        },
        2);
}

void Sunflower(CEffectCanvas& c, double phase)
{
    const double cx = c.Width() / 2.0;
    const double cy = c.Height() / 2.0;
    const double golden = kPi * (3 - std::sqrt(5.0));
    for (int n = 1; n < 160; ++n) {
        const double r = 2.3 * std::sqrt(double(n));
        // The radius grows with n, so the first dot outside ends the loop. At width 48 the limit
        // is 22.5: n = 95 gives 22.42 and is drawn, n = 96 gives 22.54 and stops.
        if (r > c.Width() / 2.0 - 1.5)
            break;
        const double angle = n * golden + kTurn * phase;
        // The wave is 12 pixels long and moves two lengths outwards per loop, the same 24 pixels
        // as the hue below.
        const double pulse = 0.5 + 0.5 * std::sin(kTurn * (r / 12 - 2 * phase));
        c.Glow(cx + r * std::cos(angle), cy + r * std::sin(angle), 2.0 + 0.9 * pulse,
            Light::Hue(r / 24 - phase, 0.85) * (0.6 + 0.5 * pulse));
    }
}

void Whirlpool(CEffectCanvas& c, double phase)
{
    c.Shade([&](double x, double y) {
        const CPolar p = Polar(c, x, y);
        // Five arms and two phases turn the pattern by two fifths of a turn per loop, which maps
        // arms onto arms. The plus sign draws the crests inwards.
        const double swirl
            = 0.5 + 0.5 * std::cos(kTurn * (5 * p.turn + 3.2 * std::log(p.r + 1) + 2 * phase));
        const CLight water
            = Light::Mix(Light::Rgb(0, 20, 90), Light::Rgb(0, 90, 200), std::min(1.0, p.r / 24));
        const CLight foam = Light::Rgb(200, 250, 255) * std::pow(swirl, 6);
        return (water + foam) * std::clamp((p.r - 1.5) / 5, 0.0, 1.0);
    });
}

void Archimedes(CEffectCanvas& c, double phase)
{
    const double cx = c.Width() / 2.0;
    const double cy = c.Height() / 2.0;
    const double turns = 4.5;
    const double pitch = (c.Width() / 2.0 - 2) / turns; // pixels per turn
    for (double a = 0; a < turns;) {
        const double r = pitch * a;
        const double angle = kTurn * (a - phase);
        c.Glow(cx + r * std::cos(angle), cy + r * std::sin(angle), 1.7,
            Light::Hue(a / turns + phase) * 0.85);
        // The step shrinks as the radius grows, to keep the dots evenly spaced: at r = 10 it is
        // about 0.0064 turn. The lower bound of 1 avoids a division by zero at the centre.
        a += 0.4 / (kTurn * std::max(r, 1.0)); // about 0.4 pixel along the line
    }
}

void Twister(CEffectCanvas& c, double phase)
{
    const CLight faces[] = { Light::Rgb(255, 40, 40), Light::Rgb(255, 220, 0),
        Light::Rgb(0, 220, 255), Light::Rgb(220, 0, 255) };
    const double cx = c.Width() / 2.0;
    const double half = c.Width() * 0.26;
    c.Shade(
        [&](double x, double y) {
            const double a
                = kTurn * phase + 1.6 * std::sin(kTurn * (y / c.Height() + phase)) + y / 14;
            for (int k = 0; k < 4; ++k) {
                const double a0 = a + k * kPi / 2;
                const double x0 = cx + half * std::sin(a0);
                const double x1 = cx + half * std::sin(a0 + kPi / 2);
                // A face whose right corner lies left of its left corner is turned away and
                // skipped. The half-open range gives a shared corner to one face.
                if (x1 > x0 && x >= x0 && x < x1) { // a face turned to the viewer
                    // A face seen square on is half * sqrt(2) wide and gets light 1; one seen edge
                    // on falls towards 0.3.
                    const double light = 0.3 + 0.7 * (x1 - x0) / (half * std::sqrt(2.0));
                    return faces[k] * light;
                }
            }
            return CLight {};
        },
        2);
}

}

namespace EffectGifs {

// The rows share one folder, so each file name must be unique. Each function draws one phase and
// keeps no state between calls.
QList<CEffectGif> Spirals()
{
    const QString folder = QStringLiteral("Spirals");
    return {
        { folder, "Spiral.gif", 40, 70, Spiral },
        { folder, "Hypnotic.gif", 32, 70, Hypnotic },
        { folder, "Vortex.gif", 36, 70, Vortex },
        { folder, "Swirl.gif", 60, 60, Swirl },
        { folder, "Galaxy.gif", 60, 70, Galaxy },
        { folder, "Pinwheel.gif", 36, 70, Pinwheel },
        { folder, "Helix.gif", 32, 70, Helix },
        { folder, "Tunnel.gif", 40, 60, Tunnel },
        { folder, "Sunflower.gif", 60, 70, Sunflower },
        { folder, "Whirlpool.gif", 40, 70, Whirlpool },
        { folder, "Archimedes.gif", 40, 60, Archimedes },
        { folder, "Twister.gif", 48, 60, Twister },
    };
}

}
