/*
 * Fills a step table with one of five moving colour patterns, one row per step. Prepare stores the
 * bounded inputs, AllocRows makes the rows, and a row function then paints the row that currentRow
 * names, taking sizes and colours from the table, so this order must be kept. Where a pattern
 * comes back, MirrorRows runs last, with currentRow just past the last painted row.
 */
#include "effects/fxgenerator.h"

#include "effects/random15.h"
#include "effects/steptable.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// Colour 0 is the background and is skipped: with 4 colours the sequence runs 1, 2, 3, 1, and with
// 1 or 2 it stays at 1.
int CFxGenerator::NextColor(int index, int colorCount)
{
    const int next = (index + 1) % qMax(colorCount, 1);
    return next < 2 ? 1 : next;
}

// Sizes and counts are held at 1 or more here, so that no pattern divides by zero whatever the
// effect holds, and the colours in use never outnumber the palette.
void CFxGenerator::Prepare(
    CStepTable& table, int cells, int size, int colorCount, int stride, const QList<Rgbw>& colors)
{
    table.cellCount = qMax(cells, 0);
    table.size = qMax(size, 1);
    table.colorCount = qBound(1, colorCount, qMax(int(colors.size()), 1));
    table.stride = qMax(stride, 1);
    table.colors = colors;
    table.currentRow = 0;
}

void CFxGenerator::FillRow(CStepTable& table, int row, const Rgbw& value)
{
    if (row >= 0 && row < table.rowCount)
        std::fill(table.Row(row), table.Row(row) + table.cellCount, value);
}

int CFxGenerator::Generate1(CStepTable& table, int cells, int size, int colorCount, int stride,
    bool direction, bool fade, bool loop, bool /*continuous*/, const QList<Rgbw>& colors)
{
    Prepare(table, cells, size, colorCount, stride, colors);
    // The steps that bring the sequence back to its start: size 4, 3 colours and stride 2 give 6,
    // and a step 6 would begin at 12 / 4 = 3, which is colour 0 again.
    const int k = qMax(2, int(qint64(table.size) * table.colorCount / table.stride));
    table.AllocRows(loop ? 2 * k : k);
    for (table.currentRow = 0; table.currentRow < k; ++table.currentRow)
        RainbowRow(table, k, direction, fade);
    if (loop)
        table.MirrorRows();
    return table.rowCount;
}

void CFxGenerator::RainbowRow(CStepTable& table, int baseRows, bool direction, bool fade)
{
    const int t = table.currentRow;
    const int row = direction ? t : baseRows - t - 1;
    const int count = table.colorCount;
    Rgbw* cells = table.Row(row);
    for (int j = 0; j < table.cellCount; ++j) {
        // The whole part of x picks the colour, its fraction how far a fade has gone. With size 4,
        // stride 2, t = 1 and j = 1 it is 0.75: colour 0, three quarters of the way to colour 1.
        const float x = float(qint64(table.stride) * t + j) / float(table.size);
        const int i = int(x);
        const int c = i % count;
        cells[j] = fade
            ? BlendRgbw(1.0f - (x - float(i)), table.Color(c), table.Color((c + 1) % count))
            : table.Color(c);
    }
}

int CFxGenerator::Generate2(CStepTable& table, int cells, int size, int stride, bool direction,
    bool fade, bool loop, bool continuous, const QList<Rgbw>& colors)
{
    if (fade && size < 3)
        size = 2; // a soft band needs a middle and an edge
    Prepare(table, cells, size, 2, stride, colors);
    // A band that enters and leaves must also travel its own length: 10 cells, size 4 and stride 2
    // give 7 rows, but 5 when it wraps. In both cases a further step would equal the first, so the
    // pattern repeats without a jump.
    const int travel = table.cellCount + (continuous ? 0 : table.size);
    const int k = qMax(2, travel / table.stride);
    table.AllocRows(loop ? 2 * k : k);
    for (table.currentRow = 0; table.currentRow < k; ++table.currentRow) {
        if (continuous)
            WaveRowWrapped(table, k, direction, fade);
        else
            WaveRow(table, k, direction, fade);
    }
    if (loop)
        table.MirrorRows();
    return table.rowCount;
}

void CFxGenerator::WaveRow(CStepTable& table, int baseRows, bool direction, bool fade)
{
    const int t = table.currentRow;
    // The band moves up the cells as t grows while the rainbow moves down, so the order is
    // reversed here where RainbowRow keeps it; in both, direction sends the picture toward cell 0.
    const int row = direction ? baseRows - t - 1 : t;
    const int size = table.size;
    const int front = table.stride * t;
    FillRow(table, row, table.Color(0));
    // For size 4 and front 6 the band is cells 2 to 5 with its middle at 4, so the background
    // shares are 1, 0.5, 0 and 0.5.
    const int middle = (front - size + front) / 2;
    const float halfSize = float(qMax(size / 2, 1));
    for (int j = qMax(0, front - size); j < qMin(table.cellCount, front); ++j) {
        table.Row(row)[j] = fade
            ? BlendRgbw(float(std::abs(j - middle)) / halfSize, table.Color(0), table.Color(1))
            : table.Color(1);
    }
}

void CFxGenerator::WaveRowWrapped(CStepTable& table, int baseRows, bool direction, bool fade)
{
    if (table.cellCount < 1)
        return;
    const int t = table.currentRow;
    const int row = direction ? baseRows - t - 1 : t;
    const int size = table.size;
    const int front = table.stride * t;
    FillRow(table, row, table.Color(0));
    const int middle = (front + size + front) / 2;
    const float halfSize = float(qMax(size / 2, 1));
    for (int j = front; j < front + size; ++j) {
        table.Row(row)[j % table.cellCount] = fade
            ? BlendRgbw(float(std::abs(j - middle)) / halfSize, table.Color(0), table.Color(1))
            : table.Color(1);
    }
}

