// The pan/tilt pictures: a cross-hair ring for the pad's current point, a green flagged ring
// for the start point, and mode icons drawn on a small figure of four points.

#include "tools/appimages/pantiltimages.h"

#include "tools/imagekit/imagekit.h"

#include <QPainterPath>

namespace {

using ImageKit::Draw;
using ImageKit::FillTriangle;
using ImageKit::kDark;

const QColor kBlue(70, 120, 200);
const QColor kGreen(40, 160, 70);
const QColor kRed(200, 50, 50);

void Ring(QPainter& p, const QColor& colour)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The wider white ring goes underneath: with pens of 3 and 1.5, a white rim of 0.75 stays
    // visible on both sides of the coloured one and sets it off from a dark background.
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 8), 5, 5);
    p.setPen(QPen(colour, 1.5));
    p.drawEllipse(QPointF(8, 8), 5, 5);
    // The four ticks cross the ring and stop 3.5 pixels short of the centre at (8, 8), so the
    // marked point itself stays uncovered.
    p.drawLine(QPointF(8, 0.5), QPointF(8, 4.5));
    p.drawLine(QPointF(8, 11.5), QPointF(8, 15.5));
    p.drawLine(QPointF(0.5, 8), QPointF(4.5, 8));
    p.drawLine(QPointF(11.5, 8), QPointF(15.5, 8));
}

// The figure the mode icons act on: four points on a dashed loop.
void Figure(QPainter& p, bool dashed = true)
{
    p.setRenderHint(QPainter::Antialiasing);
    // StartMode and MoveMode draw to fit these coordinates, so moving a point means adjusting them
    // too.
    const QPointF points[4] = { { 5, 12 }, { 12, 4 }, { 19, 12 }, { 12, 20 } };
    p.setPen(QPen(QColor(120, 120, 130), 1, dashed ? Qt::DashLine : Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(points, 4);
    p.setPen(QPen(kDark, 1));
    p.setBrush(QColor(247, 182, 131));
    for (const QPointF& point : points)
        p.drawRect(QRectF(point.x() - 2, point.y() - 2, 4, 4));
}

void Badge(QPainter& p, const QColor& colour, bool plus)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(18, 18), 5.5, 5.5);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    // The horizontal stroke alone reads as a minus; the vertical one is added for a plus.
    p.drawLine(QPointF(15, 18), QPointF(21, 18));
    if (plus)
        p.drawLine(QPointF(18, 15), QPointF(18, 21));
}

void DefaultMode(QPainter& p)
{
    Figure(p);
    // An arrow pointer.
    QPainterPath arrow;
    // The pointer's tip is at (12, 8), inside the loop, and its white fill covers the part of the
    // figure below.
    arrow.moveTo(12, 8);
    arrow.lineTo(12, 22);
    arrow.lineTo(15.5, 18.5);
    arrow.lineTo(18, 23);
    arrow.lineTo(20, 22);
    arrow.lineTo(17.5, 17.5);
    arrow.lineTo(22, 17);
    arrow.closeSubpath();
    p.setPen(QPen(kDark, 1));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

void StartMode(QPainter& p)
{
    Figure(p);
    p.setPen(QPen(kDark, 1.5));
    // The flag pole stands on the figure's first point at (5, 12), marking it as the start.
    p.drawLine(QPointF(5, 12), QPointF(5, 1.5));
    FillTriangle(p, QPointF(5, 2), QPointF(12, 4.5), QPointF(5, 7), kGreen);
}

void MoveMode(QPainter& p)
{
    Figure(p);
    p.setPen(QPen(kBlue, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // This is the exact bounding box of the figure with its markers: the points span 5 to 19 and 4
    // to 20, and each 4-pixel marker adds 2 on every side.
    p.drawRect(QRectF(3, 2, 18, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    for (const QPointF& corner : { QPointF(3, 2), QPointF(21, 2), QPointF(3, 22), QPointF(21, 22) })
        p.drawRect(QRectF(corner.x() - 1.5, corner.y() - 1.5, 3, 3));
}

void AddMode(QPainter& p)
{
    Figure(p);
    Badge(p, kGreen, true);
}

void RemoveMode(QPainter& p)
{
    Figure(p);
    Badge(p, kRed, false);
}

}

void DrawPanTiltImages(const QString& folder)
{
    // Adds the "Icons" subfolder, which the main icons share, so the names used here must not
    // repeat one of theirs. The names carry their own ".png" ending.
    const auto save = [&folder](const QImage& image, const char* name) {
        ImageKit::Save(image, folder + QStringLiteral("/Icons/") + QLatin1String(name));
    };
    save(Draw(16, 16, [](QPainter& p) { Ring(p, kDark); }), "Cursor.png");
    // The start mark differs from the current point's mark only in colour.
    save(Draw(16, 16, [](QPainter& p) { Ring(p, kGreen); }), "StartCursor.png");
    const struct
    {
        const char* name;
        void (*draw)(QPainter&);
    } icons[] = { { "DefaultMode.png", DefaultMode }, { "StartMode.png", StartMode },
        { "MoveMode.png", MoveMode }, { "AddMode.png", AddMode },
        { "RemoveMode.png", RemoveMode } };
    for (const auto& icon : icons)
        save(Draw(24, 24, icon.draw), icon.name);
}
