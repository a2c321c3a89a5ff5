#pragma once
// The one generator of the effects window: it owns the effect being edited and turns it into
// value tracks, one per fixture, beam or matrix pixel, each holding one byte per frame.
//
// The effects window sets the tracks (SetTrackCount, SetTrackTarget), the editor binds its
// effect (SetEffect), then calls Compute after every parameter change and ApplyIntensity
// after an intensity or saturation change; previews and the step conversion read FrameCount
// and the tracks of the bound kind.

#include "effects/effect.h"
#include "effects/effecttrack.h"
#include "effects/steptable.h"

#include <memory>
#include <vector>

class CGradientEffect;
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
    // Deletes the bound effect and its tracks; the kind stays.
    void Clear();

    CEffect* Effect() const { return m_effect.get(); }
    int FrameCount() const { return m_frameCount; } // F
    int TrackCount() const { return m_trackCount; } // N
    int Rows() const { return m_rows; } // H
    int Columns() const { return m_columns; } // W
    int Kind() const { return m_kind; }
    bool White() const { return m_white != 0; }
    const std::vector<CEffectTrack>& ColorTrackList() const { return m_colorTracks; }
    const std::vector<CEffectTrack>& PositionTrackList() const { return m_positionTracks; }
    const std::vector<CEffectTrack>& CurveTrackList() const { return m_curveTracks; }
    const std::vector<CPatchFixture*>& TrackFixtures() const { return m_trackFixtures; }
    const std::vector<int>& TrackBeams() const { return m_trackBeams; }
    const CStepTable& StepTable() const { return m_stepTable; }

private:
    bool Bind(std::unique_ptr<CEffect> effect, int kind);
    std::vector<CEffectTrack>& TracksOfKind(int kind);
    void SetFrameCount(int frames);
    void ResizeTracks();

    void ComputeGradient(CGradientEffect& gradient);
    void ComputeDynamicGradient(CGradientEffect& gradient);
    void ComputeStaticGradient(const CGradientEffect& gradient);
    void ComputeSequencer(const CTrichroEffect& sequencer);
    // Every track takes one colour on one frame (white only when white tracks are computed).
    void SetTrackColor(CEffectTrack& track, int frame, const Rgbw& color);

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
    std::unique_ptr<CEffect> m_effect;
    quint8 m_busy = 0;
    CStepTable m_stepTable;
    // The curve sample generator, the pan/tilt figure and the matrix frame buffer join here
    // with their kinds' computations.
    std::vector<CEffectTrack> m_curveTracks;
    std::vector<CEffectTrack> m_colorTracks;
    std::vector<CEffectTrack> m_positionTracks;
    std::vector<CPatchFixture*> m_trackFixtures; // not owned: the document's fixtures
    std::vector<int> m_trackBeams;
};
