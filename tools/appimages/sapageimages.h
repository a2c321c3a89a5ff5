#pragma once
// The pictures of the stand-alone page's buttons picture and time line: the interface's
// front-panel button in its three states (40 x 40), the time scale's band, range window and
// cursor, and the zoom icons (32 x 32).

#include <QString>

void DrawSaPageImages(const QString& folder);
