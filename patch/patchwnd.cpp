#include "patch/patchwnd.h"

#include "base/dialogservice.h"
#include "base/settings.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/dragpayload.h"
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

QColor ThemeColor()
{
    return TheSettings() ? TheSettings()->themeColor : CSettings().themeColor;
}
}

CPatchWnd::CPatchWnd(int universe, int channelsPerUniverse, CPatchTab* tab)
    : QWidget(tab)
    , universe(universe)
    , channelsPerUniverse(channelsPerUniverse)
    , m_tab(tab)
{
    setAcceptDrops(true);
    setMinimumSize(Columns * 12 + 2, Rows * 12 + 2);
}

CPatchWnd::~CPatchWnd()
{
    // The tab's lists may be gone already (the tab deletes its grids last): only the pending
    // item goes here.
    m_pending.reset();
}

void CPatchWnd::FreeDragFixture()
{
    if (!m_pending)
        return;
    // The selection may still point at it (a drag that left the grid).
    m_tab->RemoveFromSelection(m_pending.get());
    m_pending.reset();
}

QRect CPatchWnd::CellRect(int channel) const
{
    const int column = channel % Columns;
    const int row = channel / Columns;
    const QPoint topLeft(gridLeft + column * cellWidth, gridTop + row * cellHeight);
    return QRect(topLeft, topLeft + QPoint(cellWidth - 1, cellHeight - 1));
}

int CPatchWnd::CellAt(const QPoint& point) const
{
    if (!HasGrid())
        return -1;
    const int dx = point.x() - gridLeft;
    const int dy = point.y() - gridTop;
    // A point in the margins or on the outline's last pixels hits no cell.
    if (dx < 0 || dy < 0 || dx >= Columns * cellWidth || dy >= Rows * cellHeight)
        return -1;
    return (dy / cellHeight) * Columns + dx / cellWidth;
}

QPoint CPatchWnd::ClampToGrid(const QPoint& point) const
{
    return QPoint(std::clamp(point.x(), gridLeft, std::max(gridLeft, gridLeft + gridWidth - 3)),
        std::clamp(point.y(), gridTop, std::max(gridTop, gridTop + gridHeight - 3)));
}

void CPatchWnd::resizeEvent(QResizeEvent*)
{
    const int w = width();
    const int h = height();
    cellHeight = (h - 2) / Rows;
    cellWidth = (w - 2) / Columns;
    gridWidth = Columns * cellWidth + 1;
    gridHeight = Rows * cellHeight + 1;
    gridLeft = (w - gridWidth) / 2;
    gridTop = (h - gridHeight) / 2;
    m_margins = QPainterPath();
    m_margins.addRect(0, 0, gridLeft, h);
    m_margins.addRect(gridLeft + gridWidth, 0, gridLeft + 1, h);
    m_margins.addRect(gridLeft, 0, gridWidth, gridTop);
    m_margins.addRect(gridLeft, gridTop + gridHeight, gridWidth, h - gridTop - gridHeight);
    BuildBackground();
    update();
}

void CPatchWnd::BuildBackground()
{
    if (gridWidth < 2 || gridHeight < 2) {
        m_background = QPixmap();
        return;
    }
    m_background = QPixmap(gridWidth, gridHeight);
    m_background.fill(Qt::transparent);
    QPainter painter(&m_background);
    painter.fillRect(QRect(QPoint(0, 0), QPoint(gridWidth - 2, gridHeight - 2)), Qt::white);
    painter.setPen(GridLine);
    for (int i = 1; i < Columns; ++i)
        painter.drawLine(cellWidth * i, 0, cellWidth * i, gridHeight - 2);
    for (int j = 1; j < Rows; ++j)
        painter.drawLine(0, cellHeight * j, gridWidth - 2, cellHeight * j);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(gridWidth - 2, gridHeight - 2)));
    if (cellWidth < 16)
        return;
    painter.setFont(Arial(6));
    painter.setPen(ChannelNumber);
    for (int channel = 0; channel < Columns * Rows; ++channel) {
        const QRect cell(QPoint((channel % Columns) * cellWidth, (channel / Columns) * cellHeight),
            QSize(cellWidth, cellHeight));
        painter.drawText(cell, Qt::AlignCenter, QString::number(channel + 1));
    }
}

void CPatchWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_background.isNull())
        painter.drawPixmap(gridLeft, gridTop, m_background);
    painter.setFont(Arial(8));
    for (const std::unique_ptr<CPatchItem>& item : m_tab->Working().items) {
        if (item->universe != universe || item->conflict || m_tab->IsSelected(item.get()))
            continue;
        painter.setPen(ItemPen);
        painter.setBrush(item->matrixId < 0 ? FreeBrush : MatrixBrush);
        DrawItem(painter, *item);
    }
    for (const CPatchItem* item : std::as_const(m_tab->selection)) {
        // A hidden grid paints nothing of another universe's selection.
        if (item->universe != universe)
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
    if (gesture == BandGesture && buttonDown) {
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(pressPoint, currentPoint).normalized());
    }
    painter.fillPath(m_margins, ThemeColor());
}

