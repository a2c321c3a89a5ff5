/*
 * Passes a level set in the panel to the document's player and reads it back from there.
 */
#include "live/speedwnd.h"

#include "core/projectdoc.h"

CSpeedWnd::CSpeedWnd(CProjectDoc& doc, QWidget* parent)
    : CLiveLevelWnd(110, 733, doc.Player().speed(), parent)
    , m_doc(doc)
{
    setObjectName("LiveSpeed");
}

void CSpeedWnd::OnSpeedChanged(int level)
{
    m_doc.Player().SetSpeed(level);
}

int CSpeedWnd::Level() const
{
    return m_doc.Player().speed();
}
