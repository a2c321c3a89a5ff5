/*
 * Lets the user shape a waveform per channel of the selected fixtures and previews it in the
 * document's edit bank. Construction goes in a fixed order: snapshot of the levels, row table,
 * effect with as many rows, controls, connections. An edit changes the current row's parameters
 * and has the generator compute that row, so code that works on another row must switch currentRow
 * first. PreviewTick plays the ticked rows from their computed tracks, and unticking a row puts
 * back the levels of the snapshot.
 */
#include "effects/curveeffectwnd.h"

#include "base/bvverify.h"
#include "base/clock.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/bvtimeedit.h"
#include "controls/sliderctrl.h"
#include "core/matrix.h"
#include "core/projectdoc.h"
#include "effects/curveeffect.h"
#include "effects/drawcurvectrl.h"
#include "effects/effectgenerator.h"
#include "profiles/patchfixture.h"
#include "profiles/profilechannel.h"
#include "profiles/projectprofile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int NewDuration = 10000;
constexpr int ShortestDuration = TickMs;
constexpr int RowHeight = 20;
const char* const RowProperty = "curveindex";

QGroupBox* Group(const QString& title, QLayout* content, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    group->setLayout(content);
    return group;
}

CSliderCtrl* Control(const char* title, int minimum, int maximum, int value, QWidget* parent)
{
    auto* control = new CSliderCtrl(QString::fromLatin1(title), parent);
    control->SetRange(minimum, maximum);
    control->SetValue(value);
    return control;
}

// Whether every selected fixture has the profile.
bool OneProfile(const CProjectDoc& document, const CProjectProfile* profile)
{
    // Profiles are compared by address, and a null fixture counts as a different one. An empty
    // selection gives true.
    for (const CPatchFixture* fixture : document.selectedFixtures()) {
        if (!fixture || fixture->Profile() != profile)
            return false;
    }
    return true;
}

bool SixteenBit(const CProfileChannel& channel)
{
    // The same test as in CCurveEffect::SetRowChannel, here asked of each target channel and not
    // of the row's own.
    return channel.Coarse() && channel.Partner();
}

}

CCurveEffectWnd::CCurveEffectWnd(const CEffectContext& context, QWidget* parent)
    : CEffectWnd(context, parent)
{
    // Taken before the preview writes anything, as RestoreLevel needs the levels from before the
    // effect.
    if (context.document)
        m_snapshot = context.document->edit();
    // Comes before BindEffect, which needs the number of rows and their channels to create the
    // effect.
    BuildCurveTable();
    BindEffect();
    // Without an effect the page gets no controls, since their handlers work on it, and the
    // document does not enter effect mode.
    BV_VERIFY(m_effect)
    {
        return;
    }
    BuildPage();
    // Connected only after the controls have their starting values, so that setting these does not
    // reach the handlers.
    ConnectControls();
    if (m_rowCount > 0)
        m_table->setCurrentCell(m_effect->currentRow, 0); // shows the row and ends busy
    if (context.document)
        context.document->EnterEffectMode();
}

