#pragma once
// Reading back what the scene and program tables show, and the item data their cells keep.

#include <QList>
#include <QString>
#include <QVariant>

class CScene;

// The UI strings of the tables that no other window uses.
enum ShowText { TextJump = 500, TextScene = 501, TextHoldTime = 502 };

// The loops a scene can be given in its table (0 is for ever).
constexpr int MaxLoops = 255;

// The loop count of a loop text (0 for "Always loop"); false for a text that names no count
// from 0 to MaxLoops.
bool ReadLoopText(const QString& text, int& count);

// An item as the data of a list entry or a cell, and back: null unless the item is in list.
QVariant SceneData(const CScene* scene);
CScene* SceneOfData(const QVariant& data, const QList<CScene*>& list);
// The jump cell's mark of a jump on to the next scene, beside the scenes' own data.
QVariant AutoJumpData();
bool IsAutoJumpData(const QVariant& data);

// "Cross fade time" in English, the "Fade time" of the language in the others.
QString CrossFadeHeader();
