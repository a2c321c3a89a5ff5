#pragma once
// The days summer time starts and ends, one pair per year from 2010 to 2025 (the years the
// interfaces' date words and the settings file keep; the user may edit them). Any other year
// follows the rule the table is filled with: from the last Sunday of March to the last Sunday
// of October.

#include "base/settings.h"

#include <QDate>
#include <QTime>
#include <array>

class CSummerDates
{
public:
    static constexpr int FirstYear = CSettings::FirstSummerYear;
    static constexpr int YearCount = CSettings::SummerYearCount;

    // Filled by the rule.
    CSummerDates() { InitSummerDates(); }
    void InitSummerDates();

    QDate Start(int year) const;
    QDate End(int year) const;
    // On or after the start day and before the end day of the date's year (month and day
    // compared only).
    bool InSummer(const QDate& date) const;
    // Moves a summer date and time one hour later (add) or earlier; other dates stay.
    void ApplySummerTime(QDate& date, QTime& time, bool add) const;

    std::array<QDate, YearCount> starts;
    std::array<QDate, YearCount> ends;
};
