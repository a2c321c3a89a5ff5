/*
 * Turns the path of a preset picture into a vector drawing and renders such drawings at a chosen
 * pixel size. PresetGlyph splits the path into folder and base name, tests the folder first and
 * then the name, and returns a function that paints only when called; Draw prepares the canvas and
 * calls it. The pieces, such as discs, arrow heads and beams, work in the units of that canvas and
 * share nothing but the painter. What one piece sets as pen and brush stays set for the next, so
 * the order of calls matters. A path that matches no case ends as a dashed box.
 */
#include "glyphs.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace Glyphs {

// Every glyph draws on a 48 x 48 canvas; the picture is scaled from it.
QImage Draw(int size, bool tile, const Glyph& glyph)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Tile and glyph share this scale: at size 24 everything is halved, line widths included.
    painter.scale(size / 48.0, size / 48.0);
    if (tile) {
        QLinearGradient gradient(0, 0, 0, 48);
        gradient.setColorAt(0, kLight);
        gradient.setColorAt(1, kShade);
        painter.setPen(QPen(kFrame, 1));
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(0.5, 0.5, 47, 47), 5, 5);
    }
    // The function must not be empty, or the call throws. It starts with whatever pen and brush
    // the tile left, so a glyph sets its own.
    glyph(painter);
    return image;
}

