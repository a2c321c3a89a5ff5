#include "effects/effectsteps.h"

#include "core/matrix.h"
#include "core/patchfixturewriters.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "core/step.h"
#include "core/steparena.h"
#include "core/stepfixture.h"
#include "effects/effectgenerator.h"
#include "effects/effectkinds.h"
#include "effects/effectlevels.h"
#include "profiles/patchfixture.h"
#include "profiles/profilechannel.h"
#include "profiles/projectprofile.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace EffectSteps {

namespace {

    template <typename T> int IndexOf(const QList<T*>& list, const T* item)
    {
        for (int i = 0; i < list.size(); ++i) {
            if (list[i] == item)
                return i;
        }
        return -1;
    }

    // A grey on one dimmer, scaled into the range of its dimmer preset as the dimmer writers
    // scale DMX values.
    bool WriteDimmerGrey(const CPatchFixture& fixture, CStepFixture& record,
        const CProfileChannel* dimmer, quint8 grey)
    {
        const CProjectProfile& profile = *fixture.Profile();
        const int beamDimmer = IndexOf(profile.BeamDimmers(), dimmer);
        if (beamDimmer >= 0)
            return SetBeamDimmerDmxInStep(fixture, record, beamDimmer, grey);
        if (!fixture.Applies(dimmer))
            return false;
        const int master = IndexOf(profile.MasterDimmers(), dimmer);
        record.SetValue(dimmer->Index(),
            quint8(DimmerDmxToLevel(profile.MasterDimmerPresets().value(master), grey)));
        return true;
    }

    // How a colour track reaches its fixture's record.
    enum class EColorWrite {
        WholeFixture, // every colour group, or every dimmer scaled into its preset
        Beam, // the beam's colour group, or its dimmer scaled into its preset
        BeamDirect // the same, the grey written on the dimmer as it is
    };

    // A colour on one beam: on the beam's colour group, or in dimmer mode its grey on the
    // beam's dimmer; the group and the dimmer the preview plays the beam on.
    void WriteBeamColor(const CPatchFixture& fixture, CStepFixture& record, int beam,
        const Rgbw& color, bool dimmerMode, bool scaleDimmer)
    {
        const CProjectProfile& profile = *fixture.Profile();
        if (dimmerMode) {
            const CProfileChannel* dimmer = EffectLevels::DimmerOfBeam(profile, beam);
            if (dimmer && scaleDimmer)
                WriteDimmerGrey(fixture, record, dimmer, Grey(color));
            else if (dimmer && fixture.Applies(dimmer))
                record.SetValue(dimmer->Index(), Grey(color));
            return;
        }
        const int group = EffectLevels::ColorGroupOfBeam(profile, beam);
        if (group >= 0)
            SetGroupColorInStep(fixture, record, group, color[RgbwRed], color[RgbwGreen],
                color[RgbwBlue], color[RgbwWhite]);
    }

    // A colour on the whole fixture: every colour group, or in dimmer mode every dimmer (its
    // beam dimmers, else the dimmers of the whole fixture), where a selected beam uses it.
    void WriteFixtureColor(
        const CPatchFixture& fixture, CStepFixture& record, const Rgbw& color, bool dimmerMode)
    {
        const CProjectProfile& profile = *fixture.Profile();
        if (!dimmerMode) {
            SetColorInStep(fixture, record, color[RgbwRed], color[RgbwGreen], color[RgbwBlue],
                color[RgbwWhite]);
            return;
        }
        const QList<CProfileChannel*>& dimmers
            = profile.BeamDimmers().isEmpty() ? profile.MasterDimmers() : profile.BeamDimmers();
        for (const CProfileChannel* dimmer : dimmers)
            WriteDimmerGrey(fixture, record, dimmer, Grey(color));
    }

    void WriteEach(CStepFixture& record, const QList<CProfileChannel*>& channels, quint8 value)
    {
        for (const CProfileChannel* channel : channels) {
            if (channel)
                record.SetValue(channel->Index(), value);
        }
    }

    // A pan or tilt value on every pair of the fixture, the fine byte where the pair has a
    // fine channel.
    void WriteMovement(CStepFixture& record, const QList<CProfileChannel*>& coarse,
        const QList<CProfileChannel*>& fine, quint8 value, quint8 fineValue)
    {
        WriteEach(record, coarse, value);
        WriteEach(record, fine, fineValue);
    }

