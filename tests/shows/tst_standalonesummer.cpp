// The summer dates dialog: the years it shows, its calendars kept within the year, and the
// default dates it takes from Brivane.ini and saves there.

#include "base/clock.h"
#include "base/settings.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "devices/devicemanager.h"
#include "devices/simulateddriver.h"
#include "shows/summerdatesdlg.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QPushButton>

namespace {

// The dialog's surroundings: a manual clock set to noon of the given day, settings and simulated
// devices. The clock is installed by address and taken out in the destructor body, before the
// member it points to is destroyed, so a rig must not be copied or overlap another.
struct CDialogRig
{
    explicit CDialogRig(const QDate& today = QDate(2012, 6, 15))
        : clock(QDateTime(today, QTime(12, 0)))
        , devices(std::make_unique<CSimulatedDriver>())
    {
        SetClock(&clock);
        settings.filePath = QDir::current().filePath("Brivane.ini");
    }
    ~CDialogRig() { SetClock(nullptr); }

    CManualClock clock;
    CScriptedDialogs dialogs;
    CSettings settings;
    CDeviceManager devices;
};

// Finds a control by type and object name among the dialog's children at any depth and gives null
// when none matches, so the names used here must equal those the dialog sets.
template <typename T> T* Control(QWidget& dialog, const char* name)
{
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

}

// Dates sit in lists indexed by the year less 2010, so 2012 is entry 2. Three sets are kept apart:
// the dialog's working copy, the interfaces' table in devices and the defaults in the settings.
class TestStandAloneSummer : public QObject
{
    Q_OBJECT

private slots:
    void builtInDates_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("summer");
        QTest::addColumn<QDate>("winter");
        // The rule is the last Sunday of March and of October. 2010 has 31 October, the latest day
        // it can give, and 2012 has 25 March, the earliest.
        QTest::newRow("2010") << 2010 << QDate(2010, 3, 28) << QDate(2010, 10, 31);
        QTest::newRow("2011") << 2011 << QDate(2011, 3, 27) << QDate(2011, 10, 30);
        QTest::newRow("2012") << 2012 << QDate(2012, 3, 25) << QDate(2012, 10, 28);
        QTest::newRow("2017") << 2017 << QDate(2017, 3, 26) << QDate(2017, 10, 29);
        QTest::newRow("2025") << 2025 << QDate(2025, 3, 30) << QDate(2025, 10, 26);
    }
    void builtInDates()
    {
        QFETCH(int, year);
        QFETCH(QDate, summer);
        QFETCH(QDate, winter);
        CDialogRig rig(QDate(year, 6, 1));
        CSummerDatesDlg dialog(&rig.devices, rig.settings, nullptr);
        QCOMPARE(dialog.YearIndex(), year - 2010);
        QCOMPARE(dialog.SummerDates()[year - 2010], summer);
        QCOMPARE(dialog.WinterDates()[year - 2010], winter);
        // The calendars show the year's dates and no other year.
        auto* summerCalendar = Control<QCalendarWidget>(dialog, "SummerDate");
        QCOMPARE(summerCalendar->selectedDate(), summer);
        QCOMPARE(summerCalendar->minimumDate(), QDate(year, 1, 1));
        QCOMPARE(summerCalendar->maximumDate(), QDate(year, 12, 31));
        QCOMPARE(Control<QCalendarWidget>(dialog, "WinterDate")->selectedDate(), winter);
    }

    void yearsOutsideTheTable()
    {
        {
            // A year past the table shows the last entry, 2025 - 2010 = 15. The braces end this
            // rig before the next one installs its clock, which this destructor would otherwise
            // clear.
            CDialogRig rig(QDate(2026, 12, 12));
            CSummerDatesDlg dialog(&rig.devices, rig.settings, nullptr);
            QCOMPARE(dialog.YearIndex(), 15);
            QCOMPARE(Control<QComboBox>(dialog, "Year")->currentText(), QString("2025"));
        }
        CDialogRig rig(QDate(2009, 5, 1));
        CSummerDatesDlg dialog(&rig.devices, rig.settings, nullptr);
        // A year before the table selects nothing until one is picked; index 1 is then 2011.
        QCOMPARE(dialog.YearIndex(), -1);
        QCOMPARE(Control<QComboBox>(dialog, "Year")->currentIndex(), -1);
        Control<QComboBox>(dialog, "Year")->setCurrentIndex(1);
        QCOMPARE(
            Control<QCalendarWidget>(dialog, "SummerDate")->selectedDate(), QDate(2011, 3, 27));
    }

