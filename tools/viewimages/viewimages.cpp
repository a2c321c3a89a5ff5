// Draws the 2D view's pictures into a folder, for embedding under ":/BVProject/Images/": the
// sixteen tool-bar icons, the options dialog's colour and picture-fit icons, and the rubber
// band's fill. The style is the main window's: small pictograms in the 2D view's own blue and
// orange on a light tile, dark glyphs, the orange accent for what is selected or acts.
//
//   bv_viewimages OUTPUT_FOLDER

#include "tools/imagekit/imagekit.h"

#include <QPainterPath>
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

// The 2D view's beam colours: normal and selected.
const QColor kBeam(138, 168, 228);
const QColor kPicked(247, 182, 131);
const QColor kGreen(60, 160, 80);
const QColor kRed(200, 60, 50);

QString g_folder;

void Save(const QImage& image, const QString& name)
{
    ImageKit::Save(image, g_folder + "/" + name);
}

QImage Icon(const std::function<void(QPainter&)>& paint)
{
    return Draw(32, 32, paint);
}

QPen Pen(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The scene tile behind most icons.
void Tile(QPainter& p)
{
    p.setPen(QPen(kFrame, 1));
    p.setBrush(Vertical(QRectF(2, 2, 28, 28), Qt::white, kLight));
    p.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 3, 3);
}

// A fixture's pictogram: a rounded square cell.
void Cell(QPainter& p, const QRectF& cell, const QColor& fill)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Vertical(cell, fill.lighter(115), fill));
    p.drawRoundedRect(cell, 1.5, 1.5);
}

// A round badge in a corner, carrying a plus, a minus or a check.
void Badge(QPainter& p, const QPointF& centre, const QColor& colour, QChar sign)
{
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(
        Vertical(QRectF(centre - QPointF(7, 7), QSizeF(14, 14)), colour.lighter(125), colour));
    p.drawEllipse(centre, 6.5, 6.5);
    p.setPen(Pen(Qt::white, 2.2));
    if (sign == '+' || sign == '-')
        p.drawLine(centre + QPointF(-3.5, 0), centre + QPointF(3.5, 0));
    if (sign == '+')
        p.drawLine(centre + QPointF(0, -3.5), centre + QPointF(0, 3.5));
    if (sign == 'v')
        p.drawPolyline(QPolygonF(
            { centre + QPointF(-3.5, 0), centre + QPointF(-1, 3), centre + QPointF(3.5, -3) }));
}

// Four cells in a 2 x 2 block, the flags saying which are selected.
void Block(QPainter& p, const QList<bool>& picked)
{
    for (int i = 0; i < 4; ++i) {
        const QRectF cell(6 + (i % 2) * 11, 6 + (i / 2) * 11, 9, 9);
        Cell(p, cell, picked.value(i) ? kPicked : kBeam);
    }
}

