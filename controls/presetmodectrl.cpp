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

void CPresetModeCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QString text = state == 0 ? "on" : state == 1 ? "off" : "on / off";
    const QColor color = state == 0 ? TogglePaint::OnText
        : state == 1                ? TogglePaint::OffText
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
    const bool on = state != 0;
    state = on ? 0 : 1;
    emit modeChanged(on);
    update();
}
