// The scene and program lists, the current item, the triggers and the clipboards.

#include "core/projectdoc.h"

#include "base/bvverify.h"
#include "core/scene.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"

#include <algorithm>

// The seven colours repeat: index 9 gives 9 % 7 = 2, the third one. Negative indexes are caught
// first, since -1 % 7 is -1 in C++ and would read before the array.
QColor SceneColorByIndex(int n)
{
    static const QColor colors[7] = { QColor(138, 168, 228), QColor(186, 166, 225),
        QColor(240, 158, 159), QColor(216, 171, 192), QColor(154, 191, 180), QColor(189, 205, 159),
        QColor(247, 182, 131) };
    return n < 0 ? colors[0] : colors[n % 7];
}

namespace {

// The upper bound is the size, not the last index, so that an insertion can append: in a list of
// 3, position 9 becomes 3 and -1 becomes 0.
int ClampPosition(int position, const QList<CScene*>& list)
{
    return std::clamp<int>(position, 0, list.size());
}

// A free name comes back unchanged. Otherwise numbers are tried from 1: with "Intro" and
// "Intro_copy_1" taken, "Intro" gives "Intro_copy_2". The suffix goes onto the name as given, so a
// taken "Intro_copy_1" gives "Intro_copy_1_copy_1".
QString UniqueName(const QString& name, const QList<CScene*>& list)
{
    auto used = [&list](const QString& candidate) {
        return std::any_of(list.begin(), list.end(),
            [&candidate](const CScene* s) { return s->Name() == candidate; });
    };
    if (!used(name))
        return name;
    for (int n = 1;; ++n) {
        const QString candidate = name + QStringLiteral("_copy_%1").arg(n);
        if (!used(candidate))
            return candidate;
    }
}

// Here to is the index the item has afterwards: moving 0 to 2 in A, B, C gives B, C, A. It may not
// equal the size, unlike an insertion position. The moved item becomes current, even when from
// equals to.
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
        // The countdown stands last so that it runs on matching scenes only. With n = 1 the first
        // match lowers n to 0 and the second is returned.
        if (!scene->Steps().isEmpty() && scene->InMemory() == inMemory && n-- == 0)
            return scene;
    }
    return nullptr;
}

void ClearJump(CScene* scene)
{
    scene->ClearJump();
}

} // namespace

CScene* CProjectDoc::CreateScene(int position, const QString& name)
{
    auto* scene = new CScene(name, false);
    m_scenes.insert(ClampPosition(position, m_scenes), scene);
    m_currentItem = scene;
    return scene;
}

CScene* CProjectDoc::CreateProgram(int position, const QString& name)
{
    auto* program = new CScene(name, true);
    m_programs.insert(ClampPosition(position, m_programs), program);
    m_currentItem = program;
    return program;
}

CScene* CProjectDoc::InsertScene(int position, std::unique_ptr<CScene> scene)
{
    if (!scene)
        return nullptr;
    BV_VERIFY(!IsListed(scene.get()))
    {
        scene.release(); // a listed scene has its owner already
        return nullptr;
    }
    if (scene->IsProgram())
        scene->ClearBuffers();
    // The pointer is noted before release() empties the unique_ptr.
    m_currentItem = scene.get();
    m_scenes.insert(ClampPosition(position, m_scenes), scene.release());
    return m_currentItem;
}

CScene* CProjectDoc::InsertProgram(int position, std::unique_ptr<CScene> scene)
{
    if (!scene)
        return nullptr;
    BV_VERIFY(!IsListed(scene.get()))
    {
        scene.release(); // a listed scene has its owner already
        return nullptr;
    }
    if (!scene->IsProgram())
        scene->MakeProgram();
    m_currentItem = scene.get();
    m_programs.insert(ClampPosition(position, m_programs), scene.release());
    return m_currentItem;
}

// The clipboard scene counts too, because it has an owner already and a second one would delete it
// twice. The null test keeps a null scene from matching an empty clipboard.
bool CProjectDoc::IsListed(const CScene* scene) const
{
    return m_scenes.contains(scene) || m_programs.contains(scene)
        || (scene && scene == m_sceneClipboard.get());
}

// Whatever refers to an item that leaves its list lets go of it.
void CProjectDoc::ForgetScene(const CScene* scene)
{
    // A scene that leaves the lists stops playing at once: nothing may play a deleted scene.
    m_player.Forget(scene);
    if (m_currentItem == scene)
        m_currentItem = nullptr;
    if (m_defaultStartScene == scene) {
        m_defaultStartScene = nullptr;
        m_defaultStartIndex = -1;
    }
    // A pasted copy may jump across the lists, and the clipboard keeps its jump.
    for (const auto* list : { &m_scenes, &m_programs }) {
        // RemoveFromList calls this while the item is still in its list, so a jump from the item
        // to itself is cleared as well.
        for (CScene* other : *list) {
            if (other->JumpTarget() == scene)
                ClearJump(other);
        }
    }
    if (m_sceneClipboard && m_sceneClipboard->JumpTarget() == scene)
        ClearJump(m_sceneClipboard.get());
}

