#pragma once
// The rows of cell colours that the sequencer patterns generate: one row per step, one RGBW
// value per cell. The effect generator copies row f, cell j into frame f of track j.

#include "effects/rgbw.h"

#include <QList>
#include <vector>

class CStepTable
{
public:
    // Frees the old rows and makes count rows of cellCount values, all zero.
    void AllocRows(int count);
    // Fills the rows from the current row counter to the end with the rows before it, read
    // backwards: row t takes row (rowCount - t - 1), so the turning row shows twice.
    void MirrorRows();

    Rgbw* Row(int row) { return m_cells.data() + size_t(row) * size_t(cellCount); }
    const Rgbw* Row(int row) const { return m_cells.data() + size_t(row) * size_t(cellCount); }
    // One cell; nothing is written outside the table.
    void Set(int row, int cell, const Rgbw& value)
    {
        if (row >= 0 && row < rowCount && cell >= 0 && cell < cellCount)
            Row(row)[cell] = value;
    }
    // Palette entry i; black outside the palette.
    Rgbw Color(int index) const { return colors.value(index); }

    int currentRow = 0; // t, the row being generated
    int rowCount = 0;
    int cellCount = 0; // N
    int size = 0; // S, or the halved size for Half wave
    int colorCount = 0; // C, or the wagon length L for Wagons
    int stride = 0; // p, cells the pattern advances per step
    QList<Rgbw> colors; // a copy of the effect's palette

private:
    std::vector<Rgbw> m_cells; // rowCount rows of cellCount values, row after row
};
