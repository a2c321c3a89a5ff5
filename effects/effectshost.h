#pragma once
// What the effects window asks of the windows around it: the main window (its tick, its
// editing actions, the steps tables) and the palettes' colour and pan/tilt panels. They
// implement these and plug them into the effects window; until then it asks nobody.

class CColorPicker;
class CEffectWnd;

class CEffectsHost
{
public:
    virtual ~CEffectsHost() = default;

    // The editor whose preview the tick runs instead of the engine; null for none.
    virtual void RegisterPreview(CEffectWnd* editor) = 0;
    // The main window's editing actions and the 2D view, off while an editor is open.
    virtual void EnableEditing(bool on) = 0;
    // The steps table of the scenes page, or of the programs page when a program is current,
    // shows the current item again.
    virtual void RefreshSteps() = 0;
    // OK wrote steps into the current item: the project is modified and, for a program, the
    // palettes show the channels it now drives. RefreshSteps follows.
    virtual void StepsWritten() { }
};

class CPalettePanels
{
public:
    virtual ~CPalettePanels() = default;

    // The colour panel being shown, null when none is: the colour editors edit their colours
    // with it.
    virtual CColorPicker* ColorPanel() const = 0;
    virtual void ShowColorPanel() = 0;
    virtual void HideColorPanel() = 0;
    virtual void ShowPanTiltPanel() = 0;
    virtual void HidePanTiltPanel() = 0;
};
