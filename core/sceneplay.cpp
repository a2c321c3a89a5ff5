// The play cursor of a scene: where in its timeline of fades and holds playback stands.

#include "core/scene.h"

#include "base/clock.h"
#include "core/step.h"

// Keeps a scene's playback position on a timeline where each step takes its fade and then its
// hold. StartPlay places the cursor just past the fade of the current or first step. After that
// the player adds time to m_elapsed and calls UpdatePlayTimes, then AdvanceStep once the step's
// time is used up or RestartPlay when a pass ends.
void CScene::StartPlay(bool fromFirst)
{
    if (m_steps.isEmpty())
        return;
    int k = (fromFirst || !m_currentStep) ? 0 : int(m_steps.indexOf(m_currentStep));
    if (k < 0)
        k = 0;
    int start = 0;
    for (int i = 0; i < k; ++i)
        start += m_steps[i]->Fade() + m_steps[i]->Hold();
    m_currentStepIndex = k;
    m_currentStep = m_steps[k];
    // The step was rendered at once: its own fade is skipped.
    m_elapsed = start + m_currentStep->Fade();
    m_currentStepEnd = m_elapsed + m_currentStep->Hold();
    m_stepStart = start;
    m_stepElapsed = m_currentStep->Fade();
    m_fadeElapsed = 0;
    m_loopCounter = 0;
}

void CScene::AdvanceStep()
{
    if (m_steps.isEmpty())
        return;
    m_currentStepIndex = qBound(0, m_currentStepIndex, int(m_steps.size()) - 1);
    // A late tick may pass several steps. With an end at 3000 and m_elapsed at 3010, the next step
    // starts at 3000 and is 10 ms old.
    while (m_currentStepEnd < m_elapsed && m_currentStepIndex < m_steps.size() - 1) {
        ++m_currentStepIndex;
        m_stepStart = m_currentStepEnd;
        m_currentStepEnd
            += m_steps[m_currentStepIndex]->Fade() + m_steps[m_currentStepIndex]->Hold();
    }
    m_currentStep = m_steps[m_currentStepIndex];
    m_stepElapsed = m_elapsed - m_stepStart;
}

// Unlike StartPlay, a repeated pass plays the first step's fade. m_fadeElapsed and m_loopCounter
// stay, so the scene's own fade is not repeated and the passes stay counted.
void CScene::RestartPlay()
{
    if (m_steps.isEmpty())
        return;
    m_shownElapsed = 0;
    m_elapsed = 0;
    m_stepStart = 0;
    m_stepElapsed = 0;
    m_currentStepIndex = 0;
    m_currentStep = m_steps.first();
    m_currentStepEnd = m_currentStep->Fade() + m_currentStep->Hold();
}

void CScene::UpdatePlayTimes()
{
    m_stepElapsed = m_elapsed - m_stepStart;
    m_shownElapsed = m_elapsed - m_elapsed % TickMs;
}