    // One curve row's value on one fixture, by the type of the row's channel: pan and tilt on
    // every pair, a colour on that component of every colour group, any other channel itself
    // (with its fine partner).
    void WriteCurveValue(const CPatchFixture& fixture, CStepFixture& record,
        const CProfileChannel& channel, quint8 value, quint8 fine)
    {
        const CProjectProfile& profile = *fixture.Profile();
        switch (channel.Type()) {
        case ChannelPan:
            WriteMovement(record, profile.Pans(), profile.PanFines(), value, fine);
            break;
        case ChannelTilt:
            WriteMovement(record, profile.Tilts(), profile.TiltFines(), value, fine);
            break;
        case ChannelRed:
        case ChannelCyan:
            WriteEach(record, profile.FirstColors(), value);
            break;
        case ChannelGreen:
        case ChannelMagenta:
            WriteEach(record, profile.SecondColors(), value);
            break;
        case ChannelBlue:
        case ChannelYellow:
            WriteEach(record, profile.ThirdColors(), value);
            break;
        case ChannelWhite:
            WriteEach(record, profile.Whites(), value);
            break;
        default:
            SetChannelInStep(fixture, record, channel.Index(), value);
            if (channel.Coarse() && channel.Partner())
                SetChannelInStep(fixture, record, channel.Partner()->Index(), fine);
            break;
        }
    }

    // The channels `from` drives become those `to` drives.
    void CopyActivation(const CScene& from, CScene& to)
    {
        const quint8* flags = from.Activation().Data();
        for (int u = 0; u < CDmxBank::UniverseCount; ++u)
            to.SetDrivenRange(u, 0, flags + u * CDmxBank::ChannelCount, CDmxBank::ChannelCount);
    }

}

// Where each fixture's record sits in a step. Every step of one conversion is made from
// the same selection, so its records follow the same fixtures in the same order: the
// positions are learnt once and only checked against each new step, which keeps a long
// effect on a large matrix linear in its pixels.
class CRecordIndex
{
public:
    // The step whose records Find looks up from now on.
    void Bind(const CStep& step)
    {
        m_records = &step.Records();
        if (!SameFixtures(*m_records))
            Learn(*m_records);
    }
    CStepFixture* Find(const CPatchFixture* fixture) const
    {
        const int at = m_positions.value(fixture, -1);
        return at >= 0 ? (*m_records)[at] : nullptr;
    }

private:
    bool SameFixtures(const QList<CStepFixture*>& records) const
    {
        if (size_t(records.size()) != m_fixtures.size())
            return false;
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (records[i]->Fixture() != m_fixtures[size_t(i)])
                return false;
        }
        return true;
    }
    void Learn(const QList<CStepFixture*>& records)
    {
        m_fixtures.clear();
        m_positions.clear();
        for (qsizetype i = 0; i < records.size(); ++i) {
            m_fixtures.push_back(records[i]->Fixture());
            // A fixture held twice is found at its first record, as a search would.
            if (!m_positions.contains(records[i]->Fixture()))
                m_positions.insert(records[i]->Fixture(), int(i));
        }
    }

    const QList<CStepFixture*>* m_records = nullptr; // the bound step's
    std::vector<const CPatchFixture*> m_fixtures;
    QHash<const CPatchFixture*, int> m_positions;
};

class CWriter
{
public:
    CWriter(const CEffectGenerator& generator, const CProjectDoc& doc, CScene& item, int index,
        const CMatrix* matrix, bool dimmerMode);

    int StepCount() const { return m_stepCount; }
    int BuiltSteps() const { return int(m_built.size()); }
    // Builds the next step; the records it holds.
    int BuildNext();
    int Land();

private:
    // The steps each kind makes, and how step i of them is written.
    void Plan();
    void Gradient(const CGradientEffect& gradient);
    void Sequencer(const CTrichroEffect& sequencer);
    void PanTilt(const CPanTiltEffect& panTilt);
    void Curve(const CCurveEffect& curve);
    void Matrix(const CMatrixColorEffect& effect);
    void PanTiltStep(int frame, int fade);
    void CurveStep(const CCurveEffect& curve, const CCurveStep& planned);
    // The colour tracks of frame k into a new step of those times.
    void ColorStep(int frame, int fade, int hold, const CMatrix* source, EColorWrite how);
    // A new step of those times after the previous one; the records looked up from now on
    // are its own. Every step starts as a copy of the first one captured, which is what a
    // capture of the unchanged edit bank would give.
    void NewStep(int fade, int hold, const CMatrix* source);
    // The fixture's record in the newest step when the track drives a fixture it holds.
    CStepFixture* RecordOf(const CEffectTrack& track) const;
    // On a matrix, the members with a selected beam are the selection; otherwise the
    // tracks and the records would not meet.
    bool MatrixIsTheSelection() const;

