#pragma once
// A scene, or with its program flag a program: an ordered list of steps with its fade-in,
// loops, jump, triggers and, for a program, the channels it drives. Owned by the document's
// scene or program list or by its scene clipboard.

#include "base/dmxbank.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <array>
#include <memory>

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

    // Triggers. A MIDI trigger set from its parts: kind, then channel, number, range minimum
    // and range maximum.
    bool HasTrigger() const { return m_shortcutIndex >= 0 || m_midiKind > MidiNone; }
    void SetShortcut(const QString& keyName);
    void SetMidiTrigger(const QString& text);
    void SetMidiTrigger(int kind, const std::array<quint8, 4>& midi);
    void ClearMidiTrigger();
    QString MidiTriggerString() const;
    void UpdateMidiText();
    bool HasValidSchedule() const;
    int ShortcutIndex() const { return m_shortcutIndex; }
    const std::array<quint8, 4>& Midi() const { return m_midi; }
    int MidiKind() const { return m_midiKind; }
    const QString& MidiText() const { return m_midiText; }
    const CSaTrigger& SaTrigger() const { return m_saTrigger; }
    void SetSaTrigger(const CSaTrigger& trigger) { m_saTrigger = trigger; }

    // Texts of the tables.
    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    const QString& ShortcutText() const { return m_shortcutText; }
    QString FadeText() const;
    QString FadeTimeText() const;
    qint64 PlayTime() const;
    qint64 PlayTimeWithFade() const;
    QString DurationText() const;
    QString LoopText() const;
    QString JumpText() const;
    QString TriggerText() const;
    void SetFadeTime(const QTime& time);

    // Times, loops and flags.
    int Fade() const { return m_fade; }
    void SetFade(int fade) { m_fade = fade; }
    int TimeWithoutFirstFade() const { return m_timeWithoutFirstFade; }
    int TotalTime() const { return m_totalTime; }
    qint16 LoopCount() const { return m_loopCount; }
    void SetLoopCount(qint16 count) { m_loopCount = count; }
    int Spare() const { return m_spare; }
    void SetSpare(int spare) { m_spare = spare; }
    bool IsProgram() const { return m_isProgram; }
    bool OnLiveBoard() const { return m_onLiveBoard; }
    void SetOnLiveBoard(bool on) { m_onLiveBoard = on; }
    bool InMemory() const { return m_inMemory; }
    void SetInMemory(bool inMemory) { m_inMemory = inMemory; }

    // The jump after the last loop: on to the next scene (auto), to a target of the same list,
    // or nowhere. The index is the target's place in the list, as the file keeps it; an auto
    // jump has neither target nor index.
    bool AutoJump() const { return m_autoJump; }
    CScene* JumpTarget() const { return m_jumpTarget; }
    int JumpIndex() const { return m_jumpIndex; }
    void SetJump(bool autoJump, CScene* target, int index);
    void ClearJump() { SetJump(false, nullptr, -1); }

    // The steps, owned; the edited ones are those selected in the steps table.
    const QList<CStep*>& Steps() const { return m_steps; }
    const QList<CStep*>& EditedSteps() const { return m_editedSteps; }
    CStep* CurrentStep() const { return m_currentStep; }
    // Takes the step over at position (clamped to the list); the list's order is the caller's.
    CStep* AdoptStep(int position, std::unique_ptr<CStep> step);
    CStep* AppendStep(std::unique_ptr<CStep> step);

    // For a program, the channels it drives.
    const CLazyDmxBank& Activation() const { return m_activation; }
    void SetDriven(int universe, int address, bool on);
    void SetDrivenRange(int universe, int address, const quint8* flags, int count);
    void FillDrivenRange(int universe, int address, quint8 flag, int count);
    void ClearDriven() { m_activation.Fill(0); }

    // Where playback stands; the show player and the step records advance it.
    int PlayStepIndex() const { return m_currentStepIndex; }
    int CurrentStepEnd() const { return m_currentStepEnd; }
    qint16 LoopCounter() const { return m_loopCounter; }
    int ShownElapsed() const { return m_shownElapsed; }
    int Elapsed() const { return m_elapsed; }
    int StepStart() const { return m_stepStart; }
    int StepElapsed() const { return m_stepElapsed; }
    int FadeElapsed() const { return m_fadeElapsed; }
    const CLazyDmxBank& NoFade() const { return m_noFade; }

private:
    friend class CShowPlayer;
    friend class CStepFixture;

    int m_timeWithoutFirstFade = 0;
    int m_totalTime = 0;
    int m_currentStepIndex = 0;
    int m_currentStepEnd = 0;
    CStep* m_currentStep = nullptr; // not owned: one of steps
    int m_fade = 0;
    int m_spare = -1;
    qint16 m_loopCounter = 0;
    qint16 m_loopCount = 0; // 0: for ever
    bool m_isProgram = false;
    bool m_onLiveBoard = true;
    int m_shownElapsed = 0;
    int m_elapsed = 0;
    int m_stepStart = 0;
    int m_stepElapsed = 0;
    int m_fadeElapsed = 0;
    QString m_name;
    int m_shortcutIndex = -1; // into ShortcutKeyNames()
    QString m_shortcutText;
    std::array<quint8, 4> m_midi {}; // channel, number, range minimum, range maximum
    int m_midiKind = MidiNone;
    QString m_midiText;
    bool m_autoJump = false;
    int m_jumpIndex = -1;
    CScene* m_jumpTarget = nullptr; // not owned: another item of the same list
    bool m_inMemory = false;
    CSaTrigger m_saTrigger;
    QList<CStep*> m_steps; // owned
    QList<CStep*> m_editedSteps; // not owned: steps selected in the steps table
    CLazyDmxBank m_activation; // for a program, the channels it drives
    CLazyDmxBank m_noFade; // channels the last render set directly
};
