// Playback of scenes and programs: starting, the tick, the ends of passes, jumps and the
// stop queue.

#include "core/projectdoc.h"

#include "core/scene.h"
#include "core/step.h"

#include <algorithm>

// Plays one main state and, in live mode, a list of extra program states beside it. Each tick
// frees the states retired earlier, carries out queued stops, then moves every playing state
// through its scene fade and its steps. When the last pass of a scene ends, it jumps or queues a
// stop for the next tick. A jump sets currentItem and lets SwitchPlayingScene build the new state
// from it. States replaced during a tick are retired instead of freed, because callers up the
// stack may still hold pointers to them.
QList<CPlayState*> CProjectDoc::ExtraPlayStates() const
{
    QList<CPlayState*> states;
    for (const auto& play : m_extraPlays)
        states.append(play.get());
    return states;
}

// Keeps the state alive until the next Tick starts or EndPlayState runs. An empty pointer is
// ignored, so m_mainPlay can be passed without a test.
void CProjectDoc::Retire(std::unique_ptr<CPlayState> play)
{
    if (play)
        m_retired.push_back(std::move(play));
}

void CProjectDoc::RetireExtra(const CScene* scene)
{
    for (auto it = m_extraPlays.begin(); it != m_extraPlays.end();) {
        if ((*it)->scene == scene) {
            // The move leaves a null entry in the vector, so it must be erased before anything
            // dereferences it again.
            Retire(std::move(*it));
            it = m_extraPlays.erase(it);
        } else {
            ++it;
        }
    }
}

CPlayState* CProjectDoc::ReplaceMainPlayState(CScene* scene)
{
    Retire(std::move(m_mainPlay));
    m_mainPlay = std::make_unique<CPlayState>(scene);
    return m_mainPlay.get();
}

// Frees the states at once instead of retiring them, so it must not be called from inside a tick
// that is still using one.
void CProjectDoc::EndPlayState()
{
    // Playback held the busy flag: edits are accepted again.
    if (playing)
        busy = false;
    m_mainPlay.reset();
    m_extraPlays.clear();
    m_retired.clear();
    stopQueue.clear();
    stopPending = false;
    stopAllPending = false;
    playing = false;
}

// Takes the edit bank as it stands as the start levels of the state. This happens when a scene
// starts and again whenever a fade, a step or a pass ends.
void CProjectDoc::CopyUniverses(CPlayState& play) const
{
    play.start = edit;
}

void CProjectDoc::ShowPlayTime(int ms)
{
    if (m_playHost)
        m_playHost->ShowPlayTime(ms);
}

void CProjectDoc::SelectCurrentStep()
{
    if (m_playHost)
        m_playHost->SelectCurrentStep();
}

