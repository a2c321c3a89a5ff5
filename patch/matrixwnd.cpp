#include "patch/matrixwnd.h"

#include "core/matrix.h"
#include "profiles/projectprofile.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {
const QString MatrixMime = QStringLiteral("image/bv-matrix");
const QColor GridLine(200, 200, 200);
const QColor DropFill(178, 208, 255);
const QColor BandOutline(229, 121, 72);

// The label brush and the pictogram's beam colour of a style; the plain style by universe.
QColor StyleColor(int style, int universe)
{
    switch (style) {
    case 1:
        return QColor(247, 182, 131);
    case 2:
        return DropFill;
    case 3:
        return QColor(100, 100, 100);
    case 4:
        return QColor(255, 255, 255);
    default:
        return universe % 2 == 0 ? QColor(138, 168, 228) : QColor(154, 191, 180);
    }
}

QFont LabelFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    return font;
}
}

CMatrixWnd::CMatrixWnd(const CProjectProfile* profile, int universe, int address, int columns,
    int rows, CDmxBank& output, QWidget* parent)
    : QWidget(parent)
    , cells(profile, universe, address, columns, rows, LabelCellSize, LabelCellSize)
    , beamExtent(profile ? BeamExtent(*profile, CMatrix::UnitsPerBeam, CMatrix::UnitsPerBeam)
                         : QRect(0, 0, CMatrix::UnitsPerBeam, CMatrix::UnitsPerBeam))
    , m_output(output)
{
    m_picture.Setup(profile ? profile->shape : CFixturePicture::ShapeRectangle, 1, profile,
        CFixturePicture::DefaultCellSize, CFixturePicture::DefaultCellSize);
    setAcceptDrops(true);
    UpdateSize();
}

CMatrixWnd::~CMatrixWnd()
{
    // Closing the editor while it previews leaves nothing lit.
    StopPlay();
}

QSize CMatrixWnd::GridSize() const
{
    return QSize(cells.Columns() * cells.CellWidth(), cells.Rows() * cells.CellHeight());
}

void CMatrixWnd::UpdateSize()
{
    setMinimumSize(GridSize());
    resize(GridSize());
    update();
}

void CMatrixWnd::BuildCells(bool keep)
{
    cells.BuildCells(keep);
    UpdateSize();
}

void CMatrixWnd::LoadFromGroup(const CPatchGroup& group)
{
    cells.LoadFromGroup(group);
    update();
}

void CMatrixWnd::SetOrder(int order)
{
    cells.SetOrder(order);
    update();
}

void CMatrixWnd::SetEditMode(int mode)
{
    editMode = mode;
    cells.SetSelection({});
    update();
}

void CMatrixWnd::SetViewMode(int mode)
{
    viewMode = mode;
    const QRect box = m_picture.BoundingRect();
    int width = LabelCellSize;
    int height = LabelCellSize;
    if (mode == PictureView) {
        width = box.width() + 1;
        height = box.height() + 1;
    } else if (mode == HalfPictureView) {
        width = box.width() / 2 + 1;
        height = box.height() / 2 + 1;
    }
    cells.Rescale(width, height);
    UpdateSize();
}

void CMatrixWnd::RemoveSelected()
{
    cells.RemoveSelected();
    update();
}

bool CMatrixWnd::AddCell(const QPoint& topLeft)
{
    const bool added = cells.AddCell(topLeft);
    update();
    return added;
}

void CMatrixWnd::StartPlay()
{
    if (cells.Playing())
        return;
    m_outputBeforePlay = m_output;
    cells.StartPlay(viewMode != LabelView);
    update();
}

void CMatrixWnd::StopPlay()
{
    if (!cells.Playing())
        return;
    cells.StopPlay();
    m_output = m_outputBeforePlay;
    update();
}

void CMatrixWnd::PlayStep()
{
    cells.PlayStep();
    LightAndRepaint();
}

void CMatrixWnd::SetPlayPosition(int step)
{
    cells.SetPlayPosition(step);
    LightAndRepaint();
}

void CMatrixWnd::LightAndRepaint()
{
    cells.Light(m_output);
    update();
}

