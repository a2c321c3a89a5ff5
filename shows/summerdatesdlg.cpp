/*
 * Edits two dates per year, the start and end of summer time, in working copies that the caller
 * reads back through the dialog's getters. The constructor fills the copies from the devices,
 * builds the widgets, connects their signals and then chooses a year, which brings that year's
 * pair into the two calendars. A choice in a calendar travels back through its slot into the copy,
 * unless m_filling marks the change as the dialog's own. The devices are only read here, while the
 * settings are written by the save button alone.
 */
#include "shows/summerdatesdlg.h"

#include "base/clock.h"
#include "base/dialogservice.h"
#include "base/settings.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "devices/devicemanager.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int DatesCalendarWidth = 240;
constexpr int DatesCalendarHeight = 156;
constexpr int SummerMonth = 3;
constexpr int WinterMonth = 10;

QCalendarWidget* MakeCalendar(QWidget* parent)
{
    auto* calendar = new QCalendarWidget(parent);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The fixed size grows to the calendar's minimum hint, so a style with larger fonts does not
    // cut days off.
    calendar->setFixedSize(
        QSize(DatesCalendarWidth, DatesCalendarHeight).expandedTo(calendar->minimumSizeHint()));
    return calendar;
}

QString DatesLabel(int text)
{
    return UiText(text) + " :";
}

// The dates as given, with the year's rule standing in for any that is not a date: a calendar
// cannot show an empty date, and it must never be saved or sent as one.
std::array<QDate, CSummerDates::YearCount> Shown(
    const std::array<QDate, CSummerDates::YearCount>& dates, int month)
{
    // Index i stands for the year FirstYear + i, so a bad entry at index 3 becomes the last Sunday
    // of the given month in 2013.
    std::array<QDate, CSummerDates::YearCount> shown = dates;
    for (int i = 0; i < CSummerDates::YearCount; ++i) {
        if (!shown[i].isValid())
            shown[i] = LastSunday(CSummerDates::FirstYear + i, month);
    }
    return shown;
}
}

// Works by selecting a new date, which in turn emits selectionChanged and so stores the date like
// a click. Turning from 31 January to February 2015 selects the 28th; going on to March then keeps
// the 28th, since the day is taken from the last selection.
void FollowPage(QCalendarWidget* calendar, int year, int month)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return;
    const int day = std::min(calendar->selectedDate().day(), first.daysInMonth());
    calendar->setSelectedDate(QDate(year, month, day));
}

CSummerDatesDlg::CSummerDatesDlg(CDeviceManager* devices, CSettings& settings, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , m_settings(settings)
{
    // Copied once: later changes of the devices' dates do not reach an open dialog.
    m_summer = Shown(devices->SummerDates().starts, SummerMonth);
    m_winter = Shown(devices->SummerDates().ends, WinterMonth);
    if (parent)
        setPalette(parent->palette());
    setAutoFillBackground(true);
    setWindowTitle(UiText(Txt::SummerTime));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(BuildTopRow());
    layout->addWidget(BuildCalendars());
    layout->addWidget(buttons);

    // Connected before the first year is chosen below, because that choice fills the calendars
    // through OnYearChanged.
    connect(m_years, &QComboBox::currentIndexChanged, this, &CSummerDatesDlg::OnYearChanged);
    connect(m_summerCalendar, &QCalendarWidget::selectionChanged, this,
        &CSummerDatesDlg::OnDateSummerChanged);
    connect(m_winterCalendar, &QCalendarWidget::selectionChanged, this,
        &CSummerDatesDlg::OnDateWinterChanged);
    connect(m_summerCalendar, &QCalendarWidget::currentPageChanged, this,
        &CSummerDatesDlg::OnPageSummerChanged);
    connect(m_winterCalendar, &QCalendarWidget::currentPageChanged, this,
        &CSummerDatesDlg::OnPageWinterChanged);

    // Years past the table show its last one; years before it none.
    const int index = Clock().Now().date().year() - CSummerDates::FirstYear;
    m_years->setCurrentIndex(std::min(index, CSummerDates::YearCount - 1));
    m_filling = false;
}

QLayout* CSummerDatesDlg::BuildTopRow()
{
    m_years = new QComboBox(this);
    m_years->setObjectName("Year");
    for (int i = 0; i < CSummerDates::YearCount; ++i)
        m_years->addItem(QString::number(CSummerDates::FirstYear + i));
    // Adding the first item to an empty combo box selects it. Without this reset, choosing index 0
    // in the constructor would be no change, and no year would be shown.
    m_years->setCurrentIndex(-1);
    auto* apply = new QPushButton(UiText(Txt::ApplyDefaultDates), this);
    apply->setObjectName("ApplyDefaultDates");
    connect(apply, &QPushButton::pressed, this, &CSummerDatesDlg::OnApplyDates);
    auto* save = new QPushButton(UiText(Txt::SaveDefaultDates), this);
    save->setObjectName("SaveDefaultDates");
    connect(save, &QPushButton::pressed, this, &CSummerDatesDlg::OnSaveDates);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new QLabel(DatesLabel(296), this));
    row->addWidget(m_years);
    row->addStretch();
    row->addWidget(apply);
    row->addWidget(save);
    return row;
}

