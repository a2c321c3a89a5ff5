#include "patch/fixturepicture.h"

#include "base/dmxbank.h"
#include "controls/colormath.h"
#include "patch/beamgeometry.h"
#include "patch/presetcolor.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <QFont>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
const QColor PlainBeamColor(138, 168, 228);
const QColor OutlineColor(60, 60, 60);
const QColor SelectionColor(229, 121, 72);
const QColor HighlightFill(250, 232, 151);
const QColor GreyFill(100, 100, 100);

// Pens and fonts are made while painting: a font needs the application, and these cost
// little next to the drawing. Width 0 draws one pixel at every zoom.
QPen HairlinePen(const QColor& color)
{
    return QPen(color, 0);
}

QFont LabelFont(int points)
{
    return QFont(QStringLiteral("Arial"), points);
}

// The origin is in scene units, so the painter zooms first.
void Place(QPainter& painter, const QPointF& origin, float zoom)
{
    painter.scale(zoom, zoom);
    painter.translate(origin);
}

bool Flagged(const QList<bool>& flags, int beam)
{
    return beam >= 0 && beam < flags.size() && flags[beam];
}

// The level of one of the fixture's channels, read only inside the bank: a fixture at the end
// of a universe, or one read from a damaged file, reads 0 past the bank's edge.
int LevelOf(const CDmxBank& levels, const CPatchFixture& fixture, const CProfileChannel* channel)
{
    if (!channel)
        return 0;
    const qint64 address = qint64(fixture.Address()) + channel->Index();
    if (address < 0 || address >= CDmxBank::ChannelCount)
        return 0;
    return levels.At(fixture.Universe(), int(address));
}

bool TakesPart(const CProjectProfile& profile, const CProfileChannel* channel,
    const QList<bool>& beamFlags, bool selectedOnly)
{
    return channel && (!selectedOnly || profile.DrivesSelectedBeam(channel, beamFlags));
}

// The grey of a dimmer channel at a level inside one of its dimmer presets.
std::optional<QColor> DimmerGrey(const CProfileChannel& channel, int level)
{
    const CProfilePreset* preset = channel.PresetForLevel(level);
    if (!preset || preset->Kind() != PresetKindDimmer)
        return std::nullopt;
    const int span = preset->DmxEnd() - preset->DmxStart();
    const int value = span == 0 ? 255 : (level - preset->DmxStart()) * 255 / span;
    const int grey = quint8(value);
    return QColor(grey, grey, grey);
}

// A colour dimmer's colour: between its minimum and maximum colour by its level.
QColor ChannelColor(const CProfileChannel& channel, int level)
{
    const float t = float(level) / 255.0f;
    const auto blend
        = [t](int high, int low) { return int(float(high) * t + float(low) * (1 - t)); };
    return QColor(blend(channel.ColorMax().red(), channel.ColorMin().red()),
        blend(channel.ColorMax().green(), channel.ColorMin().green()),
        blend(channel.ColorMax().blue(), channel.ColorMin().blue()));
}
}

CFixturePicture::CFixturePicture() = default;

void CFixturePicture::Setup(
    int shape, int identifier, const CProjectProfile* profile, int width, int height)
{
    m_shape = shape;
    m_identifier = identifier;
    m_profile = profile;
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    Rebuild();
}

void CFixturePicture::SetProfile(const CProjectProfile* profile)
{
    m_profile = profile;
    if (profile)
        m_shape = profile->Shape();
    Rebuild();
}

void CFixturePicture::Rebuild()
{
    m_geometry = SharedBeamGeometry(m_profile, m_shape, m_width, m_height);
    m_beamCount = int(m_geometry->cells.size());
    m_beamFlags = QList<bool>(m_beamCount, false);
    m_beamColors = QList<QColor>(m_beamCount, PlainBeamColor);
    m_comparedColors.clear();
    ForgetPlaces();
}

