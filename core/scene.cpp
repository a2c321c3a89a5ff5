/*
 * Keeps a list of steps and what depends on it: the current and edited steps, which are borrowed
 * pointers into that list, the driven channel flags, the triggers and the cached lengths. Steps
 * enter by insertion or adoption and are deleted here unless a removal hands them to the caller.
 * InsertStep evens out a program's fixtures between the new step and the rest; adoption does not.
 * No step edit refreshes the lengths, so UpdateDuration has to follow before IsPlayable or the
 * totals are relied on.
 */
#include "core/scene.h"

#include "base/shortcutkeys.h"
#include "core/projectdoc.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"

#include <algorithm>

CScene::CScene(const QString& name, bool isProgram)
    : m_isProgram(isProgram)
    , m_name(name)
{
}

// The steps are copied one by one for this scene, while the jump target stays the same scene as
// the source's. The current and edited steps start empty, because the source's pointers lead into
// its own list.
CScene::CScene(const CScene& source, const QString& name)
    : m_timeWithoutFirstFade(source.m_timeWithoutFirstFade)
    , m_totalTime(source.m_totalTime)
    , m_fade(source.m_fade)
    , m_spare(source.m_spare)
    , m_loopCount(source.m_loopCount)
    , m_isProgram(source.m_isProgram)
    , m_onLiveBoard(source.m_onLiveBoard)
    , m_name(name)
    , m_autoJump(source.m_autoJump)
    , m_jumpIndex(source.m_jumpIndex)
    , m_jumpTarget(source.m_jumpTarget)
    , m_inMemory(source.m_inMemory)
    , m_activation(source.m_activation)
{
    for (const CStep* step : source.m_steps)
        m_steps.append(new CStep(*step, this));
}

CScene::~CScene()
{
    ClearSteps();
}

void CScene::ClearSteps()
{
    // The borrowed pointers go before the steps they point to are deleted, so none is left
    // dangling.
    m_editedSteps.clear();
    m_currentStep = nullptr;
    qDeleteAll(m_steps);
    m_steps.clear();
}

// Steps with fade and hold of 1000/2000 and 500/1500 give 2000 + 500 + 1500 = 4000 without the
// first fade and 5000 in total. The sums run in 64 bits and are capped at INT_MAX, so a very long
// list cannot wrap to a negative length.
void CScene::UpdateDuration()
{
    if (m_steps.isEmpty()) {
        m_timeWithoutFirstFade = 0;
        m_totalTime = 0;
        return;
    }
    qint64 withoutFirstFade = m_steps.first()->Hold();
    for (int i = 1; i < m_steps.size(); ++i)
        withoutFirstFade += qint64(m_steps[i]->Fade()) + m_steps[i]->Hold();
    const qint64 total = withoutFirstFade + m_steps.first()->Fade();
    m_timeWithoutFirstFade = int(std::min<qint64>(withoutFirstFade, INT_MAX));
    m_totalTime = int(std::min<qint64>(total, INT_MAX));
}

// With steps of fade and hold 1000/2000 and 500/1500, the second step gives 1000 + 2000 + 500 =
// 3500, the moment its own fade is over.
int CScene::StepStartTime() const
{
    if (!m_currentStep)
        return 0;
    const int k = m_steps.indexOf(m_currentStep);
    if (k <= 0)
        return m_currentStep->Fade();
    int start = 0;
    for (int i = 0; i < k; ++i)
        start += m_steps[i]->Fade() + m_steps[i]->Hold();
    return start + m_currentStep->Fade();
}

int CScene::CurrentStepIndex() const
{
    return m_currentStep ? int(m_steps.indexOf(m_currentStep)) : -1;
}

// A step joins the edited ones once, however often it is selected. An index out of range drops the
// current step but leaves the edited ones alone.
CStep* CScene::SelectStep(int index)
{
    m_currentStep = (index >= 0 && index < m_steps.size()) ? m_steps[index] : nullptr;
    if (m_currentStep && !m_editedSteps.contains(m_currentStep))
        m_editedSteps.append(m_currentStep);
    return m_currentStep;
}

void CScene::ClearPlayCursor()
{
    m_editedSteps.clear();
    m_currentStep = nullptr;
}

// The new step becomes current but does not join the edited steps.
CStep* CScene::InsertStep(int position, const CStep* source, const CProjectDoc& doc)
{
    auto* step = source ? new CStep(*source, this) : new CStep(this, doc);
    const bool hadSteps = !m_steps.isEmpty();
    m_steps.insert(std::clamp<int>(position, 0, m_steps.size()), step);
    m_currentStep = step;
    // One older step is enough to compare with, as a program's steps already share their fixtures.
    // When the new step went in first, that is the one at index 1, or it would be compared with
    // itself.
    if (m_isProgram && hadSteps)
        SpreadFixtures(step, m_steps.first() == step ? m_steps[1] : m_steps.first());
    return step;
}

