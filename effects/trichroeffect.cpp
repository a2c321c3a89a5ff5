/*
 * Constructs the sequencer effect; settings beyond period and palette keep their header defaults.
 */
#include "effects/trichroeffect.h"

CTrichroEffect::CTrichroEffect(int count, int period, bool cmy, bool white, bool dimmerMode)
    : CColorEffect(count, Sequencer, cmy, white, dimmerMode, CKindKey())
    , period(period)
    , colors(DefaultEffectColors())
{
}
