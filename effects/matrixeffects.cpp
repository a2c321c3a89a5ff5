/*
 * Sets up the four matrix effects, each handing the colour effect base its own kind constant and
 * an empty kind key; settings not given here keep the defaults of the class.
 */
#include "effects/matrixeffects.h"

CMatrixAnimEffect::CMatrixAnimEffect(
    int rows, int columns, int stepTime, bool cmy, bool white, bool dimmerMode)
    : CMatrixColorEffect(rows, columns, stepTime, MatrixAnim, cmy, white, dimmerMode, CKindKey())
    , colors(DefaultEffectColors())
{
}

CMatrixGifEffect::CMatrixGifEffect(
    int rows, int columns, int stepTime, bool cmy, bool white, bool dimmerMode)
    : CMatrixColorEffect(rows, columns, stepTime, MatrixGif, cmy, white, dimmerMode, CKindKey())
{
}

CMatrixMediaEffect::CMatrixMediaEffect(
    int rows, int columns, int stepTime, bool cmy, bool white, bool dimmerMode)
    : CMatrixColorEffect(rows, columns, stepTime, MatrixMedia, cmy, white, dimmerMode, CKindKey())
{
}

// The parameters carry the names of the members: in text(text) the outer name is the member and
// the inner one the argument. The arguments replace the defaults of the class, white text
// included.
CMatrixTextEffect::CMatrixTextEffect(int rows, int columns, int stepTime, bool cmy, bool white,
    bool dimmerMode, const QString& text, const QFont& font, int horizontalOffset,
    int verticalOffset, int direction, const Rgbw& textColor, const Rgbw& backgroundColor)
    : CMatrixColorEffect(rows, columns, stepTime, MatrixText, cmy, white, dimmerMode, CKindKey())
    , text(text)
    , font(font)
    , horizontalOffset(horizontalOffset)
    , verticalOffset(verticalOffset)
    , direction(direction)
    , textColor(textColor)
    , backgroundColor(backgroundColor)
{
}
