#pragma once
// Which effect kinds the selection allows: worked out from the document's current item and
// selected fixtures each time the selection or the current item changes.

class CMatrix;
class CProjectDoc;

struct CAvailableEffects
{
    bool color = false; // every selected fixture has colour, or dimmer mode
    bool dimmerMode = false; // the colour kinds play on dimmers: no colour, a dimmer on each
    bool panTilt = false;
    bool curve = false;
    bool matrix = false; // the selection is one whole LED matrix
    CMatrix* selectedMatrix = nullptr; // not owned: the document's; set with `matrix`

    // Whether the kind of this type code suits the selection.
    bool Allows(int type) const;
};

// Nothing is available without a current scene or program, or without a selected fixture.
CAvailableEffects AvailableEffects(const CProjectDoc& document);
