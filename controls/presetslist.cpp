/*
 * Keeps a whole preset in the data roles of each list item and turns the current item back into a
 * payload for a caller or a drag. AddPreset and AddImage both go through AddItem, which writes the
 * roles; ItemPayload reads the same roles back, so the two must change together. A drag enters at
 * startDrag and runs in RunDrag, which asks DragPicture for the picture under the cursor.
 */
#include "controls/presetslist.h"

#include "base/bvpaths.h"
#include "controls/bvlistitemdelegate.h"

#include <QDrag>
#include <QMimeData>

QPixmap PresetPicture(const QString& iconFile)
{
    // The name comes from a profile file: only a picture inside the data folder is read.
    const QString file = BVPaths::DataFile(iconFile);
    return file.isEmpty() ? QPixmap() : QPixmap(file);
}

CPresetsList::CPresetsList(int iconSize, QWidget* parent)
    : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(iconSize, iconSize));
    setResizeMode(QListView::Adjust);
    setSpacing(5);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    // A view does not take ownership of its delegate, so the list is made its parent.
    setItemDelegate(new CBVListItemDelegate(this));
}

QListWidgetItem* CPresetsList::AddItem(const QPixmap& picture, int kind, const QString& name,
    const QString& icon, int variant, QRgb color, QRgb color2)
{
    auto* item = new QListWidgetItem(this); // owned by the list
    item->setData(PictureRole, picture);
    item->setData(KindRole, kind);
    item->setData(NameRole, name);
    item->setData(IconRole, icon);
    item->setData(VariantRole, variant);
    // QRgb is unsigned: an opaque red, 0xFFFF0000, is stored as -65536, and the cast in
    // ItemPayload restores the same bits.
    item->setData(ColorRole, int(color));
    item->setData(Color2Role, int(color2));
    item->setIcon(QIcon(picture));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
    return item;
}

void CPresetsList::AddPreset(int kind, const QString& name, const QString& iconFile, int parameter)
{
    QListWidgetItem* item = AddItem(PresetPicture(iconFile), kind, name, iconFile, parameter, 0, 0);
    item->setToolTip(name);
}

void CPresetsList::AddImage(
    const QIcon& icon, const QPixmap& picture, const QString& name, const QString& path)
{
    QListWidgetItem* item = AddItem(picture, PresetKindGobo, name, path, 0, 0, 0);
    // Replaces the icon AddItem made from the picture; PictureRole still holds the picture for
    // drags.
    item->setIcon(icon);
    item->setToolTip(name);
}

BVDrag::CPresetPayload CPresetsList::ItemPayload(const QListWidgetItem& item)
{
    BVDrag::CPresetPayload payload;
    payload.picture = item.data(PictureRole).value<QPixmap>();
    payload.kind = item.data(KindRole).toInt();
    payload.name = item.data(NameRole).toString();
    payload.icon = item.data(IconRole).toString();
    payload.variant = item.data(VariantRole).toInt();
    payload.color = QRgb(item.data(ColorRole).toInt());
    payload.color2 = QRgb(item.data(Color2Role).toInt());
    return payload;
}

bool CPresetsList::CurrentPixmap(BVDrag::CPresetPayload& payload) const
{
    const QListWidgetItem* item = currentItem();
    if (!item)
        return false;
    payload = ItemPayload(*item);
    return true;
}

void CPresetsList::SetIconSize(int size)
{
    setIconSize(QSize(size, size));
}

QPixmap CPresetsList::DragPicture(const QPixmap& picture, QPoint& hotSpot) const
{
    // The centre of the 48 x 48 picture. Other sizes are stretched to that square, so 96 x 48 is
    // squeezed to half its width.
    hotSpot = QPoint(24, 24);
    if (picture.isNull() || picture.size() == QSize(48, 48))
        return picture;
    return picture.scaled(48, 48, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void CPresetsList::startDrag(Qt::DropActions)
{
    RunDrag(true);
}

void CPresetsList::RunDrag(bool clearSelection)
{
    QListWidgetItem* item = currentItem();
    if (!item)
        return;
    if (clearSelection)
        this->clearSelection();
    // Taken by value before exec, which runs an event loop until the drop, so nothing later relies
    // on the item still being there.
    const BVDrag::CPresetPayload payload = ItemPayload(*item);
    QPoint hotSpot;
    const QPixmap picture = DragPicture(payload.picture, hotSpot);
    auto* drag = new QDrag(this); // deleted by Qt when the drag ends
    drag->setMimeData(BVDrag::MakePresetMime(payload));
    drag->setPixmap(picture);
    drag->setHotSpot(hotSpot);
    // The move takes no item out of the list: removing the moved rows is done by the base class's
    // startDrag, which is not called.
    drag->exec(Qt::MoveAction);
}
