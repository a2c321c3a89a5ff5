/*
 * Shows a pan/tilt position on a pad and on coarse and, in 16-bit mode, fine sliders, keeps the
 * two in step and reports changes through posChanged. A slider change goes through SetFromSlider
 * to the pad and then through SetValues back to the sliders, while m_guard stops the echo of
 * values set by code. Without a generator the palette also has stored positions and a centre
 * button. With one it remakes or rebuilds the figure and previews it: StartPreview arms the
 * preview, and PreviewTick must then be called with the elapsed time to write the mixed positions
 * to the document and the pad.
 */
#include "effects/pantiltwnd.h"

#include "base/bvverify.h"
#include "base/clock.h"
#include "base/dmxbank.h"
#include "base/settings.h"
#include "base/uitext.h"
#include "controls/editeditemstate.h"
#include "controls/presetmodectrl.h"
#include "controls/sliderctrl.h"
#include "core/projectdoc.h"
#include "effects/effectgenerator.h"
#include "effects/effectlevels.h"
#include "effects/pantilteffect.h"
#include "effects/pantiltgrid.h"
#include "effects/pantiltshape.h"
#include "effects/pospreset.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int PresetSlots = 10;
constexpr int CenterText = 328; // "Center"
const QSize CenterSize(98, 24);
constexpr int DefaultTimePerPoint = TickMs;
constexpr int SetWidth = 372;
// The row of activation toggles under the sliders, with its spacing.
constexpr int TogglesRoom = 17;
// The least side of a compact palette's pad: its 16-bit sliders still show box and title.
constexpr int LeastPadSide = 176;

CSliderCtrl* Slider(const QString& title, QWidget* parent)
{
    auto* slider = new CSliderCtrl(title, parent);
    slider->SetRange(0, 255);
    return slider;
}

// Setting only a value that differs keeps an unchanged slider from signalling; a null control is
// passed over.
void SetShown(CSliderCtrl* control, int value)
{
    if (control && control->Value() != value)
        control->SetValue(value);
}

QVBoxLayout* Column(int spacing)
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

}

CPanTiltWnd::CPanTiltWnd(bool sixteenBit, CEffectGenerator* generator, QWidget* parent,
    CProjectDoc* document, CSettings* settings)
    : QWidget(parent)
    , m_sixteenBit(sixteenBit)
    , m_generator(generator)
    , m_document(document)
    , m_settings(settings)
{
    m_pad = new CPanTiltGrid(generator, this);
    m_panMode = new CPresetModeCtrl(this);
    m_tiltMode = new CPresetModeCtrl(this);
    m_panMode->setFixedWidth(48);
    m_tiltMode->setFixedWidth(48);

    m_outer = new QVBoxLayout(this);
    m_first = new QHBoxLayout;
    m_first->setContentsMargins(0, 0, 0, 0);
    m_first->addWidget(m_pad);
    QVBoxLayout* controls = Column(2);
    controls->addWidget(BuildSliders());
    auto* toggles = new QHBoxLayout;
    toggles->setSpacing(2);
    toggles->addWidget(m_panMode);
    toggles->addWidget(m_tiltMode);
    controls->addLayout(toggles);
    m_first->addLayout(controls);
    m_outer->addLayout(m_first);
    // The second row belongs only to a palette without a generator, so later code has to test
    // m_second, m_presets and m_center before using them.
    if (!generator) {
        m_second = new QHBoxLayout;
        m_second->setContentsMargins(0, 0, 0, 0);
        m_presets = new CPosPreset(PresetSlots, this);
        m_center = new QPushButton(this);
        m_second->addWidget(m_presets);
        m_second->addWidget(m_center);
        m_outer->addLayout(m_second);
        connect(m_center, &QPushButton::pressed, this, &CPanTiltWnd::OnCenter);
    }
    m_outer->addStretch();
    // Both rows must be in place by now: SetSpacing writes to them, and the FitSize call in
    // RetranslateUi measures the finished layout for the palette's width.
    SetSpacing(false);
    RetranslateUi();

    connect(m_pan, &CSliderCtrl::valueChanged, this, &CPanTiltWnd::OnPanValueChanged);
    connect(m_tilt, &CSliderCtrl::valueChanged, this, &CPanTiltWnd::OnTiltValueChanged);
    if (m_sixteenBit) {
        connect(m_panFineCtrl, &CSliderCtrl::valueChanged, this, &CPanTiltWnd::OnMPanValueChanged);
        connect(
            m_tiltFineCtrl, &CSliderCtrl::valueChanged, this, &CPanTiltWnd::OnMTiltValueChanged);
    }
    connect(m_panMode, &CPresetModeCtrl::modeChanged, this, &CPanTiltWnd::OnPanModeChanged);
    connect(m_tiltMode, &CPresetModeCtrl::modeChanged, this, &CPanTiltWnd::OnTiltModeChanged);
    HideModes();
    if (!generator)
        LoadPosPresets();
    else
        m_pad->NotifyPosition(true);
}

