// The clock schedules on the stand-alone time line: occurrences of a schedule, the bands and
// segments they give on the scale, and the trimming where another scene starts.

#include "common/bvtest.h"
#include "core/scene.h"
#include "core/step.h"
#include "shows/satriggers.h"
#include "shows/schedule.h"

#include <memory>

using namespace Schedule;
using namespace TimeScale;

namespace {

// A memory scene of one step playing playMs (loops times; 0 for ever) from its start.
std::unique_ptr<CScene> ScheduledScene(const QDateTime& start, qint64 playMs, int loops = 1)
{
    // The step and the loop count are in place before UpdateDuration() runs, so the duration
    // covers both. The scene is put in memory because one outside it gives no occurrences.
    auto scene = std::make_unique<CScene>(QStringLiteral("S"), false);
    auto* step = new CStep();
    // With no fade the hold alone makes up the play time, so playMs is the length of one loop. The
    // cast to int holds up to a little under 25 days.
    step->SetFade(0);
    step->SetHold(int(playMs));
    scene->AppendStep(std::unique_ptr<CStep>(step));
    scene->SetLoopCount(qint16(loops));
    scene->UpdateDuration();
    scene->SetInMemory(true);
    SaTriggers::Edit(*scene, [&](CSaTrigger& trigger) {
        trigger.startSet = true;
        trigger.startDate = start.date();
        trigger.startTime = start.time();
    });
    return scene;
}

void SetRepeat(CScene& scene, const QTime& interval)
{
    SaTriggers::Edit(scene, [&](CSaTrigger& trigger) {
        trigger.repeat = true;
        trigger.repeatTime = interval;
    });
}

void SetEnd(CScene& scene, const QDateTime& end)
{
    SaTriggers::Edit(scene, [&](CSaTrigger& trigger) {
        trigger.endSet = true;
        trigger.endDate = end.date();
        trigger.endTime = end.time();
    });
}

QString Describe(const QList<COccurrence>& occurrences)
{
    // The format has no year and no seconds, so expected texts match to the minute and the row in
    // the year 3000 reads just 06-01. The occurrences are not sorted first, so their order is
    // checked too.
    QStringList parts;
    const QString format = QStringLiteral("MM-dd hh:mm");
    for (const COccurrence& occurrence : occurrences) {
        const QString end = occurrence.unlimited
            ? QStringLiteral("open")
            : DateTimeOfMoment(occurrence.end).toString(format);
        parts.append(DateTimeOfMoment(occurrence.start).toString(format) + " > " + end);
    }
    return parts.join(QStringLiteral(", "));
}

QString Describe(const CSpan& span)
{
    return QStringLiteral("%1-%2").arg(span.left).arg(span.right);
}

// "end 0-50 : 100-150 200-260": a band with an end, its span and its further segments.
QString Describe(const CScheduleBand& band)
{
    QString text = (band.endSet ? QStringLiteral("end ") : QString()) + Describe(band.span);
    QStringList segments;
    for (const CSpan& segment : band.segments)
        segments.append(Describe(segment));
    if (!segments.isEmpty())
        text += QStringLiteral(" : ") + segments.join(QLatin1Char(' '));
    return text;
}

// Reads the form Describe writes, for pixels that are not negative: "-5-20" would split into an
// empty first part, which converts to 0, and then 5 as the right end.
CSpan ParseSpan(const QString& text)
{
    const QStringList ends = text.split(QLatin1Char('-'));
    return { ends[0].toLongLong(), ends[1].toLongLong() };
}

// The reverse of Describe for a band, on a copy of the text because the prefix is cut from it.
// "end 0-50 : 100-150 200-260" loses its four-character prefix, splits at " : " into "0-50" and
// "100-150 200-260", and the second part splits at its blank into two segments. The scene and the
// colour index are not filled in.
CScheduleBand ParseBand(QString text)
{
    CScheduleBand band;
    band.endSet = text.startsWith(QStringLiteral("end "));
    if (band.endSet)
        text.remove(0, 4);
    const QStringList parts = text.split(QStringLiteral(" : "));
    band.span = ParseSpan(parts[0]);
    if (parts.size() > 1) {
        for (const QString& segment : parts[1].split(QLatin1Char(' ')))
            band.segments.append(ParseSpan(segment));
    }
    return band;
}

CTimeScale Scale(const QDate& date, int level, int width = 800)
{
    CTimeScale scale(date);
    scale.Resize(width);
    scale.SetZoom(level);
    return scale;
}

} // namespace