    const CEffectGenerator& m_generator;
    const CProjectDoc& m_doc;
    CScene& m_item;
    const int m_index;
    const CMatrix* m_matrix;
    const bool m_dimmerMode;
    // Stands for the item while the steps are built: the channels a program's records make
    // driven are marked here, and reach the item when the steps land.
    CScene m_scratch;
    std::unique_ptr<CStep> m_first; // the captured records every step starts from
    // The memory of every step, reserved at once from the first step's size; none for a few
    // megabytes of steps.
    std::shared_ptr<CStepArena> m_arena;
    std::vector<std::unique_ptr<CStep>> m_built;
    int m_stepCount = 0;
    std::function<void(int)> m_writeStep;
    QVector<CCurveStep> m_curvePlan;
    CRecordIndex m_records; // of the newest step
};

CWriter::CWriter(const CEffectGenerator& generator, const CProjectDoc& doc, CScene& item, int index,
    const CMatrix* matrix, bool dimmerMode)
    : m_generator(generator)
    , m_doc(doc)
    , m_item(item)
    , m_index(index)
    , m_matrix(matrix)
    , m_dimmerMode(dimmerMode)
    , m_scratch(QString(), item.IsProgram())
{
    if (item.IsProgram())
        CopyActivation(item, m_scratch);
    Plan();
    m_built.reserve(size_t(m_stepCount));
}

void CWriter::Plan()
{
    const CEffect* effect = m_generator.Effect();
    if (!effect || m_generator.FrameCount() < 1 || m_generator.TrackCount() < 1)
        return;
    // Every matrix kind writes its colour tracks the same way.
    EffectKinds::Visit(*effect,
        EffectKinds::Overloaded { [this](const CGradientEffect& gradient) { Gradient(gradient); },
            [this](const CTrichroEffect& sequencer) { Sequencer(sequencer); },
            [this](const CCurveEffect& curve) { Curve(curve); },
            [this](const CPanTiltEffect& panTilt) { PanTilt(panTilt); },
            [this](const CMatrixColorEffect& matrix) { Matrix(matrix); } });
}

int CWriter::BuildNext()
{
    if (BuiltSteps() >= m_stepCount)
        return 0;
    m_writeStep(BuiltSteps());
    return int(m_built.back()->Records().size());
}

int CWriter::Land()
{
    if (BuiltSteps() < m_stepCount || m_built.empty())
        return 0;
    if (m_item.IsProgram())
        CopyActivation(m_scratch, m_item);
    int at = std::clamp(m_index, 0, int(m_item.Steps().size()));
    for (std::unique_ptr<CStep>& step : m_built) {
        step->BindTo(&m_item);
        m_item.AdoptStep(at++, std::move(step));
    }
    const int landed = int(m_built.size());
    m_built.clear();
    m_stepCount = 0;
    return landed;
}

void CWriter::NewStep(int fade, int hold, const CMatrix* source)
{
    if (!m_first) {
        m_first = std::make_unique<CStep>(&m_scratch, 0, 0, source, m_doc);
        m_arena = CStepArena::Reserve(size_t(m_stepCount), m_first->CopyBytes());
    }
    auto step = std::make_unique<CStep>(*m_first, &m_scratch, m_arena);
    step->SetFade(std::max(fade, 0));
    step->SetHold(std::max(hold, 0));
    m_records.Bind(*step);
    m_built.push_back(std::move(step));
}

CStepFixture* CWriter::RecordOf(const CEffectTrack& track) const
{
    if (!track.fixture || !track.fixture->Profile())
        return nullptr;
    return m_records.Find(track.fixture);
}

bool CWriter::MatrixIsTheSelection() const
{
    if (!m_matrix)
        return true;
    int lit = 0;
    for (const CPatchFixture* member : m_matrix->Members())
        lit += member && CProjectDoc::AnySelected(member->BeamSelection()) ? 1 : 0;
    return lit == m_doc.selectedFixtures().size();
}

void CWriter::ColorStep(int frame, int fade, int hold, const CMatrix* source, EColorWrite how)
{
    NewStep(fade, hold, source);
    const std::vector<CEffectTrack>& tracks = m_generator.ColorTrackList();
    for (size_t j = 0; j < tracks.size(); ++j) {
        const CEffectTrack& track = tracks[j];
        CStepFixture* record = RecordOf(track);
        if (!record)
            continue;
        const Rgbw color = m_generator.OutputColor(int(j), frame);
        if (how == EColorWrite::WholeFixture)
            WriteFixtureColor(*track.fixture, *record, color, m_dimmerMode);
        else
            WriteBeamColor(
                *track.fixture, *record, track.beam, color, m_dimmerMode, how == EColorWrite::Beam);
    }
}

