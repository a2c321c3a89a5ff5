/*
 * Builds the page that edits a pan/tilt figure and previews it on a pad. The constructor gives the
 * generator a new effect and keeps a pointer to it; the handlers write their settings straight
 * into that effect. A finished edit goes through Changed(), which recomputes the frames at once
 * during a preview and otherwise marks them stale, so that Play() computes them before it starts.
 * The start step is derived from the pad's start point, so it is worked out again when the pad or
 * the precision changes.
 */
#include "effects/pantilteffectwnd.h"

#include "base/bvverify.h"
#include "base/clock.h"
#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/bvtimeedit.h"
#include "controls/sliderctrl.h"
#include "core/projectdoc.h"
#include "effects/effectgenerator.h"
#include "effects/framespread.h"
#include "effects/pantilteffect.h"
#include "effects/pantiltgrid.h"
#include "effects/pantiltwnd.h"

#include <QActionGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// UI strings.
constexpr int StepText = 29;
constexpr int DurationText = Txt::Duration;
constexpr int AddText = Txt::Add;
constexpr int RemoveText = Txt::Remove;
constexpr int PlayText = Txt::Play;
constexpr int DefaultText = Txt::Default;
constexpr int RandomText = 121;
constexpr int LinesText = 122;
constexpr int CurvesText = 123;
constexpr int TypeText = 124;
constexpr int PhasingText = Txt::Phasing;
constexpr int TotalText = 128;
constexpr int MoveText = 129;
constexpr int DirectionText = 130;
constexpr int StartText = 131;
constexpr int PrecisionText = Txt::Precision;

// What an entered step time of zero becomes: one tick.
constexpr int ShortestStepMs = TickMs;
// The duration group holds two labels and two editors.
constexpr int DurationHeight = 120;

QIcon Icon(const char* name)
{
    return QIcon(QStringLiteral(":/BVProject/Images/Icons/%1.png").arg(QLatin1String(name)));
}

// A kind that is neither lines nor curves gets the random title, the same fallback as in
// ShapeButton().
int ShapeTitle(int kind)
{
    return kind == CPanTiltEffect::Lines ? LinesText
        : kind == CPanTiltEffect::Curves ? CurvesText
                                         : RandomText;
}

// QTime wraps at midnight, so this holds for less than 24 hours: 65000 ms gives 00:01:05.000,
// while 86400000 ms would show as zero.
QTime TimeOfMs(int ms)
{
    return QTime(0, 0).addMSecs(ms);
}

}

CPanTiltEffectWnd::CPanTiltEffectWnd(const CEffectContext& context, QWidget* parent)
    : CEffectWnd(context, parent)
{
    // The block runs when the check fails: without a generator nothing can hold the effect, and
    // the page stays empty.
    BV_VERIFY(context.generator)
    {
        return;
    }
    // Without a document the effect is made without 16-bit precision.
    const bool fine
        = context.document && context.document->selectionGroups()[CProjectDoc::Sel16Bit];
    // Ownership goes to the generator. This comes before the actions, the pad and the groups are
    // made, because all of them read their first values from m_effect.
    m_effect = context.generator->SetEffect(
        std::make_unique<CPanTiltEffect>(context.generator->TrackCount(), fine),
        CEffectGenerator::PositionTracks);
    BV_VERIFY(m_effect)
    {
        return;
    }
    CreateActions();
    m_panTilt
        = new CPanTiltWnd(m_effect->sixteenBit != 0, context.generator, this, context.document);
    m_panTilt->SetTimePerPoint(m_effect->timePerStep);
    connect(m_panTilt, &CPanTiltWnd::posChanged, this, &CPanTiltEffectWnd::OnPanTiltChanged);

    auto* settings = new QVBoxLayout;
    settings->setSpacing(4);
    settings->addWidget(DurationGroup());
    settings->addWidget(ShapeGroup());
    settings->addStretch();
    m_padColumn = new QVBoxLayout;
    m_padColumn->setSpacing(0);
    m_padColumn->addWidget(CreateToolBar());
    m_padColumn->addWidget(m_panTilt);
    m_padColumn->addStretch();
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(6);
    page->addLayout(settings);
    page->addLayout(m_padColumn);
    page->addStretch();
    // DurationGroup() leaves the total label empty; it is filled here for the first time.
    UpdateTotalTime();
    // The early returns above never get here, so the document changes mode only for a page that
    // was fully built.
    if (context.document)
        context.document->EnterEffectMode();
}