void CCurveEffectWnd::BuildCurveTable()
{
    m_table = new QTableWidget(0, 2, this);
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_table->verticalHeader()->setMinimumSectionSize(RowHeight);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setMinimumSectionSize(16);
    const int nameWidth = Context().matrix ? 115 : 155;
    m_table->setColumnWidth(0, nameWidth);
    // Names and tick boxes side by side, without a scroll bar.
    m_table->setMinimumWidth(nameWidth + 40);

    const CProjectDoc* document = Context().document;
    const CProjectProfile* profile = document ? document->firstSelectedProfile() : nullptr;
    if (!profile)
        return;
    const auto& groups = document->selectionGroups();
    // Counts the rows really added: a null channel takes no number. The same number indexes the
    // table, m_rowChannels and the effect's rows, so the three must grow together.
    int row = 0;
    auto add = [&](CProfileChannel* channel) {
        if (channel)
            AddCurveRow(row++, channel);
    };
    if (groups[CProjectDoc::SelColor]) {
        // The first channel stands for its whole group; ChannelsOfRow later widens the row to all
        // such channels of a fixture. value(0) is null for an empty list, and add then skips it.
        add(profile->FirstColors().value(0));
        add(profile->SecondColors().value(0));
        add(profile->ThirdColors().value(0));
        if (profile->EveryGroupHasWhite())
            add(profile->Whites().value(0));
    }
    if (groups[CProjectDoc::SelPanTilt]) {
        add(profile->Pans().value(0));
        add(profile->Tilts().value(0));
    }
    // Preset channels are driven through the row's own channel object, which fits a fixture only
    // if it has this same profile.
    if (OneProfile(*document, profile)) {
        for (CProfileChannel* channel : profile->PresetChannels()) {
            // A fine channel gets no row of its own: the row of its coarse half writes both bytes.
            if (channel && !channel->Fine())
                add(channel);
        }
    }
}

void CCurveEffectWnd::AddCurveRow(int row, CProfileChannel* channel)
{
    m_table->insertRow(row);
    auto* name = new QTableWidgetItem(channel->Name());
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    m_table->setItem(row, 0, name);
    auto* box = new QCheckBox(m_table);
    // The boxes share one slot, which finds its row through this property. Rows are added at the
    // end, so the number stays right.
    box->setProperty(RowProperty, row);
    connect(box, &QCheckBox::stateChanged, this, &CCurveEffectWnd::OnCheckCurve);
    m_table->setCellWidget(row, 1, box);
    m_rowChannels.append(channel);
    ++m_rowCount;
}

QCheckBox* CCurveEffectWnd::RowBox(int row) const
{
    // The range is checked first, so a row outside the table gives null.
    return row >= 0 && row < m_rowCount ? qobject_cast<QCheckBox*>(m_table->cellWidget(row, 1))
                                        : nullptr;
}

void CCurveEffectWnd::BindEffect()
{
    const CEffectContext& context = Context();
    BV_VERIFY(context.generator)
    {
        return;
    }
    CEffectGenerator& generator = *context.generator;
    // Ownership of the effect passes to the generator and m_effect just refers to it. The effect
    // starts with its default precision, so the 10000 ms are split into 50 steps of 200 ms.
    m_effect = generator.SetEffect(
        std::make_unique<CCurveEffect>(generator.TrackCount(), false, m_rowCount, NewDuration),
        CEffectGenerator::CurveTracks);
    if (!m_effect)
        return;
    if (context.matrix) {
        // One track per cell of the matrix: the spread runs over its grid of cells.
        m_effect->matrixMode = 1;
        generator.SetGridSize(context.matrix->Rows(), context.matrix->Columns());
    }
    // The effect was made with m_rowCount rows, so every row number here exists in it. This also
    // decides which rows produce fine bytes.
    for (int row = 0; row < m_rowCount; ++row)
        m_effect->SetRowChannel(row, m_rowChannels[row]);
}

QWidget* CCurveEffectWnd::CurveGroup()
{
    // With no rows the controls are built from the default parameters instead of row 0, which
    // would not exist.
    const CCurveParams params = m_effect->rows.empty() ? CCurveParams() : *m_effect->rows[0];
    m_shapeBox = new QComboBox(this);
    // OnCurveChanged stores the index in this box as the row's shape, so the order of the texts
    // must follow CCurveParams::Shape.
    for (int text : { 213, 211, 212, 214 })
        m_shapeBox->addItem(UiText(text));
    m_shapeBox->setCurrentIndex(params.shape);
    m_drawing = new CDrawCurveCtrl(this);
    m_drawing->SetSegments(m_effect->steps);
    // Row 0 is drawn first; OnSelChanged hands over the samples of another row when it becomes
    // current.
    if (!m_effect->samples.empty())
        m_drawing->SetSamples(m_effect->samples[0]->data());
    m_ampliControl = Control("Ampli", 0, 510, params.amplitude, this);
    m_phaseControl = Control("Phase", 0, 100, params.phase, this);
    // The ratio is a float and the slider shows its whole part.
    m_ratioControl = Control("Ratio", 1, 100, int(params.ratio), this);
    m_offsetControl = Control("Offset", 0, 255, params.offset, this);
    auto* sliders = new QHBoxLayout;
    for (CSliderCtrl* control : { m_ampliControl, m_phaseControl, m_ratioControl, m_offsetControl })
        sliders->addWidget(control);
    auto* layout = new QVBoxLayout;
    layout->addWidget(m_shapeBox);
    layout->addWidget(m_drawing);
    layout->addLayout(sliders);
    return Group(UiText(Txt::Curve), layout, this);
}

