// Draws the stand-alone page's pictures into a folder, for embedding under
// ":/BVProject/Images/": the trigger marks of the scene tables and memory tool bar (a small
// button, the remote, a contact, the DMX input, the repeat and the clock), the fade, loop and
// jump marks, the arrows that move scenes in and out of the memory, and the page's picture of
// an interface playing by itself. The style follows the other generators: light blue-grey
// gradients, grey frames, dark glyphs and the orange accent.
//
//   bv_saimages OUTPUT_FOLDER

#include "tools/imagekit/imagekit.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <cmath>

namespace {

using ImageKit::Draw;
using ImageKit::kAccent;
using ImageKit::kDark;
using ImageKit::kFrame;
using ImageKit::kLight;
using ImageKit::kShade;
using ImageKit::Vertical;

const QColor kBlue(70, 120, 200);
const QColor kGreen(60, 160, 90);
constexpr int Mark = 16;

QString g_folder;

void Save(const QImage& image, const QString& name)
{
    ImageKit::Save(image, g_folder + "/" + name);
}

// A push button seen from above: a rim, a domed cap and a highlight.
void PushButton(QPainter& painter, const QRectF& rect, const QColor& cap)
{
    painter.setPen(QPen(kDark, rect.width() * 0.08));
    painter.setBrush(Vertical(rect, kLight, kShade));
    painter.drawEllipse(rect);
    const QRectF inner = rect.adjusted(
        rect.width() * 0.2, rect.height() * 0.2, -rect.width() * 0.2, -rect.height() * 0.2);
    QRadialGradient dome(
        inner.center() - QPointF(inner.width() * 0.15, inner.height() * 0.15), inner.width() * 0.7);
    dome.setColorAt(0, cap.lighter(160));
    dome.setColorAt(1, cap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dome);
    painter.drawEllipse(inner);
}

void DrawSmallButton()
{
    Save(Draw(Mark, Mark, [](QPainter& p) { PushButton(p, QRectF(1.5, 1.5, 13, 13), kAccent); }),
        "StandAlone/SmallButton.png");
}

// A hand-held remote: a dark body, a lit emitter and two rows of keys.
void Remote(QPainter& painter, const QRectF& body)
{
    const double unit = body.width() / 6;
    painter.setPen(QPen(kDark.darker(130), unit * 0.4));
    painter.setBrush(Vertical(body, QColor(100, 100, 115), QColor(45, 45, 55)));
    painter.drawRoundedRect(body, unit * 1.5, unit * 1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 60, 50));
    painter.drawEllipse(
        QPointF(body.center().x(), body.top() + unit * 1.6), unit * 0.7, unit * 0.7);
    painter.setBrush(kLight);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QPointF key(
                body.left() + unit * (2 + 2 * column), body.top() + unit * (3.6 + 2 * row));
            painter.drawEllipse(key, unit * 0.6, unit * 0.6);
        }
    }
}

void DrawRemote()
{
    Save(Draw(Mark, Mark, [](QPainter& p) { Remote(p, QRectF(4.5, 0.5, 7, 15)); }),
        "StandAlone/Remote.png");
}

