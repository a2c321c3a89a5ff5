#include "profileeditor/profileslist.h"

#include "controls/bvlistitemdelegate.h"
#include "controls/dragpayload.h"

#include <QDrag>
#include <QMimeData>

CProfilesList::CProfilesList(QWidget* parent)
    : QListWidget(parent)
{
    // A static list (its entries stay where they are, and nothing is dropped on it) first:
    // setting the movement switches dragging off again.
    setMovement(QListView::Static);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new CBVListItemDelegate(this));
}

void CProfilesList::AddProfile(const QString& name, const QString& file)
{
    auto* item = new QListWidgetItem(name, this); // owned by the list
    item->setData(NameRole, name);
    item->setData(FileRole, file);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
}

QMimeData* CProfilesList::CurrentMime() const
{
    const QListWidgetItem* item = currentItem();
    if (!item)
        return nullptr;
    return BVDrag::MakeProfileMime(
        { item->data(NameRole).toString(), item->data(FileRole).toString() });
}

void CProfilesList::startDrag(Qt::DropActions)
{
    QMimeData* mime = CurrentMime();
    if (!mime)
        return;
    static const QPixmap picture(":/BVProject/Images/Icons/DragProfile.png");
    auto* drag = new QDrag(this); // deleted by Qt when the drag ends
    drag->setMimeData(mime);
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    drag->exec(Qt::MoveAction);
}
