#pragma once
// The list editors of the scene and program tables: one choice in the list stores it and
// closes the editor. The cell takes the choice's text, and its item data (which item a name
// stands for) under Qt::UserRole.

#include <QItemDelegate>

class CProjectDoc;

class CComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit CComboBoxDelegate(QObject* parent = nullptr);

    // Selects the entry of the cell (by its item data when it has some, else by its text) and
    // opens the list at once.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(
        QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;

public slots:
    void OnComboChanged(int index);

private:
    // Set while a choice is being stored: the cell's new text is not read back into the list.
    bool m_committing = false;
};

// "Always loop", then "1 Loops" to "255 Loops".
class CComboLoopDelegate : public CComboBoxDelegate
{
    Q_OBJECT

public:
    using CComboBoxDelegate::CComboBoxDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
};

// No jump, "Next", then every other scene of the list, each carrying its scene; none for a
// scene that loops for ever.
class CComboJumpDelegate : public CComboBoxDelegate
{
    Q_OBJECT

public:
    CComboJumpDelegate(const CProjectDoc& doc, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;

private:
    const CProjectDoc& m_doc;
};
