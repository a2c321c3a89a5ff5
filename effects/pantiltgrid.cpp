/*
 * Draws the pan/tilt pad and converts between 16-bit positions and pixels. With a figure, the
 * effect's control and step lists are the source and m_points and m_steps are pixel copies, so an
 * edit goes into the figure first, then Rebuild, then ReloadPath, which also reports the current
 * point to the owner. Without a figure, m_pan and m_tilt alone hold the position and one cursor is
 * drawn. During a preview the scene comes from m_cache, so scene changes go through Redraw, while
 * the moving marker is painted on top.
 */
#include "effects/pantiltgrid.h"

#include "base/bvverify.h"
#include "effects/effectgenerator.h"
#include "effects/pantilteffect.h"
#include "effects/pantiltshape.h"
#include "effects/pantiltwnd.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace PanTiltPad {

int XOfPan(int pan, int width)
{
    // At width 256 the float factor rounds slightly down, so 65535 gives just under 256 and
    // truncates to column 255; 32768 gives 128.
    const float factor = float(width) / float(MaxValue);
    return int(std::trunc(double(pan) * double(factor)));
}

int YOfTilt(int tilt, int height)
{
    const float factor = float(height) / float(MaxValue);
    // Rows count downwards while tilt grows upwards, hence the subtraction: at height 256, tilt
    // 65535 gives row 0 and 32768 gives 127.
    return int(std::trunc(double(height) - double(tilt) * double(factor)));
}

int PanOfX(int x, int width)
{
    const float factor = float(MaxValue) / float(width);
    // The clamp matters because a drag can leave the widget: a negative x gives 0 and an x past
    // the width gives 65535. Inside, x = 128 of 256 gives 32767.
    return int(std::clamp(std::trunc(double(x) * double(factor)), 0.0, double(MaxValue)));
}

int TiltOfY(int y, int height)
{
    const float factor = float(MaxValue) / float(height);
    return MaxValue
        - int(std::clamp(std::trunc(double(y) * double(factor)), 0.0, double(MaxValue)));
}

}

namespace {

using namespace PanTiltPad;

const QImage& CursorImage(bool start)
{
    // Both images load on the first call and stay in memory, so repaints do not read the resources
    // again.
    static const QImage cursor(QStringLiteral(":/BVProject/Images/Icons/Cursor.png"));
    static const QImage startCursor(QStringLiteral(":/BVProject/Images/Icons/StartCursor.png"));
    return start ? startCursor : cursor;
}

}

CPanTiltGrid::CPanTiltGrid(CEffectGenerator* generator, CPanTiltWnd* owner)
    : QWidget(owner)
    , m_owner(owner)
{
    // The size must be set before DrawBackground and Pixel, which both read the widget's current
    // size.
    setFixedSize(Size, Size);
    if (generator && generator->PathGenerator().Effect()) {
        // m_shape and m_effect are set together or both stay null, so a test of m_effect also
        // covers m_shape.
        m_shape = &generator->PathGenerator();
        m_effect = m_shape->Effect();
    }
    DrawBackground();
    if (m_effect) {
        ReloadPathPoints();
        TakePointValues(m_current);
    } else {
        m_points = { Pixel(m_pan, m_tilt) };
    }
}

