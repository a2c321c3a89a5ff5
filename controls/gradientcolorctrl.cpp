/*
 * Shows two colours and the gradient between them, and lets a press choose which end is edited.
 * LayoutAreas computes the rectangles that both painting and hit testing use, so what is drawn and
 * what responds stay aligned. A press reports the chosen end's colour, and SetSelectedColor then
 * writes to that end.
 */
#include "controls/gradientcolorctrl.h"

#include "controls/controlpaint.h"

#include <QMouseEvent>
#include <QPainter>

CGradientColorCtrl::CGradientColorCtrl(const QColor& end0, const QColor& end1, QWidget* parent)
    : QWidget(parent)
    , m_colors { end0, end1 }
{
    // Gives the rectangles values before the first resize event, so BoxRect and BarRect can be
    // called on a hidden widget.
    LayoutAreas();
}

void CGradientColorCtrl::LayoutAreas()
{
    const int w = width() - 1;
    const int h = height() - 1;
    // Centres a column 24 pixels wide, corners included: a width of 60 gives x = 18 and columns 18
    // to 41.
    const int x = (w - 23) / 2;
    m_bar = QRect(QPoint(x, 38), QPoint(x + 23, h - 38));
    m_boxes[1] = QRect(QPoint(x, 10), QPoint(x + 23, 33));
    m_boxes[0] = QRect(QPoint(x, h - 33), QPoint(x + 23, h - 10));
}

void CGradientColorCtrl::SetSelectedColor(const QColor& color)
{
    // Emits nothing, so a slot answering selChanged can call this without starting a loop.
    m_colors[m_selected & 1] = color;
    update();
}

void CGradientColorCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(ControlColors::Frame);
    for (int end = 0; end < 2; ++end) {
        painter.setBrush(m_colors[end]);
        painter.drawRect(m_boxes[end]);
    }
    painter.setBrush(Qt::NoBrush);
    OutlineInside(painter, rect());
    QLinearGradient gradient(m_bar.topLeft(), m_bar.bottomRight());
    // The gradient runs from the top, so position 0 takes colour 1, the top box.
    gradient.setColorAt(0, m_colors[1]);
    gradient.setColorAt(1, m_colors[0]);
    painter.setBrush(gradient);
    painter.drawRect(m_bar);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(m_boxes[m_selected & 1]);
}

void CGradientColorCtrl::resizeEvent(QResizeEvent*)
{
    LayoutAreas();
}

void CGradientColorCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    for (int end = 0; end < 2; ++end) {
        if (m_boxes[end].contains(point) && end != m_selected) {
            m_selected = end;
            emit selChanged(m_colors[end]);
            update();
            return;
        }
    }
}