QRect CFixturePicture::BoundingRect() const
{
    return m_geometry ? m_geometry->bounds : QRect();
}

QRect CFixturePicture::BeamRect(int beam) const
{
    return m_geometry ? m_geometry->cells.value(beam) : QRect();
}

QPainterPath CFixturePicture::BeamPath(int beam) const
{
    return m_geometry ? m_geometry->outlines.value(beam) : QPainterPath();
}

void CFixturePicture::SetBeamColor(int beam, const QColor& color)
{
    if (beam >= 0 && beam < m_beamColors.size())
        m_beamColors[beam] = color;
}

bool CFixturePicture::FullLabel(float zoom) const
{
    return fixture && zoom >= 2.0f && m_shape != ShapeTriangle;
}

QString CFixturePicture::LabelText(float zoom) const
{
    if (zoom < 1.0f)
        return QString();
    if (!fixture)
        return QString::number(m_identifier);
    if (FullLabel(zoom))
        return QStringLiteral("ID : %1\n%2\n@ : %3")
            .arg(QString::number(fixture->Identifier()), fixture->Name(),
                QString::number(qint64(fixture->Address()) + 1));
    return QString::number(fixture->Identifier());
}

void CFixturePicture::DrawFixture(QPainter& painter, const QPointF& origin, float zoom) const
{
    if (!m_geometry)
        return;
    painter.save();
    Place(painter, origin, zoom);
    painter.setPen(HairlinePen(OutlineColor));
    for (int beam = 0; beam < m_beamCount; ++beam) {
        painter.setBrush(m_beamColors[beam]);
        painter.drawPath(m_geometry->outlines[beam]);
    }
    const QString label = LabelText(zoom);
    if (!label.isEmpty()) {
        painter.setFont(LabelFont(FullLabel(zoom) ? 3 : 8));
        const QRect box = m_geometry->cells[0].adjusted(1, m_shape == ShapeTriangle ? 8 : 0, -1, 0);
        painter.drawText(box, Qt::AlignCenter, label);
    }
    painter.restore();
}

