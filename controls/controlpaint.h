#pragma once
// Painting helpers shared by the custom controls: their pictures, loaded once per process, and
// the common colours and outlines.

#include <QColor>
#include <QPixmap>
#include <QString>

class QPainter;
class QRect;

namespace ControlColors {
inline const QColor Frame(160, 160, 160);
inline const QColor GradientStart(240, 240, 255);
inline const QColor GradientEnd(200, 200, 215);
inline const QColor Highlight(229, 121, 72);
}

// The embedded picture at `path`, loaded on first use and kept for the life of the process.
const QPixmap& ControlPicture(const QString& path);

// Outlines a control's rectangle less one pixel at the right and bottom; with a 1-pixel pen the
// line then runs along the control's border pixels.
void OutlineInside(QPainter& painter, const QRect& rect);
