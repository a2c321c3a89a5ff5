/*
 * Draws an address as ten black switch levers over a background picture and lets a press choose
 * the encoding. The address is stored unchanged; ShownValue() derives the switch bits at each
 * paint, so changing the encoding never alters it.
 */
#include "controls/dipswitchctrl.h"

#include "controls/controlpaint.h"

#include <QMouseEvent>
#include <QPainter>

CDipSwitchCtrl::CDipSwitchCtrl(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(118, 32);
}

void CDipSwitchCtrl::SetAddress(unsigned short address)
{
    if (address > MaxAddress)
        return;
    m_address = address;
    update();
}

unsigned short CDipSwitchCtrl::ShownValue() const
{
    // In 9-bit encoding address 512 shows 511, which fits nine switches. Address 0 stays 0 instead
    // of wrapping to 65535.
    return m_nineBit && m_address > 0 ? static_cast<unsigned short>(m_address - 1) : m_address;
}

void CDipSwitchCtrl::SetNineBit(bool nineBit)
{
    m_nineBit = nineBit;
    update();
}

void CDipSwitchCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, ControlPicture(":/BVProject/Images/DipSwitch/DipSwitch.png"));
    painter.drawPixmap(88, 0,
        ControlPicture(m_nineBit ? ":/BVProject/Images/DipSwitch/9Bit.png"
                                 : ":/BVProject/Images/DipSwitch/10Bit.png"));
    const unsigned short value = ShownValue();
    for (int i = 0; i < 10; ++i) {
        const bool on = value & (1u << i);
        // Bit 0 is leftmost: address 5 in 10-bit encoding raises the levers at x 16 and 30.
        painter.fillRect(16 + 7 * i, on ? 5 : 12, 6, 5, Qt::black);
    }
}

void CDipSwitchCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!QRect(QPoint(88, 0), QPoint(117, 29)).contains(point))
        return;
    m_nineBit = point.y() > 15;
    update();
}