void CPanTiltEffectWnd::CreateActions()
{
    m_play = new QAction(Icon("Play"), UiText(PlayText), this);
    m_play->setCheckable(true);
    connect(m_play, &QAction::triggered, this, &CPanTiltEffectWnd::Play);
    m_direction = new QAction(UiText(DirectionText), this);
    connect(m_direction, &QAction::triggered, this, &CPanTiltEffectWnd::SwitchDirection);
    ShowDirection();

    // The rows must stand in the order of the CPanTiltGrid mode values, because CheckMode() uses
    // such a value as the index into m_modes.
    const struct
    {
        const char* icon;
        int text;
        void (CPanTiltEffectWnd::*slot)();
    } modes[] = { { "DefaultMode", DefaultText, &CPanTiltEffectWnd::DefaultMode },
        { "StartMode", StartText, &CPanTiltEffectWnd::StartMode },
        { "MoveMode", MoveText, &CPanTiltEffectWnd::MoveMode },
        { "AddMode", AddText, &CPanTiltEffectWnd::AddMode },
        { "RemoveMode", RemoveText, &CPanTiltEffectWnd::RemoveMode } };
    // An action group is exclusive by default: checking one mode unchecks the one before.
    auto* group = new QActionGroup(this);
    for (int i = 0; i < 5; ++i) {
        m_modes[i] = new QAction(Icon(modes[i].icon), UiText(modes[i].text), group);
        m_modes[i]->setCheckable(true);
        connect(m_modes[i], &QAction::triggered, this, modes[i].slot);
    }
    m_modes[CPanTiltGrid::DefaultMode]->setChecked(true);
}

QToolBar* CPanTiltEffectWnd::CreateToolBar()
{
    m_bar = new QToolBar(this);
    m_bar->setIconSize(QSize(24, 24));
    m_bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_bar->addAction(m_play);
    m_bar->addAction(m_direction);
    m_bar->addSeparator();
    for (QAction* mode : m_modes)
        m_bar->addAction(mode);
    return m_bar;
}

// The tool bar stands above the pad; beside it, upright, where the pane is lower than the bar,
// the pad and its sliders need one above the other.
void CPanTiltEffectWnd::FitToHeight(int height)
{
    // The bar goes back above the pad before measuring, so that the height compared is that of the
    // stacked layout. Measured with the bar still beside the pad, the smaller height could pass as
    // fitting although the stacked page does not.
    SetBarBeside(false);
    if (minimumSizeHint().height() > height)
        SetBarBeside(true);
}

void CPanTiltEffectWnd::SetBarBeside(bool beside)
{
    m_bar->setOrientation(beside ? Qt::Vertical : Qt::Horizontal);
    m_padColumn->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Top alignment keeps the upright bar at the upper edge of the row; the empty alignment gives
    // the bar the whole width again when it lies flat.
    m_padColumn->setAlignment(m_bar, beside ? Qt::AlignTop : Qt::Alignment());
}

QWidget* CPanTiltEffectWnd::DurationGroup()
{
    m_stepTime = new CBVTimeEdit(this, true);
    // The value is set before the signal is connected, so that filling the editor does not count
    // as an edit. The sliders in ShapeGroup() keep the same order.
    m_stepTime->SetTime(TimeOfMs(m_effect->timePerStep));
    connect(m_stepTime, &CBVTimeEdit::timeChanged, this, &CPanTiltEffectWnd::OnTimeChanged);
    m_totalTime = new QLabel(this);
    m_totalTime->setFrameShape(QFrame::StyledPanel);
    m_totalTime->setEnabled(false);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(6, 2, 6, 6);
    column->setSpacing(2);
    column->addWidget(new QLabel(UiText(StepText) + QStringLiteral(" :"), this));
    column->addWidget(m_stepTime);
    column->addSpacing(4);
    column->addWidget(new QLabel(UiText(TotalText) + QStringLiteral(" :"), this));
    column->addWidget(m_totalTime);
    auto* group = new QGroupBox(UiText(DurationText), this);
    group->setLayout(column);
    group->setFixedHeight(DurationHeight);
    return group;
}