class TestStandaloneSchedule : public QObject
{
    Q_OBJECT

private slots:
    void occurrences_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<qint64>("play");
        QTest::addColumn<int>("loops");
        QTest::addColumn<QTime>("repeat"); // invalid: no repeat
        QTest::addColumn<QDateTime>("end"); // invalid: no end
        QTest::addColumn<QString>("days"); // Sunday to Saturday
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QDateTime>("last");
        // The time one pixel covers. Repeats closer than a pixel cannot be told apart on the
        // scale, so this decides whether they come separately or as one open occurrence.
        QTest::addColumn<double>("secondsPerPixel");
        QTest::addColumn<QString>("expected");

        const QDate day(2012, 3, 5);
        const QDateTime ten(day, QTime(10, 0));
        const QDateTime dayStart(day, QTime(0, 0));
        const QDateTime dayEnd(day, QTime(23, 59, 59, 999));
        // With no weekday ticked, the start date is the one date that starts the schedule. Ticked
        // days replace it: 1 March, a Thursday, does not play in the Saturday rows.
        const QString noDay = QStringLiteral("0000000");
        const qint64 minutes2 = 120000;

        QTest::newRow("once") << ten << minutes2 << 1 << QTime() << QDateTime() << noDay << dayStart
                              << dayEnd << 10.0 << "03-05 10:00 > 03-05 10:02";
        QTest::newRow("loops counted") << ten << minutes2 << 3 << QTime() << QDateTime() << noDay
                                       << dayStart << dayEnd << 10.0 << "03-05 10:00 > 03-05 10:06";
        QTest::newRow("loops for ever") << ten << minutes2 << 0 << QTime() << QDateTime() << noDay
                                        << dayStart << dayEnd << 10.0 << "03-05 10:00 > open";
        // The repeat at 10:01 falls before the play ends at 10:02, and so on without a gap, so the
        // repeats make one occurrence with no end.
        QTest::newRow("repeat shorter than the play")
            << ten << minutes2 << 1 << QTime(0, 1) << QDateTime() << noDay << dayStart << dayEnd
            << 10.0 << "03-05 10:00 > open";
        // QTime(0, 0) is a valid time, so the repeat is switched on with an interval of nothing.
        // It has to count as no repeat, since stepping by zero would not advance.
        QTest::newRow("repeat of 0 from a file")
            << ten << minutes2 << 1 << QTime(0, 0) << QDateTime() << noDay << dayStart << dayEnd
            << 10.0 << "03-05 10:00 > 03-05 10:02";
        // The interval of 3600 s is exactly one pixel, so equality already merges the repeats
        // although a play lasts two minutes.
        QTest::newRow("repeat within a pixel")
            << ten << minutes2 << 1 << QTime(1, 0) << QDateTime() << noDay << dayStart << dayEnd
            << 3600.0 << "03-05 10:00 > open";
        QTest::newRow("hourly repeat") << ten << minutes2 << 1 << QTime(1, 0) << QDateTime()
                                       << noDay << dayStart << QDateTime(day, QTime(13, 30)) << 10.0
                                       << "03-05 10:00 > 03-05 10:02, 03-05 11:00 > 03-05 11:02, "
                                          "03-05 12:00 > 03-05 12:02, 03-05 13:00 > 03-05 13:02";
        // Half-hour steps from 23:00 carry over the date: 23:30 is followed by 00:00 on 6 March.
        // The range ends at 01:10, which takes in 01:00 and leaves out 01:30.
        QTest::newRow("repeat passes midnight")
            << QDateTime(day, QTime(23, 0)) << qint64(60000) << 1 << QTime(0, 30) << QDateTime()
            << noDay << QDateTime(day, QTime(22, 0)) << QDateTime(day.addDays(1), QTime(1, 10))
            << 10.0
            << "03-05 23:00 > 03-05 23:01, 03-05 23:30 > 03-05 23:31, "
               "03-06 00:00 > 03-06 00:01, 03-06 00:30 > 03-06 00:31, 03-06 01:00 > 03-06 01:01";
        // The play begun at 12:00 would run to 12:45 and is cut at 12:30. The repeat due at 13:00
        // does not start.
        QTest::newRow("repeat stops at the end")
            << ten << qint64(45 * 60000) << 1 << QTime(1, 0) << QDateTime(day, QTime(12, 30))
            << noDay << dayStart << dayEnd << 10.0
            << "03-05 10:00 > 03-05 10:45, 03-05 11:00 > 03-05 11:45, 03-05 12:00 > 03-05 12:30";
        QTest::newRow("loop for ever up to the end")
            << ten << minutes2 << 0 << QTime() << QDateTime(day, QTime(18, 0)) << noDay << dayStart
            << dayEnd << 10.0 << "03-05 10:00 > 03-05 18:00";
        QTest::newRow("end before start from a file")
            << ten << minutes2 << 1 << QTime() << QDateTime(day, QTime(9, 0)) << noDay << dayStart
            << dayEnd << 10.0 << "";
        // Repeats keep the rhythm of the first start: 5 March 00:00 is 86 hours after 1 March
        // 10:00. The play at 23:00 the day before is over by 23:02 and does not reach into the
        // range.
        QTest::newRow("started days before")
            << QDateTime(QDate(2012, 3, 1), QTime(10, 0)) << minutes2 << 1 << QTime(1, 0)
            << QDateTime() << noDay << dayStart << QDateTime(day, QTime(3, 30)) << 10.0
            << "03-05 00:00 > 03-05 00:02, 03-05 01:00 > 03-05 01:02, "
               "03-05 02:00 > 03-05 02:02, 03-05 03:00 > 03-05 03:02";
        // More than eight million hourly repeats lie between the start and the range, so reaching
        // it by stepping through them would be slow. The result still has to land on the full
        // hour.
        QTest::newRow("from 2010 seen in 3000")
            << QDateTime(QDate(2010, 1, 1), QTime(0, 0)) << minutes2 << 1 << QTime(1, 0)
            << QDateTime() << noDay << QDateTime(QDate(3000, 6, 1), QTime(0, 0))
            << QDateTime(QDate(3000, 6, 1), QTime(2, 30)) << 10.0
            << "06-01 00:00 > 06-01 00:02, 06-01 01:00 > 06-01 01:02, 06-01 02:00 > 06-01 02:02";

