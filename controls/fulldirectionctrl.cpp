/*
 * Maps a press to one of nine zones, stores the direction and paints its picture. Zones are tried
 * in table order, while pictures are picked by enum value, so the two tables are ordered
 * differently on purpose. SetDirection changes the same state without emitting dirChanged.
 */
#include "controls/fulldirectionctrl.h"

#include "controls/directionpicture.h"

#include <QMouseEvent>

namespace {

QRect Zone(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

// The corner squares overlap the arms; the earlier zone wins.
const CDirectionZone kZones[] = {
    { Zone(40, 40, 59, 59), FullCenter },
    { Zone(12, 40, 39, 59), FullLeft },
    { Zone(60, 40, 87, 59), FullRight },
    { Zone(40, 12, 59, 39), FullUp },
    { Zone(40, 60, 59, 87), FullDown },
    { Zone(12, 12, 49, 49), FullLeftUp },
    { Zone(12, 60, 49, 97), FullLeftDown },
    { Zone(60, 12, 97, 49), FullRightUp },
    { Zone(60, 60, 97, 97), FullRightDown },
};

// Indexed by eFullDirection: FullRight is 5 and finds the sixth name. Adding or moving an enum
// value means changing this table too.
const char* const kPictures[] = { "FullCenter", "FullLeft", "FullLeftUp", "FullUp", "FullRightUp",
    "FullRight", "FullRightDown", "FullDown", "FullLeftDown" };

}

CFullDirectionCtrl::CFullDirectionCtrl(eFullDirection initial, QWidget* parent)
    : QWidget(parent)
    , m_direction(initial)
{
    setFixedSize(100, 100);
}

int CFullDirectionCtrl::DirectionAt(const QPoint& point)
{
    // The point (45, 45) lies in both the centre and the FullLeftUp zone; the centre comes first
    // in the table and wins.
    return DirectionInZones(kZones, point);
}

void CFullDirectionCtrl::SetDirection(int direction)
{
    if (m_direction == direction)
        return;
    m_direction = direction;
    update();
}

void CFullDirectionCtrl::paintEvent(QPaintEvent*)
{
    // Values outside the enum fall back to the centre picture, which keeps the index inside the
    // table.
    const bool known = m_direction >= FullLeft && m_direction <= FullLeftDown;
    PaintDirectionPicture(this, kPictures[known ? m_direction : FullCenter]);
}

void CFullDirectionCtrl::mousePressEvent(QMouseEvent* event)
{
    const int hit = DirectionAt(event->position().toPoint());
    if (hit < 0 || hit == m_direction)
        return;
    // Stored before the signal, so a slot that calls Direction() reads the new choice.
    m_direction = hit;
    emit dirChanged(static_cast<eFullDirection>(hit));
    update();
}
