/*
 * Converts between moments (milliseconds counted from Julian day 0), scale values and pixels, for
 * a scale that shows hours, a month or a year. Values are milliseconds at DayLevel, seconds at
 * MonthLevel and 744ths of a month at YearLevel. CTimeScale holds a window in pixels, a date and a
 * cursor; changes of width, level, date or window end in Recompute, which derives the tick layout
 * that PixelOfValue, ValueAtPixel and Ticks rely on. The methods that change the scale return what
 * the caller has to update.
 */
#include "shows/timescale.h"

#include "core/scene.h"

#include <algorithm>

using namespace TimeScale;

namespace {

constexpr qint64 MsPerHour = 3600000;
constexpr qint64 SecondsPerDay = 86400;
constexpr int DaysPerUnitMonth = 31;

// C++ division rounds towards zero, which would merge the units on both sides of the origin. Here
// -1 / 1000 gives -1, so a moment just before the origin falls in the unit before it.
qint64 FloorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if (a % b != 0 && (a < 0) != (b < 0))
        --q;
    return q;
}

qint64 CeilDiv(qint64 a, qint64 b)
{
    return -FloorDiv(-a, b);
}

QDate FirstOfMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), 1);
}

// Level 2 stretches a month of n days over 744 units: day d (from 0) starts at
// trunc(d x 744 / n) and hour h of a day lies trunc(h x 31 / n) units after the day's start.
qint64 UnitsOfDay(int dayOffset, int days)
{
    // In a 30-day month the second day starts at 744 / 30 = 24.8, cut to 24.
    return qint64(dayOffset) * UnitsPerMonth / days;
}

qint64 UnitsOfHour(int hour, int days)
{
    return qint64(hour) * DaysPerUnitMonth / days;
}

// The inverses read back with the same rounding: the last day (hour) starting at or before
// the units, so that a moment's value always reads back as that moment's day and hour.
int DayOfUnits(qint64 units, int days)
{
    // In a 30-day month 23 units give 719 / 744 = 0, the first day, and 24 units give 749 / 744 =
    // 1, the second.
    return int(std::clamp<qint64>(((units + 1) * days - 1) / UnitsPerMonth, 0, days - 1));
}

int HourOfUnits(qint64 units, int days)
{
    // Takes units from the day's start. A day of a 28-day month can be 27 units long, and its last
    // unit would read as hour 24 without the limit.
    return int(std::clamp<qint64>(((units + 1) * days - 1) / DaysPerUnitMonth, 0, 23));
}

} // namespace

qint64 TimeScale::MomentOf(const QDate& date, const QTime& time)
{
    // An invalid date counts as Julian day 0 and an invalid time as midnight.
    const qint64 day = date.isValid() ? date.toJulianDay() : 0;
    return day * MsPerDay + (time.isValid() ? time.msecsSinceStartOfDay() : 0);
}

QDate TimeScale::DateOfMoment(qint64 moment)
{
    return QDate::fromJulianDay(FloorDiv(moment, MsPerDay));
}

QDateTime TimeScale::DateTimeOfMoment(qint64 moment)
{
    // Rounding down keeps the rest within 0 to one day less a millisecond, for negative moments
    // too, so it is a valid time of day.
    const qint64 day = FloorDiv(moment, MsPerDay);
    return QDateTime(
        QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(moment - day * MsPerDay)));
}

qint64 TimeScale::TotalRange(int level)
{
    switch (level) {
    case DayLevel:
        // The ranges are the same for every date: 23 hours, 31 days even for a shorter month, or
        // 12 x 744 = 8928 units.
        return 23 * MsPerHour;
    case MonthLevel:
        return 31 * SecondsPerDay;
    default:
        return 12 * UnitsPerMonth;
    }
}

CValueMapping::CValueMapping(int level, const QDate& scaleDate)
    : m_level(level)
    , m_year(scaleDate.year())
{
    if (level == DayLevel)
        m_origin = MomentOf(scaleDate, QTime(0, 0));
    else if (level == MonthLevel)
        m_origin = MomentOf(FirstOfMonth(scaleDate), QTime(0, 0));
}