void CFixturePicture::DrawProfilePicture(
    QPainter& painter, const QPointF& origin, float zoom, const QList<bool>& beamFlags) const
{
    if (!fixture || !m_geometry)
        return;
    painter.save();
    Place(painter, origin, zoom);
    const bool texts = zoom > 2.0f;
    const QImage* picture
        = m_profile && !m_profile->Picture().isNull() ? &m_profile->Picture() : nullptr;
    for (int beam = 0; beam < m_beamCount; ++beam) {
        const QRect& cell = m_geometry->cells[beam];
        if (Flagged(beamFlags, beam)) {
            painter.fillRect(cell, HighlightFill);
            painter.setPen(HairlinePen(SelectionColor));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
        if (picture) {
            const QRect inset(cell.topLeft() + QPoint(4, 3), cell.bottomRight() - QPoint(4, 5));
            painter.drawImage(texts ? inset : cell, *picture);
        }
    }
    if (texts) {
        const QRect& r = m_geometry->cells[0];
        painter.setPen(HairlinePen(Qt::black));
        painter.setFont(LabelFont(2));
        painter.drawText(
            QRect(QPoint(r.left() + 1, r.top() + 1), QPoint(r.right() - 1, r.top() + 3)),
            Qt::AlignCenter, QStringLiteral("ID : %1").arg(fixture->Identifier()));
        painter.drawText(
            QRect(QPoint(r.left() + 1, r.bottom() - 3), QPoint(r.right() - 1, r.bottom() - 1)),
            Qt::AlignCenter, QStringLiteral("@ : %1").arg(qint64(fixture->Address()) + 1));
    }
    painter.restore();
}

void CFixturePicture::ComputeLevels(
    const QList<bool>& beamFlags, bool selectedOnly, const CDmxBank& levels)
{
    std::fill(m_beamColors.begin(), m_beamColors.end(), QColor(Qt::black));
    std::fill(m_beamFlags.begin(), m_beamFlags.end(), false);
    if (!m_profile)
        return;
    const CProjectProfile& profile = *m_profile;
    // Colours first, then the dimmers darken them and the colour dimmers add light.
    const int groups
        = std::min({ qsizetype(profile.ColorGroupCount()), profile.FirstColors().size(),
            profile.SecondColors().size(), profile.ThirdColors().size() });
    for (int group = 0; profile.HasColorGroups() && group < groups; ++group) {
        const CProfileChannel* first = profile.FirstColors()[group];
        if (TakesPart(profile, first, beamFlags, selectedOnly))
            ApplyToBeams(first, GroupColor(group, levels), false);
    }
    if (profile.HasBeamDimmers())
        ApplyDimmers(profile.BeamDimmers(), beamFlags, selectedOnly, levels);
    if (profile.HasMasterDimmers())
        ApplyDimmers(profile.MasterDimmers(), beamFlags, selectedOnly, levels);
    if (profile.HasColorDimmers()) {
        for (const CProfileChannel* channel : profile.ColorDimmers()) {
            if (TakesPart(profile, channel, beamFlags, selectedOnly)) {
                const int level = LevelOf(levels, *fixture, channel);
                ApplyToBeams(channel, ChannelColor(*channel, level), true);
            }
        }
    }
}

bool CFixturePicture::LevelsChanged(
    const QList<bool>& beamFlags, bool selectedOnly, const CDmxBank& levels)
{
    if (!fixture || !m_geometry)
        return false;
    ComputeLevels(beamFlags, selectedOnly, levels);
    if (m_comparedColors == m_beamColors)
        return false;
    m_comparedColors = m_beamColors;
    return true;
}

void CFixturePicture::DrawLevels(QPainter& painter, const QPointF& origin, float zoom,
    const QList<bool>& beamFlags, bool selectedOnly, const CDmxBank& levels)
{
    if (!fixture || !m_geometry)
        return;
    ComputeLevels(beamFlags, selectedOnly, levels);
    if (PaintLevelsFromCache(painter, origin, zoom, beamFlags))
        return;
    painter.save();
    Place(painter, origin, zoom);
    const QPen outline = HairlinePen(OutlineColor);
    const QPen selection = HairlinePen(SelectionColor);
    for (int beam = 0; beam < m_beamCount; ++beam) {
        painter.setPen(Flagged(beamFlags, beam) ? selection : outline);
        painter.setBrush(m_beamColors[beam]);
        painter.drawPath(m_geometry->outlines[beam]);
    }
    painter.restore();
}

namespace {
// The largest pictogram whose pixels are found once, in device pixels: a long LED bar at the
// largest zoom fits.
constexpr double MaxCachedPixels = 4.0 * 1024 * 1024;
constexpr double MaxCachedSide = 1 << 20;
// A matrix's members share one picture, so one picture may keep a place for each channel of the
// patch; at the largest zoom those of the largest matrix take less than this many pixels.
constexpr qsizetype MaxPlaces = 8192;
constexpr qint64 MaxPicturePixels = 32 * 1024 * 1024;

// Whole pixels of a painter's coordinates on its device: only then does a pixel found once
// stay the pixel that painting would touch.
bool WholePixelOffset(const QTransform& transform)
{
    return transform.type() <= QTransform::TxTranslate
        && transform.dx() == std::floor(transform.dx())
        && transform.dy() == std::floor(transform.dy());
}

// Pixels laid down from a picture of ours land unchanged only on these; on another format they
// would be converted, maybe not as a drawn colour is.
bool SameWayPixels(const QPaintDevice* device)
{
    if (!device || device->devType() != QInternal::Image)
        return false;
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

void FillPixels(QImage& image, const QList<QRect>& rects, QRgb color)
{
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const QRect& rect : rects) {
        uchar* row = bits + rect.top() * stride + rect.left() * qsizetype(sizeof(QRgb));
        for (int y = rect.top(); y <= rect.bottom(); ++y, row += stride) {
            auto* line = reinterpret_cast<QRgb*>(row);
            std::fill(line, line + rect.width(), color);
        }
    }
}

// Runs of equal labels, row by row, merged downwards where a row repeats the runs of the row
// above; each label's rectangles are offset by at. Label 0 is no pixel.
QList<QList<QRect>> LabelRectangles(const QImage& labels, int labelCount, const QPoint& at)
{
    QList<QList<QRect>> rects(labelCount);
    struct Run
    {
        int left, right; // inclusive
        quint32 label;
        qsizetype index; // in rects[label]
    };
    QList<Run> above;
    QList<Run> row;
    for (int y = 0; y < labels.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(labels.constScanLine(y));
        row.clear();
        for (int x = 0; x < labels.width();) {
            const quint32 label = line[x] & 0xffffff;
            int end = x;
            while (end + 1 < labels.width() && (line[end + 1] & 0xffffff) == label)
                ++end;
            if (label != 0 && label < quint32(labelCount)) {
                const auto same = std::find_if(above.begin(), above.end(), [&](const Run& run) {
                    return run.left == x && run.right == end && run.label == label;
                });
                qsizetype index = 0;
                if (same != above.end()) {
                    index = same->index;
                    rects[label][index].setBottom(at.y() + y);
                } else {
                    index = rects[label].size();
                    rects[label].append(
                        QRect(QPoint(at.x() + x, at.y() + y), QPoint(at.x() + end, at.y() + y)));
                }
                row.append({ x, end, label, index });
            }
            x = end + 1;
        }
        std::swap(above, row);
    }
    return rects;
}
}

bool CFixturePicture::BuildPixelCache(CPixelCache& cache, const QTransform& device) const
{
    // The outlines drawn as painting would draw them, at the same place in whole pixels, each
    // beam's fill and outline in a colour of its own: what each pixel shows at the end is the
    // last of them that touched it.
    QTransform place = QTransform::fromScale(cache.zoom, cache.zoom);
    place.translate(cache.origin.x(), cache.origin.y());
    QRectF extent;
    for (const QPainterPath& path : m_geometry->outlines)
        extent |= path.boundingRect();
    const QRectF shown = (place * device).mapRect(extent);
    // Beams far apart (or at places that are no numbers) are drawn as ever.
    if (!std::isfinite(shown.left()) || !std::isfinite(shown.top()) || !std::isfinite(shown.width())
        || !std::isfinite(shown.height()) || std::abs(shown.left()) > MaxCachedSide
        || std::abs(shown.top()) > MaxCachedSide
        || shown.width() * shown.height() > MaxCachedPixels)
        return false;
    const QRect touched = shown.toAlignedRect().adjusted(-2, -2, 2, 2);
    QImage labels(touched.size(), QImage::Format_RGB32);
    QImage image(touched.size(), QImage::Format_ARGB32_Premultiplied);
    if (labels.isNull() || image.isNull())
        return false;
    labels.fill(0);
    {
        QPainter painter(&labels);
        painter.setTransform(
            place * device * QTransform::fromTranslate(-touched.left(), -touched.top()));
        for (int beam = 0; beam < m_beamCount; ++beam) {
            painter.setBrush(QColor::fromRgb(QRgb(2 * beam + 1)));
            painter.setPen(HairlinePen(QColor::fromRgb(QRgb(2 * beam + 2))));
            painter.drawPath(m_geometry->outlines[beam]);
        }
    }
    // The outlines that a beam's last drawing left go into the picture in their pen's colour;
    // the fills keep their labels until the levels give them colours.
    const QRgb plainPen = OutlineColor.rgba();
    const QRgb selectionPen = SelectionColor.rgba();
    QRect box; // the pixels drawing touches
    qint64 touchedPixels = 0;
    for (int y = 0; y < labels.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(labels.scanLine(y));
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < labels.width(); ++x) {
            line[x] &= 0xffffff;
            pixels[x] = 0;
            if (line[x] == 0)
                continue;
            box |= QRect(x, y, 1, 1);
            ++touchedPixels;
            if (line[x] % 2 == 0) {
                pixels[x] = cache.flags.value(int(line[x] / 2 - 1)) ? selectionPen : plainPen;
                line[x] = 0;
            }
        }
    }
    if (box.isEmpty())
        return false;
    const QList<QList<QRect>> rects = LabelRectangles(labels, 2 * m_beamCount + 1, -box.topLeft());
    cache.fills.resize(m_beamCount);
    for (int beam = 0; beam < m_beamCount; ++beam)
        cache.fills[beam] = rects[2 * beam + 1];
    cache.shown = QList<QRgb>(m_beamCount, 0);
    cache.image = image.copy(box);
    // Where drawing leaves no pixel untouched, the picture is copied rather than blended.
    if (touchedPixels == box.width() * qint64(box.height()))
        cache.image.reinterpretAsFormat(QImage::Format_RGB32);
    // Back from the device's pixels into the painter's.
    cache.at = touched.topLeft() + box.topLeft() - QPoint(int(device.dx()), int(device.dy()));
    return true;
}

