/*
 * Fills the settings with their starting values and keeps a shared pointer to them; TheSettings
 * returns null until PublishSettings has been called.
 */
#include "core/settings.h"

#include "core/bvpaths.h"

namespace {
CSettings* g_settings = nullptr;
}

QDate LastSunday(int year, int month)
{
    QDate day(year, month, QDate(year, month, 1).daysInMonth());
    // dayOfWeek is 7 on Sunday, which % 7 turns into 0 days back; a month ending on Thursday the
    // 31st goes back 4 days to the 27th.
    return day.addDays(-(day.dayOfWeek() % 7));
}

CSettings::CSettings() : filePath(BVPaths::WritableFolder() + "/Brivane.ini")
{
    colorPresets.fill(QColor(255, 255, 255));
    positionPresets.fill(QPoint(32767, 32767));
    for (int i = 0; i < SummerYearCount; ++i) {
        summerDates[i] = LastSunday(FirstSummerYear + i, 3);
        winterDates[i] = LastSunday(FirstSummerYear + i, 10);
    }
}

CSettings* TheSettings()
{
    return g_settings;
}

void PublishSettings(CSettings* settings)
{
    g_settings = settings;
}