void CCurveEffectWnd::BuildPage()
{
    const CCurveParams params = m_effect->rows.empty() ? CCurveParams() : *m_effect->rows[0];
    m_timeEdit = new CBVTimeEdit(this, false);
    const int duration = m_effect->duration;
    // Splits the milliseconds: 75250 becomes 1 minute, 15 seconds and 250 ms. QTime accepts
    // minutes from 0 to 59, so the duration must stay below one hour.
    m_timeEdit->SetTime(QTime(0, duration / 60000, (duration % 60000) / 1000, duration % 1000));
    auto* timeLayout = new QVBoxLayout;
    timeLayout->addWidget(m_timeEdit);
    m_phiControl = Control("Phi", 0, 100, params.phasing, this);
    m_precControl = Control("Prec.", 1, 4, m_effect->precision, this);

    auto* column = new QVBoxLayout;
    column->addWidget(Group(UiText(Txt::Duration), timeLayout, this));
    // The direction picker exists only for a matrix; the code that uses it elsewhere tests the
    // pointer first.
    if (Context().matrix) {
        m_directionPicker = new CFullDirectionCtrl(eFullDirection(params.direction), this);
        auto* phasing = new QVBoxLayout;
        phasing->addWidget(m_phiControl);
        phasing->addWidget(m_directionPicker);
        column->addWidget(Group(UiText(Txt::Phasing), phasing, this));
        auto* precision = new QVBoxLayout;
        precision->addWidget(m_precControl);
        column->addWidget(Group(UiText(Txt::Precision), precision, this));
    } else {
        auto* both = new QHBoxLayout;
        both->addWidget(m_phiControl);
        both->addWidget(m_precControl);
        column->addWidget(Group(
            UiText(Txt::Precision) + QStringLiteral(" / ") + UiText(Txt::Phasing), both, this));
    }
    column->addStretch();

    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(6);
    page->addWidget(m_table, 1);
    page->addWidget(CurveGroup());
    page->addLayout(column);
}

void CCurveEffectWnd::ConnectControls()
{
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &CCurveEffectWnd::OnSelChanged);
    connect(m_shapeBox, &QComboBox::currentIndexChanged, this, &CCurveEffectWnd::OnCurveChanged);
    connect(m_phiControl, &CSliderCtrl::valueChanged, this, &CCurveEffectWnd::OnPhiChanged);
    connect(m_precControl, &CSliderCtrl::valueChanged, this, &CCurveEffectWnd::OnPrecChanged);
    connect(m_ampliControl, &CSliderCtrl::valueChanged, this, &CCurveEffectWnd::OnAmpliChanged);
    connect(m_phaseControl, &CSliderCtrl::valueChanged, this, &CCurveEffectWnd::OnPhaseChanged);
    connect(m_ratioControl, &CSliderCtrl::valueChanged, this, &CCurveEffectWnd::OnRatioChanged);
    connect(m_offsetControl, &CSliderCtrl::valueChanged, this, &CCurveEffectWnd::OnOffsetChanged);
    connect(m_timeEdit, &CBVTimeEdit::timeChanged, this, &CCurveEffectWnd::OnTimeChanged);
    if (m_directionPicker) {
        connect(m_directionPicker, &CFullDirectionCtrl::dirChanged, this,
            &CCurveEffectWnd::OnDirectionChanged);
    }
}

