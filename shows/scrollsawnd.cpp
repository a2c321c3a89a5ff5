#include "shows/scrollsawnd.h"

#include "shows/standalonewnd.h"

#include <QHBoxLayout>
#include <QScrollArea>

CScrollSaWnd::CScrollSaWnd(
    CDeviceManager* devices, CProjectDoc* doc, CSettings& settings, CSaPageHost* host)
    : m_page(new CStandAloneWnd(devices, doc, settings, host, this))
{
    setObjectName("StandAloneWnd");
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("StandAloneScroll");
    scroll->setWidget(m_page);
    scroll->setWidgetResizable(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}