CFixturePicture::CPixelCache* CFixturePicture::PlaceCache(
    QPainter& painter, const QPointF& origin, float zoom, const QList<bool>& beamFlags)
{
    // Only where laying down found pixels is the same as drawing: a raster picture of 32 bits
    // whose pixels need no conversion, in whole pixels, no smoothing, opaque colours laid
    // plainly over what is there.
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !SameWayPixels(engine->paintDevice())
        || painter.testRenderHint(QPainter::Antialiasing) || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || !WholePixelOffset(painter.worldTransform())
        || !WholePixelOffset(painter.deviceTransform()))
        return nullptr;
    if (!std::isfinite(origin.x()) || !std::isfinite(origin.y()) || !std::isfinite(zoom))
        return nullptr;
    if (!m_pixelCaches)
        m_pixelCaches = std::make_shared<CPixelCaches>();
    auto& places = m_pixelCaches->places;
    const QPointF device = painter.deviceTransform().map(QPointF(0, 0));
    const QPair<qint64, qint64> key(
        qint64(std::floor(origin.x() * 64)), qint64(std::floor(origin.y() * 64)));
    auto found = places.find(key);
    if (found == places.end()) {
        // Places that are left behind do not pile up; a matrix, whose members share the
        // picture, has at most one member per channel of the patch.
        if (places.size() >= MaxPlaces || m_pixelCaches->pixels > MaxPicturePixels) {
            places.clear();
            m_pixelCaches->pixels = 0;
        }
        found = places.insert(key, CPixelCache());
    }
    CPixelCache& cache = *found;
    bool sameFlags = cache.flags.size() == m_beamCount;
    for (int beam = 0; sameFlags && beam < m_beamCount; ++beam)
        sameFlags = cache.flags[beam] == Flagged(beamFlags, beam);
    if (cache.geometry == m_geometry.get() && cache.zoom == zoom && cache.origin == origin
        && cache.device == device && sameFlags)
        return &cache;
    m_pixelCaches->pixels -= cache.image.width() * qint64(cache.image.height());
    cache = CPixelCache();
    cache.zoom = zoom;
    cache.origin = origin;
    cache.device = device;
    cache.flags = QList<bool>(m_beamCount, false);
    for (int beam = 0; beam < m_beamCount; ++beam)
        cache.flags[beam] = Flagged(beamFlags, beam);
    if (!BuildPixelCache(cache, painter.deviceTransform())) {
        places.erase(found);
        return nullptr;
    }
    cache.geometry = m_geometry.get();
    m_pixelCaches->pixels += cache.image.width() * qint64(cache.image.height());
    return &cache;
}

