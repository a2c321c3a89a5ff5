/*
 * Lets the base class draw the item, then lays a frame over it if it is selected.
 */
#include "controls/bvlistitemdelegate.h"

#include "controls/controlpaint.h"

#include <QPainter>

void CBVListItemDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QItemDelegate::paint(painter, option, index);
    if (!(option.state & QStyle::State_Selected))
        return;
    const QRect& r = option.rect;
    painter->save();
    painter->setPen(QPen(ControlColors::Highlight, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    // The pen reaches one pixel to each side of the line, so the insets keep the whole frame
    // inside the item and off its neighbours.
    painter->drawRect(
        QRect(QPoint(r.left() + 3, r.top() + 1), QPoint(r.right() - 3, r.bottom() - 2)));
    painter->restore();
}
