// Playback of scenes and programs: starting, the tick, the ends of passes, jumps and the stop
// queue. How steps turn into levels is in showplayerfade.cpp.

#include "core/showplayer.h"

#include "base/clock.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "core/step.h"

#include <algorithm>

// Moves the main play state and the extra programs through their timelines and decides what
// happens when a pass ends. StartScene makes a play state with a copy of the edit bank as its
// start levels; each Tick first carries out queued stops, then fades or renders the states into
// that bank. At the end of a pass a scene restarts, jumps or queues a stop. Jumps go through the
// document's current item: the jump sets it and SwitchPlayingScene reads it. Play states that end
// during a tick are retired, because a caller may still hold them.
CShowPlayer::CShowPlayer(CProjectDoc& doc)
    : m_doc(doc)
    , m_edit(doc.edit())
{
}

CShowPlayer::~CShowPlayer() = default;

void CShowPlayer::SetSpeed(int speed)
{
    m_speed = std::clamp(speed, 0, 100);
}

void CShowPlayer::SetDimmer(int level)
{
    m_live.dimmer = std::clamp(level, 0, 100);
}

void CShowPlayer::SetOverrideColor(quint8 red, quint8 green, quint8 blue, quint8 white)
{
    m_live.red = red;
    m_live.green = green;
    m_live.blue = blue;
    m_live.white = white;
}

QList<CPlayState*> CShowPlayer::ExtraPlayStates() const
{
    QList<CPlayState*> states;
    for (const auto& play : m_extraPlays)
        states.append(play.get());
    return states;
}

void CShowPlayer::Retire(std::unique_ptr<CPlayState> play)
{
    if (play)
        m_retired.push_back(std::move(play));
}

// Takes out every extra state of the scene. The emptied pointer has to be erased from the list,
// since the ticks read each entry.
void CShowPlayer::RetireExtra(const CScene* scene)
{
    for (auto it = m_extraPlays.begin(); it != m_extraPlays.end();) {
        if ((*it)->scene == scene) {
            Retire(std::move(*it));
            it = m_extraPlays.erase(it);
        } else {
            ++it;
        }
    }
}

CPlayState* CShowPlayer::ReplaceMainPlayState(CScene* scene)
{
    Retire(std::move(m_mainPlay));
    m_mainPlay = std::make_unique<CPlayState>(scene);
    return m_mainPlay.get();
}

// Deletes the play states at once instead of retiring them, so no tick may be running. The pause
// flag stays as it is.
void CShowPlayer::StopAll()
{
    m_mainPlay.reset();
    m_extraPlays.clear();
    m_retired.clear();
    m_stopQueue.clear();
    m_stopPending = false;
    m_stopAllPending = false;
    m_playing = false;
}

void CShowPlayer::Forget(const CScene* scene)
{
    if (m_mainPlay && m_mainPlay->scene == scene)
        Retire(std::move(m_mainPlay));
    RetireExtra(scene);
    m_stopQueue.removeIf([scene](const CScene* queued) { return queued == scene; });
    if (m_playing && !m_mainPlay && m_extraPlays.empty())
        m_playing = false;
}

// The levels reached now become the start of the next crossfade. Without this call at the end of a
// fade or step, the next blend would begin from older levels.
void CShowPlayer::CopyUniverses(CPlayState& play) const
{
    play.start = m_edit;
}

void CShowPlayer::ShowPlayTime(int ms)
{
    if (m_playHost)
        m_playHost->ShowPlayTime(ms);
}

void CShowPlayer::SelectCurrentStep()
{
    if (m_playHost)
        m_playHost->SelectCurrentStep();
}

