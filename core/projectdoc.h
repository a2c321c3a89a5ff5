#pragma once
// The project document: the DMX banks, the patch (patched and detached fixtures, patch cells
// and LED matrices), the project profiles, the scenes and programs, the selection and the
// clipboards, with the editing operations the windows call, and the show player that plays
// it. Its lists are read through const accessors and changed only through its operations,
// which keep its rules: every record is owned by one list (records come in as unique_ptr),
// references to a record are cleared when it is deleted, and edits are refused while it is
// busy (an edit being applied, or a scene playing). It reaches windows only through the
// CDocHost plugged into it.

#include "base/dmxbank.h"
#include "core/dochost.h"
#include "core/showplayer.h"
#include "devices/dmxportconfig.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class CMatrix;
class CPatchFixture;
class CProjectProfile;
class CProjectLoader;
class CProjectReader;
class CProjectWriter;
struct CReadControl;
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
    using CUniverseFlags = std::array<bool, CDmxBank::UniverseCount>;

    // Holds the busy flag over a window's compound edit (a paste, a rebuild after the patch
    // changed), so that edits its refreshes trigger meanwhile are dropped. A scope opened while
    // the document is busy already holds nothing.
    class CBusyScope
    {
    public:
        explicit CBusyScope(CProjectDoc& doc);
        CBusyScope(const CBusyScope&) = delete;
        CBusyScope& operator=(const CBusyScope&) = delete;
        ~CBusyScope();

    private:
        CProjectDoc& m_doc;
        bool m_held = false;
    };

    CProjectDoc();
    CProjectDoc(const CProjectDoc&) = delete;
    CProjectDoc& operator=(const CProjectDoc&) = delete;
    ~CProjectDoc();

    // The windows' side; none (the default) is allowed. Not owned.
    void SetHost(CDocHost* host) { m_host = host; }
    CDocHost* Host() const { return m_host; }
    // The player of the scenes and programs: start, stop, tick, the play states and the live
    // controls.
    CShowPlayer& Player() { return m_player; }
    const CShowPlayer& Player() const { return m_player; }

    // The project file. Load reads the coding the file's content shows; when the file cannot
    // be read, or holds no show, the document stays as it was and errorText says why. Save
    // writes the hex coding a piece at a time through a temporary file, which replaces the old
    // file only once it is whole: a save that fails leaves the old file as it was, and
    // errorText gets the system's reason.
    // A file larger than MaxFileBytes is far larger than any show and is not read.
    static constexpr qint64 MaxFileBytes = qint64(256) << 20;
    bool Load(const QString& path, QString* errorText = nullptr);
    bool Load(QIODevice* device, int coding, QString* errorText = nullptr);
    // Replaces the show by the one the loader read; false, the show untouched and errorText
    // giving the loader's reason, when it read none.
    bool TakeLoaded(CProjectLoader& loader, QString* errorText = nullptr);
    // Told how far a save has come, per mille, after each piece written (on the caller's
    // thread); returning false gives the save up: false, with errorText empty.
    using CSaveProgress = std::function<bool(int perMille)>;
    bool Save(
        const QString& path, QString* errorText = nullptr, const CSaveProgress& progress = {});
    // The file's bytes to a device, in the hex coding or the coding given.
    bool Save(QIODevice* device);
    bool Save(QIODevice* device, int coding, QString* errorText = nullptr,
        const CSaveProgress& progress = {});
    // About how many characters of XML the show's file takes: what a save counts its progress
    // in, and how long it will take.
    qint64 SaveWork() const;
    void WriteProject(CProjectWriter& xml);
    // Reads the XML of a show file into this document, which must be new: the loader's half.
    bool ReadProject(const QByteArray& xml, CReadControl& control, QString* errorText);
    void WriteParams(CProjectWriter& xml);
    // Each reads the section the reader stands on, to its end.
    void ReadParams(CProjectReader& xml);
    // The patched fixtures, or with detached the detached ones.
    void WriteFixturesXml(CProjectWriter& xml, bool detached);
    void ReadFixturesXml(CProjectReader& xml, bool detached);
    void WriteScenes(CProjectWriter& xml, bool programs);
    void ReadScenes(CProjectReader& xml, bool programs);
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

    // The banks: edit (what rendering and editing write) and output (what the interfaces
    // send), universe-major; every write through CDmxBank stays inside them. A universe is
    // mixed into the output bank only while it is active.
    CDmxBank& edit() { return m_edit; }
    const CDmxBank& edit() const { return m_edit; }
    CDmxBank& output() { return m_output; }
    const CDmxBank& output() const { return m_output; }
    const CUniverseFlags& active() const { return m_active; }
    // False, and nothing changed, for a universe outside the banks.
    bool SetUniverseActive(int universe, bool on);

    // The lists, read-only; every list owns its records unless it says otherwise.
    const QList<CScene*>& scenes() const { return m_scenes; }
    const QList<CScene*>& programs() const { return m_programs; }
    const QList<CPatchFixture*>& patched() const { return m_patched; }
    const QList<CPatchFixture*>& detached() const { return m_detached; }
    const QList<CPatchFixture*>& patchCells() const { return m_patchCells; }
    const QList<CMatrix*>& matrices() const { return m_matrices; }
    const QList<CProjectProfile*>& profiles() const { return m_profiles; }
    // Not owned: the profiles adopted while the add-fixtures dialog is open.
    const QList<CProjectProfile*>& newProfiles() const { return m_newProfiles; }
    // Not owned: patched fixtures inverting pan or tilt.
    const QList<CPatchFixture*>& inversions() const { return m_inversions; }
    bool inversionPresent() const { return !m_inversions.isEmpty(); }

    // Profiles. The document takes the profile over; the new-profiles list (which the patch
    // analyses and empties when the add-fixtures dialog closes) gets it too with AdoptNewProfile.
    CProjectProfile* AdoptProfile(std::unique_ptr<CProjectProfile> profile);
    CProjectProfile* AdoptNewProfile(std::unique_ptr<CProjectProfile> profile);
    void ClearNewProfiles() { m_newProfiles.clear(); }
    // The add-fixtures dialog was cancelled: the profiles it brought in that no fixture or
    // matrix uses leave the project and are deleted; the new-profiles list is emptied.
    void DropUnusedNewProfiles();
    QString NewProfileName() const;
    static bool SameNameAndId(const CProjectProfile* profile, const CProjectProfile* other);

    // Patch.
    CPatchFixture* AddPatchFixture(int address, int universe, int identifier, int matrixId,
        const QString& name, CProjectProfile* profile, bool invertPan, bool invertTilt);
    void RemovePatchFixture(CPatchFixture* fixture, bool withMatrix);
    // Changes a patched fixture's pan and tilt inversion, keeping the inversion list.
    void SetInversion(CPatchFixture* fixture, bool invertPan, bool invertTilt);
    int NextDetachedId() const;
    CPatchFixture* FindFixtureById(int id) const;
    // The single-channel cell at a place, made when missing; null outside the banks.
    CPatchFixture* PatchCell(int address, int universe);
    void RemovePatchCell(int index);
    void RemapPatch(const QList<int>& oldUniverses, const QList<int>& oldAddresses,
        const QList<int>& newUniverses, const QList<int>& newAddresses, const QList<int>& counts);
    bool AddressIsFree(int address, int universe) const;
    int UniverseEnd(int universe) const;
    CMatrix* AddMatrix(CProjectProfile* profile, int identifier, int columns, int rows);
    void RemoveMatrix(CMatrix* matrix);
    CMatrix* FindMatrixById(int id) const;
    // Where a fixture or a matrix stands on the 2D scene (its top-left corner), as the 2D view
    // placed it; saved with the project. The show is not marked modified here: the view does
    // that for the moves the user makes, not for placing items of a show it opens.
    void SetPosition(CPatchFixture* fixture, const QPoint& topLeft);
    void SetPosition(CMatrix* matrix, const QPoint& topLeft);
    bool AnyFixtureWithWhite() const;
    // True when a scene, program or clipboard holds records for the fixture (apart from
    // the scene `except`).
    bool IsFixtureHeld(const CPatchFixture* fixture, const CScene* except = nullptr) const;

    // Selection, set by the 2D view: patched fixtures and matrices of the lists (others are
    // left out), each once. Setting it recomputes the selection groups.
    const QList<CPatchFixture*>& selectedFixtures() const { return m_selectedFixtures; }
    const QList<CMatrix*>& selectedMatrices() const { return m_selectedMatrices; }
    void SetSelection(const QList<CPatchFixture*>& fixtures, const QList<CMatrix*>& matrices = {});
    bool SelectionIsMatrixOnly() const;
    static bool AnySelected(const QList<bool>& flags);
    void UpdateSelectionGroups();
    void UpdateProgramGroupStates();
    const std::array<quint8, SelectionGroupCount>& selectionGroups() const
    {
        return m_selectionGroups;
    }
    CPatchFixture* firstSelected() const { return m_firstSelected; }
    CProjectProfile* firstSelectedProfile() const { return m_firstSelectedProfile; }
    const std::array<int, ProgramGroupCount>& programGroupStates() const
    {
        return m_programGroupStates;
    }

    // The 2D view's settings saved with the project.
    const C2DViewSettings& viewSettings() const { return m_viewSettings; }
    void SetViewSettings(const C2DViewSettings& settings) { m_viewSettings = settings; }
    void StoreViewSettings();

    // The interfaces' port configuration kept with the project, one entry per interface.
    const QList<CDmxPortConfig>& dmxConfig() const { return m_dmxConfig; }
    void SetDmxConfig(const QList<CDmxPortConfig>& config) { m_dmxConfig = config; }

    // Edit state. Busy: an edit is being applied or a scene plays; edits are refused. Hold: an
    // effect editor previews; nothing is recorded or played. The channel filters keep the
    // edits of the palettes and faders off colour, dimmer or movement channels while an effect
    // editor drives them.
    bool busy() const { return m_busy || m_player.playing(); }
    bool hold() const { return m_hold; }
    void SetHold(bool hold) { m_hold = hold; }
    bool skipColor() const { return m_skipColor; }
    bool skipDimmer() const { return m_skipDimmer; }
    bool skipMovement() const { return m_skipMovement; }
    void SetChannelFilters(bool skipColor, bool skipDimmer, bool skipMovement);
    bool effectMode() const { return m_effectMode; }
    void EnterEffectMode();
    void LeaveEffectMode();

    // Scenes and programs. Created items are made current; inserted ones are taken over.
    CScene* CreateScene(int position, const QString& name);
    CScene* CreateProgram(int position, const QString& name);
    CScene* InsertScene(int position, std::unique_ptr<CScene> scene);
    CScene* InsertProgram(int position, std::unique_ptr<CScene> scene);
    // Deleting destroys the item (and the detached fixtures only it held); taking hands it to
    // the caller. Either way it stops playing, and every reference to it is cleared. False or
    // null for an index outside the list.
    bool DeleteScene(int index, bool& changed);
    bool DeleteProgram(int index);
    std::unique_ptr<CScene> TakeScene(int index, bool& changed);
    std::unique_ptr<CScene> TakeProgram(int index);
    // Moves an item within its list, keeping every link to it (jumps, the default start
    // scene); it becomes the current item. False, and nothing moved, for a position outside.
    bool MoveScene(int from, int to);
    bool MoveProgram(int from, int to);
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

    // The current item: a scene or program of the lists, or none. An item of neither list
    // is refused (false).
    CScene* currentItem() const { return m_currentItem; }
    bool SetCurrentItem(CScene* item);
    int CurrentSceneIndex() const;
    int CurrentProgramIndex() const;
    void SetCurrentSceneIndex(int index);
    void SetCurrentProgramIndex(int index);

    // The scene that interfaces start with when they play alone (a scene of the list, or
    // none; others are refused), and the index the stand-alone page keeps beside it.
    CScene* defaultStartScene() const { return m_defaultStartScene; }
    int defaultStartIndex() const { return m_defaultStartIndex; }
    bool SetDefaultStartScene(CScene* scene);
    void SetDefaultStartIndex(int index) { m_defaultStartIndex = index; }

    // Clipboards. The document takes the scene or steps over and drops what it held before.
    CScene* sceneClipboard() const { return m_sceneClipboard.get(); }
    const QList<CStep*>& stepClipboard() const { return m_stepClipboard; }
    void SetSceneClipboard(std::unique_ptr<CScene> scene);
    void AddToStepClipboard(std::unique_ptr<CStep> step);
    void ClearStepClipboard();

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

