// The canvas: items, scene and zoom, painting and the mouse. The selection commands, the
// arrangements and the tooltips are in fixturesviewcommands.cpp.

#include "patch/fixturesview.h"

#include "base/settings.h"
#include "core/projectdoc.h"
#include "patch/fixtureitem.h"
#include "patch/matrixitem.h"
#include "profiles/patchfixture.h"

#include <QDir>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {
const QColor GridLine(200, 200, 200);
const QColor BandOutline(229, 121, 72);
const QColor WidgetFrame(160, 160, 160);

// NaN has to be caught before the clamp, because every comparison with it is false and std::clamp
// would hand it back. Infinity also becomes 1 here, not MaxZoom. The result is never 0, which
// ScenePoint and the mouse code rely on when they divide by the zoom.
float HeldZoom(float zoom)
{
    if (!std::isfinite(zoom))
        return 1.0f;
    return std::clamp(zoom, CFixturesView::MinZoom, CFixturesView::MaxZoom);
}

// Sides of 0 or less become 1 and 20000 becomes 10000, so the scene set from here is never empty.
int HeldSide(int side)
{
    return std::clamp(side, 1, CFixturesView::MaxSceneSide);
}

// The rubber band's fill, drawn once for every canvas.
const QPixmap& BandPicture()
{
    // A function-local static is built at the first call. A QPixmap at namespace scope would be
    // built before the application object exists, which Qt does not allow.
    static const QPixmap picture(QStringLiteral(":/BVProject/Images/Fixtures/2D/Select.png"));
    return picture;
}
}

CFixturesView::CFixturesView(
    CProjectDoc& doc, const CSettings& settings, float zoom, QWidget* parent)
    : QWidget(parent)
    , m_doc(&doc)
    , m_settings(&settings)
    , m_zoom(HeldZoom(zoom))
    , m_pictureReader(&NoPictureReader())
{
    // Qt no longer clears the widget before painting, so paintEvent has to cover every exposed
    // pixel itself; its first fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events come only while a button is held, and the tooltips need them
    // without one.
    setMouseTracking(true);
    UpdateSize();
}

// The document and the settings stay null in this mode, so whatever reads them has to test for
// that first.
CFixturesView::CFixturesView(QWidget* parent)
    : QWidget(parent)
    , m_previewMode(true)
    , m_showTooltips(false)
    , m_pictureReader(&NoPictureReader())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_look.gridShown = true;
    m_look.magneticGrid = true;
    UpdateSize();
}

CFixturesView::~CFixturesView()
{
    StopImageReading();
    qDeleteAll(m_fixtureItems);
    qDeleteAll(m_matrixItems);
}

void CFixturesView::AddItem(CFixtureItem* item)
{
    // Nulls are kept out here, so the loops over the items use them without a test. Adding does
    // not repaint; that is left to the caller.
    if (item)
        m_fixtureItems.append(item);
}

void CFixturesView::AddMatrixItem(CMatrixItem* item)
{
    if (item)
        m_matrixItems.append(item);
}

void CFixturesView::RemoveFixtureItem(CFixtureItem* item)
{
    // Only an item found in the list is deleted. A pointer this canvas does not hold is left
    // alone.
    if (m_fixtureItems.removeOne(item))
        delete item;
}

void CFixturesView::RemoveMatrixItem(CMatrixItem* item)
{
    if (m_matrixItems.removeOne(item))
        delete item;
}

void CFixturesView::UpdateLayout()
{
    // qDeleteAll frees the items but leaves their pointers in the lists, so both lists are cleared
    // before anything can walk them again.
    qDeleteAll(m_fixtureItems);
    qDeleteAll(m_matrixItems);
    m_fixtureItems.clear();
    m_matrixItems.clear();
    // A drag under way ends here. Items added afterwards have no drag origin from StartDrag, and
    // the next mouse move would place them by one.
    m_dragging = false;
    update();
}

// Compares addresses and never reads through the pointer asked about.
bool CFixturesView::Holds(const CFixtureItem* item) const
{
    return item
        && (m_fixtureItems.contains(item)
            || std::any_of(m_matrixItems.begin(), m_matrixItems.end(),
                [item](const CMatrixItem* matrix) { return matrix == item; }));
}

// Fixture items come first, then matrix items, each in the order they were added. Painting and
// SelectAlternate follow this order.
QList<CFixtureItem*> CFixturesView::AllItems() const
{
    QList<CFixtureItem*> items = m_fixtureItems;
    for (CMatrixItem* item : m_matrixItems)
        items.append(item);
    return items;
}

