/*
 * Fills a panel and frames it; call it only from the panel's paintEvent, where Qt allows painting
 * on a widget.
 */
#include "live/livepanelpaint.h"

#include "controls/controlpaint.h"

#include <QPainter>
#include <QWidget>

void PaintLivePanel(QWidget& panel)
{
    QPainter painter(&panel);
    painter.fillRect(panel.rect(), QColor(220, 220, 220));
    painter.setPen(ControlColors::Frame);
    OutlineInside(painter, panel.rect());
}
