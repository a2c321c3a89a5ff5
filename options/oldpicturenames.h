#pragma once
// Old preset and gobo picture names, as old profiles stored them (relative, with backslashes),
// and the pictures under "System/" that replace them.

#include <QString>

// Replaces path by its current picture when it is an old name (exact, case-sensitive); true
// when it did.
bool MapOldPictureName(QString& path);