// In 8-bit mode this returns before the fine sliders are made, so code that touches them must
// check m_sixteenBit first.
QWidget* CPanTiltWnd::BuildSliders()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_pan = Slider(QStringLiteral("X"), box);
    m_tilt = Slider(QStringLiteral("Y"), box);
    if (!m_sixteenBit) {
        row->addWidget(m_pan);
        row->addWidget(m_tilt);
        return box;
    }
    m_panFineCtrl = Slider(QStringLiteral("µX"), box);
    m_tiltFineCtrl = Slider(QStringLiteral("µY"), box);
    QVBoxLayout* panColumn = Column(2);
    panColumn->addWidget(m_pan);
    panColumn->addWidget(m_panFineCtrl);
    QVBoxLayout* tiltColumn = Column(2);
    tiltColumn->addWidget(m_tilt);
    tiltColumn->addWidget(m_tiltFineCtrl);
    row->addLayout(panColumn);
    row->addLayout(tiltColumn);
    return box;
}

// The slider controls take the values with the guard set, so that their own change signals
// neither come back here nor report each value a second time.
void CPanTiltWnd::ShowValues(uchar pan, uchar tilt, uchar panFine, uchar tiltFine)
{
    // The old guard is put back at the end rather than cleared, so that a silent SetPosition is
    // still silent when SetValues tests the guard afterwards.
    const bool guard = m_guard;
    m_guard = true;
    SetShown(m_pan, pan);
    SetShown(m_tilt, tilt);
    if (m_sixteenBit) {
        // The fine bytes are kept here as well because the coarse slider handlers send them along
        // with their own new value.
        m_panFine = panFine;
        m_tiltFine = tiltFine;
        SetShown(m_panFineCtrl, panFine);
        SetShown(m_tiltFineCtrl, tiltFine);
    }
    m_guard = guard;
}

// A value set while a program with steps is edited makes pan and tilt part of it again.
void CPanTiltWnd::Report(uchar pan, uchar tilt, uchar panFine, uchar tiltFine)
{
    if (ModeTogglesActive()) {
        m_panMode->SetState(0);
        m_tiltMode->SetState(0);
    }
    emit posChanged(pan, tilt, panFine, tiltFine);
}

// Updates the sliders and reports only while the guard is clear; the pad is not moved, so callers
// that need it moved do that first.
void CPanTiltWnd::SetValues(uchar pan, uchar tilt, uchar panFine, uchar tiltFine)
{
    ShowValues(pan, tilt, panFine, tiltFine);
    if (!m_guard)
        Report(pan, tilt, panFine, tiltFine);
}

// Unlike SetValues this reports even when the guard was set, and leaves it cleared on return. The
// pad is not moved here either.
void CPanTiltWnd::SyncValues(uchar pan, uchar tilt, uchar panFine, uchar tiltFine)
{
    ShowValues(pan, tilt, panFine, tiltFine);
    m_guard = false;
    Report(pan, tilt, panFine, tiltFine);
}

// With silent set, pad and sliders change but SetValues sends no report. The guard ends cleared
// instead of restored, so a caller cannot rely on its own guard after this call.
void CPanTiltWnd::SetPosition(uchar pan, uchar tilt, uchar panFine, uchar tiltFine, bool silent)
{
    m_guard = silent;
    m_pad->SetValues(pan, tilt, panFine, tiltFine);
    SetValues(pan, tilt, panFine, tiltFine);
    m_guard = false;
}

void CPanTiltWnd::SetFromSlider(uchar pan, uchar tilt, uchar panFine, uchar tiltFine)
{
    // A slider control reports each change twice (spin box and slider): the second finds the
    // pad there already.
    if (m_guard || (pan * 256 + panFine == m_pad->Pan() && tilt * 256 + tiltFine == m_pad->Tilt()))
        return;
    // The pad moves before the sliders and the report, because the test above compares against the
    // pad. Coarse 128 with fine 64 is compared as 128 * 256 + 64 = 32832.
    m_pad->SetValues(pan, tilt, panFine, tiltFine);
    SetValues(pan, tilt, panFine, tiltFine);
}

