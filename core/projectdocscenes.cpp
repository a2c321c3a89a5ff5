// The scene and program lists, the current item, the triggers and the clipboards.

#include "core/projectdoc.h"

#include "core/scene.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"

#include <algorithm>

QColor SceneColorByIndex(int n)
{
    static const QColor colors[7] = { QColor(138, 168, 228), QColor(186, 166, 225),
        QColor(240, 158, 159), QColor(216, 171, 192), QColor(154, 191, 180), QColor(189, 205, 159),
        QColor(247, 182, 131) };
    return n < 0 ? colors[0] : colors[n % 7];
}

namespace {

int ClampPosition(int position, const QList<CScene*>& list)
{
    return std::clamp<int>(position, 0, list.size());
}

QString UniqueName(const QString& name, const QList<CScene*>& list)
{
    auto used = [&list](const QString& candidate) {
        return std::any_of(list.begin(), list.end(),
            [&candidate](const CScene* s) { return s->name == candidate; });
    };
    if (!used(name))
        return name;
    for (int n = 1;; ++n) {
        const QString candidate = name + QStringLiteral("_copy_%1").arg(n);
        if (!used(candidate))
            return candidate;
    }
}

bool MoveWithin(QList<CScene*>& list, int from, int to, CScene*& current)
{
    if (from < 0 || from >= list.size() || to < 0 || to >= list.size())
        return false;
    list.move(from, to);
    current = list[to];
    return true;
}

CScene* NthWithSteps(const QList<CScene*>& list, int n, bool inMemory)
{
    if (n < 0)
        return nullptr;
    for (CScene* scene : list) {
        if (!scene->steps.isEmpty() && scene->inMemory == inMemory && n-- == 0)
            return scene;
    }
    return nullptr;
}

void ClearJump(CScene* scene)
{
    scene->jumpTarget = nullptr;
    scene->jumpIndex = -1;
    scene->autoJump = false;
}

} // namespace

CScene* CProjectDoc::CreateScene(int position, const QString& name)
{
    auto* scene = new CScene(name, false);
    scenes.insert(ClampPosition(position, scenes), scene);
    currentItem = scene;
    return scene;
}

CScene* CProjectDoc::CreateProgram(int position, const QString& name)
{
    auto* program = new CScene(name, true);
    programs.insert(ClampPosition(position, programs), program);
    currentItem = program;
    return program;
}

void CProjectDoc::InsertScene(int position, CScene* scene)
{
    if (!scene)
        return;
    if (scene->isProgram)
        scene->ClearBuffers();
    scenes.insert(ClampPosition(position, scenes), scene);
    currentItem = scene;
}

void CProjectDoc::InsertProgram(int position, CScene* scene)
{
    if (!scene)
        return;
    if (!scene->isProgram)
        scene->MakeProgram();
    programs.insert(ClampPosition(position, programs), scene);
    currentItem = scene;
}

// Whatever refers to an item that leaves its list lets go of it.
void CProjectDoc::ForgetScene(const CScene* scene)
{
    // A scene that leaves the lists stops playing at once: nothing may play a deleted scene.
    if (m_mainPlay && m_mainPlay->scene == scene)
        Retire(std::move(m_mainPlay));
    RetireExtra(scene);
    stopQueue.removeIf([scene](const CScene* queued) { return queued == scene; });
    if (playing && !m_mainPlay && m_extraPlays.empty()) {
        playing = false;
        busy = false;
    }
    if (currentItem == scene)
        currentItem = nullptr;
    if (defaultStartScene == scene) {
        defaultStartScene = nullptr;
        defaultStartIndex = -1;
    }
    // A pasted copy may jump across the lists, and the clipboard keeps its jump.
    for (const auto* list : { &scenes, &programs }) {
        for (CScene* other : *list) {
            if (other->jumpTarget == scene)
                ClearJump(other);
        }
    }
    if (sceneClipboard && sceneClipboard->jumpTarget == scene)
        ClearJump(sceneClipboard);
}

bool CProjectDoc::DeleteScene(int index, bool& changed, bool destroy)
{
    if (index < 0 || index >= scenes.size())
        return false;
    CScene* scene = scenes[index];
    for (CScene* other : scenes) {
        if (other != scene && other->jumpTarget == scene) {
            ClearJump(other);
            changed = true;
        }
    }
    ForgetScene(scene);
    if (destroy)
        ReleaseSceneFixtures(scene);
    scenes.removeAt(index);
    if (destroy)
        delete scene;
    return true;
}

bool CProjectDoc::DeleteProgram(int index, bool destroy)
{
    if (index < 0 || index >= programs.size())
        return false;
    CScene* program = programs[index];
    for (CScene* other : programs) {
        if (other != program && other->jumpTarget == program)
            ClearJump(other);
    }
    ForgetScene(program);
    if (destroy)
        ReleaseSceneFixtures(program);
    programs.removeAt(index);
    if (destroy)
        delete program;
    return true;
}

bool CProjectDoc::MoveScene(int from, int to)
{
    return MoveWithin(scenes, from, to, currentItem);
}

bool CProjectDoc::MoveProgram(int from, int to)
{
    return MoveWithin(programs, from, to, currentItem);
}