    void editingADate()
    {
        CDialogRig rig;
        CSummerDatesDlg dialog(&rig.devices, rig.settings, nullptr);
        auto* summer = Control<QCalendarWidget>(dialog, "SummerDate");
        // 31 January is picked so that the turn to February has to give up days: 2012 is a leap
        // year and keeps the 29th.
        summer->setSelectedDate(QDate(2012, 1, 31));
        QCOMPARE(dialog.SummerDates()[2], QDate(2012, 1, 31));
        // Turning the page keeps the day, within the month's days.
        summer->setCurrentPage(2012, 2);
        QCOMPARE(summer->selectedDate(), QDate(2012, 2, 29));
        QCOMPARE(dialog.SummerDates()[2], QDate(2012, 2, 29));
        // Another year shows its own dates; the edit stays.
        Control<QComboBox>(dialog, "Year")->setCurrentIndex(3);
        QCOMPARE(summer->selectedDate(), QDate(2013, 3, 31));
        QCOMPARE(dialog.SummerDates()[2], QDate(2012, 2, 29));
        // The interfaces' dates are not the dialog's.
        QCOMPARE(rig.devices.SummerDates().starts[2], QDate(2012, 3, 25));
    }

    void defaultDatesRoundTripBrivaneIni()
    {
        CDialogRig rig;
        {
            CSummerDatesDlg dialog(&rig.devices, rig.settings, nullptr);
            Control<QCalendarWidget>(dialog, "SummerDate")->setSelectedDate(QDate(2012, 3, 18));
            Control<QCalendarWidget>(dialog, "WinterDate")->setSelectedDate(QDate(2012, 11, 4));
            emit Control<QPushButton>(dialog, "SaveDefaultDates")->pressed();
        }
        // A second settings object starts without the edits, so the dates compared here must have
        // come through the file.
        CSettings read;
        read.filePath = rig.settings.filePath;
        read.Load();
        QCOMPARE(read.summerDates[2], QDate(2012, 3, 18));
        QCOMPARE(read.winterDates[2], QDate(2012, 11, 4));
        // The year that was not edited is in the file too, with the date of the rule.
        QCOMPARE(read.summerDates[3], QDate(2013, 3, 31));

        // A later dialog takes them back from the settings.
        rig.settings = read;
        CSummerDatesDlg dialog(&rig.devices, rig.settings, nullptr);
        // A new dialog opens with the interfaces' dates, not the saved defaults. The button brings
        // those in and leaves the interfaces' table as it was.
        QCOMPARE(dialog.SummerDates()[2], QDate(2012, 3, 25));
        emit Control<QPushButton>(dialog, "ApplyDefaultDates")->pressed();
        QCOMPARE(dialog.SummerDates()[2], QDate(2012, 3, 18));
        QCOMPARE(
            Control<QCalendarWidget>(dialog, "WinterDate")->selectedDate(), QDate(2012, 11, 4));
        QCOMPARE(rig.devices.SummerDates().starts[2], QDate(2012, 3, 25));
    }

    // Dates that are not dates, in the settings or the interfaces' table, show as the year's
    // rule and are saved as such.
    void emptyDatesShowTheRule()
    {
        CDialogRig rig;
        // One gap in each source: the interfaces lack the winter date, met on opening, and the
        // defaults lack the summer date, met when they are applied.
        rig.devices.SummerDates().ends[2] = QDate();
        rig.settings.summerDates[2] = QDate();
        CSummerDatesDlg dialog(&rig.devices, rig.settings, nullptr);
        QCOMPARE(dialog.WinterDates()[2], QDate(2012, 10, 28));
        emit Control<QPushButton>(dialog, "ApplyDefaultDates")->pressed();
        QCOMPARE(dialog.SummerDates()[2], QDate(2012, 3, 25));
        QCOMPARE(
            Control<QCalendarWidget>(dialog, "SummerDate")->selectedDate(), QDate(2012, 3, 25));
        emit Control<QPushButton>(dialog, "SaveDefaultDates")->pressed();
        // Saving writes the dialog's dates back into the settings passed to it, so the gap is
        // filled with 25 March.
        QCOMPARE(rig.settings.summerDates[2], QDate(2012, 3, 25));
    }
};

BV_TEST_MAIN(TestStandAloneSummer)
#include "tst_standalonesummer.moc"
