#pragma once
// The "Patch" page of the add-fixtures dialog. It holds a working copy of the project's whole
// patch (CWorkingPatch), shows the ten universes, and places new fixtures of one profile: a
// run of N fixtures from a universe and first channel (Patch), or an LED matrix laid out in the
// matrix editor (Matrix). The profile comes from the profile being edited on the dialog's
// profile page ("Patch the current profile") or from a file of the "Profiles" library ("Patch
// from the list"). Nothing reaches the project before the dialog is accepted: the 2D pane then
// takes the working patch (TakeWorkingPatch) and writes it back (patchwriteback.h).
//
// The free-channel, fit and id rules are the GUI-free helpers of patchoccupancy.h and
// patchids.h; the selection and move operations are what the universe grids call.

#include "patch/patchoccupancy.h"
#include "patch/workingpatch.h"
#include "profileeditor/patchpage.h"

#include <QList>
#include <memory>

class CAddFixturesDlg;
class CDipSwitchCtrl;
class CMatrixDlg;
class CPatchWnd;
class CProfilesList;
class CProjectDoc;
class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolBar;

class CPatchTab : public CPatchPage
{
    Q_OBJECT
public:
    enum Mode { CurrentProfileMode = 0, ListMode = 1 };

    // doc is the project's document (not owned), which takes the profiles brought in from the
    // library; the main window passes 512 channels per universe.
    CPatchTab(CProjectDoc& doc, int channelsPerUniverse, QWidget* parent = nullptr);
    ~CPatchTab() override;

    // The dialog whose patch page this is (not owned); given once it exists.
    void AttachDialog(CAddFixturesDlg* dialog) { m_dialog = dialog; }

    // CPatchPage
    QString Name() const override;
    void SetName(const QString& name) override;
    bool IsPatched() const override { return m_editedProfileInUse; }
    void PatchEditedProfile() override;
    void SetCurrentProfile(const QString& name) override;
    void ClearCurrentProfile() override;
    void ProfileFileWritten(const QString& file) override;
    void Refresh() override;

    // Loading and hand-over.
    void AddPatchedFixture(CPatchFixture* fixture);
    void AddPatchedMatrix(CMatrix* matrix);
    CWorkingPatch& Working() { return *m_working; }
    const CWorkingPatch& Working() const { return *m_working; }
    // The working patch, for the write-back; the tab is left with an empty one. A move still
    // in conflict goes home first.
    std::unique_ptr<CWorkingPatch> TakeWorkingPatch();

    // Free channels and fits, over the items of the working patch.
    CPatchOccupancy Occupancy() const;
    CPatchItem* FixtureAt(int universe, int channel) const;
    bool IsChannelFree(int universe, int channel) const;
    bool IsRangeFree(int universe, int first, int count) const;
    // No channel of the item is held by another, unselected item of that universe.
    bool IsPlaceFree(int universe, const CPatchItem& item) const;
    int CountFit(int first, int count, int universe) const;

    // Identifiers and names.
    void AssignFreeId(CPatchItem& item);
    void NameFixture(CPatchItem& item, const QString& baseName);
    void NextFreeMatrixId(CPatchGroup& group);
    int FreeIdBlock(const CPatchGroup& group) const;

    // The selection, kept with each selected item's first channel and universe before the
    // current move (patchtabselect.cpp).
    bool IsSelected(const CPatchItem* item) const;
    void AddToSelection(CPatchItem* item);
    void RemoveFromSelection(CPatchItem* item);
    void RemoveFromSelectionAt(int index);
    void ClearSelection();
    void SelectFixture(CPatchItem* item, bool ctrl, bool shift, bool fromClick);
    void DragFixtures(int universe, int delta);
    // The move goes on in universe k: the selected items take it (the grid hands the gesture
    // over).
    void MoveDragToUniverse(int k);
    int TabAt(const QPoint& point) const;
    void RestoreDraggedFixtures(int universe);
    void AcceptDraggedFixtures();

    // The placing choice.
    void FillUniverses();
    void RefreshFirstChannels();
    void RefreshFixtureCounts();
    void UpdateActions();
    int ShownUniverse() const;
    void ShowUniverse(int universe);
    // Repaints the universe grids.
    void RepaintGrids();
    // The grid of a universe; null outside the ten.
    CPatchWnd* Grid(int universe) const;
    // The grids forget the fixtures being dragged in (another profile was chosen).
    void FreeDragFixtures();

    // The editing commands (patchcommands.cpp). Every deletion of items goes through
    // DeleteItems, which also takes them out of their matrix, the selection and the clipboard.
    void DeleteItems(const QList<CPatchItem*>& doomed);
    // The ids of the selection after the Assign IDs dialog, in selection order.
    void ApplyIds(const QList<int>& ids);
    // The editing commands as the toolbar and the grids' context menu offer them.
    QAction* CopyAction() const { return m_copyAction; }
    QAction* PasteAction() const { return m_pasteAction; }
    QAction* RenameAction() const { return m_renameAction; }
    QAction* RemoveAction() const { return m_removeAction; }
    QAction* ImportAction() const { return m_importAction; }
    QAction* UpdateAction() const { return m_updateAction; }
    QAction* AssignIdsAction() const { return m_assignIdsAction; }
    QAction* EditAction() const { return m_editAction; }