void CPanTiltWnd::OnPanValueChanged(int value)
{
    // Only the pan coarse byte is new. The tilt coarse byte is the high byte of the pad's 16-bit
    // value, so 32832 >> 8 gives 128, and the fine bytes are the stored ones.
    SetFromSlider(uchar(value), uchar(m_pad->Tilt() >> 8), m_panFine, m_tiltFine);
}

void CPanTiltWnd::OnMPanValueChanged(int value)
{
    SetFromSlider(uchar(m_pad->Pan() >> 8), uchar(m_pad->Tilt() >> 8), uchar(value), m_tiltFine);
}

void CPanTiltWnd::OnTiltValueChanged(int value)
{
    SetFromSlider(uchar(m_pad->Pan() >> 8), uchar(value), m_panFine, m_tiltFine);
}

void CPanTiltWnd::OnMTiltValueChanged(int value)
{
    SetFromSlider(uchar(m_pad->Pan() >> 8), uchar(m_pad->Tilt() >> 8), m_panFine, uchar(value));
}

void CPanTiltWnd::OnCenter()
{
    // Clearing the guard first makes sure that the centre is reported. With 127 in all four bytes
    // each axis stands at 127 * 256 + 127 = 32639, just below the middle of the 16-bit range.
    m_guard = false;
    m_pad->SetValues(127, 127, 127, 127);
    SetValues(127, 127, 127, 127);
}

// Switching pan off sets it to zero on the pad and sliders under the guard, so that the sliders'
// signals do not come back as a new position; tilt keeps its value. The listener then gets
// modeChanged with axis 0.
void CPanTiltWnd::OnPanModeChanged(bool on)
{
    if (!on) {
        m_guard = true;
        m_pad->SetValue16(0, m_pad->Tilt());
        SetShown(m_pan, 0);
        if (m_sixteenBit) {
            // The stored byte must be cleared by hand: the guarded slider signal does not do it,
            // and the next coarse move would bring the old fine value back.
            m_panFine = 0;
            SetShown(m_panFineCtrl, 0);
        }
        m_guard = false;
    }
    emit modeChanged(0, on);
}

// The counterpart for tilt, sent as axis 1: pan keeps the value the pad holds.
void CPanTiltWnd::OnTiltModeChanged(bool on)
{
    if (!on) {
        m_guard = true;
        m_pad->SetValue16(m_pad->Pan(), 0);
        SetShown(m_tilt, 0);
        if (m_sixteenBit) {
            m_tiltFine = 0;
            SetShown(m_tiltFineCtrl, 0);
        }
        m_guard = false;
    }
    emit modeChanged(1, on);
}

void CPanTiltWnd::SetModes(int pan, int tilt)
{
    m_panMode->SetState(pan);
    m_tiltMode->SetState(tilt);
}

void CPanTiltWnd::SetSliderHeights(int coarse, int fine)
{
    m_pan->setFixedHeight(coarse);
    m_tilt->setFixedHeight(coarse);
    if (m_sixteenBit) {
        m_panFineCtrl->setFixedHeight(fine);
        m_tiltFineCtrl->setFixedHeight(fine);
    }
    m_pan->parentWidget()->updateGeometry(); // the palette is measured before the next layout pass
}

void CPanTiltWnd::HideModes()
{
    m_panMode->hide();
    m_tiltMode->hide();
    // FitSliders goes by this flag, so it must be set before the call. The toggles' isVisible
    // would not do, as it is false for a child whose window is not yet shown.
    m_modesShown = false;
    FitSliders();
}

void CPanTiltWnd::ShowModes()
{
    m_panMode->show();
    m_tiltMode->show();
    m_modesShown = true;
    FitSliders();
}

// The sliders as high as the pad beside them, less the toggles' row while it shows.
void CPanTiltWnd::FitSliders()
{
    // The pad's current height is the measure, so a change of its side has to come before this
    // call.
    const int column = m_pad->height() - (m_modesShown ? TogglesRoom : 0);
    if (!m_sixteenBit) {
        SetSliderHeights(column, column);
        return;
    }
    // The 2 is the spacing between the coarse and fine slider of a column, and the coarse one
    // takes the odd pixel. A column of 257 gives fine 127 and coarse 128, and 128 + 2 + 127 fills
    // it exactly.
    const int fine = (column - 2) / 2;
    SetSliderHeights(column - 2 - fine, fine);
}

