/*
 * Draws one universe as a grid of channel cells with its fixtures, and turns mouse and
 * drag-and-drop events into selections, moves and new fixtures. Fixtures and selection come from
 * the tab and are shared by its grids; a grid keeps its own geometry, the running gesture and the
 * pending item of a profile dragged in. A press starts a band or a move, moves send the tab a
 * channel delta, and the release selects, accepts or restores. A move may pass to another grid on
 * the way, so press and release can reach different grids. Painting and hit testing both rest on
 * the cell sizes set by resizeEvent.
 */
#include "patch/patchwnd.h"

#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/dragpayload.h"
#include "controls/themepalette.h"
#include "patch/patchtab.h"
#include "profiles/projectprofile.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTabWidget>

namespace {
const QColor GridLine(160, 160, 160);
const QColor ChannelNumber(60, 60, 60);
const QColor ItemPen(60, 80, 120);
const QColor FreeBrush(138, 168, 228);
const QColor MatrixBrush(154, 191, 180);
const QColor SelectedPen(120, 70, 40);
const QColor SelectedBrush(247, 182, 131);
const QColor ConflictPen(220, 0, 0);
const QColor ConflictBrush(240, 158, 159);
const QString InvPanIcon = QStringLiteral(":/BVProject/Images/Icons/InvPan.png");
const QString InvTiltIcon = QStringLiteral(":/BVProject/Images/Icons/InvTilt.png");

QFont Arial(int points)
{
    return QFont(QStringLiteral("Arial"), points);
}

}

CPatchWnd::CPatchWnd(int universe, int channelsPerUniverse, CPatchTab* tab)
    : QWidget(tab)
    , m_universe(universe)
    , m_channelsPerUniverse(channelsPerUniverse)
    , m_tab(tab)
{
    setAcceptDrops(true);
    // resizeEvent takes 2 pixels off before dividing, so this minimum gives cells of exactly 12 by
    // 12.
    setMinimumSize(Columns * 12 + 2, Rows * 12 + 2);
}

CPatchWnd::~CPatchWnd()
{
    // The tab's lists may be gone already (the tab deletes its grids last): only the pending
    // item goes here.
    m_pending.reset();
}

// A drag that leaves the grid keeps its pending item for a return; this call ends it without a
// drop, and does nothing when no item is pending.
void CPatchWnd::FreeDragFixture()
{
    if (!m_pending)
        return;
    // The selection may still point at it (a drag that left the grid).
    m_tab->RemoveFromSelection(m_pending.get());
    m_pending.reset();
}

// Channels count from 0, row by row. The two corners are inclusive, hence the -1: the rectangle is
// exactly one cell wide and the next cell starts on the following pixel. The channel is not
// range-checked here.
QRect CPatchWnd::CellRect(int channel) const
{
    const int column = channel % Columns;
    const int row = channel / Columns;
    const QPoint topLeft(m_gridLeft + column * m_cellWidth, m_gridTop + row * m_cellHeight);
    return QRect(topLeft, topLeft + QPoint(m_cellWidth - 1, m_cellHeight - 1));
}

// The inverse of CellRect, or -1 for no cell. With cells of 20 by 16, an offset of (45, 17) is
// column 2 of row 1, so channel Columns + 2.
int CPatchWnd::CellAt(const QPoint& point) const
{
    if (!HasGrid())
        return -1;
    const int dx = point.x() - m_gridLeft;
    const int dy = point.y() - m_gridTop;
    // A point in the margins or on the outline's last pixels hits no cell.
    if (dx < 0 || dy < 0 || dx >= Columns * m_cellWidth || dy >= Rows * m_cellHeight)
        return -1;
    return (dy / m_cellHeight) * Columns + dx / m_cellWidth;
}

// With a grid present the result lies inside a cell, so CellAt does not answer -1 for it. A grid
// 201 wide has cells on offsets 0 to 199 and clamps to 198 at most. The inner std::max keeps the
// upper bound from falling below the lower one, which std::clamp does not allow.
QPoint CPatchWnd::ClampToGrid(const QPoint& point) const
{
    return QPoint(
        std::clamp(point.x(), m_gridLeft, std::max(m_gridLeft, m_gridLeft + m_gridWidth - 3)),
        std::clamp(point.y(), m_gridTop, std::max(m_gridTop, m_gridTop + m_gridHeight - 3)));
}