qint64 CValueMapping::Value(qint64 moment)
{
    if (m_level == DayLevel)
        return moment - m_origin;
    if (m_level == MonthLevel)
        return FloorDiv(moment - m_origin, 1000);
    // At YearLevel, noon on 2 March of the scale's year is 2 x 744 + 24 + 12 = 1524. Minutes are
    // dropped.
    const qint64 day = FloorDiv(moment, MsPerDay);
    // The calendar work is done once per day and kept, so a run of moments within one day costs
    // only the hour's arithmetic.
    if (day != m_day) {
        const QDate date = QDate::fromJulianDay(day);
        const qint64 monthIndex = qint64(date.year() - m_year) * 12 + date.month() - 1;
        m_day = day;
        m_daysInMonth = date.daysInMonth();
        m_dayValue = monthIndex * UnitsPerMonth + UnitsOfDay(date.day() - 1, m_daysInMonth);
    }
    const int hour = int((moment - day * MsPerDay) / MsPerHour);
    return m_dayValue + UnitsOfHour(hour, m_daysInMonth);
}

qint64 TimeScale::ValueOfMoment(int level, const QDate& scaleDate, qint64 moment)
{
    return CValueMapping(level, scaleDate).Value(moment);
}

qint64 TimeScale::MomentOfValue(int level, const QDate& scaleDate, qint64 value)
{
    switch (level) {
    case DayLevel:
        return MomentOf(scaleDate, QTime(0, 0)) + value;
    case MonthLevel:
        return MomentOf(FirstOfMonth(scaleDate), QTime(0, 0)) + value * 1000;
    default: {
        // Rounding down carries values outside the year into its neighbours: -1 gives month index
        // -1 and 743 units, which is 31 December of the year before at 23:00.
        const qint64 monthIndex = FloorDiv(value, UnitsPerMonth);
        const qint64 units = value - monthIndex * UnitsPerMonth;
        const qint64 years = FloorDiv(monthIndex, 12);
        const QDate first(scaleDate.year() + int(years), int(monthIndex - years * 12) + 1, 1);
        const int days = first.daysInMonth();
        const int day = DayOfUnits(units, days);
        const int hour = HourOfUnits(units - UnitsOfDay(day, days), days);
        return MomentOf(first.addDays(day), QTime(0, 0)) + hour * MsPerHour;
    }
    }
}

CScaleStep TimeScale::ScaleStep(int level, qint64 visibleRange)
{
    if (level == MonthLevel)
        return { SecondsPerDay, 2 };
    if (level == YearLevel)
        return { UnitsPerMonth, 2 };
    struct Row
    {
        qint64 below;
        CScaleStep step;
    };
    static const Row rows[]
        = { { 20000, { 1000, 5 } }, { 120000, { 5000, 5 } }, { 360000, { 15000, 5 } },
              { 1200000, { 60000, 6 } }, { 7200000, { 300000, 5 } }, { 21600000, { 900000, 5 } } };
    // The limits rise and the first one above the range wins. A range of 100 seconds takes the
    // second row, a major step of 5 s in 5 parts; exactly 20 seconds takes it too.
    for (const Row& row : rows) {
        if (visibleRange < row.below)
            return row.step;
    }
    return { MsPerHour, 6 };
}

QString TimeScale::LengthLabel(qint64 seconds)
{
    if (seconds < 0)
        return QString();
    int h = 0;
    int m = 0;
    int s = 0;
    int ms = 0;
    SplitMs(seconds * 1000, h, m, s, ms);
    // Parts that are zero are left out, so 3605 seconds read "1h 5s", but a length of zero still
    // reads "0s".
    if (h == 0) {
        if (m == 0)
            return QStringLiteral("%1s").arg(s);
        return s == 0 ? QStringLiteral("%1m").arg(m) : QStringLiteral("%1m %2s").arg(m).arg(s);
    }
    // Exactly 24 hours is the longest length with a label.
    if (h > 24 || (h == 24 && (m > 0 || s > 0)))
        return QString();
    if (m == 0)
        return s == 0 ? QStringLiteral("%1h").arg(h) : QStringLiteral("%1h %2s").arg(h).arg(s);
    if (s == 0)
        return QStringLiteral("%1h %2m").arg(h).arg(m);
    return QStringLiteral("%1h %2m %3s").arg(h).arg(m).arg(s);
}

