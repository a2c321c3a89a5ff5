// OK of the effects window: the effect being edited becomes steps of the current item.

#include "effects/effectswnd.h"

int CEffectsWnd::WriteEffectSteps()
{
    // The conversion of the effect kinds into steps is not built yet: OK leaves the current
    // item as it was and closes the editor, as Cancel does.
    return 0;
}
