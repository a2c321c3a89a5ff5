/*
 * Binds an effect, builds its tracks, dispatches its computation and turns computed bytes into
 * output bytes. Targets are stored per track first; Bind copies them into the track list of the
 * chosen kind, and Compute hands the effect to the function for its kind. Colour tracks keep
 * computed and output bytes apart, so ApplyIntensity can rework the output through two level
 * tables without a new computation. Clear undoes a binding and runs before a new track count, a
 * new binding and destruction.
 */
#include "effects/effectgenerator.h"

#include "effects/effectkinds.h"

#include <algorithm>
#include <array>

namespace {

// A computed level held in 0..255: intensity and saturation never wrap a byte round.
quint8 ClampByte(float value)
{
    // The negated test sends NaN to 0 as well, and both limits are checked first because casting a
    // float outside the byte range is undefined.
    if (!(value > 0.0f))
        return 0;
    return value >= 255.0f ? 255 : quint8(value);
}

void ResizeAll(std::initializer_list<CByteTrack*> arrays, int frames)
{
    for (CByteTrack* array : arrays)
        array->resize(size_t(frames), 0); // new frames start dark
}

}

CEffectGenerator::CEffectGenerator() = default;

CEffectGenerator::~CEffectGenerator()
{
    Clear();
}

void CEffectGenerator::SetTrackCount(int count)
{
    Clear();
    m_trackCount = qMax(count, 0);
    m_trackFixtures.assign(size_t(m_trackCount), nullptr);
    m_trackBeams.assign(size_t(m_trackCount), -1);
}

bool CEffectGenerator::SetTrackTarget(int track, CPatchFixture* fixture, int beam)
{
    if (track < 0 || track >= m_trackCount)
        return false;
    m_trackFixtures[size_t(track)] = fixture;
    m_trackBeams[size_t(track)] = beam;
    // Tracks already built hold their own copy of the target and must follow; with no effect bound
    // the list is empty and the stored target waits for Bind.
    std::vector<CEffectTrack>& tracks = TracksOfKind(m_kind);
    if (size_t(track) < tracks.size()) {
        tracks[size_t(track)].fixture = fixture;
        tracks[size_t(track)].beam = beam;
    }
    return true;
}

void CEffectGenerator::SetGridSize(int rows, int columns)
{
    m_rows = qMax(rows, 0);
    m_columns = qMax(columns, 0);
}

std::vector<CEffectTrack>& CEffectGenerator::TracksOfKind(int kind)
{
    switch (kind) {
    case ColorTracks:
        return m_colorTracks;
    case PositionTracks:
        return m_positionTracks;
    default:
        return m_curveTracks;
    }
}

bool CEffectGenerator::Bind(std::unique_ptr<CEffect> effect, int kind)
{
    if (!effect || effect->count != m_trackCount)
        return false; // the refused effect goes with the unique pointer
    // Clear empties the list of the old m_kind, so it has to run before the new kind is stored;
    // later it would miss the old tracks.
    Clear();
    m_effect = std::move(effect);
    m_kind = (kind == ColorTracks || kind == PositionTracks) ? kind : CurveTracks;
    m_white = 0;
    m_frameCount = 0;
    auto colorWhite = [this](const CColorEffect& color) {
        if (m_kind == ColorTracks)
            m_white = color.white;
    };
    // Overloading prefers this one for a matrix effect, so it must call colorWhite itself or the
    // white flag would stay 0.
    auto matrixGrid = [this, &colorWhite](const CMatrixColorEffect& matrix) {
        SetGridSize(matrix.rows, matrix.columns);
        colorWhite(matrix);
    };
    auto panTiltFigure = [this](CPanTiltEffect& panTilt) {
        if (m_kind == PositionTracks)
            m_pathGenerator.Attach(&panTilt);
    };
    auto curveRows
        = [this](CCurveEffect& curve) { curve.MakeRowTracks(m_trackFixtures, m_trackBeams); };
    EffectKinds::Visit(
        *m_effect, EffectKinds::Overloaded { colorWhite, matrixGrid, panTiltFigure, curveRows });
    std::vector<CEffectTrack>& tracks = TracksOfKind(m_kind);
    tracks.reserve(size_t(m_trackCount));
    for (int i = 0; i < m_trackCount; ++i)
        tracks.emplace_back(m_trackFixtures[size_t(i)], m_trackBeams[size_t(i)]);
    return true;
}

void CEffectGenerator::Clear()
{
    m_pathGenerator.Attach(nullptr); // it points into the effect
    m_frames.Free();
    m_colorsInBuffer = false;
    m_sourceStatus = MediaSource::Read;
    if (m_effect) {
        m_effect.reset();
        switch (m_kind) {
        case ColorTracks:
            m_colorTracks.clear();
            break;
        case PositionTracks:
            ResizeAll({ &m_positionBasePanCoarse, &m_positionBasePanFine, &m_positionBaseTiltCoarse,
                          &m_positionBaseTiltFine },
                0);
            m_positionTracks.clear();
            break;
        default:
            ResizeAll({ &m_curveBaseCoarse, &m_curveBaseFine }, 0);
            m_curveTracks.clear();
            break;
        }
    }
    // SetFrameCount skips an equal count, so without this reset a new effect with as many frames
    // as the last one would never get its tracks sized.
    m_frameCount = 0;
}

void CEffectGenerator::SetFrameCount(int frames)
{
    frames = qMax(frames, 0);
    if (frames == m_frameCount)
        return;
    m_frameCount = frames;
    ResizeTracks();
}

