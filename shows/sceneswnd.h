#pragma once
// The scenes list: the shared list with the scenes' Jump column (no jump, the next scene or a
// chosen one), and a key or MIDI trigger given to a scene taken away from every other scene.

#include "shows/itemswnd.h"

class CComboJumpDelegate;

class CScenesWnd : public CItemsWnd
{
    Q_OBJECT

public:
    enum { JumpColumn = 3 };

    CScenesWnd(CProjectDoc& doc, CShowsHost& host, int toolBarCode, QWidget* parent = nullptr);

    // The other scenes lose the scene's key and MIDI trigger, and their Key cells show it.
    void RefreshTriggerCells(CScene* scene);

protected:
    void WriteJump(int row, const CScene* scene) override;
    void EditJump(int row, CScene* scene) override;
    void ClearJump(int row, CScene* scene) override;
    void ReleaseTriggers(CScene* scene) override { RefreshTriggerCells(scene); }

private:
    CComboJumpDelegate* m_jumpDelegate;
};
