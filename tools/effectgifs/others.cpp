// The "Others" animations: colour fields, shapes and bars. Every moving term turns a whole
// number of times per loop, so the last frame leads back into the first.

#include "effectgifs.h"

#include <cmath>

using namespace Loop;

namespace {

// Smooth value noise in [0, 1] on a lattice of `cell` pixels that repeats every `period`
// pixels down the picture, so that scrolling it by the period shows the same field.
double Noise(double x, double y, double cell, int period, int salt)
{
    // Lattice rows in one period: 48 / 8 = 6. The repeat is exact only when the cell divides the
    // period, as 12, 8, 4 and 2 do for 48.
    const int rows = std::max(1, int(std::lround(period / cell)));
    const double gx = x / cell;
    const double gy = y / cell;
    const int ix = int(std::floor(gx));
    const int iy = int(std::floor(gy));
    const double fx = Smooth(0, 1, gx - ix);
    const double fy = Smooth(0, 1, gy - iy);
    auto at = [&](int i, int j) {
        // % keeps the sign of j in C++, so the second step brings rows above the picture back into
        // range: j = -1 with 6 rows gives row 5.
        const int row = ((j % rows) + rows) % rows;
        return Random(i * 131 + row, salt);
    };
    // Blends the four lattice corners around the point, first across and then down; the smoothed
    // weights hide the lattice lines.
    const double top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
    const double bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

void Plasma(CEffectCanvas& c, double phase)
{
    const double w = c.Width();
    // The centre of the round waves circles once per loop, which brings it back to its start.
    const double cx = w / 2 + w / 5 * std::cos(kTurn * phase);
    const double cy = w / 2 + w / 5 * std::sin(kTurn * phase);
    c.Shade([&](double x, double y) {
        // Four sines give v in -4..4, so v / 8 spans one whole turn of hue; adding phase carries
        // all the colours once round the circle per loop.
        const double v = std::sin(kTurn * (x / 21 + phase)) + std::sin(kTurn * (y / 17 - phase))
            + std::sin(kTurn * ((x + y) / 28 + 2 * phase))
            + std::sin(kTurn * (std::hypot(x - cx, y - cy) / 15 - phase));
        return Light::Hue(v / 8 + phase, 0.9);
    });
}

void Fire(CEffectCanvas& c, double phase)
{
    const double w = c.Width();
    const double h = c.Height();
    const int period = c.Height();
    c.Shade([&](double x, double y) {
        // Reading the field further down as time passes moves it up. The distance must be a whole
        // number of periods, here 96 pixels for a height of 48, or the loop would jump.
        const double up = y + 2 * period * phase; // the flames rise two screens per loop
        // Shifts the two coarser layers sideways by up to 1.5 pixels either way, so that the
        // flames waver instead of rising straight.
        const double bend = 3 * (Noise(x, up, 12, period, 7) - 0.5);
        // The weights 0.55, 0.3 and 0.15 add up to 1, which keeps the turbulence in 0..1 like the
        // noise itself.
        const double turbulence = 0.55 * Noise(x + bend, up, 8, period, 1)
            + 0.3 * Noise(x + bend, up, 4, period, 2) + 0.15 * Noise(x, up, 2, period, 3);
        const double height = y / h; // 1 at the bottom
        // Narrows the fire towards the sides: 1 in the middle, about 0.21 at x = 0 when the width
        // is 48. The + 2 keeps it above zero at the edge.
        const double side = 1 - std::pow(std::abs(x - w / 2) / (w / 2 + 2), 3);
        // Halfway up, with turbulence 0.5, this is 0.57 - 0.43 + 0.1, about 0.24 before the side
        // factor. Near the top it mostly falls below zero, which the clamp below turns into black.
        const double heat = (1.5 * std::pow(height, 1.4) - 0.85 * turbulence + 0.1) * side;
        return Light::Ramp(
            { {}, Light::Rgb(120, 0, 0), Light::Rgb(230, 40, 0), Light::Rgb(255, 140, 0),
                Light::Rgb(255, 220, 60), Light::Rgb(255, 255, 210) },
            std::clamp(heat, 0.0, 1.0));
    });
}

void Ripples(CEffectCanvas& c, double phase)
{
    const double w = c.Width();
    // Position as a share of the width, then the waves sent out per loop; that third number must
    // stay whole for the loop to close.
    const double sources[][3] = { { 0.3, 0.35, 2 }, { 0.72, 0.6, 3 }, { 0.4, 0.8, 1 } };
    c.Shade([&](double x, double y) {
        double height = 0;
        for (const auto& s : sources) {
            const double d = std::hypot(x - s[0] * w, y - s[1] * w);
            // Crests lie 12 pixels apart and travel outwards because the phase is subtracted; a
            // wave has lost half its height 14 pixels from its source.
            height += std::cos(kTurn * (d / 12 - s[2] * phase)) / (1 + d / 14);
        }
        return Light::Ramp({ Light::Rgb(0, 10, 60), Light::Rgb(0, 60, 180),
                               Light::Rgb(20, 180, 255), Light::Rgb(230, 255, 255) },
            0.45 + 0.4 * height);
    });
}

void Stripes(CEffectCanvas& c, double phase)
{
    const CLight colours[] = { Light::Rgb(255, 0, 60), Light::Rgb(255, 200, 0),
        Light::Rgb(0, 230, 120), Light::Rgb(30, 90, 255) };
    c.Shade(
        [&](double x, double y) {
            // Bands repeat every 12 pixels of x + y. Four bands per loop is also one full round of
            // the four colours, so both the edges and the colours match at the seam.
            const double u = (x + y) / 12 - 4 * phase; // four bands a loop
            const double band = Frac(u);
            // Frac makes this work for negative u as well: u = -0.5 gives Frac(-0.125) * 4 = 3.5,
            // hence colour 3.
            const int index = int(std::floor(Frac(u / 4) * 4)) % 4;
            // Fades in over the first 6 % of a band and out between 70 % and 78 %; the rest stays
            // black as a gap between the colours.
            return colours[index] * (Smooth(0.0, 0.06, band) * Smooth(0.78, 0.7, band));
        },
        2);
}

void Checker(CEffectCanvas& c, double phase)
{
    const double cx = c.Width() / 2.0;
    const double cy = c.Height() / 2.0;
    // Half a turn a loop: a checker turned by half a turn about a corner is itself again.
    const double angle = kPi * phase;
    // The squares breathe between 8 and 12 pixels.
    const double size = 10 + 2 * std::sin(kTurn * phase);
    const CLight a = Light::Hue(phase);
    // Half a hue turn away from the first colour, so the two remain opposites while both go round
    // the circle.
    const CLight b = Light::Hue(phase + 0.5);
    c.Shade(
        [&](double x, double y) {
            const double u = ((x - cx) * std::cos(angle) + (y - cy) * std::sin(angle)) / size;
            const double v = (-(x - cx) * std::sin(angle) + (y - cy) * std::cos(angle)) / size;
            // The product changes sign at each whole u or v, which makes the checker: (0.5, 0.5)
            // gives 1 and colour b, (1.5, 0.5) gives -1 and colour a. Close to a line it is near
            // 0, where the mix softens the edge.
            const double s = std::sin(kPi * u) * std::sin(kPi * v);
            return Light::Mix(a, b, Smooth(-0.12, 0.12, s));
        },
        2);
}

void BouncingBall(CEffectCanvas& c, double phase)
{
    const double w = c.Width();
    const double floor = c.Height() - 4.5;
    const double r = 7;
    // Position as a pure function of time, so earlier positions can be asked for without stored
    // state. The ball is at the left for p = 0, at the right for 0.5, and touches the floor at 0,
    // 1/3 and 2/3.
    auto at = [&](double p) {
        const double across = 1 - std::abs(2 * Frac(p) - 1); // there and back once a loop
        return std::pair(
            r + 1 + (w - 2 * r - 2) * across, floor - r - 24 * std::abs(std::sin(kPi * 3 * p)));
    };
    const CLight colours[]
        = { Light::Rgb(255, 30, 30), Light::Rgb(40, 255, 60), Light::Rgb(40, 120, 255) };
    // The colour index steps at 1/3 and 2/3, the very moments the ball meets the floor, so it
    // changes colour on the bounce.
    const CLight ball = colours[int(phase * 3) % 3];
    c.Streak(0, floor + 2.5, w, floor + 2.5, 0.8, Light::Rgb(70, 70, 90), Light::Rgb(70, 70, 90));
    const auto [x, y] = at(phase);
    // 0 on the floor, 1 at the top of a bounce; the light on the ground shrinks from radius 8 to 4
    // and dims as the ball rises.
    const double high = (floor - r - y) / 24;
    c.Glow(x, floor + 1.5, 8 - 4 * high, Light::Rgb(60, 60, 70) * (0.8 - 0.6 * high));
    // Oldest ghost first, since a disc covers what lies below it: the newer ghosts and then the
    // ball must end up on top. The phase may go below 0 here, which Frac and the sine both accept.
    for (int ghost = 4; ghost >= 1; --ghost) {
        const auto [gx, gy] = at(phase - ghost * 0.012);
        c.Disc(gx, gy, r, ball * (0.5 - 0.1 * ghost), 0.5);
    }
    c.Disc(x, y, r, ball);
    // The highlight has to follow the ball's disc, which would otherwise paint over it.
    c.Glow(x - 2.3, y - 2.3, 3.5, Light::Rgb(255, 255, 255) * 0.7);
}

void Metaballs(CEffectCanvas& c, double phase)
{
    const double w = c.Width();
    struct CBlob
    {
        double x, y;
        double r;
    };
    CBlob blobs[5];
    for (int i = 0; i < 5; ++i) {
        // Whole turns per loop, 1 or 2 across and 1 to 3 down; the differing pairs keep the blobs
        // from moving as a group.
        const int fx = 1 + i % 2;
        const int fy = 1 + (i + 1) % 3;
        blobs[i] = { w / 2 + w * 0.3 * std::sin(kTurn * (phase * fx + Random(i, 1))),
            w / 2 + w * 0.3 * std::cos(kTurn * (phase * fy + Random(i, 2))),
            4.5 + 2.5 * Random(i, 3) };
    }
    c.Shade(
        [&](double x, double y) {
            double field = 0;
            // A blob alone gives about 1 at distance r (r = 6: 36 / 36.5), so the outline lies
            // near its radius. Between two blobs the shares add up and the shapes flow together.
            // The 0.5 avoids dividing by zero at a blob's centre.
            for (const CBlob& b : blobs)
                field += b.r * b.r / (std::pow(x - b.x, 2) + std::pow(y - b.y, 2) + 0.5);
            const double inside = Smooth(0.85, 1.1, field);
            const CLight core = Light::Ramp(
                { Light::Rgb(255, 40, 120), Light::Rgb(255, 130, 0), Light::Rgb(255, 240, 90) },
                std::clamp((field - 1) / 3, 0.0, 1.0));
            // Outside the outline a violet haze grows with the field and is full from about 1.67;
            // the core runs from pink at field 1 to yellow at 4.
            return Light::Mix(Light::Rgb(70, 0, 110) * std::min(1.0, field * 0.6), core, inside);
        },
        2);
}

void Aurora(CEffectCanvas& c, double phase)
{
    const double w = c.Width();
    const double h = c.Height();
    // Two folded curtains, each with a bright green lower edge fading up into violet.
    const double bases[] = { 0.62, 0.4 };
    c.Shade([&](double x, double y) {
        CLight sum;
        for (int k = 0; k < 2; ++k) {
            const double edge = h * bases[k] + 4 * std::sin(kTurn * (x / 48 + phase + 0.3 * k))
                + 2.5 * std::sin(kTurn * (x / 19 - (k + 1) * phase));
            // Brightness along the curtain, from 0.35 to 1. The factor 1 - 2 * k is 1 for the
            // first curtain and -1 for the second, so their folds drift in opposite directions.
            const double fold = 0.35
                + 0.65
                    * std::pow(
                        0.5 + 0.5 * std::sin(kTurn * (x / 26 + (1 - 2 * k) * phase + 0.5 * k)),
                        1.5);
            // The inner sine shifts the fine rays by up to one spacing, 4.3 pixels, to either side
            // and back within the loop.
            const double rays = 0.8 + 0.2 * std::sin(kTurn * (x / 4.3 + std::sin(kTurn * phase)));
            const double above = edge - y;
            // Both branches give 1 at the edge itself, so there is no step. Upwards the light
            // fades slowly, over 9 or 6 pixels; downwards it is nearly gone after 3, where exp(-3)
            // is 0.05.
            const double curtain
                = above >= 0 ? std::exp(-above / (9 - 3 * k)) : std::exp(-above * above / 3);
            const CLight colour = Light::Ramp(
                { Light::Rgb(60, 255, 120), Light::Rgb(0, 200, 190), Light::Rgb(150, 40, 255) },
                std::clamp(above / 16, 0.0, 1.0));
            sum = sum + colour * (curtain * fold * rays * (k == 0 ? 1.0 : 0.6));
        }
        // Depends on the pixel and not on the phase, so the stars stand still.
        const double star = Random(int(x) + int(y) * int(w), 9) > 0.985 ? 0.25 : 0;
        return sum + Light::Rgb(200, 210, 255) * star;
    });
}

void Equalizer(CEffectCanvas& c, double phase)
{
    const int bars = 8;
    const double width = c.Width() / double(bars);
    const double h = c.Height();
    // Stays within 0.12..1, so a bar has at least a little light and does not outgrow the column.
    // The absolute sines repeat over whole turns, so a negative p works too.
    auto level = [&](int bar, double p) {
        const double a = std::abs(std::sin(kTurn * (p * (1 + bar % 3) + Random(bar, 1))));
        const double b = std::abs(std::sin(kTurn * (p * (2 + bar % 2) + Random(bar, 2))));
        return 0.12 + 0.88 * std::pow(0.6 * a + 0.4 * b, 1.3);
    };
    const double segment = 3; // pixels a lamp, with a dark line under it
    const int lamps = int(h / segment);
    for (int bar = 0; bar < bars; ++bar) {
        const int lit = int(std::lround(level(bar, phase) * lamps));
        double peak = 0; // the highest level of the last moments, falling slowly
        for (int back = 0; back <= 12; ++back) {
            const double s = back * 0.02;
            // Older levels count less by 6 * s * s: one from 0.1 of a loop ago has dropped by
            // 0.06, about one lamp of 16. Asking level again instead of keeping a peak lets the
            // first frame see the end of the loop.
            peak = std::max(peak, level(bar, phase - s) - 6 * s * s);
        }
        const int peakLamp = std::max(lit, int(std::lround(peak * lamps)));
        for (int lamp = 0; lamp < lamps; ++lamp) {
            const bool on = lamp < lit;
            // A peak above the bar shows as two white lamps: lit = 5 and peakLamp = 8 light lamps
            // 0 to 4 in colour and 7 and 8 in white. When the peak equals the bar, its top lamp
            // keeps its own colour.
            const bool top = lamp == peakLamp - 1 || (lamp == peakLamp && peakLamp > lit);
            if (!on && !top)
                continue;
            const CLight colour = top && !on
                ? Light::Rgb(255, 255, 255)
                : Light::Ramp(
                    { Light::Rgb(0, 255, 60), Light::Rgb(255, 230, 0), Light::Rgb(255, 20, 0) },
                    double(lamp) / (lamps - 1));
            // Lamp 0 is at the bottom: for a height of 48 it fills rows 45 and 46 and leaves 47
            // dark.
            const int y0 = int(h - (lamp + 1) * segment);
            for (int y = y0; y < y0 + int(segment) - 1; ++y)
                for (int x = int(bar * width) + 1; x < int((bar + 1) * width) - 1; ++x)
                    c.Add(x, y, colour);
        }
    }
}

void Scanner(CEffectCanvas& c, double phase)
{
    const double w = c.Width();
    const double h = c.Height();
    auto sweep = [](double p, double length) { // slows at the ends like a swinging lamp
        return (0.5 - 0.5 * std::cos(kTurn * p)) * length;
    };
    // Draws the current position and 14 earlier ones; the last is at 0.78^14, about 3 % of the
    // brightness. The light adds up, so the bars look brightest where they slow down to turn.
    for (int trail = 14; trail >= 0; --trail) {
        const double back = trail * 0.012;
        const double fade = std::pow(0.78, trail);
        const double x = 2 + sweep(phase - back, w - 4);
        // Two sweeps per loop, begun a quarter sweep later, so this bar starts in the middle while
        // the other starts at the edge.
        const double y = 2 + sweep(2 * (phase - back) + 0.25, h - 4);
        c.Streak(x, 0, x, h, 2.2, Light::Rgb(255, 20, 0) * (0.8 * fade),
            Light::Rgb(255, 20, 0) * (0.8 * fade));
        c.Streak(0, y, w, y, 2.2, Light::Rgb(0, 60, 255) * (0.8 * fade),
            Light::Rgb(0, 60, 255) * (0.8 * fade));
    }
}

void Kaleidoscope(CEffectCanvas& c, double phase)
{
    const double cx = c.Width() / 2.0;
    const double cy = c.Height() / 2.0;
    const double sector = kTurn / 6;
    struct CBlob
    {
        double u, v;
        CLight colour;
    };
    CBlob blobs[4];
    // Positions are in the folded wedge, u from 6 to 19 outwards and v from 0 to 6 across; one
    // blob drawn there appears in all the sectors.
    for (int i = 0; i < 4; ++i)
        blobs[i] = { 6 + 13 * (0.5 + 0.5 * std::sin(kTurn * (phase * (1 + i % 2) + i * 0.27))),
            6 * (0.5 + 0.5 * std::sin(kTurn * (phase * (1 + i / 2) + i * 0.41))),
            Light::Hue(i * 0.25 + phase) };
    c.Shade([&](double x, double y) {
        const double r = std::hypot(x - cx, y - cy);
        // fmod keeps the sign of its input, so a full turn is added to make the angle positive. In
        // degrees, -50 becomes 310 and then 10; -10 becomes 350, then 50, which the mirror below
        // also folds to 10.
        double a = std::fmod(std::atan2(y - cy, x - cx) + kTurn, sector);
        a = std::min(a, sector - a); // mirror each sector into its half
        const double u = r * std::cos(a);
        const double v = r * std::sin(a);
        CLight sum;
        for (const CBlob& b : blobs)
            sum = sum + b.colour * std::exp(-((u - b.u) * (u - b.u) + (v - b.v) * (v - b.v)) / 9);
        // Rings 8 pixels apart move outwards by two spacings per loop.
        const double ring = 0.5 + 0.5 * std::cos(kTurn * (r / 8 - 2 * phase));
        return sum + Light::Hue(r / 40 - phase, 0.8) * (0.18 * ring);
    });
}

void Heart(CEffectCanvas& c, double phase)
{
    const double cx = c.Width() / 2.0;
    const double cy = c.Height() * 0.52;
    const double beat = Frac(phase * 2); // two heartbeats a loop, each a double pulse
    // A strong pulse at 0.06 of the beat and a second one at 0.3 with 0.6 of its strength.
    const double pulse = std::exp(-std::pow((beat - 0.06) / 0.06, 2))
        + 0.6 * std::exp(-std::pow((beat - 0.3) / 0.06, 2));
    const double scale = c.Width() * (0.3 + 0.05 * pulse);
    c.Shade(
        [&](double x, double y) {
            const double hx = (x - cx) / scale;
            // Pixel rows count downwards while the curve below has its lobes upwards, hence the
            // minus.
            const double hy = -(y - cy) / scale + 0.1;
            const double q = hx * hx + hy * hy - 1;
            const double shape = q * q * q - hx * hx * hy * hy * hy; // < 0 inside
            // The edges are given high to low so that the result is 1 inside: the middle of the
            // curve has shape near -1.
            const double inside = Smooth(0.02, -0.02, shape);
            const double shine = std::clamp(1 - std::hypot(hx + 0.45, hy - 0.45) * 0.9, 0.0, 1.0);
            const CLight body
                = Light::Mix(Light::Rgb(200, 0, 30), Light::Rgb(255, 120, 140), shine * shine);
            const double breath = 0.5 + 0.5 * std::sin(kTurn * phase * 2);
            // max holds the glow at full strength up to the outline, from where it decays; the
            // factor 1 - inside below keeps it off the body.
            const double halo
                = std::exp(-std::max(0.0, shape) * 6) * (0.1 + 0.12 * breath + 0.35 * pulse);
            return body * (inside * (0.75 + 0.25 * pulse))
                + Light::Rgb(255, 0, 60) * ((1 - inside) * halo);
        },
        2);
}

}

namespace EffectGifs {

QList<CEffectGif> Others()
{
    const QString folder = QStringLiteral("Others");
    // Name, frame count and milliseconds per frame: Plasma lasts 48 x 70 ms = 3.36 s. The size
    // stays at the default 48 x 48, which the pixel distances in the functions above are matched
    // to.
    return {
        { folder, "Plasma.gif", 48, 70, Plasma },
        { folder, "Fire.gif", 40, 60, Fire },
        { folder, "Ripples.gif", 36, 70, Ripples },
        { folder, "Stripes.gif", 40, 60, Stripes },
        { folder, "Checker.gif", 48, 70, Checker },
        { folder, "BouncingBall.gif", 60, 50, BouncingBall },
        { folder, "Metaballs.gif", 60, 70, Metaballs },
        { folder, "Aurora.gif", 48, 80, Aurora },
        { folder, "Equalizer.gif", 40, 70, Equalizer },
        { folder, "Scanner.gif", 48, 50, Scanner },
        { folder, "Kaleidoscope.gif", 60, 70, Kaleidoscope },
        { folder, "Heart.gif", 40, 50, Heart },
    };
}

}
