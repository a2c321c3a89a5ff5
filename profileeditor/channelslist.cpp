/*
 * Fills an icon list with channel types and offers the current one either directly through
 * CurrentType or as a drag payload. Each entry carries its type and picture as item data, so later
 * steps never go back to the type table or the image files. CurrentMime builds on CurrentType, and
 * startDrag on both.
 */
#include "profileeditor/channelslist.h"

#include "controls/bvlistitemdelegate.h"
#include "controls/dragpayload.h"
#include "profiles/profilechannel.h"

#include <QDrag>
#include <QMimeData>

namespace {

const char* const ChannelsFolder = ":/BVProject/Images/Channels/";

// The palette's order; Pan, Red and Cyan stand for their groups.
const int PaletteTypes[]
    = { 7, 15, 25, 28, 31, 32, 18, 1, 13, 16, 14, 8, 12, 9, 10, 11, 5, 6, 19, 20, 21, 0 };

// Red, cyan and pan get the picture and tip of their group here, while the type stored in the
// entry stays the single one. Other types take both from the channel type functions.
void GroupLook(int type, QString& file, QString& tip)
{
    switch (type) {
    case ChannelRed:
        file = "RGB.png";
        tip = "RGB";
        break;
    case ChannelCyan:
        file = "CMY.png";
        tip = "CMY";
        break;
    case ChannelPan:
        file = "XY.png";
        tip = "Pan / Tilt";
        break;
    default:
        file = ChannelTypeIconFile(type, QString());
        tip = ChannelTypeName(type);
        break;
    }
}

}

CChannelsList::CChannelsList(QWidget* parent)
    : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(24, 24));
    setResizeMode(QListView::Adjust);
    setItemDelegate(new CBVListItemDelegate(this));
    setMaximumHeight(42);
    setSpacing(5);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    for (int type : PaletteTypes)
        AddEntry(type);
}

void CChannelsList::AddEntry(int type)
{
    QString file, tip;
    GroupLook(type, file, tip);
    const QPixmap picture(ChannelsFolder + file);
    auto* item = new QListWidgetItem(QIcon(picture), QString(), this); // owned by the list
    // Kept beside the icon so that CurrentType can return the pixmap itself, which serves as both
    // payload picture and drag image.
    item->setData(PictureRole, picture);
    item->setData(TypeRole, type);
    item->setToolTip(tip);
    // Without the editable and drop flags, an entry can't be renamed or take a drop on itself.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
}

bool CChannelsList::CurrentType(QPixmap& icon, int& type) const
{
    const QListWidgetItem* item = currentItem();
    if (!item)
        return false;
    icon = item->data(PictureRole).value<QPixmap>();
    type = item->data(TypeRole).toInt();
    return true;
}

QMimeData* CChannelsList::CurrentMime() const
{
    BVDrag::CChannelPayload payload;
    if (!CurrentType(payload.picture, payload.type))
        return nullptr;
    return BVDrag::MakeChannelMime(payload);
}

void CChannelsList::startDrag(Qt::DropActions)
{
    // Built first, so that without a current entry no drag begins. Past this check the CurrentType
    // call below is sure to succeed.
    QMimeData* mime = CurrentMime();
    if (!mime)
        return;
    // Removes the highlight but leaves the current item in place, so the picture can still be read
    // from it.
    clearSelection();
    QPixmap picture;
    int type = 0;
    CurrentType(picture, type);
    auto* drag = new QDrag(this); // deleted by Qt when the drag ends
    // The drag takes ownership of the payload, so it must not be deleted here.
    drag->setMimeData(mime);
    drag->setPixmap(picture);
    // Holds the picture by its middle: one of 24 by 24 pixels has the pointer at (12, 12).
    drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    drag->exec(Qt::MoveAction);
}
