// The stand-alone page's triggers and clock schedule of the selected scene.

#include "shows/standalonewnd.h"

#include "base/clock.h"
#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/bvhouredit.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "devices/devicemanager.h"
#include "shows/samemorywriter.h"
#include "shows/satriggers.h"
#include "shows/summerdatesdlg.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace {
const QTime Midnight(0, 0);
const QTime OneHour(1, 0);
const QTime OneMinute(0, 1);

// A calendar shows a date it can show: an unset one shows today.
void ShowDate(QCalendarWidget* calendar, const QDate& date)
{
    calendar->setSelectedDate(date.isValid() ? date : Clock().Now().date());
}
}

void CStandAloneWnd::ClearTriggerControls()
{
    ButtonsSetEnabled(false);
    for (QComboBox* list : { m_remoteList, m_contactsList, m_dmxInChannelList, m_dmxInLevelList }) {
        list->setCurrentIndex(-1);
        list->setEnabled(false);
    }
    for (CBVHourEdit* time : { m_repeatTime, m_startTime, m_endTime }) {
        time->SetTime(Midnight);
        time->setEnabled(false);
    }
    for (QCheckBox* box : { m_repeatBox, m_startBox, m_endBox }) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    for (QCheckBox* day : m_dayBoxes) {
        day->setChecked(false);
        day->setEnabled(false);
    }
    m_startCalendar->setEnabled(false);
    m_endCalendar->setEnabled(false);
}

void CStandAloneWnd::ShowSceneTriggers()
{
    {
        const CBusy busy(*this);
        const CScene* scene = m_scene;
        ShowTriggerLimit();
        if (m_kind2Present || !scene) {
            // The small family starts scenes from its remote only.
            ClearTriggerControls();
            m_remoteList->setEnabled(true);
            if (scene)
                m_remoteList->setCurrentIndex(scene->saTrigger.remote);
        } else {
            const CSaTrigger& trigger = scene->saTrigger;
            ButtonsSetEnabled(true);
            for (QWidget* control : std::initializer_list<QWidget*> {
                     m_remoteList, m_contactsList, m_repeatBox, m_startBox })
                control->setEnabled(true);
            m_remoteList->setCurrentIndex(trigger.remote);
            m_contactsList->setCurrentIndex(trigger.contact + 1);
            ShowDmxIn(*scene);
            m_repeatBox->setChecked(trigger.repeat);
            m_repeatTime->setEnabled(trigger.repeat);
            m_repeatTime->SetTime(trigger.repeat ? trigger.repeatTime : Midnight);
            ShowSchedule(*scene);
        }
    }
    UpdateActions();
}

void CStandAloneWnd::ShowTriggerLimit()
{
    int limiting = -1;
    for (int d : m_listedDevices) {
        if (IsSaDevice(d) && m_devices->Device(d)->Kind() == SaKindSmall) {
            limiting = d;
            break;
        }
    }
    m_triggerLimit->setVisible(limiting >= 0);
    m_triggerLimit->setText(limiting >= 0
            ? UiText(Txt::StartsByRemoteOnly).arg(CSaMemoryWriter::DeviceName(*m_devices, limiting))
            : QString());
}

void CStandAloneWnd::ShowDmxIn(const CScene& scene)
{
    const CSaTrigger& trigger = scene.saTrigger;
    m_dmxInChannelList->setEnabled(m_dmxInAvailable);
    m_dmxInChannelList->setCurrentIndex(trigger.dmxInChannel);
    m_dmxInLevelList->setEnabled(m_dmxInAvailable && trigger.dmxInChannel > 0);
    m_dmxInLevelList->setCurrentIndex(trigger.dmxInLevel - 1);
}

void CStandAloneWnd::ShowSchedule(const CScene& scene)
{
    const CSaTrigger& trigger = scene.saTrigger;
    const bool start = trigger.startSet;
    const bool end = start && trigger.endSet;
    m_startBox->setChecked(start);
    for (QWidget* control :
        std::initializer_list<QWidget*> { m_startTime, m_startCalendar, m_endBox })
        control->setEnabled(start);
    m_startTime->SetTime(start ? trigger.startTime : Midnight);
    ShowDate(m_startCalendar, trigger.startDate);
    m_endBox->setChecked(end);
    m_endTime->setEnabled(end);
    m_endCalendar->setEnabled(end);
    m_endTime->SetTime(end ? trigger.endTime : Midnight);
    ShowDate(m_endCalendar, trigger.endDate);
    for (int day = 0; day < 7; ++day) {
        m_dayBoxes[day]->setChecked(start && trigger.days[day]);
        m_dayBoxes[day]->setEnabled(start);
    }
}