    // The profile to patch (patchtabprofiles.cpp).
    bool PrepareProfile(QString& baseName);
    void CreateFixtureOfProfile();
    // The library folder shown, relative to the program's folder.
    const QString& Folder() const { return m_folder; }

    // The placing choice and the profile it patches.
    // CurrentProfileMode or ListMode (the plain name is the enum's).
    int CurrentMode() const { return m_mode; }
    // The profile new fixtures take (not owned): the edited, list or project profile; null
    // when none is chosen.
    CProjectProfile* ProfileToPatch() const { return m_profileToPatch; }
    // The profile read from the file chosen in the list; null when none is.
    CProjectProfile* ListProfile() const { return m_listProfile.get(); }
    // The selection in selection order, with each item's first channel and universe before
    // the current move (parallel lists); the items copied by Copy.
    const QList<CPatchItem*>& Selection() const { return m_selection; }
    const QList<int>& SavedFirstChannels() const { return m_savedFirstChannels; }
    const QList<int>& SavedUniverses() const { return m_savedUniverses; }
    const QList<CPatchItem*>& Clipboard() const { return m_clipboard; }

    // The page's controls, for tests and the manual's pictures to drive as a user would.
    QComboBox* UniverseCombo() const { return m_universeCombo; }
    QComboBox* FirstChannelCombo() const { return m_firstChannelCombo; }
    QComboBox* NumberCombo() const { return m_numberCombo; }
    QPushButton* MatrixButton() const { return m_matrixButton; }
    QPushButton* PatchButton() const { return m_patchButton; }
    QLabel* ManufacturerLabel() const { return m_manufacturerLabel; }
    QComboBox* ManufacturerCombo() const { return m_manufacturerCombo; }
    CProfilesList* ProfileList() const { return m_profileList; }
    QTabWidget* UniverseTabs() const { return m_universeTabs; }
    QRadioButton* CurrentRadio() const { return m_currentRadio; }
    QRadioButton* ListRadio() const { return m_listRadio; }
    QLineEdit* NameEdit() const { return m_nameEdit; }

public slots:
    void OnNameEdited(const QString& text);
    void OnTabChanged(int index);
    void OnUniverseChanged(int index);
    void On1stChanChanged(int index);
    void OnNbFixtChanged(int index);
    void OnManufacturerChanged(int index);
    void OnImportProfile();
    void OnSelProfileChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void OnSelProfileDblClicked(QListWidgetItem* item);
    void OnRadioCurrent();
    void OnRadioList();
    void OnPatch();
    void OnMatrix();
    void Copy();
    void Paste();
    void Rename();
    void Remove();
    void AssignIDs();
    void EditMatrix();
    void UpdateSelectionProfiles();
    void ImportProfileFromSelection();

private:
    void CreateActions();
    QWidget* BuildChoice();
    QWidget* BuildLibrary();
    QWidget* BuildUniverses();
    void SetMode(int newMode);
    void ResetNumberCombo();
    // The matrix editor's cells as a new matrix of the working patch.
    void AddMatrixFromEditor(const CMatrixDlg& editor, const QString& baseName);
    void ReadListProfile(const QString& path);
    // The profile list: the files of the shown folder, in name order ignoring case.
    void ListFolderFiles();
    // The list read again from the folder, its current entry kept without reloading it.
    void RefreshLibrary();

    int m_channelsPerUniverse;
    bool m_filling = false; // the combos are being refilled: their signals change nothing
    bool m_editedProfileInUse = false;
    bool m_listProfilePending = false;
    bool m_switching = false;
    QString m_folder;
    int m_mode = CurrentProfileMode;
    QComboBox* m_universeCombo;
    QComboBox* m_firstChannelCombo;
    QComboBox* m_numberCombo;
    QPushButton* m_matrixButton;
    QPushButton* m_patchButton;
    QPushButton* m_importButton;
    QLabel* m_manufacturerLabel;
    QComboBox* m_manufacturerCombo;
    CProfilesList* m_profileList;
    QToolBar* m_toolBar;
    CDipSwitchCtrl* m_addressPicture;
    QTabWidget* m_universeTabs;
    QList<QWidget*> m_grids; // grid k shows universe k
    CProjectProfile* m_profileToPatch = nullptr; // not owned: the edited, list or project profile
    std::unique_ptr<CProjectProfile> m_listProfile; // read from the file chosen in the list
    QRadioButton* m_currentRadio;
    QRadioButton* m_listRadio;
    QLineEdit* m_nameEdit;
    QList<int> m_savedFirstChannels; // parallel to the selection
    QList<int> m_savedUniverses; // parallel to the selection
    QList<CPatchItem*> m_selection; // not owned: items of the working patch
    QList<CPatchItem*> m_clipboard; // not owned: items of the working patch

    QAction* m_copyAction = nullptr;
    QAction* m_pasteAction = nullptr;
    QAction* m_renameAction = nullptr;
    QAction* m_removeAction = nullptr;
    QAction* m_importAction = nullptr;
    QAction* m_updateAction = nullptr;
    QAction* m_assignIdsAction = nullptr;
    QAction* m_editAction = nullptr;
    CProjectDoc& m_doc;
    CAddFixturesDlg* m_dialog = nullptr; // not owned: the dialog this page belongs to
    std::unique_ptr<CWorkingPatch> m_working;
    // The project copy of the list profile made for the current choice in the list, so that
    // fixtures never take the list profile itself, whichever way the page was turned.
    CProjectProfile* m_listCopy = nullptr; // not owned: the document's
};
