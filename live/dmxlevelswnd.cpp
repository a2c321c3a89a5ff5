/*
 * ShowLevels copies the shown universe into the picture, which answers with the region that
 * changed; just that region is queued, and paintEvent draws it. SetUniverse repaints nothing
 * itself: the new universe appears with the next ShowLevels.
 */
#include "live/dmxlevelswnd.h"

#include <QPaintEvent>
#include <QPainter>

CDMXLevelsWnd::CDMXLevelsWnd(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
}

QSize CDMXLevelsWnd::sizeHint() const
{
    return QSize(CLevelsGrid::Columns * CLevelsGrid::LargeCellWidth + 2,
        CLevelsGrid::Rows * CLevelsGrid::LargeCellHeight + 2);
}

void CDMXLevelsWnd::SetUniverse(int universe)
{
    if (CDmxBank::IsUniverse(universe))
        m_universe = universe;
}

void CDMXLevelsWnd::ShowLevels(const CDmxBank& bank)
{
    CLevelsPicture::Levels levels;
    bank.ReadRange(m_universe, 0, levels.data(), ChannelCount);
    const QRegion changed = m_picture.SetLevels(levels);
    if (!changed.isEmpty())
        update(changed);
}

void CDMXLevelsWnd::resizeEvent(QResizeEvent*)
{
    // The new picture takes over the old levels, so a resized grid is not blank until the next
    // ShowLevels.
    m_picture = CLevelsPicture(size(), m_picture.CurrentLevels());
}

void CDMXLevelsWnd::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    m_picture.Draw(painter, event->region());
}
