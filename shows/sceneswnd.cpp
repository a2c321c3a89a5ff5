/*
 * Fills and reads the Jump column of the scenes list. WriteJump puts a jump into a cell as text
 * plus data, the delegate edits that cell, and EditJump turns the data back into the scene's jump.
 */
#include "shows/sceneswnd.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "shows/comboboxdelegate.h"
#include "shows/showtexts.h"

CScenesWnd::CScenesWnd(CProjectDoc& doc, CShowsHost& host, int toolBarCode, QWidget* parent)
    : CItemsWnd(doc, host, false, QColor(180, 180, 255), toolBarCode, parent)
    , m_jumpDelegate(new CComboJumpDelegate(doc, this))
{
    // The view doesn't take ownership of a delegate; this window owns it as its parent.
    m_table->setItemDelegateForColumn(JumpColumn, m_jumpDelegate);
    SetColumnWidths({ { 1, 117 }, { 4, 77 }, { 5, 60 }, { 6, 20 } });
    SetTexts();
}

void CScenesWnd::WriteJump(int row, const CScene* scene)
{
    // A scene without a jump gets a cell without data, which EditJump reads back as neither
    // automatic nor a target.
    auto* cell = new QTableWidgetItem(scene->JumpText());
    if (scene->AutoJump())
        cell->setData(Qt::UserRole, AutoJumpData());
    else if (scene->JumpTarget())
        cell->setData(Qt::UserRole, SceneData(scene->JumpTarget()));
    m_table->setItem(row, JumpColumn, cell);
}

void CScenesWnd::EditJump(int row, CScene* scene)
{
    const QTableWidgetItem* cell = m_table->item(row, JumpColumn);
    // The cell keeps what it means in its data: names may repeat, even the row's own.
    const QVariant data = cell->data(Qt::UserRole);
    const bool autoJump = IsAutoJumpData(data);
    CScene* target = autoJump ? nullptr : SceneOfData(data, m_doc.scenes());
    // A scene chosen as its own target counts as no jump.
    if (target == scene)
        target = nullptr;
    scene->SetJump(autoJump, target, int(m_doc.scenes().indexOf(target)));
}

void CScenesWnd::ClearJump(int row, CScene* scene)
{
    // Nothing to clear: the cell stays as it is.
    if (!scene->AutoJump() && !scene->JumpTarget())
        return;
    scene->ClearJump();
    WriteJump(row, scene);
}

void CScenesWnd::RefreshTriggerCells(CScene* scene)
{
    if (!scene || !scene->HasTrigger())
        return;
    // Filled with the rows whose scenes lost a trigger, so only their Key cells are rewritten.
    QList<int> rows;
    m_doc.ClearTriggerConflicts(scene, rows);
    for (const int row : rows) {
        if (const CScene* other = m_doc.scenes().value(row))
            SetKeyCell(row, other);
    }
}
