#pragma once
// The live board's dimmer panel: the live dimmer scales the levels the show plays, 50 leaving
// them as they are.

#include "live/livelevelwnd.h"

class CProjectDoc;

class CDimmerWnd : public CLiveLevelWnd
{
    Q_OBJECT

public:
    explicit CDimmerWnd(CProjectDoc& doc, QWidget* parent = nullptr);

public slots:
    void OnDimmerChanged(int level);

protected:
    int Level() const override;
    void StoreLevel(int level) override { OnDimmerChanged(level); }

private:
    CProjectDoc& m_doc;
};