void CPanTiltGrid::DrawBackground()
{
    const int side = width();
    m_background = QImage(side, side, QImage::Format_RGB32);
    m_background.fill(Qt::white);
    QPainter painter(&m_background);
    painter.setPen(QColor(200, 200, 200));
    // Fifty lines five pixels apart on the pad as set, spread alike on a smaller one.
    for (int k = 1; k <= 50; ++k) {
        // Integer division rounds down: a side of 256 puts the lines at 5, 10 up to 250, a side of
        // 128 at 2, 5 up to 125.
        const int at = k * side / 51;
        painter.drawLine(at, 0, at, side - 1);
        painter.drawLine(0, at, side - 1, at);
    }
    painter.setPen(QPen(QColor(160, 160, 160), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const int centre = side / 2;
    painter.drawLine(centre, 0, centre, side - 1);
    painter.drawLine(0, centre, side - 1, centre);
    painter.drawRect(0, 0, side - 1, side - 1);
}

void CPanTiltGrid::SetSide(int side)
{
    BV_VERIFY(!m_effect && side > 0)
    {
        return;
    }
    if (side == width())
        return;
    setFixedSize(side, side);
    // The background and the cursor's pixel both depend on the size, so both are made again; m_pan
    // and m_tilt stay as they were.
    DrawBackground();
    m_points = { Pixel(m_pan, m_tilt) };
    update();
}

QPoint CPanTiltGrid::Pixel(int pan, int tilt) const
{
    return QPoint(XOfPan(pan, width()), YOfTilt(tilt, height()));
}

void CPanTiltGrid::SetValues(uchar pan, uchar tilt, uchar panFine, uchar tiltFine)
{
    // Coarse 127 and fine 128 make 127 * 256 + 128 = 32640.
    SetValue16(pan * 256 + panFine, tilt * 256 + tiltFine);
}

void CPanTiltGrid::SetValue16(int pan, int tilt)
{
    m_pan = std::clamp(pan, 0, MaxValue);
    m_tilt = std::clamp(tilt, 0, MaxValue);
    // The position goes into the figure before UpdateCurrentPoint, because the reload there reads
    // it back from the control lists.
    if (m_effect && m_current < m_effect->controlPan.size()
        && m_current < m_effect->controlTilt.size()) {
        m_effect->controlPan[m_current] = m_pan;
        m_effect->controlTilt[m_current] = m_tilt;
    }
    UpdateCurrentPoint();
}

void CPanTiltGrid::UpdateCurrentPoint()
{
    if (!m_effect) {
        m_points = { Pixel(m_pan, m_tilt) };
        update();
        return;
    }
    if (m_current < m_points.size())
        m_points[m_current] = Pixel(m_pan, m_tilt);
    // Rebuild comes before ReloadPath, which copies the step lists into pixels and would otherwise
    // draw the old steps.
    m_shape->Rebuild();
    ReloadPath();
    // The box encloses the control points, so it has to follow the moved one while it is shown.
    if (m_mode == MoveMode)
        UpdateHandles();
}

void CPanTiltGrid::NotifyPosition(bool quiet)
{
    // Splits each value back into its bytes: 32640 gives coarse 127 and fine 128. Both values must
    // lie in 0 to 65535 for the coarse part to fit.
    const auto pan = uchar(m_pan >> 8), tilt = uchar(m_tilt >> 8);
    const auto panFine = uchar(m_pan & 255), tiltFine = uchar(m_tilt & 255);
    if (quiet)
        m_owner->SyncValues(pan, tilt, panFine, tiltFine);
    else
        m_owner->SetValues(pan, tilt, panFine, tiltFine);
    if (!m_owner->Previewing())
        m_owner->ApplyPosition(pan, tilt, panFine, tiltFine);
}

void CPanTiltGrid::ReloadPathPoints()
{
    m_points.clear();
    m_steps.clear();
    // The shorter list sets the count, so pan and tilt lists of unequal length are not read past
    // their end.
    const int points = int(std::min(m_effect->controlPan.size(), m_effect->controlTilt.size()));
    for (int i = 0; i < points; ++i)
        m_points << Pixel(m_effect->controlPan[i], m_effect->controlTilt[i]);
    const int steps = int(std::min(m_effect->stepPan.size(), m_effect->stepTilt.size()));
    for (int i = 0; i < steps; ++i)
        m_steps << Pixel(m_effect->stepPan[i], m_effect->stepTilt[i]);
    // A changed figure may have fewer points. An index out of range falls back to 0, which is
    // still no valid point when the figure is empty, so users of m_current check it again.
    if (m_current < 0 || m_current >= points)
        m_current = 0;
    if (m_start < 0 || m_start >= points)
        m_start = 0;
}

void CPanTiltGrid::ReloadPath()
{
    if (!m_effect)
        return;
    ReloadPathPoints();
    // Runs after ReloadPathPoints has brought m_current into range and before NotifyPosition,
    // which sends m_pan and m_tilt.
    TakePointValues(m_current);
    NotifyPosition(true);
    Redraw();
}

void CPanTiltGrid::TakePointValues(int index)
{
    if (!m_effect || index < 0 || index >= m_effect->controlPan.size()
        || index >= m_effect->controlTilt.size())
        return;
    // Only the pad's copy is clamped; the figure's own value stays as stored. An index out of
    // range leaves the last position standing.
    m_pan = std::clamp(m_effect->controlPan[index], 0, MaxValue);
    m_tilt = std::clamp(m_effect->controlTilt[index], 0, MaxValue);
}

void CPanTiltGrid::Redraw()
{
    // A plain update in preview mode would paint the old m_cache again; RenderCache draws the
    // scene anew and then asks for the repaint.
    if (m_previewMode)
        RenderCache();
    else
        update();
}

void CPanTiltGrid::SetDefaultMode()
{
    m_mode = DefaultMode;
    setMouseTracking(false);
    Redraw();
}

void CPanTiltGrid::SetStartMode()
{
    m_mode = StartMode;
    setMouseTracking(false);
    // The start point becomes the current one, so the cursor marks it and the owner shows its
    // position.
    if (m_effect && m_start != m_current) {
        m_current = m_start;
        TakePointValues(m_current);
        NotifyPosition(true);
    }
    Redraw();
}

void CPanTiltGrid::SetMoveMode()
{
    m_mode = MoveMode;
    // With tracking on, moves arrive without a button held, which lets MovePath show the handle
    // under the mouse.
    setMouseTracking(true);
    UpdateHandles();
    Redraw();
}

void CPanTiltGrid::SetAddMode()
{
    m_mode = AddMode;
    setMouseTracking(false);
    Redraw();
}

void CPanTiltGrid::SetRemoveMode()
{
    m_mode = RemoveMode;
    setMouseTracking(false);
    Redraw();
}

void CPanTiltGrid::SetPreviewMode(bool on)
{
    m_previewMode = on;
    if (on)
        RenderCache();
    else
        update();
}

void CPanTiltGrid::SetPreviewPos(uchar pan, uchar tilt, uchar panFine, uchar tiltFine)
{
    // Moves the marker only; the pad's position and the cached scene are untouched, so a preview
    // step does not redraw the figure.
    m_marker = Pixel(pan * 256 + panFine, tilt * 256 + tiltFine);
    update();
}

void CPanTiltGrid::RenderCache()
{
    // A new QImage holds undefined pixels; PaintScene covers them all by drawing the background
    // first.
    m_cache = QImage(size(), QImage::Format_RGB32);
    QPainter painter(&m_cache);
    PaintScene(painter);
    update();
}

void CPanTiltGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_previewMode && !m_cache.isNull()) {
        painter.drawImage(0, 0, m_cache);
        painter.setPen(QColor(100, 100, 100));
        painter.setBrush(QColor(240, 20, 20));
        painter.drawRect(m_marker.x() - 4, m_marker.y() - 4, 7, 7);
        return;
    }
    PaintScene(painter);
}

