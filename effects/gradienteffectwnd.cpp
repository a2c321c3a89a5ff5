/*
 * Turns edits of a gradient into computed frames and plays them into the document's edit bank. The
 * strip holds the pegs being edited and the effect holds what the generator computes from, so a
 * peg edit goes to the strip first and then through Apply, which copies the pegs over and
 * recomputes. PreviewTick reads those frames, keeping the current frame, the next one and the time
 * spent between them. Frames have to be computed before the preview can show anything, and a
 * dynamic restart needs the step times of that same computation.
 */
#include "effects/gradienteffectwnd.h"

#include "base/bvverify.h"
#include "base/dmxbank.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/bvtimeedit.h"
#include "controls/colorcircle.h"
#include "controls/colorpicker.h"
#include "controls/sliderctrl.h"
#include "core/patchfixturewriters.h"
#include "core/projectdoc.h"
#include "effects/effectgenerator.h"
#include "effects/effectsteps.h"
#include "effects/gradientctrl.h"
#include "effects/gradienteffect.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int NewTotalTime = 10000;

// setLayout moves the layout's widgets to the group box, so controls created with the window as
// parent end up as children of their group.
QGroupBox* Group(int title, QLayout* content, QWidget* parent)
{
    auto* group = new QGroupBox(UiText(title), parent);
    content->setContentsMargins(6, 2, 6, 6);
    group->setLayout(content);
    return group;
}

}

CGradientEffectWnd::CGradientEffectWnd(const CEffectContext& context, QWidget* parent)
    : CEffectWnd(context, parent)
{
    BindEffect();
    // Without a generator m_effect stays null and no page is built, so the control pointers stay
    // null too; PreviewTick tests m_effect for this case.
    BV_VERIFY(m_effect)
    {
        return;
    }
    BuildPage();
    if (context.picker) {
        connect(
            context.picker, &CColorPicker::colorChanged, this, &CGradientEffectWnd::OnColorChanged);
    }
    ShowSelectedPegColor();
    m_deleteButton->setEnabled(false);
    m_recomputing = true;
    m_strip->GetGradient(*m_effect);
    context.generator->Compute();
    // Must follow Compute, which fills the stepTimes that RestartDynamic reads.
    if (m_effect->dynamic)
        RestartDynamic();
    m_recomputing = false;
    if (context.document)
        context.document->EnterEffectMode();
}

void CGradientEffectWnd::BindEffect()
{
    const CEffectContext& context = Context();
    BV_VERIFY(context.generator)
    {
        return;
    }
    const bool cmy = SelectionCmy();
    const bool white = SelectionWhite();
    m_effect = context.generator->SetEffect(
        std::make_unique<CGradientEffect>(
            context.generator->TrackCount(), cmy, white, context.dimmerMode, NewTotalTime),
        CEffectGenerator::ColorTracks);
}