// Starts currentItem in one of three ways: as the main state with the host in play mode, as a
// further program beside those playing, or as a live scene that replaces the main state. It
// returns false and changes nothing when there is no playable item.
bool CProjectDoc::StartScene(bool isProgram, bool asExtra)
{
    CScene* item = currentItem;
    if (!item || !item->IsPlayable())
        return false;
    if (!asExtra) {
        CPlayState* play = ReplaceMainPlayState(item);
        item->StartPlay(false);
        // The first step is rendered before the copy below, so that the start levels already
        // contain it.
        if (item->currentStep)
            item->currentStep->Render(edit, LiveControls());
        CopyUniverses(*play);
        playingProgram = isProgram;
        if (m_playHost)
            m_playHost->BeginPlayMode(isProgram, item->shownElapsed);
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
    playing = true;
    // The flag stays set for the whole playback; StopScene and EndPlayState clear it.
    busy = true;
    return true;
}

void CProjectDoc::QueueStop(CScene* scene, bool stopAll)
{
    // Nothing stops here: the next Tick works through the queue, so the state being played stays
    // valid for the caller. A null scene ends playback itself, not just one scene.
    stopQueue.append(scene);
    // A stop of everything asked for in this tick is kept even when a plain stop follows.
    stopAllPending = stopAllPending || stopAll;
    stopPending = true;
}

void CProjectDoc::Tick(int dt)
{
    // This is the point where no play method is still holding a retired state. Stops run next,
    // ahead of the pause test, so they also work while paused.
    m_retired.clear();
    if (stopPending)
        RunStopQueue();
    if (!playing || paused)
        return;
    ClearActiveUniverses();
    if (!liveOn) {
        PlaySceneTick(m_mainPlay.get(), dt);
        return;
    }
    PlayLiveTick(m_mainPlay.get(), dt, false);
    // A program that ends may jump, which replaces play states in the list: walk a copy and
    // skip the states that left it.
    const QList<CPlayState*> extras = ExtraPlayStates();
    for (CPlayState* play : extras) {
        // Comparing addresses is enough: a state that left the list sits in m_retired until the
        // next tick, so a new state cannot reuse its address meanwhile.
        const bool stillPlaying = std::any_of(m_extraPlays.begin(), m_extraPlays.end(),
            [play](const auto& p) { return p.get() == play; });
        if (stillPlaying)
            PlayLiveTick(play, dt, true);
    }
    if (beamOn)
        ApplyBeamOn();
}

void CProjectDoc::PlaySceneTick(CPlayState* play, int dt)
{
    if (!play || !play->scene || !play->scene->currentStep)
        return;
    CScene& scene = *play->scene;
    // The scene's own fade runs first, and elapsed stands still until it is over.
    if (scene.fade > 0 && scene.fadeElapsed < scene.fade) {
        // Looks 40 ms ahead: with a fade of 1000 the ratio is 0.04 at 0 and reaches 1 at 960.
        // Beyond that min holds it at 1.
        const float r = std::min(float(scene.fadeElapsed + 40) / float(scene.fade), 1.0f);
        Crossfade(*play, *scene.currentStep, r);
        scene.fadeElapsed += dt;
        if (scene.fadeElapsed >= scene.fade)
            CopyUniverses(*play);
        // Rounds the shown time down to a multiple of 40, so 130 is shown as 120.
        ShowPlayTime(scene.fadeElapsed - scene.fadeElapsed % 40);
        return;
    }
    StepFade(*play, *scene.currentStep);
    scene.elapsed += dt;
    scene.UpdatePlayTimes();
    if (scene.shownElapsed < scene.totalTime) {
        // A step lasts its fade plus its hold: 500 and 1500 make it advance at 2000. The levels
        // reached are copied first, as start levels for the following step.
        if (scene.stepElapsed >= scene.currentStep->fade + scene.currentStep->hold) {
            CopyUniverses(*play);
            scene.AdvanceStep();
            SelectCurrentStep();
        }
        ShowPlayTime(scene.shownElapsed);
        return;
    }
    CopyUniverses(*play);
    // A loop count of 0 repeats without end. With 2, the first pass leaves the counter at 1 and
    // restarts, and the second reaches 2 and goes on to the jump or the stop.
    if (scene.loopCount > 0) {
        ++scene.loopCounter;
        scene.shownElapsed = 0;
        scene.elapsed = 0;
        // A total time of 0 ends at the first pass, whatever the loop count, as every tick would
        // otherwise complete one.
        if (scene.loopCounter >= scene.loopCount || scene.totalTime == 0) {
            // The jump may replace the play state: only the scene is used from here on.
            if (scene.autoJump)
                JumpToNextScene(&scene, playingProgram, false);
            else if (scene.jumpTarget)
                JumpToTargetScene(&scene, playingProgram, false);
            else
                QueueStop(nullptr, false);
            ShowPlayTime(scene.shownElapsed);
            return;
        }
    }
    scene.RestartPlay();
    SelectCurrentStep();
    ShowPlayTime(scene.shownElapsed);
}

// Follows the same course as PlaySceneTick, but scales time with AdjustBySetting and reports
// neither time nor step to the host.
void CProjectDoc::PlayLiveTick(CPlayState* play, int dt, bool asProgram)
{
    if (!play || !play->scene || !play->scene->currentStep)
        return;
    CScene& scene = *play->scene;
    if (scene.fade >= 1 && scene.fadeElapsed < scene.fade) {
        // The 40 ms lead is scaled like the elapsed time, so both advance at the same rate.
        const float r
            = std::min(float(AdjustBySetting(40) + scene.fadeElapsed) / float(scene.fade), 1.0f);
        Crossfade(*play, *scene.currentStep, r);
        scene.fadeElapsed += AdjustBySetting(dt);
        if (scene.fadeElapsed >= scene.fade)
            CopyUniverses(*play);
        return;
    }
    StepFade(*play, *scene.currentStep);
    scene.elapsed += AdjustBySetting(dt);
    scene.UpdatePlayTimes();
    if (scene.shownElapsed >= scene.totalTime) {
        CopyUniverses(*play);
        if (scene.loopCount > 0) {
            ++scene.loopCounter;
            scene.shownElapsed = 0;
            scene.elapsed = 0;
            if (scene.loopCounter >= scene.loopCount || scene.totalTime == 0) {
                EndOfLiveScene(scene, asProgram);
                return;
            }
        }
        scene.RestartPlay();
        return;
    }
    if (scene.stepElapsed >= scene.currentStep->fade + scene.currentStep->hold) {
        CopyUniverses(*play);
        scene.AdvanceStep();
    }
}

// The automatic jump wins over a jump target. With neither, only this scene is queued to stop and
// the others play on.
void CProjectDoc::EndOfLiveScene(CScene& scene, bool asProgram)
{
    if (scene.autoJump)
        JumpToNextScene(&scene, asProgram, true);
    else if (!scene.jumpTarget)
        QueueStop(&scene, false);
    else
        JumpToTargetScene(&scene, asProgram, true);
}

void CProjectDoc::RunStopQueue()
{
    // Walks a copy, because StopScene calls out to the host and the live buttons, and the queue
    // itself could change during such a call.
    const QList<CScene*> queue = stopQueue;
    for (CScene* scene : queue) {
        // True means playback has ended, so the remaining requests are dropped with the queue.
        if (StopScene(scene))
            break;
    }
    stopQueue.clear();
    stopPending = false;
    stopAllPending = false;
}

bool CProjectDoc::StopScene(CScene* scene)
{
    if (!scene) {
        playing = false;
        busy = false;
        Retire(std::move(m_mainPlay));
        if (!stopAllPending) {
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
        // The size tells whether a state was really retired; a scene that was not playing leaves
        // its button alone.
        const size_t before = m_extraPlays.size();
        RetireExtra(scene);
        if (m_extraPlays.size() != before && m_liveButtons)
            m_liveButtons->UnmarkPlaying(true, scene);
    }
    if (m_mainPlay || !m_extraPlays.empty())
        return false;
    playing = false;
    busy = false;
    ClearActiveUniverses();
    return true;
}

// Expects the next scene in currentItem, set by the jump methods beforehand. If that scene cannot
// play, the old one becomes current again and a stop is queued.
void CProjectDoc::SwitchPlayingScene(CScene* old, bool isProgram, bool liveOnly)
{
    CScene* next = currentItem;
    if (!next || (liveOnly && !next->onLiveBoard) || !next->IsPlayable()) {
        currentItem = old;
        QueueStop(liveOnly ? old : nullptr, liveOnly);
        return;
    }
    // A live program replaces only the extra states of its predecessor. The other cases replace
    // the main state.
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
    next->StartPlay(true);
    CopyUniverses(*play);
    if (liveOnly) {
        if (m_liveButtons)
            m_liveButtons->MarkPlaying(false, old, next);
    } else if (m_playHost) {
        m_playHost->SelectCurrentItem(isProgram);
    }
}

void CProjectDoc::JumpBy(CScene* scene, bool isProgram, bool liveOnly, int direction)
{
    const QList<CScene*>& list = isProgram ? programs : scenes;
    const int n = int(list.size());
    const int from = scene ? int(list.indexOf(scene)) : -1;
    if (n == 0 || from < 0)
        return;
    // Wraps around both ends. The extra + n is needed because % keeps the sign in C++: with 4
    // items, from 0 and direction -1, -1 becomes 3.
    auto at
        = [&list, n, from, direction](int k) { return list[((from + direction * k) % n + n) % n]; };
    if (!liveOnly) {
        // The neighbour is taken untested, since SwitchPlayingScene checks whether it can play.
        currentItem = at(1);
    } else {
        // Running k up to n brings the search back to the scene itself, so the only playable scene
        // on the live board follows itself.
        for (int k = 1; k <= n; ++k) {
            CScene* candidate = at(k);
            if (candidate->onLiveBoard && candidate->IsPlayable()) {
                currentItem = candidate;
                break;
            }
        }
    }
    SwitchPlayingScene(scene, isProgram, liveOnly);
}

void CProjectDoc::JumpToNextScene(CScene* scene, bool isProgram, bool liveOnly)
{
    JumpBy(scene, isProgram, liveOnly, 1);
}

void CProjectDoc::JumpToPreviousScene(CScene* scene, bool isProgram, bool liveOnly)
{
    JumpBy(scene, isProgram, liveOnly, -1);
}

void CProjectDoc::JumpToTargetScene(CScene* scene, bool isProgram, bool liveOnly)
{
    if (!scene || !scene->jumpTarget)
        return;
    // A target that left the lists is never played.
    if (!scenes.contains(scene->jumpTarget) && !programs.contains(scene->jumpTarget))
        return;
    currentItem = scene->jumpTarget;
    SwitchPlayingScene(scene, isProgram, liveOnly);
}
