#pragma once
// The rules of the scenes' stand-alone triggers and clock schedules: each button, remote
// button, contact and DMX-in pair starts one scene only; a scene leaving the memory loses its
// triggers; the bulk dealing of buttons, remote buttons and contacts; the schedule's end kept
// after its start and the start kept off another scene's start.

#include <QDateTime>
#include <QList>

#include <functional>

class CScene;
struct CSaTrigger;

namespace SaTriggers {

constexpr int ButtonCount = 10;
constexpr int RemoteCount = 10;
constexpr int ContactCount = 15;

// Each takes the trigger away from every scene of the list that holds it, except `keep`, and
// returns the scenes it changed.
QList<CScene*> ReleaseButton(const QList<CScene*>& scenes, int button, const CScene* keep);
QList<CScene*> ReleaseRemote(const QList<CScene*>& scenes, int remote, const CScene* keep);
QList<CScene*> ReleaseContact(const QList<CScene*>& scenes, int contact, const CScene* keep);
// The scenes with that channel and that level lose the channel; their level stays.
QList<CScene*> ReleaseDmxIn(
    const QList<CScene*>& scenes, int channel, int level, const CScene* keep);

// What a scene loses when it leaves the memory: button, remote, contact, DMX-in channel,
// repeat and start schedule.
void ClearSceneTriggers(CScene& scene);
// Changes a scene's trigger through a copy that the scene then takes back whole.
void Edit(CScene& scene, const std::function<void(CSaTrigger&)>& edit);

// The switches of a bulk dealing.
enum EDeal { DealNone = 0, DealButtons = 1, DealRemotes = 2, DealContacts = 4 };
// Every scene with steps goes into the memory; the first ten (fifteen for contacts) get
// buttons 1..10, remote buttons 1..10 or contacts 1..15 in list order, each taken away from
// any other scene first. Returns the scenes that were not in memory before.
QList<CScene*> DealTriggers(const QList<CScene*>& scenes, int deal);

// False when another memory scene with steps starts on the same date at the same hour and
// minute.
bool StartTimeIsFree(const QList<CScene*>& scenes, const CScene& scene);
// The start of a schedule just turned on: now, moved on by whole hours while another scene
// starts then.
void DefaultStart(const QList<CScene*>& scenes, CScene& scene, const QDateTime& now);
// Keeps the end of a schedule after its start: an end date before the start date becomes the
// start date; on the start date, an end not after the start becomes the start plus a minute,
// on the next day when that passes midnight. True when the end changed.
bool KeepEndAfterStart(CSaTrigger& trigger);

// The date words of the interfaces count 16 years from 2010: a later date is written as the
// same day 16 years earlier.
bool DateWraps(const QDate& date);
// The date the interfaces read back for a date.
QDate WrappedDate(const QDate& date);
// The memory scenes whose clock schedule has a date the interfaces cannot carry.
QList<CScene*> ScenesWithWrappingDates(const QList<CScene*>& scenes);

// What the user is told as a schedule's date or the clock's date is picked past 2025, coming
// from a date the interfaces can carry (going on within those years says nothing new); empty
// otherwise.
QString ScheduleDateWarning(const QDate& before, const QDate& picked);
QString ClockDateWarning(const QDate& before, const QDate& picked);
// The page's note while today is past 2025; empty before.
QString YearsNote(const QDate& today);

} // namespace SaTriggers
