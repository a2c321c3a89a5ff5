// The main window's hosts: each answers one part of the program in the main window's terms.

#include "app/mainhosts.h"

#include "app/bvproject.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "core/showoutput.h"
#include "devices/devicemanager.h"
#include "effects/effectswnd.h"
#include "effects/effectwnd.h"
#include "live/presetswnd.h"
#include "patch/fixtureswnd.h"
#include "shows/itemswnd.h"
#include "shows/stepswnd.h"

// The document.

void CMainDocHost::SetModified()
{
    m_window.SetModified();
}

void CMainDocHost::RefreshView()
{
    m_window.RefreshView();
}

void CMainDocHost::RefreshPresetsOrChannels()
{
    m_window.RefreshPresetsOrChannels();
}

void CMainDocHost::RefreshAll()
{
    m_window.RefreshAll();
}

void CMainDocHost::SetViewEditing(bool enabled)
{
    m_window.SetViewEditing(enabled);
}

bool CMainDocHost::ReadViewSettings(C2DViewSettings& settings)
{
    CFixturesWnd* view = m_window.FixturesWindow();
    if (!view)
        return false;
    view->ReadViewSettings(settings);
    return true;
}

void CMainDocHost::SyncTouchedAndEffects()
{
    if (CPresetsWnd* presets = m_window.PresetsWindow())
        presets->SyncTouched();
    m_window.UpdateAvailableEffects();
}

bool CMainDocHost::ProgramsTabCurrent() const
{
    return m_window.IsProgramsTabCurrent();
}

bool CMainDocHost::InStandAloneMode() const
{
    return m_window.IsStandAlone();
}

// Playback.

void CMainPlayHost::BeginPlayMode(bool isProgram, int shownTime)
{
    m_window.BeginPlayMode(isProgram, shownTime);
}

void CMainPlayHost::EndPlayMode()
{
    m_window.EndPlayMode();
}

void CMainPlayHost::ShowPlayTime(int ms)
{
    m_window.ShowPlayTime(ms);
}

void CMainPlayHost::SelectCurrentStep()
{
    if (CStepsWnd* steps = m_window.StepsWindow(m_window.Document()->Player().playingProgram()))
        steps->SelectCurrentStep();
}

void CMainPlayHost::SelectCurrentItem(bool isProgram)
{
    if (CItemsWnd* list = m_window.ListWindow(isProgram))
        list->SelectCurrentItem();
}

// The effects window.

void CMainEffectsHost::RegisterPreview(CEffectWnd* editor)
{
    m_window.SetPreviewEditor(editor);
}

void CMainEffectsHost::EnableEditing(bool on)
{
    m_window.EnableEditing(on);
    if (on) // the editor has closed
        m_window.TakeKeptHandover();
}

void CMainEffectsHost::RefreshSteps()
{
    // The steps editor of the current item's kind refills, which shows its current step again
    // in place of the levels the preview left, and its list rewrites the item's duration.
    const CScene* item = m_window.Document()->currentItem();
    if (!item || !m_window.ListWindow(false))
        return;
    m_window.StepsWindow(item->IsProgram())->UpdateSteps();
    m_window.ListWindow(item->IsProgram())->UpdateCurrentDuration();
}

void CMainEffectsHost::StepsWritten()
{
    m_window.SetModified();
    const CScene* item = m_window.Document()->currentItem();
    if (item && item->IsProgram())
        m_window.RefreshSelection();
}

// The scene and program lists.

void CMainShowsHost::SetModified()
{
    m_window.SetModified();
}

void CMainShowsHost::SetDragSource(int kind, int row)
{
    m_dragKind = kind;
    m_dragRow = row;
}

void CMainShowsHost::RegisterKeyDialog(CMidiLearner* dialog)
{
    m_window.RegisterKeyDialog(dialog);
}

void CMainShowsHost::RefreshSelection()
{
    m_window.RefreshSelection();
}

void CMainShowsHost::UpdateAvailableEffects()
{
    m_window.UpdateAvailableEffects();
}

// The stand-alone page.

void CMainSaPageHost::SetModified()
{
    m_window.SetModified();
}

void CMainSaPageHost::ShowSplashMessage(const QString& text)
{
    m_window.ShowSplashMessage(text);
}

void CMainSaPageHost::CloseSplash()
{
    m_window.CloseSplash();
}

// The 2D window and the add-fixtures write-back.

bool CMainFixturesHost::EngineSuspended() const
{
    return m_window.Output().EngineSuspended();
}

void CMainFixturesHost::SetEngineSuspended(bool suspended)
{
    m_window.Output().SetEngineSuspended(suspended);
    if (!suspended) // the add-fixtures dialog is done with the patch
        m_window.TakeKeptHandover();
}

void CMainFixturesHost::ResetSaChannelCounts()
{
    m_window.Devices().ResetSaChannelCounts();
}

void CMainFixturesHost::RefreshItemList()
{
    // The shown list (programs or scenes) shows its current item again: its steps may name
    // fixtures that moved or left.
    if (CItemsWnd* list = m_window.ShownList())
        list->OnSelChanged();
}

void CMainFixturesHost::RefreshPresetsOrChannels()
{
    m_window.RefreshPresetsOrChannels();
}

void CMainFixturesHost::PatchRewritten()
{
    m_window.FollowPatch();
}

void CMainFixturesHost::PatchReduced()
{
    // The channel map binds the patch as it is now; the palettes forget what they built for
    // fixtures and profiles that may be gone.
    m_window.FollowPatch();
}

void CMainFixturesHost::SetModified()
{
    m_window.SetModified();
}
