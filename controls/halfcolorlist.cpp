/*
 * Holds one two-colour item and keeps its picture and data in step with the selector.
 * SetCurrentColor only emits; the item changes when both colours come back through
 * OnColorsChanged.
 */
#include "controls/halfcolorlist.h"

#include "base/uitext.h"
#include "base/uitextnames.h"

void SetupHalfColorList(CPresetsList& list)
{
    list.setFrameShape(QFrame::NoFrame);
    list.setFixedSize(80, 80);
    // The theme colour is the window colour of the palette the list inherits.
    list.viewport()->setBackgroundRole(QPalette::Window);
}

CHalfColorList::CHalfColorList(QWidget* parent)
    : CColorsList(48, false, parent)
{
    const QColor red(255, 0, 0), blue(0, 0, 255);
    QListWidgetItem* item = AddItem(HalfColorPicture(red, blue), PresetKindTwoColors,
        UiText(Txt::HalfColor), QString(), 0, red.rgb(), blue.rgb());
    item->setToolTip(UiText(Txt::HalfColor));
    SetupHalfColorList(*this);
}

void CHalfColorList::SetCurrentColor(const QColor& color)
{
    emit currentColorChanged(color);
}

void CHalfColorList::OnColorsChanged(const QColor& color1, const QColor& color2)
{
    QListWidgetItem* item = currentItem();
    // With no current item the colours are dropped here and the item keeps its old look.
    if (!item)
        return;
    const QPixmap picture = HalfColorPicture(color1, color2);
    item->setData(PictureRole, picture);
    item->setIcon(QIcon(picture));
    // The colour is stored as a signed int with the same bits: opaque red, 0xFFFF0000, becomes
    // -65536.
    item->setData(ColorRole, int(color1.rgb()));
    item->setData(Color2Role, int(color2.rgb()));
}
