#include "core/scene.h"

#include "base/shortcutkeys.h"
#include "core/projectdoc.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"

#include <algorithm>

CScene::CScene(const QString& name, bool isProgram)
    : isProgram(isProgram)
    , name(name)
{
}

CScene::CScene(const CScene& source, const QString& name)
    : timeWithoutFirstFade(source.timeWithoutFirstFade)
    , totalTime(source.totalTime)
    , fade(source.fade)
    , spare(source.spare)
    , loopCount(source.loopCount)
    , isProgram(source.isProgram)
    , onLiveBoard(source.onLiveBoard)
    , name(name)
    , autoJump(source.autoJump)
    , jumpIndex(source.jumpIndex)
    , jumpTarget(source.jumpTarget)
    , inMemory(source.inMemory)
    , activation(source.activation)
{
    for (const CStep* step : source.steps)
        steps.append(new CStep(*step, this));
}

CScene::~CScene()
{
    ClearSteps();
}

void CScene::ClearSteps()
{
    editedSteps.clear();
    currentStep = nullptr;
    qDeleteAll(steps);
    steps.clear();
}

void CScene::UpdateDuration()
{
    if (steps.isEmpty()) {
        timeWithoutFirstFade = 0;
        totalTime = 0;
        return;
    }
    qint64 withoutFirstFade = steps.first()->hold;
    for (int i = 1; i < steps.size(); ++i)
        withoutFirstFade += qint64(steps[i]->fade) + steps[i]->hold;
    const qint64 total = withoutFirstFade + steps.first()->fade;
    timeWithoutFirstFade = int(std::min<qint64>(withoutFirstFade, INT_MAX));
    totalTime = int(std::min<qint64>(total, INT_MAX));
}

int CScene::StepStartTime() const
{
    if (!currentStep)
        return 0;
    const int k = steps.indexOf(currentStep);
    if (k <= 0)
        return currentStep->fade;
    int start = 0;
    for (int i = 0; i < k; ++i)
        start += steps[i]->fade + steps[i]->hold;
    return start + currentStep->fade;
}

int CScene::CurrentStepIndex() const
{
    return currentStep ? int(steps.indexOf(currentStep)) : -1;
}

CStep* CScene::SelectStep(int index)
{
    currentStep = (index >= 0 && index < steps.size()) ? steps[index] : nullptr;
    if (currentStep && !editedSteps.contains(currentStep))
        editedSteps.append(currentStep);
    return currentStep;
}

void CScene::ClearPlayCursor()
{
    editedSteps.clear();
    currentStep = nullptr;
}

CStep* CScene::InsertStep(int position, const CStep* source, const CProjectDoc& doc)
{
    auto* step = source ? new CStep(*source, this) : new CStep(this, doc);
    const bool hadSteps = !steps.isEmpty();
    steps.insert(std::clamp<int>(position, 0, steps.size()), step);
    currentStep = step;
    if (isProgram && hadSteps)
        SpreadFixtures(step, steps.first() == step ? steps[1] : steps.first());
    return step;
}

