/*
 * Shows the cells of CMatrixCells, turns mouse and drag input into calls on them, and runs the
 * preview on the output bank. Nearly every change follows one path: a method alters m_cells, then
 * asks for a repaint, and paintEvent draws from the current state. The edit mode decides what a
 * press starts, and the mouse handlers do nothing while the preview plays. StartPlay must come
 * before the steps, because it takes the copy of the bank that StopPlay writes back.
 */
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
// Marks a drag as a matrix fixture. The drag handlers also require m_draggedCell, since another
// grid's drag would carry the same format.
const QString MatrixMime = QStringLiteral("image/bv-matrix");
const QColor GridLine(200, 200, 200);
const QColor DropFill(178, 208, 255);
const QColor BandOutline(229, 121, 72);

// The label brush and the pictogram's beam colour of a style; the plain style by universe.
QColor StyleColor(int style, int universe)
{
    // The cases are the values of CMatrixWnd::Style, which is private and so cannot be named here:
    // 1 Selected, 2 UnderDrag, 3 Unlit, 4 Lit. Plain falls to the default, where even and odd
    // universes get different colours.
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
    , m_cells(profile, universe, address, columns, rows, LabelCellSize, LabelCellSize)
    , m_beamExtent(profile ? BeamExtent(*profile, CMatrix::UnitsPerBeam, CMatrix::UnitsPerBeam)
                           : QRect(0, 0, CMatrix::UnitsPerBeam, CMatrix::UnitsPerBeam))
    , m_output(output)
{
    m_picture.Setup(profile ? profile->Shape() : CFixturePicture::ShapeRectangle, 1, profile,
        CFixturePicture::DefaultCellSize, CFixturePicture::DefaultCellSize);
    setAcceptDrops(true);
    UpdateSize();
}

// The output bank must outlive this widget, because stopping writes to it.
CMatrixWnd::~CMatrixWnd()
{
    // Closing the editor while it previews leaves nothing lit.
    StopPlay();
}

QSize CMatrixWnd::GridSize() const
{
    return QSize(m_cells.Columns() * m_cells.CellWidth(), m_cells.Rows() * m_cells.CellHeight());
}

// The minimum goes first because Qt does not let resize go below it: a grid shrinking from 300 to
// 240 pixels would otherwise stay at 300.
void CMatrixWnd::UpdateSize()
{
    setMinimumSize(GridSize());
    resize(GridSize());
    update();
}

void CMatrixWnd::BuildCells(bool keep)
{
    m_cells.BuildCells(keep);
    UpdateSize();
}

void CMatrixWnd::LoadFromGroup(const CPatchGroup& group)
{
    m_cells.LoadFromGroup(group);
    update();
}

void CMatrixWnd::SetOrder(int order)
{
    m_cells.SetOrder(order);
    update();
}

// The selection is dropped with the old mode, so a later RemoveSelected cannot act on cells that
// were marked before the switch.
void CMatrixWnd::SetEditMode(int mode)
{
    m_editMode = mode;
    m_cells.SetSelection({});
    update();
}

// Picture cells take their size from the pictogram's bounding box plus one pixel. A box 61 wide
// gives cells of 62 at full size and 61 / 2 + 1 = 31 at half size. The widget is resized last, as
// GridSize depends on the rescaled cells.
void CMatrixWnd::SetViewMode(int mode)
{
    m_viewMode = mode;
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
    m_cells.Rescale(width, height);
    UpdateSize();
}

void CMatrixWnd::RemoveSelected()
{
    m_cells.RemoveSelected();
    update();
}

// The new size must be set before the rebuild, which passes true to keep the present fixtures.
void CMatrixWnd::ResizeMatrix(int columns, int rows)
{
    m_cells.SetSize(columns, rows);
    BuildCells(true);
}

void CMatrixWnd::SetSelection(const QList<int>& cells)
{
    m_cells.SetSelection(cells);
    update();
}

void CMatrixWnd::MoveCell(int cell, const QRect& target)
{
    m_cells.Drop(cell, target);
    update();
}

void CMatrixWnd::SetDraggedCell(int cell)
{
    m_draggedCell = cell;
    update();
}

bool CMatrixWnd::AddCell(const QPoint& topLeft)
{
    const bool added = m_cells.AddCell(topLeft);
    update();
    return added;
}

// A second call while playing returns early; otherwise the copy would be taken from a bank the
// preview has already lit. The flag handed to the cells is true in the two picture views, where
// the lit cell is drawn with its current beam highlighted.
void CMatrixWnd::StartPlay()
{
    if (m_cells.Playing())
        return;
    m_outputBeforePlay = m_output;
    m_cells.StartPlay(m_viewMode != LabelView);
    update();
}

// Without the check, a stop with no preview running, as on destruction, would overwrite the live
// bank with an old or unused copy. The whole bank is put back, so anything else written to it
// since StartPlay is replaced too.
void CMatrixWnd::StopPlay()
{
    if (!m_cells.Playing())
        return;
    m_cells.StopPlay();
    m_output = m_outputBeforePlay;
    update();
}

void CMatrixWnd::PlayStep()
{
    m_cells.PlayStep();
    LightAndRepaint();
}

void CMatrixWnd::SetPlayPosition(int step)
{
    m_cells.SetPlayPosition(step);
    LightAndRepaint();
}

// The bank and the next paint both work from the position held in m_cells, so callers move that
// position first.
void CMatrixWnd::LightAndRepaint()
{
    m_cells.Light(m_output);
    update();
}

void CMatrixWnd::DrawLabel(QPainter& painter, int cell, int style, const QRect& box)
{
    painter.setPen(Qt::black);
    painter.setBrush(StyleColor(style, m_cells.Universes()[cell]));
    painter.drawRect(box);
    painter.setFont(LabelFont());
    // The lower half takes the odd pixel: a box 29 high is split into 14 for the number and 15 for
    // the address.
    const int half = box.height() / 2;
    const QRect upper(box.left(), box.top(), box.width(), half);
    const QRect lower(box.left(), box.top() + half, box.width(), box.height() - half);
    painter.drawText(upper, Qt::AlignCenter, QStringLiteral("#%1").arg(m_cells.Numbers()[cell]));
    // Addresses are stored from 0 and shown from 1, so 0 reads @1. Widening to qint64 first keeps
    // the addition from overflowing at the largest int.
    painter.drawText(
        lower, Qt::AlignCenter, QStringLiteral("@%1").arg(qint64(m_cells.Addresses()[cell]) + 1));
}

// One pictogram serves all cells, so it is set up again with this cell's number before each
// drawing. The origin is divided by the zoom to give it in unzoomed units: x = 62 at half size is
// passed as 124.
void CMatrixWnd::DrawPicture(QPainter& painter, int cell, int style, const QPoint& topLeft)
{
    const float zoom = m_viewMode == HalfPictureView ? 0.5f : 1.0f;
    const QPointF origin(topLeft.x() / zoom, topLeft.y() / zoom);
    const CProjectProfile* profile = m_cells.Profile();
    m_picture.Setup(profile ? profile->Shape() : CFixturePicture::ShapeRectangle,
        m_cells.Numbers()[cell], profile, CFixturePicture::DefaultCellSize,
        CFixturePicture::DefaultCellSize);
    if (style == Unlit) {
        m_picture.DrawGrey(painter, origin, zoom);
    } else if (style == Lit) {
        m_picture.DrawBeamHighlight(painter, origin, zoom, m_cells.CurrentBeam());
    } else {
        for (int beam = 0; beam < m_picture.BeamCount(); ++beam)
            m_picture.SetBeamColor(beam, StyleColor(style, m_cells.Universes()[cell]));
        m_picture.DrawFixture(painter, origin, zoom);
    }
}

void CMatrixWnd::DrawCell(QPainter& painter, int cell, int style, const QRect& box)
{
    if (m_viewMode == LabelView)
        DrawLabel(painter, cell, style, box.adjusted(0, 0, -1, -1));
    else
        DrawPicture(painter, cell, style, box.topLeft());
}

QPixmap CMatrixWnd::CellPixmap(int cell)
{
    QPixmap pixmap(m_cells.CellWidth(), m_cells.CellHeight());
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    DrawCell(painter, cell, Plain, QRect(0, 0, m_cells.CellWidth(), m_cells.CellHeight()));
    return pixmap;
}

// Paints in layers, later ones covering earlier ones: white ground, grid lines, fixtures, the edit
// mode's marks, then the border. Grid lines and marks are left out while the preview plays.
void CMatrixWnd::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, Qt::white);
    const QSize grid = GridSize();
    if (!m_cells.Playing()) {
        QPen pen(GridLine, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(pen);
        for (int k = 1; k < m_cells.Columns(); ++k) {
            const int x = k * m_cells.CellWidth();
            // The pen is 2 wide and spills past the line's coordinate, so lines one pixel outside
            // the exposed area are drawn as well.
            if (x >= exposed.left() - 1 && x <= exposed.right() + 1)
                painter.drawLine(x, 0, x, grid.height() - 1);
        }
        for (int k = 1; k < m_cells.Rows(); ++k) {
            const int y = k * m_cells.CellHeight();
            if (y >= exposed.top() - 1 && y <= exposed.bottom() + 1)
                painter.drawLine(0, y, grid.width() - 1, y);
        }
    }
    for (int cell = 0; cell < m_cells.CellCount(); ++cell) {
        const QRect& box = m_cells.Rectangles()[cell];
        // The dragged fixture is left out of its place, as the drag's pixmap shows it under the
        // cursor.
        if (box.isEmpty() || cell == m_draggedCell || !box.intersects(exposed))
            continue;
        const bool lit = m_cells.Playing() && cell == m_cells.CurrentCell();
        DrawCell(painter, cell, m_cells.Playing() ? (lit ? Lit : Unlit) : Plain, box);
    }
    if (!m_cells.Playing()) {
        if (m_editMode == DragMode) {
            if (m_hoverCell >= 0 && m_cells.IsUsed(m_hoverCell))
                DrawCell(painter, m_hoverCell, UnderDrag, m_cells.Rectangles()[m_hoverCell]);
            else if (!m_dropHighlight.isEmpty())
                painter.fillRect(m_dropHighlight, DropFill);
        } else if (m_editMode == SelectMode) {
            // Selected cells are drawn a second time, over their plain form from the loop above.
            for (int cell : std::as_const(m_cells.Selection())) {
                if (m_cells.IsUsed(cell))
                    DrawCell(painter, cell, Selected, m_cells.Rectangles()[cell]);
            }
            if (m_bandDragging && !m_rubberBand.isEmpty()) {
                painter.setPen(BandOutline);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(m_rubberBand);
            }
        }
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, grid.width() - 1, grid.height() - 1);
}

