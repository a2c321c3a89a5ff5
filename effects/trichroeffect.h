#pragma once
// The sequencer effect: a small palette chased over the ordered cells (fixtures, beams or the
// pixels of a matrix taken as one row) in one of five patterns.

#include "effects/coloreffect.h"

class CTrichroEffect : public CColorEffect
{
public:
    enum Mode { Rainbow = 0, Wave = 1, HalfWave = 2, Random = 3, Wagons = 4 };

    // period: milliseconds per step (the editor starts with 120).
    CTrichroEffect(int count, int period, bool cmy, bool white, bool dimmerMode);

    int mode = Rainbow;
    int colorCount = 8; // C: palette entries in use
    int size = 2; // S: cells per band, or lit cells per step for Random
    int period = 120; // milliseconds per step
    quint8 direction = 0; // which way the pattern travels
    quint8 fade = 1; // soft edges between colours
    quint8 loop = 0; // come back: forward, then backward
    quint8 continuous = 0; // Wave only: the band wraps from the last cell to the first
    QList<Rgbw> colors; // always ten; entry 0 is also the background
};
