/*
 * The level lives in the player alone: the panel reads it there and writes every change straight
 * back.
 */
#include "live/dimmerwnd.h"

#include "core/projectdoc.h"

CDimmerWnd::CDimmerWnd(CProjectDoc& doc, QWidget* parent)
    : CLiveLevelWnd(143, 732, doc.Player().dimmer(), parent)
    , m_doc(doc)
{
    setObjectName("LiveDimmer");
}

void CDimmerWnd::OnDimmerChanged(int level)
{
    m_doc.Player().SetDimmer(level);
}

int CDimmerWnd::Level() const
{
    return m_doc.Player().dimmer();
}
