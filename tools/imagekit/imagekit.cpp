/*
 * Paints pictures in memory and writes them as PNG files; a failed write only clears a flag, so a
 * generator can go on and ask AllSaved() at the end.
 */
#include "imagekit.h"

#include <QDir>
#include <QFileInfo>
#include <QPainterPath>
#include <QTextStream>

namespace ImageKit {

namespace {
    bool g_allSaved = true;
}

void Save(const QImage& image, const QString& path)
{
    // When the folder cannot be made, the write is not tried.
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "PNG")) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        g_allSaved = false;
    }
}

bool AllSaved()
{
    return g_allSaved;
}

QImage Draw(int width, int height, const std::function<void(QPainter&)>& paint)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so this must precede the painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return image;
}

QLinearGradient Vertical(const QRectF& rect, const QColor& top, const QColor& bottom)
{
    // QRectF(2, 2, 28, 28) blends from y = 2 to y = 30, in the painter's coordinates.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

void FillTriangle(
    QPainter& p, const QPointF& a, const QPointF& b, const QPointF& c, const QBrush& brush)
{
    QPainterPath triangle;
    triangle.moveTo(a);
    triangle.lineTo(b);
    triangle.lineTo(c);
    triangle.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(triangle);
}

}
