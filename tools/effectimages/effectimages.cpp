// Draws the effects pane's pictures into a folder, for embedding under ":/BVProject/Images/":
// the icons of the eight effect kinds (49 x 49) and the two direction arrows of the effect
// editors. The style is the controls': a light tile with a grey frame, dark glyphs, colours
// where the effect makes colour.
//
//   bv_effectimages OUTPUT_FOLDER

#include "tools/imagekit/imagekit.h"

#include <QPainterPath>
#include <QTextStream>
#include <cmath>

namespace {

using ImageKit::Draw;
using ImageKit::FillTriangle;
using ImageKit::kAccent;
using ImageKit::kDark;
using ImageKit::kFrame;
using ImageKit::kLight;
using ImageKit::kShade;
using ImageKit::Vertical;

constexpr int Side = 49;
const double kPi = std::acos(-1.0);

QString g_folder;

// The tile every kind icon sits on.
void Tile(QPainter& p)
{
    const QRectF tile(1.5, 1.5, Side - 3, Side - 3);
    p.setPen(QPen(kFrame, 1));
    p.setBrush(Vertical(tile, kLight, kShade));
    p.drawRoundedRect(tile, 7, 7);
}

void Icon(const QString& name, const std::function<void(QPainter&)>& glyph)
{
    ImageKit::Save(Draw(Side, Side,
                       [&glyph](QPainter& p) {
                           Tile(p);
                           glyph(p);
                       }),
        g_folder + "/Effects/" + name + ".png");
}

QColor Hue(double h)
{
    return QColor::fromHsvF(std::fmod(h, 1.0), 0.85, 0.95);
}

// A band running through the hues, left to right.
void Gradient(QPainter& p)
{
    const QRectF band(8, 15, 33, 19);
    QLinearGradient colours(band.topLeft(), band.topRight());
    for (int i = 0; i <= 6; ++i)
        colours.setColorAt(i / 6.0, Hue(i / 6.0 * 0.8));
    p.setPen(QPen(kDark, 1.2));
    p.setBrush(colours);
    p.drawRoundedRect(band, 3, 3);
}

// A row of lamps, one lit in each colour: a chase.
void Sequencer(QPainter& p)
{
    const QColor lamps[]
        = { QColor(230, 50, 40), QColor(250, 200, 40), QColor(60, 190, 80), QColor(50, 110, 230) };
    for (int i = 0; i < 4; ++i) {
        const QPointF centre(11 + i * 9, 24.5);
        QRadialGradient glow(centre, 5);
        glow.setColorAt(0, Qt::white);
        glow.setColorAt(0.45, lamps[i]);
        glow.setColorAt(1, lamps[i].darker(140));
        p.setPen(QPen(kDark, 1));
        p.setBrush(glow);
        p.drawEllipse(centre, 4, 4);
    }
    p.setPen(QPen(kAccent, 1.6));
    p.drawLine(QPointF(9, 34), QPointF(38, 34));
    p.drawLine(QPointF(38, 34), QPointF(34, 31));
    p.drawLine(QPointF(38, 34), QPointF(34, 37));
}

// One period and a half of a sine over an axis.
void Curve(QPainter& p)
{
    p.setPen(QPen(kFrame, 1));
    p.drawLine(QPointF(7, 24.5), QPointF(42, 24.5));
    QPainterPath wave;
    for (int x = 0; x <= 34; ++x) {
        const QPointF point(7.5 + x, 24.5 - 11 * std::sin(x / 34.0 * 3 * kPi));
        if (x == 0)
            wave.moveTo(point);
        else
            wave.lineTo(point);
    }
    p.setPen(QPen(kAccent, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
}

// A figure of eight traced by a moving beam, with its head.
void PanTilt(QPainter& p)
{
    QPainterPath figure;
    for (int i = 0; i <= 64; ++i) {
        const double t = i / 64.0 * 2 * kPi;
        const QPointF point(24.5 + 15 * std::sin(t), 24.5 + 9 * std::sin(2 * t));
        if (i == 0)
            figure.moveTo(point);
        else
            figure.lineTo(point);
    }
    p.setPen(QPen(kDark, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(figure);
    p.setPen(QPen(kDark, 1));
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(24.5 + 15 * std::sin(kPi / 4), 24.5 + 9), 3.5, 3.5);
}

// A grid of pixels lit in a diagonal wash.
void Matrix(QPainter& p)
{
    p.setPen(QPen(kDark, 0.8));
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            p.setBrush(Hue(0.55 + (x + y) * 0.06));
            p.drawRect(QRectF(8.5 + x * 6.6, 8.5 + y * 6.6, 5.4, 5.4));
        }
    }
}

// A film strip of three frames, the middle one lit.
void Gif(QPainter& p)
{
    const QRectF strip(6.5, 13.5, 36, 22);
    p.setPen(QPen(kDark, 1));
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(strip);
    p.setPen(Qt::NoPen);
    p.setBrush(kLight);
    for (int i = 0; i < 7; ++i) {
        p.drawRect(QRectF(8.5 + i * 5, 15, 2.5, 2));
        p.drawRect(QRectF(8.5 + i * 5, 32, 2.5, 2));
    }
    const QColor frames[] = { QColor(110, 150, 220), kAccent, QColor(110, 190, 120) };
    for (int i = 0; i < 3; ++i) {
        p.setBrush(frames[i]);
        p.drawRect(QRectF(8.5 + i * 11.3, 19, 9.5, 11));
    }
}

// A screen with a play mark.
void Media(QPainter& p)
{
    const QRectF screen(7.5, 10.5, 34, 24);
    p.setPen(QPen(kDark, 1.4));
    p.setBrush(Vertical(screen, QColor(70, 90, 130), QColor(30, 40, 60)));
    p.drawRoundedRect(screen, 2, 2);
    p.drawLine(QPointF(18, 39.5), QPointF(31, 39.5));
    FillTriangle(p, QPointF(21, 16.5), QPointF(30, 22.5), QPointF(21, 28.5), kAccent);
}

// A letter A drawn in strokes, over a scrolling bar.
void Text(QPainter& p)
{
    p.setPen(QPen(kDark, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath letter;
    letter.moveTo(14, 36);
    letter.lineTo(24.5, 11);
    letter.lineTo(35, 36);
    letter.moveTo(18.5, 27);
    letter.lineTo(30.5, 27);
    p.setBrush(Qt::NoBrush);
    p.drawPath(letter);
    p.setPen(QPen(kAccent, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9, 41), QPointF(40, 41));
}

// A 16 x 16 arrow pointing right, or mirrored to the left.
void Direction(const QString& name, bool left)
{
    ImageKit::Save(Draw(16, 16,
                       [left](QPainter& p) {
                           if (left) {
                               p.translate(16, 0);
                               p.scale(-1, 1);
                           }
                           QPainterPath arrow;
                           arrow.moveTo(2, 6);
                           arrow.lineTo(8, 6);
                           arrow.lineTo(8, 2.5);
                           arrow.lineTo(14, 8);
                           arrow.lineTo(8, 13.5);
                           arrow.lineTo(8, 10);
                           arrow.lineTo(2, 10);
                           arrow.closeSubpath();
                           p.setPen(QPen(kDark, 1));
                           p.setBrush(kAccent);
                           p.drawPath(arrow);
                       }),
        g_folder + "/Icons/" + name + ".png");
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: bv_effectimages OUTPUT_FOLDER\n";
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    Icon("Gradient", Gradient);
    Icon("Color", Sequencer);
    Icon("Curve", Curve);
    Icon("PanTilt", PanTilt);
    Icon("Matrix", Matrix);
    Icon("GIF", Gif);
    Icon("Media", Media);
    Icon("Text", Text);
    Direction("DirRight", false);
    Direction("DirLeft", true);
    return ImageKit::AllSaved() ? 0 : 1;
}