int CFxGenerator::Generate3(CStepTable& table, int cells, int halfSize, int colorCount, int stride,
    bool /*direction*/, bool /*fade*/, bool /*loop*/, bool /*continuous*/,
    const QList<Rgbw>& colors)
{
    Prepare(table, cells, halfSize, colorCount, stride, colors);
    const int n = table.cellCount;
    table.AllocRows(qMax(2, qMax(1, n - 1) / table.stride));
    // An odd count includes the middle cell in the half. With 9 cells and stride 1 there are 8
    // rows, of which 5 are painted before MirrorRows runs.
    const int halfLength = n / 2 + n % 2;
    table.currentRow = 0;
    do {
        HalfWaveRow(table, halfLength, n % 2 == 1);
        ++table.currentRow;
    } while (table.currentRow < table.rowCount && table.stride * table.currentRow < halfLength);
    table.MirrorRows();
    return table.rowCount;
}

void CFxGenerator::HalfWaveRow(CStepTable& table, int halfLength, bool odd)
{
    const int t = table.currentRow;
    const int n = table.cellCount;
    const int p = table.stride;
    // The last step stretches to the end cell even when the stride does not divide the half: half
    // 5 and stride 3 give a reach of 0, then 4.
    const int reach = p * (t + 1) < halfLength ? p * t : halfLength - 1;
    const int middle = n / 2;
    FillRow(table, t, table.Color(0));
    int a = 1;
    int b = NextColor(a, table.colorCount);
    int q = middle;
    for (;;) {
        for (int band = 0; band < table.size; ++band) {
            const Rgbw value
                = BlendRgbw(1.0f - float(band) / float(table.size), table.Color(a), table.Color(b));
            table.Set(t, q, value);
            if (!(odd && t == 0))
                table.Set(t, n - 1 - q, value);
            if (q + 1 > middle + reach)
                return;
            ++q;
        }
        a = NextColor(a, table.colorCount);
        b = NextColor(a, table.colorCount);
    }
}

int CFxGenerator::GenerateRandom(CStepTable& table, int cells, int size, int colorCount,
    bool /*direction*/, bool /*fade*/, bool /*loop*/, bool /*continuous*/,
    const QList<Rgbw>& colors)
{
    Prepare(table, cells, size, colorCount, 1, colors);
    table.AllocRows(40);
    CRandom15 random;
    random.SeedFromClock();
    // Shared by all rows, so the colours carry on: 4 colours and size 2 give 1, 2 in the first row
    // and 3, 1 in the next.
    int cursor = 1;
    for (table.currentRow = 0; table.currentRow < table.rowCount; ++table.currentRow)
        RandomRow(table, random, cursor, table.colorCount);
    return table.rowCount;
}

void CFxGenerator::RandomRow(CStepTable& table, CRandom15& random, int& cursor, int colorCount)
{
    const int t = table.currentRow;
    const int n = table.cellCount;
    FillRow(table, t, table.Color(0));
    if (n < 1)
        return;
    std::vector<bool> used(size_t(n), false);
    for (int lit = 0; lit < table.size; ++lit) {
        int cell = int(random.Next() / double(CRandom15::Max) * n);
        if (cell < 0 || cell >= n)
            cell = 0; // the top draw gives n, which counts as the first cell
        // A cell already lit passes the draw to the next free one. Once all are lit the search
        // ends after n tries and the draw overwrites a cell.
        for (int tried = 0; used[size_t(cell)] && tried < n; ++tried)
            cell = (cell + 1) % n;
        table.Row(t)[cell] = table.Color(cursor);
        used[size_t(cell)] = true;
        cursor = NextColor(cursor, colorCount);
    }
}

int CFxGenerator::Generate5(CStepTable& table, int cells, int size, int wagonLength, int colorCount,
    int stride, bool /*direction*/, bool /*fade*/, bool /*loop*/, bool /*continuous*/,
    const QList<Rgbw>& colors)
{
    Prepare(table, cells, size, colorCount, stride, colors);
    // Saved before the field is reused, as the colour cycle still needs it.
    const int colorsInUse = table.colorCount;
    table.colorCount = qMax(wagonLength, 1); // the table holds the wagon length here
    const int k = qMax(2, table.colorCount / table.stride);
    table.AllocRows(2 * k);
    for (table.currentRow = 0; table.currentRow < k; ++table.currentRow)
        WagonsRow(table, colorsInUse);
    table.MirrorRows();
    return table.rowCount;
}

void CFxGenerator::WagonsRow(CStepTable& table, int colorCount)
{
    const int t = table.currentRow;
    const int n = table.cellCount;
    const int length = table.colorCount;
    const int offset = int(qint64(table.stride) * t % length);
    Rgbw* cells = table.Row(t);
    FillRow(table, t, table.Color(0));
    int wagon = 1;
    int block = 0;
    for (int start = offset; start < n; start = offset + block) {
        // Capping at the length keeps an overhanging wagon inside the half that the mirroring
        // below overwrites, so it never spills into the next block.
        const int painted = qMin(qMin(table.size, n - start), length);
        for (int i = 0; i < painted; ++i)
            cells[start + i] = table.Color(wagon);
        block += length;
        if (block >= n)
            return;
        for (int j = 0; j < length; ++j) {
            // With length 4, size 2 and offset 2, the painted cells 2 and 3 reappear at 5 and 4.
            cells[block + j] = cells[block - 1 - j];
            if (block + j + 1 >= n)
                return;
        }
        block += length;
        wagon = NextColor(wagon, colorCount);
    }
}
