/*
 * Keeps a list of numbered shapes, paints them over a light grid and lets the mouse move them. A
 * press picks an item, moves snap its corner to the grid, and the release fits the minimum size to
 * the new layout. The three handlers share m_dragged, an index into the list or -1 for none.
 * Dragging changes an item's corner but not its place in the list, so a caller can match the
 * positions to the beams by order.
 */
#include "profileeditor/beampreviewwnd.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace {

constexpr int GridStep = 10;

// Places the corners at equal angles on the ellipse that fills box, so a box that is not square
// gives a stretched polygon.
QPolygonF RegularPolygon(const QRectF& box, int corners, double startAngle)
{
    QPolygonF polygon;
    for (int i = 0; i < corners; ++i) {
        const double angle = startAngle + 2.0 * M_PI * i / corners;
        polygon << box.center()
                + QPointF(std::cos(angle) * box.width() / 2, std::sin(angle) * box.height() / 2);
    }
    return polygon;
}

void DrawShape(QPainter& painter, int shape, const QRectF& box)
{
    switch (shape) {
    case 1:
        painter.drawEllipse(box);
        break;
    case 2:
        painter.drawPolygon(RegularPolygon(box, 6, 0.0));
        break;
    case 3:
        // Screen y grows downwards, so a start angle of -90 degrees puts the first corner at the
        // top and the triangle points up.
        painter.drawPolygon(RegularPolygon(box, 3, -M_PI / 2));
        break;
    default:
        painter.drawRect(box);
        break;
    }
}

}

CBeamPreviewWnd::CBeamPreviewWnd(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(100, 60);
}

void CBeamPreviewWnd::ClearItems()
{
    m_items.clear();
    // A kept index would refer to a removed item, or to a new one added later in its place.
    m_dragged = -1;
    update();
}

void CBeamPreviewWnd::AddItem(int shape, int number, const QPoint& topLeft)
{
    m_items.append(Item { shape, number, topLeft });
    update();
}

QList<QPoint> CBeamPreviewWnd::ItemPositions() const
{
    QList<QPoint> positions;
    for (const Item& item : m_items)
        positions.append(item.topLeft);
    return positions;
}

void CBeamPreviewWnd::SizeToItems()
{
    int right = 0, bottom = 0;
    for (const Item& item : m_items) {
        right = std::max(right, item.topLeft.x() + ItemSize);
        bottom = std::max(bottom, item.topLeft.y() + ItemSize);
    }
    // For an item at (190, 30) the edges are 210 and 50, giving a minimum of 220 by 60. An empty
    // list falls back to 100 by 60.
    setMinimumSize(std::max(right + GridStep, 100), std::max(bottom + GridStep, 60));
    update();
}

void CBeamPreviewWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(225, 225, 235));
    for (int x = 0; x < width(); x += GridStep)
        painter.drawLine(x, 0, x, height());
    for (int y = 0; y < height(); y += GridStep)
        painter.drawLine(0, y, width(), y);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    for (const Item& item : m_items) {
        const QRectF box(item.topLeft, QSizeF(ItemSize - 1, ItemSize - 1));
        painter.setPen(QColor(60, 60, 80));
        painter.setBrush(QColor(255, 230, 150));
        DrawShape(painter, item.shape, box);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, QString::number(item.number));
    }
}

void CBeamPreviewWnd::mousePressEvent(QMouseEvent* event)
{
    m_dragged = -1;
    const QPoint at = event->position().toPoint();
    // Runs backwards because later items are painted over earlier ones: where two overlap, the
    // press takes the one on top.
    for (int i = int(m_items.size()) - 1; i >= 0; --i) {
        if (QRect(m_items[i].topLeft, QSize(ItemSize, ItemSize)).contains(at)) {
            m_dragged = i;
            // Remembering where in the item the press fell keeps its corner from jumping to the
            // pointer on the first move.
            m_grab = at - m_items[i].topLeft;
            return;
        }
    }
}

void CBeamPreviewWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragged < 0 || m_dragged >= int(m_items.size()))
        return;
    const QPoint wanted = event->position().toPoint() - m_grab;
    // Rounds to the nearest multiple of 10: 24 becomes 20 and 27 becomes 30. Negative values
    // become 0, so an item can't leave at the top or left; to the right and below there is no
    // limit.
    const auto snap
        = [](int value) { return std::max(0, (value + GridStep / 2) / GridStep * GridStep); };
    m_items[m_dragged].topLeft = QPoint(snap(wanted.x()), snap(wanted.y()));
    update();
}

void CBeamPreviewWnd::mouseReleaseEvent(QMouseEvent*)
{
    m_dragged = -1;
    // Resizing waits for the release, so the minimum size doesn't change in the middle of a drag.
    SizeToItems();
}
