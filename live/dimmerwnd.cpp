#include "live/dimmerwnd.h"

#include "core/projectdoc.h"

CDimmerWnd::CDimmerWnd(CProjectDoc& doc, QWidget* parent)
    : CLiveLevelWnd(143, doc.dimmer, parent)
    , m_doc(doc)
{
    setObjectName("LiveDimmer");
}

void CDimmerWnd::OnDimmerChanged(int level)
{
    m_doc.dimmer = level;
}

int CDimmerWnd::Level() const
{
    return m_doc.dimmer;
}
