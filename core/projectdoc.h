#pragma once
// The project document: the DMX banks, the patch (patched and detached fixtures, patch cells
// and LED matrices), the project profiles, the scenes and programs, the selection, the
// clipboards and the live controls, with the editing operations the windows call. It owns
// every record it lists unless a list says otherwise, and reaches windows only through the
// CDocHost plugged into it.

#include "base/dmxbank.h"
#include "core/dochost.h"
#include "core/playhost.h"
#include "core/playstate.h"
#include "core/stepfixture.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class C2DItem;
class CMatrix;
class CPatchFixture;
class CProjectProfile;
class CProjectXml;
class QIODevice;
class CScene;
class CStep;

// The seven colours of the scene list, by position (n mod 7; colour 0 for a negative n).
QColor SceneColorByIndex(int n);

class CProjectDoc
{
public:
    // What the selected fixtures have in common, in the palettes' order.
    enum SelectionGroup {
        SelColor, // all have colour groups
        SelPanTilt, // all have pan/tilt
        SelPresets, // all use the same profile and mode, with preset channels
        SelCmy, // all mix their colours with cyan, magenta and yellow
        SelWhite, // some have white in their colour groups
        Sel16Bit, // some have 16-bit pan/tilt
        SelMasterDimmer, // all have master dimmers
        SelBeamDimmer, // all have beam dimmers
        SelectionGroupCount
    };
    // Whether the first channel of a group is driven by the current item for all selected
    // fixtures (GroupActive), for none (GroupInactive) or for some (GroupMixed).
    enum ProgramGroup {
        GroupRed,
        GroupGreen,
        GroupBlue,
        GroupWhite,
        GroupPan,
        GroupTilt,
        GroupMasterDimmer,
        GroupBeamDimmer,
        ProgramGroupCount
    };
    enum { GroupActive = 0, GroupInactive = 1, GroupMixed = 2 };

    CProjectDoc();
    CProjectDoc(const CProjectDoc&) = delete;
    CProjectDoc& operator=(const CProjectDoc&) = delete;
    ~CProjectDoc();

    // The windows' side; none (the default) is allowed. Not owned.
    void SetHost(CDocHost* host) { m_host = host; }
    CDocHost* Host() const { return m_host; }
    // The main window's play mode and lists, and the live board's buttons; not owned.
    void SetPlayHost(CPlayHost* host) { m_playHost = host; }
    void SetLiveButtons(CLiveButtonsHost* buttons) { m_liveButtons = buttons; }

    // The project file. Load reads the coding the file's content shows; when the file cannot
    // be read, or holds no show, the document stays as it was and errorText says why. Save
    // writes the hex coding through a temporary file, so a save that fails leaves the old
    // file as it was, and errorText gets the system's reason.
    // A file larger than MaxFileBytes is far larger than any show and is not read.
    static constexpr qint64 MaxFileBytes = qint64(256) << 20;
    bool Load(const QString& path, QString* errorText = nullptr);
    bool Load(QIODevice* device, int coding, QString* errorText = nullptr);
    bool Save(const QString& path, QString* errorText = nullptr);
    bool Save(QIODevice* device);
    void WriteProject(CProjectXml& xml);
    void ReadProject(CProjectXml& xml);
    void WriteParams(CProjectXml& xml);
    void ReadParams(CProjectXml& xml);
    // The patched fixtures, or with detached the detached ones.
    void WriteFixturesXml(CProjectXml& xml, bool detached);
    void ReadFixturesXml(CProjectXml& xml, bool detached);
    void WriteScenes(CProjectXml& xml, bool programs);
    void ReadScenes(CProjectXml& xml, bool programs);
    // Jump links as indexes for the file, and back into links after reading.
    void NumberScenes();
    void ResolveJumps();

    // Construction and reset.
    void ResetBanks();
    void ClearAll();
    void Clear();
    void ResetView(bool sort);
    void SortPatchedFixtures();
    // Zeroes the edit-bank levels of every active universe; the flags stay.
    void ClearActiveUniverses();

    // Patch.
    CPatchFixture* AddPatchFixture(int address, int universe, int identifier, int matrixId,
        const QString& name, CProjectProfile* profile, bool invertPan, bool invertTilt,
        C2DItem* item);
    void RemovePatchFixture(CPatchFixture* fixture, bool withMatrix);
    int NextDetachedId() const;
    CPatchFixture* FindFixtureById(int id) const;
    // The single-channel cell at a place, made when missing; null outside the banks.
    CPatchFixture* PatchCell(int address, int universe);
    void RemovePatchCell(int index);
    void RemapPatch(const QList<int>& oldUniverses, const QList<int>& oldAddresses,
        const QList<int>& newUniverses, const QList<int>& newAddresses, const QList<int>& counts);
    bool AddressIsFree(int address, int universe) const;
    int UniverseEnd(int universe) const;
    CMatrix* AddMatrix(
        CProjectProfile* profile, int identifier, int columns, int rows, C2DItem* item);
    void RemoveMatrix(CMatrix* matrix);
    CMatrix* FindMatrixById(int id) const;
    bool AnyFixtureWithWhite() const;
    // True when a scene, program or clipboard holds records for the fixture (apart from
    // the scene `except`).
    bool IsFixtureHeld(const CPatchFixture* fixture, const CScene* except = nullptr) const;