private:
    bool ReadSections(
        const QByteArray& xml, CReadControl& control, int only, bool& ordered, QString* errorText);
    void DeleteDetachedIfFree(const QList<CPatchFixture*>& candidates, const CScene* except);
    void ForgetScene(const CScene* scene);
    std::unique_ptr<CScene> RemoveFromList(QList<CScene*>& list, int index);
    // In a list or the clipboard: owned by the document already.
    bool IsListed(const CScene* scene) const;
    void RemoveRecordsEverywhere(const CPatchFixture* fixture);
    void DropInversion(const CPatchFixture* fixture);
    bool CanEdit() const;
    void NotifySelectionChanged();
    int CellSlot(int universe, int address) const;
    // What the scenes of a list are reckoned at in a save's progress (see SaveWork).
    static qint64 ScenesWork(const QList<CScene*>& list);
    // The fixtures as FindFixtureById finds them, for the records of a whole file.
    QHash<int, CPatchFixture*> FixturesById() const;
    CStep* ReadStep(CProjectReader& xml, CScene* scene, const QHash<int, CPatchFixture*>& fixtures);
    void ReadRecord(const CProjectReader& xml, CScene* scene, CStep* step,
        const QHash<int, CPatchFixture*>& fixtures);

    // Selection edits.
    bool RecordsEdits() const;
    void WriteThrough(const std::function<void(CStep&)>& write);
    // Marks the show modified when the selection edit just made reached edited steps.
    void SetModifiedFlag();
    void SetDrivenChannel(const CPatchFixture& fixture, const CProfileChannel* channel, bool on);

    CDocHost* m_host = nullptr;
    CDmxBank m_edit;
    CDmxBank m_output;
    CUniverseFlags m_active {};
    CScene* m_currentItem = nullptr; // not owned: a scene or program of the lists
    QList<CPatchFixture*> m_inversions; // not owned: patched fixtures inverting pan or tilt
    bool m_busy = false; // an edit is being applied
    bool m_skipColor = false;
    bool m_skipDimmer = false;
    bool m_skipMovement = false;
    bool m_hold = false;
    bool m_effectMode = false;
    int m_defaultStartIndex = -1;
    CScene* m_defaultStartScene = nullptr; // not owned: a scene of the scene list
    std::unique_ptr<CScene> m_sceneClipboard;
    QList<CStep*> m_stepClipboard; // owned
    std::array<quint8, SelectionGroupCount> m_selectionGroups {};
    CPatchFixture* m_firstSelected = nullptr; // not owned
    CProjectProfile* m_firstSelectedProfile = nullptr; // not owned
    std::array<int, ProgramGroupCount> m_programGroupStates {};
    QList<CScene*> m_scenes; // owned
    QList<CScene*> m_programs; // owned
    QList<CPatchFixture*> m_patched; // owned
    QList<CPatchFixture*> m_detached; // owned
    QList<CPatchFixture*> m_patchCells; // owned, also in the cell table
    QList<CMatrix*> m_matrices; // owned
    QList<CPatchFixture*> m_selectedFixtures; // not owned: patched fixtures
    QList<CMatrix*> m_selectedMatrices; // not owned
    QList<CProjectProfile*> m_profiles; // owned
    QList<CProjectProfile*> m_newProfiles; // not owned: profiles added by the patch tab
    QList<CDmxPortConfig> m_dmxConfig;
    C2DViewSettings m_viewSettings;
    std::array<CPatchFixture*, CDmxBank::Size> m_cellTable {}; // not owned: patchCells
    // Last, so that it is made after the banks and lists it plays and goes before them.
    CShowPlayer m_player;
};
