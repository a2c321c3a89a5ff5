/*
 * Replaces the drawing of sliders only, taking the handle and groove positions from the underlying
 * style and centring its own shapes on them.
 */
#include "controls/widesliderstyle.h"

#include "controls/controlpaint.h"

#include <QPainter>
#include <QStyleOptionSlider>
#include <algorithm>

void CWideSliderStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
    QPainter* painter, const QWidget* widget) const
{
    if (control != CC_Slider) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // An option without the handle draws nothing at all, the track included.
    if (!slider || !(slider->subControls & SC_SliderHandle))
        return;
    const QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    const QRect groove = subControlRect(CC_Slider, slider, SC_SliderGroove, widget);
    const int trackLeft = (groove.left() + groove.right()) / 2 - 8;
    // drawRect with a thin pen reaches one pixel past the right and bottom, so the track ends one
    // row early.
    const QRect track(QPoint(trackLeft, groove.top()), QPoint(trackLeft + 15, groove.bottom() - 1));
    painter->save();
    painter->fillRect(track, QColor(200, 200, 200));
    painter->setPen(ControlColors::Frame);
    painter->drawRect(track);
    painter->setPen(QColor(100, 100, 100));
    painter->drawRect(track.adjusted(1, 1, -1, -1));
    const int x = (handle.left() + handle.right()) / 2 - 19;
    // Keeps 16 rows inside the groove: with a groove of 0 to 99 and a handle of 90 to 99, 86 is
    // held to 84. In a shorter groove the top wins.
    const int y = std::max(
        groove.top(), std::min((handle.top() + handle.bottom()) / 2 - 8, groove.bottom() - 15));
    painter->drawPixmap(x, y, ControlPicture(":/BVProject/Images/Icons/SliderCursor.png"));
    painter->restore();
}
