/*
 * Allocates zeroed rows and mirrors finished ones: with 8 rows and the counter at 4, row 4 copies
 * row 3.
 */
#include "effects/steptable.h"

#include <algorithm>

void CStepTable::AllocRows(int count)
{
    rowCount = qMax(count, 0);
    cellCount = qMax(cellCount, 0);
    m_cells.assign(size_t(rowCount) * size_t(cellCount), Rgbw {});
}

void CStepTable::MirrorRows()
{
    for (int t = qMax(currentRow, 0); t < rowCount; ++t) {
        const Rgbw* from = Row(rowCount - t - 1);
        std::copy(from, from + cellCount, Row(t));
    }
}
