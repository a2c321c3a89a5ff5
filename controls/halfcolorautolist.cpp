/*
 * Builds the list's single item from a fixed picture, with white in both colour fields. It passes
 * 1 where CHalfColorList passes 0, which tells the two items' data apart.
 */
#include "controls/halfcolorautolist.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/controlpaint.h"
#include "controls/halfcolorlist.h"

CHalfColorAutoList::CHalfColorAutoList(QWidget* parent)
    : CColorsList(48, false, parent)
{
    const QRgb white = QColor(Qt::white).rgb();
    QListWidgetItem* item = AddItem(ControlPicture(":/BVProject/Images/Icons/HalfColor.png"),
        PresetKindTwoColors, UiText(Txt::HalfColor), QString(), 1, white, white);
    item->setToolTip(UiText(Txt::HalfColorAuto));
    SetupHalfColorList(*this);
}
