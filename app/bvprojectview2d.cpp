// The main window's side of the 2D view: the windows that follow the patch after the 2D view
// removed fixtures or the add-fixtures dialog's result was written back.

#include "app/bvproject.h"
#include "core/projectdoc.h"
#include "devices/devicemanager.h"
#include "shows/itemswnd.h"

void BVProject::PatchReduced()
{
    // The channel map binds the patch as it is now; the palettes forget what they built for
    // fixtures and profiles that may be gone.
    FollowPatch();
}

void BVProject::ResetSaChannelCounts()
{
    m_devices->ResetSaChannelCounts();
}

void BVProject::RefreshItemList()
{
    // The shown list (programs or scenes) shows its current item again: its steps may name
    // fixtures that moved or left.
    if (CItemsWnd* list = ShownList())
        list->OnSelChanged();
}
