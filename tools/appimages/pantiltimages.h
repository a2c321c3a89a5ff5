#pragma once
// The pan/tilt pad's cursors (16 x 16: the current point, and the start point in start mode)
// and the edit-mode icons of the pan/tilt effect editor (24 x 24: default, start, move, add,
// remove), under "Icons/" in the folder.

#include <QString>

void DrawPanTiltImages(const QString& folder);