// Round caps reach half the width past a line's end: a line of width 3 is 1.5 units longer at each
// end than its points say.
QPen Pen(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// --- glyph pieces ---------------------------------------------------------------------------

void Disc(QPainter& p, QPointF c, double r, const QColor& fill, const QColor& line)
{
    // Pen and brush stay changed afterwards, so a caller that goes on drawing must set its own
    // again. The outline is centred on the radius and adds 0.75 outside it.
    p.setPen(Pen(line, 1.5));
    p.setBrush(fill);
    p.drawEllipse(c, r, r);
}

// r is half the side of the square that the strokes cross: centre (36, 36) with r = 5 spans 31 to
// 41.
void Cross(QPainter& p, QPointF c, double r)
{
    p.setPen(Pen(QColor(200, 40, 40), 3));
    p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
    p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
}

// The angle is in radians with y pointing down: 0 points right, kPi / 2 down. It leaves the
// painter without a pen, so shafts are drawn first or the pen is set again.
void ArrowHead(QPainter& p, QPointF tip, double angle, double size, const QColor& colour)
{
    QPainterPath head;
    head.moveTo(tip);
    // The back corners lie 2.6 radians (about 149 degrees) off the pointing direction, at distance
    // size from the tip. With the tip at (41, 24), angle 0 and size 7 they land near (35, 27.6)
    // and (35, 20.4).
    head.lineTo(tip + QPointF(std::cos(angle + 2.6), std::sin(angle + 2.6)) * size);
    head.lineTo(tip + QPointF(std::cos(angle - 2.6), std::sin(angle - 2.6)) * size);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
}

// A circular arrow round c: direction 1 clockwise, -1 counter clockwise, 0 both ways.
void RotationArrow(QPainter& p, QPointF c, double r, int direction, const QColor& colour)
{
    p.setPen(Pen(colour, 3));
    p.setBrush(Qt::NoBrush);
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // Qt counts arc angles in sixteenths of a degree, hence the factor 16.
    p.drawArc(box, 30 * 16, 240 * 16);
    // The arc runs counter clockwise (screen) from 30 to 270 degrees.
    const auto at = [&](double degrees) {
        // The sine is subtracted because arc angles grow upwards while y grows downwards. For c =
        // (24, 24) and r = 17, 30 degrees gives about (38.7, 15.5).
        const double a = degrees * kPi / 180;
        return QPointF(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    };
    // Clockwise the arc ends at 30 degrees heading down and right; the other way it ends at
    // the bottom heading right.
    if (direction >= 0)
        ArrowHead(p, at(30), kPi / 3, 7, colour);
    // Both tests include 0, so a two-way arrow gets a head at each end.
    if (direction <= 0)
        ArrowHead(p, at(270), 0, 7, colour);
}

// The outline is fixed, from x 14 to 34 and y 6 to 42; only a painter transform can move or resize
// it.
void Bolt(QPainter& p, const QColor& colour)
{
    QPainterPath bolt;
    bolt.moveTo(28, 6);
    bolt.lineTo(14, 27);
    bolt.lineTo(23, 27);
    bolt.lineTo(18, 42);
    bolt.lineTo(34, 20);
    bolt.lineTo(25, 20);
    bolt.closeSubpath();
    p.setPen(Pen(kDark, 1.2));
    p.setBrush(colour);
    p.drawPath(bolt);
}

void Star(QPainter& p, QPointF c, double outer, double inner, int points, const QColor& colour)
{
    QPainterPath star;
    // Corners alternate between outer and inner radius, starting at the top. Five points give ten
    // corners, 36 degrees apart; zero points give an empty path.
    for (int i = 0; i < 2 * points; ++i) {
        const double a = -kPi / 2 + i * kPi / points;
        const double r = i % 2 ? inner : outer;
        const QPointF point(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(star);
}

// A light beam from a lamp at the top, as wide as spread (0..1) at the bottom.
void Beam(QPainter& p, double spread, double brightness)
{
    QPainterPath cone;
    cone.moveTo(20, 8);
    cone.lineTo(28, 8);
    // The foot is 36 * spread wide around x = 24: a spread of 0.6 reaches from 13.2 to 34.8.
    cone.lineTo(24 + 18 * spread, 42);
    cone.lineTo(24 - 18 * spread, 42);
    cone.closeSubpath();
    QLinearGradient gradient(0, 8, 0, 42);
    QColor top = kBeam;
    // Brightness is used as opacity and must stay within 0 to 1; the beam fades to a quarter of it
    // at the foot.
    top.setAlphaF(brightness);
    QColor bottom = kBeam;
    bottom.setAlphaF(0.25 * brightness);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.setPen(Pen(kDark, 1));
    p.setBrush(gradient);
    p.drawPath(cone);
    // Drawn after the cone, whose top at y = 8 it covers, as the lamp reaches down to 9.
    p.setBrush(kDark);
    p.drawRect(QRectF(18, 4, 12, 5));
}

// A level ramp: up (open), down (close) or up and down (double).
void Ramp(QPainter& p, int variant)
{
    // The variant numbers are those PulseVariant returns. The shapes share the base line y = 40
    // and the peak height y = 12; only the peak's x changes: 40, 8 or 24.
    QPainterPath ramp;
    ramp.moveTo(8, 40);
    if (variant == 0) {
        ramp.lineTo(40, 12);
        ramp.lineTo(40, 40);
    } else if (variant == 1) {
        ramp.lineTo(8, 12);
        ramp.lineTo(40, 40);
    } else {
        ramp.lineTo(24, 12);
        ramp.lineTo(40, 40);
    }
    ramp.closeSubpath();
    p.setPen(Pen(kDark, 1.5));
    p.setBrush(kBeam);
    p.drawPath(ramp);
}

// opening is a fraction of r: 0.45 of 18 leaves a hole of radius 8.1.
void Iris(QPainter& p, QPointF c, double r, double opening)
{
    Disc(p, c, r, kDark);
    Disc(p, c, r * opening, kBeam, kBeam.darker(140));
    // Set after the discs, since Disc replaces the pen.
    p.setPen(Pen(QColor(120, 120, 135), 1));
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3;
        // Each blade edge starts on the hole's rim and ends on the outer rim 0.6 radians (about 34
        // degrees) further round, which gives the swirl.
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * opening,
            c + QPointF(std::cos(a + 0.6), std::sin(a + 0.6)) * r);
    }
}

void Wheel(QPainter& p, QPointF c, double r, bool coloured)
{
    const QColor segments[]
        = { Qt::red, QColor(255, 170, 0), Qt::yellow, Qt::green, Qt::cyan, Qt::blue };
    p.setPen(Pen(kDark, 1.2));
    for (int i = 0; i < 6; ++i) {
        p.setBrush(coloured ? segments[i] : QColor(210, 210, 222));
        // Start and span are in sixteenths of a degree, so each of the six sectors covers 60
        // degrees.
        p.drawPie(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), i * 60 * 16, 60 * 16);
    }
    if (!coloured) {
        for (int i = 0; i < 6; ++i) {
            // Adding 30 degrees puts a hole in the middle of each sector; the negated sine below
            // follows drawPie's counter clockwise angles. This is a loop of its own because Disc
            // would replace the pen that the sectors share.
            const double a = (i * 60 + 30) * kPi / 180;
            Disc(p, c + QPointF(std::cos(a), -std::sin(a)) * r * 0.6, r * 0.2, kDark);
        }
    }
}

void Prism(QPainter& p, QPointF c, double r)
{
    QPainterPath triangle;
    triangle.moveTo(c + QPointF(0, -r));
    // 0.87 and 0.5 stand for the cosine and sine of 30 degrees, so the triangle is equilateral
    // around c. With c = (24, 24) and r = 10 the corners are (24, 14), (32.7, 29) and (15.3, 29).
    triangle.lineTo(c + QPointF(r * 0.87, r * 0.5));
    triangle.lineTo(c + QPointF(-r * 0.87, r * 0.5));
    triangle.closeSubpath();
    QLinearGradient gradient(c - QPointF(r, 0), c + QPointF(r, 0));
    gradient.setColorAt(0, QColor(170, 220, 255));
    gradient.setColorAt(1, QColor(230, 180, 255));
    p.setPen(Pen(kDark, 1.5));
    p.setBrush(gradient);
    p.drawPath(triangle);
}

// The beams of a prism: count facets in a circle (F), with one in the centre (C), or in a row (L).
void PrismFacets(QPainter& p, int count, bool centre, bool line)
{
    const QPointF c(24, 24);
    // count includes the centre facet: 5 with a centre means 4 in the ring.
    const int ring = centre ? count - 1 : count;
    if (line) {
        // The row spreads over 34 units around x = 24: three facets sit at 7, 24 and 41. The max
        // keeps a single facet from dividing by zero and puts it at 24.
        for (int i = 0; i < count; ++i)
            Disc(p, QPointF(24 + (i - (count - 1) / 2.0) * 34.0 / std::max(count - 1, 1), 24), 5,
                kBeam);
        // A row ignores centre; PresetGlyph makes the combined picture out of two calls.
        return;
    }
    if (centre)
        Disc(p, c, 6, kBeam);
    // An empty ring skips the loop, so ring is never zero as a divisor.
    for (int i = 0; i < ring; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / ring;
        Disc(p, c + QPointF(std::cos(a), std::sin(a)) * 14, 6, kBeam);
    }
}

void Bulb(QPainter& p, bool on)
{
    if (on) {
        p.setPen(Pen(kBeam.darker(120), 2));
        // Eight rays, 45 degrees apart, run from 14 to 19 units out and so leave a gap around the
        // bulb of radius 11.
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4;
            p.drawLine(QPointF(24, 20) + QPointF(std::cos(a), std::sin(a)) * 14,
                QPointF(24, 20) + QPointF(std::cos(a), std::sin(a)) * 19);
        }
    }
    Disc(p, QPointF(24, 20), 11, on ? kBeam : QColor(190, 190, 200));
    p.setPen(Pen(kDark, 1));
    p.setBrush(QColor(150, 150, 160));
    p.drawRect(QRectF(19, 31, 10, 9));
}

