/*
 * An empty tool window that runs its callback on either way out, a window close or Escape.
 */
#include "app/levelsplaceholder.h"

#include "base/uitext.h"

#include <QCloseEvent>

CLevelsPlaceholder::CLevelsPlaceholder(std::function<void()> closed, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , m_closed(std::move(closed))
{
    setWindowTitle(UiText(81));
    resize(520, 320);
}

void CLevelsPlaceholder::closeEvent(QCloseEvent* event)
{
    // QDialog's own handler is left out: it would call reject and run the callback a second time.
    event->accept();
    m_closed();
}

void CLevelsPlaceholder::reject()
{
    hide();
    m_closed();
}