void CPanTiltGrid::PaintScene(QPainter& painter) const
{
    painter.drawImage(0, 0, m_background);
    if (m_effect) {
        PaintPath(painter);
    } else if (!m_points.isEmpty()) {
        painter.drawImage(m_points[0] - QPoint(8, 8), CursorImage(false));
    }
}

void CPanTiltGrid::PaintPath(QPainter& painter) const
{
    if (m_mode == MoveMode) {
        painter.setPen(QPen(QColor(0, 90, 160), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_box);
    }
    painter.setPen(QColor(100, 100, 100));
    // The modulo joins the last step to the first, closing the figure. With no steps the loop does
    // not run, so there is no division by zero.
    for (int i = 0; i < m_steps.size(); ++i)
        painter.drawLine(m_steps[i], m_steps[(i + 1) % m_steps.size()]);
    painter.setBrush(QColor(138, 168, 228));
    for (const QPoint& step : m_steps)
        painter.drawRect(step.x() - 2, step.y() - 2, 3, 3);
    painter.setBrush(QColor(247, 182, 131));
    for (const QPoint& point : m_points)
        painter.drawRect(point.x() - 4, point.y() - 4, 7, 7);
    if (m_current >= 0 && m_current < m_points.size())
        painter.drawImage(m_points[m_current] - QPoint(8, 8), CursorImage(m_mode == StartMode));
}

QPoint CPanTiltGrid::Clamped(QPoint mouse) const
{
    return QPoint(std::clamp(mouse.x(), 0, width() - 1), std::clamp(mouse.y(), 0, height() - 1));
}

void CPanTiltGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_effect) {
        PressPath(event->position().toPoint());
        return;
    }
    m_pressed = true;
    // A click aims as well as a drag does: the head goes where the pad is pressed.
    AimAt(event->position().toPoint());
}

void CPanTiltGrid::mouseReleaseEvent(QMouseEvent*)
{
    m_pressed = false;
}

void CPanTiltGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint mouse = event->position().toPoint();
    // The left button alone is not enough: PressPath leaves m_pressed false when a press hits no
    // point, and such a drag must not move the current one.
    const bool held = (event->buttons() & Qt::LeftButton) && m_pressed;
    if (m_effect) {
        MovePath(mouse, held);
        return;
    }
    if (held)
        AimAt(mouse);
}

// The mouse is not clamped to the pad here, only the converted values are. At width 256 the last
// column gives 65279, masked to 0xFE00; a drag past the right edge gives 65535, masked to 0xFF00.
void CPanTiltGrid::AimAt(QPoint mouse)
{
    // The pad aims with the coarse bytes only.
    const int pan = PanOfX(mouse.x(), width()) & 0xFF00;
    const int tilt = TiltOfY(mouse.y(), height()) & 0xFF00;
    m_pan = pan;
    m_tilt = tilt;
    m_points = { Pixel(pan, tilt) };
    update();
    m_owner->SetValues(uchar(pan >> 8), uchar(tilt >> 8), 0, 0);
}
