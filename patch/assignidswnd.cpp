/*
 * Holds the fixtures as parallel lists in which index i describes cell i, and lets dragging and
 * sorting permute them while the cell rectangles stay put. Drawing has three layers: a cached
 * picture per cell, one picture of the whole grid composed from them, and the drop target or lit
 * cell that paintEvent adds on top. A change to a cell's contents therefore needs RenderCell and
 * then RenderAll, while a change of target or current cell needs only update. Playing saves the
 * output bank, lights one fixture at a time on it and writes the saved copy back at the end.
 */
#include "patch/assignidswnd.h"

#include "patch/patchitem.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <numeric>

// The format only marks a drag as one of these grids' own. The source cell is not in the mime data
// but in m_dragSource, so a drag begun in another grid finds -1 here and swaps nothing.
const char* const CAssignIdsWnd::DragFormat = "image/bv-fixtid";

namespace {
const QColor TargetBlue(178, 208, 255);
const QColor UnlitGrey(100, 100, 100);
const QColor CellBlue(138, 168, 228);
}

CAssignIdsWnd::CAssignIdsWnd(const QList<CPatchItem*>& selected, CDmxBank& output, QWidget* parent)
    : QWidget(parent)
    , m_output(output)
{
    // Cells by ascending identifier; equal identifiers keep the selection's order.
    for (CPatchItem* entry : selected) {
        // Identifiers 5, 3, 5 end up as 3, 5, 5, with the fixture selected first ahead of the
        // other 5.
        int at = 0;
        while (at < m_ids.size() && m_ids[at] <= entry->id)
            ++at;
        Insert(at, entry->id, entry->firstChannel, entry->universe, entry);
    }
    // Fixed from here on: later code reorders the lists but does not change their length.
    m_count = int(m_entries.size());
    LayoutCells();
    setAcceptDrops(true);
    setMinimumSize(m_gridWidth, m_gridHeight);
}

// The lists must grow together, since the rest of the class reads them with one shared index.
void CAssignIdsWnd::Insert(int at, int id, int address, int universe, CPatchItem* entry)
{
    m_ids.insert(at, id);
    m_addresses.insert(at, address);
    m_universes.insert(at, universe);
    m_entries.insert(at, entry);
}

void CAssignIdsWnd::LayoutCells()
{
    // 20 fixtures give 20 columns and 1 row; 21 give 20 columns and (21 + 19) / 20 = 2 rows. No
    // fixtures give 0 columns but still 1 row.
    m_columns = m_count <= RowLength ? m_count : RowLength;
    m_rows = m_count <= RowLength ? 1 : (m_count + RowLength - 1) / RowLength;
    m_gridWidth = m_columns * CellSize;
    m_gridHeight = m_rows * CellSize;
    m_rectangles.clear();
    m_cellPictures.clear();
    for (int i = 0; i < m_count; ++i) {
        const QPoint topLeft(CellSize * (i % RowLength), CellSize * (i / RowLength));
        // A QRect made from two corners includes both, hence CellSize - 1 for a cell 30 wide.
        // CellRectAt has to build its rectangles the same way, because IndexOfRect finds them by
        // equality.
        m_rectangles.append(QRect(topLeft, topLeft + QPoint(CellSize - 1, CellSize - 1)));
        m_cellPictures.append(QPixmap(CellSize, CellSize));
        RenderCell(i);
    }
    RenderAll();
}

QRect CAssignIdsWnd::CellRectAt(const QPoint& point) const
{
    // Integer division rounds towards zero, so without this test x = -5 would count as column 0.
    if (point.x() < 0 || point.y() < 0)
        return QRect();
    // Snaps to the grid: the point (65, 10) gives the cell from (60, 0) to (89, 29). The result
    // may be a position that holds no cell.
    const QPoint topLeft(point.x() / CellSize * CellSize, point.y() / CellSize * CellSize);
    return QRect(topLeft, topLeft + QPoint(CellSize - 1, CellSize - 1));
}

int CAssignIdsWnd::IndexOfRect(const QRect& rect) const
{
    // Gives -1 for a position without a cell too, such as the free places after the last fixture
    // in the bottom row.
    return rect.isNull() ? -1 : int(m_rectangles.indexOf(rect));
}

