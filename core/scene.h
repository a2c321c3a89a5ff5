#pragma once
// A scene, or with its program flag a program: an ordered list of steps with its fade-in,
// loops, jump, triggers and, for a program, the channels it drives. Owned by the document's
// scene or program list or by its scene clipboard.

#include "base/dmxbank.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class CPatchFixture;
class CProjectDoc;
class CStep;

// The stand-alone trigger of a scene, as written into the interfaces' memory.
struct CSaTrigger
{
    int button = -1;
    int contact = -1;
    quint8 remote = 0;
    quint8 dmxInChannel = 0;
    quint8 dmxInLevel = 0;
    bool repeat = false;
    bool days[7] = {}; // Sunday to Saturday
    bool startSet = false;
    bool endSet = false;
    QTime startTime; // null: unset
    QTime endTime;
    QTime repeatTime;
    QDate startDate;
    QDate endDate;
};

enum BVMidiKind { MidiNone = 0, MidiNote = 1, MidiController = 2, MidiProgram = 3 };

// Hours, minutes, seconds and milliseconds of a length in milliseconds; the hours are not
// limited to a day.
void SplitMs(qint64 ms, int& hours, int& minutes, int& seconds, int& milliseconds);
// A time of the tables, "mm'm' ss's' zzz", all its minutes in the first field (so an hour and
// more reads 60m and up).
QString MinutesText(qint64 ms);
// The time a table cell holds, under one hour; false for any other text.
bool ReadMinutesText(const QString& text, QTime& time);
// "Always loop" for 0, else the count and "Loops".
QString LoopCountText(int count);

class CScene
{
public:
    CScene(const QString& name, bool isProgram);
    // A copy under a new name: steps, times, loops, jump and the driven channels; no key,
    // MIDI or stand-alone trigger.
    CScene(const CScene& source, const QString& name);
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;
    ~CScene();

    void ClearSteps();
    void UpdateDuration();
    // Fade and hold of the steps before the current one plus its fade; the fade alone for
    // the first step or a step not in the list; 0 without a current step.
    int StepStartTime() const;
    int CurrentStepIndex() const;
    // The current step becomes step index (none out of range) and joins the edited steps.
    CStep* SelectStep(int index);
    void ClearPlayCursor();
    // A copy of source, or a step captured from the document's selection, inserted at
    // position as the current step; a program's steps then hold the same fixtures.
    CStep* InsertStep(int position, const CStep* source, const CProjectDoc& doc);
    // Takes the edited steps out of the list; rows gets their former indexes in ascending
    // order. Without destroy the steps go to the caller, in that order.
    QList<CStep*> RemoveEditedSteps(QList<int>& rows, bool destroy);
    bool RemoveFixture(const CPatchFixture* fixture);
    bool UsesFixture(const CPatchFixture* fixture) const;
    // The distinct detached fixtures that the steps hold records for.
    QList<CPatchFixture*> DetachedFixtures() const;
    void AddFixtureToAllSteps(CPatchFixture* fixture);
    void SpreadFixtures(const CStep* a, const CStep* b);
    // For a program: step `to` takes the values of step `from` for the fixtures both hold.
    void CopyStepValues(const CStep* from, CStep* to);
    void MakeProgram();
    void ClearBuffers();
    // Moves the driven channels of fixtures that moved in the patch; entry i moves count[i]
    // channels. Every move reads the channels as they were before any of them, so fixtures
    // that swap places or shift by less than their size keep their own; channels of fixtures
    // that did not move stay. An entry with a place outside the banks moves nothing.
    void RemapActivation(const QList<int>& oldUniverses, const QList<int>& oldAddresses,
        const QList<int>& newUniverses, const QList<int>& newAddresses, const QList<int>& counts);

    // A scene plays when it has some length after its first fade, or when it loops more
    // than once over a length that is not zero.
    bool IsPlayable() const;

    // The play cursor. StartPlay begins at the current step (or with fromFirst, or without
    // one, at step 1) after its fade; AdvanceStep passes every step whose end lies behind the
    // elapsed time; RestartPlay begins a new pass at step 1 without the scene's fade-in.
    void StartPlay(bool fromFirst);
    void AdvanceStep();
    void RestartPlay();
    void UpdatePlayTimes();

    // Triggers.
    bool HasTrigger() const { return shortcutIndex >= 0 || midiKind > MidiNone; }
    void SetShortcut(const QString& keyName);
    void SetMidiTrigger(const QString& text);
    void ClearMidiTrigger();
    QString MidiTriggerString() const;
    void UpdateMidiText();
    bool HasValidSchedule() const;

    // Texts of the tables.
    const QString& Name() const { return name; }
    const QString& ShortcutText() const { return shortcutText; }
    QString FadeText() const;
    QString FadeTimeText() const;
    qint64 PlayTime() const;
    qint64 PlayTimeWithFade() const;
    QString DurationText() const;
    QString LoopText() const;
    QString JumpText() const;
    QString TriggerText() const;
    void SetFadeTime(const QTime& time);

    int timeWithoutFirstFade = 0;
    int totalTime = 0;
    int currentStepIndex = 0;
    int currentStepEnd = 0;
    CStep* currentStep = nullptr; // not owned: one of steps
    int fade = 0;
    int spare = -1;
    qint16 loopCounter = 0;
    qint16 loopCount = 0; // 0: for ever
    bool isProgram = false;
    bool onLiveBoard = true;
    int shownElapsed = 0;
    int elapsed = 0;
    int stepStart = 0;
    int stepElapsed = 0;
    int fadeElapsed = 0;
    QString name;
    int shortcutIndex = -1; // into ShortcutKeyNames()
    QString shortcutText;
    quint8 midi[4] = {}; // channel, number, range minimum, range maximum
    int midiKind = MidiNone;
    QString midiText;
    bool autoJump = false;
    int jumpIndex = -1;
    CScene* jumpTarget = nullptr; // not owned: another item of the same list
    bool inMemory = false;
    CSaTrigger saTrigger;
    QList<CStep*> steps; // owned
    QList<CStep*> editedSteps; // not owned: steps selected in the steps table
    CLazyDmxBank activation; // for a program, the channels it drives
    CLazyDmxBank noFade; // channels the last render set directly
};
