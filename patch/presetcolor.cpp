/*
 * Clamps the white level to 0 to 255 before mixing in its grey.
 */
#include "patch/presetcolor.h"

#include "controls/colormath.h"

#include <algorithm>

QColor PresetColor(const QColor& color, int white)
{
    const int level = std::clamp(white, 0, 255);
    return MixColors(color, QColor(level, level, level), true);
}