// Only a program started with asExtra plays beside the others; a scene started that way replaces
// the main state. A start without asExtra begins at the scene's current step, one with asExtra at
// the first.
bool CShowPlayer::StartScene(bool isProgram, bool asExtra)
{
    CScene* item = m_doc.currentItem();
    // An effect editor that previews holds the edit bank: nothing plays meanwhile.
    if (!item || !item->IsPlayable() || m_doc.hold())
        return false;
    // The patch's profiles may have been edited since the last play.
    m_sceneFade.Reset();
    if (!asExtra) {
        CPlayState* play = ReplaceMainPlayState(item);
        item->StartPlay(false);
        // Rendered before the copy, so the start levels already hold this step and it shows at
        // once.
        if (item->m_currentStep)
            item->m_currentStep->Render(m_edit, LiveControls());
        CopyUniverses(*play);
        m_playingProgram = isProgram;
        if (m_playHost)
            m_playHost->BeginPlayMode(isProgram, item->m_shownElapsed);
    } else if (isProgram) {
        auto play = std::make_unique<CPlayState>(item);
        item->StartPlay(true);
        CopyUniverses(*play);
        m_extraPlays.push_back(std::move(play));
    } else {
        CPlayState* play = ReplaceMainPlayState(item);
        item->StartPlay(true);
        CopyUniverses(*play);
    }
    m_playing = true;
    return true;
}

void CShowPlayer::QueueStop(CScene* scene, bool stopAll)
{
    m_stopQueue.append(scene);
    // A stop of everything asked for in this tick is kept even when a plain stop follows.
    m_stopAllPending = m_stopAllPending || stopAll;
    m_stopPending = true;
}

void CShowPlayer::Tick(int dt)
{
    // The states retired in the last tick go first; the stop queue may retire more, which then
    // live until the next call.
    m_retired.clear();
    if (m_stopPending)
        RunStopQueue();
    if (!m_playing || m_paused)
        return;
    m_doc.ClearActiveUniverses();
    if (!m_live.liveOn) {
        PlaySceneTick(m_mainPlay.get(), dt);
        return;
    }
    // The main scene goes first: programs played after it write over its levels where both drive a
    // channel, and beam-on comes last.
    PlayLiveTick(m_mainPlay.get(), dt, false);
    // A program that ends may jump, which replaces play states in the list: walk a copy and
    // skip the states that left it.
    const QList<CPlayState*> extras = ExtraPlayStates();
    for (CPlayState* play : extras) {
        // Only addresses are compared. A retired state is not deleted within the tick, so a new
        // one cannot take its address and be played by mistake.
        const bool stillPlaying = std::any_of(m_extraPlays.begin(), m_extraPlays.end(),
            [play](const auto& p) { return p.get() == play; });
        if (stillPlaying)
            PlayLiveTick(play, dt, true);
    }
    if (m_beamOn)
        ApplyBeamOn();
}

void CShowPlayer::PlaySceneTick(CPlayState* play, int dt)
{
    if (!play || !play->scene || !play->scene->m_currentStep)
        return;
    CScene& scene = *play->scene;
    // The scene's own fade runs before its timeline: m_elapsed stands still until m_fadeElapsed
    // has reached Fade().
    if (scene.Fade() > 0 && scene.m_fadeElapsed < scene.Fade()) {
        // The blend looks one tick ahead, so the first call already moves the levels; min stops it
        // at the target.
        const float r = std::min(float(scene.m_fadeElapsed + TickMs) / float(scene.Fade()), 1.0f);
        Crossfade(*play, *scene.m_currentStep, r);
        scene.m_fadeElapsed += dt;
        if (scene.m_fadeElapsed >= scene.Fade())
            CopyUniverses(*play);
        ShowPlayTime(scene.m_fadeElapsed - scene.m_fadeElapsed % TickMs);
        return;
    }
    StepFade(*play, *scene.m_currentStep);
    scene.m_elapsed += dt;
    scene.UpdatePlayTimes();
    if (scene.m_shownElapsed < scene.TotalTime()) {
        if (scene.m_stepElapsed >= scene.m_currentStep->Fade() + scene.m_currentStep->Hold()) {
            CopyUniverses(*play);
            scene.AdvanceStep();
            SelectCurrentStep();
        }
        ShowPlayTime(scene.m_shownElapsed);
        return;
    }
    CopyUniverses(*play);
    // With LoopCount() 0 the counting is skipped and the passes repeat without end. With 2, the
    // first end counts to 1 and restarts, the second reaches 2 and leaves the scene.
    if (scene.LoopCount() > 0) {
        ++scene.m_loopCounter;
        scene.m_shownElapsed = 0;
        scene.m_elapsed = 0;
        // A total of 0 would end a pass on every tick, so such a scene finishes after its first
        // one, whatever count is left.
        if (scene.m_loopCounter >= scene.LoopCount() || scene.TotalTime() == 0) {
            // The jump may replace the play state: only the scene is used from here on.
            if (scene.AutoJump())
                JumpToNextScene(&scene, m_playingProgram, false);
            else if (scene.JumpTarget())
                JumpToTargetScene(&scene, m_playingProgram, false);
            else
                QueueStop(nullptr, false);
            ShowPlayTime(scene.m_shownElapsed);
            return;
        }
    }
    scene.RestartPlay();
    SelectCurrentStep();
    ShowPlayTime(scene.m_shownElapsed);
}

