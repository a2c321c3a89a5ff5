#pragma once
// The pictogram of a fixture: one shape per beam of its profile, laid out on the profile's beam
// grid in cells of width x height scene units. It paints plainly (beam colours and the fixture's
// number), with the profile's picture, in the colours that the fixture's live DMX levels make,
// and in the flat greys of the matrix editor's preview. Every painting scales by the zoom and
// moves to the origin itself. The geometry is built when the profile is set, never while
// painting, and pictures of equal profiles share it.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QString>
#include <memory>

class CDmxBank;
class CPatchFixture;
class CProfileChannel;
class CProjectProfile;
class QPainter;
struct CBeamGeometry;

class CFixturePicture
{
public:
    enum Shape { ShapeRectangle = 0, ShapeEllipse = 1, ShapeOctagon = 2, ShapeTriangle = 3 };
    static constexpr int DefaultCellSize = 20;

    CFixturePicture();

    // Used once on a fresh picture; cells smaller than 1 x 1 are taken as 1 x 1.
    void Setup(int shape, int identifier, const CProjectProfile* profile, int width, int height);
    // Another profile (or none): its shape and beams, every beam back to the plain colour.
    void SetProfile(const CProjectProfile* profile);
    // Builds the beam cells, paths, colours and flags from the profile, shape and cell size.
    void Rebuild();

    // Every beam in its colour with the outline pen; from zoom 1 on, the label (LabelText).
    void DrawFixture(QPainter& painter, const QPointF& origin, float zoom) const;
    // The profile's picture in every beam cell, the beams flagged in beamFlags highlighted;
    // above zoom 2 with the fixture's identifier and address. Nothing without a fixture.
    void DrawProfilePicture(
        QPainter& painter, const QPointF& origin, float zoom, const QList<bool>& beamFlags) const;
    // Each beam in the colour that the fixture's levels in `levels` make; with selectedOnly,
    // only the channels that drive a beam flagged in beamFlags take part. Flagged beams get the
    // selection outline. Nothing without a fixture.
    void DrawLevels(QPainter& painter, const QPointF& origin, float zoom,
        const QList<bool>& beamFlags, bool selectedOnly, const CDmxBank& levels);
    // The colours DrawLevels would paint now; true when they differ from those of the last call
    // (or there was none): only then does the pictogram need painting again.
    bool LevelsChanged(const QList<bool>& beamFlags, bool selectedOnly, const CDmxBank& levels);
    // Every beam grey and beam `beam` white; an index outside the beams highlights nothing.
    void DrawBeamHighlight(QPainter& painter, const QPointF& origin, float zoom, int beam) const;
    void DrawGrey(QPainter& painter, const QPointF& origin, float zoom) const;

    // What DrawFixture writes into beam 0 at this zoom: nothing below 1; the identifier; from
    // zoom 2, for a fixture and a shape other than the triangle, identifier, name and address.
    QString LabelText(float zoom) const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Identifier() const { return m_identifier; }
    int Shape() const { return m_shape; }
    const CProjectProfile* Profile() const { return m_profile; }
    int BeamCount() const { return m_beamCount; }
    // The whole pictogram, from (0, 0).
    QRect BoundingRect() const;
    // A beam's cell and outline; empty outside the beams.
    QRect BeamRect(int beam) const;
    QPainterPath BeamPath(int beam) const;
    // The colour a beam is painted in: the plain colour after a build, the live colour after
    // DrawLevels; callers of DrawFixture set their own. Outside the beams nothing is set.
    QColor BeamColor(int beam) const { return m_beamColors.value(beam); }
    void SetBeamColor(int beam, const QColor& color);
    // The pixels kept from painting levels are let go: the pictogram moved for good.
    void ForgetPlaces();
    // Whether DrawLevels gave the beam a colour.
    bool BeamLit(int beam) const { return m_beamFlags.value(beam); }

    // The patched fixture painted; not owned (the document's). Owners set it before painting and
    // may change it between paintings: a matrix paints each member through one picture.
    CPatchFixture* fixture = nullptr;

private:
    // The pictogram as painting the beams' outlines at one place and zoom leaves it, drawn once:
    // the outlines in their pens' colours, each beam's fill in the colour it showed last,
    // transparent elsewhere. Painting levels refills the beams whose colours changed and lays
    // the picture down in one go.
    struct CPixelCache
    {
        const CBeamGeometry* geometry = nullptr;
        float zoom = 0.0f;
        QPointF origin;
        QPointF device; // the painter's whole-pixel offset on the device
        QList<bool> flags; // which beams had the selection outline
        QPoint at; // the picture's top left in the painter's coordinates
        QImage image;
        QList<QList<QRect>> fills; // per beam, in the picture's pixels
        QList<QRgb> shown; // per beam, the colour its fill holds (0 before the first)
    };
    // Pixel caches by place: a matrix paints each member through one picture.
    struct CPixelCaches
    {
        QHash<QPair<qint64, qint64>, CPixelCache> places;
        qint64 pixels = 0; // in all the places' pictures
    };

    void ComputeLevels(const QList<bool>& beamFlags, bool selectedOnly, const CDmxBank& levels);
    bool PaintLevelsFromCache(
        QPainter& painter, const QPointF& origin, float zoom, const QList<bool>& beamFlags);
    // The cache of the painter's place, found anew when the zoom, place or selection moved;
    // nullptr where the pictogram cannot be kept as pixels.
    CPixelCache* PlaceCache(
        QPainter& painter, const QPointF& origin, float zoom, const QList<bool>& beamFlags);
    // False, with nothing found, for a pictogram too large or at no place.
    bool BuildPixelCache(CPixelCache& cache, const QTransform& device) const;
    bool FullLabel(float zoom) const;
    void PaintBeams(QPainter& painter, const QColor& fill) const;
    QColor GroupColor(int group, const CDmxBank& levels) const;
    void ApplyToBeams(const CProfileChannel* channel, const QColor& color, bool additive);
    void ApplyDimmers(const QList<CProfileChannel*>& dimmers, const QList<bool>& beamFlags,
        bool selectedOnly, const CDmxBank& levels);

    int m_width = DefaultCellSize;
    int m_height = DefaultCellSize;
    int m_identifier = -1;
    int m_beamCount = 1;
    int m_shape = ShapeRectangle;
    const CProjectProfile* m_profile = nullptr; // not owned: the document's profile
    std::shared_ptr<const CBeamGeometry> m_geometry; // cells, outlines, bounding rectangle
    QList<bool> m_beamFlags;
    QList<QColor> m_beamColors;
    QList<QColor> m_comparedColors; // the colours LevelsChanged saw last
    std::shared_ptr<CPixelCaches> m_pixelCaches;
};