void Cloud(QPainter& p, const QColor& colour)
{
    p.setPen(Pen(QColor(120, 120, 135), 1));
    p.setBrush(colour);
    // The puffs overlap, and each later one hides the outlines beneath it.
    for (const QPointF& c : { QPointF(16, 28), QPointF(26, 22), QPointF(33, 29), QPointF(24, 32) })
        p.drawEllipse(c, 9, 8);
}

// Despite its name, blades is no count: three are drawn in any case. PresetGlyph passes 0 or 1,
// and 1 turns the rotor by 40 degrees and widens each blade from 8 to 12.
void Fan(QPainter& p, double blades)
{
    p.setPen(Pen(kDark, 1.2));
    p.setBrush(QColor(140, 190, 230));
    for (int i = 0; i < 3; ++i) {
        // Without save and restore the moves and turns would add up from blade to blade.
        p.save();
        p.translate(24, 24);
        p.rotate(i * 120 + blades * 40);
        p.drawEllipse(QRectF(-4, -19, 8 + blades * 4, 16));
        p.restore();
    }
    Disc(p, QPointF(24, 24), 3.5, kDark);
}

// Dots in a ring, as many as the number they stand for.
void CountDots(QPainter& p, int count)
{
    // Dots start at the top and share the circle evenly, ten of them 36 degrees apart. A count of
    // 0 draws nothing.
    for (int i = 0; i < count; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / count;
        Disc(p, QPointF(24, 24) + QPointF(std::cos(a), std::sin(a)) * 14, 3, kAccent,
            kAccent.darker(150));
    }
}

