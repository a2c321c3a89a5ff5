#pragma once
// What the 2D window asks of the main window around it: the engine's pause while the
// add-fixtures dialog is open, and the windows that follow the patch after it changed. The
// main window implements it; without one (tests) nothing is asked.

class CFixturesHost
{
public:
    virtual ~CFixturesHost() = default;

    // The tick plays nothing while the engine is suspended.
    virtual bool EngineSuspended() const = 0;
    virtual void SetEngineSuspended(bool suspended) = 0;
    // Fixtures were removed: the palettes and the channel map follow the patch.
    virtual void PatchReduced() = 0;
    // The add-fixtures dialog changed the patch: the palettes, the channel map, the interfaces'
    // stand-alone channel counts and the scene or program list follow it.
    virtual void PatchRewritten() = 0;
};
