// Draws the pictures of the custom controls into a folder, for embedding under
// ":/BVProject/Images/". One flat style throughout: light blue-grey gradients, grey frames, dark
// glyphs and the orange selection colour. The colour wheels come from the wheel's own formulas,
// so that every pixel shows the colour a click on it picks. No text is drawn: digits are
// segment glyphs, so the pictures do not depend on the fonts of the building machine.
//
//   bv_ctrlimages OUTPUT_FOLDER

#include "controls/colormath.h"

#include "tools/imagekit/imagekit.h"
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <QTextStream>
#include <cmath>
#include <functional>

namespace {

using ImageKit::kDark;
using ImageKit::kFrame;
using ImageKit::kLight;
using ImageKit::kShade;
const QColor kHighlight = ImageKit::kAccent;
const QColor kSlot(250, 250, 250);

QString g_folder;

using ImageKit::Draw;
using ImageKit::Vertical;

void Save(const QImage& image, const QString& name)
{
    ImageKit::Save(image, g_folder + "/" + name);
}

// A panel of the pads: a rounded cell, highlighted when chosen. The rectangle is given with
// inclusive corners, as the hit tables of the controls give it.
void Cell(QPainter& painter, int x1, int y1, int x2, int y2, bool chosen)
{
    const QRectF rect(x1 + 0.5, y1 + 0.5, x2 - x1, y2 - y1);
    painter.setPen(QPen(chosen ? kHighlight.darker(130) : kFrame, 1));
    if (chosen)
        painter.setBrush(kHighlight);
    else
        painter.setBrush(Vertical(rect, kLight, kShade));
    painter.drawRoundedRect(rect, 3, 3);
}

// An arrow along (dx, dy), centred on the point: a head on a short stem.
void Arrow(
    QPainter& painter, QPointF centre, double dx, double dy, double size, const QColor& colour)
{
    const double length = std::hypot(dx, dy);
    dx /= length;
    dy /= length;
    const QPointF tip = centre + QPointF(dx, dy) * size * 0.55;
    const QPointF back = centre - QPointF(dx, dy) * size * 0.05;
    const QPointF side(-dy * size * 0.4, dx * size * 0.4);
    painter.setPen(QPen(colour, size / 5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(back, centre - QPointF(dx, dy) * size * 0.5);
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(back + side);
    path.lineTo(back - side);
    path.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(path);
}

void Dot(QPainter& painter, QPointF centre, double radius, const QColor& colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
}

struct PadCell
{
    int x1, y1, x2, y2;
    double dx, dy; // arrow direction; 0, 0 for the centre
};

// One picture per choice: every cell drawn, the chosen one highlighted.
void Pad(const QString& prefix, const QStringList& names, const QList<PadCell>& cells)
{
    for (int chosen = 0; chosen < cells.size(); ++chosen) {
        Save(Draw(100, 100,
                 [&](QPainter& painter) {
                     painter.setPen(QPen(kFrame, 1));
                     painter.setBrush(QColor(228, 228, 240));
                     painter.drawRoundedRect(QRectF(6.5, 6.5, 87, 87), 8, 8);
                     for (int i = 0; i < cells.size(); ++i) {
                         const PadCell& c = cells[i];
                         Cell(painter, c.x1, c.y1, c.x2, c.y2, i == chosen);
                         const QPointF mid((c.x1 + c.x2 + 1) / 2.0, (c.y1 + c.y2 + 1) / 2.0);
                         const QColor glyph = i == chosen ? Qt::white : kDark;
                         if (c.dx == 0 && c.dy == 0)
                             Dot(painter, mid, 4, glyph);
                         else
                             Arrow(painter, mid, c.dx, c.dy, 12, glyph);
                     }
                 }),
            prefix + names[chosen] + ".png");
    }
}

void Directions()
{
    Pad("Directions/", { "Center", "Left", "Right", "Up", "Down" },
        { { 36, 36, 63, 63, 0, 0 }, { 12, 36, 35, 63, -1, 0 }, { 64, 36, 87, 63, 1, 0 },
            { 34, 12, 65, 35, 0, -1 }, { 34, 64, 65, 87, 0, 1 } });
    // The corners are drawn where no side arm covers them, as the hit test sees them.
    Pad("Directions/Full",
        { "Center", "Left", "LeftUp", "Up", "RightUp", "Right", "RightDown", "Down", "LeftDown" },
        { { 40, 40, 59, 59, 0, 0 }, { 12, 40, 39, 59, -1, 0 }, { 12, 12, 39, 39, -1, -1 },
            { 40, 12, 59, 39, 0, -1 }, { 60, 12, 87, 39, 1, -1 }, { 60, 40, 87, 59, 1, 0 },
            { 60, 60, 87, 87, 1, 1 }, { 40, 60, 59, 87, 0, 1 }, { 12, 60, 39, 87, -1, 1 } });
}

// Seven-segment digits: segments a to g as bits 0 to 6.
void Digit(QPainter& painter, int digit, const QRectF& box, const QColor& colour)
{
    static const int kSegments[10] = { 0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f };
    const double l = box.left(), r = box.right(), t = box.top(), b = box.bottom();
    const double m = (t + b) / 2;
    const QLineF lines[7] = { { l, t, r, t }, { r, t, r, m }, { r, m, r, b }, { l, b, r, b },
        { l, m, l, b }, { l, t, l, m }, { l, m, r, m } };
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 7; ++i) {
        if (kSegments[digit] & (1 << i))
            painter.drawLine(lines[i]);
    }
}

void DipSwitch()
{
    Save(Draw(88, 32,
             [](QPainter& painter) {
                 const QRectF body(0.5, 0.5, 87, 26);
                 painter.setPen(QPen(QColor(30, 50, 110), 1));
                 painter.setBrush(Vertical(body, QColor(70, 105, 185), QColor(40, 70, 145)));
                 painter.drawRoundedRect(body, 3, 3);
                 // "On" is up: an arrow left of the switches.
                 Arrow(painter, QPointF(7.5, 11), 0, -1, 12, Qt::white);
                 for (int i = 0; i < 10; ++i) {
                     const int x = 16 + 7 * i;
                     painter.setPen(Qt::NoPen);
                     painter.setBrush(kSlot);
                     painter.drawRect(x, 4, 6, 14);
                     // A mark per switch, a longer one every fifth, for counting.
                     painter.setPen(QPen(Qt::white, 1));
                     painter.drawLine(
                         QPointF(x + 3, 20.5), QPointF(x + 3, (i % 5 == 4) ? 24.5 : 22.5));
                 }
             }),
        "DipSwitch/DipSwitch.png");
    // The label: "10" bit on top, "9" bit below; the encoding in force is highlighted.
    for (bool nine : { false, true }) {
        Save(Draw(30, 32,
                 [nine](QPainter& painter) {
                     const QRectF top(0.5, 0.5, 29, 15), bottom(0.5, 16.5, 29, 15);
                     for (const bool half : { false, true }) {
                         const QRectF& rect = half ? bottom : top;
                         const bool active = half == nine;
                         painter.setPen(QPen(kFrame, 1));
                         if (active)
                             painter.setBrush(kHighlight);
                         else
                             painter.setBrush(Vertical(rect, kLight, kShade));
                         painter.drawRoundedRect(rect, 2, 2);
                         const QColor ink = active ? Qt::white : QColor(140, 140, 150);
                         const double y = rect.top() + 3.5;
                         if (half) {
                             Digit(painter, 9, QRectF(12, y, 5, 8), ink);
                         } else {
                             Digit(painter, 1, QRectF(6, y, 5, 8), ink);
                             Digit(painter, 0, QRectF(15, y, 5, 8), ink);
                         }
                     }
                 }),
            nine ? "DipSwitch/9Bit.png" : "DipSwitch/10Bit.png");
    }
}

void SliderCursor()
{
    Save(Draw(40, 16,
             [](QPainter& painter) {
                 const QRectF body(0.5, 0.5, 39, 15);
                 painter.setPen(QPen(QColor(100, 100, 100), 1));
                 painter.setBrush(Vertical(body, QColor(252, 252, 255), QColor(180, 180, 198)));
                 painter.drawRoundedRect(body, 3, 3);
                 painter.setPen(QPen(QColor(130, 130, 145), 1));
                 for (const double x : { 8.5, 11.5, 28.5, 31.5 })
                     painter.drawLine(QPointF(x, 4), QPointF(x, 12));
                 // The level mark across the middle.
                 painter.setPen(QPen(kHighlight, 2));
                 painter.drawLine(QPointF(15, 8), QPointF(25, 8));
             }),
        "Icons/SliderCursor.png");
}

void Save32()
{
    Save(Draw(32, 32,
             [](QPainter& painter) {
                 QPainterPath body;
                 body.moveTo(3.5, 5.5);
                 body.quadTo(3.5, 3.5, 5.5, 3.5);
                 body.lineTo(24.5, 3.5);
                 body.lineTo(28.5, 7.5);
                 body.lineTo(28.5, 26.5);
                 body.quadTo(28.5, 28.5, 26.5, 28.5);
                 body.lineTo(5.5, 28.5);
                 body.quadTo(3.5, 28.5, 3.5, 26.5);
                 body.closeSubpath();
                 painter.setPen(QPen(QColor(35, 55, 105), 1));
                 painter.setBrush(
                     Vertical(body.boundingRect(), QColor(80, 115, 190), QColor(45, 75, 150)));
                 painter.drawPath(body);
                 painter.setPen(Qt::NoPen);
                 painter.setBrush(QColor(215, 220, 232));
                 painter.drawRect(QRectF(9, 4, 13, 8));
                 painter.setBrush(QColor(45, 75, 150));
                 painter.drawRect(QRectF(17, 5.5, 3, 5));
                 painter.setBrush(Qt::white);
                 painter.drawRoundedRect(QRectF(7, 16, 18, 11), 1.5, 1.5);
                 painter.setPen(QPen(kFrame, 1));
                 for (const double y : { 19.5, 22.5 })
                     painter.drawLine(QPointF(10, y), QPointF(22, y));
             }),
        "Icons/Save.png");
}

void Xlr()
{
    Save(Draw(32, 32,
             [](QPainter& painter) {
                 const QPointF c(16, 16);
                 painter.setPen(QPen(QColor(40, 40, 48), 1));
                 painter.setBrush(
                     Vertical(QRectF(1, 1, 30, 30), QColor(150, 150, 162), QColor(75, 75, 88)));
                 painter.drawEllipse(c, 14.5, 14.5);
                 painter.setBrush(QColor(35, 35, 42));
                 painter.drawEllipse(c, 11, 11);
                 // The latch notch on top and three pins.
                 painter.setPen(Qt::NoPen);
                 painter.setBrush(QColor(150, 150, 162));
                 painter.drawRect(QRectF(14, 3, 4, 4));
                 for (const QPointF pin : { QPointF(10.5, 14), QPointF(21.5, 14), QPointF(16, 22) })
                     Dot(painter, pin, 2.6, QColor(225, 190, 90));
             }),
        "Icons/XLR.png");
}

// Every pixel within the radius shows the colour a click on that pixel picks: the hue from the
// angle and the saturation from the distance, at full value.
void Wheel(int radius, const QString& name)
{
    QImage image(2 * radius, 2 * radius, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QPoint centre(radius, radius);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPoint point(x, y);
            const int length = VectorLength(point, centre);
            if (length > radius)
                continue;
            int hue = static_cast<int>(VectorAngle(point, centre) * 180 / 3.141592653589793);
            if (hue < 0)
                hue += 360;
            const int saturation = std::min(255, length * 255 / radius);
            const BVRgb rgb = HsvToRgb({ hue, saturation, 255 });
            image.setPixel(x, y, qRgb(rgb.r, rgb.g, rgb.b));
        }
    }
    Save(image, name);
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: bv_ctrlimages OUTPUT_FOLDER\n";
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    Wheel(80, "ColorPicker/ColorPicker.png");
    Wheel(120, "ColorPicker/ColorPickerWide.png");
    Directions();
    DipSwitch();
    SliderCursor();
    Save32();
    Xlr();
    return ImageKit::AllSaved() ? 0 : 1;
}
