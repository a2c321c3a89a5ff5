/*
 * Paints a toggle of fixed height from one integer state and flips it on a mouse press. SetState
 * changes it silently, while a press reports the result through modeChanged.
 */
#include "controls/presetmodectrl.h"

#include "controls/controlpaint.h"
#include "controls/editeditemstate.h"
#include "controls/togglepaint.h"

#include <QPainter>

CPresetModeCtrl::CPresetModeCtrl(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(15);
}

void CPresetModeCtrl::SetState(int state)
{
    if (m_state == state)
        return;
    m_state = state;
    update();
}

void CPresetModeCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QString text = m_state == 0 ? "on" : m_state == 1 ? "off" : "on / off";
    const QColor color = m_state == 0 ? TogglePaint::OnText
        : m_state == 1                ? TogglePaint::OffText
                                      : TogglePaint::MixedText;
    TogglePaint::PaintFace(
        painter, *this, ControlColors::GradientStart, ControlColors::GradientEnd, text, color);
    painter.setPen(ControlColors::Frame);
    OutlineInside(painter, rect());
}

void CPresetModeCtrl::mousePressEvent(QMouseEvent*)
{
    if (!ModeTogglesActive())
        return;
    // A mixed state turns on: from 2, on is true, the state becomes 0 and modeChanged(true) goes
    // out. The state is stored first, so a slot that reads State() sees the new value.
    const bool on = m_state != 0;
    m_state = on ? 0 : 1;
    emit modeChanged(on);
    update();
}