void CStandAloneWnd::RefreshRows(const QList<CScene*>& scenes)
{
    for (CScene* scene : scenes)
        RefreshSceneRow(scene);
}

// After a trigger was given to the current scene: into the memory with it, or its row
// redrawn when it had no trigger of that kind before.
void CStandAloneWnd::AfterTriggerSet(bool hadValue)
{
    if (!m_scene->inMemory)
        PutSceneInMemory();
    else if (!hadValue)
        RefreshSceneRow(m_scene);
    SetModified();
}

void CStandAloneWnd::OnRemoteChanged(int index)
{
    if (m_busy || !m_scene)
        return;
    quint8& remote = m_scene->saTrigger.remote;
    const bool had = remote != 0;
    if (index < 1) {
        remote = 0;
        if (had)
            RefreshSceneRow(m_scene);
        SetModified();
        return;
    }
    RefreshRows(SaTriggers::ReleaseRemote(m_doc->scenes(), index, m_scene));
    remote = quint8(index);
    AfterTriggerSet(had);
}

void CStandAloneWnd::OnContactsChanged(int index)
{
    if (m_busy || !m_scene)
        return;
    int& contact = m_scene->saTrigger.contact;
    const bool had = contact >= 0;
    if (index < 1) {
        contact = -1;
        if (had)
            RefreshSceneRow(m_scene);
        SetModified();
        return;
    }
    RefreshRows(SaTriggers::ReleaseContact(m_doc->scenes(), index - 1, m_scene));
    contact = index - 1;
    AfterTriggerSet(had);
}

void CStandAloneWnd::SetSceneButton(int button)
{
    if (m_busy || !m_scene || button < 0 || button >= SaTriggers::ButtonCount)
        return;
    int& held = m_scene->saTrigger.button;
    const bool had = held >= 0;
    RefreshRows(SaTriggers::ReleaseButton(m_doc->scenes(), button, m_scene));
    held = button;
    AfterTriggerSet(had);
}

void CStandAloneWnd::ClearSceneButton(CScene* scene)
{
    if (m_busy || !scene)
        return;
    scene->saTrigger.button = -1;
    RefreshSceneRow(scene);
    SetModified();
}

void CStandAloneWnd::OnDmxInChanChanged(int index)
{
    if (m_busy || !m_scene)
        return;
    CSaTrigger& trigger = m_scene->saTrigger;
    const bool had = trigger.dmxInChannel != 0;
    if (index < 1) {
        trigger.dmxInChannel = 0;
        m_dmxInLevelList->setEnabled(false);
        if (had)
            RefreshSceneRow(m_scene);
        SetModified();
        return;
    }
    {
        // A channel without a level would never start the scene: it takes level 1.
        const CBusy busy(*this);
        if (trigger.dmxInLevel == 0) {
            trigger.dmxInLevel = 1;
            m_dmxInLevelList->setCurrentIndex(0);
        }
        m_dmxInLevelList->setEnabled(true);
    }
    RefreshRows(SaTriggers::ReleaseDmxIn(m_doc->scenes(), index, trigger.dmxInLevel, m_scene));
    trigger.dmxInChannel = quint8(index);
    AfterTriggerSet(had);
}

void CStandAloneWnd::OnDmxInLevelChanged(int index)
{
    if (m_busy || !m_scene)
        return;
    CSaTrigger& trigger = m_scene->saTrigger;
    if (index >= 0) {
        RefreshRows(
            SaTriggers::ReleaseDmxIn(m_doc->scenes(), trigger.dmxInChannel, index + 1, m_scene));
        trigger.dmxInLevel = quint8(index + 1);
    } else {
        trigger.dmxInLevel = 0;
    }
    SetModified();
}

void CStandAloneWnd::OnCheckRepeat(int state)
{
    if (m_busy || !m_scene)
        return;
    CSaTrigger& trigger = m_scene->saTrigger;
    {
        const CBusy busy(*this);
        const bool on = state == Qt::Checked;
        m_repeatTime->setEnabled(on);
        trigger.repeat = on;
        if (on && (!trigger.repeatTime.isValid() || trigger.repeatTime == Midnight))
            trigger.repeatTime = OneHour;
        m_repeatTime->SetTime(on ? trigger.repeatTime : Midnight);
    }
    if (m_scene->inMemory) {
        RefreshSceneRow(m_scene);
        UpdateTimeLine();
        SetModified();
    } else {
        PutSceneInMemory();
    }
}

