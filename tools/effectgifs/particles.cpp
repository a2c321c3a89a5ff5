// The "Particles" animations: many small lights, each on its own loop. A particle's age is
// Frac(phase x cycles + start), with a whole number of cycles in the animation, so it comes
// back where it began on the last frame.

#include "effectgifs.h"

#include <cmath>

using namespace Loop;

namespace {

// The age of particle `i` living `cycles` lives per loop, in [0, 1).
double Age(double phase, int cycles, int i, int salt)
{
    // With 3 cycles and a start of 0.8, phase 0.5 gives Frac(2.3) = 0.3. The start offsets spread
    // the particles over their lives, so they do not all begin together.
    return Frac(phase * cycles + Random(i, salt));
}

void Sparks(CEffectCanvas& c, double phase)
{
    const double cx = c.Width() / 2.0;
    const double cy = c.Height() * 0.42;
    for (int i = 0; i < 36; ++i) {
        const double angle = Random(i, 2) * kTurn;
        const double speed = 12 + 14 * Random(i, 3);
        auto at = [&](double age) {
            // Fast at first, then slowing: half the life covers 75 % of the way. The 14 * age *
            // age below is the pull downwards.
            const double travel = speed * (1 - (1 - age) * (1 - age));
            return std::pair(
                cx + travel * std::cos(angle), cy + travel * std::sin(angle) + 14 * age * age);
        };
        const double age = Age(phase, 3, i, 1);
        const auto [x, y] = at(age);
        // The tail is where the spark was 0.09 of a life earlier. Without the lower limit a
        // newborn spark would get a tail on the far side of the centre.
        const auto [tx, ty] = at(std::max(0.0, age - 0.09));
        // White-hot to red over the life, with the brightness reaching 0 at its end, which hides
        // the jump back to the centre.
        const CLight colour = Light::Ramp({ Light::Rgb(255, 255, 230), Light::Rgb(255, 220, 60),
                                              Light::Rgb(255, 120, 10), Light::Rgb(200, 30, 0) },
                                  age)
            * std::pow(1 - age, 1.2);
        c.Streak(tx, ty, x, y, 2.0, colour * 0.25, colour);
    }
    const double flicker = 0.75 + 0.25 * std::sin(phase * kTurn * 6);
    c.Glow(cx, cy, 6.5 * flicker, Light::Rgb(255, 240, 180));
}

void Rain(CEffectCanvas& c, double phase)
{
    const double w = c.Width();
    const double h = c.Height();
    for (int i = 0; i < 30; ++i) {
        // 2, 3 or 4 falls per loop, as Random stays below 1. Faster drops are also longer and
        // brighter and so seem nearer.
        const int speed = 2 + int(Random(i, 2) * 3);
        const double length = 2.5 + 2 * speed;
        // Runs from -3 to h + length + 3: the drop's head starts above the picture and its tail
        // has left the bottom before it starts again.
        const double y = Age(phase, speed, i, 1) * (h + length + 6) - 3;
        // Moves 0.3 pixels sideways per row, the same slant as the streak, and wraps round the
        // width so that drops leaving on the right come back on the left.
        const double x = Frac((Random(i, 3) * w + 0.3 * y) / w) * w;
        const CLight colour = Light::Rgb(110, 170, 255) * (0.45 + 0.2 * speed);
        c.Streak(x - 0.3 * length, y - length, x, y, 1.5, colour * 0.1, colour);
        if (y > h - 1) { // the splash where it hits the ground
            // Starts at 0 as the head reaches the last row and stays below 1 until the drop
            // restarts, so the ring's light does not turn negative. The ring sits on the bottom
            // edge and shows its upper half.
            const double splash = (y - h + 1) / (length + 6);
            c.Ring(x, h - 0.5, 1 + 3 * splash, 1, colour * (0.6 * (1 - splash)));
        }
    }
}

void Snow(CEffectCanvas& c, double phase)
{
    for (int i = 0; i < 34; ++i) {
        // One or two falls per loop. The faster flakes are drawn larger and brighter, which gives
        // two layers of depth.
        const int fall = 1 + int(Random(i, 2) * 2);
        const double size = fall == 1 ? 2.0 + 0.6 * Random(i, 5) : 3.0 + 0.8 * Random(i, 5);
        const double y = Age(phase, fall, i, 1) * (c.Height() + 6) - 3;
        const int sway = 1 + int(Random(i, 4) * 2);
        const double x
            = Random(i, 3) * c.Width() + 2.5 * std::sin(kTurn * (phase * sway + Random(i, 6)));
        c.Glow(x, y, size, Light::Rgb(225, 235, 255) * (fall == 1 ? 0.6 : 1.0));
    }
}

void Fireworks(CEffectCanvas& c, double phase)
{
    const double w = c.Width();
    const double h = c.Height();
    const double hues[] = { 0.0, 0.58, 0.14, 0.8 };
    for (int shell = 0; shell < 4; ++shell) {
        // Shells start a quarter of a loop apart, plus up to 0.1 of random delay. Frac turns the
        // negative times into the end of the previous round.
        const double life = Frac(phase - shell / 4.0 - 0.1 * Random(shell, 1));
        const double bx = w * (0.25 + 0.5 * Random(shell, 2));
        const double by = h * (0.22 + 0.2 * Random(shell, 3));
        const double rise = 0.12;
        if (life < rise) { // the rocket going up
            const double u = life / rise;
            // The rocket slows towards the burst height: h at u = 0, by at u = 1, where the burst
            // takes over.
            const double y = h - (h - by) * (1 - (1 - u) * (1 - u));
            c.Streak(bx, y + 5, bx, y, 1.1, {}, Light::Rgb(255, 200, 120) * 0.8);
            continue;
        }
        // The burst lasts half the loop after the rise of 0.12, so life 0.37 is age 0.5. From life
        // 0.62 on the shell is dark.
        const double age = (life - rise) / 0.5;
        if (age >= 1)
            continue;
        if (age < 0.15)
            c.Glow(bx, by, 8 * (1 - age / 0.15), Light::Rgb(255, 255, 235) * 0.8);
        const CLight hue = Light::Hue(hues[shell], 0.9);
        for (int i = 0; i < 20; ++i) {
            // Sparks sit 18 degrees apart, shifted by up to 9, so the ring is even without looking
            // drawn with a ruler.
            const double angle = kTurn * (i + 0.5 * Random(i, shell + 10)) / 20;
            const double speed = 16 + 6 * Random(i, shell + 20);
            auto at = [&](double a) {
                // Most of the way is covered early: 82 % at half the age. The power needs 1 - a
                // not to be negative, which the check for age >= 1 above ensures.
                const double travel = speed * (1 - std::pow(1 - a, 2.5));
                return std::pair(
                    bx + travel * std::cos(angle), by + travel * std::sin(angle) + 9 * a * a);
            };
            const auto [x, y] = at(age);
            const auto [tx, ty] = at(std::max(0.0, age - 0.12));
            // Late sparks flicker between 0.2 and 1, out of step through i * 2.1. This need not
            // fit the loop, because the spark has faded out by age 1.
            const double twinkle = age > 0.6 ? 0.6 + 0.4 * std::sin(i * 2.1 + age * 40) : 1;
            // White at the burst, the shell's own hue from a third of the age on.
            const CLight colour = Light::Mix(Light::Rgb(255, 255, 255), hue, std::min(1.0, age * 3))
                * (std::pow(1 - age, 0.8) * twinkle);
            c.Streak(tx, ty, x, y, 2.0, colour * 0.2, colour);
        }
    }
}

void Bubbles(CEffectCanvas& c, double phase)
{
    const double h = c.Height();
    for (int i = 0; i < 13; ++i) {
        const double r = 2.2 + 3.2 * Random(i, 2);
        // Small bubbles rise twice per loop, large ones once.
        const int rise = r < 3.5 ? 2 : 1;
        // Starts at h + r + 1 and ends at -r - 1, so a bubble of any size is past the edge when it
        // jumps back.
        const double y = h + r + 1 - Age(phase, rise, i, 1) * (h + 2 * r + 2);
        const double x = Random(i, 3) * (c.Width() - 2 * r) + r
            + 1.8 * std::sin(kTurn * (phase * 3 + Random(i, 4)));
        const CLight colour = Light::Hue(0.48 + 0.2 * Random(i, 5), 0.7);
        // A faint filling, the bright rim and a white spot to the upper left make the bubble look
        // round.
        c.Glow(x, y, r, colour * 0.18);
        c.Ring(x, y, r, 1.4, colour * 0.9);
        c.Glow(x - r * 0.4, y - r * 0.4, 1.4, Light::Rgb(255, 255, 255) * 0.8);
    }
}

void Twinkle(CEffectCanvas& c, double phase)
{
    for (int i = 0; i < 30; ++i) {
        const double x = 1 + Random(i, 1) * (c.Width() - 2);
        const double y = 1 + Random(i, 2) * (c.Height() - 2);
        const int times = 1 + int(Random(i, 3) * 3);
        // The negative half of the sine is cut off, so a star rests for half of its cycle; the
        // cube below turns the rest into a short flash.
        const double s = std::max(0.0, std::sin(kTurn * (phase * times + Random(i, 4))));
        const double light = std::pow(s, 3);
        const double tint = Random(i, 5);
        const CLight colour = tint < 0.33 ? Light::Rgb(255, 250, 220)
            : tint < 0.66                 ? Light::Rgb(200, 220, 255)
                                          : Light::Rgb(255, 255, 255);
        // A resting star keeps 15 % of its colour and so does not go out.
        c.Glow(x, y, 1.8 + 1.6 * light, colour * (0.15 + 0.85 * light));
        // The arms grow with the light, from 1.5 pixels at the threshold to 5 at full brightness.
        if (light > 0.3) { // the cross of a bright star
            const double arm = 5 * light;
            c.Streak(x - arm, y, x + arm, y, 1.0, colour * (0.5 * light), colour * (0.5 * light));
            c.Streak(x, y - arm, x, y + arm, 1.0, colour * (0.5 * light), colour * (0.5 * light));
        }
    }
}

void Confetti(CEffectCanvas& c, double phase)
{
    for (int i = 0; i < 28; ++i) {
        const int fall = 1 + int(Random(i, 2) * 2);
        const double y = Age(phase, fall, i, 1) * (c.Height() + 8) - 4;
        const double x
            = Random(i, 3) * c.Width() + 3 * std::sin(kTurn * (phase * 2 + Random(i, 4)));
        // A turning piece of paper, imitated by length and brightness: flat on it is 2 pixels to
        // either side and fully bright, edge on 0.4 and 45 %. The 2 + fall turns are a whole
        // number, as the loop needs.
        const double spin = std::cos(kTurn * (phase * (2 + fall) + Random(i, 5)));
        const double tilt = Random(i, 6) * kPi;
        const double half = 0.4 + 1.6 * std::abs(spin);
        const double dx = half * std::cos(tilt);
        const double dy = half * std::sin(tilt);
        const CLight colour = Light::Hue(Random(i, 7)) * (0.45 + 0.55 * std::abs(spin));
        c.Streak(x - dx, y - dy, x + dx, y + dy, 1.8, colour, colour);
    }
}

void Meteors(CEffectCanvas& c, double phase)
{
    for (int i = 0; i < 26; ++i) { // the sky behind
        const double s = 0.5 + 0.5 * std::sin(kTurn * (phase * 2 + Random(i, 13)));
        c.Glow(Random(i, 11) * c.Width(), Random(i, 12) * c.Height(), 1.6,
            Light::Rgb(180, 190, 255) * (0.15 + 0.25 * s));
    }
    // Nearly a unit vector (0.61 + 0.38 = 0.99), so travel and tail below are in pixels. It points
    // down and to the left.
    const double dx = -0.78;
    const double dy = 0.62;
    for (int m = 0; m < 5; ++m) {
        // The meteors start about a fifth of a loop apart and cross in 0.4 of it; dividing makes
        // life run from 0 to 1 during the crossing.
        const double life = Frac(phase - m / 5.0 - 0.08 * Random(m, 1)) / 0.4;
        if (life >= 1)
            continue;
        // Starts between 0.45 and 1.2 of the width, partly outside on the right, because the
        // flight goes some 58 pixels to the left.
        const double sx = c.Width() * (0.45 + 0.75 * Random(m, 2));
        const double sy = -6 + 14 * Random(m, 3);
        const double travel = 75 * life;
        const double x = sx + dx * travel;
        const double y = sy + dy * travel;
        // Zero at both ends of the flight, so a meteor neither appears nor vanishes abruptly.
        const double light = std::sin(kPi * life);
        const CLight head = Light::Rgb(230, 240, 255) * light;
        const double tail = 9 + 8 * light;
        c.Streak(x - dx * tail, y - dy * tail, x, y, 2.0, Light::Rgb(40, 60, 200) * (0.25 * light),
            head);
        c.Glow(x, y, 3.2, head * 0.7);
    }
}

void Fireflies(CEffectCanvas& c, double phase)
{
    const double cx = c.Width() / 2.0;
    const double cy = c.Height() / 2.0;
    for (int i = 0; i < 11; ++i) {
        // Whole turns, 1 or 2 across and 1 to 3 down, give closed winding paths that stay 5 pixels
        // inside the edges.
        const int fx = 1 + int(Random(i, 1) * 2);
        const int fy = 1 + int(Random(i, 2) * 3);
        const double x = cx + (cx - 5) * std::sin(kTurn * (phase * fx + Random(i, 3)));
        const double y = cy + (cy - 5) * std::sin(kTurn * (phase * fy + Random(i, 4)));
        const int blinks = 2 + int(Random(i, 5) * 2);
        // Squaring the positive half of the sine gives soft, separate blinks; the 0.1 added below
        // keeps the firefly faintly visible between them.
        const double pulse
            = std::pow(std::max(0.0, std::sin(kTurn * (phase * blinks + Random(i, 6)))), 2);
        const double light = 0.1 + 0.9 * pulse;
        c.Glow(x, y, 7, Light::Rgb(150, 230, 30) * (0.6 * light));
        c.Glow(x, y, 2.6, Light::Rgb(240, 255, 150) * light);
    }
}

void Starfield(CEffectCanvas& c, double phase)
{
    const double cx = c.Width() / 2.0;
    const double cy = c.Height() / 2.0;
    for (int i = 0; i < 56; ++i) {
        const double angle = Random(i, 1) * kTurn;
        const double depth = Age(phase, 1 + int(Random(i, 2) * 2), i, 3);
        // The power makes a star speed up as it nears the viewer. It ends 37 pixels out, beyond
        // the corner of a 48-pixel picture at about 34.
        const double r = 1 + 36 * std::pow(depth, 2.2);
        // The tail is the position at 86 % of the depth, so the streak lengthens by itself: about
        // 2 pixels halfway, 10 at the end.
        const double back = 1 + 36 * std::pow(depth * 0.86, 2.2);
        const CLight colour
            = Light::Mix(Light::Rgb(255, 255, 255), Light::Rgb(140, 170, 255), Random(i, 4))
            * std::pow(depth, 0.9);
        c.Streak(cx + back * std::cos(angle), cy + back * std::sin(angle), cx + r * std::cos(angle),
            cy + r * std::sin(angle), 0.9 + 1.3 * depth, colour * 0.3, colour);
    }
}

void Embers(CEffectCanvas& c, double phase)
{
    const double w = c.Width();
    const double h = c.Height();
    c.Shade([&](double x, double y) { // the glowing bed
        // Only the lowest 12 rows glow, from 0 at their upper edge to 1 at the bottom; squaring it
        // below keeps the transition soft.
        const double depth = std::clamp((y - (h - 12)) / 12, 0.0, 1.0);
        // Two waves run against each other across the bed, with 2 and 3 whole turns per loop, and
        // vary the light between 0.5 and 1.
        const double flicker = 0.75
            + 0.25 * std::sin(x * 0.55 + kTurn * phase * 2)
                * std::sin(x * 0.23 - kTurn * phase * 3);
        return Light::Ramp(
            { {}, Light::Rgb(160, 20, 0), Light::Rgb(255, 90, 0) }, depth * depth * flicker);
    });
    for (int i = 0; i < 26; ++i) {
        const int rise = 1 + int(Random(i, 2) * 2);
        const double age = Age(phase, rise, i, 1);
        // Rises from 2 pixels below the picture to just under its top, where the light has faded
        // to nothing.
        const double y = h + 2 - age * (h * 0.95 + 4);
        const double x
            = Random(i, 3) * w + 3 * std::sin(kTurn * (phase * 2 + Random(i, 4))) + 4 * age;
        const double flicker = 0.8 + 0.2 * std::sin(kTurn * (phase * (3 + i % 3) + Random(i, 5)));
        const CLight colour = Light::Ramp({ Light::Rgb(255, 230, 120), Light::Rgb(255, 130, 20),
                                              Light::Rgb(180, 30, 0) },
                                  age)
            * (std::pow(1 - age, 0.7) * flicker);
        c.Glow(x, y, 2.3 + 1.0 * Random(i, 6), colour);
    }
}

void Orbits(CEffectCanvas& c, double phase)
{
    const double cx = c.Width() / 2.0;
    const double cy = c.Height() / 2.0;
    const CLight colours[]
        = { Light::Rgb(40, 220, 255), Light::Rgb(255, 60, 200), Light::Rgb(255, 210, 40) };
    for (int k = 0; k < 3; ++k) {
        const double tilt = kPi * k / 3 + 0.3;
        // A point on an ellipse of 20 by 7.5 pixels, turned by tilt about the centre. The path and
        // the moving lights share it, so the lights keep to their track.
        auto at = [&](double a) {
            const double ex = 20 * std::cos(a);
            const double ey = 7.5 * std::sin(a);
            return std::pair(cx + ex * std::cos(tilt) - ey * std::sin(tilt),
                cy + ex * std::sin(tilt) + ey * std::cos(tilt));
        };
        // 96 dots lie at most about 1.3 pixels apart, close enough to read as a line.
        for (int s = 0; s < 96; ++s) { // the faint path
            const auto [x, y] = at(kTurn * s / 96);
            c.Glow(x, y, 1.0, colours[k] * 0.1);
        }
        for (int e = 0; e < 2; ++e) {
            // Two lights half a turn apart on each path, making k + 1 rounds per loop, so 1, 2 or
            // 3.
            const double a = kTurn * (phase * (k + 1) + e / 2.0 + k * 0.13);
            // The trail follows in steps of 0.07 radians; its last dot has radius 1 and 0.72^10,
            // about 4 % of the head's light.
            for (int trail = 10; trail >= 0; --trail) {
                const auto [x, y] = at(a - trail * 0.07);
                c.Glow(x, y, 2.2 - 0.12 * trail, colours[k] * (0.9 * std::pow(0.72, trail)));
            }
        }
    }
    const double beat = 0.8 + 0.2 * std::sin(kTurn * phase * 2);
    c.Glow(cx, cy, 5.5 * beat, Light::Rgb(255, 255, 255) * 0.9);
    c.Glow(cx, cy, 9, Light::Rgb(120, 140, 255) * 0.3);
}

}

namespace EffectGifs {

QList<CEffectGif> Particles()
{
    const QString folder = QStringLiteral("Particles");
    // Rows match CEffectGif in order, with the size left at its default. A frame count changes
    // smoothness and duration but not the path: Sparks lasts 36 x 60 ms = 2.16 s.
    return {
        { folder, "Sparks.gif", 36, 60, Sparks },
        { folder, "Rain.gif", 36, 60, Rain },
        { folder, "Snow.gif", 48, 80, Snow },
        { folder, "Fireworks.gif", 60, 60, Fireworks },
        { folder, "Bubbles.gif", 48, 70, Bubbles },
        { folder, "Twinkle.gif", 48, 80, Twinkle },
        { folder, "Confetti.gif", 48, 70, Confetti },
        { folder, "Meteors.gif", 50, 60, Meteors },
        { folder, "Fireflies.gif", 60, 70, Fireflies },
        { folder, "Starfield.gif", 40, 60, Starfield },
        { folder, "Embers.gif", 48, 70, Embers },
        { folder, "Orbits.gif", 48, 60, Orbits },
    };
}

}
