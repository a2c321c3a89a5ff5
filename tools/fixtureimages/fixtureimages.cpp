// Draws the pictures of the profile page and the add-fixtures dialog: the fixture pictures of
// the six kinds, the four drawing shapes, the card icons (parameters, beams, the fine-channel
// overlay), the tick of the beam grid and the picture of a dragged profile. Flat style shared
// with the preset pictures: light tile, dark outlines, grey frames, orange accents, yellow
// light. No text is drawn.
//
//   bv_fixtureimages EMBEDDED_FOLDER

#include "tools/imagekit/imagekit.h"
#include "tools/presetimages/glyphs.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cmath>
#include <functional>

namespace {

using namespace Glyphs;
using ImageKit::Save;

const QColor kBody(96, 100, 118);

// A cone of light from the lens at (x, y) downwards.
void Cone(QPainter& p, double x, double y, double half, double length)
{
    QLinearGradient light(x, y, x, y + length);
    // The same colour with alpha 0 lets the light fade out without shifting its hue.
    QColor end = kBeam;
    end.setAlpha(0);
    light.setColorAt(0, kBeam);
    light.setColorAt(1, end);
    // The pen and the gradient brush stay set on return, so callers must choose their own before
    // drawing on.
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    QPolygonF cone;
    // The top is a third as wide as the bottom. For Trad's call (24, 30, 14, 16) it runs from
    // about 19.3 to 28.7 at y = 30, and the bottom from 10 to 38 at y = 46.
    cone << QPointF(x - half / 3, y) << QPointF(x + half / 3, y) << QPointF(x + half, y + length)
         << QPointF(x - half, y + length);
    p.drawPolygon(cone);
}

void Lens(QPainter& p, QPointF c, double r)
{
    // Like Cone, this leaves its pen and brush on the painter; code that draws after a lens has to
    // set them again.
    p.setPen(Pen(kDark, 1.2));
    p.setBrush(kBeam);
    p.drawEllipse(c, r, r);
}

// LED fixtures: panels and bars with rows of cells; the variant sets the layout.
void Led(QPainter& p, int variant)
{
    // Both tables are indexed by variant without a check, so it must be 0 to 6. A new layout needs
    // an entry in each table and a higher loop bound in DrawFixtures.
    const int columns[] = { 3, 4, 6, 8, 2, 5, 4 };
    const int rows[] = { 3, 4, 1, 1, 2, 2, 1 };
    const int cols = columns[variant], rws = rows[variant];
    // Six or more columns get the wide body, and a single row gets a flat bar. Variant 1, with 4
    // by 4 cells, is 30 by 36; variant 3, with 8 by 1, is 40 by 10.
    const double w = cols >= 6 ? 40 : 30, h = rws == 1 ? 10 : 8.0 * rws + 4;
    const QRectF body(24 - w / 2, 22 - h / 2, w, h);
    p.setPen(Pen(kDark, 1.4));
    p.setBrush(kBody);
    p.drawRoundedRect(body, 2, 2);
    const QColor cells[]
        = { QColor(255, 80, 80), QColor(90, 220, 110), QColor(90, 140, 255), kBeam };
    // A margin of 2 on each side is taken off first. Variant 1 gets cells of 6.5 by 8.
    const double cw = (w - 4) / cols, ch = (h - 4) / rws;
    for (int r = 0; r < rws; ++r) {
        for (int c = 0; c < cols; ++c) {
            p.setPen(Qt::NoPen);
            // Adding row and column makes the colours run in diagonals, and adding the variant
            // starts each picture on a different colour. Variant 6 is plain white.
            p.setBrush(variant == 6 ? QColor(255, 255, 255) : cells[(r + c + variant) % 4]);
            // The radius follows the shorter cell side, so the dots stay round and apart: variant
            // 1 gets 6.5 * 0.34, about 2.2.
            p.drawEllipse(
                QPointF(body.left() + 2 + cw * (c + 0.5), body.top() + 2 + ch * (r + 0.5)),
                std::min(cw, ch) * 0.34, std::min(cw, ch) * 0.34);
        }
    }
    // The legs start at the body's lower edge, wherever the row count put it, and end at the fixed
    // foot line, y = 42. The tallest body ends at 40, which leaves them 2 units.
    p.setPen(Pen(kDark, 1.4));
    p.drawLine(QPointF(24 - w / 3, body.bottom()), QPointF(24 - w / 3, 42));
    p.drawLine(QPointF(24 + w / 3, body.bottom()), QPointF(24 + w / 3, 42));
    p.drawLine(QPointF(24 - w / 2, 42), QPointF(24 + w / 2, 42));
}

// Traditional lights: a can on a yoke, its shape by variant (par, fresnel, profile, flood).
void Trad(QPainter& p, int variant)
{
    // Drawn before the body so that the body's outline lies over the cone's top edge. The pen and
    // brush are set afterwards because Cone changes both.
    Cone(p, 24, 30, 14, 16);
    p.setPen(Pen(kDark, 1.4));
    p.setBrush(kBody);
    // Variants 0 to 2 have their own case and 3 falls to the default. Some cases change the pen,
    // so the yoke below sets it again.
    switch (variant) {
    case 0:
        p.drawRoundedRect(QRectF(14, 8, 20, 22), 4, 4);
        break;
    case 1:
        p.drawRoundedRect(QRectF(12, 10, 24, 18), 6, 6);
        p.drawRect(QRectF(15, 28, 18, 3));
        break;
    case 2: {
        QPolygonF body;
        body << QPointF(17, 6) << QPointF(31, 6) << QPointF(34, 24) << QPointF(14, 24);
        p.drawPolygon(body);
        p.drawRect(QRectF(16, 24, 16, 6));
        p.setPen(Pen(kAccent, 2));
        p.drawLine(QPointF(12, 18), QPointF(36, 18));
        break;
    }
    default:
        p.drawRect(QRectF(10, 10, 28, 20));
        p.setPen(Pen(kFrame, 1));
        for (int x = 14; x < 36; x += 5)
            p.drawLine(QPointF(x, 12), QPointF(x, 28));
        break;
    }
    p.setPen(Pen(kDark, 1.6));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this
    // runs from 30 to 150 degrees, over the top of the can.
    p.drawArc(QRectF(8, 2, 32, 30), 30 * 16, 120 * 16);
}

// Scanners: a long body with a mirror at its end.
void Scan(QPainter& p, int variant)
{
    p.setPen(Pen(kDark, 1.4));
    p.setBrush(kBody);
    p.drawRoundedRect(QRectF(6, 14, 28, 12), 3, 3);
    p.setBrush(QColor(180, 200, 230));
    QPolygonF mirror;
    mirror << QPointF(34, 12) << QPointF(42, 20) << QPointF(34, 28);
    p.drawPolygon(mirror);
    // Radians below the horizontal, since y grows downwards; variant 1 is the steeper beam. Its
    // 1.4 puts the middle of the far end near (40, 43.7), and the 4 units either side make it 8
    // wide.
    const double angle = variant == 0 ? 0.9 : 1.4;
    QPolygonF beam;
    beam << QPointF(38, 22) << QPointF(38 + 12 * std::cos(angle) - 4, 22 + 22 * std::sin(angle))
         << QPointF(38 + 12 * std::cos(angle) + 4, 22 + 22 * std::sin(angle));
    p.setPen(Qt::NoPen);
    p.setBrush(kBeam);
    p.drawPolygon(beam);
}

// Moving heads: a base, a yoke and a head (spot, wash, beam, hybrid, LED wash).
void MovingHead(QPainter& p, int variant)
{
    p.setPen(Pen(kDark, 1.4));
    p.setBrush(kBody);
    p.drawRoundedRect(QRectF(12, 36, 24, 8), 2, 2);
    // With a brush set, drawPath would treat the yoke as a shape to fill; it is meant as two
    // separate strokes.
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(kDark, 2.4));
    QPainterPath yoke;
    yoke.moveTo(14, 36);
    yoke.lineTo(14, 16);
    yoke.moveTo(34, 36);
    yoke.lineTo(34, 16);
    p.drawPath(yoke);
    p.setPen(Pen(kDark, 1.4));
    p.setBrush(variant == 4 ? QColor(120, 124, 150) : kBody);
    // Variants 1 and 4 get a wider, shorter head than the others. It is drawn after the yoke, so
    // it covers the arms where they meet.
    const QRectF head
        = variant == 1 || variant == 4 ? QRectF(15, 8, 18, 20) : QRectF(16, 6, 16, 24);
    if (variant == 2)
        p.drawEllipse(head);
    else
        p.drawRoundedRect(head, 5, 5);
    if (variant == 4) {
        // Three small lenses centred at x = 19, 24 and 29 fit inside the 18 unit wide head of
        // variant 4.
        for (int i = 0; i < 3; ++i)
            Lens(p, QPointF(19 + 5 * i, 18), 1.8);
    } else {
        Lens(p, QPointF(24, 18), variant == 2 ? 3 : 5);
    }
    if (variant == 3) {
        // Lens has left its own thin dark pen, so the accent stripe needs a new one.
        p.setPen(Pen(kAccent, 2));
        p.drawLine(QPointF(16, 27), QPointF(32, 27));
    }
}

