/*
 * Keeps the one installed state and combines its answers for the toggles; the null test comes
 * first because every later test calls through the pointer.
 */
#include "controls/editeditemstate.h"

namespace {
CEditedItemState* g_state = nullptr;
}

void SetEditedItemState(CEditedItemState* state)
{
    g_state = state;
}

CEditedItemState* EditedItemState()
{
    return g_state;
}

bool ModeTogglesActive()
{
    if (!g_state || !g_state->HasCurrentItem() || g_state->IsBusy() || !g_state->CurrentIsProgram())
        return false;
    return g_state->IsHeld() || g_state->CurrentStepCount() > 0;
}
