/*
 * Paints one universe as a grid of channel cells and lays the fixtures of the working patch over
 * it. CellRect derives the geometry from the current widget size and paintEvent reads the patch
 * afresh, so nothing is cached and an edit shows at the next repaint.
 */
#include "patch/universestandin.h"

#include "patch/patchtab.h"

#include <QPainter>

namespace {
const QColor FreeFixture(138, 168, 228);
const QColor MatrixFixture(154, 191, 180);
const QColor GridLine(160, 160, 160);
}

CUniverseStandIn::CUniverseStandIn(int universe, const CPatchTab& tab, QWidget* parent)
    : QWidget(parent)
    , m_universe(universe)
    , m_tab(tab)
{
    setMinimumSize(Columns * 12 + 2, Rows * 12 + 2);
}

QRect CUniverseStandIn::CellRect(int channel) const
{
    // Cells are whole pixels, at least 1, and the remainder becomes an even margin: a width of 400
    // gives 398 / 32 = 12 per cell and a left edge of (400 - 384) / 2 = 8.
    const int width = std::max((this->width() - 2) / Columns, 1);
    const int height = std::max((this->height() - 2) / Rows, 1);
    const int left = (this->width() - width * Columns) / 2;
    const int top = (this->height() - height * Rows) / 2;
    return QRect(
        left + (channel % Columns) * width, top + (channel / Columns) * height, width, height);
}

void CUniverseStandIn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const int channels = m_tab.channelsPerUniverse;
    painter.setPen(GridLine);
    for (int channel = 0; channel < channels; ++channel)
        painter.drawRect(CellRect(channel).adjusted(0, 0, -1, -1));
    QFont font = painter.font();
    font.setPointSize(6);
    painter.setFont(font);
    for (const std::unique_ptr<CPatchItem>& item : m_tab.Working().items) {
        if (item->universe != m_universe)
            continue;
        const QColor fill = item->matrixId >= 0 ? MatrixFixture : FreeFixture;
        // Stored fixtures may pass the universe's end, so only channels that have a cell are
        // filled.
        const int last = std::min(item->lastChannel, channels - 1);
        for (int channel = std::max(item->firstChannel, 0); channel <= last; ++channel)
            painter.fillRect(CellRect(channel).adjusted(1, 1, -1, -1), fill);
        if (item->firstChannel < 0 || item->firstChannel >= channels)
            continue;
        // The first address, and the name across the cells of the fixture's first row.
        QRect label = CellRect(item->firstChannel);
        // First channel 30 and last 40 give a row end of 31, so the name spans two cells.
        const int rowEnd = std::min(last, (item->firstChannel / Columns + 1) * Columns - 1);
        label.setRight(CellRect(rowEnd).right());
        painter.setPen(Qt::black);
        painter.drawText(label.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("%1 %2").arg(item->firstChannel + 1).arg(item->name));
    }
}