    // Selection.
    bool SelectionIsMatrixOnly() const;
    static bool AnySelected(const QList<bool>& flags);
    void UpdateSelectionGroups();
    void UpdateProgramGroupStates();

    // Profiles and the 2D view.
    QString NewProfileName() const;
    static bool SameNameAndId(const CProjectProfile* profile, const CProjectProfile* other);
    void StoreViewSettings();
    void EnterEffectMode();
    void LeaveEffectMode();

    // Scenes and programs.
    CScene* CreateScene(int position, const QString& name);
    CScene* CreateProgram(int position, const QString& name);
    void InsertScene(int position, CScene* scene);
    void InsertProgram(int position, CScene* scene);
    bool DeleteScene(int index, bool& changed, bool destroy);
    bool DeleteProgram(int index, bool destroy);
    void ReleaseSceneFixtures(CScene* scene);
    CScene* SceneByName(const QString& name) const;
    QString UniqueSceneName(const QString& name) const;
    QString UniqueProgramName(const QString& name) const;
    void ClearTriggerConflicts(CScene* scene, QList<int>& changed);
    int LiveSceneCount() const;
    int LiveProgramCount() const;
    CScene* MemorySceneWithSteps(int n) const;
    CScene* NonMemorySceneWithSteps(int n) const;
    int MemorySceneCount() const;
    int MemorySceneNumber(const CScene* scene) const;
    QColor SceneColor(const CScene* scene) const;
    int CurrentSceneIndex() const;
    int CurrentProgramIndex() const;
    void SetCurrentSceneIndex(int index);
    void SetCurrentProgramIndex(int index);

    // Clipboards. The document takes the scene or steps and drops what it held before.
    void SetSceneClipboard(CScene* scene);
    void AddToStepClipboard(CStep* step);
    void ClearStepClipboard();

    // Playback, driven by the main window's tick: Tick plays every play state forward by
    // dt milliseconds into the edit bank, MixOutput makes the output bank from it. Stops
    // are queued and carried out at the start of the next tick.
    bool StartScene(bool isProgram, bool asExtra);
    void QueueStop(CScene* scene, bool stopAll);
    void Tick(int dt);
    void MixOutput();
    void JumpToNextScene(CScene* scene, bool isProgram, bool liveOnly);
    void JumpToPreviousScene(CScene* scene, bool isProgram, bool liveOnly);
    void JumpToTargetScene(CScene* scene, bool isProgram, bool liveOnly);
    // A time scaled by the live speed (only while the live board plays).
    int AdjustBySetting(int ms) const;
    CLiveRender LiveControls() const;
    CPlayState* MainPlayState() const { return m_mainPlay.get(); }
    // The programs playing beside the main scene, in the order they play.
    QList<CPlayState*> ExtraPlayStates() const;

    // Levels set on the selected fixtures: written into the edit bank and, while steps of
    // the current item are edited, into every edited step.
    void ApplyPreset(int channel, quint8 value);
    void ApplyColor(quint8 red, quint8 green, quint8 blue, quint8 white);
    void ApplyPanTilt(quint8 pan, quint8 tilt, quint8 panFine, quint8 tiltFine);
    // The edit bank only: no step is written and the project stays unmodified.
    void ApplyPosition(quint8 pan, quint8 tilt, quint8 panFine, quint8 tiltFine);
    void ApplyDimmerPreset(quint8 level, bool beamDimmers);
    // Which colour component (0 red .. 3 white) or pan/tilt component (0 pan, 1 tilt) of the
    // selected fixtures the program being edited drives.
    void SetColorMode(int component, bool on);
    void SetPanTiltMode(int component, bool on);
    void ApplyToSelection(bool white, bool centre, bool beamDimmers);
    void ReleaseSelectionChannel(int channel);

    // Editing the edit bank.
    void ShowCurrentStep(bool render);
    void SetChannel(CPatchFixture* fixture, int channel, quint8 value);
    void SetDmx(int universe, int address, quint8 value);
    void ClearDmxChannel(int universe, int address);
    void ReleaseChannel(CPatchFixture* fixture, int channel);