QWidget* CPanTiltEffectWnd::ShapeGroup()
{
    // The buttons are stored under their shape value, whatever order they are laid out in.
    m_shapes[CPanTiltEffect::Lines] = new QRadioButton(UiText(LinesText), this);
    m_shapes[CPanTiltEffect::Curves] = new QRadioButton(UiText(CurvesText), this);
    m_shapes[CPanTiltEffect::Random] = new QRadioButton(UiText(RandomText), this);
    // The clicked signal comes from the user only, and also for a button already checked: clicking
    // the current shape again asks for a new point count, while setChecked() below opens no
    // dialog.
    connect(m_shapes[CPanTiltEffect::Lines], &QRadioButton::clicked, this,
        qOverload<bool>(&CPanTiltEffectWnd::OnClickedLines));
    connect(m_shapes[CPanTiltEffect::Curves], &QRadioButton::clicked, this,
        qOverload<bool>(&CPanTiltEffectWnd::OnClickedCurves));
    connect(m_shapes[CPanTiltEffect::Random], &QRadioButton::clicked, this,
        qOverload<bool>(&CPanTiltEffectWnd::OnClickedRandom));
    ShapeButton(m_effect->shapeKind)->setChecked(true);

    m_phase = new CSliderCtrl(QStringLiteral("Phi"), this);
    m_phase->SetRange(0, 100);
    m_phase->SetValue(m_effect->phase);
    connect(m_phase, &CSliderCtrl::valueChanged, this, &CPanTiltEffectWnd::OnPhiSliderMoved);
    m_precision = new CSliderCtrl(QStringLiteral("Prec."), this);
    // The same range that OnPrecValueChanged() clamps to.
    m_precision->SetRange(1, 10);
    m_precision->SetValue(m_effect->precision);
    connect(m_precision, &CSliderCtrl::valueChanged, this, &CPanTiltEffectWnd::OnPrecValueChanged);

    auto* radios = new QVBoxLayout;
    radios->setSpacing(2);
    radios->addWidget(m_shapes[CPanTiltEffect::Lines]);
    radios->addWidget(m_shapes[CPanTiltEffect::Curves]);
    radios->addWidget(m_shapes[CPanTiltEffect::Random]);
    radios->addStretch();
    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 2, 6, 6);
    row->setSpacing(2);
    row->addLayout(radios);
    row->addStretch();
    row->addWidget(m_phase);
    row->addWidget(m_precision);
    auto* group = new QGroupBox(UiText(PrecisionText) + QStringLiteral(" / ") + UiText(PhasingText)
            + QStringLiteral(" / ") + UiText(TypeText),
        this);
    group->setLayout(row);
    return group;
}

// Null for a number that is not one of the five modes.
QAction* CPanTiltEffectWnd::ModeAction(int mode) const
{
    return mode >= 0 && mode < 5 ? m_modes[mode] : nullptr;
}

QRadioButton* CPanTiltEffectWnd::ShapeButton(int kind) const
{
    return kind == CPanTiltEffect::Lines ? m_shapes[CPanTiltEffect::Lines]
        : kind == CPanTiltEffect::Curves ? m_shapes[CPanTiltEffect::Curves]
                                         : m_shapes[CPanTiltEffect::Random];
}

// Ticks reach the pad only during a preview, and not while Changed() is computing.
void CPanTiltEffectWnd::PreviewTick(int ms)
{
    if (m_playing)
        m_panTilt->PreviewTick(ms);
}

void CPanTiltEffectWnd::Play()
{
    // The decision rests on m_playing, not on the action's check mark, which Qt has already
    // flipped when this slot runs. Both branches then set the mark to match, so a call from code
    // leaves the button right as well.
    if (m_playing) {
        m_playing = false;
        m_panTilt->StopPreview();
        m_play->setChecked(false);
        return;
    }
    // Edits made while stopped were only noted. One computation here covers them all, and a figure
    // left unchanged since the last one starts without it.
    if (m_stale) {
        Context().generator->Compute();
        m_stale = false;
    }
    m_panTilt->StartPreview(true);
    m_playing = true;
    m_play->setChecked(true);
}

// Needs both the effect and the action, so CreateActions() calls it only once m_direction exists.
void CPanTiltEffectWnd::ShowDirection()
{
    m_direction->setIcon(Icon(m_effect->direction ? "DirRight" : "DirLeft"));
}

void CPanTiltEffectWnd::SwitchDirection()
{
    // Only the flag changes. The steps stay in place and StepOfFrame() walks them the other way,
    // so the path is not rebuilt.
    m_effect->direction = m_effect->direction ? 0 : 1;
    ShowDirection();
    Changed();
}

// The mode must be a valid index, as it is not checked here. Checking an action does not emit
// triggered, so the mode slots are not called a second time.
void CPanTiltEffectWnd::CheckMode(int mode)
{
    m_modes[mode]->setChecked(true);
}

void CPanTiltEffectWnd::DefaultMode()
{
    m_panTilt->Pad()->SetDefaultMode();
    CheckMode(CPanTiltGrid::DefaultMode);
}

void CPanTiltEffectWnd::StartMode()
{
    m_panTilt->Pad()->SetStartMode();
    CheckMode(CPanTiltGrid::StartMode);
}

void CPanTiltEffectWnd::MoveMode()
{
    m_panTilt->Pad()->SetMoveMode();
    CheckMode(CPanTiltGrid::MoveMode);
}

void CPanTiltEffectWnd::AddMode()
{
    m_panTilt->Pad()->SetAddMode();
    CheckMode(CPanTiltGrid::AddMode);
}

