/*
 * A click flips the state and announces it, while SetState changes it silently, so a listener that
 * writes the state back starts no signal loop.
 */
#include "controls/slidermodectrl.h"

#include "controls/editeditemstate.h"
#include "controls/togglepaint.h"

#include <QPainter>

CSliderModeCtrl::CSliderModeCtrl(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(15);
}

void CSliderModeCtrl::SetState(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    update();
}

void CSliderModeCtrl::SetGradient(const QColor& start, const QColor& end)
{
    m_gradientStart = start;
    m_gradientEnd = end;
    update();
}

void CSliderModeCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TogglePaint::PaintFace(painter, *this, m_gradientStart, m_gradientEnd, m_on ? "on" : "off",
        m_on ? TogglePaint::OnText : TogglePaint::OffText);
}

void CSliderModeCtrl::mousePressEvent(QMouseEvent*)
{
    // While the toggles are inactive a click leaves the state as it is and sends no signal.
    if (!ModeTogglesActive())
        return;
    m_on = !m_on;
    emit modeChanged(m_on);
    update();
}
