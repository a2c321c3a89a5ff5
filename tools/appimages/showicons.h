#pragma once
// The tool-bar icons of the scene and program lists and of the steps editors (32 x 32): add
// and remove a scene or a step, time the steps, cut, play and stop. Copy and Paste come from
// the profile editor's icons.

#include <QImage>
#include <QString>
#include <functional>

void DrawShowIcons(const std::function<void(const QImage&, const QString&)>& save);
