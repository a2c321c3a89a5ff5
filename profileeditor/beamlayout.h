#pragma once
// The beam arithmetic of the profile tab: which beams each channel of a mode drives when they
// are assigned automatically, and the beam positions of a profile as pixels of the preview
// (20 pixels to a unit) and back.

#include "profiles/profile.h"

#include <QList>
#include <QPoint>

namespace BVBeamLayout {

// The most beams the tab offers and assigns.
constexpr int MaxBeams = 128;
constexpr int PixelsPerUnit = 20;

// The n-th channel of a type drives beam n (the surplus ones the last beam), a type with a
// single channel drives every beam, a fine channel follows its coarse one. Returns the number
// of beams that asks for: the largest count of pan, colour, dimmer or shutter channels, at
// least 1 and at most MaxBeams.
int AutoAssignBeams(CProfileMode& mode);
// Where the preview puts count fresh items: rows of ten from (10, 10), 20 pixels apart.
QList<QPoint> GridPositions(int count);
// The preview pixels of beam positions.
QList<QPoint> PixelsOfBeams(const std::vector<CBeamPosition>& beams);
// Beam positions from preview pixels, moved so that the layout starts at (0, 0); none for
// fewer than two items (a single beam needs no position).
std::vector<CBeamPosition> BeamsOfPixels(const QList<QPoint>& pixels);

}
