// The interfaces' clocks on the stand-alone page: setting and writing them, summer time and
// the live board's use of the interfaces' triggers.

#include "shows/sadevicepanel.h"

#include "base/clock.h"
#include "base/dialogservice.h"
#include "base/settings.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/bvhouredit.h"
#include "devices/devicemanager.h"
#include "shows/sadevicesetup.h"
#include "shows/samemorywriter.h"
#include "shows/sapagestate.h"
#include "shows/sapagewidgets.h"
#include "shows/satriggers.h"
#include "shows/summerdatesdlg.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QStringList>

namespace {
// WriteDeviceClock refuses to send a date before this year: 31 December 2009 is turned down, 1
// January 2010 goes out.
constexpr int FirstClockYear = 2010;
}

void CSaDevicePanel::ShowClock(const CSaDeviceConfig& config)
{
    // Filling the widgets can trigger their change slots. While the page is busy ClockConfigOf
    // gives no configuration, so those slots return without storing the values again or warning
    // about the date.
    const CSaBusy busy(m_state);
    m_clockTime->SetTime(config.time);
    m_clockCalendar->setSelectedDate(config.date);
}

void CSaDevicePanel::OnTimeDeviceChanged(const QTime& time)
{
    if (CSaDeviceConfig* config = ClockConfigOf(m_device))
        config->time = time;
}

void CSaDevicePanel::OnDateDeviceChanged()
{
    CSaDeviceConfig* config = ClockConfigOf(m_device);
    if (!config)
        return;
    // The old date has to be taken before the new one replaces it, because the warning is worked
    // out from both.
    const QDate before = config->date;
    config->date = m_clockCalendar->selectedDate();
    SaPageWidgets::Warn(m_page, SaTriggers::ClockDateWarning(before, config->date));
}

void CSaDevicePanel::OnPageDeviceChanged(int year, int month)
{
    // Only a page turned while the page is not busy is followed; one turned by ShowClock selecting
    // a date in another month is ignored.
    if (!m_state.Busy())
        FollowPage(m_clockCalendar, year, month);
}

bool CSaDevicePanel::WriteDeviceClock(int index)
{
    // False here means nothing was sent: no record, no configuration, or a date that is invalid or
    // too early. WriteClocks counts it as a failure just like a write the interface did not take.
    const CDeviceRecord* record = m_devices->Device(index);
    if (!record || !record->saConfig)
        return false;
    const CSaDeviceConfig& config = *record->saConfig;
    if (!config.date.isValid() || config.date.year() < FirstClockYear)
        return false;
    // WriteClock is given only the index, so the shared clock source must be filled first. The
    // configuration keeps local time; the summer hour is taken off in the record alone.
    m_devices->SaSources().clock = SaSetup::ClockRecord(
        config.date, config.time, config.summerTime, m_devices->SummerDates());
    return m_devices->WriteClock(index);
}

// Writes the clock of every clock-family interface, from its own configuration or, with now,
// from the present moment; then says which did not take it.
void CSaDevicePanel::WriteClocks(bool now)
{
    // The moment is taken once, before the loop, so that each interface gets the same time however
    // long the writes before it took.
    const QDateTime present = Clock().Now();
    QList<int> failed;
    QStringList set;
    QList<QDate> dates;
    {
        // The page stays busy during the writes, so ApplyDateTime and ApplyCurrentDateTime do
        // nothing if they are called meanwhile. The scope ends before the report opens its
        // messages.
        const CSaBusy busy(m_state);
        for (int d = 0; d < m_devices->DeviceCount(); ++d) {
            if (!IsClockDevice(d))
                continue;
            CSaDeviceConfig& config = *m_devices->Device(d)->saConfig;
            if (now) {
                config.time = present.time();
                config.date = present.date();
            }
            // Dates are collected for failed writes too, so the report can speak of a date out of
            // range even when no clock was set.
            dates.append(config.date);
            if (!WriteDeviceClock(d))
                failed.append(d);
            else
                set << UiText(Txt::ClockSetTo)
                           .arg(CSaMemoryWriter::DeviceName(*m_devices, d),
                               QLocale().toString(
                                   QDateTime(config.date,
                                       QTime(config.time.hour(), config.time.minute())),
                                   QLocale::ShortFormat));
        }
        // The loop changed only the configurations, so the widgets are brought up to date here,
        // still under the busy mark.
        if (now) {
            m_clockTime->SetTime(present.time());
            m_clockCalendar->setSelectedDate(present.date());
        }
    }
    ReportClockWrites(failed, set, dates);
}

// The clocks not set are named; a date the interfaces' calendar cannot hold is said; else the
// user sees the time each interface was given.
void CSaDevicePanel::ReportClockWrites(
    const QList<int>& failed, const QStringList& set, const QList<QDate>& dates)
{
    if (!failed.isEmpty()) {
        QStringList names;
        for (int d : failed)
            names << CSaMemoryWriter::DeviceName(*m_devices, d);
        Dialogs().Message(m_page, CDialogService::Warning, UiText(Txt::Warning),
            UiText(Txt::ClockNotSet) + '\n' + names.join('\n'));
    }
    // The first date that wraps ends the report: it is said once, even when several interfaces
    // share it, and the list of clocks set is left out.
    for (const QDate& date : dates) {
        if (SaTriggers::DateWraps(date)) {
            Dialogs().Message(m_page, CDialogService::Warning, UiText(Txt::Warning),
                UiText(Txt::ClockYearsLimited)
                    .arg(QLocale().toString(SaTriggers::WrappedDate(date), QLocale::ShortFormat))
                    .arg(QLocale().toString(date, QLocale::ShortFormat)));
            return;
        }
    }
    // With no clock-family interface both lists are empty and no message appears.
    if (failed.isEmpty() && !set.isEmpty())
        Dialogs().Message(m_page, CDialogService::Information, UiText(Txt::Clock), set.join('\n'));
}

void CSaDevicePanel::ApplyDateTime()
{
    if (!m_state.Busy())
        WriteClocks(false);
}

void CSaDevicePanel::ApplyCurrentDateTime()
{
    if (!m_state.Busy())
        WriteClocks(true);
}

void CSaDevicePanel::OnCheckSummerTime(int state)
{
    CSaDeviceConfig* config = ClockConfigOf(m_device);
    if (!config)
        return;
    const bool on = state == Qt::Checked;
    if (on) {
        CSummerDatesDlg dialog(m_devices, m_state.Settings(), m_page);
        if (Dialogs().Exec(&dialog) != QDialog::Accepted) {
            // Cancelled: the box goes back, the clock was never moved.
            config->summerTime = false;
            // Unchecking the box can call this slot again; while busy, that inner call finds no
            // configuration and returns at once.
            const CSaBusy busy(m_state);
            m_summerBox->setChecked(false);
            return;
        }
        m_devices->SummerDates().starts = dialog.SummerDates();
        m_devices->SummerDates().ends = dialog.WinterDates();
    }
    config->summerTime = on;
    m_devices->ApplySummerTime(config->date, config->time, on);
    // The widgets are refilled from the configuration after the summer time change, so they show
    // what the next write will use.
    ShowClock(*config);
}

void CSaDevicePanel::OnCheckSaTriggers(int state)
{
    // This choice lives in the page's settings, not in the configuration of the interface shown,
    // so it is the same whichever interface is selected.
    m_state.Settings().saTriggers = state == Qt::Checked;
    m_state.SetModified();
}
