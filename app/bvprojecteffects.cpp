// The main window's side of the effects pane: the previewing editor on the tick, the steps
// tables after an edit, and the effect kinds following the selection and the current item.

#include "app/bvproject.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "effects/effectswnd.h"
#include "effects/effectwnd.h"
#include "live/presetswnd.h"
#include "shows/programswnd.h"
#include "shows/sceneswnd.h"
#include "shows/stepswnd.h"

void BVProject::RegisterPreview(CEffectWnd* editor)
{
    SetPreviewEditor(editor);
}

void BVProject::RefreshSteps()
{
    // The steps editor of the current item's kind refills, which shows its current step again
    // in place of the levels the preview left, and its list rewrites the item's duration.
    const CScene* item = m_document->currentItem();
    if (!item || !m_scenesWnd)
        return;
    CItemsWnd* list = item->IsProgram() ? static_cast<CItemsWnd*>(m_programsWnd) : m_scenesWnd;
    (item->IsProgram() ? m_programStepsWnd : m_stepsWnd)->UpdateSteps();
    list->UpdateCurrentDuration();
}

void BVProject::SyncTouchedAndEffects()
{
    if (m_presetsWnd)
        m_presetsWnd->SyncTouched();
    UpdateAvailableEffects();
}

void BVProject::UpdateAvailableEffects()
{
    if (m_effectsWnd)
        m_effectsWnd->UpdateAvailableEffects();
}

void BVProject::StepsWritten()
{
    SetModified();
    const CScene* item = m_document->currentItem();
    if (item && item->IsProgram())
        RefreshSelection();
}