QRect CFixturesView::ItemsExtent() const
{
    const QList<CFixtureItem*> items = AllItems();
    if (items.isEmpty())
        return QRect(0, 0, -1, -1);
    // QRect's right and bottom are the last points inside it, and the two-point constructor takes
    // them the same way. An item at x 10 that is 30 wide has right 39, which gives an extent 40
    // wide.
    QPoint corner(0, 0);
    for (const CFixtureItem* item : items)
        corner = QPoint(
            std::max(corner.x(), item->rect.right()), std::max(corner.y(), item->rect.bottom()));
    return QRect(QPoint(0, 0), corner);
}

void CFixturesView::SetSceneSize(int width, int height)
{
    m_scene = QRect(0, 0, HeldSide(width), HeldSide(height));
    UpdateSize();
}

// The product is cut to whole pixels: 600 x 400 at zoom 0.5 gives 300 x 200. A side of 1 at zoom
// 0.1 would be cut to 0, hence the lower bound of 1.
void CFixturesView::UpdateSize()
{
    setFixedSize(
        std::max(1, int(m_scene.width() * m_zoom)), std::max(1, int(m_scene.height() * m_zoom)));
    update();
}

void CFixturesView::ResetSize()
{
    const QRect extent = ItemsExtent();
    // Without items the extent's sides are -1, side is -2 and the minimums decide: 100 x 60. An
    // extent of 40 x 70 gives side 140 and a scene of 140 x 140.
    const int side = 2 * std::max(extent.width(), extent.height());
    m_scene = QRect(0, 0, std::max(side, 100), std::max(side, 60));
    UpdateSize();
}

void CFixturesView::SetZoom(float zoom)
{
    m_zoom = HeldZoom(zoom);
    UpdateSize();
}

// Rounds to the nearest scene point, halves away from zero: widget x 25 at zoom 2 is 12.5 and
// becomes 13.
QPoint CFixturesView::ScenePoint(const QPointF& widgetPoint) const
{
    return QPoint(
        int(std::lround(widgetPoint.x() / m_zoom)), int(std::lround(widgetPoint.y() / m_zoom)));
}

void CFixturesView::SetLook(const CCanvasLook& look)
{
    m_look = look;
    update();
}

void CFixturesView::SetPlaying(bool playing)
{
    m_playing = playing;
    update();
}

void CFixturesView::SetPictureReader(CPictureReader* reader)
{
    // The pointer is never null, so LoadImage calls the reader without a test. A reading already
    // under way with the previous reader goes on.
    m_pictureReader = reader ? reader : &NoPictureReader();
}

void CFixturesView::LoadImage()
{
    // The earlier reading is stopped first, or its picture could arrive later and replace the one
    // asked for now.
    StopImageReading();
    // A show without a picture shows none, also after a show that had one; a picture read
    // later shows none until it comes.
    m_image = QPixmap();
    update();
    const QString file = m_look.imageFile;
    if (file.isEmpty())
        return;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    // The flag has to be stored before Read, since the reader may call back at once. The callback
    // clears m_imageStop; stored afterwards, it would stay set and ReadingImage would keep
    // answering true.
    m_imageStop = stop;
    // The reader calls back only while the stop is not set, which this view does as it goes.
    m_pictureReader->Read(file, stop, [this, file](const QImage& picture, const QString& problem) {
        m_imageStop.reset();
        TakeImage(file, picture, problem);
    });
}

void CFixturesView::StopImageReading()
{
    // The reading holds its own share of the flag, so it can still see the stop after this view
    // has dropped its share or is gone.
    if (m_imageStop)
        m_imageStop->store(true);
    m_imageStop.reset();
}

void CFixturesView::TakeImage(const QString& file, const QImage& picture, const QString& problem)
{
    // m_image was already emptied by LoadImage, so a failed reading only has to be logged.
    if (picture.isNull()) {
        qWarning().noquote() << QStringLiteral("The 2D view shows no background picture of %1: %2.")
                                    .arg(QDir::toNativeSeparators(file), problem);
        return;
    }
    // QPixmap and update() belong to the GUI thread, so the reader's callback has to arrive there.
    m_image = QPixmap::fromImage(picture);
    update();
}

