#pragma once
// The curve effect: single channels of the selected fixtures (a colour, pan, tilt, a dimmer or
// any channel of their common profile) driven by a periodic waveform, one curve row per
// channel. A row's waveform is 200 samples of 16-bit values; the effect's precision decides how
// many steps of that cycle become scene steps and how long each lasts.

#include "effects/effect.h"
#include "effects/effecttrack.h"

#include <QList>
#include <QVector>

#include <array>
#include <memory>
#include <vector>

class CPatchFixture;
class CProfileChannel;

// The waveform of one curve row and how it spreads over the fixtures.
struct CCurveParams
{
    enum Shape { Sine = 0, Square = 1, Triangle = 2, Pulse = 3 };

    int shape = Sine;
    int phasing = 0; // percent of the cycle by which consecutive tracks lag
    int direction = 0; // on a matrix: 0 none, 1..8 the direction of the spread
    int amplitude = 255; // 0..510
    int phase = 0; // start of the waveform, 0..100
    int offset = 127; // vertical position, 0..255
    float ratio = 5.0f; // frequency factor, rewritten so that the cycle closes
    quint8 fine = 0; // the row's channel is the coarse half of a 16-bit pair
};

using CCurveSamples = std::array<quint32, 200>;

// A scene step made from the curve: its fade and the sample it shows.
struct CCurveStep
{
    int fade = 0;
    int sample = 0;
};

class CCurveEffect : public CEffect
{
public:
    static constexpr int SampleCount = 200;

    CCurveEffect(int count, bool sixteenBit, int rowCount, int duration);

    // Precision 1, 2, 3 selects 25, 50, 100 steps, anything else 200; the step time follows.
    void SetPrecision(int precision);
    // A new cycle length; the step time follows, the steps stay.
    void SetDuration(int ms);
    // The scene steps one cycle gives: a step is made once the accumulated step time reaches a
    // whole 40 ms tick, the time of the steps skipped before it carried into its fade.
    QVector<CCurveStep> PlanSteps() const;

    // One curve track per generator track in every row, each driving the fixture and beam of
    // that generator track; the generator calls it when it binds the effect.
    void MakeRowTracks(const std::vector<CPatchFixture*>& fixtures, const std::vector<int>& beams);
    // Row `row` drives `channel` (not owned); the row produces fine bytes when the channel is
    // the coarse half of a 16-bit pair. False for a row that does not exist.
    bool SetRowChannel(int row, CProfileChannel* channel);
    // The row's channel, null when none is set.
    CProfileChannel* RowChannel(int row) const;
    // The tracks of a row, empty for a row that does not exist.
    const std::vector<CEffectTrack>& RowTracks(int row) const;
    bool IsRow(int row) const { return row >= 0 && row < int(rows.size()); }

    int duration; // ms of one cycle of 200 samples
    int precision = 2;
    int steps = 50;
    int currentRow = 0;
    float stepTime = 0; // ms per step: duration / steps
    quint8 matrixMode = 0; // the effect runs on one LED matrix
    std::vector<std::unique_ptr<CCurveParams>> rows;
    QList<bool> checked; // per row: previewed and turned into steps
    std::vector<std::unique_ptr<CCurveSamples>> samples; // per row
    QList<CProfileChannel*> rowChannels; // per row; not owned: the project's profiles hold them
    // Per row, per generator track: the row's coarse and fine bytes for that track, as the
    // generator computed them when the row was last the current row.
    std::vector<std::vector<CEffectTrack>> rowTracks;
};
