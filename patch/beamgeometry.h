#pragma once
// The cells and outlines of a profile's beams for one shape and cell size. They depend only on
// those, so pictures of fixtures with equal profiles share one geometry, built on first use.

#include <QList>
#include <QPainterPath>
#include <QRect>
#include <memory>

class CProfile;

struct CBeamGeometry
{
    QRect bounds; // the whole pictogram, from (0, 0)
    QList<QRect> cells; // one per beam
    QList<QPainterPath> outlines; // one per beam, in the shape
};

// The geometry of the profile's beams (one beam at (0, 0) without a profile or beams) in cells
// of width x height, both at least 1. Shared while some picture holds it; GUI thread only.
std::shared_ptr<const CBeamGeometry> SharedBeamGeometry(
    const CProfile* profile, int shape, int width, int height);
