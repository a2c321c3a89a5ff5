#pragma once
// The tracks of the effects window's generator, built from the selection before an editor
// binds its effect: one per selected fixture or per selected beam, or one per cell or pixel of
// the selected LED matrix.

#include <QList>

class CEffectGenerator;
class CMatrix;
class CPatchFixture;

namespace EffectTracks {

// Per fixture: one track per fixture with a selected beam, on beam 0; with a matrix, one per
// cell of its grid, each member on the track of its grid index. Per beam: one track per
// selected beam; with a matrix, one per pixel of its picture, each beam of each member on the
// pixel its colour group (its dimmer in dimmer mode) shows. Tracks that no fixture takes drive
// nothing; a member whose cell lies off the grid is left out.
void Build(CEffectGenerator& generator, const QList<CPatchFixture*>& selected,
    const CMatrix* matrix, bool perBeam, bool dimmerMode);

}