void CPatchWnd::resizeEvent(QResizeEvent*)
{
    const int w = width();
    const int h = height();
    // Integer division gives all cells one size; the pixels left over go to the margins. A width
    // of Columns * 12 + 2 gives cells of 12, a grid of Columns * 12 + 1 with its closing line, and
    // a left margin of 0.
    m_cellHeight = (h - 2) / Rows;
    m_cellWidth = (w - 2) / Columns;
    m_gridWidth = Columns * m_cellWidth + 1;
    m_gridHeight = Rows * m_cellHeight + 1;
    m_gridLeft = (w - m_gridWidth) / 2;
    m_gridTop = (h - m_gridHeight) / 2;
    m_margins = QPainterPath();
    m_margins.addRect(0, 0, m_gridLeft, h);
    // Halving an odd remainder rounds the left margin down, so the right one can be a pixel wider;
    // the + 1 covers it.
    m_margins.addRect(m_gridLeft + m_gridWidth, 0, m_gridLeft + 1, h);
    m_margins.addRect(m_gridLeft, 0, m_gridWidth, m_gridTop);
    m_margins.addRect(
        m_gridLeft, m_gridTop + m_gridHeight, m_gridWidth, h - m_gridTop - m_gridHeight);
    BuildBackground();
    update();
}

// The empty grid is drawn once per resize into a pixmap, which paintEvent then only copies.
// Coordinates here start at the grid's corner, not the widget's. Cells of zero size leave a null
// pixmap.
void CPatchWnd::BuildBackground()
{
    if (m_gridWidth < 2 || m_gridHeight < 2) {
        m_background = QPixmap();
        return;
    }
    m_background = QPixmap(m_gridWidth, m_gridHeight);
    m_background.fill(Qt::transparent);
    QPainter painter(&m_background);
    painter.fillRect(QRect(QPoint(0, 0), QPoint(m_gridWidth - 2, m_gridHeight - 2)), Qt::white);
    painter.setPen(GridLine);
    for (int i = 1; i < Columns; ++i)
        painter.drawLine(m_cellWidth * i, 0, m_cellWidth * i, m_gridHeight - 2);
    for (int j = 1; j < Rows; ++j)
        painter.drawLine(0, m_cellHeight * j, m_gridWidth - 2, m_cellHeight * j);
    // A one-pixel outline reaches one pixel beyond its rectangle, so ending at m_gridWidth - 2
    // puts the closing line on the pixmap's last column, and likewise for the last row.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(m_gridWidth - 2, m_gridHeight - 2)));
    // Narrower cells have their lines but no channel numbers.
    if (m_cellWidth < 16)
        return;
    painter.setFont(Arial(6));
    painter.setPen(ChannelNumber);
    for (int channel = 0; channel < Columns * Rows; ++channel) {
        const QRect cell(
            QPoint((channel % Columns) * m_cellWidth, (channel / Columns) * m_cellHeight),
            QSize(m_cellWidth, m_cellHeight));
        painter.drawText(cell, Qt::AlignCenter, QString::number(channel + 1));
    }
}

// The order is the stacking: background, unselected items, the selection above them, the band,
// then the margins. A pending item is not among the working items, so it is painted only through
// the selection.
void CPatchWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_background.isNull())
        painter.drawPixmap(m_gridLeft, m_gridTop, m_background);
    painter.setFont(Arial(8));
    for (const std::unique_ptr<CPatchItem>& item : m_tab->Working().items) {
        if (item->universe != m_universe || item->conflict || m_tab->IsSelected(item.get()))
            continue;
        painter.setPen(ItemPen);
        painter.setBrush(item->matrixId < 0 ? FreeBrush : MatrixBrush);
        DrawItem(painter, *item);
    }
    for (const CPatchItem* item : std::as_const(m_tab->Selection())) {
        // A hidden grid paints nothing of another universe's selection.
        if (item->universe != m_universe)
            continue;
        if (item->conflict) {
            painter.setPen(ConflictPen);
            painter.setBrush(QBrush(ConflictBrush, Qt::DiagCrossPattern));
        } else {
            painter.setPen(SelectedPen);
            painter.setBrush(SelectedBrush);
        }
        DrawItem(painter, *item);
    }
    if (m_gesture == BandGesture && m_buttonDown) {
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(m_pressPoint, m_currentPoint).normalized());
    }
    // Painted last to cover whatever ran out of the grid, such as the name of an item that wraps
    // rows or a band begun in the margin.
    painter.fillPath(m_margins, ThemeColor(*this));
}

