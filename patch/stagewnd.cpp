/*
 * Shows the stage in a scroll area whose single child, the canvas, paints the scene at the current
 * zoom. Reload copies the view settings into the canvas and drops its cached pictograms, while
 * fixtures, matrices and selection are read from the document at every paint. So a changed
 * position needs only a repaint, but a changed zoom, scene size or background needs RefreshAll.
 * While playing, OnTimer repaints on every so many ticks; the playing flag also makes the canvas
 * draw live levels when colours are otherwise switched off.
 */
#include "patch/stagewnd.h"

#include "base/settings.h"
#include "core/matrix.h"
#include "core/projectdoc.h"
#include "patch/fixturepicture.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
const QColor SelectedBeam(247, 182, 131);
const QColor NormalBeam(138, 168, 228);
const QColor MatrixFrame(229, 121, 72);
const QColor GridLine(200, 200, 200);
const QColor WidgetFrame(160, 160, 160);
// In scene units, so the lines spread apart on screen as the zoom grows.
constexpr int GridStep = 10;
constexpr float MinZoom = 0.1f;
constexpr float MaxZoom = 3.0f;
// A scene side read from a damaged file is held here, far past any real stage.
constexpr float MaxSceneSide = 100000.0f;

// An empty list counts as not selected.
bool AnySelected(const QList<bool>& flags)
{
    return std::any_of(flags.begin(), flags.end(), [](bool flag) { return flag; });
}

// How a pictogram is painted this time.
enum class Paint { Plain, Live, SelectedLive };
}

// The pictogram of a fixture profile, set up when the profile or identifier it paints changes.
struct CStagePicture
{
    // Compares the profile's address, not its content: a profile edited in place is noticed only
    // after Reload has dropped the picture. The built flag is needed because an untouched picture
    // could otherwise seem to fit a null profile already.
    void Fit(const CProjectProfile* profile, int identifier)
    {
        if (built && picture.Profile() == profile && picture.Identifier() == identifier)
            return;
        picture.Setup(profile ? profile->shape : CFixturePicture::ShapeRectangle, identifier,
            profile, CFixturePicture::DefaultCellSize, CFixturePicture::DefaultCellSize);
        built = true;
    }

    CFixturePicture picture;
    bool built = false;
};

