// The computations of the generator that play one base figure on every track, each track
// shifted by some frames: the curve (200 samples of the current row) and the pan/tilt figure.

#include "effects/effectgenerator.h"

#include "effects/curveeffect.h"
#include "effects/framespread.h"
#include "effects/pantilteffect.h"

#include <algorithm>

namespace {

// Frame f of `out` takes frame (f + lead) mod F of `base`, F the base's length.
void CopyShifted(const CByteTrack& base, CByteTrack& out, qint64 lead)
{
    const int frames = int(base.size());
    out.resize(base.size());
    if (frames == 0)
        return;
    const int start = PositiveMod(lead, frames);
    std::copy(base.begin() + start, base.end(), out.begin());
    std::copy(base.begin(), base.begin() + start, out.begin() + (frames - start));
}

// The frames by which track `track` of a matrix curve leads the base curve: a direction 1..8
// runs the wave across the W x H grid of tracks (track y x W + x), d frames per cell.
qint64 MatrixLead(int direction, int track, int columns, int rows, int d)
{
    const int x = track % columns;
    const int y = track / columns;
    switch (direction) {
    case 1:
        return qint64(x) * d;
    case 2:
        return qint64(x + y) * d;
    case 3:
        return qint64(y) * d;
    case 4:
        return qint64(y - x) * d;
    case 5:
        return qint64(columns - 1 - x) * d;
    case 6:
        return qint64((columns - 1 - x) + (rows - 1 - y)) * d;
    case 7:
        return qint64(rows - 1 - y) * d;
    case 8:
        return qint64(x - y) * d;
    default:
        return 0;
    }
}

quint8 Coarse(int value)
{
    return quint8(std::clamp(value, 0, 65535) >> 8);
}

quint8 Fine(int value)
{
    return quint8(std::clamp(value, 0, 65535) & 255);
}

} // namespace

// The current row's waveform: 200 samples, their coarse (and for a 16-bit channel, fine)
// bytes spread over the tracks. A waveform that cannot be computed leaves everything as it was.
void CEffectGenerator::ComputeCurve(CCurveEffect& curve)
{
    const int row = curve.currentRow;
    if (!curve.IsRow(row) || size_t(row) >= curve.samples.size())
        return;
    CCurveParams& params = *curve.rows[size_t(row)];
    m_curveGenerator.samples = curve.samples[size_t(row)]->data();
    const bool computed = m_curveGenerator.Generate(
        params.shape, params.amplitude, params.phase, params.offset, params.ratio);
    m_curveGenerator.samples = nullptr; // the row belongs to the effect
    if (!computed)
        return;
    SetFrameCount(CCurveEffect::SampleCount);
    const CCurveSamples& samples = *curve.samples[size_t(row)];
    for (size_t f = 0; f < samples.size(); ++f) {
        m_curveBaseCoarse[f] = quint8(samples[f] >> 8);
        // Without a fine channel no fine byte is ever sent: keep them 0 rather than stale.
        m_curveBaseFine[f] = params.fine ? quint8(samples[f] & 255) : 0;
    }
    SpreadCurve(curve, row);
}

// Every curve track, and the row's own track of the same index, plays the base curve led by
// the row's phasing: on a matrix by its direction, else track by track.
void CEffectGenerator::SpreadCurve(CCurveEffect& curve, int row)
{
    const CCurveParams& params = *curve.rows[size_t(row)];
    const int frames = m_frameCount;
    std::vector<CEffectTrack>* rowTracks
        = size_t(row) < curve.rowTracks.size() ? &curve.rowTracks[size_t(row)] : nullptr;
    const int columns = std::max(m_columns, 1);
    const int d = int(qint64(std::max(m_rows, m_columns)) * params.phasing / 100);
    for (size_t j = 0; j < m_curveTracks.size(); ++j) {
        const int track = int(j);
        qint64 lead = 0;
        if (!curve.matrixMode) {
            lead = -qint64(track) * SpreadShift(frames, params.phasing);
        } else if (params.direction >= 1 && params.direction <= 8) {
            lead = MatrixLead(params.direction, track, columns, std::max(m_rows, 1), d);
        } else {
            // No direction: the tracks lag one after the other by d percent.
            lead = -qint64(track) * SpreadShift(frames, d);
        }
        CEffectTrack& out = m_curveTracks[j];
        CopyShifted(m_curveBaseCoarse, out.coarse, lead);
        CopyShifted(m_curveBaseFine, out.fine, lead);
        if (rowTracks && j < rowTracks->size()) {
            (*rowTracks)[j].coarse = out.coarse;
            (*rowTracks)[j].fine = out.fine;
        }
    }
}

// One frame per step of the figure, from the start step on, backwards with the direction flag;
// each track lags the previous one by the phase.
void CEffectGenerator::ComputePanTilt(const CPanTiltEffect& panTilt)
{
    const int steps = panTilt.stepCount;
    if (steps < 1 || panTilt.stepPan.size() < steps || panTilt.stepTilt.size() < steps) {
        SetFrameCount(0); // no figure, nothing to play
        return;
    }
    SetFrameCount(steps);
    const bool fine = panTilt.sixteenBit != 0;
    for (int f = 0; f < steps; ++f) {
        const int step = panTilt.StepOfFrame(f, 0);
        const int pan = panTilt.stepPan[step];
        const int tilt = panTilt.stepTilt[step];
        m_positionBasePanCoarse[size_t(f)] = Coarse(pan);
        m_positionBaseTiltCoarse[size_t(f)] = Coarse(tilt);
        m_positionBasePanFine[size_t(f)] = fine ? Fine(pan) : 0;
        m_positionBaseTiltFine[size_t(f)] = fine ? Fine(tilt) : 0;
    }
    const int shift = SpreadShift(steps, panTilt.phase);
    for (size_t j = 0; j < m_positionTracks.size(); ++j) {
        const qint64 lead = -qint64(j) * shift;
        CEffectTrack& track = m_positionTracks[j];
        CopyShifted(m_positionBasePanCoarse, track.panCoarse, lead);
        CopyShifted(m_positionBasePanFine, track.panFine, lead);
        CopyShifted(m_positionBaseTiltCoarse, track.tiltCoarse, lead);
        CopyShifted(m_positionBaseTiltFine, track.tiltFine, lead);
    }
}
