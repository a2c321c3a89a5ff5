#pragma once
// The drawing pieces of the profile editor's pictures: every glyph draws on a 48 x 48 canvas in
// one flat style (a light tile, dark glyphs, the controls' frame grey, the selection orange).

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <functional>

namespace Glyphs {

inline const QColor kFrame(160, 160, 160);
inline const QColor kDark(60, 60, 74);
inline const QColor kLight(240, 240, 255);
inline const QColor kShade(200, 200, 215);
inline const QColor kAccent(229, 121, 72);
inline const QColor kBeam(255, 214, 90);
constexpr double kPi = 3.14159265358979;

using Glyph = std::function<void(QPainter&)>;

// A size x size picture of the glyph, on a tile when asked.
QImage Draw(int size, bool tile, const Glyph& glyph);
QPen Pen(const QColor& colour, double width);

void Disc(QPainter& p, QPointF c, double r, const QColor& fill, const QColor& line = kDark);
void Cross(QPainter& p, QPointF c, double r);
void ArrowHead(QPainter& p, QPointF tip, double angle, double size, const QColor& colour);
// A circular arrow round c: direction 1 clockwise, -1 counter clockwise, 0 both ways.
void RotationArrow(QPainter& p, QPointF c, double r, int direction, const QColor& colour = kAccent);
void Star(QPainter& p, QPointF c, double outer, double inner, int points, const QColor& colour);
void Beam(QPainter& p, double spread, double brightness);
void Iris(QPainter& p, QPointF c, double r, double opening);
void Wheel(QPainter& p, QPointF c, double r, bool coloured);
void Prism(QPainter& p, QPointF c, double r);
void Bulb(QPainter& p, bool on);
void Axis(QPainter& p, bool horizontal, bool vertical);
void ColourDiscs(QPainter& p, const QList<QColor>& colours);
void Dashed(QPainter& p);

// The glyph of a rotating part, by its picture's base name ("GoboRotLeft", "PrismIndex", ...).
Glyph RotationGlyph(const QString& base);
// The glyph of a preset picture, by its path ("System/Presets/Iris/IrisPulsOp.png").
Glyph PresetGlyph(const QString& picture);

}