    CScene* currentItem = nullptr; // not owned: a scene or program of the lists
    bool inversionPresent = false;
    QList<CPatchFixture*> inversions; // not owned: patched fixtures inverting pan or tilt
    bool playing = false;
    bool playingProgram = false; // the item started from its list is a program
    bool stopPending = false;
    bool stopAllPending = false; // a queued stop also ends the programs beside the scene
    QList<CScene*> stopQueue; // not owned; null stands for the main scene
    bool paused = false;
    bool busy = false; // an edit or a scene is being applied: edits are refused
    bool skipColor = false;
    bool skipDimmer = false;
    bool skipMovement = false;
    bool hold = false; // an effect editor previews: nothing is recorded or played
    bool effectMode = false;
    int speed = 50;
    int dimmer = 50;
    bool liveOn = false;
    bool beamOn = false;
    bool blackout = false;
    bool colorOverride = false;
    quint8 overrideRed = 0;
    quint8 overrideGreen = 0;
    quint8 overrideBlue = 0;
    quint8 overrideWhite = 0;
    int defaultStartIndex = -1;
    CScene* defaultStartScene = nullptr; // not owned: a scene of the scene list
    CScene* sceneClipboard = nullptr; // owned
    QList<CStep*> stepClipboard; // owned
    std::array<bool, CDmxBank::UniverseCount> active {};
    CDmxBank edit;
    CDmxBank output;
    CDmxBank fadeTarget;
    std::array<quint8, SelectionGroupCount> selectionGroups {};
    CPatchFixture* firstSelected = nullptr; // not owned
    CProjectProfile* firstSelectedProfile = nullptr; // not owned
    std::array<int, ProgramGroupCount> programGroupStates {};
    QList<CScene*> scenes; // owned
    QList<CScene*> programs; // owned
    QList<CPatchFixture*> patched; // owned
    QList<CPatchFixture*> detached; // owned
    QList<CPatchFixture*> patchCells; // owned, also in the cell table
    QList<CMatrix*> matrices; // owned
    QList<CPatchFixture*> selectedFixtures; // not owned: patched fixtures
    QList<CMatrix*> selectedMatrices; // not owned
    QList<CProjectProfile*> profiles; // owned
    QList<CProjectProfile*> newProfiles; // not owned: profiles added by the patch tab
    QStringList dmxConfig;
    C2DViewSettings viewSettings;

private:
    bool LoadParsed(CProjectXml& xml, QString* errorText);
    void DeleteDetachedIfFree(const QList<CPatchFixture*>& candidates, const CScene* except);
    void ForgetScene(const CScene* scene);
    void RemoveRecordsEverywhere(const CPatchFixture* fixture);
    bool CanEdit() const;
    int CellSlot(int universe, int address) const;
    CStep* ReadStep(CProjectXml& xml, CScene* scene);

    // Selection edits.
    bool RecordsEdits() const;
    void WriteThrough(const std::function<void(CStep&)>& write);
    void SetModifiedFlag();
    void SetDrivenChannel(const CPatchFixture& fixture, const CProfileChannel* channel, bool on);

    // Playback.
    void PlaySceneTick(CPlayState* play, int dt);
    void PlayLiveTick(CPlayState* play, int dt, bool asProgram);
    void EndOfLiveScene(CScene& scene, bool asProgram);
    void StepFade(CPlayState& play, const CStep& step);
    void Crossfade(CPlayState& play, const CStep& step, float r);
    void CrossfadeScene(const CPlayState& play, float r);
    void CrossfadeProgram(const CPlayState& play, const CStep& step, float r);
    void BlendFixture(
        const CPatchFixture& fixture, const CPlayState& play, float r, bool onlyActive);
    void FadeChannel(int universe, int address, const CPlayState& play, float r, bool onlyActive);
    void RunStopQueue();
    bool StopScene(CScene* scene);
    void SwitchPlayingScene(CScene* old, bool isProgram, bool liveOnly);
    void JumpBy(CScene* scene, bool isProgram, bool liveOnly, int direction);
    void ApplyBeamOn();
    void CopyUniverses(CPlayState& play) const;
    CPlayState* ReplaceMainPlayState(CScene* scene);
    void Retire(std::unique_ptr<CPlayState> play);
    void RetireExtra(const CScene* scene);
    void ShowPlayTime(int ms);
    void SelectCurrentStep();
    void EndPlayState();

    CDocHost* m_host = nullptr;
    CPlayHost* m_playHost = nullptr;
    CLiveButtonsHost* m_liveButtons = nullptr;
    std::unique_ptr<CPlayState> m_mainPlay;
    std::vector<std::unique_ptr<CPlayState>> m_extraPlays;
    // Play states ended during a tick live on until the next one, so that a tick walking
    // the programs never meets a deleted one.
    std::vector<std::unique_ptr<CPlayState>> m_retired;
    std::array<CPatchFixture*, CDmxBank::Size> m_cellTable {}; // not owned: patchCells
};