// Puts the preview back at the start of the cycle, between frames 0 and 1. Without restart it does
// so only if the next frame lies beyond the frames there are now, so an edit normally leaves the
// running preview where it is.
void CCurveEffectWnd::ResetPreview(bool restart)
{
    if (restart || m_nextFrame >= Context().generator->FrameCount()) {
        m_currentFrame = 0;
        m_position = 0.0f;
        m_nextFrame = 1;
        m_elapsed = 0.0f;
    }
}

// Computes the current row. With repaint false neither the drawing nor the preview position
// changes, which lets UpdateAllCurves go through several rows and draw once at the end.
void CCurveEffectWnd::UpdateCurve(bool repaint, bool restart)
{
    // The generator computes the current row into its tracks and into the row's own.
    Context().generator->Compute();
    if (!repaint)
        return;
    m_drawing->Render();
    ResetPreview(restart);
}

void CCurveEffectWnd::UpdateAllCurves(bool restart)
{
    // The generator works on the current row, so each ticked row is made current in turn. The
    // user's row must be back before Render, as the drawing shows that one.
    const int current = m_effect->currentRow;
    for (int row = 0; row < m_rowCount; ++row) {
        if (!m_effect->checked.value(row))
            continue;
        m_effect->currentRow = row;
        UpdateCurve(false, false);
    }
    m_effect->currentRow = current;
    m_drawing->Render();
    ResetPreview(restart);
}

// Copies a row's parameters into the controls. The caller sets m_filling first; otherwise a
// control's change signal would be taken for an edit by the user and start a computation for each
// value.
void CCurveEffectWnd::ShowRow(int row)
{
    const CCurveParams& params = *m_effect->rows[size_t(row)];
    // The index is set only when it differs, so an unchanged shape leaves the box alone.
    if (m_shapeBox->currentIndex() != params.shape)
        m_shapeBox->setCurrentIndex(params.shape);
    m_phiControl->SetValue(params.phasing);
    m_ampliControl->SetValue(params.amplitude);
    m_phaseControl->SetValue(params.phase);
    m_ratioControl->SetValue(int(params.ratio));
    m_offsetControl->SetValue(params.offset);
    if (m_directionPicker)
        m_directionPicker->SetDirection(params.direction);
}

void CCurveEffectWnd::OnSelChanged()
{
    const int row = m_table->currentRow();
    // The table reports row -1 when nothing is current, and IsRow refuses it.
    if (!m_effect || !m_effect->IsRow(row))
        return;
    // Holds back the edit handlers and PreviewTick while the controls change over to the new row.
    m_filling = true;
    // Set before UpdateCurve below, which computes whichever row is current.
    m_effect->currentRow = row;
    ShowRow(row);
    // Hides the marker at its present place while the samples are exchanged; a ticked row gets it
    // back at 0 further down.
    m_drawing->ShowMarker(false, m_drawing->MarkerX());
    m_drawing->SetSamples(m_effect->samples[size_t(row)]->data());
    // Without tracks there is nothing computed to look at: compute the row for its drawing.
    const std::vector<CEffectTrack>& tracks = m_effect->RowTracks(row);
    // A row with computed tracks is just drawn again. This keeps its data and leaves the preview
    // position untouched, whereas the other branch computes and restarts the preview.
    if (!tracks.empty() && !tracks.front().coarse.empty())
        m_drawing->Render();
    else
        UpdateCurve(true, true);
    if (m_effect->checked.value(row))
        m_drawing->ShowMarker(true, 0);
    m_filling = false;
}

// Like the handlers of the sliders below, it ignores changes made by ShowRow, stores the value in
// the current row, and recomputes without restarting the preview. The current row must exist.
void CCurveEffectWnd::OnCurveChanged(int shape)
{
    if (m_filling)
        return;
    m_effect->rows[size_t(m_effect->currentRow)]->shape = shape;
    UpdateCurve(true, false);
}