bool CFixturePicture::PaintLevelsFromCache(
    QPainter& painter, const QPointF& origin, float zoom, const QList<bool>& beamFlags)
{
    for (const QColor& color : std::as_const(m_beamColors)) {
        if (color.alpha() != 255)
            return false;
    }
    CPixelCache* cache = PlaceCache(painter, origin, zoom, beamFlags);
    if (!cache)
        return false;
    // Only the beams whose colours changed since the picture was last laid down are filled.
    for (int beam = 0; beam < m_beamCount; ++beam) {
        const QRgb color = m_beamColors[beam].rgba();
        if (cache->shown[beam] != color) {
            FillPixels(cache->image, cache->fills[beam], color);
            cache->shown[beam] = color;
        }
    }
    painter.drawImage(cache->at, cache->image);
    return true;
}

void CFixturePicture::ForgetPlaces()
{
    m_pixelCaches.reset();
}

void CFixturePicture::DrawBeamHighlight(
    QPainter& painter, const QPointF& origin, float zoom, int beam) const
{
    if (!m_geometry)
        return;
    painter.save();
    Place(painter, origin, zoom);
    PaintBeams(painter, GreyFill);
    if (beam >= 0 && beam < m_beamCount) {
        painter.setBrush(Qt::white);
        painter.drawPath(m_geometry->outlines[beam]);
    }
    painter.restore();
}

