/*
 * Keeps a fixed store of colours and shows the first few as boxes, one of them selected. Clicks
 * and a shrinking count move the selection and emit selChanged; the colour setters only store and
 * repaint. The box rectangles worked out by LayoutBoxes serve both painting and hit testing.
 */
#include "controls/colorchooser.h"

#include "controls/controlpaint.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

CColorChooser::CColorChooser(int capacity, int count, QWidget* parent)
    : QWidget(parent)
    , m_capacity(std::max(1, capacity))
    , m_count(std::clamp(count, 0, m_capacity))
    , m_rects(m_capacity)
    , m_colors(m_capacity, Rgbw { 255, 255, 255, 0 })
{
    setFixedSize(m_capacity * 21 + 5, 33);
    LayoutBoxes();
}

void CColorChooser::SetCount(int n)
{
    // Hidden boxes keep their colours and show them again when the count grows.
    m_count = std::clamp(n, 0, m_capacity);
    if (m_selected >= m_count) {
        m_selected = 0;
        emit selChanged(0);
    }
    update();
}

void CColorChooser::SetColor(const unsigned char rgbw[4])
{
    std::copy(rgbw, rgbw + 4, m_colors[m_selected].begin());
    update();
}

void CColorChooser::SetColorAt(int index, const Rgbw& color)
{
    // The limit is the capacity, not the count, so a box can be filled before it is shown.
    if (index < 0 || index >= m_colors.size())
        return;
    m_colors[index] = color;
    update();
}

void CColorChooser::LayoutBoxes()
{
    // At the fixed width this comes to 5: for 8 boxes, (173 - 128) / 9, with the boxes at x = 5,
    // 26, 47 and so on.
    const int gap = (width() - 16 * m_capacity) / (m_capacity + 1);
    const int top = (height() - 20) / 2;
    for (int i = 0; i < m_capacity; ++i) {
        const int x = gap + i * (gap + 16);
        m_rects[i] = QRect(QPoint(x, top), QPoint(x + 15, top + 20));
    }
}

void CColorChooser::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(ControlColors::Frame);
    for (int i = 0; i < m_count; ++i) {
        const Rgbw& c = m_colors[i];
        painter.setBrush(QColor(c[0], c[1], c[2]));
        painter.drawRect(m_rects[i]);
    }
    // With a count of 0 there is no box to mark.
    if (m_selected >= m_count)
        return;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRect(m_rects[m_selected]);
}

void CColorChooser::resizeEvent(QResizeEvent*)
{
    LayoutBoxes();
}

void CColorChooser::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    for (int i = 0; i < m_count; ++i) {
        if (m_rects[i].contains(point)) {
            // The selection moves before the signal, so a receiver can read SelectedColor.
            // Pressing the selected box again emits too.
            m_selected = i;
            emit selChanged(i);
            update();
            return;
        }
    }
}
