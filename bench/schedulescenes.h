#pragma once
// The memory scenes of the time line benchmarks: 255 scenes (the interfaces' capacity) of
// one 20-second step, each starting five minutes after the previous one two days before the
// shown date, repeating at an interval, on every weekday or on its start date only.

#include "core/scene.h"
#include "core/step.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace ScheduleScenes {

constexpr int SceneCount = 255;
inline const QDate ShownDate(2012, 3, 5);

inline std::vector<std::unique_ptr<CScene>> Build(const QTime& repeat, bool everyWeekday)
{
    std::vector<std::unique_ptr<CScene>> scenes;
    for (int i = 0; i < SceneCount; ++i) {
        auto scene = std::make_unique<CScene>(QStringLiteral("Scene %1").arg(i + 1), false);
        auto* step = new CStep();
        step->SetHold(20000);
        scene->AppendStep(std::unique_ptr<CStep>(step));
        scene->SetLoopCount(1);
        scene->UpdateDuration();
        scene->SetInMemory(true);
        CSaTrigger trigger = scene->SaTrigger();
        trigger.startSet = true;
        trigger.startDate = ShownDate.addDays(-2);
        trigger.startTime = QTime(0, 0).addSecs(i * 5 * 60);
        trigger.repeat = true;
        trigger.repeatTime = repeat;
        std::fill(std::begin(trigger.days), std::end(trigger.days), everyWeekday);
        scene->SetSaTrigger(trigger);
        scenes.push_back(std::move(scene));
    }
    return scenes;
}

} // namespace ScheduleScenes
