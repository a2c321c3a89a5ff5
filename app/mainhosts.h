#pragma once
// The main window as each part of the program around it sees it: the document, playback,
// the effects window, the scene and program lists, the stand-alone page and the 2D view each
// ask it through a small interface of their own. Each host below answers one of them in the
// main window's terms; the main window owns them and plugs them in.

#include "core/dochost.h"
#include "core/playhost.h"
#include "effects/effectshost.h"
#include "patch/fixtureshost.h"
#include "shows/sapagehost.h"
#include "shows/showshost.h"

class BVProject;

// What the project document asks: the modified flag, the windows that show its levels and
// selection, and the 2D view's settings and places.
class CMainDocHost : public CDocHost
{
public:
    explicit CMainDocHost(BVProject& window)
        : m_window(window)
    {
    }

    void SetModified() override;
    void RefreshView() override;
    void RefreshPresetsOrChannels() override;
    void RefreshAll() override;
    void SetViewEditing(bool enabled) override;
    bool ReadViewSettings(C2DViewSettings& settings) override;
    void SyncTouchedAndEffects() override;
    bool ProgramsTabCurrent() const override;
    bool InStandAloneMode() const override;

private:
    BVProject& m_window;
};

// What playback tells: the play mode, the time shown and the lists following the item played.
class CMainPlayHost : public CPlayHost
{
public:
    explicit CMainPlayHost(BVProject& window)
        : m_window(window)
    {
    }

    void BeginPlayMode(bool isProgram, int shownTime) override;
    void EndPlayMode() override;
    void ShowPlayTime(int ms) override;
    void SelectCurrentStep() override;
    void SelectCurrentItem(bool isProgram) override;

private:
    BVProject& m_window;
};

// What the effects window asks: the previewing editor on the tick, editing off while an editor
// is open, and the steps tables after an edit.
class CMainEffectsHost : public CEffectsHost
{
public:
    explicit CMainEffectsHost(BVProject& window)
        : m_window(window)
    {
    }

    void RegisterPreview(CEffectWnd* editor) override;
    void EnableEditing(bool on) override;
    void RefreshSteps() override;
    void StepsWritten() override;

private:
    BVProject& m_window;
};

// What the scene and program lists and the steps editors ask. The drag between their tables
// is kept here.
class CMainShowsHost : public CShowsHost
{
public:
    explicit CMainShowsHost(BVProject& window)
        : m_window(window)
    {
    }

    void SetModified() override;
    int DragSourceKind() const override { return m_dragKind; }
    int DragSourceRow() const override { return m_dragRow; }
    void SetDragSource(int kind, int row) override;
    void RegisterKeyDialog(CMidiLearner* dialog) override;
    void RefreshSelection() override;
    void UpdateAvailableEffects() override;

private:
    BVProject& m_window;
    int m_dragKind = DragNone;
    int m_dragRow = -1;
};

// What the stand-alone page asks: the modified flag and the splash a memory write reports on.
class CMainSaPageHost : public CSaPageHost
{
public:
    explicit CMainSaPageHost(BVProject& window)
        : m_window(window)
    {
    }

    void SetModified() override;
    void ShowSplashMessage(const QString& text) override;
    void CloseSplash() override;

private:
    BVProject& m_window;
};

// What the 2D window and the add-fixtures write-back ask: the engine's pause, and the windows
// and interfaces that follow a changed patch.
class CMainFixturesHost : public CFixturesHost
{
public:
    explicit CMainFixturesHost(BVProject& window)
        : m_window(window)
    {
    }

    bool EngineSuspended() const override;
    void SetEngineSuspended(bool suspended) override;
    void ResetSaChannelCounts() override;
    void RefreshItemList() override;
    void RefreshPresetsOrChannels() override;
    void PatchRewritten() override;
    void PatchReduced() override;
    void SetModified() override;

private:
    BVProject& m_window;
};
