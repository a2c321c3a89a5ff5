#pragma once
// What the stand-alone page makes of an interface: the configuration it reads back, the clock
// record it sends, the channel count a port takes from the patch and the memory gauge.

#include "devices/sarecords.h"

#include <QDate>
#include <QTime>

class CDeviceRecord;
class CProjectDoc;
class CSaDeviceConfig;
class CSummerDates;

namespace SaSetup {

// The configuration read back from an interface of that kind (the device manager's fields
// after the read; record holds its first five bytes). A blank memory (flags byte 0xFF) gives
// the defaults: master, "DMX 1 Out", no summer time, the built-in summer dates and no start
// scene. Otherwise a clock-family interface takes its mode, ports and summer flag, a small one
// only its ports and stays master. Ports past the three known read as "DMX 1 Out".
void AdoptReadBack(int kind, const CSaConfigRecord& record, CSaConfigSource& read,
    CSummerDates& summer, CSaDeviceConfig& config);

// The channels a port of an interface of that kind takes for a universe: the smallest table
// entry that holds the patch's end there (0 for no universe). A patch longer than the table's
// largest entry gets that entry, and clamped is set.
int PatchChannelCount(const CProjectDoc& doc, int universe, int kind, bool* clamped = nullptr);

// 0 for no memory read yet, 100 when the show fills it, else at least 1.
int GaugePercent(qint64 used, qint64 size);

// The clock record for a local date and time: the interface keeps standard time, so an hour
// is taken off inside the summer period when summer time is on.
CClockSource ClockRecord(QDate date, QTime time, bool summerTime, const CSummerDates& summer);

} // namespace SaSetup
