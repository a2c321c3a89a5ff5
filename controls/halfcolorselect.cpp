/*
 * Shows two colour squares, one of them selected by a press, and recolours the selected one on
 * request. A press only moves the selection; colorsChanged goes out when a colour arrives, and
 * carries both halves.
 */
#include "controls/halfcolorselect.h"

#include "controls/controlpaint.h"

#include <QMouseEvent>
#include <QPainter>

CHalfColorSelect::CHalfColorSelect(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(58, 30);
}

void CHalfColorSelect::resizeEvent(QResizeEvent*)
{
    const QRect area = rect();
    // At the fixed width of 58 the squares cover columns 0 to 23 and 33 to 56, each 24 pixels
    // wide.
    m_squares[0] = QRect(QPoint(area.left(), 0), QPoint(area.left() + 23, 23));
    m_squares[1] = QRect(QPoint(area.right() - 24, 0), QPoint(area.right() - 1, 23));
}

void CHalfColorSelect::mousePressEvent(QMouseEvent* event)
{
    for (int half = 0; half < 2; ++half) {
        if (m_squares[half].contains(event->position().toPoint())) {
            m_selected = half;
            update();
            return;
        }
    }
}

void CHalfColorSelect::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(ControlColors::Frame);
    for (int half = 0; half < 2; ++half) {
        painter.setBrush(m_colors[half]);
        painter.drawRect(m_squares[half]);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRect(m_squares[m_selected]);
}

void CHalfColorSelect::OnCurrentColorChanged(const QColor& color)
{
    // Stored before the signal, so the pair sent holds the new colour beside the untouched other
    // half.
    m_colors[m_selected] = color;
    update();
    emit colorsChanged(m_colors[0], m_colors[1]);
}
