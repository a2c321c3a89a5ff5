#pragma once
// How a colour looks with its white channel at a level: the colour mixed like light with the
// grey of that level. Preset swatches and the pictograms' white parts show colours this way.

#include <QColor>

QColor PresetColor(const QColor& color, int white);