void CPatchWnd::DrawItem(QPainter& painter, const CPatchItem& item)
{
    // An item whose first channel lies outside the universe is not drawn at all; one that only
    // ends beyond it passes, and the drawing methods below limit its last channel themselves.
    if (!HasGrid() || item.firstChannel < 0 || item.firstChannel >= m_channelsPerUniverse
        || item.lastChannel < item.firstChannel)
        return;
    DrawFixtureShape(painter, item);
    DrawAddresses(painter, item);
    DrawNameAndIcons(painter, item);
}

void CPatchWnd::DrawFixtureShape(QPainter& painter, const CPatchItem& item)
{
    QPainterPath shape;
    // The enlarged cells overlap by a pixel. Winding fill counts the overlaps as inside, so
    // simplified() merges the cells into one outline without inner edges, also across rows.
    shape.setFillRule(Qt::WindingFill);
    const int last = std::min(item.lastChannel, m_channelsPerUniverse - 1);
    for (int channel = item.firstChannel; channel <= last; ++channel)
        shape.addRect(QRectF(CellRect(channel)).adjusted(0, 0, 1, 1));
    painter.drawPath(shape.simplified());
}

// Addresses are shown from 1 while channels count from 0. The last address is left out for a
// single-channel item, where it would repeat the first, and for an item that ends beyond the
// universe.
void CPatchWnd::DrawAddresses(QPainter& painter, const CPatchItem& item)
{
    painter.drawText(CellRect(item.firstChannel).translated(2, 0), Qt::AlignLeft | Qt::AlignTop,
        QString::number(item.firstChannel + 1));
    if (item.lastChannel != item.firstChannel && item.lastChannel < m_channelsPerUniverse)
        painter.drawText(CellRect(item.lastChannel).translated(-2, 0),
            Qt::AlignRight | Qt::AlignTop, QString::number(item.lastChannel + 1));
}

// A name wider than its cells (the pixels of a matrix, a few channels each) ran over the
// neighbours' names: it takes a smaller type, then loses its middle, keeping the number that
// usually ends it.
QString CPatchWnd::FittedName(QPainter& painter, int width, const QString& name)
{
    // The painter keeps the size that was settled on, 6 points for a shortened name, because
    // DrawName draws with it right after.
    for (int points : { 8, 7, 6 }) {
        painter.setFont(Arial(points));
        if (painter.fontMetrics().horizontalAdvance(name) <= width)
            return name;
    }
    return painter.fontMetrics().elidedText(name, Qt::ElideMiddle, width);
}

void CPatchWnd::DrawName(QPainter& painter, const QRect& rect, const QString& name)
{
    const QFont font = painter.font();
    painter.drawText(
        rect, Qt::AlignHCenter | Qt::AlignBottom, FittedName(painter, rect.width(), name));
    // paintEvent sets the font once for all items, so a smaller size left here would carry over to
    // the next item's addresses.
    painter.setFont(font);
}

// The name is centred over n cells in a line, starting at the first cell even if the item wraps. A
// single-channel item gets neither name nor icons.
void CPatchWnd::DrawNameAndIcons(QPainter& painter, const CPatchItem& item)
{
    const int n = item.lastChannel - item.firstChannel + 1;
    if (n < 2)
        return;
    const QRect first = CellRect(item.firstChannel);
    const int left = first.left();
    const QRect nameRect(
        QPoint(left + 4, first.top()), QPoint(left + n * m_cellWidth - 4, first.bottom()));
    DrawName(painter, nameRect, item.name);
    if (item.lastChannel != item.firstChannel && item.lastChannel < m_channelsPerUniverse) {
        const QRect last = CellRect(item.lastChannel);
        const int right = last.left() + m_cellWidth;
        // The same span measured back from the last cell. With cells of 20, three channels
        // starting at x 0 give 4 to 56 both ways, so the rectangles are equal and the name is
        // drawn once; after a wrap they differ.
        const QRect second(
            QPoint(right - n * m_cellWidth + 4, last.top()), QPoint(right - 4, last.bottom()));
        // An item that wraps rows shows its name in both rows.
        if (second != nameRect)
            DrawName(painter, second, item.name);
    }
    // The icons sit on either side of the centre of the first name rectangle, so both fit when pan
    // and tilt are inverted together.
    const int middle = nameRect.center().x();
    if (item.invertPan)
        painter.drawPixmap(QRect(middle - 12, nameRect.top() + 2, 12, 12), QPixmap(InvPanIcon));
    if (item.invertTilt)
        painter.drawPixmap(QRect(middle, nameRect.top() + 2, 12, 12), QPixmap(InvTiltIcon));
}