void Arrows4(QPainter& p)
{
    // Both shafts come before the heads, because ArrowHead switches the pen off. The tips lie 2
    // units past the shafts, so the heads cover the round ends.
    p.setPen(Pen(kDark, 3));
    p.drawLine(QPointF(10, 24), QPointF(38, 24));
    p.drawLine(QPointF(24, 10), QPointF(24, 38));
    ArrowHead(p, QPointF(40, 24), 0, 7, kDark);
    ArrowHead(p, QPointF(8, 24), kPi, 7, kDark);
    ArrowHead(p, QPointF(24, 8), -kPi / 2, 7, kDark);
    ArrowHead(p, QPointF(24, 40), kPi / 2, 7, kDark);
}

void Axis(QPainter& p, bool horizontal, bool vertical)
{
    p.setPen(Pen(kDark, 3));
    if (horizontal) {
        p.drawLine(QPointF(9, 24), QPointF(39, 24));
        ArrowHead(p, QPointF(41, 24), 0, 7, kDark);
        ArrowHead(p, QPointF(7, 24), kPi, 7, kDark);
    }
    if (vertical) {
        // Set again because the horizontal arrow heads have switched the pen off; without it the
        // vertical shaft would vanish when both axes are asked for.
        p.setPen(Pen(kDark, 3));
        p.drawLine(QPointF(24, 9), QPointF(24, 39));
        ArrowHead(p, QPointF(24, 7), -kPi / 2, 7, kDark);
        ArrowHead(p, QPointF(24, 41), kPi / 2, 7, kDark);
    }
}

// One colour gets a large centred disc; two or three get smaller, overlapping ones, with later
// colours on top. Further colours are ignored and an empty list draws nothing.
void ColourDiscs(QPainter& p, const QList<QColor>& colours)
{
    const QPointF centres[] = { QPointF(24, 17), QPointF(17, 29), QPointF(31, 29) };
    for (int i = 0; i < colours.size() && i < 3; ++i)
        Disc(p, colours.size() == 1 ? QPointF(24, 24) : centres[i], colours.size() == 1 ? 14 : 10,
            colours[i]);
}

void Gauge(QPainter& p)
{
    p.setPen(Pen(kDark, 2));
    p.setBrush(Qt::white);
    // The box's centre is (24, 28), where the needle starts. The needle rises at 45 degrees for
    // about 17 units, just inside the radius of 18.
    p.drawPie(QRectF(6, 10, 36, 36), 0, 180 * 16);
    p.setPen(Pen(kAccent, 3));
    p.drawLine(QPointF(24, 28), QPointF(36, 16));
}

