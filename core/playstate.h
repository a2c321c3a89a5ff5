#pragma once
// One playing scene or program: the levels from which its current fade starts. Owned by the
// document's show player, which holds the main one and the programs that play beside it.

#include "base/dmxbank.h"

class CScene;

class CPlayState
{
public:
    explicit CPlayState(CScene* scene)
        : scene(scene)
    {
    }

    CScene* scene = nullptr; // not owned: an item of the document's scene or program list
    CDmxBank start;
};