void CStandAloneWnd::OnTimeRepeatChanged(const QTime& time)
{
    if (m_busy || !m_scene)
        return;
    QTime& repeat = m_scene->saTrigger.repeatTime;
    repeat = time;
    if (repeat == Midnight) {
        // A scene cannot repeat without pause.
        repeat = OneMinute;
        const CBusy busy(*this);
        m_repeatTime->SetTime(repeat);
    }
    UpdateTimeLine();
    SetModified();
}

void CStandAloneWnd::OnCheckStartTime(int state)
{
    if (m_busy || !m_scene)
        return;
    CSaTrigger& trigger = m_scene->saTrigger;
    const bool on = state == Qt::Checked;
    {
        const CBusy busy(*this);
        trigger.startSet = on;
        if (on) {
            SaTriggers::DefaultStart(m_doc->scenes(), *m_scene, Clock().Now());
            CheckSchedule(false);
        } else {
            trigger.endSet = false;
        }
        ShowSchedule(*m_scene);
    }
    if (!m_scene->inMemory && on) {
        PutSceneInMemory();
        return;
    }
    RefreshSceneRow(m_scene);
    UpdateTimeLine();
    SetModified();
}

void CStandAloneWnd::OnCheckEndTime(int state)
{
    if (m_busy || !m_scene)
        return;
    CSaTrigger& trigger = m_scene->saTrigger;
    const bool on = state == Qt::Checked;
    m_endTime->setEnabled(on);
    m_endCalendar->setEnabled(on);
    trigger.endSet = on;
    if (on) {
        trigger.endTime = m_endTime->GetTime();
        trigger.endDate = m_endCalendar->selectedDate();
        CheckSchedule(false);
    }
    UpdateTimeLine();
    SetModified();
}

void CStandAloneWnd::CheckSchedule(bool warn)
{
    if (!m_scene || !m_scene->saTrigger.startSet)
        return;
    CSaTrigger& trigger = m_scene->saTrigger;
    if (SaTriggers::KeepEndAfterStart(trigger)) {
        const CBusy busy(*this);
        m_endTime->SetTime(trigger.endTime);
        m_endCalendar->setSelectedDate(trigger.endDate);
    }
    if (warn && !SaTriggers::StartTimeIsFree(m_doc->scenes(), *m_scene))
        Dialogs().Message(
            this, CDialogService::Warning, UiText(Txt::Warning), UiText(Txt::SameTriggerTime));
}

void CStandAloneWnd::AfterScheduleEdit()
{
    UpdateTimeLine();
    SetModified();
}

void CStandAloneWnd::OnTimeStartChanged(const QTime& time)
{
    if (m_busy || !m_scene)
        return;
    m_scene->saTrigger.startTime = time;
    CheckSchedule(true);
    AfterScheduleEdit();
}

void CStandAloneWnd::OnDateStartChanged()
{
    if (m_busy || !m_scene)
        return;
    m_scene->saTrigger.startDate = m_startCalendar->selectedDate();
    CheckSchedule(true);
    AfterScheduleEdit();
}

void CStandAloneWnd::OnTimeEndChanged(const QTime& time)
{
    if (m_busy || !m_scene)
        return;
    m_scene->saTrigger.endTime = time;
    CheckSchedule(false);
    AfterScheduleEdit();
}

void CStandAloneWnd::OnDateEndChanged()
{
    if (m_busy || !m_scene)
        return;
    m_scene->saTrigger.endDate = m_endCalendar->selectedDate();
    CheckSchedule(false);
    AfterScheduleEdit();
}

void CStandAloneWnd::OnPageStartChanged(int year, int month)
{
    if (!m_busy)
        FollowPage(m_startCalendar, year, month);
}

void CStandAloneWnd::OnPageEndChanged(int year, int month)
{
    if (!m_busy)
        FollowPage(m_endCalendar, year, month);
}

void CStandAloneWnd::SetDay(int day, int state)
{
    if (m_busy || !m_scene)
        return;
    m_scene->saTrigger.days[day] = state == Qt::Checked;
    AfterScheduleEdit();
}

void CStandAloneWnd::OnCheckSunday(int state)
{
    SetDay(0, state);
}

void CStandAloneWnd::OnCheckMonday(int state)
{
    SetDay(1, state);
}

void CStandAloneWnd::OnCheckTuesday(int state)
{
    SetDay(2, state);
}

void CStandAloneWnd::OnCheckWednesday(int state)
{
    SetDay(3, state);
}

void CStandAloneWnd::OnCheckThursday(int state)
{
    SetDay(4, state);
}

void CStandAloneWnd::OnCheckFriday(int state)
{
    SetDay(5, state);
}

void CStandAloneWnd::OnCheckSaturday(int state)
{
    SetDay(6, state);
}
