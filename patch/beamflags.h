#pragma once
// The selection of a fixture lives in its beam flags, one per beam of its profile; the 2D view's
// items read and write them through these plain loops. An index outside the list is never
// read or written: a fixture whose flags are out of step with its pictogram (a profile changed
// under it, a damaged file) loses nothing and reads as unselected there.

class CPatchFixture;

void ClearBeamFlags(CPatchFixture& fixture);
void SetAllBeamFlags(CPatchFixture& fixture);
void InvertBeamFlags(CPatchFixture& fixture);
// Flag 0 takes start, flag 1 its negation and so on; returns what the next flag would take.
bool AlternateBeamFlags(CPatchFixture& fixture, bool start);
// With toggle the beam's flag is negated. Otherwise it is set, after clearing every flag of
// the fixture when it was clear and exclusive is set. Returns the beam's flag afterwards
// (false for a beam outside the flags).
bool SetBeamFlag(CPatchFixture& fixture, int beam, bool toggle, bool exclusive);
bool BeamFlag(const CPatchFixture& fixture, int beam);
bool AnyBeamFlag(const CPatchFixture& fixture);