void CEffectGenerator::ResizeTracks()
{
    const int frames = m_frameCount;
    switch (m_kind) {
    case ColorTracks:
        for (CEffectTrack& track : m_colorTracks) {
            // All four channels are sized even when white is not computed, since OutputColor reads
            // the white output regardless.
            for (int c = 0; c < 4; ++c)
                ResizeAll({ &track.computed[size_t(c)], &track.output[size_t(c)] },
                    m_colorsInBuffer ? 0 : frames);
        }
        break;
    case PositionTracks:
        ResizeAll({ &m_positionBasePanCoarse, &m_positionBasePanFine, &m_positionBaseTiltCoarse,
                      &m_positionBaseTiltFine },
            frames);
        for (CEffectTrack& track : m_positionTracks)
            ResizeAll(
                { &track.panCoarse, &track.panFine, &track.tiltCoarse, &track.tiltFine }, frames);
        break;
    default:
        ResizeAll({ &m_curveBaseCoarse, &m_curveBaseFine }, frames);
        for (CEffectTrack& track : m_curveTracks)
            ResizeAll({ &track.coarse, &track.fine }, frames);
        break;
    }
}

void CEffectGenerator::Compute()
{
    if (!m_effect || m_computing || m_held)
        return;
    // Stops only a nested Compute: ApplyIntensity does not test this flag, because the gradient
    // and sequencer computations call it as their last step.
    m_computing = true;
    m_sourceStatus = MediaSource::Read;
    EffectKinds::Visit(*m_effect,
        EffectKinds::Overloaded { [this](CGradientEffect& gradient) { ComputeGradient(gradient); },
            [this](const CTrichroEffect& sequencer) { ComputeSequencer(sequencer); },
            [this](CCurveEffect& curve) { ComputeCurve(curve); },
            [this](const CPanTiltEffect& panTilt) { ComputePanTilt(panTilt); },
            [this](const CMatrixAnimEffect& anim) { ComputeMatrixAnim(anim); },
            [this](const CMatrixGifEffect& gif) { ComputeGif(gif.file); },
            [this](CMatrixMediaEffect& media) { ComputeMedia(media); },
            [this](const CMatrixTextEffect& text) { ComputeText(text); } });
    m_computing = false;
}

void CEffectGenerator::ApplyIntensity()
{
    const CColorEffect* effect = m_effect ? EffectKinds::AsColor(*m_effect) : nullptr;
    if (!effect || m_held)
        return;
    const int intensity = effect->intensity;
    const int saturation = effect->saturation;
    // Both factors are worked out once in double precision and kept in single precision; a
    // byte's result depends on its value alone, so each of the 256 is worked out once.
    const float intensityFactor = float(intensity / 100.0);
    // Saturation is an offset from 100 percent: 0 gives a factor of 1.0, 50 gives 1.5 and -100
    // gives 0.
    const float saturationFactor = float((saturation + 100) / 100.0);
    for (int v = 0; v < 256; ++v) {
        // Colour is dimmed in whole numbers before saturation scales it, while white takes
        // intensity alone. At intensity 50 and saturation 50, a colour byte of 101 becomes 50,
        // then 75; a white byte of 101 becomes 50. At intensity 100, a colour byte of 200 would
        // reach 300 and is held at 255.
        const qint64 dimmed = qint64(v) * intensity / 100;
        m_colorLevel[size_t(v)] = ClampByte(float(dimmed) * saturationFactor);
        m_whiteLevel[size_t(v)] = ClampByte(float(v) * intensityFactor);
    }
    if (m_colorsInBuffer)
        return; // OutputColor applies the levels
    const int channels = m_white ? 4 : 3;
    // Both tables map each byte to itself here, so copying whole arrays gives the same result as
    // the lookup.
    if (intensity == 100 && saturation == 0) {
        for (CEffectTrack& track : m_colorTracks) {
            for (int c = 0; c < channels; ++c)
                track.output[size_t(c)] = track.computed[size_t(c)];
        }
        return;
    }
    for (CEffectTrack& track : m_colorTracks) {
        for (int c = 0; c < channels; ++c) {
            const std::array<quint8, 256>& level = c == RgbwWhite ? m_whiteLevel : m_colorLevel;
            const quint8* in = track.computed[size_t(c)].data();
            quint8* out = track.output[size_t(c)].data();
            // The output is written up to the computed length without a check of its own; this
            // relies on ResizeTracks sizing both arrays together.
            const size_t frames = track.computed[size_t(c)].size();
            for (size_t f = 0; f < frames; ++f)
                out[f] = level[in[f]];
        }
    }
}

Rgbw CEffectGenerator::BufferColor(int track, int frame) const
{
    // OutputColor also sends tracks outside the list here, whatever the effect, and this test
    // turns them black.
    if (!m_colorsInBuffer || track < 0 || size_t(track) >= m_colorTracks.size())
        return {};
    const Rgbw* pixels = frame < m_frameCount ? m_frames.Frame(frame) : nullptr;
    if (!pixels || track >= m_frames.PixelCount())
        return {};
    const Rgbw& computed = pixels[track];
    // The levels are those of the last ApplyIntensity, so an intensity change shows without the
    // buffer's frames being computed again.
    return { m_colorLevel[computed[RgbwRed]], m_colorLevel[computed[RgbwGreen]],
        m_colorLevel[computed[RgbwBlue]], m_white ? m_whiteLevel[computed[RgbwWhite]] : quint8(0) };
}
