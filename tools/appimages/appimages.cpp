// Draws the main window's pictures into a folder, for embedding under ":/BVProject/Images/":
// the tool-bar and menu icons, the tab marks, the program's icon and the splash picture. The
// style follows the custom controls' pictures: light blue-grey gradients, grey frames, dark
// glyphs and the orange accent. No text is drawn; the splash screen writes its title itself.
//
//   bv_appimages OUTPUT_FOLDER

#include "tools/appimages/liveimages.h"
#include "tools/appimages/optionsimages.h"
#include "tools/appimages/pantiltimages.h"
#include "tools/appimages/sapageimages.h"
#include "tools/appimages/showicons.h"
#include "tools/imagekit/imagekit.h"
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <QTextStream>
#include <cmath>
#include <functional>

namespace {

using ImageKit::kAccent;
using ImageKit::kDark;
using ImageKit::kFrame;
using ImageKit::kLight;
using ImageKit::kShade;
// optionsimages.cpp and pantiltimages.cpp hold their own copies of this blue with the same 70,
// 120, 200, so a new shade has to be set in all three places to keep the pictures matching.
const QColor kBlue(70, 120, 200);

// Filled by main before the first picture is drawn. Save reads it on each call, so a picture saved
// earlier would go to a path that starts at "/".
QString g_folder;

using ImageKit::Draw;
using ImageKit::Vertical;

// Takes a path relative to the output folder, such as "Icons/New.png". This two-argument form also
// lets main hand the function to DrawShowIcons, which is given no folder itself.
void Save(const QImage& image, const QString& name)
{
    ImageKit::Save(image, g_folder + "/" + name);
}

// A light beam from a point downwards, widening to `spread` at the given length.
void Beam(QPainter& painter, QPointF from, double length, double spread, double tilt,
    const QColor& colour)
{
    // The tilt is a sideways shift of the far end in pixels, not an angle. From (16, 7) with
    // length 20, spread 20 and tilt 0, the beam ends at (16, 27) and its lower edge runs from x =
    // 6 to x = 26.
    const QPointF end = from + QPointF(tilt, length);
    QPainterPath cone;
    cone.moveTo(from);
    cone.lineTo(end + QPointF(-spread / 2, 0));
    cone.lineTo(end + QPointF(spread / 2, 0));
    cone.closeSubpath();
    QColor bright = colour;
    bright.setAlpha(200);
    QColor faint = colour;
    faint.setAlpha(30);
    // The gradient follows the tilted axis, fading from alpha 200 at the source to 30 at the far
    // end. Both stops set their own alpha, so any alpha in the colour passed in is lost.
    QLinearGradient fade(from, end);
    fade.setColorAt(0, bright);
    fade.setColorAt(1, faint);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fade);
    painter.drawPath(cone);
}

// A small moving head seen from the front: yoke, head and lens.
void Fixture(QPainter& painter, QPointF centre, double size, const QColor& lens)
{
    // All measures are fractions of the size, so the fixture scales as a whole. At size 28 the
    // yoke is 30.8 wide and the head 22.4, which leaves a gap of 4.2 on either side.
    painter.setPen(QPen(kDark, size * 0.08));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so 0
    // to 180 * 16 is the upper half of the ellipse and the yoke arches over the head.
    painter.drawArc(
        QRectF(centre.x() - size * 0.55, centre.y() - size * 0.55, size * 1.1, size * 0.9), 0,
        180 * 16);
    painter.setPen(QPen(kDark.darker(120), size * 0.05));
    // The gradient spans the full size while the head is only 0.6 of it high, so the head shows
    // just the middle of the range, from 20 to 80 percent.
    painter.setBrush(Vertical(QRectF(centre - QPointF(size / 2, size / 2), QSizeF(size, size)),
        QColor(110, 110, 125), QColor(50, 50, 60)));
    painter.drawRoundedRect(
        QRectF(centre.x() - size * 0.4, centre.y() - size * 0.3, size * 0.8, size * 0.6),
        size * 0.15, size * 0.15);
    // The gradient reaches slightly past the lens (0.22 against 0.2), so the rim stops at about 91
    // percent of the way from white to the lens colour.
    QRadialGradient glow(centre + QPointF(0, size * 0.05), size * 0.22);
    glow.setColorAt(0, Qt::white);
    glow.setColorAt(1, lens);
    // The painter is left without a pen and with the lens gradient as its brush. A caller that
    // draws on has to set what it needs.
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre + QPointF(0, size * 0.05), size * 0.2, size * 0.2);
}

