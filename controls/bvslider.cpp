/*
 * Replaces the mouse handling of QSlider: press, move and release each turn the pointer's place
 * into a value through ValueAt and set it as the slider position. The base handlers are not
 * called, so the slider's down state is kept here as well.
 */
#include "controls/bvslider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

CBVSlider::CBVSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
{
}

int CBVSlider::ValueAt(const QPoint& point) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove
        = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle
        = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    int start, end, coordinate;
    if (orientation() == Qt::Horizontal) {
        start = groove.left();
        // The handle's own length is taken off the travel: a groove of 100 pixels with a handle of
        // 10 leaves 90, and 45 pixels along it give 50 in a range of 0 to 100. Points past either
        // end give the end value.
        end = groove.right() - handle.width() + 1;
        coordinate = point.x();
    } else {
        start = groove.top();
        end = groove.bottom() - handle.height() + 1;
        coordinate = point.y();
    }
    return QStyle::sliderValueFromPosition(
        minimum(), maximum(), coordinate - start, end - start, option.upsideDown);
}

void CBVSlider::mousePressEvent(QMouseEvent* event)
{
    // Down first: a position set while the slider is down is reported by sliderMoved, so the
    // owners that follow sliderMoved see the jump as well as the drag.
    setSliderDown(true);
    setSliderPosition(ValueAt(event->position().toPoint()));
    event->accept();
}

void CBVSlider::mouseMoveEvent(QMouseEvent* event)
{
    setSliderPosition(ValueAt(event->position().toPoint()));
    event->accept();
}

void CBVSlider::mouseReleaseEvent(QMouseEvent* event)
{
    // The last position is set while the slider is still down, so sliderMoved reports it before
    // sliderReleased follows.
    setSliderPosition(ValueAt(event->position().toPoint()));
    setSliderDown(false);
    event->accept();
}