// In AddRemoveMode a press on a fixture removes it by way of the selection, and a press on a free
// position adds one there. In SelectMode it only opens a band, which the release evaluates. In
// DragMode a press on a fixture starts the drag at once.
void CMatrixWnd::mousePressEvent(QMouseEvent* event)
{
    if (m_cells.Playing())
        return;
    const QPoint point = event->position().toPoint();
    const int cell = m_cells.CellAt(point);
    if (m_editMode == AddRemoveMode) {
        if (cell >= 0) {
            m_cells.SetSelection({ cell });
            RemoveSelected();
        } else {
            const QRect position = m_cells.GridRectAt(point);
            if (!position.isEmpty())
                AddCell(position.topLeft());
        }
    } else if (m_editMode == SelectMode) {
        m_pressPoint = point;
        // An empty band is how the release recognises a click without movement.
        m_rubberBand = QRect();
        m_bandDragging = true;
        if (!(event->modifiers() & Qt::ControlModifier))
            m_cells.SetSelection({});
        update();
    } else if (cell >= 0) {
        StartCellDrag(cell, point);
    }
}

// The corners are sorted so that the band is valid in whichever direction the mouse goes: a press
// at (50, 40) and a move to (20, 60) give corners (20, 40) and (50, 60). Both corners are
// inclusive, so even a move back to the press point leaves a band of one pixel, not an empty one.
void CMatrixWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (m_cells.Playing() || m_editMode != SelectMode || !m_bandDragging)
        return;
    const QPoint point = event->position().toPoint();
    const int left = std::min(point.x(), m_pressPoint.x());
    const int top = std::min(point.y(), m_pressPoint.y());
    m_rubberBand = QRect(QPoint(left, top),
        QPoint(left + std::abs(point.x() - m_pressPoint.x()),
            top + std::abs(point.y() - m_pressPoint.y())));
    update();
}

