#pragma once
// The 2D pane's Add: the add-fixtures dialog over a working copy of the project's patch, with
// the main window's engine paused meanwhile (so that the matrix editor's preview reaches the
// interfaces), and on OK the write-back and the refreshes the changed patch needs. Cancel
// leaves the project as it was, apart from nothing: the profiles the dialog brought in and no
// fixture uses go again.

class CPatchTab;
class CProjectDoc;
class CSettings;
class CStageLayout;
class CWorkingPatch;
class QWidget;

// What the Add needs of the main window.
class CPatchHost
{
public:
    virtual ~CPatchHost() = default;

    // The engine's pause (the add-fixtures dialog's), kept as it was found.
    virtual bool EngineSuspended() const = 0;
    virtual void SetEngineSuspended(bool suspended) = 0;
    // After a patch change: the stand-alone interfaces count their channels afresh, the shown
    // list (programs or scenes) and the presets or channel map follow, the project is modified.
    virtual void ResetSaChannelCounts() = 0;
    virtual void RefreshItemList() = 0;
    virtual void RefreshPresetsOrChannels() = 0;
    // The patch was rewritten: the channel map binds it afresh and the palettes drop what
    // they built for the old one. By default the presets or channel map only follow.
    virtual void PatchRewritten() { RefreshPresetsOrChannels(); }
    virtual void SetModified() = 0;
};

namespace AddFixtures {
// Runs the dialog modally (through Dialogs()) and, when it is accepted, writes its patch back
// through the layout; true when accepted. The caller has emptied the 2D selection. settings
// (may be null) keeps the saved colours of the dialog's colour pickers.
bool Run(
    CProjectDoc& doc, CPatchHost& host, CStageLayout& layout, CSettings* settings, QWidget* parent);
// The accepted half: the write-back, the view reset (levels to 0, fixtures sorted) and the
// refreshes.
void Accept(CProjectDoc& doc, CWorkingPatch& patch, CPatchHost& host, CStageLayout& layout);
}
