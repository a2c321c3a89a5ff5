#pragma once
// Plugs the options dialog and the patch printout into the main window: Tools > Options opens
// the options dialog, and File > Print, Print Preview and Save Patch print and export the
// patch.

class BVProject;

void PlugOptions(BVProject& window);
