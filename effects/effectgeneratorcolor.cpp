// The colour computations of the generator that need no engine of their own: the gradient and
// the sequencer, and the copy of rows of cells into the colour tracks that the sequencer and the
// matrix kinds share.

#include "effects/effectgenerator.h"

#include "base/clock.h"
#include "effects/fxgenerator.h"
#include "effects/gradienteffect.h"
#include "effects/trichroeffect.h"

#include <algorithm>

void CEffectGenerator::SetTrackColor(CEffectTrack& track, int frame, const Rgbw& color)
{
    const int channels = m_white ? 4 : 3;
    for (int c = 0; c < channels; ++c)
        track.computed[size_t(c)][size_t(frame)] = color[size_t(c)];
}

void CEffectGenerator::ComputeGradient(CGradientEffect& gradient)
{
    if (gradient.dynamic)
        ComputeDynamicGradient(gradient);
    else
        ComputeStaticGradient(gradient);
    ApplyIntensity();
}

// One frame per peg, every track showing that peg; the step time of a frame is its segment's
// share of the total time in whole ticks, and the last frame takes what the ticks left over.
void CEffectGenerator::ComputeDynamicGradient(CGradientEffect& gradient)
{
    const int pegs = int(gradient.pegs.size());
    SetFrameCount(pegs);
    for (int k = 0; k < pegs; ++k) {
        for (CEffectTrack& track : m_colorTracks)
            SetTrackColor(track, k, gradient.pegs[k]);
    }
    const int total = gradient.totalTime;
    qint64 sum = 0;
    for (int k = 0; k < pegs; ++k) {
        int step = TickMs;
        if (k > 0) {
            // Positions never decrease; were they to, the segment would take no time rather
            // than a negative one.
            const double span
                = (gradient.positions.value(k) - gradient.positions.value(k - 1)) * total;
            const int share = int(std::clamp(span, 0.0, 1.0e9));
            step = share / TickMs * TickMs;
            sum += step;
        }
        if (k < gradient.stepTimes.size())
            gradient.stepTimes[k] = step;
        else
            gradient.stepTimes.append(step);
    }
    if (pegs >= 1 && sum < total)
        gradient.stepTimes[pegs - 1] += int(total - sum);
}

// One frame: track j of N lies at x = j / N on the strip of pegs and takes the blend of the two
// pegs around it.
void CEffectGenerator::ComputeStaticGradient(const CGradientEffect& gradient)
{
    SetFrameCount(1);
    const int pegs = int(gradient.pegs.size());
    const int tracks = int(m_colorTracks.size());
    int segment = 0;
    for (int j = 0; j < tracks; ++j) {
        Rgbw color = gradient.pegs.value(0);
        if (pegs >= 2) {
            const float x = float(j) / float(tracks);
            while (segment < pegs - 2 && double(x) > gradient.positions.value(segment + 1))
                ++segment;
            const double low = gradient.positions.value(segment);
            const float span = float(gradient.positions.value(segment + 1) - low);
            // Two pegs at one place: the track takes the later one.
            const float t = span == 0.0f ? 1.0f : float((double(x) - low) / double(span));
            color = BlendRgbw(t, gradient.pegs[segment + 1], gradient.pegs[segment]);
        }
        SetTrackColor(m_colorTracks[size_t(j)], 0, color);
    }
}

void CEffectGenerator::ComputeSequencer(const CTrichroEffect& sequencer)
{
    const int n = m_trackCount;
    const int size = qMax(sequencer.size, 1);
    const int colors = qMax(sequencer.colorCount, 1);
    int k = int(qint64(n) * 10 / size);
    if (k < 2)
        k = 1;
    const int stride = qMax(n, k) / k;
    const bool direction = sequencer.direction;
    const bool fade = sequencer.fade;
    const bool loop = sequencer.loop;
    const bool continuous = sequencer.continuous;
    int rows = 0;
    switch (sequencer.mode) {
    case CTrichroEffect::Rainbow:
        rows = CFxGenerator::Generate1(m_stepTable, n, size, colors, stride, direction, fade, loop,
            continuous, sequencer.colors);
        break;
    case CTrichroEffect::Wave:
        rows = CFxGenerator::Generate2(
            m_stepTable, n, size, stride, direction, fade, loop, continuous, sequencer.colors);
        break;
    case CTrichroEffect::HalfWave:
        rows = CFxGenerator::Generate3(m_stepTable, n, qMax(size / 2, 1), colors, stride, direction,
            fade, loop, continuous, sequencer.colors);
        break;
    case CTrichroEffect::Random:
        rows = CFxGenerator::GenerateRandom(
            m_stepTable, n, size, colors, direction, fade, loop, continuous, sequencer.colors);
        break;
    case CTrichroEffect::Wagons:
        rows = CFxGenerator::Generate5(m_stepTable, n, size, qMax(n / (2 * colors), 1), colors,
            stride, direction, fade, loop, continuous, sequencer.colors);
        break;
    default:
        return; // no such mode: nothing is computed
    }
    if (rows < 1)
        return;
    SetFrameCount(rows);
    CopyCellRows(
        0, rows, size_t(m_stepTable.cellCount), [this](int f) { return m_stepTable.Row(f); });
    ApplyIntensity();
}

// Tiles of tracks x frames at a time: each row's part is read whole, and each track's arrays
// are written in runs of consecutive frames, so that large matrices stay in the cache.
void CEffectGenerator::CopyCellRows(
    int from, int rows, size_t cells, const std::function<const Rgbw*(int)>& rowOf)
{
    constexpr size_t Tracks = 256;
    constexpr int Frames = 32;
    cells = std::min(cells, m_colorTracks.size());
    const int end = int(std::min(qint64(from) + std::max(rows, 0), qint64(m_frameCount)));
    const bool white = m_white != 0;
    std::array<std::array<Rgbw, Frames>, Tracks> tile;
    for (size_t first = 0; first < cells; first += Tracks) {
        const size_t count = std::min(cells - first, Tracks);
        for (int f0 = std::max(from, 0); f0 < end; f0 += Frames) {
            const int frames = std::min(end - f0, Frames);
            for (int t = 0; t < frames; ++t) {
                const Rgbw* cell = rowOf(f0 + t) + first;
                for (size_t j = 0; j < count; ++j)
                    tile[j][size_t(t)] = cell[j];
            }
            for (size_t j = 0; j < count; ++j) {
                CEffectTrack& track = m_colorTracks[first + j];
                quint8* red = track.computed[RgbwRed].data() + f0;
                quint8* green = track.computed[RgbwGreen].data() + f0;
                quint8* blue = track.computed[RgbwBlue].data() + f0;
                for (int t = 0; t < frames; ++t) {
                    const Rgbw& cell = tile[j][size_t(t)];
                    red[t] = cell[RgbwRed];
                    green[t] = cell[RgbwGreen];
                    blue[t] = cell[RgbwBlue];
                }
                if (white) {
                    quint8* out = track.computed[RgbwWhite].data() + f0;
                    for (int t = 0; t < frames; ++t)
                        out[t] = tile[j][size_t(t)][RgbwWhite];
                }
            }
        }
    }
}