void Laser(QPainter& p)
{
    p.setPen(Pen(kDark, 1.4));
    p.setBrush(kBody);
    p.drawRoundedRect(QRectF(6, 28, 22, 12), 2, 2);
    const QColor rays[] = { QColor(80, 230, 90), QColor(255, 70, 70), QColor(90, 150, 255) };
    for (int i = 0; i < 3; ++i) {
        p.setPen(Pen(rays[i], 1.6));
        // The rays share one starting point on the right side of the body and fan out to y = 8, 18
        // and 28.
        p.drawLine(QPointF(28, 33), QPointF(44, 8 + 10 * i));
    }
}

// Other effects: strobe, smoke machine, mirror ball, blinder.
void Other(QPainter& p, int variant)
{
    // The starting pen and brush for each case; cases that need others replace them after drawing
    // the body.
    p.setPen(Pen(kDark, 1.4));
    p.setBrush(kBody);
    switch (variant) {
    case 0:
        p.drawRoundedRect(QRectF(8, 16, 32, 16), 3, 3);
        p.setBrush(QColor(250, 250, 255));
        p.drawRect(QRectF(11, 19, 26, 10));
        break;
    case 1: {
        p.drawRoundedRect(QRectF(6, 24, 24, 16), 3, 3);
        QColor smoke(190, 190, 205, 200);
        p.setPen(Qt::NoPen);
        p.setBrush(smoke);
        // Each puff lies further up and to the right and is one unit larger, with radii from 4 to
        // 7. The smoke colour is slightly transparent, so overlaps show.
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QPointF(30 + 4 * i, 28 - 5 * i), 4 + i, 4 + i);
        break;
    }
    case 2: {
        p.drawLine(QPointF(24, 2), QPointF(24, 10));
        // The gradient's centre is up and left of the ball's centre at (24, 24), which puts the
        // highlight off to one side and makes the disc look round.
        QRadialGradient glass(QPointF(20, 20), 16);
        glass.setColorAt(0, Qt::white);
        glass.setColorAt(1, QColor(150, 160, 190));
        p.setBrush(glass);
        p.drawEllipse(QPointF(24, 24), 14, 14);
        p.setPen(Pen(kFrame, 0.8));
        for (int k = -2; k <= 2; ++k) {
            p.drawLine(QPointF(10, 24 + 5 * k), QPointF(38, 24 + 5 * k));
            p.drawLine(QPointF(24 + 5 * k, 10), QPointF(24 + 5 * k, 38));
        }
        break;
    }
    default:
        p.drawRoundedRect(QRectF(8, 12, 32, 24), 3, 3);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                Lens(p, QPointF(17 + 14 * c, 19 + 10 * r), 4);
        break;
    }
}

