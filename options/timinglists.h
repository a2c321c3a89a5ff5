#pragma once
// The DMX timing an interface can be given, as the device page offers it: the items of its
// four lists (Break, Mark-after-Break, Period, Delay) and, for each item, the code the
// interface is sent. Codes run from 0 to 255; a value that several codes give is listed once,
// with the smallest of them.

#include <QList>
#include <QStringList>

struct CTimingList
{
    QStringList items;
    QList<quint8> codes; // codes[i] is the code of items[i]

    // The first item whose code is `code`, -1 when no item has it.
    int IndexOfCode(quint8 code) const;
};

struct CTimingLists
{
    CTimingList breakTime; // 90 to 268 µs
    CTimingList markAfterBreak; // 20 to 246 µs, codes 85 and up
    CTimingList period; // 25 to 535 ms
    CTimingList delay; // 1 to 256, code = item index
};

CTimingLists BuildTimingLists();
