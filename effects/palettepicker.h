#pragma once
// What the palette editors (the sequencer, the matrix animation, the text) share between
// their colour chooser and the effects window's colour picker, and the direction arrow of
// their direction button.

#include "effects/rgbw.h"

#include <QIcon>
#include <QList>

class CColorChooser;
class CColorPicker;

namespace PalettePicker {

// Loads a colour into the picker's colour circle without a signal, the editor's flag set
// meanwhile so that its own slot ignores the change; nothing without a picker.
void ShowInPicker(CColorPicker* picker, const Rgbw& color, bool& settingFlag);
// The colour goes into the palette entry of the chooser's selected box and into that box.
void SetSelectedColor(CColorChooser& chooser, QList<Rgbw>& palette, const Rgbw& color);
// The direction button's arrow: pointing left when the direction flag is set.
QIcon DirectionIcon(bool left);

}
