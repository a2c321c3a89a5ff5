/*
 * Applies the rules that stop two scenes from sharing a stand-alone trigger and that keep clock
 * schedules consistent. Nothing is stored here: the functions work on the scenes or trigger they
 * are given. A change to a scene is made on a copy of its trigger, which is then set back whole.
 * The release functions share one loop and hand back the changed scenes, so a caller can release a
 * trigger first and then give it to the kept scene. The date functions compare a date with what
 * packing and unpacking makes of it, and return the warning texts.
 */
#include "shows/satriggers.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "core/scene.h"
#include "devices/sawords.h"

#include <QLocale>

#include <functional>

namespace {
constexpr int LastYearOfWords = 2025;
constexpr int MinuteSeconds = 60;

// Tests `keep` before calling `releaseFrom`, so the kept scene is never touched. With a null
// `keep`, every scene in the list is open to release. The result follows list order.
QList<CScene*> Release(const QList<CScene*>& scenes, const CScene* keep,
    const std::function<bool(CScene&)>& releaseFrom)
{
    QList<CScene*> changed;
    for (CScene* scene : scenes) {
        if (scene != keep && releaseFrom(*scene))
            changed.append(scene);
    }
    return changed;
}

QString ShortDate(const QDate& date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

// Moving from 2025 to 2026 counts, but 2026 to 2027 does not. An invalid `before` does not wrap,
// so a late date picked after it counts too.
bool NewlyWraps(const QDate& before, const QDate& picked)
{
    return SaTriggers::DateWraps(picked) && !SaTriggers::DateWraps(before);
}

bool InMemoryWithSteps(const CScene& scene)
{
    return scene.InMemory() && !scene.Steps().isEmpty();
}
}

namespace SaTriggers {

// Pass a real button, not -1: that is the "no button" value, so every scene without one would
// match and be reported as changed.
QList<CScene*> ReleaseButton(const QList<CScene*>& scenes, int button, const CScene* keep)
{
    return Release(scenes, keep, [button](CScene& scene) {
        if (scene.SaTrigger().button != button)
            return false;
        CSaTrigger trigger = scene.SaTrigger();
        trigger.button = -1;
        scene.SetSaTrigger(trigger);
        return true;
    });
}

QList<CScene*> ReleaseRemote(const QList<CScene*>& scenes, int remote, const CScene* keep)
{
    return Release(scenes, keep, [remote](CScene& scene) {
        if (scene.SaTrigger().remote != remote)
            return false;
        CSaTrigger trigger = scene.SaTrigger();
        trigger.remote = 0;
        scene.SetSaTrigger(trigger);
        return true;
    });
}

QList<CScene*> ReleaseContact(const QList<CScene*>& scenes, int contact, const CScene* keep)
{
    return Release(scenes, keep, [contact](CScene& scene) {
        if (scene.SaTrigger().contact != contact)
            return false;
        CSaTrigger trigger = scene.SaTrigger();
        trigger.contact = -1;
        scene.SetSaTrigger(trigger);
        return true;
    });
}

QList<CScene*> ReleaseDmxIn(
    const QList<CScene*>& scenes, int channel, int level, const CScene* keep)
{
    return Release(scenes, keep, [channel, level](CScene& scene) {
        CSaTrigger trigger = scene.SaTrigger();
        if (trigger.dmxInChannel != channel || trigger.dmxInLevel != level)
            return false;
        // Channel 0 alone marks the trigger as off.
        trigger.dmxInChannel = 0;
        scene.SetSaTrigger(trigger);
        return true;
    });
}

void Edit(CScene& scene, const std::function<void(CSaTrigger&)>& edit)
{
    CSaTrigger trigger = scene.SaTrigger();
    edit(trigger);
    scene.SetSaTrigger(trigger);
}

void ClearSceneTriggers(CScene& scene)
{
    CSaTrigger trigger = scene.SaTrigger();
    trigger.button = -1;
    trigger.remote = 0;
    trigger.contact = -1;
    trigger.dmxInChannel = 0;
    // The dates, the times, `endSet` and the DMX-in level keep their values; with `startSet` off,
    // the checks in this file pass over the schedule.
    trigger.repeat = false;
    trigger.startSet = false;
    scene.SetSaTrigger(trigger);
}

QList<CScene*> DealTriggers(const QList<CScene*>& scenes, int deal)
{
    QList<CScene*> added;
    int button = 0;
    int remote = 1;
    int contact = 0;
    for (CScene* scene : scenes) {
        if (scene->Steps().isEmpty())
            continue;
        if (!scene->InMemory()) {
            scene->SetInMemory(true);
            added.append(scene);
        }
        // Copied only now, so it already lacks whatever an earlier scene in the loop took from
        // this one. The releases below skip this scene, so the copy stays current until it is set
        // back.
        CSaTrigger trigger = scene->SaTrigger();
        // Buttons and contacts count from 0, remotes from 1, hence `<` here and `<=` for remotes.
        // Scenes past the limit keep the trigger they had, unless an earlier scene was dealt it.
        if ((deal & DealButtons) && button < ButtonCount) {
            ReleaseButton(scenes, button, scene);
            trigger.button = button++;
        }
        if ((deal & DealRemotes) && remote <= RemoteCount) {
            ReleaseRemote(scenes, remote, scene);
            trigger.remote = quint8(remote++);
        }
        if ((deal & DealContacts) && contact < ContactCount) {
            ReleaseContact(scenes, contact, scene);
            trigger.contact = contact++;
        }
        scene->SetSaTrigger(trigger);
    }
    return added;
}

bool StartTimeIsFree(const QList<CScene*>& scenes, const CScene& scene)
{
    const CSaTrigger& own = scene.SaTrigger();
    for (const CScene* other : scenes) {
        if (other == &scene || !InMemoryWithSteps(*other) || !other->SaTrigger().startSet)
            continue;
        const CSaTrigger& theirs = other->SaTrigger();
        // Seconds are ignored: 10:15:05 and 10:15:50 on one date collide.
        if (theirs.startDate == own.startDate && theirs.startTime.hour() == own.startTime.hour()
            && theirs.startTime.minute() == own.startTime.minute())
            return false;
    }
    return true;
}

void DefaultStart(const QList<CScene*>& scenes, CScene& scene, const QDateTime& now)
{
    CSaTrigger trigger = scene.SaTrigger();
    trigger.startDate = now.date();
    trigger.startTime = QTime(now.time().hour(), now.time().minute(), now.time().second());
    scene.SetSaTrigger(trigger);
    // A day of starts every hour is full: give up after a day rather than loop for ever.
    for (int hours = 0; hours < 24 && !StartTimeIsFree(scenes, scene); ++hours) {
        AddOneHour(trigger.startDate, trigger.startTime);
        // StartTimeIsFree reads the scene, not the copy, so each new hour must be set before the
        // next check.
        scene.SetSaTrigger(trigger);
    }
}

bool KeepEndAfterStart(CSaTrigger& trigger)
{
    if (!trigger.endSet || !trigger.startDate.isValid() || !trigger.startTime.isValid())
        return false;
    bool changed = false;
    // Must come before the time check: an end date pulled back to the start date may leave an end
    // time that is too early.
    if (!trigger.endDate.isValid() || trigger.endDate < trigger.startDate) {
        trigger.endDate = trigger.startDate;
        changed = true;
    }
    if (trigger.endDate == trigger.startDate
        && (!trigger.endTime.isValid() || trigger.endTime <= trigger.startTime)) {
        trigger.endTime = trigger.startTime.addSecs(MinuteSeconds);
        // QTime wraps at midnight: a start at 23:59:30 gives an end of 00:00:30, which is below
        // the start, so the date moves on a day.
        if (trigger.endTime < trigger.startTime)
            trigger.endDate = trigger.endDate.addDays(1);
        changed = true;
    }
    return changed;
}

bool DateWraps(const QDate& date)
{
    return date.isValid() && date.year() > LastYearOfWords;
}

QDate WrappedDate(const QDate& date)
{
    return UnpackDate(PackDate(date));
}

QList<CScene*> ScenesWithWrappingDates(const QList<CScene*>& scenes)
{
    QList<CScene*> wrapping;
    for (CScene* scene : scenes) {
        const CSaTrigger& trigger = scene->SaTrigger();
        if (!InMemoryWithSteps(*scene) || !trigger.startSet)
            continue;
        // An end date counts only while the end is switched on.
        if (DateWraps(trigger.startDate) || (trigger.endSet && DateWraps(trigger.endDate)))
            wrapping.append(scene);
    }
    return wrapping;
}

QString ScheduleDateWarning(const QDate& before, const QDate& picked)
{
    if (!NewlyWraps(before, picked))
        return QString();
    return UiText(Txt::ScheduleYearsLimited).arg(ShortDate(picked), ShortDate(WrappedDate(picked)));
}

QString ClockDateWarning(const QDate& before, const QDate& picked)
{
    if (!NewlyWraps(before, picked))
        return QString();
    // The wrapped date fills the first placeholder here, the reverse of ScheduleDateWarning; keep
    // the order in step with the text.
    return UiText(Txt::ClockYearsLimited).arg(ShortDate(WrappedDate(picked)), ShortDate(picked));
}

QString YearsNote(const QDate& today)
{
    if (!DateWraps(today))
        return QString();
    return UiText(Txt::YearsNote).arg(ShortDate(today), ShortDate(WrappedDate(today)));
}

} // namespace SaTriggers
