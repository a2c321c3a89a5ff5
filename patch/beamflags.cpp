#include "patch/beamflags.h"

#include "core/projectdoc.h"
#include "profiles/patchfixture.h"

#include <algorithm>

void ClearBeamFlags(CPatchFixture& fixture)
{
    std::fill(fixture.beamSelection.begin(), fixture.beamSelection.end(), false);
}

void SetAllBeamFlags(CPatchFixture& fixture)
{
    std::fill(fixture.beamSelection.begin(), fixture.beamSelection.end(), true);
}

void InvertBeamFlags(CPatchFixture& fixture)
{
    for (bool& flag : fixture.beamSelection)
        flag = !flag;
}

bool AlternateBeamFlags(CPatchFixture& fixture, bool start)
{
    for (bool& flag : fixture.beamSelection) {
        flag = start;
        start = !start;
    }
    return start;
}

bool SetBeamFlag(CPatchFixture& fixture, int beam, bool toggle, bool exclusive)
{
    QList<bool>& flags = fixture.beamSelection;
    if (beam < 0 || beam >= flags.size())
        return false;
    if (toggle) {
        flags[beam] = !flags[beam];
        return flags[beam];
    }
    if (!flags[beam] && exclusive)
        ClearBeamFlags(fixture);
    flags[beam] = true;
    return true;
}

bool BeamFlag(const CPatchFixture& fixture, int beam)
{
    return beam >= 0 && beam < fixture.beamSelection.size() && fixture.beamSelection[beam];
}

bool AnyBeamFlag(const CPatchFixture& fixture)
{
    return CProjectDoc::AnySelected(fixture.beamSelection);
}