void CPatchWnd::mousePressEvent(QMouseEvent* event)
{
    m_pressPoint = event->position().toPoint();
    m_buttonDown = true;
    m_gesture = NoGesture;
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const int cell = CellAt(m_pressPoint);
    // Shift ignores the fixture under the pointer, so the press starts a band; its release passes
    // Shift on and can select a whole matrix, even for a click without movement.
    CPatchItem* item = !shift && cell >= 0 ? m_tab->FixtureAt(m_universe, cell) : nullptr;
    if (item) {
        m_gesture = MoveGesture;
        // Selecting comes before the menu opens, since the menu's invert actions work on the
        // selection. Ctrl on a selected fixture takes it out, and the move goes on with the rest.
        m_tab->SelectFixture(item, ctrl, false, true);
        m_tab->UpdateActions();
        if (event->button() == Qt::RightButton) {
            // The menu takes the mouse from here on: the release is the menu's.
            ResetGesture();
            update();
            MakeContextMenu(item)->popup(mapToGlobal(m_pressPoint));
            return;
        } else {
            setCursor(Qt::SizeAllCursor);
        }
    } else {
        m_gesture = BandGesture;
        m_currentPoint = m_pressPoint;
        update();
    }
    // With the mouse grabbed, moves and the release keep coming when the pointer is outside the
    // grid, which is what lets a move reach the universe tabs.
    grabMouse();
}

// The menu is built anew for each click and deletes itself on closing. The tab's actions are only
// added and outlive it, while the two invert actions belong to the menu and go with it. Their
// check marks show the clicked fixture's state.
QMenu* CPatchWnd::MakeContextMenu(const CPatchItem* clicked)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions({ m_tab->CopyAction(), m_tab->RenameAction(), m_tab->RemoveAction(),
        m_tab->ImportAction(), m_tab->UpdateAction() });
    menu->addSeparator();
    menu->addActions({ m_tab->AssignIdsAction(), m_tab->EditAction() });
    menu->addSeparator();
    QAction* invPan = menu->addAction(QIcon(InvPanIcon), UiText(Txt::InvertPan));
    invPan->setCheckable(true);
    invPan->setChecked(clicked && clicked->invertPan);
    connect(invPan, &QAction::triggered, this, &CPatchWnd::OnInvPan);
    QAction* invTilt = menu->addAction(QIcon(InvTiltIcon), UiText(Txt::InvertTilt));
    invTilt->setCheckable(true);
    invTilt->setChecked(clicked && clicked->invertTilt);
    connect(invTilt, &QAction::triggered, this, &CPatchWnd::OnInvTilt);
    return menu;
}

// The whole selection takes the clicked fixture's new state rather than each item toggling: if the
// clicked one was not inverted and two others were, all three end up inverted.
void CPatchWnd::OnInvPan(bool checked)
{
    for (CPatchItem* item : std::as_const(m_tab->Selection()))
        item->invertPan = checked;
    update();
}

void CPatchWnd::OnInvTilt(bool checked)
{
    for (CPatchItem* item : std::as_const(m_tab->Selection()))
        item->invertTilt = checked;
    update();
}

void CPatchWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_buttonDown || !HasGrid())
        return;
    const QPoint point = event->position().toPoint();
    const QRect inner
        = rect().adjusted(m_gridLeft + 4, m_gridTop + 4, -(m_gridLeft + 4), -(m_gridTop + 4));
    // The outer 4 pixels of the grid count as outside already. There a band is clamped to the
    // grid, and a move first looks for a universe tab under the pointer.
    if (!inner.contains(point)) {
        if (m_gesture == BandGesture) {
            m_currentPoint = ClampToGrid(point);
        } else if (m_gesture == MoveGesture) {
            const int tab = m_tab->TabAt(m_tab->UniverseTabs()->mapFromGlobal(mapToGlobal(point)));
            if (tab >= 0) {
                if (tab != m_universe && m_tab->Grid(tab)) {
                    CPatchWnd* next = m_tab->Grid(tab);
                    // Let go before the next grid grabs: a release afterwards would end its
                    // grab too, and the rest of the move would reach no grid.
                    releaseMouse();
                    setCursor(Qt::ArrowCursor);
                    // Clearing the gesture keeps this grid from acting on any later move or
                    // release of the drag it has handed over.
                    ResetGesture();
                    m_tab->MoveDragToUniverse(tab);
                    // The original press point goes along because the saved first channels, to
                    // which the delta is added, also date from that press.
                    next->TakeOverMove(m_pressPoint);
                }
                // Over any tab, this grid's own included, the items stay where they are instead of
                // following the pointer.
                return;
            }
            DragTo(point);
        }
    } else if (m_gesture == BandGesture) {
        m_currentPoint = point;
    } else if (m_gesture == MoveGesture) {
        DragTo(point);
    }
    update();
}

// Measures from the press, not from the previous move, to match the saved places in DragFixtures.
// From cell 5 to cell 9 is a delta of 4, and one row down is a delta of Columns. Clamping both
// points keeps CellAt's -1 out of the subtraction.
void CPatchWnd::DragTo(const QPoint& point)
{
    const int delta = CellAt(ClampToGrid(point)) - CellAt(ClampToGrid(m_pressPoint));
    m_tab->DragFixtures(m_universe, delta);
}

// This grid saw no press of its own, so the state that mousePressEvent would have left is set
// here.
void CPatchWnd::TakeOverMove(const QPoint& point)
{
    m_pressPoint = point;
    m_currentPoint = point;
    m_gesture = MoveGesture;
    m_buttonDown = true;
    setCursor(Qt::SizeAllCursor);
    grabMouse();
    update();
}

void CPatchWnd::mouseReleaseEvent(QMouseEvent* event)
{
    // The grab ends first, so that the message EndMove may show can receive the mouse.
    releaseMouse();
    if (m_gesture == BandGesture && m_buttonDown) {
        const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
        const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
        SelectInRect(m_pressPoint.x(), m_pressPoint.y(), m_currentPoint.x(), m_currentPoint.y(),
            ctrl, shift);
    } else if (m_gesture == MoveGesture && m_buttonDown) {
        setCursor(Qt::ArrowCursor);
        EndMove();
    }
    ResetGesture();
    update();
}

// A move is accepted whole or not at all: one conflicting item or one address outside the universe
// sends every selected item back.
void CPatchWnd::EndMove()
{
    for (const CPatchItem* item : std::as_const(m_tab->Selection())) {
        if (item->conflict) {
            // Restoring can remove entries from the selection being looped over, so the loop must
            // be left straight away.
            m_tab->RestoreDraggedFixtures(m_universe);
            return;
        }
        if (item->firstChannel < 0 || item->firstChannel >= m_channelsPerUniverse) {
            Dialogs().Message(this, CDialogService::Warning, UiText(Txt::Warning),
                UiText(Txt::AddressMaxExceeded));
            m_tab->RestoreDraggedFixtures(m_universe);
            return;
        }
    }
    m_tab->AcceptDraggedFixtures();
}

void CPatchWnd::ResetGesture()
{
    m_gesture = NoGesture;
    m_buttonDown = false;
}

// An item is hit when the band touches any of its cells. Without Ctrl the hits replace the
// selection, with Ctrl alone each hit toggles, and a band that hits nothing clears the selection
// even with Ctrl.
void CPatchWnd::SelectInRect(int x1, int y1, int x2, int y2, bool ctrl, bool shift)
{
    const QRect band = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    if (!ctrl)
        m_tab->ClearSelection();
    bool hit = false;
    for (const std::unique_ptr<CPatchItem>& item : m_tab->Working().items) {
        if (item->universe != m_universe || !HasGrid())
            continue;
        const int last = std::min(item->lastChannel, m_channelsPerUniverse - 1);
        for (int channel = std::max(item->firstChannel, 0); channel <= last; ++channel) {
            if (CellRect(channel).intersects(band)) {
                m_tab->SelectFixture(item.get(), ctrl, shift, false);
                hit = true;
                // One call per item is essential: with Ctrl a second touched cell would toggle the
                // item back.
                break;
            }
        }
    }
    if (!hit)
        m_tab->ClearSelection();
    m_tab->UpdateActions();
}

