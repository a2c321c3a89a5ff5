#pragma once
// The date and time scale of the stand-alone page without its widget: the value mapping of
// the three zoom levels, the tick table and labels, and the state the scale widget draws
// (range window, cursor, tick layout) with the mouse rules that move it. Everything is in
// pixels of the scale, whose left edge is 0.
//
// Values by level: level 0 counts milliseconds from 00:00 of the scale's date; level 1
// seconds from 00:00 of the first of its month; level 2 "hours" of a year whose months all
// count 31 days (744 units a month) from 1 January of its year.
//
// A moment is a local wall-clock time as milliseconds from 00:00 of Julian day 0, so that
// schedules are laid out without time zones or daylight-saving gaps.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

namespace TimeScale {

enum Level { DayLevel = 0, MonthLevel = 1, YearLevel = 2 };

constexpr qint64 MsPerDay = 86400000;
constexpr qint64 UnitsPerMonth = 744; // level 2: 31 days of 24 units

qint64 MomentOf(const QDate& date, const QTime& time);
inline qint64 MomentOf(const QDateTime& dateTime)
{
    return MomentOf(dateTime.date(), dateTime.time());
}
QDateTime DateTimeOfMoment(qint64 moment);
QDate DateOfMoment(qint64 moment);

// The whole range of a level in its unit: 23 hours, 31 days or 12 months of 744.
qint64 TotalRange(int level);
// The value of a moment on a scale showing scaleDate; moments before or after the level's
// range give values below 0 or past the total.
qint64 ValueOfMoment(int level, const QDate& scaleDate, qint64 moment);
// ValueOfMoment for many moments on one scale: the level's origin is found once and, at the
// year level, the last day's place is kept.
class CValueMapping
{
public:
    CValueMapping(int level, const QDate& scaleDate);
    qint64 Value(qint64 moment);

private:
    int m_level;
    int m_year;
    qint64 m_origin = 0; // levels 0 and 1: the moment of value 0
    qint64 m_day = -1; // level 2: the Julian day last mapped, its value and month length
    qint64 m_dayValue = 0;
    int m_daysInMonth = 31;
};
// The first moment whose value is value (level 2 to the hour, level 1 to the second).
qint64 MomentOfValue(int level, const QDate& scaleDate, qint64 value);

// Units per major tick and minor intervals per major tick for a visible range.
struct CScaleStep
{
    qint64 step;
    int subdivisions;
};
CScaleStep ScaleStep(int level, qint64 visibleRange);

// The label of the major tick standing at tickValue: level 0 a length such as "1h 2m 5s"
// (empty past 24 hours), level 1 the short day name and day number ("Fri 2"), level 2 the
// short month name.
QString TickLabel(
    int level, const QDate& scaleDate, qint64 tickValue, const QLocale& locale = QLocale());
QString LengthLabel(qint64 seconds);

struct CScaleTick
{
    int x; // pixel of the tick
    bool major;
    QString label; // major ticks only
};

// Changes a scale operation reports, for the widget to emit: the shown range moved
// (timeChanged) or the user moved the cursor to another date (dateChanged).
enum Change { NoChange = 0, TimeChanged = 1, DateChanged = 2 };

} // namespace TimeScale

// The state the scale widget draws: level, date, range window, cursor and tick layout. The
// widget forwards its resizes and mouse events and the page's zoom and date changes, emits
// what the returned Change flags name, and repaints.
class CTimeScale
{
public:
    enum DragMode { DragNone, DragWindow, DragLeftHandle, DragRightHandle, DragCursor };

    static constexpr int MinWidth = 60; // the scale and the range window
    static constexpr int HandleWidth = 20;
    static constexpr int WindowBandBottom = 14; // the range window's band: rows 0 to 14

    // Level 2 on the given date (today for the page) until the first Resize gives a width.
    explicit CTimeScale(const QDate& date);

    // The widget's width; a narrower widget gets a scale of MinWidth. Returns Change flags.
    int Resize(int width);
    // Level 0, 1 or 2; resets the window to the whole width and puts the cursor on the date.
    int SetZoom(int level);
    int ZoomIn()
    {
        return m_level > TimeScale::DayLevel ? SetZoom(m_level - 1) : TimeScale::NoChange;
    }
    int ZoomOut()
    {
        return m_level < TimeScale::YearLevel ? SetZoom(m_level + 1) : TimeScale::NoChange;
    }
    // At levels 1 and 2 the cursor moves to the date unless it already points at it; at
    // level 0 it keeps its time of day. Invalid dates are ignored.
    int SetDate(const QDate& date);

    // The mouse, in scale pixels: a press in the window band grabs the window or a handle,
    // a press below it moves the cursor; Move drags what the press grabbed.
    int Press(int x, int y);
    int Move(int x);
    void Release() { m_drag = DragNone; }
    DragMode Drag() const { return m_drag; }

    int Level() const { return m_level; }
    QDate Date() const { return m_date; }
    // "5 March 2012": day, long month name, year.
    QString DateText(const QLocale& locale = QLocale()) const;
    bool IsInitialised() const { return m_initialised; }

    int Width() const { return m_width; }
    int Right() const { return m_width - 1; }
    int WindowLeft() const { return m_windowLeft; }
    int WindowRight() const { return m_windowRight; }
    int CursorX() const { return m_cursorX; }
    qint64 CursorValue() const { return m_cursorValue; }

    qint64 StartValue() const { return m_start; }
    qint64 VisibleRange() const { return m_visible; }
    qint64 Step() const { return m_step.step; }
    int Subdivisions() const { return m_step.subdivisions; }
    int MajorPixels() const { return m_majorPixels; }
    int MinorPixels() const { return m_majorPixels / m_step.subdivisions; }
    qint64 FirstTick() const { return m_firstTick; }
    int FirstOffset() const { return m_firstOffset; }

    double SecondsPerPixel() const;
    // The pixel that holds a value (extrapolated outside the scale), and the first value a
    // pixel holds; ValueAtPixel(PixelOfValue(v)) == v for values ValueAtPixel gave.
    qint64 PixelOfValue(qint64 value) const;
    qint64 ValueAtPixel(qint64 x) const;
    qint64 MomentAtPixel(qint64 x) const;

    // The ticks to draw, left to right: minor ticks left of the first major tick, then the
    // major ticks with their labels and the minor ticks after each.
    QList<TimeScale::CScaleTick> Ticks(const QLocale& locale = QLocale()) const;

private:
    int Recompute();
    void StretchWindow();
    void KeepWindowInside();
    void PlaceCursorOnDate();
    QDate DateAtValue(qint64 value) const;
    int MoveCursor(int x);

    int m_level = TimeScale::YearLevel;
    QDate m_date;
    int m_width = MinWidth;
    int m_windowLeft = 0;
    int m_windowRight = MinWidth - 1;
    qint64 m_cursorValue = 0;
    int m_cursorX = 0;
    qint64 m_start = 0;
    qint64 m_visible = 0;
    TimeScale::CScaleStep m_step { 744, 2 };
    int m_majorPixels = 2;
    qint64 m_firstTick = 1;
    int m_firstOffset = 2;
    DragMode m_drag = DragNone;
    int m_pressX = 0;
    int m_pressWindowLeft = 0;
    int m_pressWindowRight = 0;
    bool m_initialised = false;
};