void DrawToolIcons()
{
    Save(Icon([](QPainter& p) {
        Cell(p, QRectF(4, 8, 16, 16), kBeam);
        Badge(p, QPointF(23, 9), kGreen, '+');
    }),
        "Icons/AddFixture.png");
    Save(Icon([](QPainter& p) {
        Cell(p, QRectF(4, 8, 16, 16), kPicked);
        Badge(p, QPointF(23, 9), kRed, '-');
    }),
        "Icons/DelFixture.png");
    Save(Icon([](QPainter& p) {
        // Three faders set at their default marks.
        p.setPen(QPen(kFrame, 1));
        p.setBrush(Vertical(QRectF(2, 2, 28, 28), kLight, kShade));
        p.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 3, 3);
        const double levels[3] = { 9, 16, 12 };
        for (int i = 0; i < 3; ++i) {
            const double x = 9 + i * 7;
            p.setPen(Pen(kDark, 1.5));
            p.drawLine(QPointF(x, 6), QPointF(x, 26));
            p.setPen(QPen(kDark, 1));
            p.setBrush(Vertical(QRectF(x - 3, levels[i] - 2, 6, 4), kAccent.lighter(120), kAccent));
            p.drawRoundedRect(QRectF(x - 3, levels[i] - 2, 6, 4), 1, 1);
        }
    }),
        "Icons/DefaultLevels.png");
    Save(Icon([](QPainter& p) {
        // A framed picture: a hill under a sun.
        p.setPen(QPen(kDark, 1.2));
        p.setBrush(Vertical(QRectF(3, 5, 26, 22), QColor(170, 205, 245), QColor(120, 165, 225)));
        p.drawRect(QRectF(3.5, 5.5, 25, 21));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 210, 90));
        p.drawEllipse(QPointF(22, 11), 3, 3);
        QPainterPath hill;
        hill.moveTo(4, 26);
        hill.lineTo(12, 15);
        hill.lineTo(18, 21);
        hill.lineTo(22, 17);
        hill.lineTo(28, 26);
        hill.closeSubpath();
        p.setBrush(kGreen);
        p.drawPath(hill);
    }),
        "Icons/DrawPicture.png");
    Save(Icon([](QPainter& p) {
        // Three overlapping lights: red, green and blue.
        p.setPen(Qt::NoPen);
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        const QPointF centres[3] = { { 12, 12 }, { 20, 12 }, { 16, 19 } };
        const QColor colours[3]
            = { QColor(230, 40, 40, 220), QColor(40, 200, 60, 220), QColor(50, 90, 240, 220) };
        for (int i = 0; i < 3; ++i) {
            p.setBrush(colours[i]);
            p.drawEllipse(centres[i], 8, 8);
        }
    }),
        "Icons/DrawColors.png");
    Save(Icon([](QPainter& p) {
        p.setPen(Pen(kDark, 3));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(9, 3, 14, 16), 0, 180 * 16);
        p.drawLine(QPointF(9, 11), QPointF(9, 15));
        p.drawLine(QPointF(23, 11), QPointF(23, 15));
        p.setPen(QPen(kDark.darker(120), 1.2));
        p.setBrush(Vertical(QRectF(6, 14, 20, 15), QColor(250, 210, 110), QColor(215, 160, 50)));
        p.drawRoundedRect(QRectF(6, 14, 20, 15), 2, 2);
        p.setBrush(kDark);
        p.drawEllipse(QPointF(16, 20), 2, 2);
        p.drawRect(QRectF(15.2, 20, 1.6, 5));
    }),
        "Icons/Lock.png");
    Save(Icon([](QPainter& p) {
        Tile(p);
        for (int i = 0; i < 4; ++i)
            Cell(p, QRectF(4.5 + i * 6, 12, 5.5, 7), kPicked);
    }),
        "Icons/PosLine.png");
    Save(Icon([](QPainter& p) {
        Tile(p);
        for (int i = 0; i < 6; ++i) {
            const double angle = i * 2 * M_PI / 6;
            const QPointF centre(16 + std::cos(angle) * 8.5, 16 + std::sin(angle) * 8.5);
            Cell(p, QRectF(centre - QPointF(3, 3), QSizeF(6, 6)), kPicked);
        }
    }),
        "Icons/PosCircle.png");
    Save(Icon([](QPainter& p) {
        Tile(p);
        for (int i = 0; i < 9; ++i)
            Cell(p, QRectF(6 + (i % 3) * 7, 6 + (i / 3) * 7, 6, 6), kPicked);
    }),
        "Icons/PosMatrix.png");
    Save(Icon([](QPainter& p) {
        // Lit fixtures are picked: two beams glowing, one dark.
        Tile(p);
        const QColor lit[3] = { QColor(255, 220, 120), QColor(60, 60, 70), QColor(255, 150, 90) };
        for (int i = 0; i < 3; ++i) {
            const QRectF cell(5 + i * 8, 11, 6.5, 6.5);
            Cell(p, cell, lit[i]);
            if (i != 1) {
                p.setPen(QPen(kAccent, 1.3));
                p.setBrush(Qt::NoBrush);
                p.drawRect(cell.adjusted(-1.5, -1.5, 1.5, 1.5));
            }
        }
    }),
        "Icons/SelectActiv.png");
    Save(Icon([](QPainter& p) {
        Tile(p);
        Block(p, { true, true, true, true });
    }),
        "Icons/SelectAll.png");
    Save(Icon([](QPainter& p) {
        Tile(p);
        Block(p, { true, false, false, true });
    }),
        "Icons/Select12.png");
    Save(Icon([](QPainter& p) {
        Tile(p);
        Block(p, { false, true, true, false });
        p.setPen(Pen(kDark, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(8, 8, 16, 16), 30 * 16, 120 * 16);
        p.drawPolyline(QPolygonF({ QPointF(8.5, 11), QPointF(9.6, 14.6), QPointF(13, 13) }));
    }),
        "Icons/InvertSelect.png");
}

// The options dialog: the colour button and the three ways a picture fits the scene.
void DrawOptionIcons()
{
    Save(Icon([](QPainter& p) {
        const QColor colours[6] = { QColor(230, 60, 60), QColor(240, 170, 40), QColor(240, 230, 60),
            QColor(70, 190, 80), QColor(60, 120, 230), QColor(160, 80, 210) };
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 6; ++i) {
            p.setBrush(colours[i]);
            p.drawPie(QRectF(3, 3, 26, 26), i * 60 * 16, 60 * 16);
        }
        p.setPen(QPen(kFrame, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 16), 5, 5);
    }),
        "Icons/Color.png");
    // A landscape picture in a frame: filling it, fitted, or at its own size in the middle.
    const auto fit = [](const QRectF& picture) {
        return Draw(16, 16, [picture](QPainter& p) {
            p.setPen(QPen(kFrame, 1));
            p.setBrush(kLight);
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            p.setPen(Qt::NoPen);
            p.setBrush(Vertical(picture, QColor(150, 190, 240), QColor(70, 130, 210)));
            p.drawRect(picture);
        });
    };
    Save(fit(QRectF(2, 2, 12, 12)), "Icons/ImageStretch.png");
    Save(fit(QRectF(2, 5, 12, 6)), "Icons/ImageAdjust.png");
    Save(fit(QRectF(5, 6, 6, 4)), "Icons/ImageCenter.png");
}

// The rubber band's fill: a light orange hatch, stretched over the band.
void DrawBand()
{
    Save(Draw(32, 32,
             [](QPainter& p) {
                 p.fillRect(QRectF(0, 0, 32, 32), QColor(247, 182, 131, 50));
                 p.setPen(QPen(QColor(229, 121, 72, 70), 1));
                 for (int d = -32; d < 32; d += 6)
                     p.drawLine(QPointF(d, 32), QPointF(d + 32, 0));
             }),
        "Fixtures/2D/Select.png");
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: bv_viewimages OUTPUT_FOLDER\n";
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    DrawToolIcons();
    DrawOptionIcons();
    DrawBand();
    return ImageKit::AllSaved() ? 0 : 1;
}
