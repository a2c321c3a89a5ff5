#pragma once
// The live board's pictures, drawn into a folder for embedding under ":/BVProject/Images/".

#include <QString>

void DrawLiveImages(const QString& folder);