QList<CStep*> CScene::RemoveEditedSteps(QList<int>& rows, bool destroy)
{
    rows.clear();
    for (const CStep* step : editedSteps) {
        const int row = steps.indexOf(step);
        if (row >= 0)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    QList<CStep*> removed;
    for (int i = rows.size() - 1; i >= 0; --i)
        removed.prepend(steps.takeAt(rows[i]));
    editedSteps.clear();
    if (removed.contains(currentStep))
        currentStep = nullptr;
    if (destroy) {
        qDeleteAll(removed);
        removed.clear();
    }
    return removed;
}

bool CScene::RemoveFixture(const CPatchFixture* fixture)
{
    bool any = false;
    for (CStep* step : steps)
        any |= step->RemoveFixture(fixture);
    return any;
}

bool CScene::UsesFixture(const CPatchFixture* fixture) const
{
    return std::any_of(steps.begin(), steps.end(),
        [fixture](const CStep* step) { return step->FindRecord(fixture); });
}

QList<CPatchFixture*> CScene::DetachedFixtures() const
{
    QList<CPatchFixture*> detached;
    for (const CStep* step : steps) {
        for (const CStepFixture* record : step->records) {
            if (record->fixture->identifier < -1 && !detached.contains(record->fixture))
                detached.append(record->fixture);
        }
    }
    return detached;
}

void CScene::AddFixtureToAllSteps(CPatchFixture* fixture)
{
    if (!isProgram)
        return;
    for (CStep* step : steps) {
        if (!step->FindRecord(fixture))
            step->records.append(new CStepFixture(fixture, this, nullptr));
    }
}

void CScene::SpreadFixtures(const CStep* a, const CStep* b)
{
    if (!isProgram)
        return;
    QList<CPatchFixture*> fixtures;
    for (const CStep* step : { a, b }) {
        if (!step)
            continue;
        for (const CStepFixture* record : step->records)
            fixtures.append(record->fixture);
    }
    for (CPatchFixture* fixture : fixtures)
        AddFixtureToAllSteps(fixture);
}

void CScene::CopyStepValues(const CStep* from, CStep* to)
{
    if (!isProgram || !from || !to)
        return;
    for (CStepFixture* target : to->records) {
        const CStepFixture* source = from->FindRecord(target->fixture);
        if (!source)
            continue;
        const int n = std::min(source->count, target->count);
        std::copy(source->values.begin(), source->values.begin() + n, target->values.begin());
    }
}

void CScene::MakeProgram()
{
    isProgram = true;
    autoJump = false;
    jumpIndex = -1;
    jumpTarget = nullptr;
    for (const CStep* step : steps) {
        for (const CStepFixture* record : step->records) {
            for (int i = 0; i < record->count; ++i) {
                if (record->values[i] != 0)
                    activation.Set(record->fixture->universe, record->fixture->address + i, 1);
            }
        }
    }
}

void CScene::ClearBuffers()
{
    isProgram = false;
    activation.Fill(0);
}

void CScene::RemapActivation(const QList<int>& oldUniverses, const QList<int>& oldAddresses,
    const QList<int>& newUniverses, const QList<int>& newAddresses, const QList<int>& counts)
{
    const qsizetype entries = std::min({ oldUniverses.size(), oldAddresses.size(),
        newUniverses.size(), newAddresses.size(), counts.size() });
    auto inside = [](int universe, int address) { return CDmxBank::IsPlace(universe, address); };
    const CDmxBank before = activation;
    // The old places empty first, then every moved fixture takes its flags from the snapshot.
    for (qsizetype e = 0; e < entries; ++e) {
        if (!inside(oldUniverses[e], oldAddresses[e]) || !inside(newUniverses[e], newAddresses[e]))
            continue;
        activation.FillRange(
            oldUniverses[e], oldAddresses[e], 0, std::clamp(counts[e], 0, CDmxBank::ChannelCount));
    }
    for (qsizetype e = 0; e < entries; ++e) {
        if (!inside(oldUniverses[e], oldAddresses[e]) || !inside(newUniverses[e], newAddresses[e]))
            continue;
        const int count = std::clamp(counts[e], 0, CDmxBank::ChannelCount);
        for (int i = 0; i < count; ++i) {
            activation.Set(newUniverses[e], newAddresses[e] + i,
                before.At(oldUniverses[e], oldAddresses[e] + i));
        }
    }
}

bool CScene::IsPlayable() const
{
    return timeWithoutFirstFade >= 1 || (totalTime >= 1 && loopCount != 1);
}

void CScene::SetShortcut(const QString& keyName)
{
    const int index = keyName.isEmpty() ? -1 : int(ShortcutKeyNames().indexOf(keyName));
    shortcutIndex = index;
    shortcutText = index >= 0 ? keyName : QString();
}

void CScene::ClearMidiTrigger()
{
    std::fill(std::begin(midi), std::end(midi), 0);
    midiKind = MidiNone;
    midiText.clear();
}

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
        std::copy_backward(numbers + 1, numbers + 4, numbers + 5);
        numbers[1] = 0;
    }
    midiKind = numbers[0];
    for (int i = 0; i < 4; ++i)
        midi[i] = quint8(std::clamp(numbers[i + 1], 0, 255));
    if (midiKind < MidiNone)
        midiKind = MidiNone;
    UpdateMidiText();
}

QString CScene::MidiTriggerString() const
{
    if (midiKind < 1)
        return QString();
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(midiKind)
        .arg(midi[0])
        .arg(midi[1])
        .arg(midi[2])
        .arg(midi[3]);
}

void CScene::UpdateMidiText()
{
    switch (midiKind) {
    case MidiNote:
        midiText = QStringLiteral("N%1").arg(midi[1]);
        break;
    case MidiController:
        midiText = QStringLiteral("C%1").arg(midi[1]);
        break;
    case MidiProgram:
        midiText = QStringLiteral("P%1").arg(midi[1]);
        break;
    default:
        midiText.clear();
        break;
    }
}

bool CScene::HasValidSchedule() const
{
    if (!inMemory || steps.isEmpty() || !saTrigger.startSet)
        return false;
    if (!saTrigger.endSet)
        return true;
    if (saTrigger.startDate != saTrigger.endDate)
        return saTrigger.startDate < saTrigger.endDate;
    return saTrigger.startTime < saTrigger.endTime;
}
