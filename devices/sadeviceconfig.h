#pragma once
// The stand-alone configuration of one interface: how it plays a show stored in its own
// memory. Owned by its CDeviceRecord.

#include <QDate>
#include <QTime>
#include <utility>

class CSaDeviceConfig
{
public:
    // Date and time start at the clock's present.
    CSaDeviceConfig();

    int mode = 0; // 0 master, 1 slave
    int ioConfig = 0; // 0 "DMX 1 Out", 1 "DMX 1 Out / DMX 2 Out", 2 "DMX 1 Out / DMX 2 In"
    int firstUniverse = 0;
    int secondUniverse = -1;
    int firstChannelCount = 0;
    int secondChannelCount = 0;
    bool sixteenBit = true;
    bool summerTime = false;
    qint64 memorySize = 0; // bytes; a reading of up to 4 GB
    qint64 memoryUsed = 0; // bytes the show takes
    QTime time;
    QDate date;
    // The universe and patch end whose channel count was last clamped to the table and said
    // so, {-1, 0} before any: the page says it once.
    std::pair<int, int> clampWarned { -1, 0 };
};