void CGradientEffectWnd::BuildPage()
{
    const int total = m_effect->totalTime;
    m_timeEdit = new CBVTimeEdit(this, true);
    // Splits the milliseconds for QTime: 75250 gives 1 min, 15 s and 250 ms. The hour is fixed at
    // 0, so the total must stay below 60 minutes for the time to be valid.
    m_timeEdit->SetTime(QTime(0, total / 60000, (total % 60000) / 1000, total % 1000));
    m_timeEdit->setMinimumWidth(200);
    auto* durationLayout = new QHBoxLayout;
    durationLayout->addWidget(m_timeEdit);
    QGroupBox* duration = Group(37, durationLayout, this);

    m_staticButton = new QRadioButton(UiText(Txt::Static), this);
    m_dynamicButton = new QRadioButton(UiText(Txt::Dynamic), this);
    (m_effect->dynamic ? m_dynamicButton : m_staticButton)->setChecked(true);
    m_deleteButton = new QPushButton(this);
    m_deleteButton->setIcon(QIcon(QStringLiteral(":/BVProject/Images/Icons/Remove.png")));
    m_deleteButton->setFixedSize(48, 48);
    m_deleteButton->setIconSize(QSize(32, 32));
    auto* radios = new QVBoxLayout;
    radios->addWidget(m_staticButton);
    radios->addWidget(m_dynamicButton);
    auto* typeLayout = new QHBoxLayout;
    typeLayout->addLayout(radios);
    typeLayout->addStretch();
    typeLayout->addWidget(m_deleteButton);
    QGroupBox* type = Group(124, typeLayout, this);

    m_intensityControl = new CSliderCtrl(QStringLiteral("Int."), this);
    m_intensityControl->SetRange(10, 100);
    m_intensityControl->SetValue(m_effect->intensity);
    auto* intensityLayout = new QVBoxLayout;
    intensityLayout->addWidget(m_intensityControl);
    QGroupBox* intensity = Group(284, intensityLayout, this);

    m_strip = new CGradientCtrl(this);
    m_strip->SetGradient(*m_effect);
    auto* hint = new QLabel(UiText(Txt::GradientHint), this);
    hint->setAlignment(Qt::AlignCenter);
    hint->setFrameShape(QFrame::StyledPanel);
    hint->setMinimumHeight(30);

    auto* groups = new QHBoxLayout;
    groups->addWidget(duration);
    groups->addWidget(type);
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(6);
    left->addLayout(groups);
    left->addWidget(m_strip);
    left->addWidget(hint);
    left->addStretch();
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(6);
    page->addLayout(left, 1);
    page->addWidget(intensity);

    // Connected last, when every control exists: OnTimeChanged uses m_strip, which is still null
    // when the time edit gets its first value.
    connect(m_timeEdit, &CBVTimeEdit::timeChanged, this, &CGradientEffectWnd::OnTimeChanged);
    connect(m_staticButton, &QRadioButton::clicked, this, &CGradientEffectWnd::OnClickedStatic);
    connect(m_dynamicButton, &QRadioButton::clicked, this, &CGradientEffectWnd::OnClickedDynamic);
    connect(m_deleteButton, &QPushButton::pressed, this, &CGradientEffectWnd::OnDelete);
    connect(m_intensityControl, &CSliderCtrl::valueChanged, this,
        &CGradientEffectWnd::OnIntensityChanged);
    connect(m_strip, &CGradientCtrl::pegChanged, this, &CGradientEffectWnd::OnSelPegChanged);
    connect(m_strip, &CGradientCtrl::pegMoved, this, &CGradientEffectWnd::OnSelPegMoved);
}

void CGradientEffectWnd::ShowSelectedPegColor()
{
    CColorPicker* picker = Context().picker;
    if (!picker || !picker->Wheel() || m_strip->SelectedPeg() < 0)
        return;
    // A colorChanged arriving during SetColor is dropped by OnColorChanged, so merely showing a
    // peg's colour neither writes it back nor recomputes.
    m_settingPicker = true;
    const Rgbw color = m_strip->SelectedPegColor();
    picker->Wheel()->SetColor(color.data(), true);
    m_settingPicker = false;
}

void CGradientEffectWnd::RestartDynamic()
{
    m_currentFrame = 0;
    m_nextFrame = 1;
    m_elapsed = 0;
    // A step time is stored with the frame it leads to, so the fade from frame 0 to 1 lasts
    // stepTimes[1], or 0 when there is no such entry.
    m_stepTime = m_effect->stepTimes.value(1, 0);
}

void CGradientEffectWnd::Apply(bool restart)
{
    m_recomputing = true;
    m_strip->GetGradient(*m_effect);
    CEffectGenerator& generator = *Context().generator;
    generator.Compute();
    const int frames = generator.FrameCount();
    // Checked after Compute, against the new frame count. Standing on frame 3 of 4 when a peg is
    // deleted leaves 3 frames, and 3 >= 3 starts over; a moved peg keeps the count, and the
    // preview runs on.
    if (m_effect->dynamic && (restart || m_currentFrame >= frames || m_nextFrame >= frames))
        RestartDynamic();
    m_recomputing = false;
}

void CGradientEffectWnd::WriteFixtureLevels(
    CDmxBank& bank, const CPatchFixture& fixture, const Rgbw& color, bool dimmerMode)
{
    if (!fixture.Profile())
        return;
    if (!dimmerMode) {
        SetColorLevels(
            fixture, bank, color[RgbwRed], color[RgbwGreen], color[RgbwBlue], color[RgbwWhite]);
        return;
    }
    const CProjectProfile& profile = *fixture.Profile();
    // Master dimmers are used only when the profile has no beam dimmers.
    const QList<CProfileChannel*>& dimmers
        = profile.BeamDimmers().isEmpty() ? profile.MasterDimmers() : profile.BeamDimmers();
    for (const CProfileChannel* dimmer : dimmers) {
        if (dimmer && fixture.Applies(dimmer))
            SetChannelLevel(fixture, bank, dimmer->Index(), EffectSteps::Grey(color));
    }
}