// Where the room is short the palette keeps its controls whole rather than scrolled: tighter
// margins and spacing, and the pad (with the sliders beside it) as high as the room leaves it
// above the stored positions, narrower still where asked, down to the least side at which the
// sliders still show their boxes and titles.
void CPanTiltWnd::SetCompact(bool compact, int height, int narrower)
{
    // The block runs when the condition fails: a palette with a generator has no second row to
    // measure, and is left as it is.
    BV_VERIFY(!m_generator && m_second)
    {
        return;
    }
    m_compact = compact;
    // The new margins and spacing must be set before they are read back below to work out the room
    // left for the pad.
    SetSpacing(compact);
    int side = PanTiltPad::Size;
    if (compact) {
        const QMargins margins = m_outer->contentsMargins();
        const int around = margins.top() + margins.bottom() + m_outer->spacing()
            + m_second->minimumSize().height();
        // With 66 taken by margins, spacing and the second row, a height of 300 leaves 234, and
        // narrower = 20 makes that 214. A height of 240 leaves 174, which is raised to 176. The
        // upper bound is the full pad size, which must not be below LeastPadSide for the clamp to
        // be valid.
        side = std::clamp(std::min(height - around, side) - narrower, LeastPadSide, side);
    }
    // The order matters: the sliders take their height from the pad, and FitSize then measures the
    // layout with both changed.
    m_pad->SetSide(side);
    FitSliders();
    FitSize();
}

// A spacing of -1 on the second row hands the choice back to the widget style.
void CPanTiltWnd::SetSpacing(bool compact)
{
    const int margin = compact ? 2 : 6;
    m_outer->setContentsMargins(margin, margin, margin, margin);
    m_outer->setSpacing(compact ? 2 : 6);
    m_first->setSpacing(compact ? 2 : 6);
    if (m_second)
        m_second->setSpacing(compact ? 2 : -1);
}

// As set, the palette is 372 wide (wider where the font makes the sliders' boxes wider: at 372
// the right-hand slider was cut) and no lower than its controls; compact, as its controls.
void CPanTiltWnd::FitSize()
{
    // The total minimum includes the margins, so this must run again whenever spacing, slider
    // sizes or the button's text change.
    const int least = m_outer->totalMinimumSize().width();
    setFixedWidth(m_compact ? least : std::max(SetWidth, least));
    setMinimumHeight(m_compact ? 0 : (m_generator ? 266 : 300));
}

void CPanTiltWnd::RetranslateUi()
{
    if (m_center) {
        m_center->setText(UiText(CenterText));
        // As set, larger where the text needs it: a CJK text falls back to a font with a taller
        // line than the usual one.
        m_center->setFixedSize(CenterSize.expandedTo(m_center->sizeHint()));
    }
    FitSize();
}

void CPanTiltWnd::LoadPosPresets()
{
    if (m_generator || !m_presets || !m_settings)
        return;
    const auto& stored = m_settings->positionPresets;
    // The shorter of the two lists sets the limit: with 4 stored positions and 10 slots, slots 0
    // to 3 are filled and the others stay untouched.
    const int count = std::min(m_presets->Count(), int(stored.size()));
    for (int i = 0; i < count; ++i)
        m_presets->SetSlot(i, stored[size_t(i)].x(), stored[size_t(i)].y());
}

void CPanTiltWnd::ApplyPosition(uchar pan, uchar tilt, uchar panFine, uchar tiltFine)
{
    if (m_document)
        m_document->ApplyPosition(pan, tilt, panFine, tiltFine);
}

void CPanTiltWnd::SetTimePerPoint(int ms)
{
    // PreviewTick divides by this time, so zero or a negative value is replaced by the default.
    m_timePerPoint = ms > 0 ? ms : DefaultTimePerPoint;
}

void CPanTiltWnd::RestartPreview()
{
    m_currentPoint = 0;
    // An effect with a single frame has no frame 1; PreviewTick clamps the index before it is
    // used.
    m_nextPoint = 1;
    m_elapsed = 0;
}

// A preview already running is left alone, even when a restart is asked for. Otherwise it resumes
// where it stopped, unless the next frame no longer exists.
void CPanTiltWnd::StartPreview(bool restart)
{
    if (m_previewing || !m_generator)
        return;
    if (restart || m_nextPoint >= m_generator->FrameCount())
        RestartPreview();
    m_pad->SetPreviewMode(true);
    m_previewing = true;
}