void CProjectDoc::DeleteDetachedIfFree(
    const QList<CPatchFixture*>& candidates, const CScene* except)
{
    for (CPatchFixture* fixture : candidates) {
        if (!detached.contains(fixture) || IsFixtureHeld(fixture, except))
            continue;
        detached.removeOne(fixture);
        inversions.removeAll(fixture);
        inversionPresent = !inversions.isEmpty();
        delete fixture;
    }
}

void CProjectDoc::ReleaseSceneFixtures(CScene* scene)
{
    if (scene)
        DeleteDetachedIfFree(scene->DetachedFixtures(), scene);
}

CScene* CProjectDoc::SceneByName(const QString& name) const
{
    for (CScene* scene : scenes) {
        if (scene->name == name)
            return scene;
    }
    return nullptr;
}

QString CProjectDoc::UniqueSceneName(const QString& name) const
{
    return UniqueName(name, scenes);
}

QString CProjectDoc::UniqueProgramName(const QString& name) const
{
    return UniqueName(name, programs);
}

void CProjectDoc::ClearTriggerConflicts(CScene* scene, QList<int>& changed)
{
    if (!scene)
        return;
    for (int i = 0; i < scenes.size(); ++i) {
        CScene* other = scenes[i];
        if (other == scene)
            continue;
        bool touched = false;
        if (other->shortcutIndex >= 0 && other->shortcutIndex == scene->shortcutIndex) {
            other->shortcutIndex = -1;
            other->shortcutText.clear();
            touched = true;
        }
        if (other->midiKind >= 1 && other->midiKind == scene->midiKind
            && other->midi[0] == scene->midi[0] && other->midi[1] == scene->midi[1]) {
            touched = true;
            quint8& otherMin = other->midi[2];
            quint8& otherMax = other->midi[3];
            const quint8 min = scene->midi[2];
            const quint8 max = scene->midi[3];
            // Controller ranges are made to touch this one, whether they overlapped or not.
            if (other->midiKind != MidiController)
                other->ClearMidiTrigger();
            else if (otherMin < min)
                otherMax = min;
            else if (otherMax > max)
                otherMin = max;
            else
                other->ClearMidiTrigger();
        }
        if (touched)
            changed.append(i);
    }
}

int CProjectDoc::LiveSceneCount() const
{
    return int(std::count_if(scenes.begin(), scenes.end(),
        [](const CScene* s) { return s->onLiveBoard && s->IsPlayable(); }));
}

int CProjectDoc::LiveProgramCount() const
{
    return int(std::count_if(programs.begin(), programs.end(),
        [](const CScene* s) { return s->onLiveBoard && s->IsPlayable(); }));
}

CScene* CProjectDoc::MemorySceneWithSteps(int n) const
{
    return NthWithSteps(scenes, n, true);
}

CScene* CProjectDoc::NonMemorySceneWithSteps(int n) const
{
    return NthWithSteps(scenes, n, false);
}

int CProjectDoc::MemorySceneCount() const
{
    return int(std::count_if(scenes.begin(), scenes.end(),
        [](const CScene* s) { return s->inMemory && !s->steps.isEmpty(); }));
}

int CProjectDoc::MemorySceneNumber(const CScene* scene) const
{
    if (!scene || !scene->inMemory || scene->steps.isEmpty())
        return 0;
    int number = 0;
    for (const CScene* s : scenes) {
        if (s->inMemory && !s->steps.isEmpty())
            ++number;
        if (s == scene)
            return number;
    }
    return 0;
}

QColor CProjectDoc::SceneColor(const CScene* scene) const
{
    return SceneColorByIndex(std::max<int>(scenes.indexOf(scene), 0));
}

int CProjectDoc::CurrentSceneIndex() const
{
    return currentItem ? int(scenes.indexOf(currentItem)) : -1;
}

int CProjectDoc::CurrentProgramIndex() const
{
    return currentItem ? int(programs.indexOf(currentItem)) : -1;
}

void CProjectDoc::SetCurrentSceneIndex(int index)
{
    currentItem = (index >= 0 && index < scenes.size()) ? scenes[index] : nullptr;
}

void CProjectDoc::SetCurrentProgramIndex(int index)
{
    currentItem = (index >= 0 && index < programs.size()) ? programs[index] : nullptr;
}

void CProjectDoc::SetSceneClipboard(CScene* scene)
{
    if (scene == sceneClipboard)
        return;
    CScene* old = sceneClipboard;
    sceneClipboard = scene;
    if (!old)
        return;
    const QList<CPatchFixture*> held = old->DetachedFixtures();
    delete old;
    DeleteDetachedIfFree(held, nullptr);
}

void CProjectDoc::AddToStepClipboard(CStep* step)
{
    if (!step)
        return;
    // A step in the clipboard belongs to no scene until it is pasted as a copy.
    step->BindTo(nullptr);
    stepClipboard.append(step);
}

void CProjectDoc::ClearStepClipboard()
{
    QList<CPatchFixture*> held;
    for (const CStep* step : stepClipboard) {
        for (const CStepFixture* record : step->records)
            held.append(record->fixture);
    }
    qDeleteAll(stepClipboard);
    stepClipboard.clear();
    DeleteDetachedIfFree(held, nullptr);
}
