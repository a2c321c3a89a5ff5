/*
 * Turns the beam positions of a profile into cells and outlines and shares the result between
 * callers that ask for the same input. A request is first brought into range, then written as a
 * byte key and looked up; only a miss builds a new geometry. The cache holds weak pointers, so a
 * geometry lives as long as some caller keeps it. Key and Build must stay in step: an input that
 * Build reads but Key leaves out would hand one profile's geometry to another.
 */
#include "patch/beamgeometry.h"

#include "core/matrix.h"
#include "patch/fixturepicture.h"
#include "profiles/profile.h"

#include <QByteArray>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
// Beam positions come from profile files: a cell further from the origin than this is held
// there, so that scene coordinates stay far inside int and inside what the painter handles.
constexpr double MaxOffset = 1 << 20;
// Geometries no picture holds any more are dropped once the cache has this many entries.
constexpr int CachePruneSize = 64;

double ScaledPosition(float position, int size)
{
    const double scaled = double(position) * size;
    // clamp lets NaN through, and converting NaN to int in Build would be undefined.
    if (std::isnan(scaled))
        return 0.0;
    return std::clamp(scaled, -MaxOffset, MaxOffset);
}

QPainterPath Outline(int shape, double x, double y, double w, double h)
{
    QPainterPath path;
    switch (shape) {
    case CFixturePicture::ShapeEllipse:
        path.addEllipse(QRectF(x, y, w, h));
        break;
    case CFixturePicture::ShapeOctagon:
        // The corners lie at thirds of the cell: at 30 x 30 the path starts at (0, 10) and goes on
        // to (10, 0), (20, 0) and (30, 10).
        path.moveTo(x, y + h / 3);
        path.lineTo(x + w / 3, y);
        path.lineTo(x + 2 * w / 3, y);
        path.lineTo(x + w, y + h / 3);
        path.lineTo(x + w, y + 2 * h / 3);
        path.lineTo(x + 2 * w / 3, y + h);
        path.lineTo(x + w / 3, y + h);
        path.lineTo(x, y + 2 * h / 3);
        path.closeSubpath();
        break;
    case CFixturePicture::ShapeTriangle:
        path.moveTo(x, y + h);
        path.lineTo(x + w / 2, y);
        path.lineTo(x + w, y + h);
        path.closeSubpath();
        break;
    default:
        path.addRect(QRectF(x, y, w, h));
        break;
    }
    return path;
}

bool HasSeveralBeams(const CProfile* profile)
{
    // A missing profile, no beams and a single beam are treated alike.
    return profile && profile->Beams().size() >= 2;
}

// Everything Build reads, as bytes.
QByteArray Key(const CProfile* profile, int shape, int width, int height)
{
    QByteArray key;
    const auto add = [&key](const auto& value) {
        // The values follow one another in a fixed order, so they need no separators. They are
        // compared as bytes: 0.0 and -0.0 give different keys, which costs a second geometry but
        // no wrong one.
        key.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    add(shape);
    add(width);
    add(height);
    if (HasSeveralBeams(profile)) {
        add(profile->BeamExtentX());
        add(profile->BeamExtentY());
        for (const CBeamPosition& beam : profile->Beams()) {
            add(beam.x);
            add(beam.y);
        }
    }
    return key;
}

std::shared_ptr<CBeamGeometry> Build(const CProfile* profile, int shape, int width, int height)
{
    auto geometry = std::make_shared<CBeamGeometry>();
    // The position of a single beam is ignored; its cell lies at the origin.
    if (!HasSeveralBeams(profile)) {
        geometry->bounds = QRect(0, 0, width, height);
        geometry->cells.append(geometry->bounds);
        geometry->outlines.append(Outline(shape, 0, 0, width, height));
        return geometry;
    }
    geometry->bounds = BeamExtent(*profile, width, height);
    geometry->cells.reserve(qsizetype(profile->Beams().size()));
    geometry->outlines.reserve(qsizetype(profile->Beams().size()));
    for (const CBeamPosition& beam : profile->Beams()) {
        const double x = ScaledPosition(beam.x, width);
        const double y = ScaledPosition(beam.y, height);
        // The cell drops the fraction and the outline keeps it: at x = 10.7 the cell starts at 10
        // and the outline at 10.7. Both lists stay in beam order.
        geometry->cells.append(QRect(int(x), int(y), width, height));
        geometry->outlines.append(Outline(shape, x, y, width, height));
    }
    return geometry;
}
}

std::shared_ptr<const CBeamGeometry> SharedBeamGeometry(
    const CProfile* profile, int shape, int width, int height)
{
    // Done before the key is made, so that width 0 and width 1 share an entry and unknown shapes
    // share the rectangle's.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (shape < CFixturePicture::ShapeEllipse || shape > CFixturePicture::ShapeTriangle)
        shape = CFixturePicture::ShapeRectangle;
    static QHash<QByteArray, std::weak_ptr<const CBeamGeometry>> cache;
    const QByteArray key = Key(profile, shape, width, height);
    // An absent entry and an expired one both give null here and lead to a rebuild.
    if (auto shared = cache.value(key).lock())
        return shared;
    // Only expired entries go, so the cache can grow past the limit while enough geometries are in
    // use.
    if (cache.size() >= CachePruneSize) {
        for (auto entry = cache.begin(); entry != cache.end();)
            entry = entry->expired() ? cache.erase(entry) : std::next(entry);
    }
    std::shared_ptr<const CBeamGeometry> geometry = Build(profile, shape, width, height);
    // Also replaces an expired entry under the same key.
    cache.insert(key, geometry);
    return geometry;
}
