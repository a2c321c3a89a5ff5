#pragma once
// What playback tells the windows around the document: the main window with its scene,
// program and steps lists, and the live board's scene and program buttons. The windows
// implement these and plug them into the show player (doc.Player()); while none is plugged in,
// playback runs without telling anyone, so the engine is driven and tested without any window.

class CScene;

class CPlayHost
{
public:
    virtual ~CPlayHost() = default;

    // A scene or program started from its list: editing is switched off until EndPlayMode.
    virtual void BeginPlayMode(bool isProgram, int shownTime) = 0;
    // Editing is switched on again and the time display shows 0.
    virtual void EndPlayMode() = 0;
    // The playing time display shows ms (a multiple of 40).
    virtual void ShowPlayTime(int ms) = 0;
    // The steps table selects the step being played.
    virtual void SelectCurrentStep() = 0;
    // The programs list (isProgram) or the scenes list selects the document's current item.
    virtual void SelectCurrentItem(bool isProgram) = 0;
};

class CLiveButtonsHost
{
public:
    virtual ~CLiveButtonsHost() = default;

    // The playing mark of the scene buttons (programs clear) or program buttons moves from
    // one item to another.
    virtual void MarkPlaying(bool programs, CScene* from, CScene* to) = 0;
    // The item stopped: its mark goes (every mark of the scene buttons).
    virtual void UnmarkPlaying(bool programs, CScene* item) = 0;
};
