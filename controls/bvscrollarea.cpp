/*
 * Hands wheel events on by ignoring them, and filters the viewport's events.
 */
#include "controls/bvscrollarea.h"

#include <QWheelEvent>

CBVScrollArea::CBVScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    viewport()->installEventFilter(this);
}

bool CBVScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::NonClientAreaMouseMove)
        return true;
    // The base class needs the other events: it follows size changes of its content widget here.
    return QScrollArea::eventFilter(watched, event);
}

void CBVScrollArea::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}
