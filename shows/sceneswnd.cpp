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
    m_table->setItemDelegateForColumn(JumpColumn, m_jumpDelegate);
    SetColumnWidths({ { 1, 117 }, { 4, 77 }, { 5, 60 }, { 6, 20 } });
    SetTexts();
}

void CScenesWnd::WriteJump(int row, const CScene* scene)
{
    auto* cell = new QTableWidgetItem(scene->JumpText());
    if (scene->jumpTarget && !scene->autoJump)
        cell->setData(Qt::UserRole, SceneData(scene->jumpTarget));
    m_table->setItem(row, JumpColumn, cell);
}

void CScenesWnd::EditJump(int row, CScene* scene)
{
    const QTableWidgetItem* cell = m_table->item(row, JumpColumn);
    scene->autoJump = cell->text() == UiText(Txt::Next);
    // The cell keeps the scene it names: names may repeat, even the row's own.
    CScene* target
        = scene->autoJump ? nullptr : SceneOfData(cell->data(Qt::UserRole), m_doc.scenes());
    scene->jumpTarget = target != scene ? target : nullptr;
    scene->jumpIndex = int(m_doc.scenes().indexOf(scene->jumpTarget));
}

void CScenesWnd::ClearJump(int row, CScene* scene)
{
    if (!scene->autoJump && !scene->jumpTarget)
        return;
    scene->autoJump = false;
    scene->jumpTarget = nullptr;
    scene->jumpIndex = -1;
    WriteJump(row, scene);
}

void CScenesWnd::RefreshTriggerCells(CScene* scene)
{
    if (!scene || !scene->HasTrigger())
        return;
    QList<int> rows;
    m_doc.ClearTriggerConflicts(scene, rows);
    for (const int row : rows) {
        if (const CScene* other = m_doc.scenes().value(row))
            SetKeyCell(row, other);
    }
}
