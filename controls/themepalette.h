#pragma once
// The palette built from the theme colour of the settings, which the main window applies to its
// windows and the tool dialogs take.

#include <QPalette>

QPalette ThemePalette();
