/*
 * Changes a fixture's beam flags, either by copying the whole list, editing it and setting it
 * back, or one flag at a time after a range check.
 */
#include "patch/beamflags.h"

#include "core/projectdoc.h"
#include "profiles/patchfixture.h"

void ClearBeamFlags(CPatchFixture& fixture)
{
    fixture.SetAllBeams(false);
}

void SetAllBeamFlags(CPatchFixture& fixture)
{
    fixture.SetAllBeams(true);
}

void InvertBeamFlags(CPatchFixture& fixture)
{
    QList<bool> flags = fixture.BeamSelection();
    for (bool& flag : flags)
        flag = !flag;
    fixture.SetBeamSelection(flags);
}

// Three beams from true become on, off, on and return false, so a following fixture can carry on
// the pattern; an empty list returns start unchanged.
bool AlternateBeamFlags(CPatchFixture& fixture, bool start)
{
    QList<bool> flags = fixture.BeamSelection();
    for (bool& flag : flags) {
        flag = start;
        start = !start;
    }
    fixture.SetBeamSelection(flags);
    return start;
}

bool SetBeamFlag(CPatchFixture& fixture, int beam, bool toggle, bool exclusive)
{
    if (beam < 0 || beam >= fixture.BeamSelection().size())
        return false;
    const bool wasOn = fixture.BeamSelection()[beam];
    if (toggle) {
        fixture.SetBeamSelected(beam, !wasOn);
        return !wasOn;
    }
    // Clicking a beam that is already on keeps the other beams selected.
    if (!wasOn && exclusive)
        ClearBeamFlags(fixture);
    fixture.SetBeamSelected(beam, true);
    return true;
}

bool BeamFlag(const CPatchFixture& fixture, int beam)
{
    return beam >= 0 && beam < fixture.BeamSelection().size() && fixture.BeamSelection()[beam];
}

bool AnyBeamFlag(const CPatchFixture& fixture)
{
    return CProjectDoc::AnySelected(fixture.BeamSelection());
}
