#pragma once
// Edits a time cell of the steps table and of the scene and program lists ("mm'm' ss's' zzz")
// with a time editor of minutes, seconds and milliseconds.

#include <QItemDelegate>

class CTimeBoxDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit CTimeBoxDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // The cell changes only when the time was changed in the editor, so that opening and
    // closing the editor on a time it cannot show (an hour or more) keeps the time.
    void setModelData(
        QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
};
