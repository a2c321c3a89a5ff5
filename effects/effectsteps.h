#pragma once
// OK of the effects window, without the window: the effect bound to the generator becomes
// steps of the current scene or program, one per frame with the effect's fade and hold times,
// each holding the levels the preview showed on that frame. After that the effect is gone and
// the steps are edited and played like any others.
//
// Every track names the fixture and beam it drives; its colour, position or curve bytes go into
// that fixture's record of the step, on the group or channel the preview plays them on.

#include "effects/rgbw.h"

class CEffectGenerator;
class CMatrix;
class CProjectDoc;
class CScene;

namespace EffectSteps {

// Where the steps go: right after the item's current step, else after its last step.
int InsertionIndex(const CScene& item);

// Writes the generator's effect into `item` as steps inserted one after the other from `index`
// on (held within the list), and returns how many were inserted: none for an effect without
// frames, or when a matrix's members with a selected beam are not the selection. With a matrix
// (the selected one, or null) the matrix kinds make one record per member with a selected
// beam; the other kinds one per selected fixture. Records start from the edit bank's levels.
int Write(const CEffectGenerator& generator, const CProjectDoc& doc, CScene& item, int index,
    const CMatrix* matrix, bool dimmerMode);

// The grey a colour plays in dimmer mode: (red + green + blue) / 3.
quint8 Grey(const Rgbw& color);

}
