/*
 * Puts a row of channel cells in a scroll area next to a universe selector and passes the calls it
 * gets on to that row. No levels, marks or universe number are kept here: a choice in the selector
 * reaches the row through a signal, and the scroll position lives in the scroll area's bar.
 */
#include "live/channelswnd.h"

#include "base/dmxbank.h"
#include "controls/bvscrollarea.h"
#include "controls/seluniversectrl.h"
#include "live/dmxchannelswnd.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QScrollBar>

// The three widgets start without a parent; setWidget and the layout adopt them, so Qt deletes
// them with this window.
CChannelsWnd::CChannelsWnd(CProjectDoc& doc, QWidget* parent)
    : QWidget(parent)
    , m_row(new CDmxChannelsWnd(doc))
    , m_scroll(new CBVScrollArea)
    , m_universes(new CSelUniverseCtrl(CDmxBank::UniverseCount))
{
    setObjectName("CChannelsWndClass");
    resize(400, 300);
    setBaseSize(400, 300);
    setWindowTitle(QCoreApplication::translate("CChannelsWndClass", "CChannelsWnd"));
    setAutoFillBackground(true);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(m_row);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 against the selector's 0 gives the spare width to the cells.
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_universes);
    connect(
        m_universes, &CSelUniverseCtrl::universeChanged, this, &CChannelsWnd::OnUniverseChanged);
}

void CChannelsWnd::UpdateChannels()
{
    m_row->UpdateChannels();
}

void CChannelsWnd::SyncLevels()
{
    m_row->SyncLevels();
}

void CChannelsWnd::SyncActivation()
{
    m_row->SyncActivation();
}

void CChannelsWnd::ShowMarks()
{
    m_row->ShowMarks();
}

void CChannelsWnd::HideMarks()
{
    m_row->HideMarks();
}

void CChannelsWnd::SetChannelCount(int n)
{
    m_row->SetChannelCount(n);
}

int CChannelsWnd::ScrollPos() const
{
    const QScrollBar* bar = m_scroll->horizontalScrollBar();
    return bar ? bar->value() : 0;
}

// The bar clamps the value to its present range: with a maximum of 500, a position of 800 ends at
// 500, so the row needs its full width first.
void CChannelsWnd::SetScrollPos(int position)
{
    if (QScrollBar* bar = m_scroll->horizontalScrollBar())
        bar->setValue(position);
}

void CChannelsWnd::OnUniverseChanged(int universe)
{
    m_row->SetUniverse(universe);
}
