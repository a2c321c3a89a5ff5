#include "controls/paneroom.h"

#include <QSplitter>
#include <algorithm>
#include <numeric>

CPaneRoom::CPaneRoom(QWidget* pane, Qt::Orientation orientation)
    : m_pane(pane)
    , m_orientation(orientation)
{
}

QSplitter* CPaneRoom::Splitter(int* index) const
{
    QWidget* row = m_pane;
    for (QWidget* above = m_pane->parentWidget(); above; above = above->parentWidget()) {
        auto* splitter = qobject_cast<QSplitter*>(above);
        if (splitter && splitter->orientation() == m_orientation) {
            *index = splitter->indexOf(row);
            return *index >= 0 ? splitter : nullptr;
        }
        row = above;
    }
    return nullptr;
}

QList<int> CPaneRoom::SpareByPane(const QSplitter& splitter, int index) const
{
    const QList<int> sizes = splitter.sizes();
    QList<int> spare;
    for (int i = 0; i < sizes.size(); ++i) {
        const QWidget* other = splitter.widget(i);
        const int least = Along(other->minimumSizeHint().expandedTo(other->minimumSize()));
        spare << (i == index ? 0 : std::max(0, sizes[i] - least));
    }
    return spare;
}

int CPaneRoom::Along(const QSize& size) const
{
    return m_orientation == Qt::Vertical ? size.height() : size.width();
}

int CPaneRoom::Spare() const
{
    int index = -1;
    const QSplitter* splitter = Splitter(&index);
    if (!splitter)
        return 0;
    const QList<int> spare = SpareByPane(*splitter, index);
    return std::accumulate(spare.begin(), spare.end(), 0);
}

void CPaneRoom::Take(int missing)
{
    int index = -1;
    QSplitter* splitter = Splitter(&index);
    if (!splitter || missing <= 0)
        return;
    const QList<int> before = splitter->sizes();
    const QList<int> spare = SpareByPane(*splitter, index);
    QList<int> sizes = before;
    for (int i = 0; i < sizes.size() && missing > 0; ++i) {
        const int taken = std::min(spare[i], missing);
        sizes[i] -= taken;
        sizes[index] += taken;
        missing -= taken;
    }
    if (sizes == before)
        return;
    // Taken again before it was given back: the first sizes are what it gets back.
    if (m_splitter != splitter || before != m_grown)
        m_before = before;
    m_splitter = splitter;
    splitter->setSizes(sizes);
    m_grown = splitter->sizes();
}

void CPaneRoom::GiveBack()
{
    if (m_splitter && m_splitter->sizes() == m_grown)
        m_splitter->setSizes(m_before);
    m_splitter = nullptr;
}