// The index must be valid, which the Take methods check. Ownership passes from the list to the
// returned pointer.
std::unique_ptr<CScene> CProjectDoc::RemoveFromList(QList<CScene*>& list, int index)
{
    CScene* item = list[index];
    ForgetScene(item);
    list.removeAt(index);
    return std::unique_ptr<CScene>(item);
}

// An index out of range returns null. changed is set when another scene loses its jump to this one
// and is otherwise left alone, so the caller must initialise it.
std::unique_ptr<CScene> CProjectDoc::TakeScene(int index, bool& changed)
{
    if (index < 0 || index >= m_scenes.size())
        return nullptr;
    const CScene* scene = m_scenes[index];
    // ForgetScene would clear these jumps too, but without telling the caller, so this pass has to
    // come before it.
    for (CScene* other : m_scenes) {
        if (other != scene && other->JumpTarget() == scene) {
            ClearJump(other);
            changed = true;
        }
    }
    return RemoveFromList(m_scenes, index);
}

std::unique_ptr<CScene> CProjectDoc::TakeProgram(int index)
{
    if (index < 0 || index >= m_programs.size())
        return nullptr;
    return RemoveFromList(m_programs, index);
}

bool CProjectDoc::DeleteScene(int index, bool& changed)
{
    // This is null for a bad index, which ReleaseSceneFixtures accepts. The scene has left its
    // list but lives until the method returns, so it can still be asked for its fixtures.
    const std::unique_ptr<CScene> scene = TakeScene(index, changed);
    ReleaseSceneFixtures(scene.get());
    return scene != nullptr;
}

bool CProjectDoc::DeleteProgram(int index)
{
    const std::unique_ptr<CScene> program = TakeProgram(index);
    ReleaseSceneFixtures(program.get());
    return program != nullptr;
}

bool CProjectDoc::MoveScene(int from, int to)
{
    return MoveWithin(m_scenes, from, to, m_currentItem);
}

bool CProjectDoc::MoveProgram(int from, int to)
{
    return MoveWithin(m_programs, from, to, m_currentItem);
}

