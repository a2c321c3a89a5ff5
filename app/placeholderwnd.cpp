/*
 * Paints a framed panel from the back to the front: background, optional grid, frame, then a
 * shaded title bar when there is a title. Retranslate stores a new title and schedules the
 * repaint.
 */
#include "app/placeholderwnd.h"

#include <QPainter>

CPlaceholderWnd::CPlaceholderWnd(const QString& objectName, bool grid, QWidget* parent)
    : QWidget(parent)
    , m_grid(grid)
{
    setObjectName(objectName);
    setMinimumSize(120, 80);
}

void CPlaceholderWnd::Retranslate(const QString& title)
{
    m_title = title;
    update();
}

void CPlaceholderWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The right and bottom give up one pixel more because drawRect's outline extends one past the
    // size: at width 120 the frame runs from 2 to 117, leaving two pixels on either side.
    const QRect area = rect().adjusted(2, 2, -3, -3);
    painter.fillRect(area, palette().base());
    if (m_grid) {
        painter.setPen(palette().window().color().darker(108));
        for (int x = area.left() + 20; x < area.right(); x += 20)
            painter.drawLine(x, area.top(), x, area.bottom());
        for (int y = area.top() + 20; y < area.bottom(); y += 20)
            painter.drawLine(area.left(), y, area.right(), y);
    }
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(area);
    if (m_title.isEmpty())
        return;
    const QRect header(area.left(), area.top(), area.width(), 24);
    QLinearGradient shade(header.topLeft(), header.bottomLeft());
    shade.setColorAt(0, QColor(240, 240, 255));
    shade.setColorAt(1, QColor(200, 200, 215));
    // Starts one pixel in, so that the shading does not cover the frame's left and top lines.
    painter.fillRect(header.adjusted(1, 1, 0, 0), shade);
    painter.setPen(QColor(160, 160, 160));
    painter.drawLine(header.bottomLeft(), header.bottomRight());
    painter.setPen(palette().windowText().color());
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(header.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, m_title);
}