void Shape(QPainter& p, int shape)
{
    p.setPen(Pen(kDark, 2));
    p.setBrush(kBeam);
    QPolygonF polygon;
    // The polygon is built for each shape but drawn just for 2, the hexagon, and 3, the triangle.
    const int corners = shape == 2 ? 6 : 3;
    // Starting at -kPi / 2 points the triangle upwards, as y grows downwards: its corners are (24,
    // 6) and about (41.3, 36) and (6.7, 36). The hexagon starts with a corner on the right.
    const double start = shape == 2 ? 0.0 : -kPi / 2;
    for (int i = 0; i < corners; ++i) {
        const double a = start + 2 * kPi * i / corners;
        polygon << QPointF(24 + 20 * std::cos(a), 26 + 20 * std::sin(a));
    }
    switch (shape) {
    case 0:
        p.drawRect(QRectF(6, 6, 36, 36));
        break;
    case 1:
        p.drawEllipse(QPointF(24, 24), 19, 19);
        break;
    default:
        p.drawPolygon(polygon);
        break;
    }
}

void Params(QPainter& p)
{
    p.setPen(Pen(kDark, 2.4));
    for (int i = 0; i < 3; ++i) {
        const double y = 12 + 12 * i;
        p.drawLine(QPointF(8, y), QPointF(40, y));
        p.setBrush(i == 1 ? kAccent : kLight);
        // For i = 0, 1, 2 the remainder is 0, 1, 2, so the knobs sit at x = 14, 24 and 34, one
        // step further right on each line.
        p.drawEllipse(QPointF(14 + 10 * ((i * 7) % 3), y), 4.5, 4.5);
    }
}