void CProjectDoc::DeleteDetachedIfFree(
    const QList<CPatchFixture*>& candidates, const CScene* except)
{
    for (CPatchFixture* fixture : candidates) {
        // Membership is tested first, on the pointer alone. A fixture may be listed twice, as when
        // two clipboard steps use it: once deleted it is no longer in m_detached, so the second
        // entry is skipped without touching the dead object.
        if (!m_detached.contains(fixture) || IsFixtureHeld(fixture, except))
            continue;
        m_detached.removeOne(fixture);
        DropInversion(fixture);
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
    for (CScene* scene : m_scenes) {
        if (scene->Name() == name)
            return scene;
    }
    return nullptr;
}

QString CProjectDoc::UniqueSceneName(const QString& name) const
{
    return UniqueName(name, m_scenes);
}

QString CProjectDoc::UniqueProgramName(const QString& name) const
{
    return UniqueName(name, m_programs);
}

// Takes the shortcut and MIDI trigger of scene away from the other scenes; programs are not looked
// at. changed gets the index of each scene altered, once even if both clashed, and is not emptied
// first.
void CProjectDoc::ClearTriggerConflicts(CScene* scene, QList<int>& changed)
{
    if (!scene)
        return;
    for (int i = 0; i < m_scenes.size(); ++i) {
        CScene* other = m_scenes[i];
        if (other == scene)
            continue;
        bool touched = false;
        if (other->ShortcutIndex() >= 0 && other->ShortcutIndex() == scene->ShortcutIndex()) {
            other->SetShortcut(QString());
            touched = true;
        }
        if (other->MidiKind() >= 1 && other->MidiKind() == scene->MidiKind()
            && other->Midi()[0] == scene->Midi()[0] && other->Midi()[1] == scene->Midi()[1]) {
            touched = true;
            // A copy is edited through the two references and written back below. If scene holds
            // 40 to 80, a controller range of 20 to 60 becomes 20 to 40, one of 60 to 100 becomes
            // 80 to 100, and one of 50 to 70, lying inside, is cleared.
            std::array<quint8, 4> otherMidi = other->Midi();
            quint8& otherMin = otherMidi[2];
            quint8& otherMax = otherMidi[3];
            const quint8 min = scene->Midi()[2];
            const quint8 max = scene->Midi()[3];
            // Controller ranges are made to touch this one, whether they overlapped or not.
            if (other->MidiKind() != MidiController)
                other->ClearMidiTrigger();
            else if (otherMin < min)
                otherMax = min;
            else if (otherMax > max)
                otherMin = max;
            else
                other->ClearMidiTrigger();
            // The kind is asked again because the trigger may just have been cleared, and must
            // then not be set anew.
            if (other->MidiKind() == MidiController)
                other->SetMidiTrigger(MidiController, otherMidi);
        }
        if (touched)
            changed.append(i);
    }
}

int CProjectDoc::LiveSceneCount() const
{
    return int(std::count_if(m_scenes.begin(), m_scenes.end(),
        [](const CScene* s) { return s->OnLiveBoard() && s->IsPlayable(); }));
}

int CProjectDoc::LiveProgramCount() const
{
    return int(std::count_if(m_programs.begin(), m_programs.end(),
        [](const CScene* s) { return s->OnLiveBoard() && s->IsPlayable(); }));
}

CScene* CProjectDoc::MemorySceneWithSteps(int n) const
{
    return NthWithSteps(m_scenes, n, true);
}

CScene* CProjectDoc::NonMemorySceneWithSteps(int n) const
{
    return NthWithSteps(m_scenes, n, false);
}

int CProjectDoc::MemorySceneCount() const
{
    return int(std::count_if(m_scenes.begin(), m_scenes.end(),
        [](const CScene* s) { return s->InMemory() && !s->Steps().isEmpty(); }));
}

// Counts from 1 over the scenes that MemorySceneWithSteps counts from 0, so the scene it returns
// for n = 2 has number 3. The result 0 means that the scene has no number.
int CProjectDoc::MemorySceneNumber(const CScene* scene) const
{
    if (!scene || !scene->InMemory() || scene->Steps().isEmpty())
        return 0;
    int number = 0;
    for (const CScene* s : m_scenes) {
        if (s->InMemory() && !s->Steps().isEmpty())
            ++number;
        if (s == scene)
            return number;
    }
    return 0;
}

QColor CProjectDoc::SceneColor(const CScene* scene) const
{
    // indexOf gives -1 for a scene outside m_scenes, such as a program, and max turns that into 0,
    // the first colour.
    return SceneColorByIndex(std::max<int>(m_scenes.indexOf(scene), 0));
}

// Both lists share one current item, so this is -1 while a program is current.
int CProjectDoc::CurrentSceneIndex() const
{
    return m_currentItem ? int(m_scenes.indexOf(m_currentItem)) : -1;
}

int CProjectDoc::CurrentProgramIndex() const
{
    return m_currentItem ? int(m_programs.indexOf(m_currentItem)) : -1;
}

// Null clears the current item. An item in neither list, the clipboard scene included, is refused
// and the current one stays.
bool CProjectDoc::SetCurrentItem(CScene* item)
{
    if (item && !m_scenes.contains(item) && !m_programs.contains(item))
        return false;
    m_currentItem = item;
    return true;
}

void CProjectDoc::SetCurrentSceneIndex(int index)
{
    m_currentItem = (index >= 0 && index < m_scenes.size()) ? m_scenes[index] : nullptr;
}

void CProjectDoc::SetCurrentProgramIndex(int index)
{
    m_currentItem = (index >= 0 && index < m_programs.size()) ? m_programs[index] : nullptr;
}

bool CProjectDoc::SetDefaultStartScene(CScene* scene)
{
    if (scene && !m_scenes.contains(scene))
        return false;
    m_defaultStartScene = scene;
    return true;
}

void CProjectDoc::SetSceneClipboard(std::unique_ptr<CScene> scene)
{
    BV_VERIFY(!scene || !IsListed(scene.get()))
    {
        scene.release(); // a listed scene has its owner already
        return;
    }
    std::unique_ptr<CScene> old = std::move(m_sceneClipboard);
    m_sceneClipboard = std::move(scene);
    if (!old)
        return;
    // The fixtures are listed while the old scene can still be asked, and judged once it is gone
    // and the new one is in place. A null scene empties the clipboard the same way.
    const QList<CPatchFixture*> held = old->DetachedFixtures();
    old.reset();
    DeleteDetachedIfFree(held, nullptr);
}

void CProjectDoc::AddToStepClipboard(std::unique_ptr<CStep> step)
{
    if (!step)
        return;
    BV_VERIFY(!m_stepClipboard.contains(step.get()))
    {
        step.release(); // held already
        return;
    }
    // A step in the clipboard belongs to no scene until it is pasted as a copy.
    step->BindTo(nullptr);
    m_stepClipboard.append(step.release());
}

void CProjectDoc::ClearStepClipboard()
{
    // Collected first, because the records cannot be reached once their steps are deleted. A
    // fixture used by several steps appears several times, which DeleteDetachedIfFree allows for.
    QList<CPatchFixture*> held;
    for (const CStep* step : m_stepClipboard) {
        for (const CStepFixture* record : step->Records())
            held.append(record->Fixture());
    }
    qDeleteAll(m_stepClipboard);
    m_stepClipboard.clear();
    DeleteDetachedIfFree(held, nullptr);
}