void CCurveEffectWnd::OnPhiChanged(int value)
{
    if (m_filling)
        return;
    m_effect->rows[size_t(m_effect->currentRow)]->phasing = value;
    UpdateCurve(true, false);
}

void CCurveEffectWnd::OnAmpliChanged(int value)
{
    if (m_filling)
        return;
    m_effect->rows[size_t(m_effect->currentRow)]->amplitude = value;
    UpdateCurve(true, false);
}

void CCurveEffectWnd::OnPhaseChanged(int value)
{
    if (m_filling)
        return;
    m_effect->rows[size_t(m_effect->currentRow)]->phase = value;
    UpdateCurve(true, false);
}

void CCurveEffectWnd::OnRatioChanged(int value)
{
    if (m_filling)
        return;
    // The slider gives whole factors from 1 to 100; the field is a float because the ratio may be
    // adjusted to close the cycle.
    m_effect->rows[size_t(m_effect->currentRow)]->ratio = float(value);
    UpdateCurve(true, false);
}

void CCurveEffectWnd::OnOffsetChanged(int value)
{
    if (m_filling)
        return;
    m_effect->rows[size_t(m_effect->currentRow)]->offset = value;
    UpdateCurve(true, false);
}

// Precision belongs to the whole effect and not to a row, so the ticked rows are all computed
// again. The number of samples stays at 200; what changes is how many steps they are divided into.
void CCurveEffectWnd::OnPrecChanged(int value)
{
    if (m_filling)
        return;
    m_effect->SetPrecision(value);
    m_drawing->SetSegments(m_effect->steps);
    UpdateAllCurves(false);
}

void CCurveEffectWnd::OnTimeChanged(const QTime& time)
{
    if (m_filling)
        return;
    // Hours are not counted, which matches how BuildPage fills the field: 1 minute, 5 seconds and
    // 250 ms give 65250. The curves are not computed again, since PreviewTick reads the new step
    // time at its next call.
    const int duration = (time.minute() * 60 + time.second()) * 1000 + time.msec();
    // A cycle shorter than a tick cannot be played: it takes one tick.
    m_effect->SetDuration(std::max(duration, ShortestDuration));
}

void CCurveEffectWnd::OnDirectionChanged(eFullDirection direction)
{
    if (m_filling)
        return;
    CCurveParams& params = *m_effect->rows[size_t(m_effect->currentRow)];
    params.direction = direction;
    // A direction needs a lag between the cells to be seen.
    if (direction != FullCenter && params.phasing < 20) {
        params.phasing = 20;
        // Keeps the slider's change from reaching OnPhiChanged, which would compute the row a
        // first time before the call at the end does it again.
        m_filling = true;
        m_phiControl->SetValue(20);
        m_filling = false;
    }
    UpdateCurve(true, false);
}

void CCurveEffectWnd::OnCheckCurve(int state)
{
    const QVariant index = sender() ? sender()->property(RowProperty) : QVariant();
    // A call without a sender, or from one without the property, gives -1 and is dropped below.
    const int row = index.isValid() ? index.toInt() : -1;
    if (!m_effect || row < 0 || row >= m_rowCount)
        return;
    const bool checked = state == Qt::Checked;
    // Remembered before currentRow is switched, because the end of the method must know whether
    // the table still has to follow.
    const bool wasCurrent = row == m_effect->currentRow;
    if (!wasCurrent)
        m_effect->currentRow = row;
    if (!checked) {
        const CProfileChannel* rowChannel = m_rowChannels[row];
        // Puts back the levels from before the effect on the channels the preview wrote, fixture
        // by fixture. The row's tracks name the fixtures, and ChannelsOfRow gives the same targets
        // as in ApplyRow.
        for (const CEffectTrack& track : m_effect->RowTracks(row)) {
            if (!track.fixture || !rowChannel)
                continue;
            for (const CProfileChannel* channel : ChannelsOfRow(*track.fixture, *rowChannel))
                RestoreLevel(track.fixture, channel);
        }
    } else {
        // Computes the row before it is marked as ticked, so that the preview finds its tracks
        // filled when it starts to play them.
        UpdateCurve(true, false);
    }
    // Must come before setCurrentCell: the selection handler that this triggers reads the flag to
    // decide whether to show the marker.
    if (row < m_effect->checked.size())
        m_effect->checked[row] = checked;
    if (wasCurrent)
        m_drawing->ShowMarker(checked, checked ? 0 : m_drawing->MarkerX());
    else
        m_table->setCurrentCell(row, 0);
}

