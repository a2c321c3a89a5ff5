#pragma once
// What the scene and program lists and the steps editors ask of the main window around them.
// The main window implements it; the tests give a small stand-in.

class CMidiLearner;

class CShowsHost
{
public:
    // What is being dragged between the scene and program tables.
    enum DragKind { DragNone = 0, DragScene = 1, DragProgram = 2 };

    virtual ~CShowsHost() = default;

    // The project has changed since it was last saved.
    virtual void SetModified() = 0;
    // The drag source: a kind and the item's position in its list (-1 for none).
    virtual int DragSourceKind() const = 0;
    virtual int DragSourceRow() const = 0;
    virtual void SetDragSource(int kind, int row) = 0;
    // The open key dialog, which then receives the MIDI input; null when it has closed.
    virtual void RegisterKeyDialog(CMidiLearner* dialog) = 0;
    // The windows that show the current item's fixtures follow a new current program or its
    // first or last step.
    virtual void RefreshSelection() = 0;
    // The effects window offers the effect kinds that fit the current item.
    virtual void UpdateAvailableEffects() = 0;
};
