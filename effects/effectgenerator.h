#pragma once
// The one generator of the effects window: it owns the effect being edited and turns it into
// value tracks, one per fixture, beam or matrix pixel, each holding one byte per frame.
//
// The effects window sets the tracks (SetTrackCount, SetTrackTarget), the editor binds its
// effect (SetEffect), then calls Compute after every parameter change and ApplyIntensity
// after an intensity or saturation change; previews and the step conversion read FrameCount
// and the tracks of the bound kind, the colours through OutputColor.

#include "effects/curvegenerator.h"
#include "effects/effect.h"
#include "effects/effecttrack.h"
#include "effects/matrixframes.h"
#include "effects/mediasource.h"
#include "effects/pantiltshape.h"
#include "effects/rgbw.h"
#include "effects/steptable.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CCurveEffect;
class CGradientEffect;
class CMatrixAnimEffect;
class CMatrixMediaEffect;
class CMatrixTextEffect;
class CPanTiltEffect;
class CTrichroEffect;

class CEffectGenerator
{
public:
    // Track kinds: what the tracks of a bound effect hold.
    enum TrackKind { CurveTracks = 0, ColorTracks = 1, PositionTracks = 2 };

    CEffectGenerator();
    ~CEffectGenerator();
    CEffectGenerator(const CEffectGenerator&) = delete;
    CEffectGenerator& operator=(const CEffectGenerator&) = delete;

    // N tracks, each driving nothing yet. Deletes the bound effect first: its tracks were
    // built for the old count.
    void SetTrackCount(int count);
    // Track i drives the fixture (not owned) and beam. An index outside the tracks, as a
    // matrix cell off the grid gives, is skipped: false.
    bool SetTrackTarget(int track, CPatchFixture* fixture, int beam);
    // The matrix grid the tracks lie on (the sequencer on a matrix sets it; the matrix kinds
    // bring their own).
    void SetGridSize(int rows, int columns);

    // Binds the effect and takes it over. An effect whose count is not the track count is
    // refused: nothing changes, the effect is deleted and the result is null. Otherwise the
    // result is the effect, for its editor to change (owned here until another effect is bound,
    // Clear or destruction). kind: a TrackKind; any value other than 1 and 2 means curve tracks.
    template <class T> T* SetEffect(std::unique_ptr<T> effect, int kind)
    {
        T* bound = effect.get();
        return Bind(std::unique_ptr<CEffect>(std::move(effect)), kind) ? bound : nullptr;
    }
    // Recomputes every track of the bound effect. A call made while a computation runs does
    // nothing.
    void Compute();
    // Output colour tracks from the computed ones by the effect's intensity and saturation.
    void ApplyIntensity();
    // While OK turns the tracks into steps a slice at a time, a late computation (a file read
    // ahead that arrives) must leave them as they are: held, Compute and ApplyIntensity do
    // nothing.
    void SetHeld(bool held) { m_held = held; }
    // Deletes the bound effect and its tracks; the kind stays.
    void Clear();

    CEffect* Effect() const { return m_effect.get(); }
    int FrameCount() const { return m_frameCount; } // F
    int TrackCount() const { return m_trackCount; } // N
    int Rows() const { return m_rows; } // H
    int Columns() const { return m_columns; } // W
    int Kind() const { return m_kind; }
    bool White() const { return m_white != 0; }
    // The colour tracks. Those of a text hold no frames: its colours are OutputColor's.
    const std::vector<CEffectTrack>& ColorTrackList() const { return m_colorTracks; }
    // Colour track j on frame f after intensity and saturation, as the previews show it and
    // OK writes it; black outside the tracks and their frames. A text's frame is made from the
    // frame buffer when asked for, so that one frame read for every track is made once.
    Rgbw OutputColor(int track, int frame) const
    {
        if (m_colorsInBuffer || track < 0 || size_t(track) >= m_colorTracks.size())
            return BufferColor(track, frame);
        const std::array<CByteTrack, 4>& bytes = m_colorTracks[size_t(track)].output;
        return { ByteAt(bytes[RgbwRed], frame), ByteAt(bytes[RgbwGreen], frame),
            ByteAt(bytes[RgbwBlue], frame), ByteAt(bytes[RgbwWhite], frame) };
    }
    const std::vector<CEffectTrack>& PositionTrackList() const { return m_positionTracks; }
    const std::vector<CEffectTrack>& CurveTrackList() const { return m_curveTracks; }
    const std::vector<CPatchFixture*>& TrackFixtures() const { return m_trackFixtures; }
    const std::vector<int>& TrackBeams() const { return m_trackBeams; }
    const CStepTable& StepTable() const { return m_stepTable; }
    // What the last computation of a GIF, picture or video made of its source: anything but
    // Read leaves no frames (F = 0), so that OK writes nothing the editor did not show; the
    // editor tells the user why. Read for the kinds that take no file.
    MediaSource::Status LastSourceStatus() const { return m_sourceStatus; }
    // The engines, for the editors that draw or edit what they hold: the pan/tilt figure is
    // bound to the pan/tilt effect while it is the generator's; the frame buffer holds the
    // matrix animation or text frames of the last computation.
    CPanTiltShape& PathGenerator() { return m_pathGenerator; }
    const CMatrixFrames& FrameBuffer() const { return m_frames; }
    CMatrixFrames& FrameBuffer() { return m_frames; }
    const CCurveGenerator& CurveGenerator() const { return m_curveGenerator; }

private:
    bool Bind(std::unique_ptr<CEffect> effect, int kind);
    // OutputColor of a text, whose frames the frame buffer makes; black outside the tracks.
    Rgbw BufferColor(int track, int frame) const;
    std::vector<CEffectTrack>& TracksOfKind(int kind);
    void SetFrameCount(int frames);
    void ResizeTracks();