// Plain draws at the origin, for a cell's own pixmap; the other states draw at the cell's place in
// the grid. The painter passed in must match the state.
void CAssignIdsWnd::DrawCell(QPainter& painter, int index, int state)
{
    painter.setPen(Qt::black);
    painter.setFont(QFont(QStringLiteral("Arial"), 7));
    switch (state) {
    case DropTarget:
        painter.setBrush(TargetBlue);
        break;
    case Unlit:
        painter.setBrush(UnlitGrey);
        break;
    case Lit:
        painter.setBrush(Qt::white);
        break;
    default:
        painter.setBrush(CellBlue);
    }
    // drawRect with a one pixel pen covers one pixel more than the rectangle in each direction, so
    // a 29 x 29 frame fills the 30 x 30 cell.
    const QRect frame = state == Plain ? QRect(QPoint(0, 0), QPoint(CellSize - 2, CellSize - 2))
                                       : m_rectangles[index].adjusted(0, 0, -1, -1);
    painter.drawRect(frame);
    QRect upper = frame;
    // Of the 29 rows the upper half gets 14 and the lower the remaining 15.
    upper.setHeight(frame.height() / 2);
    QRect lower = frame;
    lower.setTop(upper.bottom() + 1);
    // Both numbers are stored from 0 and shown from 1: address 0 in universe 0 reads "@1" above
    // "U1".
    painter.drawText(upper, Qt::AlignCenter, QStringLiteral("@%1").arg(m_addresses[index] + 1));
    painter.drawText(lower, Qt::AlignCenter, QStringLiteral("U%1").arg(m_universes[index] + 1));
}

void CAssignIdsWnd::RenderCell(int index)
{
    QPixmap& cell = m_cellPictures[index];
    cell.fill(Qt::white);
    QPainter painter(&cell);
    DrawCell(painter, index, Plain);
}

void CAssignIdsWnd::RenderAll()
{
    // A pixmap without width or height cannot be painted on, so an empty grid still gets one
    // pixel.
    m_picture = QPixmap(std::max(m_gridWidth, 1), std::max(m_gridHeight, 1));
    m_picture.fill(Qt::white);
    QPainter painter(&m_picture);
    for (int i = 0; i < m_count; ++i) {
        // During play each cell goes into the picture unlit, and paintEvent draws the current one
        // over it. Stepping to another cell thus needs no new picture.
        if (m_playing)
            DrawCell(painter, i, Unlit);
        else
            painter.drawPixmap(m_rectangles[i].topLeft(), m_cellPictures[i]);
    }
    update();
}

void CAssignIdsWnd::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    painter.drawPixmap(0, 0, m_picture);
    if (!m_playing) {
        // Over a cell the target is redrawn with its labels; over a free position there is only a
        // blue square to fill.
        if (m_dropTarget >= 0)
            DrawCell(painter, m_dropTarget, DropTarget);
        else if (m_targetRect.isValid())
            painter.fillRect(m_targetRect, TargetBlue);
    } else if (m_current >= 0 && m_current < m_count) {
        DrawCell(painter, m_current, Lit);
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(m_gridWidth - 1, m_gridHeight - 1)));
}

bool CAssignIdsWnd::PickSource(const QPoint& point)
{
    // No drag can start while playing, so dragging cannot reorder the cells under the running
    // light.
    m_dragSource = m_playing ? -1 : IndexOfRect(CellRectAt(point));
    return m_dragSource >= 0;
}

void CAssignIdsWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (!PickSource(at))
        return;
    update(m_rectangles[m_dragSource]);
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(DragFormat), QByteArray("")); // present, without data
    auto* drag = new QDrag(this); // deleted by Qt when the drag ends
    drag->setMimeData(mime);
    drag->setPixmap(m_cellPictures[m_dragSource]);
    // Keeps the picture under the cursor at the point where the cell was grabbed.
    drag->setHotSpot(at - m_rectangles[m_dragSource].topLeft());
    RenderAll();
    // exec returns only when the drag is over, and a drop on this grid runs dropEvent inside it.
    // The source must therefore stay set until here, and EndDrag comes last.
    if (drag->exec(Qt::MoveAction) == Qt::IgnoreAction)
        RenderAll();
    EndDrag();
}

void CAssignIdsWnd::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(DragFormat)))
        event->accept();
    else
        event->ignore();
}

