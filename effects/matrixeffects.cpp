#include "effects/matrixeffects.h"

CMatrixAnimEffect::CMatrixAnimEffect(
    int rows, int columns, int stepTime, bool cmy, bool white, bool dimmerMode)
    : CMatrixColorEffect(rows, columns, stepTime, MatrixAnim, cmy, white, dimmerMode)
    , colors(DefaultEffectColors())
{
}

CMatrixGifEffect::CMatrixGifEffect(
    int rows, int columns, int stepTime, bool cmy, bool white, bool dimmerMode)
    : CMatrixColorEffect(rows, columns, stepTime, MatrixGif, cmy, white, dimmerMode)
{
}

CMatrixMediaEffect::CMatrixMediaEffect(
    int rows, int columns, int stepTime, bool cmy, bool white, bool dimmerMode)
    : CMatrixColorEffect(rows, columns, stepTime, MatrixMedia, cmy, white, dimmerMode)
{
}

CMatrixTextEffect::CMatrixTextEffect(int rows, int columns, int stepTime, bool cmy, bool white,
    bool dimmerMode, const QString& text, const QFont& font, int horizontalOffset,
    int verticalOffset, int direction, const Rgbw& textColor, const Rgbw& backgroundColor)
    : CMatrixColorEffect(rows, columns, stepTime, MatrixText, cmy, white, dimmerMode)
    , text(text)
    , font(font)
    , horizontalOffset(horizontalOffset)
    , verticalOffset(verticalOffset)
    , direction(direction)
    , textColor(textColor)
    , backgroundColor(backgroundColor)
{
}