// The mark of the program: three fixtures on a truss lighting a round stage in red, green and
// blue that mix where they meet.
void Logo(QPainter& painter, const QRectF& area)
{
    // Only the width sets the scale, vertically as well, so the area has to be square for the disc
    // to fit it.
    const double s = area.width();
    const QRectF disc(area.left() + s * 0.02, area.top() + s * 0.02, s * 0.96, s * 0.96);
    painter.setPen(QPen(kFrame, s * 0.02));
    painter.setBrush(Vertical(disc, QColor(46, 52, 74), QColor(16, 18, 28)));
    painter.drawEllipse(disc);
    // Everything up to the restore is clipped to a circle slightly inside the disc, which keeps
    // the beams and the truss off the frame.
    painter.save();
    QPainterPath clip;
    clip.addEllipse(disc.adjusted(s * 0.02, s * 0.02, -s * 0.02, -s * 0.02));
    painter.setClipPath(clip);
    const double trussY = area.top() + s * 0.24;
    // Plus adds the colour channels, so overlapping beams brighten towards white as real light
    // does. With normal painting the last beam would simply cover the others.
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    const QColor colours[3] = { QColor(230, 40, 40), QColor(40, 210, 60), QColor(50, 80, 240) };
    for (int i = 0; i < 3; ++i) {
        const double x = area.left() + s * (0.3 + 0.2 * i);
        // The outer beams lean inwards: they start at 0.3, 0.5 and 0.7 of the width and end
        // centred on 0.4, 0.5 and 0.6. With a spread of 0.42, all three overlap at the bottom
        // between 0.39 and 0.61.
        Beam(painter, QPointF(x, trussY), s * 0.6, s * 0.42, (1 - i) * s * 0.1, colours[i]);
    }
    // Back to normal painting before the solid parts; in Plus mode the dark fixture bodies would
    // only lighten the beams behind them.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(QColor(180, 180, 195), s * 0.03));
    // The truss runs from 0.12 to 0.88 of the width, wider than the clip circle at this height, so
    // its ends are cut along the curve of the disc.
    painter.drawLine(QPointF(area.left() + s * 0.12, trussY - s * 0.05),
        QPointF(area.right() - s * 0.12, trussY - s * 0.05));
    for (int i = 0; i < 3; ++i)
        Fixture(painter, QPointF(area.left() + s * (0.3 + 0.2 * i), trussY), s * 0.14, colours[i]);
    // This drops the clip but brings back the disc's pen and brush, as they were set before the
    // save. They stay active for the caller.
    painter.restore();
}