void Dashed(QPainter& p)
{
    p.setPen(QPen(kFrame.darker(130), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(10, 10, 28, 28), 4, 4);
}

namespace {

    // Puts the part at the upper left and its level ramp at the lower right. The 48-unit canvas
    // shrinks to 28.8 units for the part and to 24 by 21.6 for the ramp.
    Glyph PulseGlyph(const Glyph& part, int variant)
    {
        // Captured by value, since the returned function runs after the arguments are gone.
        return [=](QPainter& p) {
            p.save();
            p.translate(4, 2);
            p.scale(0.6, 0.6);
            part(p);
            // Undoes the first transform, so that the ramp's scale is not multiplied by the
            // part's.
            p.restore();
            p.save();
            p.translate(22, 24);
            p.scale(0.5, 0.45);
            Ramp(p, variant);
            p.restore();
        };
    }

    // Only the end of the name counts, and case matters: "IrisPulsOp" gives 0. A name with none of
    // these endings gives 2, the ramp that goes up and down.
    int PulseVariant(const QString& base)
    {
        if (base.endsWith("Op") || base.endsWith("Open"))
            return 0;
        if (base.endsWith("Cl") || base.endsWith("Close"))
            return 1;
        return 2;
    }

}

// --- the preset catalogue -------------------------------------------------------------------

// The glyph of a rotating part, by the picture's name.
Glyph RotationGlyph(const QString& base)
{
    // Stays 0, an arrow both ways, unless the name ends in a side: "GoboRotLeft" gives -1.
    int direction = 0;
    if (base.endsWith("Right"))
        direction = 1;
    else if (base.endsWith("Left"))
        direction = -1;
    const bool index = base.endsWith("Index");
    const bool off = base.endsWith("Off");
    const bool shake = base.endsWith("Shake");
    return [=](QPainter& p) {
        // The name's beginning picks the part in the middle. "GoboWheel" must be tested before
        // "Gobo", which also matches it and would draw a star.
        const QPointF c(24, 24);
        if (base.startsWith("Color"))
            Wheel(p, c, 10, true);
        else if (base.startsWith("GoboWheel"))
            Wheel(p, c, 10, false);
        else if (base.startsWith("Gobo"))
            Star(p, c, 10, 4, 5, kDark);
        else if (base.startsWith("Prism"))
            Prism(p, c, 10);
        else if (base.startsWith("Roller")) {
            p.setPen(Pen(kDark, 1.5));
            p.setBrush(QColor(150, 200, 240));
            p.drawRect(QRectF(15, 17, 18, 14));
        } else
            Disc(p, c, 5, kDark);
        // The name's ending picks the mark around the part: index pointer, shake waves or, for the
        // rest, a rotation arrow.
        if (index) {
            p.setPen(Pen(kAccent, 3));
            p.drawLine(QPointF(24, 6), QPointF(24, 14));
            ArrowHead(p, QPointF(24, 16), kPi / 2, 6, kAccent);
        } else if (shake) {
            p.setPen(Pen(kAccent, 2));
            for (double x : { 8.0, 40.0 }) {
                QPainterPath wave;
                wave.moveTo(x, 12);
                wave.cubicTo(x - 4, 18, x + 4, 24, x, 30);
                wave.cubicTo(x - 4, 34, x + 4, 36, x, 40);
                // The part has left its brush set, and the open wave would be filled with it.
                p.setBrush(Qt::NoBrush);
                p.drawPath(wave);
            }
        } else {
            // Off is a clockwise arrow crossed out, whatever direction holds.
            RotationArrow(p, c, 17, off ? 1 : direction);
            if (off)
                Cross(p, QPointF(36, 36), 5);
        }
    };
}

Glyph PresetGlyph(const QString& picture)
{
    // "System/Presets/Iris/IrisPulsOp.png" gives the base "IrisPulsOp" and the folder "Iris";
    // baseName stops at the first dot.
    const QString base = QFileInfo(picture).baseName();
    const QString folder = QFileInfo(picture).dir().dirName();
    const Glyph irisPart = [](QPainter& p) { Iris(p, QPointF(24, 24), 18, 0.45); };
    const Glyph zoomPart = [](QPainter& p) { Beam(p, 0.9, 1); };
    const Glyph frostPart = [](QPainter& p) {
        QRadialGradient soft(QPointF(24, 24), 18);
        // The glow fades from opaque white to full transparency at the rim, so the tile shows
        // through.
        soft.setColorAt(0, QColor(255, 255, 255));
        soft.setColorAt(1, QColor(180, 200, 230, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(soft);
        p.drawEllipse(QPointF(24, 24), 18, 18);
        Disc(p, QPointF(24, 24), 8, QColor(230, 240, 255, 200), QColor(150, 170, 200));
    };
    const Glyph dimmerPart = [](QPainter& p) { Beam(p, 0.6, 1); };

    if (folder == "Shutter") {
        if (base == "ShutterOpen")
            return [](QPainter& p) { Iris(p, QPointF(24, 24), 17, 0.85); };
        if (base == "ShutterClose")
            return [](QPainter& p) { Disc(p, QPointF(24, 24), 17, kDark); };
        if (base == "BlackOutMoving")
            return [](QPainter& p) {
                Disc(p, QPointF(20, 24), 13, kDark);
                p.setPen(Pen(kAccent, 3));
                p.drawLine(QPointF(30, 24), QPointF(40, 24));
                ArrowHead(p, QPointF(43, 24), 0, 6, kAccent);
            };
        if (base == "ShutterStrob")
            return [](QPainter& p) { Bolt(p, kBeam); };
        if (base == "ShutterStrobOff")
            return [](QPainter& p) {
                Bolt(p, QColor(200, 200, 210));
                Cross(p, QPointF(34, 34), 6);
            };
        // Any other name in this folder gets the eight-pointed flash.
        return [](QPainter& p) { Star(p, QPointF(24, 24), 19, 7, 8, kBeam.darker(110)); };
    }
    // Here, as for iris, zoom and frost, the folder's own name gives the plain part, and any other
    // name gives the part with a pulse ramp.
    if (folder == "Dimmer")
        return base == "Dimmer" ? dimmerPart : PulseGlyph(dimmerPart, PulseVariant(base));
    if (folder == "Iris")
        return base == "Iris" ? irisPart : PulseGlyph(irisPart, PulseVariant(base));
    if (folder == "Zoom")
        return base == "Zoom" ? Glyph([](QPainter& p) {
            Beam(p, 0.9, 1);
            p.setPen(Pen(kAccent, 2.5));
            p.drawLine(QPointF(10, 36), QPointF(38, 36));
            ArrowHead(p, QPointF(41, 36), 0, 5, kAccent);
            ArrowHead(p, QPointF(7, 36), kPi, 5, kAccent);
        })
                              : PulseGlyph(zoomPart, PulseVariant(base));
    if (folder == "Focus")
        return [](QPainter& p) {
            // Largest first, or the bigger discs would cover the smaller; only the radius 5 disc
            // gets the beam colour.
            for (double r : { 17.0, 11.0, 5.0 })
                Disc(p, QPointF(24, 24), r, r > 10 ? Qt::white : kBeam);
            p.setPen(Pen(kDark, 1));
            p.drawLine(QPointF(24, 4), QPointF(24, 44));
            p.drawLine(QPointF(4, 24), QPointF(44, 24));
        };
    if (folder == "Frost")
        return base == "Frost" ? frostPart : PulseGlyph(frostPart, PulseVariant(base));
    if (folder == "Rotation")
        return RotationGlyph(base);
    if (folder == "Prism") {
        const QString facets = base.mid(5); // "2F", "5FCL", ...
        // Only one digit is read, so facet counts go up to 9; a name without a digit there counts
        // as 0.
        const int count = facets.left(1).toInt();
        const bool centre = facets.contains('C');
        const bool line = facets.contains('L');
        return [=](QPainter& p) {
            if (line && centre) { // a ring and a row together
                // For "5FCL" the first call gets 3, one centre and two in its ring, and the
                // lowered row adds 2, which makes 5 again.
                PrismFacets(p, count - 2, true, false);
                p.save();
                p.translate(0, 14);
                PrismFacets(p, 2, false, true);
                p.restore();
            } else {
                PrismFacets(p, count, centre, line);
            }
        };
    }
    if (folder == "Colors") {
        const int n = base.mid(5).toInt();
        return [=](QPainter& p) {
            // Twenty numbers share the colour circle in steps of 18 degrees: 1 gives hue 0, 11
            // gives 180 and 20 gives 342. Numbers outside 1 to 20 leave the valid hue range.
            const QColor colour = QColor::fromHsv((n - 1) * 360 / 20, 200, 235);
            Disc(p, QPointF(24, 24), 16, colour);
            Disc(p, QPointF(24, 24), 5, Qt::white);
        };
    }
    if (folder == "Lamp") {
        if (base == "Reset")
            return
                [](QPainter& p) { RotationArrow(p, QPointF(24, 24), 15, -1, QColor(200, 40, 40)); };
        // Any name but "LampOn" and "Reset" shows the unlit bulb.
        const bool on = base == "LampOn";
        return [=](QPainter& p) { Bulb(p, on); };
    }
    if (folder == "Filter")
        return [](QPainter& p) {
            p.setPen(Pen(kDark, 1));
            const QColor colours[]
                = { QColor(255, 80, 80, 170), QColor(80, 200, 80, 170), QColor(80, 120, 255, 170) };
            // Each square shifts by 7 units and is partly transparent, so the colours mix where
            // they overlap.
            for (int i = 0; i < 3; ++i) {
                p.setBrush(colours[i]);
                p.drawRect(QRectF(8 + i * 7, 8 + i * 7, 20, 20));
            }
        };
    if (folder == "Speed")
        return [](QPainter& p) { Gauge(p); };
    if (folder == "Smoke") {
        const bool off = base == "SmokeOff";
        return [=](QPainter& p) {
            Cloud(p, QColor(225, 225, 235));
            if (off)
                Cross(p, QPointF(36, 36), 5);
        };
    }
    if (folder == "Auto") {
        // The number after the first four characters becomes the dot count; if it does not parse,
        // it is 0 and only the arrow appears.
        const int n = base.mid(4).toInt();
        return [=](QPainter& p) {
            RotationArrow(p, QPointF(24, 24), 9, 1, kDark);
            CountDots(p, n);
        };
    }
    // From here on the base name alone decides, for folders not handled above.
    if (base == "Sound")
        return [](QPainter& p) {
            p.setPen(Pen(kDark, 1.5));
            p.setBrush(kDark);
            p.drawRect(QRectF(8, 18, 8, 12));
            QPainterPath cone;
            cone.moveTo(16, 18);
            cone.lineTo(26, 10);
            cone.lineTo(26, 38);
            cone.lineTo(16, 30);
            p.drawPath(cone);
            p.setBrush(Qt::NoBrush);
            p.setPen(Pen(kAccent, 2.5));
            p.drawArc(QRectF(22, 16, 12, 16), -60 * 16, 120 * 16);
            p.drawArc(QRectF(20, 10, 20, 28), -60 * 16, 120 * 16);
        };
    if (base == "Color")
        return [](QPainter& p) { ColourDiscs(p, { Qt::red, Qt::green, Qt::blue }); };
    if (base == "Movement")
        return [](QPainter& p) { Arrows4(p); };
    if (base.startsWith("Fan")) {
        const bool off = base == "FanOff";
        const double speed = base == "Fan100" ? 1 : 0;
        return [=](QPainter& p) {
            Fan(p, speed);
            if (off)
                Cross(p, QPointF(36, 36), 5);
            // "Fan100" gets ten dots and the turned, wider blades; other running fans get one dot.
            if (!off)
                CountDots(p, base == "Fan100" ? 10 : 1);
        };
    }
    if (base == "On")
        return [](QPainter& p) { Disc(p, QPointF(24, 24), 12, QColor(0, 200, 0)); };
    if (base == "Off")
        return [](QPainter& p) { Disc(p, QPointF(24, 24), 12, QColor(200, 40, 40)); };
    return [](QPainter& p) { Dashed(p); };
}

}