QString TimeScale::TickLabel(
    int level, const QDate& scaleDate, qint64 tickValue, const QLocale& locale)
{
    switch (level) {
    case DayLevel:
        return LengthLabel(FloorDiv(tickValue, 1000));
    case MonthLevel: {
        // Ticks past the month's end run into the next month: 30 days on April's scale is labelled
        // as 1 May.
        const QDate date = FirstOfMonth(scaleDate).addDays(FloorDiv(tickValue, SecondsPerDay));
        return QStringLiteral("%1 %2")
            .arg(locale.dayName(date.dayOfWeek(), QLocale::ShortFormat))
            .arg(date.day());
    }
    default: {
        const qint64 monthIndex = FloorDiv(tickValue, UnitsPerMonth);
        // The month wraps round, so the tick after December, index 12, is labelled January.
        const int month = int(monthIndex - FloorDiv(monthIndex, 12) * 12) + 1;
        return locale.monthName(month, QLocale::ShortFormat);
    }
    }
}

CTimeScale::CTimeScale(const QDate& date)
    : m_date(date.isValid() ? date : QDate(2010, 1, 1))
{
    SetZoom(YearLevel);
}

int CTimeScale::Resize(int width)
{
    const int newWidth = std::max(width, MinWidth);
    // Taken before m_width is replaced, because the window is compared with the old right edge. A
    // window over the whole scale is stretched again below instead of being scaled.
    const bool wholeWidth = m_windowLeft == 0 && m_windowRight == Right();
    if (m_initialised && newWidth != m_width && !wholeWidth) {
        // The handles keep their pixels; the part between them and the centre scale.
        const qint64 inner = std::max(0, m_windowRight - m_windowLeft - MinWidth);
        // Going from 400 to 800 pixels, an inner part of 100 becomes 200 while MinWidth is added
        // unscaled. The centre is carried doubled to avoid losing half a pixel.
        const qint64 span = inner * newWidth / m_width + MinWidth;
        const qint64 centreTwice = qint64(m_windowLeft + m_windowRight) * newWidth / m_width;
        m_windowLeft = int(FloorDiv(centreTwice - span, 2));
        m_windowRight = int(m_windowLeft + span);
    }
    m_width = newWidth;
    if (!m_initialised || wholeWidth)
        StretchWindow();
    KeepWindowInside();
    // The first width reports TimeChanged whatever Recompute finds, so that the caller draws the
    // scale once.
    if (!m_initialised) {
        m_initialised = true;
        PlaceCursorOnDate();
        Recompute();
        return TimeChanged;
    }
    return Recompute();
}

int CTimeScale::SetZoom(int level)
{
    // A new level starts with its whole range shown. The cursor returns to the date, or to zero at
    // DayLevel, even when the level stays the same.
    m_level = std::clamp(level, int(DayLevel), int(YearLevel));
    StretchWindow();
    PlaceCursorOnDate();
    Recompute();
    return TimeChanged;
}

int CTimeScale::SetDate(const QDate& date)
{
    if (!date.isValid() || date == m_date)
        return NoChange;
    m_date = date;
    // The cursor keeps its value while that still reads as the date (the same day of another
    // month or year); a day the month lacks would read as the next month.
    if (m_level != DayLevel && DateOfMoment(MomentOfValue(m_level, date, m_cursorValue)) != date)
        PlaceCursorOnDate();
    Recompute();
    return TimeChanged;
}

int CTimeScale::Press(int x, int y)
{
    m_drag = DragNone;
    // Below the window's band a press moves the cursor at once; within the band it only picks what
    // Move will drag, and beside the window it picks nothing.
    if (y > WindowBandBottom) {
        m_drag = DragCursor;
        return MoveCursor(x);
    }
    if (x < m_windowLeft || x > m_windowRight)
        return NoChange;
    if (x < m_windowLeft + HandleWidth)
        m_drag = DragLeftHandle;
    else if (x > m_windowRight - HandleWidth)
        m_drag = DragRightHandle;
    else
        m_drag = DragWindow;
    // The window's place at the press is the base for the whole drag.
    m_pressX = x;
    m_pressWindowLeft = m_windowLeft;
    m_pressWindowRight = m_windowRight;
    return NoChange;
}