QRectF CFixturesView::ImageTarget() const
{
    const double sceneWidth = m_scene.width();
    const double sceneHeight = m_scene.height();
    const int w = m_image.width();
    const int h = m_image.height();
    // A null pixmap has size 0 x 0, and the ratios below would divide by it.
    if (w <= 0 || h <= 0)
        return QRectF();
    switch (m_look.imageMode) {
    // The smaller ratio wins, so the whole picture fits with its proportions kept. In a 600 x 400
    // scene a 1200 x 400 picture has ratios 0.5 and 1.0: it takes the full width, is 200 high and
    // starts at y 100.
    case ImageAdjust: {
        const float rW = float(sceneWidth) / float(w);
        const float rH = float(sceneHeight) / float(h);
        if (rH > rW) {
            const int shownHeight = int(float(h) * rW);
            return QRectF(m_scene.left(), m_scene.top() + (m_scene.height() - shownHeight) / 2,
                sceneWidth, shownHeight);
        }
        const int shownWidth = int(float(w) * rH);
        return QRectF(m_scene.left() + (m_scene.width() - shownWidth) / 2, m_scene.top(),
            shownWidth, sceneHeight);
    }
    // One picture pixel takes one scene unit. A picture larger than the scene gets a negative
    // corner: 800 wide in a 600 scene starts at -100, and the widget cuts off both sides.
    case ImageCenter:
        return QRectF(m_scene.left() + (m_scene.width() - w) / 2,
            m_scene.top() + (m_scene.height() - h) / 2, w, h);
    // ImageStretch ends here, and so does any mode number that is not known.
    default:
        return QRectF(m_scene);
    }
}

void CFixturesView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    // Only what is exposed is painted: a scene of 10000 x 10000 at zoom 3 is never one picture.
    painter.fillRect(exposed, m_look.background);
    if (m_look.imageShown && !m_image.isNull())
        PaintImage(painter, exposed);
    if (m_look.gridShown)
        PaintGrid(painter, exposed);
    // The items get the region, not its bounding rectangle. After UpdateLiveLevels has asked for a
    // few separate areas, the items lying between them are skipped.
    PaintItems(painter, event->region());
    if (m_bandActive)
        PaintBand(painter);
    // The frame comes last so that nothing covers it. drawRect with a one-pixel pen reaches one
    // pixel past the rectangle's width and height, hence the -1.
    painter.setPen(WidgetFrame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CFixturesView::PaintImage(QPainter& painter, const QRect& exposed) const
{
    const QRectF target = ImageTarget();
    const QRectF shown(target.topLeft() * m_zoom, target.size() * m_zoom);
    const QRectF part = shown.intersected(QRectF(exposed));
    if (part.isEmpty())
        return;
    // The part of the picture behind the exposed part of the widget.
    const double sx = m_image.width() / shown.width();
    const double sy = m_image.height() / shown.height();
    const QRectF source((part.left() - shown.left()) * sx, (part.top() - shown.top()) * sy,
        part.width() * sx, part.height() * sy);
    painter.drawPixmap(part, m_image, source);
}

void CFixturesView::PaintGrid(QPainter& painter, const QRect& exposed) const
{
    // The integer division drops the remainder: in a scene 605 wide the last line is at 600.
    const int lastX = m_scene.width() / GridStep * GridStep;
    const int lastY = m_scene.height() / GridStep * GridStep;
    // The first grid line at or after a widget pixel, in scene units. At zoom 2 pixel 50 is 2.5
    // steps, rounded up to 3, so the line is at 30. The line at 0 is left out.
    const auto first = [this](int pixel) {
        return std::max(GridStep, int(std::ceil(pixel / m_zoom / GridStep)) * GridStep);
    };
    const int right = std::min(lastX, int((exposed.right() + 1) / m_zoom));
    const int bottom = std::min(lastY, int((exposed.bottom() + 1) / m_zoom));
    painter.save();
    painter.scale(m_zoom, m_zoom);
    // Width 0 is a cosmetic pen: the lines stay one pixel wide whatever the scale.
    painter.setPen(QPen(GridLine, 0));
    for (int x = first(exposed.left()); x <= right; x += GridStep)
        painter.drawLine(QLineF(x, m_scene.top(), x, m_scene.bottom()));
    for (int y = first(exposed.top()); y <= bottom; y += GridStep)
        painter.drawLine(QLineF(m_scene.left(), y, m_scene.right(), y));
    // The scale must not reach the later painting, which works in widget pixels or is handed the
    // zoom.
    painter.restore();
}

QRect CFixturesView::ItemArea(const CFixtureItem* item) const
{
    // An item reaches a little past its rectangle: outlines and the matrix frame.
    const QRectF area(QPointF(item->rect.topLeft()) * m_zoom,
        QSizeF(item->rect.width() + 2, item->rect.height() + 2) * m_zoom);
    // Both the choice of items to paint and the areas UpdateLiveLevels asks for use this
    // rectangle, so it must not be too small. At zoom 2 an item at (10, 20) of 30 x 30 gives (17,
    // 37) and 70 x 70.
    return area.adjusted(-3, -3, 3, 3).toAlignedRect();
}

void CFixturesView::PaintItems(QPainter& painter, const QRegion& exposed)
{
    const auto shown
        = [this, &exposed](const CFixtureItem* item) { return exposed.intersects(ItemArea(item)); };
    // Past this test the document is used without another check. A preview has no levels to show,
    // so its items are drawn with a null bank.
    if (m_previewMode || !m_doc) {
        for (CFixtureItem* item : m_fixtureItems) {
            if (shown(item))
                item->Draw(painter, m_zoom, nullptr);
        }
        return;
    }
    const bool drawColors = m_settings && m_settings->drawColors2D;
    const QList<CFixtureItem*> items = AllItems();
    if (m_doc->effectMode() && drawColors) {
        for (CFixtureItem* item : items) {
            if (shown(item))
                item->DrawSelectedLevels(painter, m_zoom, m_doc->edit());
        }
        return;
    }
    // Null means drawing without live levels. The bank is passed while something plays or when the
    // settings ask for colours.
    const CDmxBank* live = m_playing || drawColors ? &m_doc->edit() : nullptr;
    for (CFixtureItem* item : items) {
        if (shown(item))
            item->Draw(painter, m_zoom, live);
    }
}

void CFixturesView::UpdateLiveLevels()
{
    const bool drawColors = m_settings && m_settings->drawColors2D;
    // The same condition by which PaintItems chooses DrawSelectedLevels. The two have to agree, or
    // the wrong levels would be compared for a change.
    const bool selectedOnly = m_doc && m_doc->effectMode() && drawColors;
    // A picture behind the items is scaled for the part painted: a part painted alone could
    // differ by a pixel from the whole.
    if (m_previewMode || !m_doc || !(m_playing || drawColors)
        || (m_look.imageShown && !m_image.isNull())) {
        update();
        return;
    }
    const QList<CFixtureItem*> items = AllItems();
    QList<QRect> changed;
    for (CFixtureItem* item : items) {
        // A matrix paints all its members through one picture, which cannot tell.
        if (item->kind == CFixtureItem::KindMatrix
            || (item->fixture
                && item->picture.LevelsChanged(
                    item->fixture->BeamSelection(), selectedOnly, m_doc->edit())))
            changed.append(ItemArea(item));
    }
    // Many small parts cost more to find and clip than the whole.
    if (changed.size() > items.size() / 2) {
        // With 5 items the limit is 2, so 3 changed ones repaint everything. When none changed,
        // nothing is painted at all.
        update();
        return;
    }
    // Qt gathers these calls into one paint event whose region holds the areas.
    for (const QRect& area : std::as_const(changed))
        update(area);
}

void CFixturesView::PaintBand(QPainter& painter) const
{
    // A band that was not moved yet, or has no width or no height, is not valid and shows nothing.
    if (!m_band.isValid())
        return;
    painter.drawPixmap(m_band, BandPicture());
    painter.setPen(BandOutline);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_band);
}

