#pragma once
// The page icons of the options dialog (64 x 48), under "Options/" in the folder.

#include <QString>

void DrawOptionsIcons(const QString& folder);
