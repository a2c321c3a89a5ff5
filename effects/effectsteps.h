#pragma once
// OK of the effects window, without the window: the effect bound to the generator becomes
// steps of the current scene or program, one per frame with the effect's fade and hold times,
// each holding the levels the preview showed on that frame. After that the effect is gone and
// the steps are edited and played like any others.
//
// Every track names the fixture and beam it drives; its colour, position or curve bytes go into
// that fixture's record of the step, on the group or channel the preview plays them on.

#include "effects/rgbw.h"

#include <memory>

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

class CWriter;

// Write done a slice at a time, so that a long effect leaves the window answering: the steps
// are built apart from the item, against a copy of the channels it drives, and Land inserts
// them all at once. A conversion dropped before it lands leaves the item as it was. The
// generator, the document and the item must not change until then.
class CConversion
{
public:
    CConversion(const CEffectGenerator& generator, const CProjectDoc& doc, CScene& item, int index,
        const CMatrix* matrix, bool dimmerMode);
    CConversion(const CConversion&) = delete;
    CConversion& operator=(const CConversion&) = delete;
    ~CConversion();

    int StepCount() const;
    int BuiltSteps() const;
    bool Finished() const { return BuiltSteps() == StepCount(); }
    // Builds steps until they hold `records` records, one step at least; true when every
    // step is built.
    bool Advance(int records);
    // A finished conversion's steps go into the item from the index on, as Write puts them;
    // returns how many (none before the conversion is finished, and none a second time).
    int Land();

private:
    std::unique_ptr<CWriter> m_writer;
};

// The grey a colour plays in dimmer mode: (red + green + blue) / 3.
quint8 Grey(const Rgbw& color);

}