void Beams(QPainter& p)
{
    for (int i = 0; i < 3; ++i) {
        // A spacing of 14 and a half width of 7 make neighbouring cones just touch at the bottom:
        // 3 to 17, 17 to 31 and 31 to 45. Each lens then covers the top of its cone.
        Cone(p, 10 + 14 * i, 10, 7, 32);
        Lens(p, QPointF(10 + 14 * i, 10), 4);
    }
}

void Micro(QPainter& p)
{
    // A badge in the lower right corner: a small "fine" scale of ticks.
    p.setPen(Pen(Qt::white, 1.2));
    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(27, 29, 19, 17), 4, 4);
    p.setPen(Pen(Qt::white, 1.4));
    // Even ticks reach up to y = 33 and odd ones to 38, giving long and short marks in turn, all
    // standing on y = 43.
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(30 + 3.2 * i, 43), QPointF(30 + 3.2 * i, i % 2 ? 38 : 33));
}

void Check(QPainter& p)
{
    // The stroke is this thick because the tick is saved at 16 pixels: 7 units of a 48 unit grid
    // come to about 2.3 pixels.
    p.setPen(Pen(QColor(40, 150, 60), 7));
    p.drawLine(QPointF(8, 26), QPointF(19, 38));
    p.drawLine(QPointF(19, 38), QPointF(40, 10));
}

void DragProfile(QPainter& p)
{
    p.setPen(Pen(kDark, 1.4));
    p.setBrush(Qt::white);
    QPolygonF sheet;
    // The missing corner between (32, 4) and (40, 12) makes the sheet look like a page with a cut
    // edge.
    sheet << QPointF(10, 4) << QPointF(32, 4) << QPointF(40, 12) << QPointF(40, 44)
          << QPointF(10, 44);
    p.drawPolygon(sheet);
    p.setPen(Pen(kFrame, 2));
    for (int y = 16; y <= 36; y += 6)
        p.drawLine(QPointF(15, y), QPointF(35, y));
    Lens(p, QPointF(17, 10), 3);
}

void DrawFixtures(const QString& root)
{
    const QString folder = root + "/Fixtures/";
    // Each loop bound has to match the variants its drawing function knows. Files are numbered
    // from 1 and variants from 0, so LED1.png shows variant 0.
    for (int n = 0; n < 7; ++n)
        Save(Draw(64, true, [n](QPainter& p) { Led(p, n); }),
            folder + QString("LED/LED%1.png").arg(n + 1));
    for (int n = 0; n < 4; ++n)
        Save(Draw(64, true, [n](QPainter& p) { Trad(p, n); }),
            folder + QString("TRAD/TRAD%1.png").arg(n + 1));
    for (int n = 0; n < 2; ++n)
        Save(Draw(64, true, [n](QPainter& p) { Scan(p, n); }),
            folder + QString("SCAN/SCAN%1.png").arg(n + 1));
    for (int n = 0; n < 5; ++n)
        Save(Draw(64, true, [n](QPainter& p) { MovingHead(p, n); }),
            folder + QString("MH/MH%1.png").arg(n + 1));
    Save(Draw(64, true, Laser), folder + "OTHER/LASER1.png");
    for (int n = 0; n < 4; ++n)
        Save(Draw(64, true, [n](QPainter& p) { Other(p, n); }),
            folder + QString("OTHER/OTHER%1.png").arg(n + 1));
    // The order must follow the numbers in Shape: 0 rectangle, 1 circle, 2 hexagon, 3 triangle.
    // Swapping names here would save pictures under the wrong name.
    const char* shapes[] = { "Rect", "Circle", "Hexa", "Triangle" };
    for (int n = 0; n < 4; ++n)
        Save(Draw(24, false, [n](QPainter& p) { Shape(p, n); }),
            folder + QString("2D/%1.png").arg(shapes[n]));
}

void DrawIcons(const QString& root)
{
    // The drawing functions use the same 48 unit coordinates for each picture size, so the first
    // argument can change without touching them.
    Save(Draw(24, false, Params), root + "/Icons/Params.png");
    Save(Draw(24, false, Beams), root + "/Icons/Beams.png");
    Save(Draw(16, false, Check), root + "/Icons/Check.png");
    Save(Draw(48, false, DragProfile), root + "/Icons/DragProfile.png");
    Save(Draw(96, false, Micro), root + "/Channels/Micro.png");
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: bv_fixtureimages EMBEDDED_FOLDER\n";
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    DrawFixtures(root);
    DrawIcons(root);
    // Results of single saves are not looked at on the way, so this has to come after the last
    // one. Exit code 1 means a failed save, 2 a wrong argument count.
    return ImageKit::AllSaved() ? 0 : 1;
}
