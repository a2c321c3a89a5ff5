#pragma once
// The programs list: the shared list without a jump; programs may share a key or a MIDI
// trigger, since several of them play together.

#include "shows/itemswnd.h"

class CProgramsWnd : public CItemsWnd
{
    Q_OBJECT

public:
    CProgramsWnd(CProjectDoc& doc, CShowsHost& host, int toolBarCode, QWidget* parent = nullptr);
};
