#pragma once
// A list item delegate that frames the selected item in the selection colour.

#include <QItemDelegate>

class CBVListItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
};