QWidget* CSummerDatesDlg::BuildCalendars()
{
    auto* group = new QGroupBox(this);
    group->setFlat(true);
    m_summerCalendar = MakeCalendar(group);
    m_summerCalendar->setObjectName("SummerDate");
    m_winterCalendar = MakeCalendar(group);
    m_winterCalendar->setObjectName("WinterDate");
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    grid->addWidget(new QLabel(DatesLabel(297), group), 0, 0);
    grid->addWidget(new QLabel(DatesLabel(298), group), 0, 1);
    grid->addWidget(m_summerCalendar, 1, 0);
    grid->addWidget(m_winterCalendar, 1, 1);
    return group;
}

void CSummerDatesDlg::ShowYear()
{
    // Before a year is chosen the default dates can still be applied to the copies; there is just
    // nothing to show.
    if (m_year < 0)
        return;
    // The earlier value is restored rather than false, so a call during construction leaves the
    // flag set.
    const bool busy = m_filling;
    m_filling = true;
    const int year = CSummerDates::FirstYear + m_year;
    // The range moves before the dates, since a calendar limits its selection to its range: a 2015
    // date set under the range of 2014 would end up as 31 December 2014.
    for (QCalendarWidget* calendar : { m_summerCalendar, m_winterCalendar })
        calendar->setDateRange(QDate(year, 1, 1), QDate(year, 12, 31));
    m_summerCalendar->setSelectedDate(m_summer[m_year]);
    m_winterCalendar->setSelectedDate(m_winter[m_year]);
    m_filling = busy;
}

void CSummerDatesDlg::OnYearChanged(int index)
{
    // An index of -1, a combo box without a choice, leaves the last year in place.
    if (index < 0 || index >= CSummerDates::YearCount)
        return;
    m_year = index;
    ShowYear();
}

void CSummerDatesDlg::OnDateSummerChanged()
{
    if (!m_filling && m_year >= 0)
        m_summer[m_year] = m_summerCalendar->selectedDate();
}

void CSummerDatesDlg::OnDateWinterChanged()
{
    if (!m_filling && m_year >= 0)
        m_winter[m_year] = m_winterCalendar->selectedDate();
}

void CSummerDatesDlg::OnPageSummerChanged(int year, int month)
{
    FollowPage(m_summerCalendar, year, month);
}

void CSummerDatesDlg::OnPageWinterChanged(int year, int month)
{
    FollowPage(m_winterCalendar, year, month);
}

void CSummerDatesDlg::OnApplyDates()
{
    // Replaces the dates of every year, not just the shown one, along with any edits made to them.
    m_summer = Shown(m_settings.summerDates, SummerMonth);
    m_winter = Shown(m_settings.winterDates, WinterMonth);
    ShowYear();
}

void CSummerDatesDlg::OnSaveDates()
{
    // The settings in memory take the dates before the file is written, and keep them when writing
    // fails.
    m_settings.summerDates = m_summer;
    m_settings.winterDates = m_winter;
    // Kept at once: the defaults stay saved even when the dialog is then cancelled.
    if (!m_settings.Save()) {
        Dialogs().Message(this, CDialogService::Warning, UiText(Txt::Warning),
            UiText(Txt::DefaultDatesNotWritten).arg(m_settings.filePath));
    }
}