// The live counterpart of PlaySceneTick: the same fade, step and end-of-pass logic, but with times
// scaled by AdjustBySetting and no play time or step reported to the play host.
void CShowPlayer::PlayLiveTick(CPlayState* play, int dt, bool asProgram)
{
    if (!play || !play->scene || !play->scene->m_currentStep)
        return;
    CScene& scene = *play->scene;
    if (scene.Fade() >= 1 && scene.m_fadeElapsed < scene.Fade()) {
        const float r = std::min(
            float(AdjustBySetting(TickMs) + scene.m_fadeElapsed) / float(scene.Fade()), 1.0f);
        Crossfade(*play, *scene.m_currentStep, r);
        scene.m_fadeElapsed += AdjustBySetting(dt);
        if (scene.m_fadeElapsed >= scene.Fade())
            CopyUniverses(*play);
        return;
    }
    StepFade(*play, *scene.m_currentStep);
    scene.m_elapsed += AdjustBySetting(dt);
    scene.UpdatePlayTimes();
    if (scene.m_shownElapsed >= scene.TotalTime()) {
        CopyUniverses(*play);
        if (scene.LoopCount() > 0) {
            ++scene.m_loopCounter;
            scene.m_shownElapsed = 0;
            scene.m_elapsed = 0;
            if (scene.m_loopCounter >= scene.LoopCount() || scene.TotalTime() == 0) {
                EndOfLiveScene(scene, asProgram);
                return;
            }
        }
        scene.RestartPlay();
        return;
    }
    if (scene.m_stepElapsed >= scene.m_currentStep->Fade() + scene.m_currentStep->Hold()) {
        CopyUniverses(*play);
        scene.AdvanceStep();
    }
}

// The stop names the scene instead of passing null, so the other play states go on.
void CShowPlayer::EndOfLiveScene(CScene& scene, bool asProgram)
{
    if (scene.AutoJump())
        JumpToNextScene(&scene, asProgram, true);
    else if (!scene.JumpTarget())
        QueueStop(&scene, false);
    else
        JumpToTargetScene(&scene, asProgram, true);
}

void CShowPlayer::RunStopQueue()
{
    const QList<CScene*> queue = m_stopQueue;
    for (CScene* scene : queue) {
        if (StopScene(scene))
            break;
    }
    m_stopQueue.clear();
    m_stopPending = false;
    m_stopAllPending = false;
}