        const QDateTime march1(QDate(2012, 3, 1), QTime(10, 0));
        const QDateTime marchStart(QDate(2012, 3, 1), QTime(0, 0));
        const QDateTime marchEnd(QDate(2012, 3, 31), QTime(23, 59));
        const QString saturdays = QStringLiteral("0000001");
        QTest::newRow("Saturdays")
            << march1 << qint64(3600000) << 1 << QTime() << QDateTime() << saturdays << marchStart
            << marchEnd << 3600.0
            << "03-03 10:00 > 03-03 11:00, 03-10 10:00 > 03-10 11:00, 03-17 10:00 > 03-17 11:00, "
               "03-24 10:00 > 03-24 11:00, 03-31 10:00 > 03-31 11:00";
        // 10 March lies before the start and 31 March after the end, which leaves the 17th and the
        // 24th.
        QTest::newRow("Saturdays within the dates")
            << QDateTime(QDate(2012, 3, 15), QTime(10, 0)) << qint64(3600000) << 1 << QTime()
            << QDateTime(QDate(2012, 3, 28), QTime(23, 0)) << saturdays << marchStart << marchEnd
            << 3600.0 << "03-17 10:00 > 03-17 11:00, 03-24 10:00 > 03-24 11:00";
        QTest::newRow("Sundays and Wednesdays")
            << march1 << qint64(3600000) << 1 << QTime() << QDateTime() << QStringLiteral("1001000")
            << marchStart << QDateTime(QDate(2012, 3, 11), QTime(23, 0)) << 3600.0
            << "03-04 10:00 > 03-04 11:00, 03-07 10:00 > 03-07 11:00, 03-11 10:00 > 03-11 11:00";
        // Each ticked date starts the repeats anew, and they run on to the last date shown.
        QTest::newRow("weekday repeats run on")
            << march1 << qint64(60000) << 1 << QTime(12, 0) << QDateTime() << saturdays
            << QDateTime(QDate(2012, 3, 10), QTime(0, 0))
            << QDateTime(QDate(2012, 3, 11), QTime(23, 59)) << 60.0
            << "03-10 10:00 > 03-10 10:01, 03-10 22:00 > 03-10 22:01, "
               "03-11 10:00 > 03-11 10:01, 03-11 22:00 > 03-11 22:01";
        // Sunday's repeats fall on Saturday's, which run on: they are laid out once. An
        // interval that does not divide a day interleaves the two runs.
        const QString weekend = QStringLiteral("1000001");
        // Saturday's run reaches Sunday 10:00 after two intervals of 12 hours, the moment Sunday's
        // own run starts. Both then give 10:00 and 22:00, and the pair is laid out once.
        QTest::newRow("weekend repeats laid out once")
            << march1 << qint64(60000) << 1 << QTime(12, 0) << QDateTime() << weekend
            << QDateTime(QDate(2012, 3, 10), QTime(0, 0))
            << QDateTime(QDate(2012, 3, 11), QTime(23, 59)) << 60.0
            << "03-10 10:00 > 03-10 10:01, 03-10 22:00 > 03-10 22:01, "
               "03-11 10:00 > 03-11 10:01, 03-11 22:00 > 03-11 22:01";
        // Seven hours from Saturday 10:00 give 17:00, then 00:00, 07:00, 14:00 and 21:00 on
        // Sunday; Sunday's own run gives 10:00 and 17:00. The runs follow one another in the list,
        // so it is not in order of time. Runs begun a week earlier do not carry in: the one from
        // Saturday 3 March would add 03:00 on the 10th.
        QTest::newRow("weekend repeats interleaved")
            << march1 << qint64(60000) << 1 << QTime(7, 0) << QDateTime() << weekend
            << QDateTime(QDate(2012, 3, 10), QTime(0, 0))
            << QDateTime(QDate(2012, 3, 11), QTime(23, 59)) << 60.0
            << "03-10 10:00 > 03-10 10:01, 03-10 17:00 > 03-10 17:01, "
               "03-11 00:00 > 03-11 00:01, 03-11 07:00 > 03-11 07:01, "
               "03-11 14:00 > 03-11 14:01, 03-11 21:00 > 03-11 21:01, "
               "03-11 10:00 > 03-11 10:01, 03-11 17:00 > 03-11 17:01";
    }
    void occurrences()
    {
        QFETCH(QDateTime, start);
        QFETCH(qint64, play);
        QFETCH(int, loops);
        QFETCH(QTime, repeat);
        QFETCH(QDateTime, end);
        QFETCH(QString, days);
        QFETCH(QDateTime, first);
        QFETCH(QDateTime, last);
        QFETCH(double, secondsPerPixel);
        QFETCH(QString, expected);

        auto scene = ScheduledScene(start, play, loops);
        if (repeat.isValid())
            SetRepeat(*scene, repeat);
        if (end.isValid())
            SetEnd(*scene, end);
        for (int d = 0; d < 7; ++d) {
            // The trigger is a copy, so it has to be put back for the tick to take effect. The
            // start, repeat and end set above stay in it.
            CSaTrigger trigger = scene->SaTrigger();
            trigger.days[d] = days[d] == QLatin1Char('1');
            scene->SetSaTrigger(trigger);
        }
        CShownRange shown;
        shown.first = MomentOf(first);
        shown.last = MomentOf(last);
        shown.firstDate = first.date();
        shown.lastDate = last.date();
        shown.secondsPerPixel = secondsPerPixel;
        QCOMPARE(Describe(ScheduleOccurrences(*scene, shown)), expected);
    }

    // Only valid schedules with their dates set are drawn.
    void schedulesNotDrawn()
    {
        const QDateTime ten(QDate(2012, 3, 5), QTime(10, 0));
        CShownRange shown;
        shown.first = MomentOf(QDateTime(ten.date(), QTime(0, 0)));
        shown.last = shown.first + MsPerDay - 1;
        shown.firstDate = shown.lastDate = ten.date();
        shown.secondsPerPixel = 10;
        // The plain scene gives one occurrence in this range, so an empty result below comes from
        // what was changed in that scene.
        QCOMPARE(ScheduleOccurrences(*ScheduledScene(ten, 1000), shown).size(), 1);

        auto outOfMemory = ScheduledScene(ten, 1000);
        outOfMemory->SetInMemory(false);
        auto withoutSteps = ScheduledScene(ten, 1000);
        withoutSteps->ClearSteps();
        auto withoutStart = ScheduledScene(ten, 1000);
        SaTriggers::Edit(*withoutStart, [&](CSaTrigger& trigger) { trigger.startSet = false; });
        auto unsetDate = ScheduledScene(QDateTime(QDate(), QTime(10, 0)), 1000);
        auto unsetEndDate = ScheduledScene(ten, 1000);
        SetEnd(*unsetEndDate, QDateTime(QDate(), QTime(12, 0)));
        // The end date is cleared directly, so the scene has its end flag on with no date,
        // whatever SetEnd took from the invalid QDateTime.
        SaTriggers::Edit(*unsetEndDate, [&](CSaTrigger& trigger) { trigger.endDate = QDate(); });
        for (const CScene* scene : { outOfMemory.get(), withoutSteps.get(), withoutStart.get(),
                 unsetDate.get(), unsetEndDate.get() })
            QVERIFY(ScheduleOccurrences(*scene, shown).isEmpty());
    }

    // A scene repeating every minute that plays for two: one band from its start to the right
    // edge, at every level and at the day level's finest window.
    void oneMinuteRepeatOfTwoMinuteSceneIsOneBand()
    {
        const QDateTime start(QDate(2012, 3, 5), QTime(10, 0, 30));
        auto scene = ScheduledScene(start, 120000);
        SetRepeat(*scene, QTime(0, 1));
        for (int level : { 0, 1, 2, 3 }) {
            CTimeScale scale = Scale(start.date(), level == 3 ? int(DayLevel) : level);
            if (level == 3) {
                // The day level narrowed to 61 pixels, moved to start at 10:15.
                scale.Press(1, 5);
                // Press, Move and Release imitate one drag. The left handle goes to 61 pixels
                // before the window's right edge, which leaves a window of that width.
                scale.Move(scale.WindowRight() - 61);
                scale.Release();
                // A press in the middle of the window moves it whole. Adding 330 less the current
                // left edge to the grip brings that edge to 330.
                const int grip = scale.WindowLeft() + 30;
                scale.Press(grip, 5);
                scale.Move(grip + 330 - scale.WindowLeft());
                scale.Release();
                // 36924000 ms is 10:15:24, later than the scene's start at 10:00:30, so the band
                // has begun before the part of the day shown.
                QCOMPARE(scale.StartValue(), qint64(36924000));
                // Below one second a pixel, the one-minute interval spans more than 60 pixels.
                // Here the repeats merge because the play outlasts the interval, not because they
                // share a pixel.
                QVERIFY(scale.SecondsPerPixel() < 1);
            }
            const QList<CScheduleBand> bands = ScheduleBands({ scene.get() }, scale);
            QCOMPARE(bands.size(), 1);
            QVERIFY(bands[0].segments.isEmpty());
            const qint64 value = ValueOfMoment(scale.Level(), scale.Date(), MomentOf(start));
            QCOMPARE(bands[0].span.left, scale.PixelOfValue(value));
            QCOMPARE(bands[0].span.right, qint64(scale.Right()));
        }
    }

    // At the month level a Saturdays-only schedule gives one band per Saturday of March 2012.
    void saturdaysAtMonthLevel()
    {
        auto scene = ScheduledScene(QDateTime(QDate(2012, 1, 1), QTime(20, 0)), 3 * 3600000);
        SaTriggers::Edit(*scene, [&](CSaTrigger& trigger) { trigger.days[6] = true; });
        const CTimeScale scale = Scale(QDate(2012, 3, 12), MonthLevel);
        const QList<CScheduleBand> bands = ScheduleBands({ scene.get() }, scale);
        QCOMPARE(bands.size(), 1);
        // One scene gives one band: the first Saturday is the band's span and the other four are
        // its segments.
        QCOMPARE(bands[0].segments.size(), 4);
        QList<qint64> lefts { bands[0].span.left };
        for (const CSpan& segment : bands[0].segments)
            lefts.append(segment.left);
        for (int i = 0; i < 5; ++i) {
            const qint64 saturday = MomentOf(QDate(2012, 3, 3 + 7 * i), QTime(20, 0));
            QCOMPARE(
                lefts[i], scale.PixelOfValue(ValueOfMoment(MonthLevel, scale.Date(), saturday)));
        }
    }

    // On the 800-pixel day an hour is 30 pixels; what started the day before begins at the
    // left edge; a band's colour is its scene's place in the list, and a later start cuts an
    // earlier band.
    void bandsAtDayLevel()
    {
        const QDate day(2012, 3, 5);
        // Without a schedule this scene gets no band but keeps place 0 in the list, so the other
        // two have colour indexes 1 and 2.
        auto unscheduled = std::make_unique<CScene>(QStringLiteral("Intro"), false);
        auto forEver = ScheduledScene(QDateTime(day.addDays(-1), QTime(22, 0)), 1000, 0);
        auto oneHour = ScheduledScene(QDateTime(day, QTime(10, 0)), 3600000);
        const CTimeScale scale = Scale(day, DayLevel);
        QList<CScheduleBand> bands
            = ScheduleBands({ unscheduled.get(), forEver.get(), oneHour.get() }, scale);
        QCOMPARE(bands.size(), 2);
        QCOMPARE(bands[0].scene, forEver.get());
        QCOMPARE(bands[0].colorIndex, 1);
        // Endless from the evening before, the band would reach the right edge. The other scene
        // starts at 10:00, pixel 10 * 30 = 300, and cuts it to 299.
        QCOMPARE(Describe(bands[0].span), QStringLiteral("0-299"));
        QCOMPARE(bands[1].colorIndex, 2);
        QCOMPARE(Describe(bands[1].span), QStringLiteral("300-329"));
        const QRect rect = SpanRect(bands[1].span, scale.Width(), 120);
        QCOMPARE(rect, QRect(300, 0, 30, 120));
    }

    void trimOverlaps_data()
    {
        QTest::addColumn<QStringList>("bands");
        QTest::addColumn<QStringList>("trimmed");
        // The second band starts at 200, inside the first, which then ends one pixel before it.
        // The first is not resumed after 300, where the second is over.
        QTest::newRow("a later start cuts the band")
            << QStringList { "0-500", "200-300" } << QStringList { "0-199", "200-300" };
        QTest::newRow("whatever the list order")
            << QStringList { "300-500", "100-400" } << QStringList { "300-500", "100-299" };
        // A cut here would leave 0 to -1, a span whose right end lies before its left.
        QTest::newRow("a start on the first pixel cuts nothing")
            << QStringList { "0-500", "0-300" } << QStringList { "0-500", "0-300" };
        // 220 falls in 200-260, which is cut to 219. The band has an end, so the later segment
        // 300-350 stays.
        QTest::newRow("with an end, the holding segment is cut")
            << QStringList { "end 0-50 : 100-150 200-260 300-350", "220-230" }
            << QStringList { "end 0-50 : 100-150 200-219 300-350", "220-230" };
        // The same cut on a band without an end also takes away 300-350 and 400-450.
        QTest::newRow("without an end, later segments are dropped")
            << QStringList { "0-50 : 100-150 200-260 300-350 400-450", "220-230" }
            << QStringList { "0-50 : 100-150 200-219", "220-230" };
        QTest::newRow("the first further segment stays") << QStringList { "0-50 : 100-150 300-350",
            "120-130" } << QStringList { "0-50 : 100-119", "120-130" };
        // 200 lies in 100-300 and in 150-250. The later one in the list is cut to 199 and the
        // other keeps its right end.
        QTest::newRow("only the last holding segment is cut")
            << QStringList { "end 0-10 : 100-300 150-250", "200-210" }
            << QStringList { "end 0-10 : 100-300 150-199", "200-210" };
    }
    void trimOverlaps()
    {
        QFETCH(QStringList, bands);
        QFETCH(QStringList, trimmed);
        QList<CScheduleBand> list;
        for (const QString& band : bands)
            list.append(ParseBand(band));
        // TrimOverlaps works on the list in place. The whole list is compared afterwards, so a
        // band that should stay as it was is checked as well.
        TrimOverlaps(list);
        QStringList result;
        for (const CScheduleBand& band : list)
            result.append(Describe(band));
        QCOMPARE(result, trimmed);
    }

    // Narrow scales, far years and schedules from a file: bands are computed and stay
    // well-formed, never a crash.
    void badInputNeverBreaksTheBands()
    {
        std::vector<std::unique_ptr<CScene>> owned;
        const QDateTime start(QDate(2010, 1, 1), QTime(23, 30));
        owned.push_back(ScheduledScene(start, 120000));
        SetRepeat(*owned.back(), QTime(0, 1));
        owned.push_back(ScheduledScene(start, 1000));
        SetRepeat(*owned.back(), QTime(0, 0));
        owned.push_back(ScheduledScene(start, 1000));
        SetEnd(*owned.back(), start.addSecs(-60));
        owned.push_back(ScheduledScene(start, 1000, 0));
        CSaTrigger everyDay = owned.back()->SaTrigger();
        std::fill(std::begin(everyDay.days), std::end(everyDay.days), true);
        owned.back()->SetSaTrigger(everyDay);
        // The play from 23:59 on the last day of 3000 lasts 60000 ms and so runs up to the first
        // moment of 3001.
        owned.push_back(ScheduledScene(QDateTime(QDate(3000, 12, 31), QTime(23, 59)), 60000));
        SetRepeat(*owned.back(), QTime(23, 59));
        owned.push_back(ScheduledScene(start, 1000));
        SaTriggers::Edit(*owned.back(), [&](CSaTrigger& trigger) { trigger.startTime = QTime(); });
        QList<CScene*> scenes;
        for (const auto& scene : owned)
            scenes.append(scene.get());
        for (const QDate& date : { QDate(2010, 1, 1), QDate(3000, 12, 31) }) {
            // Widths go 0, 7, 14 up to 196, which with two dates and three levels makes 174
            // scales, those without any width included.
            for (int width = 0; width <= 200; width += 7) {
                for (int level : { 0, 1, 2 }) {
                    const CTimeScale scale = Scale(date, level, width);
                    for (const CScheduleBand& band : ScheduleBands(scenes, scale)) {
                        QVERIFY(band.span.left <= band.span.right);
                        for (const CSpan& segment : band.segments)
                            QVERIFY(segment.left <= segment.right);
                        QVERIFY(SpanRect(band.span, scale.Width(), 10).isValid());
                    }
                }
            }
        }
    }
};

BV_TEST_MAIN(TestStandaloneSchedule)
#include "tst_standaloneschedule.moc"