void CPatchWnd::dragEnterEvent(QDragEnterEvent* event)
{
    BVDrag::CProfilePayload payload;
    // Only a profile of the library list is patched by a drop: the fixture is sized by the
    // list's profile and takes a project copy of that same profile.
    if (!BVDrag::ReadProfileMime(event->mimeData(), payload) || !m_tab->ProfileToPatch()
        || m_tab->CurrentMode() != CPatchTab::ListMode || !m_tab->ListProfile() || !HasGrid()) {
        event->ignore();
        return;
    }
    m_pressPoint = ClampToGrid(event->position().toPoint());
    const int cell = CellAt(m_pressPoint);
    // A drag that left and came back finds its earlier item and only moves it to the cell of
    // entry.
    if (!m_pending)
        m_pending = std::make_unique<CPatchItem>(m_tab->ProfileToPatch(), m_universe, cell, -1);
    else
        m_pending->SetAddress(cell);
    // Other fixtures are deselected so that they do not move along. Adding comes after the address
    // is set, because it saves the entry cell as the place dragMoveEvent's delta is added to.
    m_tab->ClearSelection();
    m_tab->AddToSelection(m_pending.get());
    m_pending->conflict = !m_tab->IsPlaceFree(m_universe, *m_pending);
    event->setDropAction(Qt::MoveAction);
    event->accept();
    update();
}

void CPatchWnd::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_pending || !event->mimeData()->hasFormat(BVDrag::ProfileFormat)) {
        event->ignore();
        return;
    }
    // m_pressPoint holds the clamped point of entry, so entering on cell 10 and reaching cell 13
    // puts the item 3 channels after its saved start.
    const int delta = CellAt(ClampToGrid(event->position().toPoint())) - CellAt(m_pressPoint);
    m_tab->DragFixtures(m_universe, delta);
    event->setDropAction(Qt::MoveAction);
    event->accept();
    update();
}

// Emptying the selection hides the pending item, but the grid still owns it for a drag that comes
// back.
void CPatchWnd::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_tab->ClearSelection();
    event->accept();
    update();
}

void CPatchWnd::dropEvent(QDropEvent* event)
{
    BVDrag::CProfilePayload payload;
    if (!BVDrag::ReadProfileMime(event->mimeData(), payload) || !m_pending
        || !m_tab->ProfileToPatch()) {
        event->ignore();
        return;
    }
    // The selection holds a plain pointer to the pending item, which DropPending may destroy, so
    // it is cleared first.
    m_tab->ClearSelection();
    DropPending(payload.name);
    event->setDropAction(Qt::MoveAction);
    event->accept();
    update();
}

void CPatchWnd::DropPending(const QString& droppedName)
{
    // The grid lets go of the pending item on every outcome.
    std::unique_ptr<CPatchItem> item = std::move(m_pending);
    if (item->firstChannel >= m_channelsPerUniverse) {
        Dialogs().Message(
            this, CDialogService::Warning, UiText(Txt::Warning), UiText(Txt::AddressMaxExceeded));
        return;
    }
    QString baseName;
    // PrepareProfile is asked last because it can add a profile copy to the project; a drop on an
    // occupied place ends before that. On success it also makes the copy the tab's profile to
    // patch.
    if (item->conflict || m_tab->CurrentMode() != CPatchTab::ListMode
        || !m_tab->PrepareProfile(baseName))
        return;
    // The project copy replaces the list profile; the place is checked again with it.
    item->profile = m_tab->ProfileToPatch();
    if (!item->SetAddress(item->firstChannel) || !m_tab->IsPlaceFree(m_universe, *item))
        return;
    item->conflict = false;
    // Naming needs the item before the next line moves it into the working items, which own it
    // from then on. The name carried by the drag goes before the one from the profile's file.
    m_tab->NameFixture(*item, droppedName.isEmpty() ? baseName : droppedName);
    m_tab->Working().items.push_back(std::move(item));
    m_tab->RefreshFirstChannels();
    m_tab->RefreshFixtureCounts();
    m_tab->UpdateActions();
}
