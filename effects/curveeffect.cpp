#include "effects/curveeffect.h"

#include <algorithm>

CCurveEffect::CCurveEffect(int count, bool sixteenBit, int rowCount, int duration)
    : CEffect(count, Curve, sixteenBit)
    , duration(duration)
{
    SetPrecision(precision);
    for (int i = 0; i < rowCount; ++i) {
        rows.push_back(std::make_unique<CCurveParams>());
        samples.push_back(std::make_unique<CCurveSamples>());
        samples.back()->fill(0);
        checked.append(false);
    }
}

void CCurveEffect::SetPrecision(int value)
{
    precision = value;
    switch (precision) {
    case 1:
        steps = 25;
        break;
    case 2:
        steps = 50;
        break;
    case 3:
        steps = 100;
        break;
    default:
        steps = 200;
        break;
    }
    stepTime = float(duration) / float(steps);
}

void CCurveEffect::SetDuration(int ms)
{
    duration = ms;
    stepTime = steps > 0 ? float(duration) / float(steps) : 0.0f;
}

QVector<CCurveStep> CCurveEffect::PlanSteps() const
{
    QVector<CCurveStep> plan;
    if (steps < 1 || !(stepTime > 0))
        return plan;
    const float stride = float(SampleCount) / float(steps);
    float accumulated = 0;
    float position = 0;
    int emitted = 0;
    for (int i = 0; i < steps; ++i) {
        accumulated += stepTime;
        const int fade = int(accumulated - float(emitted)) / 40 * 40;
        if (fade > 0) {
            plan.append({ fade, std::clamp(int(position), 0, SampleCount - 1) });
            emitted += fade;
        }
        position += stride;
    }
    return plan;
}
