// The stand-alone page's triggers and clock schedule of the selected scene.

#include "shows/standalonewnd.h"

#include "base/clock.h"
#include "base/dialogservice.h"
#include "base/uitext.h"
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
// Besides the time of day this is the zero value of the time fields: shown where no time is set,
// and replaced where it would be a repeat period of no length.
const QTime Midnight(0, 0);
const QTime OneHour(1, 0);
const QTime OneMinute(0, 1);

// A calendar shows a date it can show: an unset one shows today.
void ShowDate(QCalendarWidget* calendar, const QDate& date)
{
    calendar->setSelectedDate(date.isValid() ? date : Clock().Now().date());
}
}

// Only the controls are emptied; the scene keeps its trigger. It has to run under the busy guard,
// or the index and check changes would reach the slots and be stored as edits. The calendars keep
// their dates.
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
        // The controls are filled from the scene under the guard, since each change would
        // otherwise come back through its slot and be written to the scene again.
        const CBusy busy(*this);
        const CScene* scene = m_scene;
        ShowTriggerLimit();
        if (m_kind2Present || !scene) {
            // The small family starts scenes from its remote only.
            ClearTriggerControls();
            m_remoteList->setEnabled(true);
            if (scene)
                m_remoteList->setCurrentIndex(scene->SaTrigger().remote);
        } else {
            const CSaTrigger& trigger = scene->SaTrigger();
            ButtonsSetEnabled(true);
            for (QWidget* control : std::initializer_list<QWidget*> {
                     m_remoteList, m_contactsList, m_repeatBox, m_startBox })
                control->setEnabled(true);
            m_remoteList->setCurrentIndex(trigger.remote);
            // Contacts are stored from 0 with -1 for none, and the list begins with a blank:
            // contact 2 is index 3. Remotes use 0 for none, so their value is the index itself.
            m_contactsList->setCurrentIndex(trigger.contact + 1);
            ShowDmxIn(*scene);
            m_repeatBox->setChecked(trigger.repeat);
            m_repeatTime->setEnabled(trigger.repeat);
            m_repeatTime->SetTime(trigger.repeat ? trigger.repeatTime : Midnight);
            ShowSchedule(*scene);
        }
    }
    // m_scene may have changed or moved between the tables, so the move actions are set again.
    UpdateActions();
}

// The notice names the first small interface among the listed devices and is hidden when there is
// none; further small ones are not named.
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
            ? UiText(803).arg(CSaMemoryWriter::DeviceName(*m_devices, limiting))
            : QString());
}

// Channel 0 means none and is also the list's first index. Levels count from 1 and their list has
// no blank, so level 1 is index 0 and level 0 gives -1, no selection. A level can be chosen only
// once a channel is set.
void CStandAloneWnd::ShowDmxIn(const CScene& scene)
{
    const CSaTrigger& trigger = scene.SaTrigger();
    m_dmxInChannelList->setEnabled(m_dmxInAvailable);
    m_dmxInChannelList->setCurrentIndex(trigger.dmxInChannel);
    m_dmxInLevelList->setEnabled(m_dmxInAvailable && trigger.dmxInChannel > 0);
    m_dmxInLevelList->setCurrentIndex(trigger.dmxInLevel - 1);
}