void CMatrixWnd::DrawLabel(QPainter& painter, int cell, int style, const QRect& box)
{
    painter.setPen(Qt::black);
    painter.setBrush(StyleColor(style, cells.Universes()[cell]));
    painter.drawRect(box);
    painter.setFont(LabelFont());
    const int half = box.height() / 2;
    const QRect upper(box.left(), box.top(), box.width(), half);
    const QRect lower(box.left(), box.top() + half, box.width(), box.height() - half);
    painter.drawText(upper, Qt::AlignCenter, QStringLiteral("#%1").arg(cells.Numbers()[cell]));
    painter.drawText(
        lower, Qt::AlignCenter, QStringLiteral("@%1").arg(qint64(cells.Addresses()[cell]) + 1));
}

void CMatrixWnd::DrawPicture(QPainter& painter, int cell, int style, const QPoint& topLeft)
{
    const float zoom = viewMode == HalfPictureView ? 0.5f : 1.0f;
    const QPointF origin(topLeft.x() / zoom, topLeft.y() / zoom);
    const CProjectProfile* profile = cells.Profile();
    m_picture.Setup(profile ? profile->shape : CFixturePicture::ShapeRectangle,
        cells.Numbers()[cell], profile, CFixturePicture::DefaultCellSize,
        CFixturePicture::DefaultCellSize);
    if (style == Unlit) {
        m_picture.DrawGrey(painter, origin, zoom);
    } else if (style == Lit) {
        m_picture.DrawBeamHighlight(painter, origin, zoom, cells.CurrentBeam());
    } else {
        for (int beam = 0; beam < m_picture.BeamCount(); ++beam)
            m_picture.SetBeamColor(beam, StyleColor(style, cells.Universes()[cell]));
        m_picture.DrawFixture(painter, origin, zoom);
    }
}

void CMatrixWnd::DrawCell(QPainter& painter, int cell, int style, const QRect& box)
{
    if (viewMode == LabelView)
        DrawLabel(painter, cell, style, box.adjusted(0, 0, -1, -1));
    else
        DrawPicture(painter, cell, style, box.topLeft());
}

QPixmap CMatrixWnd::CellPixmap(int cell)
{
    QPixmap pixmap(cells.CellWidth(), cells.CellHeight());
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    DrawCell(painter, cell, Plain, QRect(0, 0, cells.CellWidth(), cells.CellHeight()));
    return pixmap;
}

void CMatrixWnd::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, Qt::white);
    const QSize grid = GridSize();
    if (!cells.Playing()) {
        QPen pen(GridLine, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(pen);
        for (int k = 1; k < cells.Columns(); ++k) {
            const int x = k * cells.CellWidth();
            if (x >= exposed.left() - 1 && x <= exposed.right() + 1)
                painter.drawLine(x, 0, x, grid.height() - 1);
        }
        for (int k = 1; k < cells.Rows(); ++k) {
            const int y = k * cells.CellHeight();
            if (y >= exposed.top() - 1 && y <= exposed.bottom() + 1)
                painter.drawLine(0, y, grid.width() - 1, y);
        }
    }
    for (int cell = 0; cell < cells.CellCount(); ++cell) {
        const QRect& box = cells.Rectangles()[cell];
        if (box.isEmpty() || cell == draggedCell || !box.intersects(exposed))
            continue;
        const bool lit = cells.Playing() && cell == cells.CurrentCell();
        DrawCell(painter, cell, cells.Playing() ? (lit ? Lit : Unlit) : Plain, box);
    }
    if (!cells.Playing()) {
        if (editMode == DragMode) {
            if (hoverCell >= 0 && cells.IsUsed(hoverCell))
                DrawCell(painter, hoverCell, UnderDrag, cells.Rectangles()[hoverCell]);
            else if (!dropHighlight.isEmpty())
                painter.fillRect(dropHighlight, DropFill);
        } else if (editMode == SelectMode) {
            for (int cell : std::as_const(cells.Selection())) {
                if (cells.IsUsed(cell))
                    DrawCell(painter, cell, Selected, cells.Rectangles()[cell]);
            }
            if (bandDragging && !rubberBand.isEmpty()) {
                painter.setPen(BandOutline);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rubberBand);
            }
        }
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, grid.width() - 1, grid.height() - 1);
}

