/*
 * Paints the bar in layers: a flat fill, the title, then the frame.
 */
#include "controls/titlewnd.h"

#include "controls/controlpaint.h"

#include <QPainter>

CTitleWnd::CTitleWnd(const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
{
    setFixedHeight(20);
}

void CTitleWnd::SetTitle(const QString& title)
{
    m_title = title;
    update();
}

void CTitleWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(219, 219, 232));
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, m_title);
    // The frame comes after the text, so a title too wide for the bar cannot cover it.
    painter.setPen(ControlColors::Frame);
    OutlineInside(painter, rect());
}
