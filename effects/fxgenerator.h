#pragma once
// The five sequencer patterns. Each generation stores its inputs and a copy of the palette in
// the step table, replaces the rows (all zero), fills them and returns the row count (at
// least 2). N cells, S size, C colours in use, p stride (cells per step).

#include "effects/rgbw.h"

#include <QList>

class CRandom15;
class CStepTable;

class CFxGenerator
{
public:
    // "Rainbow": each of the C first colours fills S cells; k steps move the sequence once
    // through S * C cells. Loop plays it back.
    static int Generate1(CStepTable& table, int cells, int size, int colorCount, int stride,
        bool direction, bool fade, bool loop, bool continuous, const QList<Rgbw>& colors);
    // "Wave": a band of S cells of colour 1 crosses the background colour 0, entering and
    // leaving, or wrapping round with continuous.
    static int Generate2(CStepTable& table, int cells, int size, int stride, bool direction,
        bool fade, bool loop, bool continuous, const QList<Rgbw>& colors);
    // "Half wave": bands of the colours 1 to C-1 grow from the middle to both ends and shrink
    // back. halfSize is S / 2 (at least 1); the four flags play no part.
    static int Generate3(CStepTable& table, int cells, int halfSize, int colorCount, int stride,
        bool direction, bool fade, bool loop, bool continuous, const QList<Rgbw>& colors);
    // "Random": 40 steps, each lighting S cells in the colours 1 to C-1; seeded from the
    // millisecond of the clock's time of day. The flags play no part.
    static int GenerateRandom(CStepTable& table, int cells, int size, int colorCount,
        bool direction, bool fade, bool loop, bool continuous, const QList<Rgbw>& colors);
    // "Wagons": wagons of S cells slide inside blocks of 2 * wagonLength cells, the second half
    // of each block mirroring the first, and come back. The flags play no part.
    static int Generate5(CStepTable& table, int cells, int size, int wagonLength, int colorCount,
        int stride, bool direction, bool fade, bool loop, bool continuous,
        const QList<Rgbw>& colors);

    // The colour after index i among the colours 1 to C-1 (1 when the count leaves no other).
    static int NextColor(int index, int colorCount);

private:
    static void Prepare(CStepTable& table, int cells, int size, int colorCount, int stride,
        const QList<Rgbw>& colors);
    static void RainbowRow(CStepTable& table, int baseRows, bool direction, bool fade);
    static void WaveRow(CStepTable& table, int baseRows, bool direction, bool fade);
    static void WaveRowWrapped(CStepTable& table, int baseRows, bool direction, bool fade);
    static void HalfWaveRow(CStepTable& table, int halfLength, bool odd);
    static void RandomRow(CStepTable& table, CRandom15& random, int& cursor, int colorCount);
    static void WagonsRow(CStepTable& table, int colorCount);
    static void FillRow(CStepTable& table, int row, const Rgbw& value);
};
