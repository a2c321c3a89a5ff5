/*
 * Switches between the first two tabs while a drag moves over them.
 */
#include "app/scenestabwidget.h"

#include <QDragMoveEvent>
#include <QTabBar>

CScenesTabWidget::CScenesTabWidget(QWidget* parent)
    : QTabWidget(parent)
{
    setAcceptDrops(true);
}

void CScenesTabWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Without accepting the enter event, no move events would follow.
    event->accept();
}

void CScenesTabWidget::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint position = event->position().toPoint();
    for (int tab = 0; tab < qMin(2, count()); ++tab) {
        // tabRect counts from the tab bar, the event from this widget, hence the shift.
        const QRect area = tabBar()->tabRect(tab).translated(tabBar()->pos());
        if (area.contains(position) && currentIndex() != tab)
            setCurrentIndex(tab);
    }
    event->accept();
}