// Ctrl at the press keeps the earlier selection, and Ctrl at the release makes the touched cells
// toggle. The signal is sent once per gesture, even when nothing was touched, because the press
// may already have cleared the selection.
void CMatrixWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_cells.Playing() || m_editMode != SelectMode || !m_bandDragging)
        return;
    m_bandDragging = false;
    const bool toggle = event->modifiers() & Qt::ControlModifier;
    QList<int> touched;
    if (!m_rubberBand.isEmpty()) {
        for (int cell = 0; cell < m_cells.CellCount(); ++cell) {
            if (m_cells.IsUsed(cell) && m_cells.Rectangles()[cell].intersects(m_rubberBand))
                touched.append(cell);
        }
    } else {
        const int cell = m_cells.CellAt(event->position().toPoint());
        if (cell >= 0)
            touched.append(cell);
    }
    for (int cell : std::as_const(touched))
        m_cells.Select(cell, toggle);
    m_rubberBand = QRect();
    update();
    emit selChanged();
}

// The drag data is empty; the cell travels in m_draggedCell, which must be set before exec. That
// call returns only when the drag is over, and this widget's own drag handlers run in the meantime
// and read the field.
void CMatrixWnd::StartCellDrag(int cell, const QPoint& press)
{
    auto* mime = new QMimeData; // owned by the drag
    mime->setData(MatrixMime, QByteArray());
    auto* drag = new QDrag(this); // deleted by Qt when the drag ends
    drag->setMimeData(mime);
    drag->setPixmap(CellPixmap(cell));
    // The pixmap stays under the cursor where it was gripped: a press at (70, 40) on a cell at
    // (60, 30) gives the hot spot (10, 10).
    drag->setHotSpot(press - m_cells.Rectangles()[cell].topLeft());
    SetDraggedCell(cell);
    drag->exec(Qt::MoveAction);
    // Dropped or not, the dragged fixture shows again where the drop left it.
    m_draggedCell = -1;
    m_hoverCell = -1;
    m_dropHighlight = QRect();
    update();
}