int CTimeScale::Move(int x)
{
    switch (m_drag) {
    case DragWindow:
        // Measured from the press, not from the last move, so overshooting an edge adds up to
        // nothing. With the press at 50 and the left edge at 10, moving to 20 stops at 0 and
        // moving back to 60 gives 20.
        m_windowLeft = m_pressWindowLeft + (x - m_pressX);
        m_windowRight = m_pressWindowRight + (x - m_pressX);
        break;
    case DragLeftHandle:
        m_windowLeft = std::min(std::max(x, 0), m_windowRight - MinWidth);
        break;
    case DragRightHandle:
        m_windowRight = std::max(std::min(x, Right()), m_windowLeft + MinWidth);
        break;
    case DragCursor:
        return MoveCursor(x);
    case DragNone:
        return NoChange;
    }
    KeepWindowInside();
    return Recompute();
}

QString CTimeScale::DateText(const QLocale& locale) const
{
    return QStringLiteral("%1 %2 %3")
        .arg(m_date.day())
        .arg(locale.monthName(m_date.month(), QLocale::LongFormat))
        .arg(m_date.year());
}

double CTimeScale::SecondsPerPixel() const
{
    // Indexed by level, so the order must follow the level numbers. A YearLevel unit counts as one
    // hour, which is exact in months of 31 days.
    static const double secondsPerUnit[] = { 0.001, 1.0, 3600.0 };
    return double(m_visible) / m_width * secondsPerUnit[m_level];
}

qint64 CTimeScale::PixelOfValue(qint64 value) const
{
    // Far-away moments (a schedule years off) stay within range of the products below.
    constexpr qint64 Limit = 100000000000000; // about three thousand years in ms
    // With this limit the product fits 64 bits up to about 92,000 pixels per major step.
    const qint64 fromFirst = std::clamp(value - m_firstTick * m_step.step, -Limit, Limit);
    return m_firstOffset + FloorDiv(fromFirst * m_majorPixels, m_step.step);
}

qint64 CTimeScale::ValueAtPixel(qint64 x) const
{
    // Rounding up matches the rounding down in PixelOfValue, so a pixel reads back as itself when
    // it spans at least one value. With the first tick at pixel 30 and value 1000, and 30 pixels
    // per 1000, pixel 31 gives 1034 and returns to 31; 1033 would return to 30.
    return m_firstTick * m_step.step + CeilDiv((x - m_firstOffset) * m_step.step, m_majorPixels);
}

qint64 CTimeScale::MomentAtPixel(qint64 x) const
{
    return MomentOfValue(m_level, m_date, ValueAtPixel(x));
}

QList<CScaleTick> CTimeScale::Ticks(const QLocale& locale) const
{
    QList<CScaleTick> ticks;
    const int minor = MinorPixels();
    const int subdivisions = m_step.subdivisions;
    for (int j = subdivisions - 1; j >= 1; --j) {
        const int x = m_firstOffset - j * minor;
        if (x > 0)
            ticks.append({ x, false, QString() });
    }
    // The first major tick lies 1 to m_majorPixels from the left edge, so two extra ones cover the
    // right end; the last ticks may lie beyond the width.
    const int majors = m_width / m_majorPixels + 2;
    for (int k = 0; k < majors; ++k) {
        const int x = m_firstOffset + k * m_majorPixels;
        const qint64 value = (m_firstTick + k) * m_step.step;
        ticks.append({ x, true, TickLabel(m_level, m_date, value, locale) });
        for (int j = 1; j < subdivisions; ++j)
            ticks.append({ x + j * minor, false, QString() });
    }
    return ticks;
}

