/*
 * Supplies the starting palette by value, so an effect may change its own list without touching
 * another's.
 */
#include "effects/coloreffect.h"

QList<Rgbw> DefaultEffectColors()
{
    return { MakeRgbw(0, 57, 229), MakeRgbw(0, 229, 229), MakeRgbw(76, 254, 121),
        MakeRgbw(191, 255, 127), MakeRgbw(255, 197, 25), MakeRgbw(255, 25, 25),
        MakeRgbw(255, 0, 255), MakeRgbw(0, 128, 128), MakeRgbw(76, 254, 121),
        MakeRgbw(76, 121, 254) };
}