// Qt sends the later move and drop events only to a widget that accepted the enter event.
void CMatrixWnd::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_draggedCell >= 0 && event->mimeData()->hasFormat(MatrixMime)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CMatrixWnd::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_draggedCell < 0 || !event->mimeData()->hasFormat(MatrixMime)) {
        event->ignore();
        return;
    }
    m_dropHighlight = m_cells.GridRectAt(event->position().toPoint());
    // The hover cell is looked up from the highlighted position, so the highlight has to be
    // computed first. paintEvent recolours a fixture found there and otherwise fills the bare
    // position.
    m_hoverCell = m_cells.CellWithRect(m_dropHighlight);
    event->setDropAction(Qt::MoveAction);
    event->accept();
    update();
}

// m_draggedCell is kept, so the drag can come back into the grid and still be accepted.
void CMatrixWnd::dragLeaveEvent(QDragLeaveEvent*)
{
    m_dropHighlight = QRect();
    m_hoverCell = -1;
    update();
}

void CMatrixWnd::dropEvent(QDropEvent* event)
{
    if (m_draggedCell < 0 || !event->mimeData()->hasFormat(MatrixMime)) {
        event->ignore();
        return;
    }
    // The target is taken from the drop's own point, not from the highlight of the last move.
    const QRect target = m_cells.GridRectAt(event->position().toPoint());
    MoveCell(m_draggedCell, target);
    m_draggedCell = -1;
    m_hoverCell = -1;
    m_dropHighlight = QRect();
    event->setDropAction(Qt::MoveAction);
    event->accept();
    update();
}
