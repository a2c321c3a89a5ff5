#pragma once
// The show player: plays the document's scenes and programs into its edit bank, one tick at a
// time, and mixes the output bank from it. It holds the play states (the main scene and the
// programs playing beside it), the stop queue, the pause and the live board's controls. The
// document owns it and keeps its lists and banks; the windows hear of playback only through
// the hosts plugged in here, so the engine runs and is tested without any window.

#include "base/dmxbank.h"
#include "core/playhost.h"
#include "core/playstate.h"
#include "core/scenefade.h"
#include "core/stepfixture.h"

#include <QList>
#include <memory>
#include <vector>

class CPatchFixture;
class CProjectDoc;
class CScene;
class CStep;

class CShowPlayer
{
public:
    explicit CShowPlayer(CProjectDoc& doc);
    CShowPlayer(const CShowPlayer&) = delete;
    CShowPlayer& operator=(const CShowPlayer&) = delete;
    ~CShowPlayer();

    // The main window's play mode and lists, and the live board's buttons; not owned, none
    // allowed.
    void SetPlayHost(CPlayHost* host) { m_playHost = host; }
    void SetLiveButtons(CLiveButtonsHost* buttons) { m_liveButtons = buttons; }

    // Starts the document's current item: false, and nothing changes, without one, when it
    // is not playable, or while an effect editor holds the document. From the scenes and
    // programs lists asExtra is false; the live board starts with asExtra.
    bool StartScene(bool isProgram, bool asExtra);
    // Stops are queued (null stands for the main scene) and carried out at the start of the
    // next tick.
    void QueueStop(CScene* scene, bool stopAll);
    // Tick plays every play state forward by dt milliseconds into the edit bank; MixOutput
    // makes the output bank from it.
    void Tick(int dt);
    void MixOutput();
    void JumpToNextScene(CScene* scene, bool isProgram, bool liveOnly);
    void JumpToPreviousScene(CScene* scene, bool isProgram, bool liveOnly);
    void JumpToTargetScene(CScene* scene, bool isProgram, bool liveOnly);
    // A time scaled by the live speed (only while the live board plays).
    int AdjustBySetting(int ms) const;
    // The live controls as a render applies them.
    const CLiveRender& LiveControls() const { return m_live; }
    CPlayState* MainPlayState() const { return m_mainPlay.get(); }
    // The programs playing beside the main scene, in the order they play.
    QList<CPlayState*> ExtraPlayStates() const;

    // Play state. While playing, the document is busy: it refuses edits.
    bool playing() const { return m_playing; }
    bool playingProgram() const { return m_playingProgram; } // started from the program list
    bool stopPending() const { return m_stopPending; }
    bool stopAllPending() const { return m_stopAllPending; } // also ends the programs
    const QList<CScene*>& stopQueue() const { return m_stopQueue; }
    // A paused player keeps every play state and the edit bank; queued stops still run.
    bool paused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }

    // The live board's controls. Speed and dimmer run from 0 to 100 (50 leaves times and
    // levels as they are); values outside are clamped. Live-on is set by the main window
    // while the live board is up: only then do the others act.
    int speed() const { return m_speed; }
    int dimmer() const { return m_live.dimmer; }
    bool liveOn() const { return m_live.liveOn; }
    bool beamOn() const { return m_beamOn; }
    bool blackout() const { return m_live.blackout; }
    bool colorOverride() const { return m_live.colorOverride; }
    quint8 overrideRed() const { return m_live.red; }
    quint8 overrideGreen() const { return m_live.green; }
    quint8 overrideBlue() const { return m_live.blue; }
    quint8 overrideWhite() const { return m_live.white; }
    void SetSpeed(int speed);
    void SetDimmer(int level);
    void SetLiveOn(bool on) { m_live.liveOn = on; }
    void SetBeamOn(bool on) { m_beamOn = on; }
    void SetBlackout(bool on) { m_live.blackout = on; }
    void SetColorOverride(bool on) { m_live.colorOverride = on; }
    void SetOverrideColor(quint8 red, quint8 green, quint8 blue, quint8 white);

private:
    friend class CProjectDoc;
    // Everything stops at once, without telling the windows (a project cleared or read).
    void StopAll();
    // A scene that leaves the document's lists stops playing at once and leaves the queue.
    void Forget(const CScene* scene);

    void PlaySceneTick(CPlayState* play, int dt);
    void PlayLiveTick(CPlayState* play, int dt, bool asProgram);
    void EndOfLiveScene(CScene& scene, bool asProgram);
    void StepFade(CPlayState& play, const CStep& step);
    void Crossfade(CPlayState& play, const CStep& step, float r);
    void CrossfadeScene(const CPlayState& play, float r);
    void CrossfadeProgram(const CPlayState& play, const CStep& step, float r);
    // A program fades only the channels it drives (and those its render set directly).
    void BlendFixture(
        const CPatchFixture& fixture, const CPlayState& play, float r, const CMix16& mix);
    void FadeChannel(int universe, int address, const CPlayState& play, float r);
    void RunStopQueue();
    bool StopScene(CScene* scene);
    void SwitchPlayingScene(CScene* old, bool isProgram, bool liveOnly);
    void JumpBy(CScene* scene, bool isProgram, bool liveOnly, int direction);
    void ApplyBeamOn();
    void CopyUniverses(CPlayState& play) const;
    CPlayState* ReplaceMainPlayState(CScene* scene);
    void Retire(std::unique_ptr<CPlayState> play);
    void RetireExtra(const CScene* scene);
    void ShowPlayTime(int ms);
    void SelectCurrentStep();
    void EndPlaying();

    CProjectDoc& m_doc;
    CDmxBank& m_edit; // the document's
    CPlayHost* m_playHost = nullptr;
    CLiveButtonsHost* m_liveButtons = nullptr;
    std::unique_ptr<CPlayState> m_mainPlay;
    std::vector<std::unique_ptr<CPlayState>> m_extraPlays;
    // Play states ended during a tick live on until the next one, so that a tick walking
    // the programs never meets a deleted one.
    std::vector<std::unique_ptr<CPlayState>> m_retired;
    bool m_playing = false;
    bool m_playingProgram = false;
    bool m_stopPending = false;
    bool m_stopAllPending = false;
    QList<CScene*> m_stopQueue; // not owned; null stands for the main scene
    bool m_paused = false;
    int m_speed = 50;
    bool m_beamOn = false;
    CLiveRender m_live; // live-on, dimmer, blackout and colour override
    CDmxBank m_fadeTarget; // scratch of a crossfade
    CSceneFade m_sceneFade; // the places a scene's crossfade writes
};