// Returns true when the rest of the queue need not be walked: the main scene was stopped through
// null, or nothing is left playing. A named scene is looked up first as the main one, then among
// the extras.
bool CShowPlayer::StopScene(CScene* scene)
{
    if (!scene) {
        m_playing = false;
        Retire(std::move(m_mainPlay));
        if (!m_stopAllPending) {
            if (m_playHost)
                m_playHost->EndPlayMode();
        } else {
            for (auto& play : m_extraPlays)
                Retire(std::move(play));
            m_extraPlays.clear();
        }
        return true;
    }
    if (m_mainPlay && m_mainPlay->scene == scene) {
        Retire(std::move(m_mainPlay));
        if (m_liveButtons)
            m_liveButtons->UnmarkPlaying(false, scene);
    } else {
        const size_t before = m_extraPlays.size();
        RetireExtra(scene);
        if (m_extraPlays.size() != before && m_liveButtons)
            m_liveButtons->UnmarkPlaying(true, scene);
    }
    if (m_mainPlay || !m_extraPlays.empty())
        return false;
    m_playing = false;
    // Tick returns before its own clearing once nothing plays. Without this call, MixOutput would
    // go on copying the universes of the last tick.
    m_doc.ClearActiveUniverses();
    return true;
}

// Expects the next item to be the document's current one already, and old to be the scene that
// ends. If next cannot play, old is made current again and a stop is queued.
void CShowPlayer::SwitchPlayingScene(CScene* old, bool isProgram, bool liveOnly)
{
    CScene* next = m_doc.currentItem();
    if (!next || (liveOnly && !next->OnLiveBoard()) || !next->IsPlayable()) {
        m_doc.SetCurrentItem(old);
        QueueStop(liveOnly ? old : nullptr, liveOnly);
        return;
    }
    if (liveOnly && isProgram) {
        RetireExtra(old);
        auto play = std::make_unique<CPlayState>(next);
        next->StartPlay(true);
        CopyUniverses(*play);
        m_extraPlays.push_back(std::move(play));
        if (m_liveButtons)
            m_liveButtons->MarkPlaying(true, old, next);
        return;
    }
    CPlayState* play = ReplaceMainPlayState(next);
    // The timeline starts past the first step's fade. The scene's own fade leads from the copied
    // levels to that step; without one, the next tick renders the step at once.
    next->StartPlay(true);
    CopyUniverses(*play);
    if (liveOnly) {
        if (m_liveButtons)
            m_liveButtons->MarkPlaying(false, old, next);
    } else if (m_playHost) {
        m_playHost->SelectCurrentItem(isProgram);
    }
}

void CShowPlayer::JumpBy(CScene* scene, bool isProgram, bool liveOnly, int direction)
{
    const QList<CScene*>& list = isProgram ? m_doc.programs() : m_doc.scenes();
    const int n = int(list.size());
    const int from = scene ? int(list.indexOf(scene)) : -1;
    if (n == 0 || from < 0)
        return;
    // Adding n keeps the index positive where C++ gives a negative remainder: with n 5, from 0,
    // direction -1 and k 1, (-1 + 5) % 5 gives 4.
    auto at
        = [&list, n, from, direction](int k) { return list[((from + direction * k) % n + n) % n]; };
    if (!liveOnly) {
        m_doc.SetCurrentItem(at(1));
    } else {
        // k runs up to n, which is the scene itself, so the only playable scene on the live board
        // repeats. If none fits, the current item stays.
        for (int k = 1; k <= n; ++k) {
            CScene* candidate = at(k);
            if (candidate->OnLiveBoard() && candidate->IsPlayable()) {
                m_doc.SetCurrentItem(candidate);
                break;
            }
        }
    }
    SwitchPlayingScene(scene, isProgram, liveOnly);
}

void CShowPlayer::JumpToNextScene(CScene* scene, bool isProgram, bool liveOnly)
{
    JumpBy(scene, isProgram, liveOnly, 1);
}

void CShowPlayer::JumpToPreviousScene(CScene* scene, bool isProgram, bool liveOnly)
{
    JumpBy(scene, isProgram, liveOnly, -1);
}

void CShowPlayer::JumpToTargetScene(CScene* scene, bool isProgram, bool liveOnly)
{
    if (!scene || !scene->JumpTarget())
        return;
    // A target that left the lists is never played.
    const CScene* target = scene->JumpTarget();
    if (!m_doc.scenes().contains(target) && !m_doc.programs().contains(target))
        return;
    m_doc.SetCurrentItem(scene->JumpTarget());
    SwitchPlayingScene(scene, isProgram, liveOnly);
}