// Caches view settings and pictograms but keeps only references to the document and settings,
// which must both outlive it.
class CStageCanvas : public QWidget
{
public:
    CStageCanvas(CProjectDoc& doc, const CSettings& settings)
        : m_doc(doc)
        , m_settings(settings)
    {
        // Qt no longer clears the widget before painting, so paintEvent has to fill the whole
        // exposed area itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void Reload()
    {
        const C2DViewSettings& view = m_doc.viewSettings();
        // NaN has to be sorted out first, as clamp would let it through; other values are held in
        // range, so 0.05 becomes 0.1 and 8 becomes 3.
        m_zoom = std::isfinite(view.zoom) ? std::clamp(view.zoom, MinZoom, MaxZoom) : 1.0f;
        // A show without a scene of its own (or a side below 1) gets the default one.
        const bool sized = view.sceneWidth >= 1.0f && view.sceneHeight >= 1.0f;
        m_sceneWidth
            = sized ? std::min(view.sceneWidth, MaxSceneSide) : float(CStageWnd::DefaultSceneWidth);
        m_sceneHeight = sized ? std::min(view.sceneHeight, MaxSceneSide)
                              : float(CStageWnd::DefaultSceneHeight);
        m_background = view.background.isValid() ? view.background : QColor(Qt::white);
        m_grid = view.showGrid;
        // Pictures of the previous project may name its profiles: build every one again.
        m_fixtures.clear();
        m_matrices.clear();
        // The fixed size is what gives the scroll area its range. A side of 1 at zoom 0.1 would
        // truncate to 0, hence the lower bound of 1.
        setFixedSize(
            std::max(1, int(m_sceneWidth * m_zoom)), std::max(1, int(m_sceneHeight * m_zoom)));
        update();
    }

    float Zoom() const { return m_zoom; }
    bool playing = false;

protected:
    // Later steps paint over earlier ones: background, grid, free fixtures, matrices, then the
    // outer frame. The exposed rectangle must be stored first because the helpers use it to skip
    // what need not be drawn.
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        m_exposed = event->rect();
        painter.fillRect(m_exposed, m_background);
        if (m_grid)
            PaintGrid(painter);
        PaintFixtures(painter);
        PaintMatrices(painter);
        painter.setPen(WidgetFrame);
        painter.setBrush(Qt::NoBrush);
        // An outline drawn with a one-pixel pen reaches one pixel past its rectangle's size, so
        // the frame is pulled in to keep its right and bottom sides visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    // Effect mode counts only with colours switched on; playing with colours off still gives Live.
    Paint Mode() const
    {
        if (m_doc.effectMode() && m_settings.drawColors2D)
            return Paint::SelectedLive;
        return playing || m_settings.drawColors2D ? Paint::Live : Paint::Plain;
    }

    // Lines every grid step across the scene; only those in the exposed part are drawn.
    void PaintGrid(QPainter& painter) const
    {
        // Turns an exposed pixel into the first grid line at or after it: pixel 37 at zoom 0.5 is
        // scene position 74, so drawing starts at 80. The lower bound leaves out the line at 0.
        const auto firstLine = [](int pixel, float zoom) {
            return std::max(GridStep, int(std::ceil(pixel / zoom / GridStep)) * GridStep);
        };
        const int right = std::min(int(m_sceneWidth) - 1, int((m_exposed.right() + 1) / m_zoom));
        const int bottom = std::min(int(m_sceneHeight) - 1, int((m_exposed.bottom() + 1) / m_zoom));
        painter.save();
        painter.scale(m_zoom, m_zoom);
        // Width 0 makes a cosmetic pen, one pixel wide at any zoom.
        painter.setPen(QPen(GridLine, 0));
        for (int x = firstLine(m_exposed.left(), m_zoom); x <= right; x += GridStep)
            painter.drawLine(QLineF(x, 0, x, m_sceneHeight - 1));
        for (int y = firstLine(m_exposed.top(), m_zoom); y <= bottom; y += GridStep)
            painter.drawLine(QLineF(0, y, m_sceneWidth - 1, y));
        painter.restore();
    }

    // Fixtures outside any matrix, and those whose matrix is missing or does not list them,
    // stand on their own.
    void PaintFixtures(QPainter& painter)
    {
        // Built from the matrices' own member lists rather than from what a fixture says of
        // itself, so a fixture no matrix lists is still painted.
        QSet<const CPatchFixture*> members;
        for (const CMatrix* matrix : m_doc.matrices()) {
            for (const CPatchFixture* member : matrix->members)
                members.insert(member);
        }
        size_t count = 0;
        for (CPatchFixture* fixture : m_doc.patched()) {
            if (members.contains(fixture))
                continue;
            if (m_fixtures.size() <= count)
                m_fixtures.resize(count + 1);
            // Pictures are reused by paint order, and Fit rebuilds one when a different profile or
            // identifier arrives in its slot. The reference is taken after the resize, which may
            // move the entries.
            CStagePicture& entry = m_fixtures[count++];
            entry.Fit(fixture->profile, fixture->identifier);
            PaintOne(painter, entry.picture, fixture, QPointF(fixture->x, fixture->y),
                fixture->drawPicture);
        }
        // Drops the pictures left over when fewer free fixtures were painted than last time.
        m_fixtures.resize(count);
    }

    // All members of a matrix share one pictogram, drawn once at each cell with the member's own
    // data.
    void PaintMatrices(QPainter& painter)
    {
        const QList<CMatrix*>& matrices = m_doc.matrices();
        m_matrices.resize(size_t(matrices.size()));
        for (int m = 0; m < matrices.size(); ++m) {
            const CMatrix& matrix = *matrices[m];
            CStagePicture& entry = m_matrices[size_t(m)];
            entry.Fit(matrix.profile, matrix.identifier);
            const QPointF corner(matrix.x, matrix.y);
            bool selected = false;
            QPoint extent(0, 0);
            // Members and cells are paired by index, so the shorter list sets the limit.
            const int members = int(std::min(matrix.members.size(), matrix.cells.size()));
            for (int k = 0; k < members; ++k) {
                CPatchFixture* member = matrix.members[k];
                const QRect& cell = matrix.cells[k];
                // Grows for every cell, painted or not, so the frame encloses the whole matrix
                // even when only part of it is exposed.
                extent = QPoint(
                    std::max(extent.x(), cell.right()), std::max(extent.y(), cell.bottom()));
                selected = selected || AnySelected(member->beamSelection);
                PaintOne(
                    painter, entry.picture, member, corner + cell.topLeft(), matrix.drawPicture);
            }
            // Drawn after the last member so that no cell covers it; one selected beam in any
            // member is enough.
            if (selected)
                PaintMatrixFrame(painter, QRectF(corner, QSizeF(extent.x(), extent.y())));
        }
    }

    void PaintOne(QPainter& painter, CFixturePicture& picture, CPatchFixture* fixture,
        const QPointF& origin, bool drawPicture)
    {
        // Converts scene units to widget pixels: a picture 40 wide at x = 100 covers 50 to 70 at
        // zoom 0.5. The test below allows 2 pixels more on each side before skipping it.
        const QRectF shown((origin + picture.BoundingRect().topLeft()) * m_zoom,
            QSizeF(picture.BoundingRect().size()) * m_zoom);
        if (!shown.adjusted(-2, -2, 2, 2).intersects(m_exposed))
            return;
        // Must be set before every draw, since the picture may just have served another member of
        // the matrix.
        picture.fixture = fixture;
        const QList<bool>& flags = fixture->beamSelection;
        // Both live modes take precedence over the profile picture, so drawPicture matters only in
        // Plain.
        switch (Mode()) {
        case Paint::SelectedLive:
            picture.DrawLevels(painter, origin, m_zoom, flags, true, m_doc.edit());
            return;
        case Paint::Live:
            picture.DrawLevels(painter, origin, m_zoom, flags, false, m_doc.edit());
            return;
        case Paint::Plain:
            break;
        }
        if (drawPicture) {
            picture.DrawProfilePicture(painter, origin, m_zoom, flags);
            return;
        }
        // Every beam is coloured anew because a shared picture still holds the last member's
        // colours. Beams beyond the end of the flag list count as unselected.
        for (int beam = 0; beam < picture.BeamCount(); ++beam)
            picture.SetBeamColor(beam, flags.value(beam) ? SelectedBeam : NormalBeam);
        picture.DrawFixture(painter, origin, m_zoom);
    }

    void PaintMatrixFrame(QPainter& painter, const QRectF& frame) const
    {
        painter.save();
        painter.scale(m_zoom, m_zoom);
        // Unlike the grid's pen this one scales: 2 scene units are 1 pixel at zoom 0.5.
        painter.setPen(QPen(MatrixFrame, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame);
        painter.restore();
    }

    CProjectDoc& m_doc;
    const CSettings& m_settings;
    float m_zoom = 1.0f;
    float m_sceneWidth = CStageWnd::DefaultSceneWidth;
    float m_sceneHeight = CStageWnd::DefaultSceneHeight;
    QColor m_background = Qt::white;
    bool m_grid = false;
    // Set at the start of each paintEvent and meaningful only while it runs.
    QRect m_exposed;
    // In paint order: the free fixtures, then the matrices.
    std::vector<CStagePicture> m_fixtures;
    std::vector<CStagePicture> m_matrices;
};

CStageWnd::CStageWnd(CProjectDoc& doc, const CSettings& settings, QWidget* parent)
    : QScrollArea(parent)
    , m_canvas(new CStageCanvas(doc, settings))
    , m_settings(settings)
{
    setAlignment(Qt::AlignCenter);
    // The scroll area takes ownership of the canvas here.
    setWidget(m_canvas);
    m_canvas->Reload();
}

CStageWnd::~CStageWnd() = default;

// Needed after another project is loaded or view settings change; it also rebuilds every pictogram
// at the next paint.
void CStageWnd::RefreshAll()
{
    m_canvas->Reload();
}

// For changed levels only: with colours off it does nothing, and during playback OnTimer does the
// repainting.
void CStageWnd::RefreshView()
{
    if (m_settings.drawColors2D)
        m_canvas->update();
}

// Restarts the tick count, so the first timed repaint comes a full divider later; the immediate
// update shows the change of paint mode without waiting for it.
void CStageWnd::SetPlaying(bool playing)
{
    if (m_canvas->playing == playing)
        return;
    m_canvas->playing = playing;
    m_ticks = 0;
    m_canvas->update();
}

bool CStageWnd::IsPlaying() const
{
    return m_canvas->playing;
}

// With a divider of 3 the canvas is repainted on the 3rd, 6th and 9th tick. Ticks that arrive
// while stopped are not counted.
void CStageWnd::OnTimer()
{
    if (!m_canvas->playing)
        return;
    // A divider below 1 from a hand-edited settings file still repaints on every tick.
    if (++m_ticks < std::max(1, m_settings.refreshDivisor2D))
        return;
    m_ticks = 0;
    m_canvas->update();
}

QWidget* CStageWnd::Canvas() const
{
    return m_canvas;
}

float CStageWnd::Zoom() const
{
    return m_canvas->Zoom();
}