QList<CStep*> CScene::RemoveEditedSteps(QList<int>& rows, bool destroy)
{
    rows.clear();
    for (const CStep* step : m_editedSteps) {
        // An edited step that is no longer in the list gives -1 and is left out.
        const int row = m_steps.indexOf(step);
        if (row >= 0)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    // Taking from the highest row down keeps the remaining rows right: for rows 1 and 3, taking 1
    // first would move the step at 3 to 2. Prepending restores the ascending order.
    QList<CStep*> removed;
    for (int i = rows.size() - 1; i >= 0; --i)
        removed.prepend(m_steps.takeAt(rows[i]));
    m_editedSteps.clear();
    if (removed.contains(m_currentStep))
        m_currentStep = nullptr;
    // The list is emptied after the deletion, so the caller gets no pointers to dead steps.
    if (destroy) {
        qDeleteAll(removed);
        removed.clear();
    }
    return removed;
}

// Neither the current step nor the fixtures of the other steps change here, unlike in InsertStep.
CStep* CScene::AdoptStep(int position, std::unique_ptr<CStep> step)
{
    CStep* adopted = step.release();
    m_steps.insert(std::clamp<int>(position, 0, int(m_steps.size())), adopted);
    return adopted;
}

CStep* CScene::AppendStep(std::unique_ptr<CStep> step)
{
    return AdoptStep(int(m_steps.size()), std::move(step));
}

// An automatic jump overrides target and index, whatever the caller passes.
void CScene::SetJump(bool autoJump, CScene* target, int index)
{
    m_autoJump = autoJump;
    m_jumpTarget = autoJump ? nullptr : target;
    m_jumpIndex = autoJump ? -1 : index;
}

void CScene::SetDriven(int universe, int address, bool on)
{
    m_activation.Set(universe, address, on ? 1 : 0);
}

void CScene::SetDrivenRange(int universe, int address, const quint8* flags, int count)
{
    m_activation.SetRange(universe, address, flags, count);
}

void CScene::FillDrivenRange(int universe, int address, quint8 flag, int count)
{
    m_activation.FillRange(universe, address, flag, count);
}

bool CScene::RemoveFixture(const CPatchFixture* fixture)
{
    bool any = false;
    // The call stands on the right of |= so that it runs for each step; a short-circuiting test
    // would stop at the first that held the fixture.
    for (CStep* step : m_steps)
        any |= step->RemoveFixture(fixture);
    return any;
}

bool CScene::UsesFixture(const CPatchFixture* fixture) const
{
    return std::any_of(m_steps.begin(), m_steps.end(),
        [fixture](const CStep* step) { return step->FindRecord(fixture); });
}

QList<CPatchFixture*> CScene::DetachedFixtures() const
{
    QList<CPatchFixture*> detached;
    for (const CStep* step : m_steps) {
        for (const CStepFixture* record : step->Records()) {
            // An identifier below -1 marks a detached fixture; -1 itself does not count. The same
            // fixture usually recurs from step to step, hence the check for duplicates.
            if (record->Fixture()->Identifier() < -1 && !detached.contains(record->Fixture()))
                detached.append(record->Fixture());
        }
    }
    return detached;
}

void CScene::AddFixtureToAllSteps(CPatchFixture* fixture)
{
    if (!m_isProgram)
        return;
    for (CStep* step : m_steps) {
        // A step that already has a record keeps it, levels included, so repeated calls do no
        // harm.
        if (!step->FindRecord(fixture))
            step->AdoptRecord(std::make_unique<CStepFixture>(fixture, this, nullptr));
    }
}

void CScene::SpreadFixtures(const CStep* a, const CStep* b)
{
    if (!m_isProgram)
        return;
    // The fixtures are gathered first, because adding records changes the very lists being walked.
    // Duplicates are harmless, as AddFixtureToAllSteps passes over steps that have the fixture.
    QList<CPatchFixture*> fixtures;
    for (const CStep* step : { a, b }) {
        if (!step)
            continue;
        for (const CStepFixture* record : step->Records())
            fixtures.append(record->Fixture());
    }
    for (CPatchFixture* fixture : fixtures)
        AddFixtureToAllSteps(fixture);
}

void CScene::CopyStepValues(const CStep* from, CStep* to)
{
    if (!m_isProgram || !from || !to)
        return;
    for (CStepFixture* target : to->Records()) {
        if (const CStepFixture* source = from->FindRecord(target->Fixture()))
            target->CopyLevels(source->Values().data(), source->Count());
    }
}

// A channel becomes driven when it is above zero in at least one step: a fixture at address 10
// with levels 0, 255, 0 flags only address 11. Flags already set are kept, and the jump is
// dropped.
void CScene::MakeProgram()
{
    m_isProgram = true;
    m_autoJump = false;
    m_jumpIndex = -1;
    m_jumpTarget = nullptr;
    for (const CStep* step : m_steps) {
        for (const CStepFixture* record : step->Records()) {
            for (int i = 0; i < record->Count(); ++i) {
                if (record->Values()[i] != 0)
                    m_activation.Set(
                        record->Fixture()->Universe(), record->Fixture()->Address() + i, 1);
            }
        }
    }
}

void CScene::ClearBuffers()
{
    m_isProgram = false;
    m_activation.Fill(0);
}

void CScene::RemapActivation(const QList<int>& oldUniverses, const QList<int>& oldAddresses,
    const QList<int>& newUniverses, const QList<int>& newAddresses, const QList<int>& counts)
{
    // Lists of unequal length are read only as far as the shortest.
    const qsizetype entries = std::min({ oldUniverses.size(), oldAddresses.size(),
        newUniverses.size(), newAddresses.size(), counts.size() });
    auto inside = [](int universe, int address) { return CDmxBank::IsPlace(universe, address); };
    // Without the snapshot an overlapping move would read places already emptied: 4 channels going
    // from address 0 to 2 clear 0 to 3, then need the old flags of 2 and 3 for places 4 and 5.
    const CDmxBank before = m_activation;
    // The old places empty first, then every moved fixture takes its flags from the snapshot.
    for (qsizetype e = 0; e < entries; ++e) {
        // Both loops skip the same entries, so a fixture that cannot move does not lose its flags.
        if (!inside(oldUniverses[e], oldAddresses[e]) || !inside(newUniverses[e], newAddresses[e]))
            continue;
        m_activation.FillRange(
            oldUniverses[e], oldAddresses[e], 0, std::clamp(counts[e], 0, CDmxBank::ChannelCount));
    }
    for (qsizetype e = 0; e < entries; ++e) {
        if (!inside(oldUniverses[e], oldAddresses[e]) || !inside(newUniverses[e], newAddresses[e]))
            continue;
        const int count = std::clamp(counts[e], 0, CDmxBank::ChannelCount);
        for (int i = 0; i < count; ++i) {
            m_activation.Set(newUniverses[e], newAddresses[e] + i,
                before.At(oldUniverses[e], oldAddresses[e] + i));
        }
    }
}

// A single step with fade 500 and hold 0 has length 0 after its first fade and 500 in total: it
// plays with loop count 0 or 2, but not with 1.
bool CScene::IsPlayable() const
{
    return m_timeWithoutFirstFade >= 1 || (m_totalTime >= 1 && m_loopCount != 1);
}

void CScene::SetShortcut(const QString& keyName)
{
    // An unknown key name gives -1, just as an empty one does, and clears the text too.
    const int index = keyName.isEmpty() ? -1 : int(ShortcutKeyNames().indexOf(keyName));
    m_shortcutIndex = index;
    m_shortcutText = index >= 0 ? keyName : QString();
}

void CScene::ClearMidiTrigger()
{
    std::fill(std::begin(m_midi), std::end(m_midi), 0);
    m_midiKind = MidiNone;
    m_midiText.clear();
}

// Takes kind, channel, number, minimum and maximum, split by bars. Another number of parts, or one
// that is not an integer, clears the whole trigger.
void CScene::SetMidiTrigger(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    int numbers[5] = {};
    bool valid = parts.size() == 5 || parts.size() == 4;
    for (int i = 0; valid && i < parts.size(); ++i)
        numbers[i] = parts[i].trimmed().toInt(&valid);
    if (!valid) {
        ClearMidiTrigger();
        return;
    }
    // Files of older versions have no channel.
    if (parts.size() == 4) {
        // Makes room for channel 0: 1|60|0|127 becomes 1, 0, 60, 0, 127. The ranges overlap, so
        // the copy has to run from the back.
        std::copy_backward(numbers + 1, numbers + 4, numbers + 5);
        numbers[1] = 0;
    }
    m_midiKind = numbers[0];
    for (int i = 0; i < 4; ++i)
        m_midi[i] = quint8(std::clamp(numbers[i + 1], 0, 255));
    if (m_midiKind < MidiNone)
        m_midiKind = MidiNone;
    UpdateMidiText();
}

void CScene::SetMidiTrigger(int kind, const std::array<quint8, 4>& midi)
{
    m_midiKind = kind;
    m_midi = midi;
    UpdateMidiText();
}

QString CScene::MidiTriggerString() const
{
    if (m_midiKind < 1)
        return QString();
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(m_midiKind)
        .arg(m_midi[0])
        .arg(m_midi[1])
        .arg(m_midi[2])
        .arg(m_midi[3]);
}

// Only the number is shown: note 60 reads N60 whatever its channel and range.
void CScene::UpdateMidiText()
{
    switch (m_midiKind) {
    case MidiNote:
        m_midiText = QStringLiteral("N%1").arg(m_midi[1]);
        break;
    case MidiController:
        m_midiText = QStringLiteral("C%1").arg(m_midi[1]);
        break;
    case MidiProgram:
        m_midiText = QStringLiteral("P%1").arg(m_midi[1]);
        break;
    default:
        m_midiText.clear();
        break;
    }
}

bool CScene::HasValidSchedule() const
{
    if (!m_inMemory || m_steps.isEmpty() || !m_saTrigger.startSet)
        return false;
    if (!m_saTrigger.endSet)
        return true;
    // Times count only within one day: 22:00 to 06:00 is valid when the end date is later, but not
    // on the same date. Equal times on one date are refused.
    if (m_saTrigger.startDate != m_saTrigger.endDate)
        return m_saTrigger.startDate < m_saTrigger.endDate;
    return m_saTrigger.startTime < m_saTrigger.endTime;
}