void CAssignIdsWnd::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(DragFormat))) {
        // The rectangle is kept even where no cell lies; m_dropTarget is then -1 and paintEvent
        // marks the free position.
        m_targetRect = CellRectAt(event->position().toPoint());
        m_dropTarget = IndexOfRect(m_targetRect);
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        ClearTarget();
        event->ignore();
    }
    update();
}

void CAssignIdsWnd::dragLeaveEvent(QDragLeaveEvent* event)
{
    ClearTarget();
    update();
    event->accept();
}

// Only resets the marks; the callers see to the repaint.
void CAssignIdsWnd::ClearTarget()
{
    m_targetRect = QRect();
    m_dropTarget = -1;
}

void CAssignIdsWnd::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(DragFormat))) {
        ClearTarget();
        event->ignore();
        return;
    }
    const int target = IndexOfRect(CellRectAt(event->position().toPoint()));
    // A drop on the source itself, on a free position or from another grid changes nothing, though
    // it is still accepted below.
    if (target >= 0 && m_dragSource >= 0 && m_dragSource < m_count && target != m_dragSource) {
        Swap(target, m_dragSource);
        RenderCell(target);
        RenderCell(m_dragSource);
    }
    ClearTarget();
    RenderAll();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

// The rectangles are left out, as they belong to the places and not to the fixtures. With
// identifiers 3, 5, 8, swapping cells 0 and 2 leaves 8, 5, 3; ResultIds still gives 3, 5, 8, so
// the fixture that had 8 takes 3.
void CAssignIdsWnd::Swap(int a, int b)
{
    m_ids.swapItemsAt(a, b);
    m_addresses.swapItemsAt(a, b);
    m_universes.swapItemsAt(a, b);
    m_cellPictures.swapItemsAt(a, b);
    m_entries.swapItemsAt(a, b);
}

void CAssignIdsWnd::SortCells(bool ascending)
{
    QList<int> order(m_count);
    std::iota(order.begin(), order.end(), 0);
    // Sorts cell indexes by universe first and address second. Descending swaps the operands
    // instead of reversing the result, so fixtures at the same place keep their order in both
    // directions.
    std::stable_sort(order.begin(), order.end(), [this, ascending](int a, int b) {
        const auto key = [this](int i) { return std::pair(m_universes[i], m_addresses[i]); };
        return ascending ? key(a) < key(b) : key(b) < key(a);
    });
    // The loop overwrites the lists cell by cell, so it has to read from copies of the old order.
    const QList<int> oldIds = m_ids;
    const QList<int> oldAddresses = m_addresses;
    const QList<int> oldUniverses = m_universes;
    const QList<CPatchItem*> oldEntries = m_entries;
    for (int i = 0; i < m_count; ++i) {
        m_ids[i] = oldIds[order[i]];
        m_addresses[i] = oldAddresses[order[i]];
        m_universes[i] = oldUniverses[order[i]];
        m_entries[i] = oldEntries[order[i]];
        RenderCell(i);
    }
    RenderAll();
}

QList<int> CAssignIdsWnd::ResultIds() const
{
    QList<int> sorted = m_ids;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

void CAssignIdsWnd::StartPlay()
{
    // A second call during play restarts at cell 0 but keeps the first copy; saving again would
    // store the bank with a fixture lit.
    if (!m_playing)
        m_outputBeforePlay = m_output;
    m_current = 0;
    m_playing = true;
    RenderAll();
}

void CAssignIdsWnd::StopPlay()
{
    // Without a running play the saved copy is unset or out of date and must not reach the bank.
    if (!m_playing)
        return;
    // Nothing stays lit: the bank is given back as Play found it.
    m_output = m_outputBeforePlay;
    // Cleared before RenderAll, which reads it to choose between unlit and normal cells.
    m_playing = false;
    RenderAll();
}

void CAssignIdsWnd::LightCurrent()
{
    // A fixture without a profile leaves the bank as it is, so the fixture lit before it stays on
    // for that step.
    if (m_current < 0 || m_current >= m_count || !m_entries[m_current]->profile)
        return;
    // Blanks the bank first, so that the previous fixture goes dark.
    m_output.Fill(0);
    m_output.FillRange(
        m_universes[m_current], m_addresses[m_current], 255, m_entries[m_current]->ChannelCount());
}
