// The stand-alone page's time line strip: the zoom buttons and date boxes by zoom level, the
// day kept within its month, the boxes following the scale's cursor, the schedules painted
// in the scenes' colours, and the scale and time line drawn at any width.

#include "base/clock.h"
#include "common/bvtest.h"
#include "core/projectdoc.h"
#include "sapagerig.h"
#include "sashow.h"
#include "shows/satimeline.h"
#include "shows/schedule.h"
#include "shows/timescalectrl.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

namespace {

using SaPage::Now;

void SendMouse(QWidget& widget, QEvent::Type type, const QPoint& point)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(point), widget.mapToGlobal(QPointF(point)), button,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

void Drag(QWidget& widget, const QPoint& from, const QPoint& to)
{
    SendMouse(widget, QEvent::MouseButtonPress, from);
    SendMouse(widget, QEvent::MouseMove, to);
    SendMouse(widget, QEvent::MouseButtonRelease, to);
}

// The show of the stand-alone tests under a clock on 1 July 2012, and the strip over it.
struct CStrip
{
    CStrip()
        : clock(Now)
    {
        SetClock(&clock);
        SaShow::Build(doc);
        strip = std::make_unique<CSaTimeLine>(&doc);
        strip->resize(1000, 160);
        strip->show(); // lays the scale out, which then has its width
    }
    ~CStrip()
    {
        strip.reset();
        SetClock(nullptr);
    }

    template <typename T> T* Control(const char* name) const
    {
        return strip->findChild<T*>(QString::fromLatin1(name));
    }
    QSpinBox* Box(const char* name) const { return Control<QSpinBox>(name); }
    QString DateText() const { return Control<QLabel>("DateLabel")->text(); }
    // Zooms in from the year level to the given level with the buttons.
    void ZoomTo(int level) const
    {
        for (int l = TimeScale::YearLevel; l > level; --l)
            emit Control<QPushButton>("ZoomInButton")->pressed();
    }

    CManualClock clock;
    CProjectDoc doc;
    std::unique_ptr<CSaTimeLine> strip;
};

QColor PixelAt(QWidget& widget, int x, int y)
{
    return widget.grab().toImage().pixelColor(x, y);
}

// Names the chase and schedules it from midnight on `start`, shown at the given zoom level. The
// chase loops for ever: its band runs from its start to the right edge.
CScene* ScheduleChase(CStrip& strip, int level, const QDate& start, const QString& name)
{
    CScene* chase = strip.doc.SceneByName(SaShow::Chase);
    chase->SetInMemory(true);
    chase->SetName(name);
    SaTriggers::Edit(*chase, [&](CSaTrigger& trigger) {
        trigger.startSet = true;
        trigger.startDate = start;
        trigger.startTime = QTime(0, 0);
    });
    strip.ZoomTo(level);
    if (level == TimeScale::MonthLevel)
        strip.Box("MonthBox")->setValue(start.month());
    return chase;
}

// Where the time line fills the scene's band.
QRect BandRect(const CStrip& strip, const CScene* scene)
{
    const CTimeScale& scale = strip.strip->Scale()->Scale();
    const int height = strip.strip->TimeLine()->height();
    for (const Schedule::CScheduleBand& shown :
        Schedule::ScheduleBands(strip.doc.scenes(), scale)) {
        if (shown.scene == scene)
            return Schedule::SpanRect(shown.span, scale.Width(), height);
    }
    return QRect();
}

// True when text is written in rect: a dark pixel on the light ground.
bool WrittenIn(const QImage& image, const QRect& rect)
{
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            if (image.pixelColor(x, y).lightness() < 128)
                return true;
        }
    }
    return false;
}

} // namespace

class TestStandAloneTimeLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void builtOnToday()
    {
        CStrip strip;
        QCOMPARE(strip.strip->Scale()->Level(), int(TimeScale::YearLevel));
        QCOMPARE(strip.strip->Scale()->Date(), Now.date());
        QCOMPARE(strip.DateText(), QString("1 July 2012"));
        QCOMPARE(strip.strip->maximumHeight(), 200);
        QCOMPARE(strip.strip->Scale()->height(), 39);
        QCOMPARE(strip.Box("YearBox")->minimum(), 2010);
        QCOMPARE(strip.Box("YearBox")->maximum(), 3000);
        QCOMPARE(strip.Box("MonthBox")->maximum(), 12);
        QCOMPARE(QList<int>({ strip.Box("DayBox")->value(), strip.Box("MonthBox")->value(),
                     strip.Box("YearBox")->value() }),
            QList<int>({ 1, 7, 2012 }));
        QVERIFY(!strip.Control<QPushButton>("ZoomInButton")->icon().isNull());
        QCOMPARE(strip.Control<QPushButton>("ZoomOutButton")->size(), QSize(77, 34));
    }

    void controlsByZoomLevel_data()
    {
        QTest::addColumn<int>("level");
        // zoom in, zoom out, day, month, year enabled; the day box's last day
        QTest::addColumn<QList<bool>>("enabled");
        QTest::addColumn<int>("lastDay");
        QTest::newRow("year") << 2 << QList { true, false, false, false, true } << 31;
        QTest::newRow("month") << 1 << QList { true, true, false, true, true } << 31;
        QTest::newRow("day") << 0 << QList { false, true, true, true, true } << 31;
    }
    void controlsByZoomLevel()
    {
        QFETCH(int, level);
        QFETCH(QList<bool>, enabled);
        QFETCH(int, lastDay);
        CStrip strip;
        strip.ZoomTo(level);
        QCOMPARE(strip.strip->Scale()->Level(), level);
        QList<bool> states;
        for (const char* name : { "ZoomInButton", "ZoomOutButton" })
            states << strip.Control<QPushButton>(name)->isEnabled();
        for (const char* name : { "DayBox", "MonthBox", "YearBox" })
            states << strip.Box(name)->isEnabled();
        QCOMPARE(states, enabled);
        QCOMPARE(strip.Box("DayBox")->maximum(), lastDay);
        // Zooming never moves the date.
        QCOMPARE(strip.DateText(), QString("1 July 2012"));
        emit strip.Control<QPushButton>("ZoomOutButton")->pressed();
        QCOMPARE(strip.DateText(), QString("1 July 2012"));
    }

    void dayKeptWithinTheMonth_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("value");
        QTest::addColumn<QDate>("to");
        QTest::newRow("31 January to a leap February")
            << QDate(2012, 1, 31) << "MonthBox" << 2 << QDate(2012, 2, 29);
        QTest::newRow("31 January to a common February")
            << QDate(2013, 1, 31) << "MonthBox" << 2 << QDate(2013, 2, 28);
        QTest::newRow("29 February to a common year")
            << QDate(2012, 2, 29) << "YearBox" << 2013 << QDate(2013, 2, 28);
        QTest::newRow("to the last year")
            << QDate(2012, 7, 1) << "YearBox" << 3000 << QDate(3000, 7, 1);
        QTest::newRow("past the last year is refused")
            << QDate(2012, 7, 1) << "YearBox" << 3001 << QDate(3000, 7, 1);
        QTest::newRow("a day") << QDate(2012, 7, 1) << "DayBox" << 14 << QDate(2012, 7, 14);
    }
    void dayKeptWithinTheMonth()
    {
        QFETCH(QDate, from);
        QFETCH(QString, box);
        QFETCH(int, value);
        QFETCH(QDate, to);
        CStrip strip;
        strip.ZoomTo(TimeScale::DayLevel);
        strip.Box("YearBox")->setValue(from.year());
        strip.Box("MonthBox")->setValue(from.month());
        strip.Box("DayBox")->setValue(from.day());
        QCOMPARE(strip.strip->Scale()->Date(), from);
        strip.Box(box.toLatin1())->setValue(value);
        QCOMPARE(strip.strip->Scale()->Date(), to);
        QCOMPARE(strip.Box("DayBox")->value(), to.day());
        QCOMPARE(strip.Box("DayBox")->maximum(), to.daysInMonth());
        QCOMPARE(strip.DateText(), QLocale().toString(to, "d MMMM yyyy"));
    }

    // The boxes follow the cursor the user moves, except at the day level where it picks a
    // time of the shown day.
    void boxesFollowTheCursor()
    {
        CStrip strip;
        strip.ZoomTo(TimeScale::MonthLevel);
        CTimeScaleCtrl& scale = *strip.strip->Scale();
        const int x = int(scale.Scale().PixelOfValue(14 * 86400 + 43200));
        SendMouse(scale, QEvent::MouseButtonPress, QPoint(x, 30));
        SendMouse(scale, QEvent::MouseButtonRelease, QPoint(x, 30));
        QCOMPARE(strip.Box("DayBox")->value(), 15);
        QCOMPARE(strip.DateText(), QString("15 July 2012"));
        // The date survives the zoom levels both ways.
        strip.ZoomTo(TimeScale::DayLevel);
        emit strip.Control<QPushButton>("ZoomOutButton")->pressed();
        emit strip.Control<QPushButton>("ZoomOutButton")->pressed();
        QCOMPARE(strip.DateText(), QString("15 July 2012"));
        strip.ZoomTo(TimeScale::DayLevel);
        SendMouse(scale, QEvent::MouseButtonPress, QPoint(scale.width() / 2, 30));
        QCOMPARE(scale.Date(), QDate(2012, 7, 15));
        QCOMPARE(strip.Box("DayBox")->value(), 15);
    }

    // A scene that loops for ever plays from its start to the right edge in its colour; the
    // cursor is a red line.
    void schedulesInTheScenesColours()
    {
        CStrip strip;
        CScene* finale = strip.doc.SceneByName(SaShow::Finale);
        finale->SetInMemory(true);
        finale->SetLoopCount(0);
        SaTriggers::Edit(*finale, [&](CSaTrigger& trigger) {
            trigger.startDate = Now.date();
            trigger.startTime = QTime(10, 0);
        });
        strip.ZoomTo(TimeScale::DayLevel);
        CTimeLineCtrl& line = *strip.strip->TimeLine();
        const CTimeScale& scale = strip.strip->Scale()->Scale();
        const int start = int(scale.PixelOfValue(10 * 3600000));
        const int y = line.height() / 2;
        const QColor colour = SceneColorByIndex(int(strip.doc.scenes().indexOf(finale)));
        QCOMPARE(PixelAt(line, start - 3, y), QColor(Qt::white));
        QCOMPARE(PixelAt(line, start + 2, y), colour);
        QCOMPARE(PixelAt(line, scale.Right() - 1, y), colour);
        QCOMPARE(PixelAt(line, scale.CursorX(), y), QColor(Qt::red));
        // Out of memory, it is drawn no more.
        finale->SetInMemory(false);
        QCOMPARE(PixelAt(line, start + 2, y), QColor(Qt::white));
    }

    // A scene's name that would pass the line's right edge is written left of the band's
    // start, wholly inside the line; elsewhere it is written inside its band. The rectangle
    // is compared, not the letters, which differ with the fonts installed.
    void namesStayInsideTheLine_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("leftOfStart");
        const QString longName = QStringLiteral("Scene at the year's end");
        QTest::newRow("year, mid December") << 2 << QDate(2012, 12, 15) << longName << true;
        QTest::newRow("year, July") << 2 << QDate(2012, 7, 10) << longName << false;
        QTest::newRow("month, 30 December") << 1 << QDate(2012, 12, 30) << longName << true;
        QTest::newRow("month, 30 December, a name that fits")
            << 1 << QDate(2012, 12, 30) << QStringLiteral("Go") << false;
        QTest::newRow("month, 15 December") << 1 << QDate(2012, 12, 15) << longName << false;
    }
    void namesStayInsideTheLine()
    {
        QFETCH(int, level);
        QFETCH(QDate, start);
        QFETCH(QString, name);
        QFETCH(bool, leftOfStart);
        CStrip strip;
        const CScene* chase = ScheduleChase(strip, level, start, name);
        CTimeLineCtrl& line = *strip.strip->TimeLine();
        const QImage drawn = line.grab().toImage();

        const QRect band = BandRect(strip, chase);
        QVERIFY(band.width() > Schedule::NamedBandWidth);
        const int nameWidth = line.fontMetrics().horizontalAdvance(name);
        const QRect rect = Schedule::NameRect(band, nameWidth, line.width());
        if (!leftOfStart) {
            QCOMPARE(rect, band.adjusted(Schedule::NameMargin, 0, -Schedule::NameMargin, 0));
            return;
        }
        QVERIFY2(rect.right() < band.left() && rect.left() >= 0,
            qPrintable(QStringLiteral("name %1,%2 for the band from %3")
                           .arg(rect.left())
                           .arg(rect.right())
                           .arg(band.left())));
        QVERIFY(rect.width() >= nameWidth);
        QCOMPARE(rect.top(), band.top());
        QCOMPARE(rect.bottom(), band.bottom());
        // The name is written there, on the white ground left of the band.
        QVERIFY(WrittenIn(drawn, rect));
    }

    // The line keeps the widths of its names from one paint to the next. A name that fitted
    // before the right edge and no longer does, renamed or in a larger font, is measured anew
    // and written left of its band's start.
    void changedNamesAreMeasuredAnew_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pointSize");
        QTest::newRow("renamed") << QStringLiteral("Scene at the year's end") << 0;
        QTest::newRow("in a larger font") << QStringLiteral("Go") << 40;
    }
    void changedNamesAreMeasuredAnew()
    {
        QFETCH(QString, name);
        QFETCH(int, pointSize);
        CStrip strip;
        CScene* chase = ScheduleChase(strip, TimeScale::MonthLevel, QDate(2012, 12, 30), "Go");
        CTimeLineCtrl& line = *strip.strip->TimeLine();
        const QRect band = BandRect(strip, chase);
        QVERIFY(band.width() > Schedule::NamedBandWidth);
        line.grab(); // "Go" fits inside the band

        chase->SetName(name);
        if (pointSize) {
            QFont font = line.font();
            font.setPointSize(pointSize);
            line.setFont(font);
        }
        const QImage drawn = line.grab().toImage();
        const int nameWidth = line.fontMetrics().horizontalAdvance(name);
        const QRect rect = Schedule::NameRect(band, nameWidth, line.width());
        QVERIFY2(rect.right() < band.left(), "the changed name would fit inside the band");
        QVERIFY(WrittenIn(drawn, rect));
    }

    // On the page, a schedule set from the triggers' controls shows at once, and goes with
    // them.
    void pageShowsTheScheduleSet()
    {
        SaPage::CPageRig rig;
        rig.Attach({ "clock" });
        CStandAloneWnd& page = rig.Build();
        page.show();
        QCoreApplication::sendPostedEvents();
        for (int zoom = 0; zoom < 2; ++zoom)
            page.TimeLine()->OnZoomIn();
        CTimeLineCtrl& line = *page.TimeLine()->TimeLine();
        const int right = page.TimeLine()->Scale()->Scale().Right() - 2;
        const int y = line.height() / 2;
        QCOMPARE(PixelAt(line, right, y), QColor(Qt::white));
        // The chase loops for ever: it plays from its start to the right edge.
        QVERIFY(rig.Select(SaShow::Chase));
        rig.Check("StartBox", true);
        QVERIFY(rig.Scene(SaShow::Chase)->HasValidSchedule());
        const QColor chase
            = SceneColorByIndex(int(rig.doc.scenes().indexOf(rig.Scene(SaShow::Chase))));
        QCOMPARE(PixelAt(line, right, y), chase);
        rig.Check("StartBox", false);
        QCOMPARE(PixelAt(line, right, y), QColor(Qt::white));
    }

    // Narrow widths and a window of its handles only: drawn, never divided by zero.
    void drawnAtAnyWidth_data()
    {
        QTest::addColumn<int>("width");
        for (int width : { 0, 1, 30, 59, 60, 61, 100, 137, 138, 200 })
            QTest::newRow(qPrintable(QString::number(width))) << width;
    }
    void drawnAtAnyWidth()
    {
        QFETCH(int, width);
        CManualClock clock(Now);
        SetClock(&clock);
        CProjectDoc doc;
        SaShow::Build(doc);
        for (CScene* scene : doc.scenes())
            scene->SetInMemory(true);
        CTimeScaleCtrl scale;
        CTimeLineCtrl line(&doc, &scale);
        scale.resize(width, CTimeScaleCtrl::FixedHeight);
        scale.show();
        QCoreApplication::sendPostedEvents();
        QImage canvas(std::max(width, 1), 100, QImage::Format_ARGB32);
        for (int level : { 2, 1, 0 }) {
            scale.SetZoom(level);
            // The right handle dragged onto the left one.
            Drag(scale, QPoint(scale.Scale().WindowRight() - 2, 5), QPoint(0, 5));
            QVERIFY(
                scale.Scale().WindowRight() - scale.Scale().WindowLeft() <= CTimeScale::MinWidth);
            QVERIFY(scale.Scale().VisibleRange() > 0);
            QVERIFY(scale.Scale().MinorPixels() > 0);
            scale.grab();
            QPainter painter(&canvas);
            line.Draw(painter, QSize(width, 100));
        }
        SetClock(nullptr);
    }
};

BV_TEST_MAIN(TestStandAloneTimeLine)
#include "tst_standalonetimeline.moc"
