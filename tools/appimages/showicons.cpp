/*
 * Paints 32 x 32 icons and hands each finished image, with its relative file name, to the caller's
 * save function, so nothing is written from here. The motif helpers each paint one subject on a
 * painter they are given and set their own pens and brushes. The scene and step icons are built
 * from two of them, motif first and badge second, since later strokes cover earlier ones. Play and
 * Stop share one button body and differ in colour and sign.
 */
#include "tools/appimages/showicons.h"

#include "tools/imagekit/imagekit.h"

#include <QPainterPath>
#include <cmath>

namespace {

using ImageKit::Draw;
using ImageKit::kAccent;
using ImageKit::kDark;
using ImageKit::kFrame;
using ImageKit::kLight;
using ImageKit::kShade;
using ImageKit::Vertical;

const QColor kSceneBlue(90, 120, 215);
const QColor kGo(60, 170, 70);
const QColor kHalt(210, 60, 55);

// A round badge in the lower right corner: a plus to add, a cross to remove.
void Badge(QPainter& p, bool add)
{
    // Centre 24 and radius 7 span 17 to 31, which leaves room for the outline inside the 32
    // pixels.
    const QPointF c(24, 24);
    const QColor colour = add ? kAccent : kHalt;
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(Vertical(QRectF(17, 17, 14, 14), colour.lighter(130), colour));
    p.drawEllipse(c, 7, 7);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    // The cross runs diagonally, so its arms reach 2.9 x 1.41 = 4.1 from the centre, close to the
    // plus's 3.8.
    const double s = add ? 3.8 : 2.9;
    if (add) {
        p.drawLine(c - QPointF(s, 0), c + QPointF(s, 0));
        p.drawLine(c - QPointF(0, s), c + QPointF(0, s));
    } else {
        p.drawLine(c - QPointF(s, s), c + QPointF(s, s));
        p.drawLine(c - QPointF(s, -s), c + QPointF(s, -s));
    }
}

// A scene: a card of three step rows under a coloured title band.
void SceneCard(QPainter& p)
{
    const QRectF card(3.5, 4.5, 22, 20);
    p.setPen(QPen(kFrame.darker(130), 1));
    p.setBrush(Vertical(card, Qt::white, kLight));
    p.drawRoundedRect(card, 2.5, 2.5);
    p.setPen(Qt::NoPen);
    // The band starts just inside the card's outline, so the outline stays visible around it.
    p.setBrush(Vertical(QRectF(4, 5, 21, 5), kSceneBlue.lighter(140), kSceneBlue));
    p.drawRoundedRect(QRectF(4, 5, 21, 5), 2, 2);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(i == 1 ? kSceneBlue.lighter(160) : kShade);
        p.drawRect(QRectF(6.5, 12.5 + i * 4, 16, 2.5));
    }
}

// A step: one row of the steps table with its fade and hold cells.
void StepRow(QPainter& p)
{
    p.setPen(QPen(kFrame.darker(130), 1));
    p.setBrush(Vertical(QRectF(2, 8, 26, 11), kSceneBlue.lighter(170), kSceneBlue.lighter(135)));
    p.drawRoundedRect(QRectF(2.5, 8.5, 25, 10), 2, 2);
    p.drawLine(QPointF(15, 9), QPointF(15, 18));
    // A fade ramp in the first cell and a level held in the second.
    p.setPen(QPen(kDark, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({ QPointF(5, 16), QPointF(12, 11) }));
    // Level with the top of the ramp at y = 11, and clear of the badge, which starts at y = 17.
    p.drawLine(QPointF(18, 11), QPointF(25, 11));
}

void Clock(QPainter& p)
{
    const QPointF c(16, 16);
    p.setPen(QPen(kDark, 1.4));
    p.setBrush(Vertical(QRectF(3, 3, 26, 26), Qt::white, kShade));
    p.drawEllipse(c, 13, 13);
    p.setPen(QPen(kFrame.darker(120), 1.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        // Angles run clockwise from twelve o'clock, with y growing downwards: i = 3 gives (1, 0),
        // three o'clock.
        const QPointF d(std::sin(a), -std::cos(a));
        p.drawLine(c + d * 10.5, c + d * (i % 3 == 0 ? 8 : 9.5));
    }
    p.setPen(QPen(kDark, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -8.5));
    p.drawLine(c, c + QPointF(5.5, 2.5));
    p.setPen(QPen(kAccent, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-2.5, 3), c + QPointF(6, -7));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(c, 1.6, 1.6);
}

// Blades and handles mirror each other about x = 16; the handles come after the blades and overlap
// their lower ends.
void Scissors(QPainter& p)
{
    p.setPen(QPen(QColor(120, 125, 140), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 19), QPointF(24, 3));
    p.drawLine(QPointF(22, 19), QPointF(8, 3));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kAccent.darker(110), 2.4));
    p.drawEllipse(QPointF(8.5, 24), 4.5, 4.5);
    p.drawEllipse(QPointF(23.5, 24), 4.5, 4.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kDark);
    p.drawEllipse(QPointF(16, 11), 1.4, 1.4);
}

// A round button in a colour with a white sign drawn by sign.
QImage RoundButton(const QColor& colour, const std::function<void(QPainter&)>& sign)
{
    return Draw(32, 32, [colour, sign](QPainter& p) {
        p.setPen(QPen(colour.darker(150), 1));
        p.setBrush(Vertical(QRectF(2, 2, 28, 28), colour.lighter(135), colour.darker(115)));
        p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawEllipse(QRectF(7, 4.5, 18, 9));
        // The sign starts with a white brush and no pen, so filled shapes need no setup, while
        // lines would need a pen of their own.
        p.setBrush(Qt::white);
        sign(p);
    });
}

}

void DrawShowIcons(const std::function<void(const QImage&, const QString&)>& save)
{
    for (const bool add : { true, false }) {
        save(Draw(32, 32,
                 [add](QPainter& p) {
                     SceneCard(p);
                     Badge(p, add);
                 }),
            add ? "Icons/AddScene.png" : "Icons/DelScene.png");
        save(Draw(32, 32,
                 [add](QPainter& p) {
                     StepRow(p);
                     Badge(p, add);
                 }),
            add ? "Icons/AddStep.png" : "Icons/DelStep.png");
    }
    save(Draw(32, 32, Clock), "Icons/Time.png");
    save(Draw(32, 32, Scissors), "Icons/Cut.png");
    save(RoundButton(kGo,
             [](QPainter& p) {
                 // The mean x of the corners is (12.5 + 12.5 + 23) / 3 = 16, so the triangle
                 // balances on the middle of the button.
                 p.drawPolygon(QPolygonF({ QPointF(12.5, 9), QPointF(23, 16), QPointF(12.5, 23) }));
             }),
        "Icons/Play.png");
    save(RoundButton(
             kHalt, [](QPainter& p) { p.drawRoundedRect(QRectF(10.5, 10.5, 11, 11), 1.5, 1.5); }),
        "Icons/Stop.png");
}
