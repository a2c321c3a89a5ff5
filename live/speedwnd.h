#pragma once
// The live board's speed panel: the live speed scales the time the show's items advance by on
// each tick, 50 being normal.

#include "live/livelevelwnd.h"

class CProjectDoc;

class CSpeedWnd : public CLiveLevelWnd
{
    Q_OBJECT

public:
    explicit CSpeedWnd(CProjectDoc& doc, QWidget* parent = nullptr);

public slots:
    void OnSpeedChanged(int level);

protected:
    int Level() const override;
    void StoreLevel(int level) override { OnSpeedChanged(level); }

private:
    CProjectDoc& m_doc;
};
