#pragma once
// The 16-bit words of the stand-alone memory and clock records, sent high byte first:
//   date: bits 15-12 year - 2010, bits 11-8 month - 1, bits 7-0 day - 1;
//   time: bits 15-8 hour, bits 7-0 minute;
//   pair: the first byte high, the second low.
// The interface's calendar has four bits of year, so it repeats every 16 years from 2010.

#include <QDate>
#include <QTime>
#include <array>

// 0 for a date before 2010 (or none).
quint16 PackDate(const QDate& date);
// The date a word stands for; an invalid date when its month or day does not exist (a blank
// memory reads as 0xFFFF).
QDate UnpackDate(quint16 word);
quint16 PackTime(const QTime& time);
// Seconds are 0; an invalid time when the hour or minute is out of range.
QTime UnpackTime(quint16 word);
quint16 PackPair(quint8 first, quint8 second);

// The clock's weekday bit: Monday (1) 0x01 .. Sunday (7) 0x40, anything else 0.
quint8 DayOfWeekBit(int weekday);
// A scene's days, Monday first: bit 0 Monday .. bit 6 Sunday.
quint8 PackDayMask(const std::array<bool, 7>& days);

// One hour later or earlier, crossing midnight into the next or previous day; minutes and
// seconds stay, milliseconds become 0.
void AddOneHour(QDate& date, QTime& time);
void SubtractOneHour(QDate& date, QTime& time);
