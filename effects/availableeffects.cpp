/*
 * Derives the flags of the possible effects from the document's selection. They start false and
 * stay so on the early return; colour is settled first, dimmer mode stands in for it when missing,
 * and the matrix flag needs one of the two.
 */
#include "effects/availableeffects.h"

#include "core/projectdoc.h"
#include "effects/effectkinds.h"
#include "effects/effectlevels.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <algorithm>

bool CAvailableEffects::Allows(int type) const
{
    const EffectKinds::CKind* kind = EffectKinds::Find(type);
    // An unknown type code is refused. The kind's entry points to the member of this struct that
    // decides for it.
    return kind && this->*(kind->allowedBy);
}

CAvailableEffects AvailableEffects(const CProjectDoc& document)
{
    CAvailableEffects available;
    const QList<CPatchFixture*>& selected = document.selectedFixtures();
    if (!document.currentItem() || selected.isEmpty())
        return available;
    const auto& groups = document.selectionGroups();
    const bool allColor = groups[CProjectDoc::SelColor];
    const bool allPanTilt = groups[CProjectDoc::SelPanTilt];
    // all_of is true for an empty list, which the return above has ruled out.
    const bool allWholeDimmer
        = std::all_of(selected.begin(), selected.end(), [](const CPatchFixture* fixture) {
              return fixture->Profile() && EffectLevels::HasWholeFixtureDimmer(*fixture->Profile());
          });
    available.panTilt = allPanTilt;
    available.curve = allColor || allPanTilt || groups[CProjectDoc::SelPresets] || allWholeDimmer
        || groups[CProjectDoc::SelBeamDimmer];
    available.color = allColor;
    // Colour wins over dimmers: fixtures having both leave dimmerMode false.
    if (!allColor) {
        available.dimmerMode = allWholeDimmer;
        available.color = available.dimmerMode;
    }
    available.matrix = available.color && document.SelectionIsMatrixOnly()
        && document.selectedMatrices().size() == 1;
    if (available.matrix)
        available.selectedMatrix = document.selectedMatrices().first();
    return available;
}
