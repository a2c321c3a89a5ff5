#pragma once
// The days summer time starts and ends in each year the interfaces' clocks know (2010 to
// 2025), shown one year at a time: the summer-time box of the stand-alone page opens it, and
// accepting it makes its dates the interfaces'. It also takes the user's default dates from
// the settings and saves its own as the new defaults.

#include "devices/summerdates.h"

#include <QDialog>
#include <array>

class CDeviceManager;
class QCalendarWidget;
class QComboBox;
class CSettings;
class QLabel;
class QPushButton;

class CSummerDatesDlg : public QDialog
{
    Q_OBJECT

public:
    // settings: the program's, which keep the default dates (not owned).
    CSummerDatesDlg(CDeviceManager* devices, CSettings& settings, QWidget* parent);

    // The dates as the dialog holds them, index year - 2010.
    const std::array<QDate, CSummerDates::YearCount>& SummerDates() const { return m_summer; }
    const std::array<QDate, CSummerDates::YearCount>& WinterDates() const { return m_winter; }
    int YearIndex() const { return m_year; }

public slots:
    void OnYearChanged(int index);
    void OnDateSummerChanged();
    void OnDateWinterChanged();
    void OnPageSummerChanged(int year, int month);
    void OnPageWinterChanged(int year, int month);
    void OnApplyDates();
    void OnSaveDates();

private:
    QLayout* BuildTopRow();
    QWidget* BuildCalendars();
    void ShowYear();

    CSettings& m_settings;
    int m_year = -1; // 0..15, -1 before a year is chosen
    bool m_filling = true; // the calendars are being set: their signals change nothing
    std::array<QDate, CSummerDates::YearCount> m_summer;
    std::array<QDate, CSummerDates::YearCount> m_winter;
    QComboBox* m_years = nullptr;
    QCalendarWidget* m_summerCalendar = nullptr;
    QCalendarWidget* m_winterCalendar = nullptr;
};

// Keeps the day of a calendar's selected date when its page turns to another month, limited
// to that month's last day.
void FollowPage(QCalendarWidget* calendar, int year, int month);
