// The pad's figure editing: picking, adding and removing control points and stretching or
// moving the whole figure by the box around its control points.

#include "base/dialogservice.h"
#include "effects/pantilteffect.h"
#include "effects/pantiltgrid.h"
#include "effects/pantiltshape.h"
#include "effects/pantiltwnd.h"

#include <QCursor>
#include <algorithm>
#include <cmath>

namespace {

using namespace PanTiltPad;

// The narrowest box a stretch leaves, in pixels.
constexpr int MinBox = 10;

// Matches the square PaintPath draws for a control point: a 7 by 7 drawRect with a one-pixel pen
// covers eight pixels, from 4 before the point to 3 after it.
bool Near(QPoint point, QPoint mouse)
{
    return mouse.x() >= point.x() - 4 && mouse.x() <= point.x() + 3 && mouse.y() >= point.y() - 4
        && mouse.y() <= point.y() + 3;
}

Qt::CursorShape CursorOfHandle(int handle)
{
    switch (handle) {
    case CPanTiltGrid::TopLeft:
    case CPanTiltGrid::BottomRight:
        return Qt::SizeFDiagCursor;
    case CPanTiltGrid::TopRight:
    case CPanTiltGrid::BottomLeft:
        return Qt::SizeBDiagCursor;
    case CPanTiltGrid::LeftEdge:
    case CPanTiltGrid::RightEdge:
        return Qt::SizeHorCursor;
    case CPanTiltGrid::TopEdge:
    case CPanTiltGrid::BottomEdge:
        return Qt::SizeVerCursor;
    case CPanTiltGrid::Inside:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

}

int CPanTiltGrid::HitPoint(QPoint mouse) const
{
    // Where squares overlap, the point with the lowest index wins; -1 means that none was hit.
    for (int i = 0; i < m_points.size(); ++i) {
        if (Near(m_points[i], mouse))
            return i;
    }
    return -1;
}

void CPanTiltGrid::PressPath(QPoint mouse)
{
    switch (m_mode) {
    case DefaultMode:
    case StartMode: {
        const int hit = HitPoint(mouse);
        if (hit < 0)
            return;
        // The index is set before the values are taken and reported, so the owner is told of the
        // picked point and not of the previous one.
        m_current = hit;
        if (m_mode == StartMode)
            m_start = hit;
        TakePointValues(hit);
        NotifyPosition(false);
        // Only default mode goes on to drag the point; in start mode a press just picks.
        m_pressed = m_mode == DefaultMode;
        Redraw();
        return;
    }
    case MoveMode:
        m_lastDrag = Clamped(mouse);
        // The handle is chosen at the press and kept while the button is held, because MovePath
        // looks for a new one only with the button up.
        SetHover(HandleAt(m_lastDrag));
        m_pressed = true;
        return;
    case AddMode: {
        const int index
            = m_shape->AddPoint(PanOfX(mouse.x(), width()), TiltOfY(mouse.y(), height()));
        // A negative index means that no point was added, and the current point stays as it is.
        if (index >= 0)
            m_current = index;
        m_shape->Rebuild();
        ReloadPath();
        return;
    }
    case RemoveMode:
        PressRemove(mouse);
        return;
    default:
        return;
    }
}

void CPanTiltGrid::PressRemove(QPoint mouse)
{
    const int hit = HitPoint(mouse);
    if (hit < 0)
        return;
    if (m_effect->controlPan.size() <= 2) {
        Dialogs().Message(this, CDialogService::Information, QStringLiteral("Pan Tilt"),
            QStringLiteral("You must keep 2 points at least..."), CDialogService::Ok);
        return;
    }
    m_shape->RemovePoint(hit);
    // Removing a point shifts the indices after it, so the current point goes back to the first
    // one.
    m_current = 0;
    if (m_start >= m_effect->controlPan.size())
        m_start = 0;
    m_shape->Rebuild();
    ReloadPath();
}

void CPanTiltGrid::MovePath(QPoint mouse, bool buttonHeld)
{
    if (m_mode == DefaultMode && buttonHeld) {
        // A drag beyond the pad holds the point at the border pixel.
        const QPoint at = Clamped(mouse);
        m_shape->MovePoint(m_current, PanOfX(at.x(), width()), TiltOfY(at.y(), height()));
        // Reads back what MovePoint stored, since UpdateCurrentPoint draws the point from m_pan
        // and m_tilt before it rebuilds the steps.
        TakePointValues(m_current);
        UpdateCurrentPoint();
        return;
    }
    if (m_mode != MoveMode)
        return;
    if (!buttonHeld) {
        SetHover(HandleAt(mouse));
        return;
    }
    const QPoint at = Clamped(mouse);
    DragPath(at);
    // Set after DragPath, which moves the box by the distance from m_lastDrag; set earlier, that
    // distance would be zero.
    m_lastDrag = at;
}

QRect CPanTiltGrid::HandleRect(int handle) const
{
    // The handles 1 to 8 sit at indices 0 to 7; NoHandle and Inside have no rectangle of their own
    // and give an empty one.
    return handle >= TopEdge && handle <= BottomRight ? m_handles[handle - 1] : QRect();
}

void CPanTiltGrid::UpdateHandles()
{
    if (m_points.isEmpty()) {
        m_box = QRect();
        return;
    }
    int left = m_points[0].x(), right = left, top = m_points[0].y(), bottom = top;
    for (const QPoint& p : m_points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    // The width is the plain distance between the outer points, while QRect::right() is left +
    // width - 1. Points from x = 50 to 150 give width 100 and right() 149, so the right handle
    // covers 147 to 150 and the left one 48 to 51.
    m_box = QRect(left, top, right - left, bottom - top);
    const int l = m_box.left(), t = m_box.top(), r = m_box.right(), b = m_box.bottom();
    const auto span
        = [](int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2, y2)); };
    m_handles[TopEdge - 1] = span(l, t - 2, r, t + 1);
    m_handles[BottomEdge - 1] = span(l, b - 2, r, b + 1);
    m_handles[LeftEdge - 1] = span(l - 2, t, l + 1, b);
    m_handles[RightEdge - 1] = span(r - 2, t, r + 1, b);
    m_handles[TopLeft - 1] = span(l - 2, t - 2, l + 1, t + 1);
    m_handles[TopRight - 1] = span(r - 2, t - 2, r + 1, t + 1);
    m_handles[BottomLeft - 1] = span(l - 2, b - 2, l + 1, b + 1);
    m_handles[BottomRight - 1] = span(r - 2, b - 2, r + 1, b + 1);
}

int CPanTiltGrid::HandleAt(QPoint mouse) const
{
    // Corners come first because they overlap the edges: with the box's top left at (50, 50), that
    // pixel lies in TopLeft, LeftEdge and TopEdge, and only the corner stretches both axes.
    static const int order[]
        = { TopLeft, TopRight, BottomLeft, BottomRight, LeftEdge, RightEdge, TopEdge, BottomEdge };
    for (int handle : order) {
        if (m_handles[handle - 1].contains(mouse))
            return handle;
    }
    return m_box.contains(mouse) ? Inside : NoHandle;
}

void CPanTiltGrid::SetHover(int handle)
{
    // With mouse tracking on this runs for every move, so the cursor is set only when the handle
    // changes.
    if (handle == m_hover)
        return;
    m_hover = handle;
    setCursor(CursorOfHandle(handle));
}

void CPanTiltGrid::DragPath(QPoint mouse)
{
    // The box is null without points, and also when all points fall on one pixel; then nothing is
    // dragged.
    if (!m_shape || m_box.isNull())
        return;
    if (m_hover == Inside) {
        // The box follows the mouse but stays on the pad.
        QRect moved = m_box.translated(mouse - m_lastDrag);
        // On a pad 256 wide a box 100 wide may start at 0 to 155. The inner max keeps the upper
        // bound from going below 0, as std::clamp needs: a figure from tilt 0 to 65535 is 256
        // pixels high, which would give -1.
        moved.moveLeft(std::clamp(moved.left(), 0, std::max(0, width() - 1 - moved.width())));
        moved.moveTop(std::clamp(moved.top(), 0, std::max(0, height() - 1 - moved.height())));
        const double kx = double(float(MaxValue) / float(width()));
        const double ky = double(float(MaxValue) / float(height()));
        const int deltaPan = int(std::trunc((moved.left() - m_box.left()) * kx));
        // The difference is taken the other way round than for pan because rows grow downwards: 10
        // pixels up on a 256-pixel pad add 2559 to the tilt.
        const int deltaTilt = int(std::trunc((m_box.top() - moved.top()) * ky));
        if (deltaPan != 0 || deltaTilt != 0)
            m_shape->MovePath(deltaPan, deltaTilt);
    } else {
        StretchEdges(m_hover, mouse);
    }
    // Stretch and MovePath recomputed the steps.
    ReloadPath();
    // Runs after ReloadPath has refreshed m_points, and the next mouse move measures from this new
    // box.
    UpdateHandles();
}

// Each edge moves to the mouse, no closer than MinBox pixels to the opposite edge, and the
// points scale about the extreme point of the opposite edge. A figure flat on an axis keeps
// that axis: there is nothing to scale.
void CPanTiltGrid::StretchEdges(int handle, QPoint mouse)
{
    // A corner sets one vertical and one horizontal flag, so both axes are stretched in turn;
    // NoHandle sets none and changes nothing.
    const bool top = handle == TopEdge || handle == TopLeft || handle == TopRight;
    const bool bottom = handle == BottomEdge || handle == BottomLeft || handle == BottomRight;
    const bool left = handle == LeftEdge || handle == TopLeft || handle == BottomLeft;
    const bool right = handle == RightEdge || handle == TopRight || handle == BottomRight;
    // Computed from the height because QRect::bottom() is one less than the row of the lowest
    // point.
    const int boxBottom = m_box.top() + m_box.height();
    const int boxRight = m_box.left() + m_box.width();
    if (top) {
        // With the box bottom at 150, a mouse at 145 is held at 140, and the figure's highest tilt
        // becomes 29696 on a 256-pixel pad. If the limit falls above the pad, TiltOfY clamps it to
        // 65535.
        const int y = std::min(mouse.y(), boxBottom - MinBox);
        m_shape->Stretch(CPanTiltShape::TiltMax, TiltOfY(y, height()));
    } else if (bottom) {
        const int y = std::max(mouse.y(), m_box.top() + MinBox);
        // The lower edge on the screen is the lowest tilt, so it sets TiltMin; a limit below the
        // pad is clamped to 0.
        m_shape->Stretch(CPanTiltShape::TiltMin, TiltOfY(y, height()));
    }
    if (left) {
        const int x = std::min(mouse.x(), boxRight - MinBox);
        // The same ten-pixel limit applies across, but pan grows with x, so the left edge is the
        // minimum.
        m_shape->Stretch(CPanTiltShape::PanMin, PanOfX(x, width()));
    } else if (right) {
        const int x = std::max(mouse.x(), m_box.left() + MinBox);
        m_shape->Stretch(CPanTiltShape::PanMax, PanOfX(x, width()));
    }
}
