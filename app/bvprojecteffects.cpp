// The main window's side of the effects pane: the previewing editor on the tick, the steps
// tables after an edit, and the effect kinds following the selection and the current item.

#include "app/bvproject.h"
#include "app/placeholderwnd.h"
#include "app/presetsstandin.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "effects/effectswnd.h"
#include "effects/effectwnd.h"

void BVProject::RegisterPreview(CEffectWnd* editor)
{
    SetPreviewEditor(editor);
}

void BVProject::RefreshSteps()
{
    // The steps tables are stand-ins: the current step is shown again, which replaces the
    // levels the preview left.
    for (CPlaceholderWnd* window : { m_stepsWnd, m_programStepsWnd }) {
        if (window)
            window->update();
    }
    m_document->ShowCurrentStep(true);
}

void BVProject::SyncTouchedAndEffects()
{
    if (m_presetsWnd)
        m_presetsWnd->SyncTouched(*m_document);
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
    if (item && item->isProgram)
        RefreshSelection();
}
