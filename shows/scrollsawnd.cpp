#include "shows/scrollsawnd.h"

#include "controls/bvscrollarea.h"
#include "shows/standalonewnd.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>

CScrollSaWnd::CScrollSaWnd(
    CDeviceManager* devices, CProjectDoc* doc, CSettings& settings, CSaPageHost* host)
    : m_page(new CStandAloneWnd(devices, doc, settings, host, this))
{
    setObjectName("StandAloneWnd");
    // By the scroll bars only: a wheel turn the page leaves unused would bring one of its boxes
    // under a pointer held still.
    m_scroll = new CBVScrollArea(this);
    m_scroll->setObjectName("StandAloneScroll");
    m_scroll->setWidget(m_page);
    m_scroll->setWidgetResizable(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    m_page->installEventFilter(this);
}

void CScrollSaWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Refit();
}

// The page's least size changes after its layout was laid out again (a longer text, a note,
// a layout of its own choice): it is fitted and sized again once that is done. The scroll
// area alone would keep the size it gave the page before.
bool CScrollSaWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_page && event->type() == QEvent::LayoutRequest && !m_refitPending) {
        m_refitPending = true;
        QMetaObject::invokeMethod(this, &CScrollSaWnd::Refit, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

// The scroll area has its size already: the room without scroll bars.
void CScrollSaWnd::Refit()
{
    m_refitPending = false;
    m_page->FitTo(m_scroll->maximumViewportSize());
}