QList<const CProfileChannel*> CCurveEffectWnd::ChannelsOfRow(
    const CPatchFixture& fixture, const CProfileChannel& rowChannel)
{
    QList<const CProfileChannel*> channels;
    if (!fixture.Profile())
        return channels;
    const CProjectProfile& profile = *fixture.Profile();
    const QList<CProfileChannel*>* list = nullptr;
    // The row's channel may come from another profile than the fixture's, so colours, pan and tilt
    // are matched by kind. Red and cyan share the first colour list, green and magenta the second,
    // blue and yellow the third, which lets one row drive fixtures of both colour systems.
    switch (rowChannel.Type()) {
    case ChannelPan:
        list = &profile.Pans();
        break;
    case ChannelTilt:
        list = &profile.Tilts();
        break;
    case ChannelRed:
    case ChannelCyan:
        list = &profile.FirstColors();
        break;
    case ChannelGreen:
    case ChannelMagenta:
        list = &profile.SecondColors();
        break;
    case ChannelBlue:
    case ChannelYellow:
        list = &profile.ThirdColors();
        break;
    case ChannelWhite:
        list = &profile.Whites();
        break;
    default:
        // Other types have no list to search: the row's own channel is the target, as its fixtures
        // share one profile.
        channels.append(&rowChannel);
        return channels;
    }
    for (const CProfileChannel* channel : *list) {
        if (channel)
            channels.append(channel);
    }
    return channels;
}

// Moves the preview on by ms and writes the levels of the ticked rows. Between two steps the
// position stays and only the fraction t grows, so that levels glide from the current frame to the
// next. Nothing happens while the controls are being filled or when the step time is not above
// zero.
void CCurveEffectWnd::PreviewTick(int ms)
{
    if (m_filling || !m_effect)
        return;
    const int frames = Context().generator->FrameCount();
    const float stepTime = m_effect->stepTime;
    if (frames < 1 || !(stepTime > 0.0f) || m_effect->steps < 1)
        return;
    m_elapsed = float(m_elapsed + float(ms));
    if (m_elapsed >= stepTime) {
        // A late tick may cover several steps: 450 ms at 200 ms per step gives n = 2 and keeps 50
        // ms for the fraction.
        const int n = int(m_elapsed / stepTime);
        m_elapsed -= stepTime * float(n);
        // Frames to move: at 50 steps each step covers 200 / 50 = 4 samples, so n = 2 moves 8.
        const float advance
            = float(n) * float(float(CCurveEffect::SampleCount) / float(m_effect->steps));
        m_position = float(m_position + advance);
        // The cycle starts again at 0, without carrying over what went past the end.
        if (m_position >= float(frames))
            m_position = 0.0f;
        m_currentFrame = int(m_position);
        m_nextFrame = int(m_position + advance);
        // The last stretch of the cycle fades towards frame 0. With 200 frames, a position of 196
        // and an advance of 4 give 200, which becomes 0.
        if (m_nextFrame >= frames)
            m_nextFrame = 0;
    }
    // Whole steps were taken off above, so the fraction runs from 0 to just under 1.
    const float t = float(m_elapsed / stepTime);
    m_lastFraction = t;
    for (int row = 0; row < m_rowCount; ++row)
        ApplyRow(t, row, m_rowChannels[row]);
    // A next frame of 0 means the cycle is closing, and the marker must run on to the right edge
    // instead of back to the left. From frame 196 with t = 0.5 it stands at 198.
    const int next = m_nextFrame > 0 ? m_nextFrame : CCurveEffect::SampleCount;
    const int x = int(float(next - m_currentFrame) * t + float(m_currentFrame));
    // The marker is redrawn only when it has moved by a whole sample.
    if (m_drawing->IsMarkerShown() && x != m_drawing->MarkerX())
        m_drawing->ShowMarker(true, x);
}

