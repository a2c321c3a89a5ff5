#pragma once
// The per-fixture writers: they turn a colour, a pan/tilt pair, a dimmer level or a preset
// value into channel values of one patched fixture, either in a DMX bank (the document's edit
// bank) or in the fixture's record of a step. A group or channel is written when it applies
// to the fixture (CPatchFixture::Applies: bound to no beam or to a selected one).

#include <QtGlobal>

class CDmxBank;
class CPatchFixture;
class CStepFixture;

// Into a bank.
void SetChannelLevel(const CPatchFixture& fixture, CDmxBank& edit, int channel, quint8 value);
void SetColorLevels(const CPatchFixture& fixture, CDmxBank& edit, quint8 red, quint8 green,
    quint8 blue, quint8 white);
void SetPanTiltLevels(const CPatchFixture& fixture, CDmxBank& edit, quint8 pan, quint8 tilt,
    quint8 panFine, quint8 tiltFine);

// Into a step record; the single-group and single-pair forms return whether they applied.
void SetChannelInStep(
    const CPatchFixture& fixture, CStepFixture& record, int channel, quint8 value);
void SetColorInStep(const CPatchFixture& fixture, CStepFixture& record, quint8 red, quint8 green,
    quint8 blue, quint8 white);
bool SetGroupColorInStep(const CPatchFixture& fixture, CStepFixture& record, int group, quint8 red,
    quint8 green, quint8 blue, quint8 white);
void SetPanTiltInStep(const CPatchFixture& fixture, CStepFixture& record, quint8 pan, quint8 tilt,
    quint8 panFine, quint8 tiltFine);
bool SetPairPanTiltInStep(const CPatchFixture& fixture, CStepFixture& record, int pair, quint8 pan,
    quint8 tilt, quint8 panFine, quint8 tiltFine);
void SetDimmerDmxInStep(const CPatchFixture& fixture, CStepFixture& record, quint8 value);
bool SetBeamDimmerDmxInStep(
    const CPatchFixture& fixture, CStepFixture& record, int dimmer, quint8 value);
void SetDimmerLevelInStep(
    const CPatchFixture& fixture, CStepFixture& record, quint8 level, bool master);
