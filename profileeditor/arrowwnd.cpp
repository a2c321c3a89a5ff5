/*
 * Builds a vertical arrow from three stacked pictures, centred across a strip 40 pixels wide; the
 * middle one is stretched to whatever height the two ends leave.
 */
#include "profileeditor/arrowwnd.h"

#include "controls/controlpaint.h"

#include <QPainter>

CArrowWnd::CArrowWnd(QWidget* parent)
    : QWidget(parent)
{
    setFixedWidth(40);
}

void CArrowWnd::paintEvent(QPaintEvent*)
{
    const QPixmap& top = ControlPicture(":/BVProject/Images/Icons/VArrowTop.png");
    const QPixmap& middle = ControlPicture(":/BVProject/Images/Icons/VArrowMid.png");
    const QPixmap& bottom = ControlPicture(":/BVProject/Images/Icons/VArrowBot.png");
    const int w = top.width();
    const int x = (width() - w) / 2;
    const int ht = top.height();
    const int hb = bottom.height();
    const int hm = height() - ht - hb;
    QPainter painter(this);
    painter.drawPixmap(QRect(x, 0, w, ht), top);
    // In a strip shorter than both ends hm is negative: the middle is skipped and the bottom
    // picture still ends at the lower edge, overlapping the top one.
    if (hm > 0)
        painter.drawPixmap(QRect(x, ht, w, hm), middle);
    painter.drawPixmap(QRect(x, ht + hm, w, hb), bottom);
}