// The shown range follows the window: its inner part (without the handles) against the
// scale's inner width gives the visible share of the level and the start.
int CTimeScale::Recompute()
{
    const qint64 total = TotalRange(m_level);
    const int inner = m_width - MinWidth;
    const int window = std::min(m_windowRight - m_windowLeft, m_width - 5);
    qint64 visible = total;
    // At DayLevel, 100 of 400 inner pixels show a quarter of 23 hours, 20,700,000 ms, which takes
    // the 15-minute step.
    if (inner > 0)
        visible = total * std::clamp(window - MinWidth, 0, inner) / inner;
    const CScaleStep step = ScaleStep(m_level, visible);
    // A window of its handles only would show nothing: one major step is the least shown.
    visible = std::max(visible, step.step);

    int major = int(m_width * step.step / visible);
    // Cut to a multiple of the subdivisions so that minor ticks fall on whole pixels. A width of
    // 800 with that step gives 34, cut to 30, so the scale shows somewhat more than the visible
    // range.
    major = std::max(major - major % step.subdivisions, step.subdivisions);

    qint64 start = 0;
    if (inner > 0)
        start = total * std::clamp(m_windowLeft, 0, inner) / inner;
    // The start goes down to a minor step: 1,000,000 ms becomes 900,000 with minor steps of
    // 180,000.
    start -= start % (step.step / step.subdivisions);

    const bool changed = visible != m_visible || major != m_majorPixels || start != m_start;
    m_visible = visible;
    m_step = step;
    m_majorPixels = major;
    m_start = start;
    // The first major tick is the one strictly after the start. A start of 1,080,000 gives tick 2,
    // at 30 - 6 = 24 pixels.
    m_firstTick = start / step.step + 1;
    m_firstOffset = int(major - major * (start % step.step) / step.step);
    // A cursor outside the shown range is parked just beyond the edge, which also keeps the number
    // within an int.
    m_cursorX = int(std::clamp<qint64>(PixelOfValue(m_cursorValue), -MinWidth, m_width + MinWidth));
    return changed ? TimeChanged : NoChange;
}

void CTimeScale::StretchWindow()
{
    m_windowLeft = 0;
    m_windowRight = Right();
}

void CTimeScale::KeepWindowInside()
{
    // The window is moved back inside at its full width, so dragging it against an edge does not
    // change the zoom; only a window wider than the scale is cut.
    const int width = std::min(m_windowRight - m_windowLeft, Right());
    m_windowLeft = std::clamp(m_windowLeft, 0, Right() - width);
    m_windowRight = m_windowLeft + width;
}

// The cursor stands at the middle of the date's day, so that the pixel rounding of a zoom
// or a redraw never reads it back as the day before or after.
void CTimeScale::PlaceCursorOnDate()
{
    if (m_level == DayLevel)
        m_cursorValue = 0;
    else
        m_cursorValue = ValueOfMoment(m_level, m_date, MomentOf(m_date, QTime(12, 0)));
}

// The date under a value at levels 1 and 2, kept within the scale's month or year (the
// scale runs on a little past them).
QDate CTimeScale::DateAtValue(qint64 value) const
{
    // In April the last value is 30 x 86400 - 1, so the scale's 31st day still reads as 30 April.
    const qint64 last = m_level == MonthLevel ? m_date.daysInMonth() * SecondsPerDay - 1
                                              : TotalRange(YearLevel) - 1;
    return DateOfMoment(MomentOfValue(m_level, m_date, std::clamp<qint64>(value, 0, last)));
}

int CTimeScale::MoveCursor(int x)
{
    qint64 value = ValueAtPixel(std::clamp(x, 0, Right()));
    // At level 0 the cursor picks whole 40 ms ticks; rounding up keeps it in its pixel.
    if (m_level == DayLevel)
        value = CeilDiv(value, 40) * 40;
    m_cursorValue = value;
    // The date stays within the scale's month or year, so the origin of the values does not shift
    // during a drag and no Recompute is needed.
    if (m_level != DayLevel)
        m_date = DateAtValue(value);
    m_cursorX = int(PixelOfValue(value));
    // Returned for every cursor move, also at DayLevel, where the date stays as it is.
    return DateChanged;
}
