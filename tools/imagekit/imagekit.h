#pragma once
// What every build-time picture generator shares: writing a picture and remembering whether
// all were written, a transparent canvas to paint on, the vertical gradient of the style and
// a filled triangle.

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>
#include <functional>

namespace ImageKit {

// The controls' colours: frames, dark glyphs, the background gradient, the selection orange.
inline const QColor kFrame(160, 160, 160);
inline const QColor kDark(70, 70, 82);
inline const QColor kLight(240, 240, 255);
inline const QColor kShade(200, 200, 215);
inline const QColor kAccent(229, 121, 72);

// Writes a PNG, making its folder; a failure is reported and remembered.
void Save(const QImage& image, const QString& path);
// False once any picture could not be written: the generator's exit code.
bool AllSaved();
// A width x height transparent picture painted by `paint` with antialiasing.
QImage Draw(int width, int height, const std::function<void(QPainter&)>& paint);
QLinearGradient Vertical(const QRectF& rect, const QColor& top, const QColor& bottom);
// The triangle a, b, c filled with `brush`, without an outline; the painter keeps no pen and
// that brush.
void FillTriangle(
    QPainter& p, const QPointF& a, const QPointF& b, const QPointF& c, const QBrush& brush);

}
