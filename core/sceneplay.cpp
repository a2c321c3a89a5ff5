// The play cursor of a scene: where in its timeline of fades and holds playback stands.

#include "core/scene.h"

#include "base/clock.h"
#include "core/step.h"

void CScene::StartPlay(bool fromFirst)
{
    if (steps.isEmpty())
        return;
    int k = (fromFirst || !currentStep) ? 0 : int(steps.indexOf(currentStep));
    if (k < 0)
        k = 0;
    int start = 0;
    for (int i = 0; i < k; ++i)
        start += steps[i]->fade + steps[i]->hold;
    currentStepIndex = k;
    currentStep = steps[k];
    // The step was rendered at once: its own fade is skipped.
    elapsed = start + currentStep->fade;
    currentStepEnd = elapsed + currentStep->hold;
    stepStart = start;
    stepElapsed = currentStep->fade;
    fadeElapsed = 0;
    loopCounter = 0;
}

void CScene::AdvanceStep()
{
    if (steps.isEmpty())
        return;
    currentStepIndex = qBound(0, currentStepIndex, int(steps.size()) - 1);
    while (currentStepEnd < elapsed && currentStepIndex < steps.size() - 1) {
        ++currentStepIndex;
        stepStart = currentStepEnd;
        currentStepEnd += steps[currentStepIndex]->fade + steps[currentStepIndex]->hold;
    }
    currentStep = steps[currentStepIndex];
    stepElapsed = elapsed - stepStart;
}

void CScene::RestartPlay()
{
    if (steps.isEmpty())
        return;
    shownElapsed = 0;
    elapsed = 0;
    stepStart = 0;
    stepElapsed = 0;
    currentStepIndex = 0;
    currentStep = steps.first();
    currentStepEnd = currentStep->fade + currentStep->hold;
}

void CScene::UpdatePlayTimes()
{
    stepElapsed = elapsed - stepStart;
    shownElapsed = elapsed - elapsed % TickMs;
}