// The coordinates are fixed for a 32 x 32 picture. The sheet's upper right corner is cut from (19,
// 3) to (25, 9).
void Page(QPainter& painter)
{
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(19, 3);
    page.lineTo(25, 9);
    page.lineTo(25, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    painter.setPen(QPen(kFrame.darker(130), 1.2));
    painter.setBrush(Vertical(QRectF(7, 3, 18, 26), Qt::white, kLight));
    painter.drawPath(page);
    // The folded corner fills the triangle beside that cut and keeps the outline pen of the sheet.
    painter.setBrush(kShade);
    painter.drawPolygon(QPolygonF({ QPointF(19, 3), QPointF(19, 9), QPointF(25, 9) }));
}

void Plus(QPainter& painter, QPointF centre, double size, const QColor& colour)
{
    // The round caps add half the pen width at each end: size 8 gives a pen of 2.4 and bars 10.4
    // long, which still fit the badge of diameter 14 in the New icon.
    painter.setPen(QPen(colour, size * 0.3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre - QPointF(size / 2, 0), centre + QPointF(size / 2, 0));
    painter.drawLine(centre - QPointF(0, size / 2), centre + QPointF(0, size / 2));
}

// Coordinates are pixels of the size passed to Draw. Later shapes cover earlier ones, so the order
// of the calls in each lambda is the layering.
void DrawIcons()
{
    Save(Draw(32, 32,
             [](QPainter& p) {
                 Page(p);
                 p.setPen(Qt::NoPen);
                 p.setBrush(kAccent);
                 p.drawEllipse(QPointF(23, 23), 7, 7);
                 Plus(p, QPointF(23, 23), 8, Qt::white);
             }),
        "Icons/New.png");
    Save(Draw(32, 32,
             [](QPainter& p) {
                 p.setPen(QPen(QColor(170, 120, 40), 1.2));
                 p.setBrush(
                     Vertical(QRectF(3, 6, 24, 22), QColor(250, 215, 120), QColor(225, 170, 60)));
                 p.drawRoundedRect(QRectF(3, 6, 14, 6), 2, 2);
                 p.drawRoundedRect(QRectF(3, 9, 24, 18), 2, 2);
                 QPainterPath flap;
                 flap.moveTo(7, 14);
                 flap.lineTo(30, 14);
                 flap.lineTo(26, 27);
                 flap.lineTo(3, 27);
                 flap.closeSubpath();
                 p.setBrush(
                     Vertical(QRectF(3, 14, 27, 13), QColor(255, 232, 160), QColor(240, 190, 80)));
                 // The slanted front is drawn last, over the folder's body, and reuses the body's
                 // outline pen.
                 p.drawPath(flap);
             }),
        "Icons/Open.png");
    Save(Draw(32, 32,
             [](QPainter& p) {
                 p.setPen(QPen(kDark, 1.2));
                 p.setBrush(
                     Vertical(QRectF(5, 3, 16, 26), QColor(190, 150, 110), QColor(130, 95, 65)));
                 p.drawRect(QRectF(5, 3, 15, 26));
                 p.setBrush(kLight);
                 p.drawEllipse(QPointF(16.5, 17), 1.3, 1.3);
                 p.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                 // The arrow starts inside the door, whose right edge is at x = 20, and so appears
                 // to lead out of it.
                 p.drawLine(QPointF(16, 10), QPointF(28, 10));
                 p.drawPolyline(QPolygonF({ QPointF(24, 6), QPointF(28, 10), QPointF(24, 14) }));
             }),
        "Icons/Exit.png");
    Save(Draw(32, 32,
             [](QPainter& p) {
                 p.setPen(QPen(kFrame, 1));
                 p.setBrush(Vertical(QRectF(2, 2, 28, 28), kLight, kShade));
                 p.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 3, 3);
                 const int heights[5] = { 10, 18, 13, 22, 7 };
                 for (int i = 0; i < 5; ++i) {
                     // Bars stand on y = 27 and grow upwards: i = 3 with height 22 gives x = 19
                     // and a top at y = 5. That tallest bar is the one in the accent colour.
                     const QRectF bar(5.5 + i * 4.5, 27 - heights[i], 3.5, heights[i]);
                     p.setPen(Qt::NoPen);
                     p.setBrush(Vertical(bar, i == 3 ? kAccent : kBlue.lighter(130),
                         i == 3 ? kAccent.darker(130) : kBlue));
                     p.drawRect(bar);
                 }
             }),
        "Icons/Levels.png");
    Save(Draw(32, 32,
             [](QPainter& p) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(Vertical(QRectF(1, 1, 30, 30), QColor(60, 60, 80), QColor(20, 20, 30)));
                 p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
                 // The beam comes before the fixture so that the head hides its pointed start. It
                 // ends at y = 27 with a width of 20, exactly the centre line and width of the
                 // light pool below.
                 Beam(p, QPointF(16, 7), 20, 20, 0, QColor(255, 190, 90));
                 Fixture(p, QPointF(16, 7), 9, kAccent);
                 // Fixture has left the painter without a pen, so the pool gets no outline.
                 p.setBrush(QColor(255, 210, 140, 160));
                 p.drawEllipse(QPointF(16, 27), 10, 2.5);
             }),
        "Icons/Live.png");
    Save(Draw(32, 32,
             [](QPainter& p) {
                 p.setPen(QPen(kDark, 1.2));
                 p.setBrush(
                     Vertical(QRectF(2, 8, 28, 18), QColor(120, 125, 145), QColor(60, 62, 78)));
                 p.drawRoundedRect(QRectF(2.5, 8.5, 27, 17), 3, 3);
                 p.setPen(QPen(kFrame, 1));
                 p.setBrush(QColor(35, 35, 45));
                 p.drawEllipse(QPointF(9, 17), 4.5, 4.5);
                 p.setBrush(kFrame);
                 for (const QPointF& pin : { QPointF(7.5, 16), QPointF(10.5, 16), QPointF(9, 19) })
                     p.drawEllipse(pin, 0.8, 0.8);
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(80, 230, 90));
                 p.drawPolygon(QPolygonF({ QPointF(18, 13), QPointF(26, 17), QPointF(18, 21) }));
             }),
        "Icons/StandAlone.png");
    Save(Draw(32, 32,
             [](QPainter& p) {
                 QPainterPath gear;
                 const QPointF c(16, 16);
                 // Sixteen steps of 22.5 degrees alternate between radius 14 and 10.5, which gives
                 // eight teeth. Each step adds two points 0.17 radians either side of its angle,
                 // making a flat of about 19.5 degrees and leaving about 3 degrees for the flank
                 // to the next.
                 for (int i = 0; i < 16; ++i) {
                     const double angle = i * M_PI / 8;
                     const double r = (i % 2 == 0) ? 14 : 10.5;
                     const QPointF a
                         = c + QPointF(std::cos(angle - 0.17), std::sin(angle - 0.17)) * r;
                     const QPointF b
                         = c + QPointF(std::cos(angle + 0.17), std::sin(angle + 0.17)) * r;
                     if (i == 0)
                         gear.moveTo(a);
                     else
                         gear.lineTo(a);
                     gear.lineTo(b);
                 }
                 gear.closeSubpath();
                 // QPainterPath fills by the odd-even rule by default, so this circle inside the
                 // outline becomes a hole and not a filled hub.
                 gear.addEllipse(c, 4.5, 4.5);
                 p.setPen(QPen(kDark, 1));
                 p.setBrush(
                     Vertical(QRectF(2, 2, 28, 28), QColor(170, 175, 195), QColor(100, 105, 125)));
                 p.drawPath(gear);
             }),
        "Icons/Options.png");
    Save(Draw(32, 32,
             [](QPainter& p) {
                 p.setPen(QPen(kBlue.darker(130), 1));
                 p.setBrush(Vertical(QRectF(2, 2, 28, 28), kBlue.lighter(150), kBlue));
                 p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
                 p.setPen(Qt::NoPen);
                 p.setBrush(Qt::white);
                 // The letter "i" is built from a dot and a bar, so no font is needed.
                 p.drawEllipse(QPointF(16, 9.5), 2.2, 2.2);
                 p.drawRoundedRect(QRectF(14, 13.5, 4, 11), 1.5, 1.5);
             }),
        "Icons/About.png");
    Save(Draw(32, 32,
             [](QPainter& p) {
                 p.setPen(QPen(QColor(40, 70, 130), 1.2));
                 p.setBrush(Vertical(QRectF(5, 3, 22, 26), kBlue.lighter(130), kBlue.darker(120)));
                 p.drawRoundedRect(QRectF(6, 3, 21, 26), 2, 2);
                 p.setBrush(Qt::white);
                 p.drawRect(QRectF(6, 24, 21, 3));
                 p.setPen(QPen(Qt::white, 1.5));
                 p.drawLine(QPointF(11, 9), QPointF(22, 9));
                 p.drawLine(QPointF(11, 13), QPointF(19, 13));
                 p.setPen(Qt::NoPen);
                 p.setBrush(kAccent);
                 // A ribbon hanging from the top edge; the middle point at (22, 10) lies above the
                 // two lower corners and forms the notch.
                 p.drawPolygon(QPolygonF({ QPointF(20, 3), QPointF(24, 3), QPointF(24, 12),
                     QPointF(22, 10), QPointF(20, 12) }));
             }),
        "Icons/Manual.png");
    const auto mark = [](const QColor& colour) {
        return Draw(16, 16, [colour](QPainter& p) {
            p.setPen(QPen(colour.darker(140), 1));
            p.setBrush(Vertical(QRectF(1, 1, 14, 14), colour.lighter(150), colour));
            // The half-pixel offsets centre the 1-wide outline on a pixel, so its straight sides
            // fill one row or column and do not blur over two.
            p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
        });
    };
    Save(mark(QColor(60, 110, 220)), "Icons/Blue.png");
    Save(mark(QColor(60, 170, 70)), "Icons/Green.png");
}

