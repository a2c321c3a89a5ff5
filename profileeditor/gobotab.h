#pragma once
// The gobo tab: the pictures of "System/Gobos" and its Classic, Color, Filter and Glass
// folders. Each folder is read once per program run.

#include "profileeditor/presettab.h"

class CGoboTab : public CPresetPagesTab
{
    Q_OBJECT
public:
    explicit CGoboTab(QWidget* parent = nullptr);

    // Forgets the pictures read so far, so that the next tab reads the folders again; also run
    // when the application ends.
    static void ClearCaches();
};