void CFixturesView::mousePressEvent(QMouseEvent* event)
{
    m_press = event->position().toPoint();
    const QPoint scene = ScenePoint(event->position());
    const bool toggle = event->modifiers() & Qt::ControlModifier;
    const bool all = event->modifiers() & Qt::ShiftModifier;
    // A press on an item that was already selected keeps the others selected, so that they can be
    // dragged together. With Ctrl the others are kept in any case. selChanged() is left to the
    // release.
    const auto take = [&](CFixtureItem* item, bool wasSelected) {
        if (!toggle && !wasSelected)
            DeselectAllBut(item);
        update();
        if (!m_look.locked)
            StartDrag();
    };
    for (CFixtureItem* item : m_fixtureItems) {
        // Read before the hit test, which may change the flag.
        const bool wasSelected = item->selected;
        if (item->HitTest(scene, toggle)) {
            take(item, wasSelected);
            return;
        }
    }
    for (CMatrixItem* item : m_matrixItems) {
        const bool wasSelected = item->selected;
        if (item->HitTestMembers(scene, toggle, all)) {
            take(item, wasSelected);
            return;
        }
    }
    // No item was hit, so a band starts. It is reset because the last band's rectangle is still
    // stored, and a release without a move would use it.
    m_band = QRect(0, 0, -1, -1);
    m_bandActive = true;
}

void CFixturesView::StartDrag()
{
    // Every item gets its origin, not just the selected ones, because the release compares all of
    // them with it to find what moved.
    for (CFixtureItem* item : AllItems())
        item->dragOrigin = item->rect;
    m_dragging = true;
}