void DrawOem()
{
    Save(Draw(64, 64, [](QPainter& p) { Logo(p, QRectF(0, 0, 64, 64)); }), "OEM/IconVorthemix.png");
    // The splash: a light card with rounded corners (its mask), a stage washed by the three
    // beams on the left, a light column on the right where the progress lines are written, and
    // below, the mark and a plate where the title is written at (190, 235).
    Save(Draw(460, 300,
             [](QPainter& p) {
                 const QRectF card(0.5, 0.5, 459, 299);
                 p.setPen(QPen(kFrame, 1));
                 p.setBrush(Vertical(card, kLight, kShade));
                 p.drawRoundedRect(card, 18, 18);
                 const QRectF stage(20, 20, 250, 196);
                 QPainterPath clip;
                 clip.addRoundedRect(stage, 12, 12);
                 p.save();
                 p.setClipPath(clip);
                 // The stage needs this dark ground before the beams: Plus adds to what is already
                 // there, and on the light card the colours would wash out to white.
                 p.fillRect(stage, Vertical(stage, QColor(30, 34, 52), QColor(10, 12, 20)));
                 p.setCompositionMode(QPainter::CompositionMode_Plus);
                 const QColor colours[3]
                     = { QColor(230, 40, 40), QColor(40, 210, 60), QColor(50, 80, 240) };
                 for (int i = 0; i < 3; ++i)
                     Beam(p, QPointF(85 + 60 * i, 50), 170, 120, (1 - i) * 30.0, colours[i]);
                 p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                 p.setPen(QPen(QColor(170, 170, 185), 5));
                 p.drawLine(QPointF(34, 36), QPointF(256, 36));
                 for (int i = 0; i < 3; ++i)
                     Fixture(p, QPointF(85 + 60 * i, 50), 28, colours[i]);
                 // The clip has to go before the rest is drawn, as the column, the mark and the
                 // plate all lie outside the stage. The frame also waits for this, or the clip
                 // would cut away its outer half.
                 p.restore();
                 p.setPen(QPen(kFrame, 1));
                 p.setBrush(Qt::NoBrush);
                 p.drawRoundedRect(stage, 12, 12);
                 const QRectF column(282.5, 20.5, 158, 195);
                 p.setBrush(QColor(255, 255, 255, 150));
                 p.drawRoundedRect(column, 10, 10);
                 // Logo leaves its disc pen active, so the plate below is outlined with the frame
                 // colour at a width of 1.28 (64 * 0.02).
                 Logo(p, QRectF(40, 226, 64, 64));
                 const QRectF plate(180.5, 229.5, 99, 51);
                 p.setBrush(Vertical(plate, Qt::white, QColor(232, 232, 245)));
                 p.drawRoundedRect(plate, 8, 8);
                 p.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap));
                 p.drawLine(QPointF(300, 255), QPointF(424, 255));
             }),
        "OEM/SplashVorthemix.png");
}

}

// No application object is created: QPainter can draw into a QImage without one, but text or a
// QPixmap would need a QGuiApplication first. Exit codes are 0 when all pictures were saved, 1
// when saving failed and 2 for wrong usage.
int main(int argc, char** argv)
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: bv_appimages OUTPUT_FOLDER\n";
        return 2;
    }
    // This has to precede the drawing calls, since DrawIcons, DrawOem and the Save passed to
    // DrawShowIcons all depend on it. The functions called after those receive the folder as an
    // argument.
    g_folder = QString::fromLocal8Bit(argv[1]);
    DrawIcons();
    DrawShowIcons(Save);
    DrawOem();
    DrawLiveImages(g_folder);
    DrawOptionsIcons(g_folder);
    DrawPanTiltImages(g_folder);
    DrawSaPageImages(g_folder);
    return ImageKit::AllSaved() ? 0 : 1;
}