void CCurveEffectWnd::ApplyRow(float t, int row, const CProfileChannel* channel)
{
    // Rows that are not ticked write nothing, so their channels keep the levels they have.
    if (!channel || !m_effect->checked.value(row) || !m_effect->IsRow(row))
        return;
    const bool fineBytes = m_effect->rows[size_t(row)]->fine != 0;
    for (const CEffectTrack& track : m_effect->RowTracks(row)) {
        if (!track.fixture)
            continue;
        // One track may write several channels, for example every pan channel of its fixture, all
        // with the same value.
        for (const CProfileChannel* target : ChannelsOfRow(*track.fixture, *channel))
            WriteInterpolated(t, track, target, fineBytes);
    }
}

void CCurveEffectWnd::WriteInterpolated(
    float t, const CEffectTrack& track, const CProfileChannel* channel, bool fineBytes)
{
    CProjectDoc* document = Context().document;
    if (!document || !channel || !track.fixture)
        return;
    CDmxBank& bank = document->edit();
    const CPatchFixture& fixture = *track.fixture;
    // A channel's index counts from the fixture's start address.
    const int address = fixture.Address() + channel->Index();
    const int current = m_currentFrame;
    const int next = m_nextFrame;
    if (SixteenBit(*channel) && fineBytes) {
        // The two bytes are joined before interpolating, as fading them apart would jump where the
        // coarse byte changes. From 1, 255 (511) to 2, 1 (513) at t = 0.5 the value is 512,
        // written as 2, 0; separate fades would give 1, 128.
        const int a = ByteAt(track.coarse, next) * 256 + ByteAt(track.fine, next);
        const int b = ByteAt(track.coarse, current) * 256 + ByteAt(track.fine, current);
        const int v = int(float(a) * t + float(b) * (1.0f - t));
        bank.Set(fixture.Universe(), address, quint8(v >> 8));
        bank.Set(
            fixture.Universe(), fixture.Address() + channel->Partner()->Index(), quint8(v & 255));
        return;
    }
    const float from = ByteAt(track.coarse, current);
    const float to = ByteAt(track.coarse, next);
    // Going from 100 to 200 at t = 0.25 writes 125; fractions are cut off.
    bank.Set(fixture.Universe(), address, quint8(from * (1.0f - t) + to * t));
    // Fine bytes exist only when the row's own channel is 16-bit: a 16-bit fixture in a
    // selection led by an 8-bit one moves in whole coarse steps, its fine channel at 0 as the
    // steps written on OK hold it.
    if (SixteenBit(*channel))
        bank.Set(fixture.Universe(), fixture.Address() + channel->Partner()->Index(), 0);
}

// Writes the snapshot's level back for one channel of a fixture. WriteInterpolated sets the fine
// half of a 16-bit channel as well, even when it only sets it to 0, so both halves have to be
// restored here.
void CCurveEffectWnd::RestoreLevel(const CPatchFixture* fixture, const CProfileChannel* channel)
{
    CProjectDoc* document = Context().document;
    if (!document || !fixture || !channel)
        return;
    CDmxBank& bank = document->edit();
    auto restore = [&](int index) {
        const int address = fixture->Address() + index;
        bank.Set(fixture->Universe(), address, m_snapshot.At(fixture->Universe(), address));
    };
    restore(channel->Index());
    if (SixteenBit(*channel))
        restore(channel->Partner()->Index());
}
