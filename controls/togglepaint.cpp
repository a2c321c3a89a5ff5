/*
 * Paints a toggle's whole face, background first and the word over it.
 */
#include "controls/togglepaint.h"

#include <QPainter>
#include <QWidget>

namespace TogglePaint {

void PaintFace(QPainter& painter, const QWidget& widget, const QColor& top, const QColor& bottom,
    const QString& text, const QColor& textColor)
{
    // Built on the first call and then reused; a font at namespace level would be constructed
    // before the application object exists.
    static const QFont font = [] {
        QFont f("Arial", 8);
        f.setWeight(QFont::Bold);
        return f;
    }();
    const QRect area = widget.rect();
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(area, gradient);
    painter.setFont(font);
    painter.setPen(textColor);
    painter.drawText(area, Qt::AlignCenter, text);
}

}