    void ComputeGradient(CGradientEffect& gradient);
    void ComputeDynamicGradient(CGradientEffect& gradient);
    void ComputeStaticGradient(const CGradientEffect& gradient);
    void ComputeSequencer(const CTrichroEffect& sequencer);
    // Every track takes one colour on one frame (white only when white tracks are computed).
    void SetTrackColor(CEffectTrack& track, int frame, const Rgbw& color);

    void ComputeCurve(CCurveEffect& curve);
    void SpreadCurve(CCurveEffect& curve, int row);
    void ComputePanTilt(const CPanTiltEffect& panTilt);
    void ComputeMatrixAnim(const CMatrixAnimEffect& anim);
    // The text's frames stay in the frame buffer, made one at a time when read.
    void ComputeText(const CMatrixTextEffect& text);
    void ComputeGif(const QString& file);
    void ComputeMedia(CMatrixMediaEffect& media);
    // The frame buffer's frames into the colour tracks: pixel (x, y) of frame f is frame f of
    // track y x W + x. Nothing happens for an empty buffer.
    void CopyFrameBuffer();
    // Pictures of W x H into the colour tracks, white 0; a picture of another size leaves its
    // frame dark.
    void CopyPictures(const QList<QImage>& pictures);
    // One picture's pixels as W x H cells, white 0; all dark for a picture that does not fit.
    void PictureCells(const QImage& picture, Rgbw* cells) const;
    // No frames: what a source that could not be used leaves.
    void DropFrames(MediaSource::Status status);
    // Copies rows `from` to from + rows - 1 of cells into the colour tracks: cell j of row f is
    // frame f of track j (red, green, blue; white when white tracks are computed).
    void CopyCellRows(
        int from, int rows, size_t cells, const std::function<const Rgbw*(int)>& rowOf);

    // The curve computed once, before it is spread over the tracks.
    CByteTrack m_curveBaseCoarse, m_curveBaseFine;
    // The pan/tilt figure computed once, before the phase is applied.
    CByteTrack m_positionBasePanCoarse, m_positionBasePanFine;
    CByteTrack m_positionBaseTiltCoarse, m_positionBaseTiltFine;
    int m_frameCount = 0;
    int m_trackCount = 0;
    int m_rows = 0;
    int m_columns = 0;
    int m_kind = ColorTracks;
    quint8 m_white = 0;
    // The colour tracks are read from the frame buffer (a text) and hold no frames.
    bool m_colorsInBuffer = false;
    // The output level of every computed byte, for the colour channels and for white.
    std::array<quint8, 256> m_colorLevel {};
    std::array<quint8, 256> m_whiteLevel {};
    std::unique_ptr<CEffect> m_effect;
    bool m_computing = false; // a Compute asked for from within Compute is dropped
    bool m_held = false;
    CStepTable m_stepTable;
    CCurveGenerator m_curveGenerator;
    CPanTiltShape m_pathGenerator;
    CMatrixFrames m_frames;
    MediaSource::Status m_sourceStatus = MediaSource::Read;
    std::vector<CEffectTrack> m_curveTracks;
    std::vector<CEffectTrack> m_colorTracks;
    std::vector<CEffectTrack> m_positionTracks;
    std::vector<CPatchFixture*> m_trackFixtures; // not owned: the document's fixtures
    std::vector<int> m_trackBeams;
};
