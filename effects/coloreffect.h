#pragma once
// The bases of the colour kinds: what every colour effect shares, and the pixel grid of the
// LED-matrix kinds.

#include "effects/effect.h"
#include "effects/rgbw.h"

#include <QList>

class CColorEffect : public CEffect
{
public:
    CColorEffect(int count, int type, bool cmy, bool white, bool dimmerMode)
        : CEffect(count, type)
        , cmy(cmy ? 1 : 0)
        , white(white ? 1 : 0)
        , dimmerMode(dimmerMode ? 1 : 0)
    {
    }

    // Whether a type code is one of the colour kinds (gradient, sequencer, matrix kinds).
    static bool IsColorType(int type)
    {
        return type == Gradient || type == Sequencer || IsMatrixType(type);
    }

    quint8 cmy = 0; // every selected colour fixture mixes with cyan, magenta and yellow
    quint8 white = 0; // some selected fixture has white: white tracks are computed too
    quint8 dimmerMode = 0; // played on dimmer channels instead of colour channels
    int intensity = 100; // percent applied to every colour track
    int saturation = 0; // percent added to red, green and blue

protected:
    CColorEffect(int count, int type, bool cmy, bool white, bool dimmerMode, CKindKey key)
        : CEffect(count, type, false, key)
        , cmy(cmy ? 1 : 0)
        , white(white ? 1 : 0)
        , dimmerMode(dimmerMode ? 1 : 0)
    {
    }
};

// An effect on the pixels of one LED matrix: count = rows x columns, track y * columns + x is
// pixel (x, y), row 0 at the top.
class CMatrixColorEffect : public CColorEffect
{
public:
    CMatrixColorEffect(
        int rows, int columns, int stepTime, int type, bool cmy, bool white, bool dimmerMode)
        : CColorEffect(qMax(rows, 0) * qMax(columns, 0), type, cmy, white, dimmerMode)
        , rows(qMax(rows, 0))
        , columns(qMax(columns, 0))
        , stepTime(stepTime)
    {
    }

    int rows = 0; // H, pixel height
    int columns = 0; // W, pixel width
    int stepTime = 120; // milliseconds per frame

protected:
    CMatrixColorEffect(int rows, int columns, int stepTime, int type, bool cmy, bool white,
        bool dimmerMode, CKindKey key)
        : CColorEffect(qMax(rows, 0) * qMax(columns, 0), type, cmy, white, dimmerMode, key)
        , rows(qMax(rows, 0))
        , columns(qMax(columns, 0))
        , stepTime(stepTime)
    {
    }
};

// The ten palette colours the sequencer and the matrix animations start with (white 0); the
// third and the ninth are equal.
QList<Rgbw> DefaultEffectColors();
