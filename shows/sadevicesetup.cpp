/*
 * Turns values read from an interface into its configuration, and the patch, memory use and local
 * time into what the page shows or sends; the functions keep no state and work on their arguments
 * alone.
 */
#include "shows/sadevicesetup.h"

#include "core/projectdoc.h"
#include "devices/devicerecord.h"
#include "devices/sadeviceconfig.h"
#include "devices/sawords.h"
#include "devices/summerdates.h"

#include <algorithm>

namespace {
constexpr int FlagsByte = 3;
constexpr quint8 BlankByte = 0xFF;
constexpr int LastIoConfig = 2;
}

namespace SaSetup {

void AdoptReadBack(int kind, const CSaConfigRecord& record, CSaConfigSource& read,
    CSummerDates& summer, CSaDeviceConfig& config)
{
    if (record[FlagsByte] == BlankByte) {
        config.mode = 0;
        config.ioConfig = 0;
        config.summerTime = false;
        summer.InitSummerDates();
        read.defaultStartScene = 0;
        return;
    }
    config.ioConfig = read.ioConfig > LastIoConfig ? 0 : read.ioConfig;
    if (kind == SaKindClock) {
        config.mode = read.slave ? 1 : 0;
        config.summerTime = read.summer != 0;
    } else {
        config.mode = 0;
        config.summerTime = false;
    }
}

int PatchChannelCount(const CProjectDoc& doc, int universe, int kind, bool* clamped)
{
    if (clamped)
        *clamped = false;
    if (universe < 0)
        return 0;
    const int end = doc.UniverseEnd(universe);
    const int largest = SaChannelCount(kind, SaChannelCodeCount - 1);
    // Beyond the largest entry the count returned no longer covers the patch; the flag lets the
    // caller say so.
    if (end > largest && clamped)
        *clamped = true;
    return SaChannelCount(kind, SaChannelCode(kind, end));
}

int GaugePercent(qint64 used, qint64 size)
{
    if (size <= 0)
        return 0;
    if (used >= size)
        return 100;
    // Integer division would give 0 for a small show, such as 100 of 32768 bytes, so the result is
    // raised to 1.
    return int(std::max<qint64>(1, used * 100 / size));
}

CClockSource ClockRecord(QDate date, QTime time, bool summerTime, const CSummerDates& summer)
{
    // Date and time are local copies, shifted before packing so that the weekday matches the date
    // sent.
    if (summerTime)
        summer.ApplySummerTime(date, time, false);
    return { PackDate(date), DayOfWeekBit(date.dayOfWeek()), PackTime(time) };
}

} // namespace SaSetup