void CPanTiltEffectWnd::RemoveMode()
{
    m_panTilt->Pad()->SetRemoveMode();
    CheckMode(CPanTiltGrid::RemoveMode);
}

void CPanTiltEffectWnd::OnClickedLines(bool)
{
    AskPointCount(CPanTiltEffect::Lines);
}

void CPanTiltEffectWnd::OnClickedCurves(bool)
{
    AskPointCount(CPanTiltEffect::Curves);
}

void CPanTiltEffectWnd::OnClickedRandom(bool)
{
    AskPointCount(CPanTiltEffect::Random);
}

// The kind is taken at once; the figure is made again only when a point count is confirmed.
void CPanTiltEffectWnd::AskPointCount(int kind)
{
    m_effect->shapeKind = kind;
    QInputDialog dialog(this);
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setWindowTitle(UiText(ShapeTitle(kind)));
    dialog.setLabelText(QStringLiteral("Nb pts :"));
    dialog.setIntRange(2, 10);
    dialog.setIntStep(1);
    // The dialog opens at 4 whatever the figure's present count is.
    dialog.setIntValue(4);
    if (Dialogs().Exec(&dialog) != QDialog::Accepted)
        return;
    m_effect->pointCount = std::clamp(dialog.intValue(), 2, 10);
    // The figure is remade before Changed(), which may compute frames from it at once.
    m_panTilt->RemakeShape();
    Changed();
}

void CPanTiltEffectWnd::OnPhiSliderMoved(int value)
{
    m_effect->phase = value;
    Changed();
}

void CPanTiltEffectWnd::OnPrecValueChanged(int value)
{
    // The order matters: the path is rebuilt from the new precision, the start step is then fitted
    // to the resulting step count, and only then may Changed() compute frames.
    m_effect->precision = std::clamp(value, 1, 10);
    m_panTilt->RebuildPath(false);
    SyncStartStep();
    Changed();
}

void CPanTiltEffectWnd::OnTimeChanged(const QTime& time)
{
    // Correcting the editor below can raise this signal again; the flag makes that inner call
    // return, so the time is applied once.
    if (m_settingTime)
        return;
    // For example, 1 min 2.5 s gives 500 + (2 + 60) * 1000 = 62500 ms.
    int ms = time.msec() + (time.second() + time.minute() * 60) * 1000;
    // A zero time is replaced in the editor too, so that it shows what the effect uses.
    if (ms < 1) {
        ms = ShortestStepMs;
        m_settingTime = true;
        m_stepTime->SetTime(TimeOfMs(ms));
        m_settingTime = false;
    }
    // The effect and the pad each hold the step time, so both are set together.
    m_effect->timePerStep = ms;
    m_panTilt->SetTimePerPoint(ms);
    Changed();
}

// The four values passed are not used; the start point is read from the pad itself.
void CPanTiltEffectWnd::OnPanTiltChanged(unsigned char, unsigned char, unsigned char, unsigned char)
{
    SyncStartStep();
    Changed();
}

// The figure starts at the pad's start point: precision steps per control point. Kept within
// the steps when the precision or the points change.
void CPanTiltEffectWnd::SyncStartStep()
{
    const int start = m_panTilt->Pad()->StartPoint();
    // With 4 points at precision 2, start point 3 gives step 6 of 8; at precision 5 it gives step
    // 15 of 20. A start point 4 left over with 8 steps wraps from 8 to 0. A figure without steps
    // gets 0, which avoids a division by zero.
    m_effect->startStep = m_effect->stepCount > 0
        ? PositiveMod(qint64(m_effect->precision) * start, m_effect->stepCount)
        : 0;
}

void CPanTiltEffectWnd::Changed()
{
    if (m_playing) {
        // The flag is down during the computation, so that a tick arriving meanwhile does not
        // advance the preview. m_stale needs no change here: Play() cleared it before the preview
        // began.
        m_playing = false;
        Context().generator->Compute();
        m_playing = true;
    } else {
        // While stopped, a run of edits costs no computation until Play().
        m_stale = true;
    }
    UpdateTotalTime();
}

// Hours are neither padded nor wrapped: 3725042 ms reads 1:02:05.042. A negative time reads as
// zero.
QString CPanTiltEffectWnd::TotalTimeText(qint64 ms)
{
    ms = std::max<qint64>(0, ms);
    const qint64 hours = ms / 3600000;
    const qint64 minutes = ms / 60000 % 60;
    const qint64 seconds = ms / 1000 % 60;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

void CPanTiltEffectWnd::UpdateTotalTime()
{
    // A change arriving before the label exists shows nothing. The product is widened before
    // multiplying; the default 1000 ms by 8 steps reads 0:00:08.000.
    if (m_totalTime)
        m_totalTime->setText(TotalTimeText(qint64(m_effect->timePerStep) * m_effect->stepCount));
}
