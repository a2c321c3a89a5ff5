#include "controls/titlewnd.h"

#include "controls/controlpaint.h"

#include <QPainter>

CTitleWnd::CTitleWnd(const QString& title, QWidget* parent)
    : QWidget(parent)
    , title(title)
{
    setFixedHeight(20);
}

void CTitleWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), background);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, title);
    painter.setPen(ControlColors::Frame);
    OutlineInside(painter, rect());
}
