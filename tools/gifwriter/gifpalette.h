#pragma once
// Colour tables for GIF frames: one table chosen for a set of pictures, and a picture turned
// into indexes of a table. Both are deterministic, so the same pictures give the same bytes.

#include <QImage>
#include <QList>
#include <QVector>

namespace GifPalette {

// At most `maxColours` colours (alpha ignored) that stand for every pixel of the pictures:
// their own colours, in increasing order, when there are no more than that; otherwise a
// median cut that splits, one at a time, the group of colours whose pixels stray most from
// their mean, across its widest primary at the pixel-weighted median.
QVector<QRgb> MedianCut(const QList<QImage>& images, int maxColours = 256);

// The picture as an 8-bit indexed picture on `palette` (1 to 256 colours): each pixel takes
// the palette's nearest colour (the first of equals), exactly its own when it is there.
QImage Map(const QImage& image, const QVector<QRgb>& palette);
// Map() for each of the pictures, at once: quicker for the frames of an animation.
QList<QImage> MapAll(const QList<QImage>& images, const QVector<QRgb>& palette);

}
