#pragma once
// The program's version as the splash screen and the about box show it.

#include <QString>

QString VersionText();
