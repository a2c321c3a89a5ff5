// The date and time scale of the stand-alone page: values by level, the tick table and
// labels, the range window and cursor under the mouse, narrow widths and date round trips.

#include "common/bvtest.h"
#include "shows/timescale.h"

using namespace TimeScale;

namespace {

// Narrows the window of an initialised scale to the given width (right edge kept) by dragging
// its left handle.
void NarrowWindow(CTimeScale& scale, int width)
{
    scale.Press(scale.WindowLeft() + 1, 5);
    QCOMPARE(scale.Drag(), CTimeScale::DragLeftHandle);
    scale.Move(scale.WindowRight() - width);
    scale.Release();
}

} // namespace

class TestStandaloneTimeScale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void valuesOfMoments_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QDate>("scaleDate");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<qint64>("value");

        const QDate march5(2012, 3, 5);
        QTest::newRow("day: time of day in ms")
            << 0 << march5 << QDateTime(march5, QTime(1, 2, 5, 40)) << qint64(3725040);
        QTest::newRow("day: the next midnight")
            << 0 << march5 << QDateTime(QDate(2012, 3, 6), QTime(0, 0)) << qint64(86400000);
        QTest::newRow("day: the evening before")
            << 0 << march5 << QDateTime(QDate(2012, 3, 4), QTime(23, 0)) << qint64(-3600000);
        QTest::newRow("month: first of the month")
            << 1 << march5 << QDateTime(QDate(2012, 3, 1), QTime(0, 0)) << qint64(0);
        QTest::newRow("month: days and seconds")
            << 1 << march5 << QDateTime(march5, QTime(14, 30, 15)) << qint64(397815);
        QTest::newRow("year: 31-day month")
            << 2 << march5 << QDateTime(march5, QTime(14, 0)) << qint64(2 * 744 + 4 * 24 + 14);
        // February 2012 has 29 days: (10 - 1) x 744 / 29 = 230.9, 6 x 31 / 29 = 6.4.
        QTest::newRow("year: leap February")
            << 2 << march5 << QDateTime(QDate(2012, 2, 10), QTime(6, 0)) << qint64(744 + 230 + 6);
        QTest::newRow("year: last hour of a short month")
            << 2 << QDate(2011, 7, 1) << QDateTime(QDate(2011, 2, 28), QTime(23, 0))
            << qint64(744 + 717 + 25);
        QTest::newRow("year: last hour of the year")
            << 2 << march5 << QDateTime(QDate(2012, 12, 31), QTime(23, 0)) << qint64(8927);
        QTest::newRow("year: the next year")
            << 2 << march5 << QDateTime(QDate(2013, 1, 1), QTime(0, 0)) << qint64(8928);
        QTest::newRow("year 2010: first hour")
            << 2 << QDate(2010, 6, 1) << QDateTime(QDate(2010, 1, 1), QTime(0, 0)) << qint64(0);
        // 3000 is not a leap year.
        QTest::newRow("year 3000: February")
            << 2 << QDate(3000, 1, 1) << QDateTime(QDate(3000, 2, 28), QTime(12, 0))
            << qint64(744 + 717 + 13);
    }
    void valuesOfMoments()
    {
        QFETCH(int, level);
        QFETCH(QDate, scaleDate);
        QFETCH(QDateTime, moment);
        QFETCH(qint64, value);
        QCOMPARE(ValueOfMoment(level, scaleDate, MomentOf(moment)), value);
        QCOMPARE(DateTimeOfMoment(MomentOfValue(level, scaleDate, value)), moment);
    }

    // Every hour of a leap and a common year reads back as itself at the year level, in
    // order: a date placed on the scale is the date read from it.
    void yearLevelReadsBackEveryHour()
    {
        for (int year : { 2011, 2012, 3000 }) {
            const QDate scaleDate(year, 6, 15);
            qint64 previous = -1;
            for (QDate date(year, 1, 1); date.year() == year; date = date.addDays(1)) {
                for (int hour = 0; hour < 24; ++hour) {
                    const qint64 moment = MomentOf(date, QTime(hour, 0));
                    const qint64 value = ValueOfMoment(YearLevel, scaleDate, moment);
                    QVERIFY2(value > previous, qPrintable(date.toString(Qt::ISODate)));
                    QCOMPARE(MomentOfValue(YearLevel, scaleDate, value), moment);
                    previous = value;
                }
            }
            QCOMPARE(previous, qint64(8927));
        }
    }

    void stepTable_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<qint64>("visible");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<int>("subdivisions");

        QTest::newRow("month") << 1 << qint64(1) << qint64(86400) << 2;
        QTest::newRow("month, whole") << 1 << qint64(2678400) << qint64(86400) << 2;
        QTest::newRow("year") << 2 << qint64(8928) << qint64(744) << 2;
        const struct
        {
            qint64 boundary;
            qint64 below;
            int belowSubdivisions;
            qint64 from;
            int fromSubdivisions;
        } rows[] = { { 20000, 1000, 5, 5000, 5 }, { 120000, 5000, 5, 15000, 5 },
            { 360000, 15000, 5, 60000, 6 }, { 1200000, 60000, 6, 300000, 5 },
            { 7200000, 300000, 5, 900000, 5 }, { 21600000, 900000, 5, 3600000, 6 } };
        for (const auto& row : rows) {
            QTest::addRow("day, below %lld", row.boundary)
                << 0 << row.boundary - 1 << row.below << row.belowSubdivisions;
            QTest::addRow("day, at %lld", row.boundary)
                << 0 << row.boundary << row.from << row.fromSubdivisions;
        }
        QTest::newRow("day, whole") << 0 << qint64(82800000) << qint64(3600000) << 6;
    }
    void stepTable()
    {
        QFETCH(int, level);
        QFETCH(qint64, visible);
        QFETCH(qint64, step);
        QFETCH(int, subdivisions);
        const CScaleStep result = ScaleStep(level, visible);
        QCOMPARE(result.step, step);
        QCOMPARE(result.subdivisions, subdivisions);
    }

    void dayLabels_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("label");
        QTest::newRow("tick 0") << qint64(0) << "0s";
        QTest::newRow("seconds") << qint64(5) << "5s";
        QTest::newRow("minute") << qint64(60) << "1m";
        QTest::newRow("minute and seconds") << qint64(65) << "1m 5s";
        QTest::newRow("hour") << qint64(3600) << "1h";
        QTest::newRow("hour and seconds") << qint64(3605) << "1h 5s";
        QTest::newRow("hour and minutes") << qint64(3720) << "1h 2m";
        QTest::newRow("all three") << qint64(3725) << "1h 2m 5s";
        QTest::newRow("last second of a day") << qint64(86399) << "23h 59m 59s";
        QTest::newRow("24 hours") << qint64(86400) << "24h";
        QTest::newRow("past 24 hours") << qint64(86401) << "";
        QTest::newRow("24 hours and a minute") << qint64(86460) << "";
        QTest::newRow("25 hours") << qint64(90000) << "";
    }
    void dayLabels()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, label);
        QCOMPARE(LengthLabel(seconds), label);
        QCOMPARE(TickLabel(DayLevel, QDate(2012, 3, 5), seconds * 1000), label);
    }

    // At the day level with the window over the whole 800-pixel scale: an hour every 30
    // pixels, ten-minute minor ticks, the first label 1h one major tick from the left edge.
    void wholeDayOn800Pixels()
    {
        CTimeScale scale(QDate(2012, 3, 5));
        scale.Resize(800);
        scale.SetZoom(DayLevel);
        QCOMPARE(scale.VisibleRange(), qint64(82240540));
        QCOMPARE(scale.Step(), qint64(3600000));
        QCOMPARE(scale.Subdivisions(), 6);
        QCOMPARE(scale.MajorPixels(), 30);
        QCOMPARE(scale.MinorPixels(), 5);
        QCOMPARE(scale.StartValue(), qint64(0));
        QCOMPARE(scale.FirstOffset(), 30);
        QCOMPARE(scale.PixelOfValue(3600000), qint64(30));
        QCOMPARE(scale.ValueAtPixel(30), qint64(3600000));

        const QList<CScaleTick> ticks = scale.Ticks();
        QList<int> minorsBefore;
        int firstMajor = -1;
        for (int i = 0; i < ticks.size(); ++i) {
            if (ticks[i].major) {
                firstMajor = i;
                break;
            }
            minorsBefore.append(ticks[i].x);
        }
        QCOMPARE(minorsBefore, QList<int>({ 5, 10, 15, 20, 25 }));
        QCOMPARE(ticks[firstMajor].x, 30);
        QCOMPARE(ticks[firstMajor].label, QStringLiteral("1h"));
        QCOMPARE(ticks[firstMajor + 6].x, 60);
        QCOMPARE(ticks[firstMajor + 6].label, QStringLiteral("2h"));
        // 800 / 30 + 2 major ticks: the labels run to 24h and are empty past it.
        QList<QString> labels;
        for (const CScaleTick& tick : ticks) {
            if (tick.major)
                labels.append(tick.label);
        }
        QCOMPARE(labels.size(), 28);
        QCOMPARE(labels[23], QStringLiteral("24h"));
        QCOMPARE(labels[24], QString());
    }

    // A window one pixel wider than its handles: 111,891 ms with a 5 s step 35 pixels
    // apart; a window of its handles only still shows one step.
    void narrowWindowOn800Pixels()
    {
        CTimeScale scale(QDate(2012, 3, 5));
        scale.Resize(800);
        scale.SetZoom(DayLevel);
        NarrowWindow(scale, 0);
        QCOMPARE(scale.WindowRight() - scale.WindowLeft(), 60);
        QCOMPARE(scale.VisibleRange(), qint64(1000));
        QVERIFY(scale.MajorPixels() > 0);
        NarrowWindow(scale, 61);
        QCOMPARE(scale.WindowRight() - scale.WindowLeft(), 61);
        QCOMPARE(scale.VisibleRange(), qint64(111891));
        QCOMPARE(scale.Step(), qint64(5000));
        QCOMPARE(scale.Subdivisions(), 5);
        QCOMPARE(scale.MajorPixels(), 35);
        QCOMPARE(scale.StartValue() % 1000, qint64(0));
    }

    // At the day level the cursor stands on whole 40 ms, and reading it back from its pixel
    // gives the same value, at every pixel and window.
    void dayCursorStaysOnItsValue()
    {
        for (int window : { 799, 400, 61 }) {
            CTimeScale scale(QDate(2012, 3, 5));
            scale.Resize(800);
            scale.SetZoom(DayLevel);
            if (window < 799)
                NarrowWindow(scale, window);
            for (int x = 0; x < 800; ++x) {
                QCOMPARE(scale.Press(x, 30), int(DateChanged));
                scale.Release();
                const qint64 value = scale.CursorValue();
                QCOMPARE(value % 40, qint64(0));
                scale.Press(scale.CursorX(), 30);
                QCOMPARE(scale.CursorValue(), value);
                QCOMPARE(scale.Date(), QDate(2012, 3, 5));
            }
        }
    }

    void windowLimits()
    {
        CTimeScale scale(QDate(2012, 3, 5));
        scale.Resize(800);
        NarrowWindow(scale, 200);
        QCOMPARE(scale.WindowLeft(), 599);
        // The middle drags the whole window, which stops at either edge.
        scale.Press(700, 5);
        QCOMPARE(scale.Drag(), CTimeScale::DragWindow);
        scale.Move(100);
        QCOMPARE(scale.WindowLeft(), 0);
        QCOMPARE(scale.WindowRight(), 200);
        scale.Move(5000);
        QCOMPARE(scale.WindowRight(), 799);
        QCOMPARE(scale.WindowLeft(), 599);
        scale.Release();
        // The right handle cannot pass the edge nor come within 60 pixels of the left side.
        scale.Press(798, 0);
        QCOMPARE(scale.Drag(), CTimeScale::DragRightHandle);
        scale.Move(-300);
        QCOMPARE(scale.WindowRight() - scale.WindowLeft(), 60);
        scale.Move(900);
        QCOMPARE(scale.WindowRight(), 799);
        scale.Release();
        // The left handle stops at the left edge.
        scale.Press(scale.WindowLeft(), 14);
        QCOMPARE(scale.Drag(), CTimeScale::DragLeftHandle);
        scale.Move(-50);
        QCOMPARE(scale.WindowLeft(), 0);
        scale.Release();
        // Outside the window nothing is grabbed.
        NarrowWindow(scale, 100);
        QCOMPARE(scale.Press(10, 5), int(NoChange));
        QCOMPARE(scale.Drag(), CTimeScale::DragNone);
    }

    void resizeKeepsTheWindow()
    {
        CTimeScale scale(QDate(2012, 3, 5));
        scale.Resize(800);
        scale.Resize(1200);
        QCOMPARE(scale.WindowLeft(), 0);
        QCOMPARE(scale.WindowRight(), 1199);
        NarrowWindow(scale, 300);
        scale.Resize(600);
        QVERIFY(scale.WindowLeft() >= 0);
        QVERIFY(scale.WindowRight() <= 599);
        QCOMPARE(scale.WindowRight() - scale.WindowLeft(), 60 + 240 / 2);
        scale.Resize(20);
        QCOMPARE(scale.Width(), CTimeScale::MinWidth);
        QVERIFY(scale.WindowLeft() >= 0 && scale.WindowRight() <= 59);
    }

    void monthAndYearTicks()
    {
        CTimeScale scale(QDate(2012, 3, 20));
        scale.Resize(800);
        auto firstLabel = [&scale] {
            for (const CScaleTick& tick : scale.Ticks()) {
                if (tick.major)
                    return tick.label;
            }
            return QString();
        };
        QCOMPARE(firstLabel(), QStringLiteral("Feb"));
        scale.ZoomIn();
        QCOMPARE(scale.Level(), int(MonthLevel));
        QCOMPARE(scale.PixelOfValue(86400), qint64(scale.FirstOffset()));
        QCOMPARE(firstLabel(), QStringLiteral("Fri 2"));
        QCOMPARE(TickLabel(MonthLevel, QDate(2012, 3, 20), 31 * 86400), QStringLiteral("Sun 1"));
        QCOMPARE(TickLabel(YearLevel, QDate(2012, 3, 20), 12 * 744), QStringLiteral("Jan"));
    }

    // Narrow widgets and windows of its handles only: no zero range or tick spacing, and
    // every conversion and tick list stays finite (the sanitizers catch a division by zero).
    void narrowWidthsNeverDivideByZero()
    {
        for (const QDate& date : { QDate(2010, 1, 1), QDate(3000, 12, 31) }) {
            for (int width = 0; width <= 200; ++width) {
                for (int level : { 0, 1, 2 }) {
                    CTimeScale scale(date);
                    scale.Resize(width);
                    scale.SetZoom(level);
                    for (int narrowed = 0; narrowed < 2; ++narrowed) {
                        const QString where = QStringLiteral("width %1 level %2 year %3")
                                                  .arg(width)
                                                  .arg(level)
                                                  .arg(date.year());
                        QVERIFY2(scale.VisibleRange() >= scale.Step(), qPrintable(where));
                        QVERIFY2(scale.MajorPixels() >= scale.Subdivisions(), qPrintable(where));
                        QVERIFY2(scale.MinorPixels() >= 1, qPrintable(where));
                        QVERIFY2(scale.SecondsPerPixel() > 0, qPrintable(where));
                        QVERIFY2(scale.Ticks().size() < 4 * 200 + 20, qPrintable(where));
                        scale.Press(scale.Right(), 30);
                        scale.Release();
                        QCOMPARE(scale.Date().year(), date.year());
                        NarrowWindow(scale, 0);
                    }
                }
            }
        }
    }

    // Zooming in and out, moving the cursor's date and reading the date text never move
    // the shown date, on narrow and wide scales.
    void zoomRoundTripsKeepTheDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("width");
        const QList<QDate> dates = { QDate(2010, 1, 1), QDate(2012, 1, 31), QDate(2012, 2, 29),
            QDate(2011, 2, 28), QDate(2012, 3, 5), QDate(2012, 12, 31), QDate(3000, 12, 31) };
        for (const QDate& date : dates) {
            for (int width : { 60, 137, 800, 1920 })
                QTest::addRow("%s at %d", qPrintable(date.toString(Qt::ISODate)), width)
                    << date << width;
        }
    }
    void zoomRoundTripsKeepTheDate()
    {
        QFETCH(QDate, date);
        QFETCH(int, width);
        const QString text = QStringLiteral("%1 %2 %3")
                                 .arg(date.day())
                                 .arg(QLocale().monthName(date.month()))
                                 .arg(date.year());
        CTimeScale scale(QDate(2015, 6, 15));
        scale.Resize(width);
        scale.SetDate(date);
        for (int level : { 1, 0, 1, 2, 0, 2, 1, 2 }) {
            scale.SetZoom(level);
            QCOMPARE(scale.Date(), date);
            QCOMPARE(scale.DateText(), text);
            // The cursor stands on the date and reads back as it.
            if (level > 0) {
                const qint64 cursor = scale.CursorValue();
                QCOMPARE(DateOfMoment(MomentOfValue(level, date, cursor)), date);
                QCOMPARE(qint64(scale.CursorX()),
                    std::clamp<qint64>(scale.PixelOfValue(cursor), -60, width + 60));
            }
            scale.Resize(width + 7);
            scale.Resize(width);
            QCOMPARE(scale.Date(), date);
        }
        // The date under a cursor the user moved survives the zooms as well.
        scale.SetZoom(MonthLevel);
        scale.Press(scale.Right() / 3, 30);
        scale.Release();
        const QDate picked = scale.Date();
        QCOMPARE(picked.month(), date.month());
        for (int level : { 2, 1, 0, 1 }) {
            scale.SetZoom(level);
            QCOMPARE(scale.Date(), picked);
        }
    }

    // The day and year boxes set the date: a day that the new month lacks is clamped by the
    // time line widget before it reaches the scale, and the cursor follows the new date.
    void setDateMovesTheCursorToTheDate()
    {
        CTimeScale scale(QDate(2012, 1, 31));
        scale.Resize(800);
        scale.SetZoom(MonthLevel);
        QCOMPARE(scale.SetDate(QDate(2012, 2, 29)), int(TimeChanged));
        QCOMPARE(scale.DateText(), QStringLiteral("29 February 2012"));
        const qint64 cursor = scale.CursorValue();
        QCOMPARE(cursor, qint64(28 * 86400 + 43200));
        scale.SetZoom(YearLevel);
        QCOMPARE(scale.SetDate(QDate(2011, 2, 28)), int(TimeChanged));
        QCOMPARE(scale.Date(), QDate(2011, 2, 28));
        QCOMPARE(scale.SetDate(QDate(2011, 2, 28)), int(NoChange));
        QCOMPARE(scale.SetDate(QDate()), int(NoChange));
        // At the day level the cursor keeps its time of day.
        scale.SetZoom(DayLevel);
        scale.Press(400, 30);
        const qint64 timeOfDay = scale.CursorValue();
        scale.SetDate(QDate(2011, 3, 1));
        QCOMPARE(scale.CursorValue(), timeOfDay);
        QCOMPARE(scale.Date(), QDate(2011, 3, 1));
    }
};

BV_TEST_MAIN(TestStandaloneTimeScale)
#include "tst_standalonetimescale.moc"