void CFixturePicture::DrawGrey(QPainter& painter, const QPointF& origin, float zoom) const
{
    if (!m_geometry)
        return;
    painter.save();
    Place(painter, origin, zoom);
    PaintBeams(painter, GreyFill);
    painter.restore();
}

void CFixturePicture::PaintBeams(QPainter& painter, const QColor& fill) const
{
    painter.setPen(HairlinePen(OutlineColor));
    painter.setBrush(fill);
    for (const QPainterPath& outline : m_geometry->outlines)
        painter.drawPath(outline);
}

QColor CFixturePicture::GroupColor(int group, const CDmxBank& levels) const
{
    const CProjectProfile& profile = *m_profile;
    int red = LevelOf(levels, *fixture, profile.FirstColors()[group]);
    int green = LevelOf(levels, *fixture, profile.SecondColors()[group]);
    int blue = LevelOf(levels, *fixture, profile.ThirdColors()[group]);
    if (profile.ColorsAreCmy()) {
        red = 255 - red;
        green = 255 - green;
        blue = 255 - blue;
    }
    const QColor color(red, green, blue);
    const CProfileChannel* white = profile.Whites().value(group);
    if (!profile.EveryGroupHasWhite() || !white)
        return color;
    return PresetColor(color, LevelOf(levels, *fixture, white));
}

void CFixturePicture::ApplyDimmers(const QList<CProfileChannel*>& dimmers,
    const QList<bool>& beamFlags, bool selectedOnly, const CDmxBank& levels)
{
    for (const CProfileChannel* channel : dimmers) {
        if (!TakesPart(*m_profile, channel, beamFlags, selectedOnly))
            continue;
        if (const auto grey = DimmerGrey(*channel, LevelOf(levels, *fixture, channel)))
            ApplyToBeams(channel, *grey, false);
    }
}

void CFixturePicture::ApplyToBeams(
    const CProfileChannel* channel, const QColor& color, bool additive)
{
    const auto apply = [&](int beam) {
        m_beamColors[beam]
            = m_beamFlags[beam] ? MixColors(m_beamColors[beam], color, additive) : color;
        m_beamFlags[beam] = true;
    };
    const int beams = int(std::min(m_beamColors.size(), m_beamFlags.size()));
    if (channel->Beams().isEmpty()) {
        for (int beam = 0; beam < beams; ++beam)
            apply(beam);
        return;
    }
    // Beam indexes are stored as signed bytes; those naming no beam of the picture are skipped.
    for (const char stored : channel->Beams()) {
        const int beam = qint8(stored);
        if (beam >= 0 && beam < beams)
            apply(beam);
    }
}