void CGradientEffectWnd::WriteFrames(int frame, int towards, float f)
{
    CProjectDoc* document = Context().document;
    if (!document)
        return;
    CDmxBank& bank = document->edit();
    for (const CEffectTrack& track : Context().generator->ColorTrackList()) {
        if (!track.fixture)
            continue;
        Rgbw color {};
        for (size_t c = 0; c < 4; ++c) {
            const float from = ByteAt(track.output[c], frame);
            const float to = ByteAt(track.output[c], towards);
            // Linear mix, cut down to a whole byte: from 100 to 200 at f = 0.25 gives 50 + 75 =
            // 125. With f between 0 and 1 the result stays between the two values and fits the
            // byte.
            color[c] = quint8(to * f + from * (1.0f - f));
        }
        WriteFixtureLevels(bank, *track.fixture, color, m_effect->dimmerMode);
    }
}

void CGradientEffectWnd::PreviewTick(int ms)
{
    if (m_recomputing || !m_effect)
        return;
    const int frames = Context().generator->FrameCount();
    if (frames < 1)
        return;
    if (!m_effect->dynamic) {
        // Faded towards itself, frame 0 comes out unchanged.
        WriteFrames(0, 0, 0.0f);
        return;
    }
    m_elapsed += ms;
    // With a step of 100 ms and ticks of 40, f is 0.4, then 0.8; at 120 the frames move on and the
    // count restarts at 0, without carrying the 20 ms over.
    if (m_elapsed >= m_stepTime) {
        m_currentFrame = (m_currentFrame + 1) % frames;
        // Wraps round: of three frames, the last fades back to frame 0 over stepTimes[0].
        m_nextFrame = (m_currentFrame + 1) % frames;
        m_elapsed = 0;
        m_stepTime = m_effect->stepTimes.value(m_nextFrame, 0);
    }
    // Two pegs closer than a tick give a fade of no time: the next peg shows at once.
    const float f = m_stepTime > 0 ? float(m_elapsed) / float(m_stepTime) : 1.0f;
    WriteFrames(m_currentFrame, m_nextFrame, f);
}

// Tells an added peg from a mere selection by the counts: Apply leaves the effect with the strip's
// pegs, so a difference means the strip has changed since, and only then are the frames
// recomputed.
void CGradientEffectWnd::OnSelPegChanged(int index)
{
    if (index >= 0)
        ShowSelectedPegColor();
    // A peg added by a double click is shown at once.
    if (m_strip->PegCount() != m_effect->pegs.size())
        Apply(false);
    // End pegs can't be deleted: with three pegs only index 1 enables the button.
    m_deleteButton->setEnabled(Context().picker && index > 0 && index < m_strip->PegCount() - 1);
}

void CGradientEffectWnd::OnSelPegMoved(int)
{
    Apply(false);
}

void CGradientEffectWnd::OnColorChanged(
    unsigned char r, unsigned char g, unsigned char b, unsigned char w)
{
    if (m_settingPicker)
        return;
    // The strip has to get the colour, since Apply overwrites the effect's pegs with the strip's.
    m_strip->SetPegColor(m_strip->SelectedPeg(), MakeRgbw(r, g, b, w));
    Apply(false);
}

void CGradientEffectWnd::OnTimeChanged(const QTime& time)
{
    const int total = (time.minute() * 60 + time.second()) * 1000 + time.msec();
    // SetTotalTime only stores the value; UpdateScale then works out the ruler from it, so the
    // order matters.
    m_strip->SetTotalTime(total);
    m_strip->UpdateScale();
    m_effect->totalTime = total;
    Apply(false);
}

void CGradientEffectWnd::OnIntensityChanged(int value)
{
    m_recomputing = true;
    m_effect->intensity = value;
    // Pegs and timing are unchanged, so there is no Compute, and the preview keeps its place.
    Context().generator->ApplyIntensity();
    m_recomputing = false;
}

void CGradientEffectWnd::ChooseMode(int dynamic)
{
    m_effect->dynamic = dynamic;
    // Restarts because the frame counters stand still while static plays and may not suit the new
    // frames; when static is chosen, Apply ignores the flag.
    Apply(true);
}

void CGradientEffectWnd::OnClickedStatic()
{
    ChooseMode(0);
}

void CGradientEffectWnd::OnClickedDynamic()
{
    ChooseMode(1);
}

void CGradientEffectWnd::OnDelete()
{
    m_strip->RemovePeg(m_strip->SelectedPeg());
    // RemovePeg emits nothing, so the button and the frames are updated here; the button stays off
    // until an inner peg is reported again.
    m_deleteButton->setEnabled(false);
    Apply(false);
}
