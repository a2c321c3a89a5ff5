// Draws the pictures of the patch page's editing commands and of the Assign IDs dialog into a
// folder, for embedding under ":/BVProject/Images/": Rename, Import, Assign IDs, Edit (matrix),
// the grid's pan and tilt inversion marks and the two sorting arrows. The style follows the
// other generators: light plates, grey frames, dark glyphs and the orange accent.
//
//   bv_patchgridimages OUTPUT_FOLDER

#include "tools/imagekit/imagekit.h"

#include <QPainterPath>
#include <QTextStream>

namespace {

using ImageKit::Draw;
using ImageKit::kAccent;
using ImageKit::kDark;
using ImageKit::kFrame;
using ImageKit::kLight;
using ImageKit::kShade;
using ImageKit::Vertical;

QString g_folder;

void Save(const QImage& image, const QString& name)
{
    ImageKit::Save(image, g_folder + "/Icons/" + name + ".png");
}

void Plate(QPainter& painter, const QRectF& rect)
{
    painter.setPen(QPen(kFrame, 1));
    painter.setBrush(Vertical(rect, kLight, kShade));
    painter.drawRoundedRect(rect, 3, 3);
}

QPen Glyph(qreal width, const QColor& color = kDark)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A label with a text caret and a pencil.
void DrawRename()
{
    Save(Draw(32, 32,
             [](QPainter& p) {
                 Plate(p, QRectF(2.5, 9.5, 27, 13));
                 p.setPen(Glyph(1.4));
                 p.drawLine(QPointF(7, 13), QPointF(7, 19));
                 for (int x : { 10, 13, 16 })
                     p.drawLine(QPointF(x, 16), QPointF(x + 2, 16));
                 p.setPen(Glyph(3, kAccent));
                 p.drawLine(QPointF(20, 26), QPointF(29, 5));
                 p.setPen(Glyph(1.2));
                 p.drawLine(QPointF(19, 29), QPointF(20, 26));
             }),
        "Rename");
}

// A fixture card with an arrow going into a profile sheet.
void DrawImport()
{
    Save(Draw(32, 32,
             [](QPainter& p) {
                 Plate(p, QRectF(12.5, 3.5, 16, 24));
                 p.setPen(Glyph(1.2, kFrame));
                 for (int y : { 10, 15, 20 })
                     p.drawLine(QPointF(16, y), QPointF(25, y));
                 p.setPen(Glyph(2.4, kAccent));
                 p.drawLine(QPointF(3, 16), QPointF(15, 16));
                 p.drawLine(QPointF(11, 11), QPointF(15, 16));
                 p.drawLine(QPointF(11, 21), QPointF(15, 16));
             }),
        "Import");
}

// Three cells holding one, two and three dots (their order) under an arrow.
void DrawAssignIds()
{
    Save(Draw(32, 32,
             [](QPainter& p) {
                 for (int k = 0; k < 3; ++k) {
                     const QRectF cell(1.5 + k * 10, 12.5, 9, 16);
                     Plate(p, cell);
                     p.setPen(Qt::NoPen);
                     p.setBrush(kDark);
                     for (int dot = 0; dot <= k; ++dot)
                         p.drawEllipse(
                             QPointF(cell.center().x(), cell.top() + 4 + dot * 4), 1.4, 1.4);
                 }
                 p.setPen(Glyph(2, kAccent));
                 p.drawLine(QPointF(4, 6), QPointF(27, 6));
                 p.drawLine(QPointF(23, 2), QPointF(27, 6));
                 p.drawLine(QPointF(23, 10), QPointF(27, 6));
             }),
        "AssignIDs");
}

// A 3 x 3 matrix with a pencil over it.
void DrawEditMatrix()
{
    Save(Draw(32, 32,
             [](QPainter& p) {
                 for (int row = 0; row < 3; ++row) {
                     for (int column = 0; column < 3; ++column)
                         Plate(p, QRectF(2.5 + column * 8, 6.5 + row * 8, 7, 7));
                 }
                 p.setPen(Glyph(3, kAccent));
                 p.drawLine(QPointF(18, 22), QPointF(29, 3));
                 p.setPen(Glyph(1.2));
                 p.drawLine(QPointF(17, 25), QPointF(18, 22));
             }),
        "EditMatrix");
}

// A curved double arrow, horizontal for pan and vertical for tilt, on a small plate.
void DrawInversion(bool pan)
{
    Save(Draw(12, 12,
             [pan](QPainter& p) {
                 p.setPen(QPen(kFrame, 1));
                 p.setBrush(QColor(255, 255, 255, 220));
                 p.drawRoundedRect(QRectF(0.5, 0.5, 11, 11), 2, 2);
                 if (!pan) {
                     p.translate(6, 6);
                     p.rotate(90);
                     p.translate(-6, -6);
                 }
                 p.setPen(Glyph(1.3, kAccent));
                 p.setBrush(Qt::NoBrush);
                 QPainterPath arc(QPointF(2.5, 7));
                 arc.quadTo(QPointF(6, 2), QPointF(9.5, 7));
                 p.drawPath(arc);
                 p.setPen(Glyph(1.2));
                 p.drawLine(QPointF(2.5, 7), QPointF(2, 4.5));
                 p.drawLine(QPointF(2.5, 7), QPointF(5, 7.5));
                 p.drawLine(QPointF(9.5, 7), QPointF(10, 4.5));
                 p.drawLine(QPointF(9.5, 7), QPointF(7, 7.5));
             }),
        pan ? "InvPan" : "InvTilt");
}

// Cells growing from one side to the other, with an arrow that way.
void DrawSort(bool leftToRight)
{
    Save(Draw(32, 32,
             [leftToRight](QPainter& p) {
                 if (!leftToRight) {
                     p.translate(32, 0);
                     p.scale(-1, 1);
                 }
                 for (int k = 0; k < 3; ++k) {
                     const qreal h = 6 + k * 4;
                     Plate(p, QRectF(3.5 + k * 9, 29.5 - h, 7, h));
                 }
                 p.setPen(Glyph(2.2, kAccent));
                 p.drawLine(QPointF(4, 6), QPointF(27, 6));
                 p.drawLine(QPointF(23, 2.5), QPointF(27, 6));
                 p.drawLine(QPointF(23, 9.5), QPointF(27, 6));
             }),
        leftToRight ? "LeftToRight" : "RightToLeft");
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: bv_patchgridimages OUTPUT_FOLDER\n";
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    DrawRename();
    DrawImport();
    DrawAssignIds();
    DrawEditMatrix();
    DrawInversion(true);
    DrawInversion(false);
    DrawSort(true);
    DrawSort(false);
    return ImageKit::AllSaved() ? 0 : 1;
}