void CFixturesView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (m_bandActive) {
        // The smaller coordinate and the absolute distance keep the size from going negative when
        // the mouse goes up or left of the press.
        m_band = QRect(std::min(at.x(), m_press.x()), std::min(at.y(), m_press.y()),
            std::abs(at.x() - m_press.x()), std::abs(at.y() - m_press.y()));
        update();
        return;
    }
    if (m_dragging) {
        // Measured from the press, not from the last move, so neither the cut to whole units nor
        // the snapping adds up over a drag.
        const int dx = int((at.x() - m_press.x()) / m_zoom);
        const int dy = int((at.y() - m_press.y()) / m_zoom);
        for (CFixtureItem* item : AllItems()) {
            if (item->selected)
                MoveItem(item, dx, dy);
        }
        update();
        return;
    }
    if (m_showTooltips)
        ShowTooltip(event->position(), event->globalPosition().toPoint());
}

void CFixturesView::mouseReleaseEvent(QMouseEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (m_bandActive) {
        EndBand(modifiers & Qt::ControlModifier, modifiers & Qt::ShiftModifier);
    } else if (m_dragging) {
        m_dragging = false;
        // A click that moved nothing leaves the show as it was.
        bool moved = false;
        for (const CFixtureItem* item : AllItems()) {
            if (item->rect != item->dragOrigin) {
                StorePosition(item);
                moved = true;
            }
        }
        if (moved)
            emit itemsMoved();
    }
    // Sent after every release, also when the selection stayed the same.
    emit selChanged();
}

void CFixturesView::EndBand(bool toggle, bool all)
{
    m_bandActive = false;
    if (!toggle)
        DeselectAllBut(nullptr);
    // From widget pixels to scene units. At zoom 2 a band from pixel 20 and 100 wide gets left 10
    // and width 50, so it covers 10 to 59; the -1 is there because QRect's corner points are
    // inclusive.
    const int left = int(m_band.left() / m_zoom);
    const int top = int(m_band.top() / m_zoom);
    const int width = int((m_band.right() - m_band.left() + 1) / m_zoom);
    const int height = int((m_band.bottom() - m_band.top() + 1) / m_zoom);
    const QRect band(QPoint(left, top), QPoint(left + width - 1, top + height - 1));
    bool hit = false;
    // The call stands before "|| hit" on purpose: the other way round, the first hit would keep
    // the remaining items from being asked.
    for (CFixtureItem* item : m_fixtureItems)
        hit = item->SelectInRect(band, toggle) || hit;
    for (CMatrixItem* item : m_matrixItems)
        hit = item->SelectMembersInRect(band, toggle, all) || hit;
    if (!hit && !toggle)
        DeselectAllBut(nullptr);
    update();
}

// With null nothing is kept. Neither repaints nor signals; the callers do both.
void CFixturesView::DeselectAllBut(const CFixtureItem* kept)
{
    for (CFixtureItem* item : AllItems()) {
        if (item != kept)
            item->Deselect();
    }
}

void CFixturesView::MoveItem(CFixtureItem* item, int dx, int dy)
{
    item->rect = item->dragOrigin.translated(dx, dy);
    if (m_look.magneticGrid && m_look.gridShown) {
        // The remainder is taken off, so left 47 goes back to 40. For negative places the
        // remainder is negative and the item moves towards 0.
        const int r = item->rect.top() % GridStep;
        const int q = item->rect.left() % GridStep;
        item->rect.translate(-q, -r);
    }
    // After the snapping, so staying inside the scene wins over the grid: in a scene 600 wide, an
    // item 35 wide snapped to 570 ends at 565.
    ClampToScene(item);
}

void CFixturesView::StorePosition(const CFixtureItem* item)
{
    if (!m_doc || !item)
        return;
    // The matrix has to be tried first: a matrix item is a CFixtureItem too, but its place belongs
    // to the matrix.
    if (const auto* matrix = dynamic_cast<const CMatrixItem*>(item))
        m_doc->SetPosition(matrix->Matrix(), item->rect.topLeft());
    else
        m_doc->SetPosition(item->fixture, item->rect.topLeft());
}

void CFixturesView::ClampToScene(CFixtureItem* item) const
{
    QRect& rect = item->rect;
    // Right and bottom first, so that an item larger than the scene stands at its left or top.
    if (rect.right() > m_scene.right())
        rect.translate(m_scene.right() - rect.right(), 0);
    if (rect.left() < m_scene.left())
        rect.translate(m_scene.left() - rect.left(), 0);
    if (rect.bottom() > m_scene.bottom())
        rect.translate(0, m_scene.bottom() - rect.bottom());
    if (rect.top() < m_scene.top())
        rect.translate(0, m_scene.top() - rect.top());
}
