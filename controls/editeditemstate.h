#pragma once
// What the activation toggles and the colour picker need to know of the project document: may
// a press switch a channel's part in the edited item on or off? The document implements this
// interface and installs itself; tests install a fake. With nothing installed there is no
// current item, so the toggles take no presses.

class CEditedItemState
{
public:
    virtual ~CEditedItemState() = default;
    virtual bool HasCurrentItem() const = 0;
    virtual bool IsBusy() const = 0;
    virtual bool CurrentIsProgram() const = 0;
    virtual bool IsHeld() const = 0;
    virtual int CurrentStepCount() const = 0;
};

// Installs the state (not owned; the document keeps it alive), or none for nullptr.
void SetEditedItemState(CEditedItemState* state);
CEditedItemState* EditedItemState();

// True when a toggle press may act: a current item that is a program, a document that is not
// busy, and either recording held or at least one step.
bool ModeTogglesActive();
