/*
 * Fills a preset list with plain colours: a ready palette when asked for, otherwise only what
 * AddColor is given. Each item carries a picture, an RGB value and a tooltip made from the same
 * colour, and SetCurrentColor renews them together so that they keep matching.
 */
#include "controls/colorslist.h"

#include "base/uitext.h"
#include "base/uitextnames.h"

#include <QPainter>

namespace {

QString ColorTip(const QColor& color)
{
    return QString("R:%1 G:%2 B:%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

}

CColorsList::CColorsList(int iconSize, bool standardColors, QWidget* parent)
    : CPresetsList(iconSize, parent)
{
    if (!standardColors)
        return;
    const int levels[] = { 255, 216, 178, 140, 102, 64 };
    // grey, red, magenta, blue, cyan, green, yellow: which of red, green and blue each carries
    const int families[][3] = { { 1, 1, 1 }, { 1, 0, 0 }, { 1, 0, 1 }, { 0, 0, 1 }, { 0, 1, 1 },
        { 0, 1, 0 }, { 1, 1, 0 } };
    // Gives 42 items, six consecutive levels per family; magenta at level 178 is 178, 0, 178.
    for (const auto& family : families) {
        for (int level : levels)
            AddColor(QColor(family[0] * level, family[1] * level, family[2] * level));
    }
    setFixedWidth(240);
    setCurrentRow(0);
}

QPixmap CColorsList::ColorPicture(const QColor& color)
{
    QPixmap picture(48, 48);
    picture.fill(color);
    return picture;
}

QPixmap CColorsList::HalfColorPicture(const QColor& color1, const QColor& color2)
{
    QPixmap picture(48, 48);
    QPainter painter(&picture);
    // The two halves cover the whole picture, which matters because a new pixmap starts with
    // undefined content.
    painter.fillRect(0, 0, 24, 48, color1);
    painter.fillRect(24, 0, 24, 48, color2);
    return picture;
}

void CColorsList::AddColor(const QColor& color)
{
    QListWidgetItem* item = AddItem(
        ColorPicture(color), PresetKindColor, UiText(Txt::Color), QString(), 0, color.rgb(), 0);
    item->setToolTip(ColorTip(color));
}

void CColorsList::SetCurrentColor(const QColor& color)
{
    QListWidgetItem* item = currentItem();
    if (!item)
        return;
    const QPixmap picture = ColorPicture(color);
    item->setData(PictureRole, picture);
    item->setIcon(QIcon(picture));
    // The RGB value has an opaque alpha in its top byte, so it turns negative as an int; the bits
    // stay the same.
    item->setData(ColorRole, int(color.rgb()));
    item->setToolTip(ColorTip(color));
}

QPixmap CColorsList::DragPicture(const QPixmap& picture, QPoint& hotSpot) const
{
    // Holds the picture by its centre while it is dragged.
    hotSpot = QPoint(picture.width() / 2, picture.height() / 2);
    return picture;
}

void CColorsList::startDrag(Qt::DropActions)
{
    RunDrag(false);
}