void CPatchWnd::DrawItem(QPainter& painter, const CPatchItem& item)
{
    if (!HasGrid() || item.firstChannel < 0 || item.firstChannel >= channelsPerUniverse
        || item.lastChannel < item.firstChannel)
        return;
    DrawFixtureShape(painter, item);
    DrawAddresses(painter, item);
    DrawNameAndIcons(painter, item);
}

void CPatchWnd::DrawFixtureShape(QPainter& painter, const CPatchItem& item)
{
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    const int last = std::min(item.lastChannel, channelsPerUniverse - 1);
    for (int channel = item.firstChannel; channel <= last; ++channel)
        shape.addRect(QRectF(CellRect(channel)).adjusted(0, 0, 1, 1));
    painter.drawPath(shape.simplified());
}

void CPatchWnd::DrawAddresses(QPainter& painter, const CPatchItem& item)
{
    painter.drawText(CellRect(item.firstChannel).translated(2, 0), Qt::AlignLeft | Qt::AlignTop,
        QString::number(item.firstChannel + 1));
    if (item.lastChannel != item.firstChannel && item.lastChannel < channelsPerUniverse)
        painter.drawText(CellRect(item.lastChannel).translated(-2, 0),
            Qt::AlignRight | Qt::AlignTop, QString::number(item.lastChannel + 1));
}

// A name wider than its cells (the pixels of a matrix, a few channels each) ran over the
// neighbours' names: it takes a smaller type, then loses its middle, keeping the number that
// usually ends it.
QString CPatchWnd::FittedName(QPainter& painter, int width, const QString& name)
{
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
    painter.setFont(font);
}

void CPatchWnd::DrawNameAndIcons(QPainter& painter, const CPatchItem& item)
{
    const int n = item.lastChannel - item.firstChannel + 1;
    if (n < 2)
        return;
    const QRect first = CellRect(item.firstChannel);
    const int left = first.left();
    const QRect nameRect(
        QPoint(left + 4, first.top()), QPoint(left + n * cellWidth - 4, first.bottom()));
    DrawName(painter, nameRect, item.name);
    if (item.lastChannel != item.firstChannel && item.lastChannel < channelsPerUniverse) {
        const QRect last = CellRect(item.lastChannel);
        const int right = last.left() + cellWidth;
        const QRect second(
            QPoint(right - n * cellWidth + 4, last.top()), QPoint(right - 4, last.bottom()));
        // An item that wraps rows shows its name in both rows.
        if (second != nameRect)
            DrawName(painter, second, item.name);
    }
    const int middle = nameRect.center().x();
    if (item.invertPan)
        painter.drawPixmap(QRect(middle - 12, nameRect.top() + 2, 12, 12), QPixmap(InvPanIcon));
    if (item.invertTilt)
        painter.drawPixmap(QRect(middle, nameRect.top() + 2, 12, 12), QPixmap(InvTiltIcon));
}

void CPatchWnd::mousePressEvent(QMouseEvent* event)
{
    pressPoint = event->position().toPoint();
    buttonDown = true;
    gesture = NoGesture;
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const int cell = CellAt(pressPoint);
    CPatchItem* item = !shift && cell >= 0 ? m_tab->FixtureAt(universe, cell) : nullptr;
    if (item) {
        gesture = MoveGesture;
        m_tab->SelectFixture(item, ctrl, false, true);
        m_tab->UpdateActions();
        if (event->button() == Qt::RightButton) {
            // The menu takes the mouse from here on: the release is the menu's.
            ResetGesture();
            update();
            MakeContextMenu(item)->popup(mapToGlobal(pressPoint));
            return;
        } else {
            setCursor(Qt::SizeAllCursor);
        }
    } else {
        gesture = BandGesture;
        currentPoint = pressPoint;
        update();
    }
    grabMouse();
}

QMenu* CPatchWnd::MakeContextMenu(const CPatchItem* clicked)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions({ m_tab->copyAction, m_tab->renameAction, m_tab->removeAction,
        m_tab->importAction, m_tab->updateAction });
    menu->addSeparator();
    menu->addActions({ m_tab->assignIdsAction, m_tab->editAction });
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

void CPatchWnd::OnInvPan(bool checked)
{
    for (CPatchItem* item : std::as_const(m_tab->selection))
        item->invertPan = checked;
    update();
}

void CPatchWnd::OnInvTilt(bool checked)
{
    for (CPatchItem* item : std::as_const(m_tab->selection))
        item->invertTilt = checked;
    update();
}

void CPatchWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (!buttonDown || !HasGrid())
        return;
    const QPoint point = event->position().toPoint();
    const QRect inner = rect().adjusted(gridLeft + 4, gridTop + 4, -(gridLeft + 4), -(gridTop + 4));
    if (!inner.contains(point)) {
        if (gesture == BandGesture) {
            currentPoint = ClampToGrid(point);
        } else if (gesture == MoveGesture) {
            const int tab = m_tab->TabAt(m_tab->universeTabs->mapFromGlobal(mapToGlobal(point)));
            if (tab >= 0) {
                if (tab != universe && m_tab->Grid(tab)) {
                    CPatchWnd* next = m_tab->Grid(tab);
                    m_tab->MoveDragToUniverse(tab);
                    next->TakeOverMove(pressPoint);
                    releaseMouse();
                    setCursor(Qt::ArrowCursor);
                    ResetGesture();
                }
                return;
            }
            DragTo(point);
        }
    } else if (gesture == BandGesture) {
        currentPoint = point;
    } else if (gesture == MoveGesture) {
        DragTo(point);
    }
    update();
}

void CPatchWnd::DragTo(const QPoint& point)
{
    const int delta = CellAt(ClampToGrid(point)) - CellAt(ClampToGrid(pressPoint));
    m_tab->DragFixtures(universe, delta);
}

void CPatchWnd::TakeOverMove(const QPoint& point)
{
    pressPoint = point;
    currentPoint = point;
    gesture = MoveGesture;
    buttonDown = true;
    setCursor(Qt::SizeAllCursor);
    grabMouse();
    update();
}

void CPatchWnd::mouseReleaseEvent(QMouseEvent* event)
{
    releaseMouse();
    if (gesture == BandGesture && buttonDown) {
        const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
        const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
        SelectInRect(
            pressPoint.x(), pressPoint.y(), currentPoint.x(), currentPoint.y(), ctrl, shift);
    } else if (gesture == MoveGesture && buttonDown) {
        setCursor(Qt::ArrowCursor);
        EndMove();
    }
    ResetGesture();
    update();
}

void CPatchWnd::EndMove()
{
    for (const CPatchItem* item : std::as_const(m_tab->selection)) {
        if (item->conflict) {
            m_tab->RestoreDraggedFixtures(universe);
            return;
        }
        if (item->firstChannel < 0 || item->firstChannel >= channelsPerUniverse) {
            Dialogs().Message(this, CDialogService::Warning, UiText(Txt::Warning),
                UiText(Txt::AddressMaxExceeded));
            m_tab->RestoreDraggedFixtures(universe);
            return;
        }
    }
    m_tab->AcceptDraggedFixtures();
}

void CPatchWnd::ResetGesture()
{
    gesture = NoGesture;
    buttonDown = false;
}

void CPatchWnd::SelectInRect(int x1, int y1, int x2, int y2, bool ctrl, bool shift)
{
    const QRect band = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    if (!ctrl)
        m_tab->ClearSelection();
    bool hit = false;
    for (const std::unique_ptr<CPatchItem>& item : m_tab->Working().items) {
        if (item->universe != universe || !HasGrid())
            continue;
        const int last = std::min(item->lastChannel, channelsPerUniverse - 1);
        for (int channel = std::max(item->firstChannel, 0); channel <= last; ++channel) {
            if (CellRect(channel).intersects(band)) {
                m_tab->SelectFixture(item.get(), ctrl, shift, false);
                hit = true;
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
    if (!BVDrag::ReadProfileMime(event->mimeData(), payload) || !m_tab->profileToPatch
        || m_tab->mode != CPatchTab::ListMode || !m_tab->listProfile || !HasGrid()) {
        event->ignore();
        return;
    }
    pressPoint = ClampToGrid(event->position().toPoint());
    const int cell = CellAt(pressPoint);
    if (!m_pending)
        m_pending = std::make_unique<CPatchItem>(m_tab->profileToPatch, universe, cell, -1);
    else
        m_pending->SetAddress(cell);
    m_tab->ClearSelection();
    m_tab->AddToSelection(m_pending.get());
    m_pending->conflict = !m_tab->IsPlaceFree(universe, *m_pending);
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
    const int delta = CellAt(ClampToGrid(event->position().toPoint())) - CellAt(pressPoint);
    m_tab->DragFixtures(universe, delta);
    event->setDropAction(Qt::MoveAction);
    event->accept();
    update();
}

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
        || !m_tab->profileToPatch) {
        event->ignore();
        return;
    }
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
    if (item->firstChannel >= channelsPerUniverse) {
        Dialogs().Message(
            this, CDialogService::Warning, UiText(Txt::Warning), UiText(Txt::AddressMaxExceeded));
        return;
    }
    QString baseName;
    if (item->conflict || m_tab->mode != CPatchTab::ListMode || !m_tab->PrepareProfile(baseName))
        return;
    // The project copy replaces the list profile; the place is checked again with it.
    item->profile = m_tab->profileToPatch;
    if (!item->SetAddress(item->firstChannel) || !m_tab->IsPlaceFree(universe, *item))
        return;
    item->conflict = false;
    m_tab->NameFixture(*item, droppedName.isEmpty() ? baseName : droppedName);
    m_tab->Working().items.push_back(std::move(item));
    m_tab->RefreshFirstChannels();
    m_tab->RefreshFixtureCounts();
    m_tab->UpdateActions();
}
