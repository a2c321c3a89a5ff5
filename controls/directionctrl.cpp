/*
 * Maps a press to one of five zones, stores the direction and paints the picture that belongs to
 * it. Presses and SetDirection share m_direction, but only a press emits dirChanged.
 */
#include "controls/directionctrl.h"

#include "controls/directionpicture.h"

#include <QMouseEvent>

namespace {

QRect Zone(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

const CDirectionZone kZones[] = {
    { Zone(36, 36, 63, 63), DirCenter },
    { Zone(12, 36, 35, 63), DirLeft },
    { Zone(64, 36, 87, 63), DirRight },
    { Zone(34, 12, 65, 35), DirUp },
    { Zone(34, 64, 65, 87), DirDown },
};

// Indexed by the eDirection value, so the order must follow the enum.
const char* const kPictures[] = { "Center", "Left", "Right", "Up", "Down" };

}

CDirectionCtrl::CDirectionCtrl(eDirection initial, QWidget* parent)
    : QWidget(parent)
    , m_direction(initial)
{
    setFixedSize(100, 100);
}

int CDirectionCtrl::DirectionAt(const QPoint& point)
{
    return DirectionInZones(kZones, point);
}

void CDirectionCtrl::SetDirection(int direction)
{
    if (m_direction == direction)
        return;
    m_direction = direction;
    update();
}

void CDirectionCtrl::paintEvent(QPaintEvent*)
{
    // SetDirection accepts any int; a value outside the enum paints the centre picture instead of
    // indexing past the table.
    const bool known = m_direction >= DirLeft && m_direction <= DirDown;
    PaintDirectionPicture(this, kPictures[known ? m_direction : DirCenter]);
}

void CDirectionCtrl::mousePressEvent(QMouseEvent* event)
{
    const int hit = DirectionAt(event->position().toPoint());
    if (hit < 0 || hit == m_direction)
        return;
    // Stored before the signal, so a slot that calls Direction() reads the new choice.
    m_direction = hit;
    emit dirChanged(static_cast<eDirection>(hit));
    update();
}
