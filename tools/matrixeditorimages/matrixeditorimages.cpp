// Draws the pictures of the matrix effect editors into a folder, for embedding under
// ":/BVProject/Images/": the media editor's Record button (a red dot on a dark round button,
// the style of the show tool bar's Play and Stop) and the text editor's Font button (a large
// and a small letter a, drawn as strokes, on the controls' tile).
//
//   bv_matrixeditorimages OUTPUT_FOLDER

#include "tools/imagekit/imagekit.h"

#include <QTextStream>

namespace {

using ImageKit::Draw;
using ImageKit::kDark;
using ImageKit::kFrame;
using ImageKit::kLight;
using ImageKit::kShade;
using ImageKit::Vertical;

const QColor kRecord(210, 45, 45);

QImage Record()
{
    return Draw(32, 32, [](QPainter& p) {
        const QColor body(90, 90, 100);
        p.setPen(QPen(body.darker(150), 1));
        p.setBrush(Vertical(QRectF(2, 2, 28, 28), body.lighter(150), body.darker(110)));
        p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
        p.setPen(QPen(kRecord.darker(140), 1));
        p.setBrush(Vertical(QRectF(9, 9, 14, 14), kRecord.lighter(130), kRecord));
        p.drawEllipse(QRectF(9.5, 9.5, 13, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawEllipse(QRectF(12, 11, 7, 4));
    });
}

QImage Font()
{
    return Draw(32, 32, [](QPainter& p) {
        const QRectF tile(1.5, 1.5, 29, 29);
        p.setPen(QPen(kFrame, 1));
        p.setBrush(Vertical(tile, kLight, kShade));
        p.drawRoundedRect(tile, 5, 5);
        // A large A drawn as strokes: the program draws no text without a display.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kDark, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPolyline(QPolygonF({ QPointF(5, 26), QPointF(12, 6), QPointF(19, 26) }));
        p.drawLine(QPointF(8.5, 19), QPointF(15.5, 19));
        // A small a beside it.
        p.setPen(QPen(QColor(229, 121, 72), 2));
        p.drawEllipse(QRectF(20, 18, 6, 7.5));
        p.drawLine(QPointF(26, 17), QPointF(26, 26));
    });
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: bv_matrixeditorimages OUTPUT_FOLDER\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    ImageKit::Save(Record(), folder + "/Icons/Record.png");
    ImageKit::Save(Font(), folder + "/Icons/Font.png");
    return ImageKit::AllSaved() ? 0 : 1;
}
