/*
 * Holds the curve rows and turns one cycle into timed steps. The precision sets the number of
 * steps, and with the duration the step time, from which PlanSteps makes fades in whole ticks.
 * Rows, samples and tick flags are parallel lists made in the constructor; channels and tracks are
 * attached later.
 */
#include "effects/curveeffect.h"

#include "base/clock.h"
#include "profiles/profilechannel.h"

#include <algorithm>

CCurveEffect::CCurveEffect(int count, bool sixteenBit, int rowCount, int duration)
    : CEffect(count, Curve, sixteenBit, CKindKey())
    , duration(duration)
{
    // Derives steps and stepTime from the duration: 10000 ms at precision 2 gives 50 steps of 200
    // ms.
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
        // Only whole ticks are emitted and the rest waits in accumulated. A cycle of 1000 ms in 50
        // steps has 20 ms per step, so every second step gives a fade of 40, showing samples 4,
        // 12, 20 and so on.
        const int fade = int(accumulated - float(emitted)) / TickMs * TickMs;
        if (fade > 0) {
            plan.append({ fade, std::clamp(int(position), 0, SampleCount - 1) });
            emitted += fade;
        }
        position += stride;
    }
    return plan;
}

void CCurveEffect::MakeRowTracks(
    const std::vector<CPatchFixture*>& fixtures, const std::vector<int>& beams)
{
    rowTracks.assign(rows.size(), {});
    // The shorter of the two lists decides, so each track has both a fixture and a beam.
    const size_t count = std::min(fixtures.size(), beams.size());
    for (std::vector<CEffectTrack>& tracks : rowTracks) {
        tracks.reserve(count);
        for (size_t j = 0; j < count; ++j)
            tracks.emplace_back(fixtures[j], beams[j]);
    }
}

bool CCurveEffect::SetRowChannel(int row, CProfileChannel* channel)
{
    if (!IsRow(row))
        return false;
    // The list is sized on first use, with null for rows not yet set.
    if (rowChannels.size() < qsizetype(rows.size()))
        rowChannels.resize(qsizetype(rows.size()));
    rowChannels[row] = channel;
    rows[size_t(row)]->fine = channel && channel->Coarse() && channel->Partner() ? 1 : 0;
    return true;
}

CProfileChannel* CCurveEffect::RowChannel(int row) const
{
    return row >= 0 && row < rowChannels.size() ? rowChannels[row] : nullptr;
}

const std::vector<CEffectTrack>& CCurveEffect::RowTracks(int row) const
{
    // A shared empty list lets the method return a reference even before MakeRowTracks has run.
    static const std::vector<CEffectTrack> none;
    return row >= 0 && size_t(row) < rowTracks.size() ? rowTracks[size_t(row)] : none;
}
