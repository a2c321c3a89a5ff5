/*
 * Stateless helpers that carry one palette colour into the controls that show it and pick the
 * arrow picture for a direction flag.
 */
#include "effects/palettepicker.h"

#include "controls/colorchooser.h"
#include "controls/colorcircle.h"
#include "controls/colorpicker.h"

namespace PalettePicker {

void ShowInPicker(CColorPicker* picker, const Rgbw& color, bool& settingFlag)
{
    if (!picker || !picker->Wheel())
        return;
    settingFlag = true;
    picker->Wheel()->SetColor(color.data(), true);
    settingFlag = false;
}

void SetSelectedColor(CColorChooser& chooser, QList<Rgbw>& palette, const Rgbw& color)
{
    const int box = chooser.Selected();
    // With no box selected, or one past the palette's end, the palette is left alone.
    if (box >= 0 && box < palette.size())
        palette[box] = color;
    chooser.SetColor(color.data());
}

QIcon DirectionIcon(bool left)
{
    return QIcon(left ? QStringLiteral(":/BVProject/Images/Icons/DirLeft.png")
                      : QStringLiteral(":/BVProject/Images/Icons/DirRight.png"));
}

}
