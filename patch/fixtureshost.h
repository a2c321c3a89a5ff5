#pragma once
// What the 2D window asks of the main window around it: what the add-fixtures dialog's
// write-back asks (the engine's pause while the dialog is open, the windows that follow the
// rewritten patch), and the palettes and channel map following fixtures the view removed. The
// main window implements it; without one (tests) nothing is asked and Add is not offered.

#include "patch/addfixtures.h"

class CFixturesHost : public CPatchHost
{
public:
    // Fixtures were removed: the palettes and the channel map follow the patch.
    virtual void PatchReduced() = 0;
};