void CMatrixWnd::mousePressEvent(QMouseEvent* event)
{
    if (cells.Playing())
        return;
    const QPoint point = event->position().toPoint();
    const int cell = cells.CellAt(point);
    if (editMode == AddRemoveMode) {
        if (cell >= 0) {
            cells.SetSelection({ cell });
            RemoveSelected();
        } else {
            const QRect position = cells.GridRectAt(point);
            if (!position.isEmpty())
                AddCell(position.topLeft());
        }
    } else if (editMode == SelectMode) {
        pressPoint = point;
        rubberBand = QRect();
        bandDragging = true;
        if (!(event->modifiers() & Qt::ControlModifier))
            cells.SetSelection({});
        update();
    } else if (cell >= 0) {
        StartCellDrag(cell, point);
    }
}

void CMatrixWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (cells.Playing() || editMode != SelectMode || !bandDragging)
        return;
    const QPoint point = event->position().toPoint();
    const int left = std::min(point.x(), pressPoint.x());
    const int top = std::min(point.y(), pressPoint.y());
    rubberBand = QRect(QPoint(left, top),
        QPoint(left + std::abs(point.x() - pressPoint.x()),
            top + std::abs(point.y() - pressPoint.y())));
    update();
}

void CMatrixWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (cells.Playing() || editMode != SelectMode || !bandDragging)
        return;
    bandDragging = false;
    const bool toggle = event->modifiers() & Qt::ControlModifier;
    QList<int> touched;
    if (!rubberBand.isEmpty()) {
        for (int cell = 0; cell < cells.CellCount(); ++cell) {
            if (cells.IsUsed(cell) && cells.Rectangles()[cell].intersects(rubberBand))
                touched.append(cell);
        }
    } else {
        const int cell = cells.CellAt(event->position().toPoint());
        if (cell >= 0)
            touched.append(cell);
    }
    for (int cell : std::as_const(touched))
        cells.Select(cell, toggle);
    rubberBand = QRect();
    update();
    emit selChanged();
}

void CMatrixWnd::StartCellDrag(int cell, const QPoint& press)
{
    auto* mime = new QMimeData; // owned by the drag
    mime->setData(MatrixMime, QByteArray());
    auto* drag = new QDrag(this); // deleted by Qt when the drag ends
    drag->setMimeData(mime);
    drag->setPixmap(CellPixmap(cell));
    drag->setHotSpot(press - cells.Rectangles()[cell].topLeft());
    draggedCell = cell;
    update();
    drag->exec(Qt::MoveAction);
    // Dropped or not, the dragged fixture shows again where the drop left it.
    draggedCell = -1;
    hoverCell = -1;
    dropHighlight = QRect();
    update();
}

void CMatrixWnd::dragEnterEvent(QDragEnterEvent* event)
{
    if (draggedCell >= 0 && event->mimeData()->hasFormat(MatrixMime)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CMatrixWnd::dragMoveEvent(QDragMoveEvent* event)
{
    if (draggedCell < 0 || !event->mimeData()->hasFormat(MatrixMime)) {
        event->ignore();
        return;
    }
    dropHighlight = cells.GridRectAt(event->position().toPoint());
    hoverCell = cells.CellWithRect(dropHighlight);
    event->setDropAction(Qt::MoveAction);
    event->accept();
    update();
}

void CMatrixWnd::dragLeaveEvent(QDragLeaveEvent*)
{
    dropHighlight = QRect();
    hoverCell = -1;
    update();
}

void CMatrixWnd::dropEvent(QDropEvent* event)
{
    if (draggedCell < 0 || !event->mimeData()->hasFormat(MatrixMime)) {
        event->ignore();
        return;
    }
    const QRect target = cells.GridRectAt(event->position().toPoint());
    cells.Drop(draggedCell, target);
    draggedCell = -1;
    hoverCell = -1;
    dropHighlight = QRect();
    event->setDropAction(Qt::MoveAction);
    event->accept();
    update();
}
