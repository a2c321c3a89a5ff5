#pragma once
// The face shared by the activation toggles: a vertical gradient and a centred word.

#include <QColor>
#include <QString>

class QWidget;
class QPainter;

namespace TogglePaint {
inline const QColor OnText(0, 255, 0);
inline const QColor OffText(50, 50, 50);
inline const QColor MixedText(247, 182, 131);

void PaintFace(QPainter& painter, const QWidget& widget, const QColor& top, const QColor& bottom,
    const QString& text, const QColor& textColor);
}
