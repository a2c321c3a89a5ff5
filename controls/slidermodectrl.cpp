#include "controls/slidermodectrl.h"

#include "controls/editeditemstate.h"
#include "controls/togglepaint.h"

#include <QPainter>

CSliderModeCtrl::CSliderModeCtrl(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(15);
}

void CSliderModeCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TogglePaint::PaintFace(painter, *this, gradientStart, gradientEnd, state ? "on" : "off",
        state ? TogglePaint::OnText : TogglePaint::OffText);
}

void CSliderModeCtrl::mousePressEvent(QMouseEvent*)
{
    if (!ModeTogglesActive())
        return;
    state = !state;
    emit modeChanged(state);
    update();
}
