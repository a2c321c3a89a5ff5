// Draws the pictures of the patch page and the LED-matrix editor into a folder, for embedding
// under ":/BVProject/Images/": the sixteen wiring orders (each the path its order takes over a
// 3 x 3 grid, taken from the editor's own order rules), and the editor's tools. The
// style follows the other generators: light gradients, grey frames, dark glyphs and
// the orange accent.
//
//   bv_patchimages OUTPUT_FOLDER

#include "patch/wiringorder.h"
#include "tools/imagekit/imagekit.h"

#include <QPainterPath>
#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace {

using ImageKit::Draw;
using ImageKit::kAccent;
using ImageKit::kDark;
using ImageKit::kFrame;
using ImageKit::kLight;
using ImageKit::kShade;
using ImageKit::Vertical;

// Set once by main before anything is drawn; Save puts it in front of each name, so a picture
// saved earlier would get a path starting with "/".
QString g_folder;

// The name carries its own subfolder and extension, such as "Icons/Select.png". No result comes
// back here: main asks ImageKit::AllSaved at the end.
void Save(const QImage& image, const QString& name)
{
    ImageKit::Save(image, g_folder + "/" + name);
}

void Plate(QPainter& painter, const QRectF& rect)
{
    painter.setPen(QPen(kFrame, 1));
    painter.setBrush(Vertical(rect, kLight, kShade));
    painter.drawRoundedRect(rect, 3, 3);
}

// The order's path over a 3 x 3 grid of dots, starting at the orange dot.
void DrawOrder(int order)
{
    QList<QPoint> cells;
    // Row by row: cell 5 becomes x = 5 % 3 = 2 and y = 5 / 3 = 1.
    for (int cell = 0; cell < 9; ++cell)
        cells.append(QPoint(cell % 3, cell / 3));
    // Sorting by the order's own rule turns the list into the path. Precedes takes the row before
    // the column, hence y before x, and must be a strict ordering for the sort to work.
    std::stable_sort(cells.begin(), cells.end(), [order](const QPoint& a, const QPoint& b) {
        return WiringOrder::Precedes(order, a.y(), a.x(), b.y(), b.x());
    });
    QList<QPointF> path;
    // Dot centres fall at 7, 16 and 25 on both axes, so the grid sits centred in the 32-unit
    // picture; the cell at x = 2, y = 1 goes to (25, 16).
    for (const QPoint& cell : std::as_const(cells))
        path.append(QPointF(7 + cell.x() * 9, 7 + cell.y() * 9));
    const QString name = WiringOrder::Name(order);
    Save(Draw(32, 32,
             [&](QPainter& painter) {
                 Plate(painter, QRectF(0.5, 0.5, 31, 31));
                 QPainterPath line(path[0]);
                 for (int k = 1; k < 9; ++k)
                     line.lineTo(path[k]);
                 painter.setPen(QPen(kDark, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                 // Plate leaves its gradient brush set, and drawPath would fill the open path with
                 // it.
                 painter.setBrush(Qt::NoBrush);
                 painter.drawPath(line);
                 painter.setPen(Qt::NoPen);
                 // The dots come after the line so that they cover its corners; the start is both
                 // orange and larger, 3.2 against 2.0.
                 for (int k = 0; k < 9; ++k) {
                     painter.setBrush(k == 0 ? kAccent : kDark);
                     painter.drawEllipse(path[k], k == 0 ? 3.2 : 2.0, k == 0 ? 3.2 : 2.0);
                 }
             }),
        QStringLiteral("Matrix/%1.png").arg(name));
}

// Shaft and head both take the painter's current pen colour, so set the pen first. The two points
// must differ, because their distance is the divisor for the direction.
void Arrow(QPainter& painter, QPointF from, QPointF to)
{
    painter.drawLine(from, to);
    // d is the unit direction and n its perpendicular. From (12, 12) to (23, 23) d is about (0.71,
    // 0.71), so the head's base centre lies 5 units back, near (19.5, 19.5), with corners 3.5 to
    // either side.
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    QPainterPath head(to);
    head.lineTo(to - d * 5 + n * 3.5);
    head.lineTo(to - d * 5 - n * 3.5);
    head.closeSubpath();
    painter.fillPath(head, painter.pen().color());
}

void DrawTools()
{
    Save(Draw(32, 32,
             [&](QPainter& painter) {
                 painter.setPen(QPen(kFrame, 1));
                 painter.setBrush(QColor(138, 168, 228));
                 painter.drawRect(QRectF(3.5, 3.5, 12, 12));
                 painter.setBrush(QColor(178, 208, 255));
                 painter.setPen(QPen(kFrame, 1, Qt::DashLine));
                 painter.drawRect(QRectF(16.5, 16.5, 12, 12));
                 painter.setPen(QPen(kAccent, 2));
                 Arrow(painter, QPointF(12, 12), QPointF(23, 23));
             }),
        "Icons/DragDrop.png");
    Save(Draw(32, 32,
             [&](QPainter& painter) {
                 painter.setPen(QPen(kFrame, 1));
                 painter.setBrush(QColor(138, 168, 228));
                 painter.drawRect(QRectF(3.5, 3.5, 14, 14));
                 painter.setPen(QPen(kDark, 3, Qt::SolidLine, Qt::RoundCap));
                 painter.drawLine(QPointF(10.5, 6.5), QPointF(10.5, 14.5));
                 painter.drawLine(QPointF(6.5, 10.5), QPointF(14.5, 10.5));
                 painter.setPen(QPen(kFrame, 1, Qt::DashLine));
                 // The dashed square overlaps the solid one between 14.5 and 17.5; with the blue
                 // brush still set it would paint over that corner.
                 painter.setBrush(Qt::NoBrush);
                 painter.drawRect(QRectF(14.5, 14.5, 14, 14));
                 painter.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap));
                 painter.drawLine(QPointF(17.5, 21.5), QPointF(25.5, 21.5));
             }),
        "Icons/AddRemove.png");
    Save(Draw(32, 32,
             [&](QPainter& painter) {
                 painter.setPen(QPen(kDark, 1.5, Qt::DashLine));
                 painter.setBrush(QColor(247, 182, 131, 120));
                 painter.drawRect(QRectF(3.5, 3.5, 19, 15));
                 // The pointer's tip at (17, 13) lies inside the selection frame, and it is drawn
                 // last so that its white body hides the frame's edge.
                 QPainterPath pointer(QPointF(17, 13));
                 pointer.lineTo(QPointF(17, 29));
                 pointer.lineTo(QPointF(21, 25));
                 pointer.lineTo(QPointF(24.5, 31));
                 pointer.lineTo(QPointF(27, 29.5));
                 pointer.lineTo(QPointF(23.5, 23.5));
                 pointer.lineTo(QPointF(29, 23));
                 pointer.closeSubpath();
                 painter.setPen(QPen(kDark, 1.2));
                 painter.setBrush(Qt::white);
                 painter.drawPath(pointer);
             }),
        "Icons/Select.png");
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: bv_patchimages OUTPUT_FOLDER\n";
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    // Orders are numbered from 0. Each one's Name becomes its file name, so two orders sharing a
    // name would write to the same file.
    for (int order = 0; order < WiringOrder::Count; ++order)
        DrawOrder(order);
    DrawTools();
    // A failed save does not stop the run; it shows only here, as exit code 1, while wrong usage
    // gives 2.
    return ImageKit::AllSaved() ? 0 : 1;
}