// One track per selected fixture, or per cell of the selected matrix: each fixture takes its
// own track's colour on all its groups.
void CWriter::Gradient(const CGradientEffect& gradient)
{
    if (!gradient.dynamic) {
        m_stepCount = 1;
        m_writeStep = [this, &gradient](int) {
            ColorStep(0, 0, gradient.totalTime, nullptr, EColorWrite::WholeFixture);
        };
        return;
    }
    m_stepCount = m_generator.FrameCount();
    m_writeStep = [this, &gradient](int k) {
        ColorStep(k, gradient.stepTimes.value(k), 0, nullptr, EColorWrite::WholeFixture);
    };
}

// One track per selected beam, or per pixel of the selected matrix.
void CWriter::Sequencer(const CTrichroEffect& sequencer)
{
    if (!MatrixIsTheSelection())
        return;
    m_stepCount = m_generator.FrameCount();
    m_writeStep = [this, period = sequencer.period](
                      int k) { ColorStep(k, period, 0, nullptr, EColorWrite::Beam); };
}

// One track per selected beam: each moves the beam's pan/tilt pair.
void CWriter::PanTilt(const CPanTiltEffect& panTilt)
{
    m_stepCount = m_generator.FrameCount();
    m_writeStep = [this, fade = panTilt.timePerStep](int k) { PanTiltStep(k, fade); };
}

void CWriter::PanTiltStep(int frame, int fade)
{
    NewStep(fade, 0, nullptr);
    for (const CEffectTrack& track : m_generator.PositionTrackList()) {
        CStepFixture* record = RecordOf(track);
        const int pair
            = record ? EffectLevels::PanTiltPairOfBeam(*track.fixture->Profile(), track.beam) : -1;
        if (pair >= 0)
            SetPairPanTiltInStep(*track.fixture, *record, pair, ByteAt(track.panCoarse, frame),
                ByteAt(track.tiltCoarse, frame), ByteAt(track.panFine, frame),
                ByteAt(track.tiltFine, frame));
    }
}

// One step where the curve's step times add up to a whole tick, showing the sample the step
// stands at; every ticked row writes its own track of each fixture.
void CWriter::Curve(const CCurveEffect& curve)
{
    if (!MatrixIsTheSelection())
        return;
    m_curvePlan = curve.PlanSteps();
    m_stepCount = int(m_curvePlan.size());
    m_writeStep = [this, &curve](int i) { CurveStep(curve, m_curvePlan[i]); };
}

void CWriter::CurveStep(const CCurveEffect& curve, const CCurveStep& planned)
{
    NewStep(planned.fade, 0, nullptr);
    for (int row = 0; row < int(curve.rows.size()); ++row) {
        const CProfileChannel* channel = curve.RowChannel(row);
        if (!channel || !curve.checked.value(row))
            continue;
        for (const CEffectTrack& track : curve.RowTracks(row)) {
            CStepFixture* record = RecordOf(track);
            if (record)
                WriteCurveValue(*track.fixture, *record, *channel,
                    ByteAt(track.coarse, planned.sample), ByteAt(track.fine, planned.sample));
        }
    }
}

// One track per pixel of the matrix: a record per member with a selected beam; a grey goes
// on the dimmer as it is.
void CWriter::Matrix(const CMatrixColorEffect& effect)
{
    m_stepCount = m_generator.FrameCount();
    m_writeStep = [this, stepTime = effect.stepTime](
                      int k) { ColorStep(k, stepTime, 0, m_matrix, EColorWrite::BeamDirect); };
}

CConversion::CConversion(const CEffectGenerator& generator, const CProjectDoc& doc, CScene& item,
    int index, const CMatrix* matrix, bool dimmerMode)
    : m_writer(std::make_unique<CWriter>(generator, doc, item, index, matrix, dimmerMode))
{
}

CConversion::~CConversion() = default;

int CConversion::StepCount() const
{
    return m_writer->StepCount();
}

int CConversion::BuiltSteps() const
{
    return m_writer->BuiltSteps();
}

bool CConversion::Advance(int records)
{
    int built = 0;
    // A step without records still counts, so that every call makes progress.
    while (!Finished() && built < records)
        built += std::max(m_writer->BuildNext(), 1);
    return Finished();
}

int CConversion::Land()
{
    return m_writer->Land();
}

int InsertionIndex(const CScene& item)
{
    const int current = item.CurrentStep() ? int(item.Steps().indexOf(item.CurrentStep())) : -1;
    return current >= 0 ? current + 1 : int(item.Steps().size());
}

int Write(const CEffectGenerator& generator, const CProjectDoc& doc, CScene& item, int index,
    const CMatrix* matrix, bool dimmerMode)
{
    CConversion conversion(generator, doc, item, index, matrix, dimmerMode);
    conversion.Advance(std::numeric_limits<int>::max());
    return conversion.Land();
}

quint8 Grey(const Rgbw& color)
{
    return quint8((int(color[RgbwRed]) + color[RgbwGreen] + color[RgbwBlue]) / 3);
}

}
