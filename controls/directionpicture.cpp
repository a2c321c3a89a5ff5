/*
 * Paints a cached picture unscaled at the widget's top left corner; call it during the widget's
 * paint event.
 */
#include "controls/directionpicture.h"

#include "controls/controlpaint.h"

#include <QPainter>
#include <QWidget>

void PaintDirectionPicture(QWidget* widget, const char* name)
{
    QPainter painter(widget);
    painter.drawPixmap(
        0, 0, ControlPicture(QString(":/BVProject/Images/Directions/%1.png").arg(name)));
}