// An open switch between two terminals: the lever lifted off the right one.
void Contact(QPainter& painter, const QRectF& rect)
{
    const double y = rect.bottom() - rect.height() * 0.3;
    const QPointF left(rect.left() + rect.width() * 0.2, y);
    const QPointF right(rect.right() - rect.width() * 0.2, y);
    painter.setPen(QPen(kDark, rect.width() * 0.1, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(rect.left(), y), left);
    painter.drawLine(right, QPointF(rect.right(), y));
    painter.setPen(QPen(kAccent, rect.width() * 0.11, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(left, right + QPointF(0, -rect.height() * 0.45));
    painter.setPen(QPen(kDark, rect.width() * 0.06));
    painter.setBrush(kLight);
    for (const QPointF& terminal : { left, right })
        painter.drawEllipse(terminal, rect.width() * 0.1, rect.width() * 0.1);
}

void DrawContact()
{
    Save(Draw(Mark, Mark, [](QPainter& p) { Contact(p, QRectF(0.5, 1, 15, 14)); }),
        "StandAlone/Contact.png");
}

// A DMX socket with its three pins and an arrow going into it.
void DmxIn(QPainter& painter, const QRectF& rect)
{
    const QRectF socket(rect.left() + rect.width() * 0.3, rect.top() + rect.height() * 0.15,
        rect.width() * 0.7, rect.height() * 0.7);
    painter.setPen(QPen(kDark, rect.width() * 0.07));
    painter.setBrush(Vertical(socket, kLight, kShade));
    painter.drawEllipse(socket);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDark);
    const QPointF c = socket.center();
    const double r = socket.width() * 0.22;
    for (double angle : { 210.0, 330.0, 90.0 }) {
        const double a = angle * M_PI / 180;
        painter.drawEllipse(c + QPointF(r * std::cos(a), r * std::sin(a)), r * 0.32, r * 0.32);
    }
    painter.setPen(QPen(kBlue, rect.width() * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double y = c.y();
    const double tip = socket.left() - rect.width() * 0.02;
    painter.drawLine(QPointF(rect.left(), y), QPointF(tip, y));
    painter.drawPolyline(QPolygonF({ QPointF(tip - rect.width() * 0.16, y - rect.height() * 0.16),
        QPointF(tip, y), QPointF(tip - rect.width() * 0.16, y + rect.height() * 0.16) }));
}

void DrawDmxIn()
{
    Save(Draw(Mark, Mark, [](QPainter& p) { DmxIn(p, QRectF(0.5, 0.5, 15, 15)); }),
        "StandAlone/DmxIn.png");
}

// An arrow head at `tip`, pointing along `angle` degrees (0 to the right, y down).
void ArrowHead(QPainter& painter, QPointF tip, double angle, double size)
{
    const double a = angle * M_PI / 180;
    const QPointF back(-std::cos(a) * size, -std::sin(a) * size);
    const QPointF side(-std::sin(a) * size * 0.6, std::cos(a) * size * 0.6);
    painter.drawPolygon(QPolygonF({ tip, tip + back + side, tip + back - side }));
}

// Three quarters of a circle ending on an arrow: starts again and again.
void Repeat(QPainter& painter, const QRectF& rect, const QColor& colour)
{
    const QRectF ring = rect.adjusted(2.5, 2.5, -2.5, -2.5);
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(ring, 90 * 16, 270 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    ArrowHead(painter, QPointF(ring.right() + 0.5, ring.center().y() + 2.5), 90, 4);
}

void DrawRepeat()
{
    Save(Draw(Mark, Mark, [](QPainter& p) { Repeat(p, QRectF(0, 0, Mark, Mark), kGreen); }),
        "StandAlone/Repeat.png");
}

// A clock face at a quarter past ten.
void ClockFace(QPainter& painter, const QRectF& rect)
{
    const double unit = rect.width() / 16;
    painter.setPen(QPen(kDark, unit * 1.2));
    painter.setBrush(Vertical(rect, Qt::white, kShade));
    painter.drawEllipse(rect.adjusted(unit, unit, -unit, -unit));
    const QPointF c = rect.center();
    painter.setPen(QPen(kDark, unit * 0.6));
    for (int hour = 0; hour < 12; ++hour) {
        const double a = hour * M_PI / 6;
        const QPointF direction(std::sin(a), -std::cos(a));
        painter.drawLine(c + direction * unit * 5.2, c + direction * unit * 6.2);
    }
    painter.setPen(QPen(kDark, unit * 1.3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c, c + QPointF(-unit * 2.9, -unit * 1.7));
    painter.setPen(QPen(kAccent, unit * 1.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c, c + QPointF(unit * 4.6, 0));
}

void DrawClock()
{
    Save(Draw(Mark, Mark, [](QPainter& p) { ClockFace(p, QRectF(0, 0, Mark, Mark)); }),
        "StandAlone/Clock.png");
}

void DrawFade()
{
    Save(Draw(Mark, Mark,
             [](QPainter& p) {
                 const QPolygonF ramp(
                     { QPointF(1.5, 13.5), QPointF(14.5, 2.5), QPointF(14.5, 13.5) });
                 QLinearGradient light(1.5, 0, 14.5, 0);
                 light.setColorAt(0, kDark);
                 light.setColorAt(1, QColor(255, 220, 120));
                 p.setPen(QPen(kDark, 1));
                 p.setBrush(light);
                 p.drawPolygon(ramp);
             }),
        "Live/Fade.png");
}

void DrawLoop()
{
    Save(Draw(Mark, Mark,
             [](QPainter& p) {
                 QPainterPath infinity;
                 infinity.moveTo(8, 8);
                 infinity.cubicTo(11, 3, 15.5, 4, 15.5, 8);
                 infinity.cubicTo(15.5, 12, 11, 13, 8, 8);
                 infinity.cubicTo(5, 3, 0.5, 4, 0.5, 8);
                 infinity.cubicTo(0.5, 12, 5, 13, 8, 8);
                 p.setPen(QPen(kBlue, 2));
                 p.setBrush(Qt::NoBrush);
                 p.drawPath(infinity);
             }),
        "Live/Loop.png");
}

void DrawJump()
{
    Save(Draw(Mark, Mark,
             [](QPainter& p) {
                 QPainterPath hop;
                 hop.moveTo(1.5, 13);
                 hop.cubicTo(3, 1, 11, 1, 12.5, 10);
                 p.setPen(QPen(kAccent, 2, Qt::SolidLine, Qt::RoundCap));
                 p.setBrush(Qt::NoBrush);
                 p.drawPath(hop);
                 p.setPen(Qt::NoPen);
                 p.setBrush(kAccent);
                 ArrowHead(p, QPointF(13, 14.5), 80, 5);
                 p.setBrush(kFrame);
                 p.drawRect(QRectF(5, 12.5, 4, 3));
             }),
        "Live/Jump.png");
}

// One or two arrows up or down: a scene leaves or enters the memory, one or all.
void Arrows(const QString& name, bool up, bool two)
{
    Save(Draw(Mark, Mark,
             [up, two](QPainter& p) {
                 p.setPen(QPen(kDark.darker(120), 1));
                 p.setBrush(Vertical(QRectF(0, 0, Mark, Mark), kBlue.lighter(140), kBlue));
                 const double heads[2] = { two ? 4.0 : 8.0, 11.0 };
                 for (int i = 0; i < (two ? 2 : 1); ++i) {
                     const double centre = two ? heads[i] : 8.0;
                     QPolygonF arrow({ QPointF(centre - 3, 9), QPointF(centre - 1.2, 9),
                         QPointF(centre - 1.2, 14.5), QPointF(centre + 1.2, 14.5),
                         QPointF(centre + 1.2, 9), QPointF(centre + 3, 9), QPointF(centre, 1.5) });
                     if (!up) {
                         for (QPointF& point : arrow)
                             point.setY(Mark - point.y());
                     }
                     p.drawPolygon(arrow);
                 }
             }),
        "Icons/" + name + ".png");
}

// The page's picture: an interface playing on its own, its buttons lit, with its clock and
// remote beside it.
void DrawTrigger()
{
    Save(Draw(128, 128,
             [](QPainter& p) {
                 const QRectF box(8, 46, 112, 58);
                 p.setPen(QPen(kDark, 2));
                 p.setBrush(Vertical(box, QColor(120, 120, 135), QColor(55, 55, 65)));
                 p.drawRoundedRect(box, 6, 6);
                 for (int row = 0; row < 2; ++row) {
                     for (int column = 0; column < 5; ++column) {
                         const QRectF button(16 + column * 20, 54 + row * 22, 14, 14);
                         PushButton(p, button, row == 0 && column == 1 ? kAccent : kShade);
                     }
                 }
                 p.setPen(QPen(kFrame, 3));
                 p.drawLine(QPointF(20, 104), QPointF(20, 118));
                 p.drawLine(QPointF(108, 104), QPointF(108, 118));
                 ClockFace(p, QRectF(72, 2, 44, 44));
                 Remote(p, QRectF(14, 4, 18, 38));
                 Repeat(p, QRectF(40, 12, 26, 26), kGreen);
             }),
        "StandAlone/Trigger.png");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: bv_saimages OUTPUT_FOLDER\n";
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    DrawSmallButton();
    DrawRemote();
    DrawContact();
    DrawDmxIn();
    DrawRepeat();
    DrawClock();
    DrawTrigger();
    DrawFade();
    DrawLoop();
    DrawJump();
    Arrows("Up", true, false);
    Arrows("Down", false, false);
    Arrows("AllUp", true, true);
    Arrows("AllDown", false, true);
    return ImageKit::AllSaved() ? 0 : 1;
}
