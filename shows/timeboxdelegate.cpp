/*
 * Carries a time between a cell's text and its editor. The time shown on opening is kept as a
 * property of the editor itself, so the delegate holds no state and setModelData can tell whether
 * anything was edited.
 */
#include "shows/timeboxdelegate.h"

#include "controls/bvtimeedit.h"
#include "core/scene.h"
#include "core/step.h"

namespace {
// The time the editor was given, to tell an edit from a mere opening.
const char* const ShownTime = "bvShownTime";
}

CTimeBoxDelegate::CTimeBoxDelegate(QObject* parent)
    : QItemDelegate(parent)
{
}

QWidget* CTimeBoxDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return new CBVTimeEdit(parent, true);
}

void CTimeBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* timeEdit = static_cast<CBVTimeEdit*>(editor);
    QTime time;
    if (!ReadMinutesText(index.data(Qt::EditRole).toString(), time))
        time = QTime(0, 0);
    timeEdit->SetTime(time);
    // Read back from the editor, since it may hold another time than it was given; comparing with
    // that one would rewrite an untouched cell.
    timeEdit->setProperty(ShownTime, timeEdit->GetTime());
}

void CTimeBoxDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* timeEdit = static_cast<CBVTimeEdit*>(editor);
    const QTime time = timeEdit->GetTime();
    if (time == timeEdit->property(ShownTime).toTime())
        return;
    model->setData(index, MinutesText(TimeFieldMs(time)), Qt::EditRole);
}

void CTimeBoxDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}