void CPanTiltWnd::StopPreview()
{
    if (!m_previewing)
        return;
    // Frame indices and elapsed time are kept, which is what lets StartPreview(false) go on from
    // here.
    m_previewing = false;
    m_pad->SetPreviewMode(false);
}

void CPanTiltWnd::PreviewTick(int elapsedMs)
{
    if (!m_previewing || !m_generator)
        return;
    const int steps = m_generator->FrameCount();
    if (steps < 1)
        return;
    m_elapsed += std::max(0, elapsedMs);
    // One call moves on by at most one frame and drops the surplus time: at 40 ms per point, a
    // tick of 100 ms steps once and starts the new frame at 0. After the last frame the index
    // wraps, so with 4 frames current 3 has next 0.
    if (m_elapsed >= m_timePerPoint) {
        m_currentPoint = (m_currentPoint + 1) % steps;
        m_nextPoint = (m_currentPoint + 1) % steps;
        m_elapsed = 0;
    }
    // A frame count that shrank since the last tick.
    m_currentPoint = std::clamp(m_currentPoint, 0, steps - 1);
    m_nextPoint = std::clamp(m_nextPoint, 0, steps - 1);
    // The elapsed time was reset above if it had reached the time per point, so the fraction stays
    // below 1: 10 ms of 40 gives 0.25.
    WritePreview(double(m_elapsed) / m_timePerPoint);
}

// Every position track between its current and next frame, in 16 bits; the first track also
// moves the pad's marker.
void CPanTiltWnd::WritePreview(double t)
{
    // The casts need indices that are not negative, which the clamps in PreviewTick ensure.
    const size_t current = size_t(m_currentPoint), next = size_t(m_nextPoint);
    const CMix16 mix { float(t) };
    bool first = true;
    for (const CEffectTrack& track : m_generator->PositionTrackList()) {
        // A track is skipped without a fixture or when one of its four byte lists is too short for
        // either frame. At the wrap from frame 3 to frame 0 the larger index counts, so each list
        // needs at least 4 entries.
        if (!track.fixture || track.panCoarse.size() <= std::max(current, next)
            || track.panFine.size() <= std::max(current, next)
            || track.tiltCoarse.size() <= std::max(current, next)
            || track.tiltFine.size() <= std::max(current, next))
            continue;
        quint8 pan = 0, panFine = 0, tilt = 0, tiltFine = 0;
        // The next frame's bytes go in first and the current frame's second; the pan and tilt
        // calls must keep the same order.
        mix.Mix(track.panCoarse[next], track.panFine[next], track.panCoarse[current],
            track.panFine[current], &pan, &panFine);
        mix.Mix(track.tiltCoarse[next], track.tiltFine[next], track.tiltCoarse[current],
            track.tiltFine[current], &tilt, &tiltFine);
        if (m_document) {
            EffectLevels::WriteTrackPosition(m_document->edit(), track.fixture, track.beam,
                quint16(pan << 8 | panFine), quint16(tilt << 8 | tiltFine));
        }
        // The marker follows the first track that passed the checks above, not necessarily the
        // first in the list, and moves even without a document.
        if (first) {
            m_pad->SetPreviewPos(pan, tilt, panFine, tiltFine);
            first = false;
        }
    }
}

// MakeShape replaces the control points, so edits made to the figure by hand are lost. The pad is
// reloaded afterwards, and the preview restarts because its frame indices belonged to the old
// figure.
void CPanTiltWnd::RemakeShape()
{
    if (!m_generator)
        return;
    m_generator->PathGenerator().MakeShape();
    m_pad->ReloadPath();
    if (m_pad->EditMode() == CPanTiltGrid::MoveMode)
        m_pad->UpdateHandles();
    RestartPreview();
}

// Keeps the control points and recomputes only the steps between them, so a running preview can go
// on where it is.
void CPanTiltWnd::RebuildPath(bool restart)
{
    if (!m_generator)
        return;
    m_generator->PathGenerator().Rebuild();
    m_pad->ReloadPath();
    if (m_pad->EditMode() == CPanTiltGrid::MoveMode)
        m_pad->UpdateHandles();
    const CPanTiltEffect* effect = m_generator->PathGenerator().Effect();
    // Rebuild has already updated stepCount. If 4 points go from precision 10 to 5, the steps drop
    // from 40 to 20: a preview heading for step 25 restarts, one heading for step 12 continues.
    if (restart || !effect || m_nextPoint >= effect->stepCount)
        RestartPreview();
}
