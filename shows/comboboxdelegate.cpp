/*
 * Makes a table cell editable through a drop-down that opens at once and closes with the first new
 * choice. A subclass builds the entries in createEditor, then setEditorData selects the cell's
 * entry and connects the change signal. OnComboChanged answers that signal by committing, which
 * runs setModelData, and by closing the editor.
 */
#include "shows/comboboxdelegate.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "shows/showtexts.h"

#include <QComboBox>

CComboBoxDelegate::CComboBoxDelegate(QObject* parent)
    : QItemDelegate(parent)
{
}

void CComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Storing the choice changes the model, and the view may then load the open editor again;
    // without this return the list would pop up once more in the middle of the commit.
    if (m_committing)
        return;
    auto* combo = static_cast<QComboBox*>(editor);
    const QVariant data = index.data(Qt::UserRole);
    const int entry = data.isValid() ? combo->findData(data)
                                     : combo->findText(index.data(Qt::EditRole).toString(),
                                         Qt::MatchExactly | Qt::MatchCaseSensitive);
    // No match gives -1, which leaves the box without a selection.
    combo->setCurrentIndex(entry);
    combo->showPopup();
    // Connected after the entry is set, so that the first selection does not count as a choice;
    // loading the editor twice still leaves one connection.
    connect(combo, &QComboBox::currentIndexChanged, this, &CComboBoxDelegate::OnComboChanged,
        Qt::UniqueConnection);
}

void CComboBoxDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* combo = static_cast<QComboBox*>(editor);
    // Text and item data in one change, so that the table reports the cell once.
    model->setItemData(
        index, { { Qt::EditRole, combo->currentText() }, { Qt::UserRole, combo->currentData() } });
}

void CComboBoxDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

void CComboBoxDelegate::OnComboChanged(int)
{
    auto* combo = qobject_cast<QComboBox*>(sender());
    if (!combo)
        return;
    m_committing = true;
    emit commitData(combo);
    emit closeEditor(combo);
    m_committing = false;
}

QWidget* CComboLoopDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    // The entry's position equals its loop count, 0 being the endless loop.
    for (int count = 0; count <= MaxLoops; ++count)
        combo->addItem(LoopCountText(count));
    return combo;
}

CComboJumpDelegate::CComboJumpDelegate(const CProjectDoc& doc, QObject* parent)
    : CComboBoxDelegate(parent)
    , m_doc(doc)
{
}

QWidget* CComboJumpDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QList<CScene*>& scenes = m_doc.scenes();
    const int row = index.row();
    // A loop count of 0 never ends, so there is no jump to edit and a null editor keeps the cell
    // closed.
    if (row < 0 || row >= scenes.size() || scenes[row]->LoopCount() == 0)
        return nullptr;
    auto* combo = new QComboBox(parent);
    combo->addItem(QString());
    combo->addItem(UiText(Txt::Next), AutoJumpData());
    for (CScene* scene : scenes) {
        if (scene != scenes[row])
            combo->addItem(scene->Name(), SceneData(scene));
    }
    return combo;
}
