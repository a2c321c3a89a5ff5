/*
 * Packs dates, times and weekday sets into the integers the stand-alone records use, and unpacks
 * dates and times again. Packing gives 0 for an invalid date or time, yet 0 is also a real word (1
 * January 2010, or midnight), so the two cannot be told apart afterwards.
 */
#include "devices/sawords.h"

namespace {
constexpr int FirstYear = 2010;
constexpr int YearBits = 0x0F;
}

quint16 PackDate(const QDate& date)
{
    if (!date.isValid() || date.year() < FirstYear)
        return 0;
    // The mask wraps the year: 2026 is stored as 0 and reads back as 2010.
    const int year = (date.year() - FirstYear) & YearBits;
    return quint16(year << 12 | (date.month() - 1) << 8 | (date.day() - 1));
}

QDate UnpackDate(quint16 word)
{
    const int year = FirstYear + (word >> 12);
    const int month = ((word >> 8) & 0x0F) + 1;
    const int day = (word & 0xFF) + 1;
    return QDate::isValid(year, month, day) ? QDate(year, month, day) : QDate();
}

quint16 PackTime(const QTime& time)
{
    return time.isValid() ? PackPair(quint8(time.hour()), quint8(time.minute())) : 0;
}

QTime UnpackTime(quint16 word)
{
    const int hour = word >> 8;
    const int minute = word & 0xFF;
    return QTime::isValid(hour, minute, 0) ? QTime(hour, minute) : QTime();
}

quint16 PackPair(quint8 first, quint8 second)
{
    return quint16(first << 8 | second);
}

quint8 DayOfWeekBit(int weekday)
{
    return weekday >= 1 && weekday <= 7 ? quint8(1 << (weekday - 1)) : 0;
}

quint8 PackDayMask(const std::array<bool, 7>& days)
{
    quint8 mask = 0;
    for (int day = 0; day < 7; ++day) {
        if (days[day])
            mask |= quint8(1 << day);
    }
    return mask;
}

void AddOneHour(QDate& date, QTime& time)
{
    // The old hour decides the day change, so this test comes before time is overwritten.
    if (time.hour() == 23)
        date = date.addDays(1);
    time = QTime((time.hour() + 1) % 24, time.minute(), time.second());
}

void SubtractOneHour(QDate& date, QTime& time)
{
    if (time.hour() == 0)
        date = date.addDays(-1);
    // Adding 23 instead of subtracting 1 keeps the sum from going negative: hour 0 gives 23.
    time = QTime((time.hour() + 23) % 24, time.minute(), time.second());
}
