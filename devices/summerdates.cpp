/*
 * Keeps the summer time days in a table indexed by year minus FirstYear and works out years
 * outside it on demand, so both kinds of year go through Start and End. InSummer builds on these
 * two, and ApplySummerTime on InSummer.
 */
#include "devices/summerdates.h"

#include "devices/sawords.h"

namespace {
constexpr int StartMonth = 3;
constexpr int EndMonth = 10;

bool InTable(int year)
{
    return year >= CSummerDates::FirstYear
        && year < CSummerDates::FirstYear + CSummerDates::YearCount;
}

// Month and day as one comparable number.
int DayOfYearKey(const QDate& date)
{
    // March 28 becomes 328 and October 5 becomes 1005, so later days compare greater.
    return date.month() * 100 + date.day();
}
}

void CSummerDates::InitSummerDates()
{
    for (int i = 0; i < YearCount; ++i) {
        starts[i] = LastSunday(FirstYear + i, StartMonth);
        ends[i] = LastSunday(FirstYear + i, EndMonth);
    }
}

QDate CSummerDates::Start(int year) const
{
    return InTable(year) ? starts[year - FirstYear] : LastSunday(year, StartMonth);
}

QDate CSummerDates::End(int year) const
{
    return InTable(year) ? ends[year - FirstYear] : LastSunday(year, EndMonth);
}

bool CSummerDates::InSummer(const QDate& date) const
{
    if (!date.isValid())
        return false;
    const int day = DayOfYearKey(date);
    const QDate start = Start(date.year());
    const QDate end = End(date.year());
    // An invalid day in an edited table means no summer time for that year.
    return start.isValid() && end.isValid() && day >= DayOfYearKey(start)
        && day < DayOfYearKey(end);
}

void CSummerDates::ApplySummerTime(QDate& date, QTime& time, bool add) const
{
    // The test uses the date as passed in, before the hour is moved.
    if (!time.isValid() || !InSummer(date))
        return;
    if (add)
        AddOneHour(date, time);
    else
        SubtractOneHour(date, time);
}