// An end counts only together with a start, so endSet without startSet shows as unchecked, and the
// days show unchecked as well. Stored values are not touched. Callers hold the busy guard.
void CStandAloneWnd::ShowSchedule(const CScene& scene)
{
    const CSaTrigger& trigger = scene.SaTrigger();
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

// Takes the scenes returned by the Release functions, which gave up a trigger to the current
// scene, and redraws their rows.
void CStandAloneWnd::RefreshRows(const QList<CScene*>& scenes)
{
    for (CScene* scene : scenes)
        RefreshSceneRow(scene);
}

// After a trigger was given to the current scene: into the memory with it, or its row
// redrawn when it had no trigger of that kind before.
void CStandAloneWnd::AfterTriggerSet(bool hadValue)
{
    // Callers have tested m_scene. PutSceneInMemory refills both tables, so only a scene already
    // in the memory needs its own row redrawn.
    if (!m_scene->InMemory())
        PutSceneInMemory();
    else if (!hadValue)
        RefreshSceneRow(m_scene);
    SetModified();
}

void CStandAloneWnd::OnRemoteChanged(int index)
{
    if (m_busy || !m_scene)
        return;
    // Read before the edit, which overwrites it; it tells whether the row has to be redrawn.
    const bool had = m_scene->SaTrigger().remote != 0;
    // The blank entry at 0 and the unselected -1 both remove the trigger. The scene stays in the
    // memory even if this was its last one.
    if (index < 1) {
        SaTriggers::Edit(*m_scene, [](CSaTrigger& trigger) { trigger.remote = 0; });
        if (had)
            RefreshSceneRow(m_scene);
        SetModified();
        return;
    }
    // A remote number belongs to one scene: it is released elsewhere before the current scene
    // takes it.
    RefreshRows(SaTriggers::ReleaseRemote(m_doc->scenes(), index, m_scene));
    SaTriggers::Edit(*m_scene, [index](CSaTrigger& trigger) { trigger.remote = quint8(index); });
    AfterTriggerSet(had);
}

// Works like OnRemoteChanged, but index 3 is contact 2. As contact 0 is a real one, none is stored
// as -1.
void CStandAloneWnd::OnContactsChanged(int index)
{
    if (m_busy || !m_scene)
        return;
    const bool had = m_scene->SaTrigger().contact >= 0;
    if (index < 1) {
        SaTriggers::Edit(*m_scene, [](CSaTrigger& trigger) { trigger.contact = -1; });
        if (had)
            RefreshSceneRow(m_scene);
        SetModified();
        return;
    }
    RefreshRows(SaTriggers::ReleaseContact(m_doc->scenes(), index - 1, m_scene));
    SaTriggers::Edit(*m_scene, [index](CSaTrigger& trigger) { trigger.contact = index - 1; });
    AfterTriggerSet(had);
}

// Buttons run from 0 to ButtonCount - 1 and others are refused. As with remotes and contacts, the
// button is released first and then given to the current scene, which goes into the memory if it
// was outside.
void CStandAloneWnd::SetSceneButton(int button)
{
    if (m_busy || !m_scene || button < 0 || button >= SaTriggers::ButtonCount)
        return;
    const bool had = m_scene->SaTrigger().button >= 0;
    RefreshRows(SaTriggers::ReleaseButton(m_doc->scenes(), button, m_scene));
    SaTriggers::Edit(*m_scene, [button](CSaTrigger& trigger) { trigger.button = button; });
    AfterTriggerSet(had);
}

// The scene is passed in because it need not be the current one. It loses its button but keeps its
// other triggers and its place in the memory.
void CStandAloneWnd::ClearSceneButton(CScene* scene)
{
    if (m_busy || !scene)
        return;
    SaTriggers::Edit(*scene, [](CSaTrigger& trigger) { trigger.button = -1; });
    RefreshSceneRow(scene);
    SetModified();
}

void CStandAloneWnd::OnDmxInChanChanged(int index)
{
    if (m_busy || !m_scene)
        return;
    const bool had = m_scene->SaTrigger().dmxInChannel != 0;
    // Only the channel is cleared. The level stays stored, so a channel chosen later takes it up
    // again.
    if (index < 1) {
        SaTriggers::Edit(*m_scene, [](CSaTrigger& trigger) { trigger.dmxInChannel = 0; });
        m_dmxInLevelList->setEnabled(false);
        if (had)
            RefreshSceneRow(m_scene);
        SetModified();
        return;
    }
    {
        // A channel without a level would never start the scene: it takes level 1.
        const CBusy busy(*this);
        if (m_scene->SaTrigger().dmxInLevel == 0) {
            SaTriggers::Edit(*m_scene, [](CSaTrigger& trigger) { trigger.dmxInLevel = 1; });
            // Index 0 of the level list is level 1. The guard keeps this change from running
            // OnDmxInLevelChanged.
            m_dmxInLevelList->setCurrentIndex(0);
        }
        m_dmxInLevelList->setEnabled(true);
    }
    // What is released is the pair of channel and level, so the level has to be settled first: a
    // new scene choosing channel 5 releases channel 5 at level 1.
    RefreshRows(
        SaTriggers::ReleaseDmxIn(m_doc->scenes(), index, m_scene->SaTrigger().dmxInLevel, m_scene));
    SaTriggers::Edit(
        *m_scene, [index](CSaTrigger& trigger) { trigger.dmxInChannel = quint8(index); });
    AfterTriggerSet(had);
}

// Index 9 is level 10, and an unselected list stores 0. The pair is released elsewhere before the
// new level is stored.
void CStandAloneWnd::OnDmxInLevelChanged(int index)
{
    if (m_busy || !m_scene)
        return;
    if (index >= 0) {
        RefreshRows(SaTriggers::ReleaseDmxIn(
            m_doc->scenes(), m_scene->SaTrigger().dmxInChannel, index + 1, m_scene));
    }
    SaTriggers::Edit(*m_scene,
        [index](CSaTrigger& trigger) { trigger.dmxInLevel = quint8(index >= 0 ? index + 1 : 0); });
    SetModified();
}

void CStandAloneWnd::OnCheckRepeat(int state)
{
    if (m_busy || !m_scene)
        return;
    {
        const CBusy busy(*this);
        const bool on = state == Qt::Checked;
        m_repeatTime->setEnabled(on);
        SaTriggers::Edit(*m_scene, [on](CSaTrigger& trigger) {
            trigger.repeat = on;
            // An unset or zero period becomes one hour. A period set earlier is kept, and since
            // switching off only shows midnight without storing it, it returns when the box is
            // checked again.
            if (on && (!trigger.repeatTime.isValid() || trigger.repeatTime == Midnight))
                trigger.repeatTime = OneHour;
        });
        m_repeatTime->SetTime(on ? m_scene->SaTrigger().repeatTime : Midnight);
    }
    if (m_scene->InMemory()) {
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
    // A scene cannot repeat without pause.
    const QTime repeat = time == Midnight ? OneMinute : time;
    SaTriggers::Edit(*m_scene, [repeat](CSaTrigger& trigger) { trigger.repeatTime = repeat; });
    // Midnight was stored as one minute, so the field is corrected to match. Without the guard
    // SetTime could enter this slot again.
    if (time == Midnight) {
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
    const bool on = state == Qt::Checked;
    {
        const CBusy busy(*this);
        SaTriggers::Edit(*m_scene, [on](CSaTrigger& trigger) {
            trigger.startSet = on;
            // An end means nothing without a start, so both are switched off. Their times and
            // dates stay stored.
            if (!on)
                trigger.endSet = false;
        });
        if (on) {
            // Runs after startSet is stored, because CheckSchedule returns at once without it. The
            // new start may pass the stored end, hence the check before the controls are filled.
            SaTriggers::DefaultStart(m_doc->scenes(), *m_scene, Clock().Now());
            CheckSchedule(false);
        }
        ShowSchedule(*m_scene);
    }
    // PutSceneInMemory refreshes the tables and the time line and marks the project itself, so
    // nothing is left to do after it.
    if (!m_scene->InMemory() && on) {
        PutSceneInMemory();
        return;
    }
    RefreshSceneRow(m_scene);
    UpdateTimeLine();
    SetModified();
}

// The end takes what the controls show, not what was stored: midnight, and today if no date was
// set. CheckSchedule then corrects an end that does not follow the start. Unchecking leaves the
// stored end values alone.
void CStandAloneWnd::OnCheckEndTime(int state)
{
    if (m_busy || !m_scene)
        return;
    const bool on = state == Qt::Checked;
    m_endTime->setEnabled(on);
    m_endCalendar->setEnabled(on);
    const QTime endTime = m_endTime->GetTime();
    const QDate endDate = m_endCalendar->selectedDate();
    SaTriggers::Edit(*m_scene, [on, endTime, endDate](CSaTrigger& trigger) {
        trigger.endSet = on;
        if (on) {
            trigger.endTime = endTime;
            trigger.endDate = endDate;
        }
    });
    if (on)
        CheckSchedule(false);
    UpdateTimeLine();
    SetModified();
}

// Keeps the end after the start. With warn it also reports a start time that is not free, but the
// start is kept. Edits of the end pass false, as they do not move the start.
void CStandAloneWnd::CheckSchedule(bool warn)
{
    if (!m_scene || !m_scene->SaTrigger().startSet)
        return;
    // Works on a copy, which goes back to the scene only when KeepEndAfterStart reports a change.
    CSaTrigger trigger = m_scene->SaTrigger();
    if (SaTriggers::KeepEndAfterStart(trigger)) {
        m_scene->SetSaTrigger(trigger);
        // The corrected end is written to the controls under the guard; otherwise their slots
        // would store it and come back here.
        const CBusy busy(*this);
        m_endTime->SetTime(trigger.endTime);
        m_endCalendar->setSelectedDate(trigger.endDate);
    }
    if (warn && !SaTriggers::StartTimeIsFree(m_doc->scenes(), *m_scene))
        Dialogs().Message(this, CDialogService::Warning, UiText(70), UiText(270));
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
    // Stored before CheckSchedule, which reads the times from the scene and not from the controls.
    SaTriggers::Edit(*m_scene, [&time](CSaTrigger& trigger) { trigger.startTime = time; });
    CheckSchedule(true);
    AfterScheduleEdit();
}

void CStandAloneWnd::OnDateStartChanged()
{
    if (m_busy || !m_scene)
        return;
    const QDate date = m_startCalendar->selectedDate();
    SaTriggers::Edit(*m_scene, [&date](CSaTrigger& trigger) { trigger.startDate = date; });
    CheckSchedule(true);
    AfterScheduleEdit();
}

void CStandAloneWnd::OnTimeEndChanged(const QTime& time)
{
    if (m_busy || !m_scene)
        return;
    SaTriggers::Edit(*m_scene, [&time](CSaTrigger& trigger) { trigger.endTime = time; });
    // A corrected end also replaces what was just entered, so the field may show another time than
    // the one typed.
    CheckSchedule(false);
    AfterScheduleEdit();
}

void CStandAloneWnd::OnDateEndChanged()
{
    if (m_busy || !m_scene)
        return;
    const QDate date = m_endCalendar->selectedDate();
    SaTriggers::Edit(*m_scene, [&date](CSaTrigger& trigger) { trigger.endDate = date; });
    CheckSchedule(false);
    AfterScheduleEdit();
}

// Selecting a date in code can turn the calendar's page too; the busy test keeps those turns from
// being followed like the user's own.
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

// day is an index from 0 for Sunday to 6 for Saturday, the order ShowSchedule uses for m_dayBoxes.
// QDate::dayOfWeek() counts otherwise, from 1 for Monday to 7 for Sunday.
void CStandAloneWnd::SetDay(int day, int state)
{
    if (m_busy || !m_scene)
        return;
    SaTriggers::Edit(
        *m_scene, [day, state](CSaTrigger& trigger) { trigger.days[day] = state == Qt::Checked; });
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
