#pragma once
// An edited-item state set field by field, installed for the life of the object.

#include "controls/editeditemstate.h"

struct CFakeEditedItem : CEditedItemState
{
    CFakeEditedItem() { SetEditedItemState(this); }
    ~CFakeEditedItem() override { SetEditedItemState(nullptr); }
    bool HasCurrentItem() const override { return hasItem; }
    bool IsBusy() const override { return busy; }
    bool CurrentIsProgram() const override { return program; }
    bool IsHeld() const override { return held; }
    int CurrentStepCount() const override { return steps; }

    // A program with one step: the toggles act.
    bool hasItem = true;
    bool busy = false;
    bool program = true;
    bool held = false;
    int steps = 1;
};
