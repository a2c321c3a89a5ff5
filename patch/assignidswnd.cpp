#include "patch/assignidswnd.h"

#include "patch/patchitem.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <numeric>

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
        int at = 0;
        while (at < ids.size() && ids[at] <= entry->id)
            ++at;
        Insert(at, entry->id, entry->firstChannel, entry->universe, entry);
    }
    count = int(entries.size());
    LayoutCells();
    setAcceptDrops(true);
    setMinimumSize(gridWidth, gridHeight);
}

void CAssignIdsWnd::Insert(int at, int id, int address, int universe, CPatchItem* entry)
{
    ids.insert(at, id);
    addresses.insert(at, address);
    universes.insert(at, universe);
    entries.insert(at, entry);
}

void CAssignIdsWnd::LayoutCells()
{
    columns = count <= RowLength ? count : RowLength;
    rows = count <= RowLength ? 1 : (count + RowLength - 1) / RowLength;
    gridWidth = columns * CellSize;
    gridHeight = rows * CellSize;
    rectangles.clear();
    cellPictures.clear();
    for (int i = 0; i < count; ++i) {
        const QPoint topLeft(CellSize * (i % RowLength), CellSize * (i / RowLength));
        rectangles.append(QRect(topLeft, topLeft + QPoint(CellSize - 1, CellSize - 1)));
        cellPictures.append(QPixmap(CellSize, CellSize));
        RenderCell(i);
    }
    RenderAll();
}

QRect CAssignIdsWnd::CellRectAt(const QPoint& point) const
{
    if (point.x() < 0 || point.y() < 0)
        return QRect();
    const QPoint topLeft(point.x() / CellSize * CellSize, point.y() / CellSize * CellSize);
    return QRect(topLeft, topLeft + QPoint(CellSize - 1, CellSize - 1));
}

int CAssignIdsWnd::IndexOfRect(const QRect& rect) const
{
    return rect.isNull() ? -1 : int(rectangles.indexOf(rect));
}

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
    const QRect frame = state == Plain ? QRect(QPoint(0, 0), QPoint(CellSize - 2, CellSize - 2))
                                       : rectangles[index].adjusted(0, 0, -1, -1);
    painter.drawRect(frame);
    QRect upper = frame;
    upper.setHeight(frame.height() / 2);
    QRect lower = frame;
    lower.setTop(upper.bottom() + 1);
    painter.drawText(upper, Qt::AlignCenter, QStringLiteral("@%1").arg(addresses[index] + 1));
    painter.drawText(lower, Qt::AlignCenter, QStringLiteral("U%1").arg(universes[index] + 1));
}

void CAssignIdsWnd::RenderCell(int index)
{
    QPixmap& cell = cellPictures[index];
    cell.fill(Qt::white);
    QPainter painter(&cell);
    DrawCell(painter, index, Plain);
}

void CAssignIdsWnd::RenderAll()
{
    picture = QPixmap(std::max(gridWidth, 1), std::max(gridHeight, 1));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int i = 0; i < count; ++i) {
        if (playing)
            DrawCell(painter, i, Unlit);
        else
            painter.drawPixmap(rectangles[i].topLeft(), cellPictures[i]);
    }
    update();
}

void CAssignIdsWnd::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    painter.drawPixmap(0, 0, picture);
    if (!playing) {
        if (dropTarget >= 0)
            DrawCell(painter, dropTarget, DropTarget);
        else if (targetRect.isValid())
            painter.fillRect(targetRect, TargetBlue);
    } else if (current >= 0 && current < count) {
        DrawCell(painter, current, Lit);
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(gridWidth - 1, gridHeight - 1)));
}

bool CAssignIdsWnd::PickSource(const QPoint& point)
{
    dragSource = playing ? -1 : IndexOfRect(CellRectAt(point));
    return dragSource >= 0;
}

void CAssignIdsWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (!PickSource(at))
        return;
    update(rectangles[dragSource]);
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(DragFormat), QByteArray("")); // present, without data
    auto* drag = new QDrag(this); // deleted by Qt when the drag ends
    drag->setMimeData(mime);
    drag->setPixmap(cellPictures[dragSource]);
    drag->setHotSpot(at - rectangles[dragSource].topLeft());
    RenderAll();
    if (drag->exec(Qt::MoveAction) == Qt::IgnoreAction)
        RenderAll();
    dragSource = -1;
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
        targetRect = CellRectAt(event->position().toPoint());
        dropTarget = IndexOfRect(targetRect);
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

void CAssignIdsWnd::ClearTarget()
{
    targetRect = QRect();
    dropTarget = -1;
}

void CAssignIdsWnd::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(DragFormat))) {
        ClearTarget();
        event->ignore();
        return;
    }
    const int target = IndexOfRect(CellRectAt(event->position().toPoint()));
    if (target >= 0 && dragSource >= 0 && dragSource < count && target != dragSource) {
        Swap(target, dragSource);
        RenderCell(target);
        RenderCell(dragSource);
    }
    ClearTarget();
    RenderAll();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CAssignIdsWnd::Swap(int a, int b)
{
    ids.swapItemsAt(a, b);
    addresses.swapItemsAt(a, b);
    universes.swapItemsAt(a, b);
    cellPictures.swapItemsAt(a, b);
    entries.swapItemsAt(a, b);
}

void CAssignIdsWnd::SortCells(bool ascending)
{
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this, ascending](int a, int b) {
        const auto key = [this](int i) { return std::pair(universes[i], addresses[i]); };
        return ascending ? key(a) < key(b) : key(b) < key(a);
    });
    const QList<int> oldIds = ids;
    const QList<int> oldAddresses = addresses;
    const QList<int> oldUniverses = universes;
    const QList<CPatchItem*> oldEntries = entries;
    for (int i = 0; i < count; ++i) {
        ids[i] = oldIds[order[i]];
        addresses[i] = oldAddresses[order[i]];
        universes[i] = oldUniverses[order[i]];
        entries[i] = oldEntries[order[i]];
        RenderCell(i);
    }
    RenderAll();
}

QList<int> CAssignIdsWnd::ResultIds() const
{
    QList<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

void CAssignIdsWnd::StartPlay()
{
    if (!playing)
        m_outputBeforePlay = m_output;
    current = 0;
    playing = true;
    RenderAll();
}

void CAssignIdsWnd::StopPlay()
{
    if (!playing)
        return;
    // Nothing stays lit: the bank is given back as Play found it.
    m_output = m_outputBeforePlay;
    playing = false;
    RenderAll();
}

void CAssignIdsWnd::LightCurrent()
{
    if (current < 0 || current >= count || !entries[current]->profile)
        return;
    m_output.Fill(0);
    m_output.FillRange(
        universes[current], addresses[current], 255, entries[current]->ChannelCount());
}
