/*
 * Builds the sequencer editor's page and maps its controls onto the fields of an effect that the
 * generator owns. The constructor binds the effect, makes the preview and fills the page, and
 * connects the controls only afterwards, so filling them computes nothing; one direct call of
 * OnComboChanged then does the first computation and starts the preview. Most handlers store a
 * value and call Regenerate, while speed and intensity take shorter ways. m_settingColor and
 * m_updatingControls keep changes made by the code from being handled as the user's.
 */
#include "effects/trichroeffectwnd.h"

#include "base/bvverify.h"
#include "base/clock.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/colorchooser.h"
#include "controls/colorpicker.h"
#include "controls/sliderctrl.h"
#include "core/matrix.h"
#include "core/projectdoc.h"
#include "effects/effectgenerator.h"
#include "effects/palettepicker.h"
#include "effects/trichroeffect.h"
#include "effects/trichropreviewwnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Both the number of boxes in the chooser and the upper end of the number slider; it matches the
// ten entries of the effect's palette.
constexpr int ColorBoxes = 10;
constexpr int StartPeriod = 120;
constexpr int SpeedSteps = 20;
constexpr int SpeedUnitMs = TickMs;

// The inverse of OnSpeedValueChanged: a period of 1 unit gives 20, the fastest, 3 units give 18
// and 20 units give 1. The division drops a part of a unit, so 3.5 units also show as 18.
int SpeedOfPeriod(int period)
{
    return SpeedSteps + 1 - period / SpeedUnitMs;
}

// A partially checked box counts as off.
bool Ticked(int state)
{
    return state == Qt::Checked;
}

}

CTrichroEffectWnd::CTrichroEffectWnd(const CEffectContext& context, QWidget* parent)
    : CEffectWnd(context, parent)
{
    BindEffect();
    // The block runs when the check fails. The preview and the controls then stay null, which is
    // why PreviewTick tests its pointer.
    BV_VERIFY(m_effect)
    {
        return;
    }
    CEffectGenerator& generator = *context.generator;
    // Without a document the bank is null, and the preview only draws.
    CDmxBank* bank = context.document ? &context.document->edit() : nullptr;
    if (context.matrix) {
        // The grid size must be set before the preview is made, because the preview's constructor
        // takes its minimum size from the generator's columns and rows.
        generator.SetGridSize(context.matrix->PixelHeight(), context.matrix->PixelWidth());
        m_preview = new CMatrixPreviewWnd(&generator, bank, context.dimmerMode, this);
    } else {
        m_preview = new CTrichroPreviewWnd(&generator, bank, false, context.dimmerMode, this);
    }
    m_preview->SetPeriod(m_effect->period);
    BuildPage();
    FollowPicker(m_effect->colors.value(0), m_settingColor, &CTrichroEffectWnd::OnColorChanged);
    ConnectControls();
    OnComboChanged(m_effect->mode);
    if (context.document)
        context.document->EnterEffectMode();
}

void CTrichroEffectWnd::BindEffect()
{
    const CEffectContext& context = Context();
    BV_VERIFY(context.generator)
    {
        return;
    }
    const bool cmy = SelectionCmy();
    const bool white = SelectionWhite();
    // Ownership moves to the generator; m_effect only borrows the effect and is valid as long as
    // the generator keeps it.
    m_effect = context.generator->SetEffect(
        std::make_unique<CTrichroEffect>(
            context.generator->TrackCount(), StartPeriod, cmy, white, context.dimmerMode),
        CEffectGenerator::ColorTracks);
}

// title is the number of a text for UiText. setLayout also makes the group the parent of the
// layout's widgets, although they were created with the editor as their parent.
QGroupBox* CTrichroEffectWnd::Group(int title, QLayout* content)
{
    auto* group = new QGroupBox(UiText(title), this);
    content->setContentsMargins(6, 2, 6, 6);
    group->setLayout(content);
    return group;
}

void CTrichroEffectWnd::BuildPage()
{
    auto* previewLayout = new QVBoxLayout;
    previewLayout->addWidget(m_preview);
    QGroupBox* preview = Group(215, previewLayout);
    if (Context().matrix)
        preview->setMinimumHeight(100);

    m_chooser = new CColorChooser(ColorBoxes, m_effect->colorCount, this);
    // All ten palette entries are handed over, not just the 8 in use at the start, so that a
    // higher count set later needs no reloading of colours.
    for (int i = 0; i < ColorBoxes; ++i)
        m_chooser->SetColorAt(i, m_effect->colors.value(i));
    auto* colorsLayout = new QHBoxLayout;
    colorsLayout->addWidget(m_chooser);
    colorsLayout->addStretch();

    auto* intensityLayout = new QHBoxLayout;
    m_intensityControl = new CSliderCtrl(QStringLiteral("Int."), this);
    // The slider stops at 10, so the effect cannot be dimmed to nothing from here.
    m_intensityControl->SetRange(10, 100);
    m_intensityControl->SetValue(m_effect->intensity);
    intensityLayout->addWidget(m_intensityControl);

    auto* side = new QVBoxLayout;
    side->addWidget(Group(112, colorsLayout));
    side->addWidget(PropertiesPage());
    side->addStretch();

    auto* row = new QHBoxLayout;
    row->addWidget(ParametersPage());
    row->addWidget(Group(284, intensityLayout));
    row->addLayout(side);
    row->addStretch();

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(preview);
    page->addLayout(row, 1);
}

QWidget* CTrichroEffectWnd::ParametersPage()
{
    m_modeBox = new QComboBox(this);
    // The items must stay in the order of CTrichroEffect::Mode, since the box's index is stored as
    // the mode without translation: index 1 is Wave, index 4 is Wagons.
    for (int text : { 216, 217, 218, 121, 219 })
        m_modeBox->addItem(UiText(text));
    m_modeBox->setCurrentIndex(m_effect->mode);
    m_directionButton = new QPushButton(this);
    m_directionButton->setFixedSize(32, 24);
    ShowDirection();

    m_numberControl = new CSliderCtrl(QStringLiteral("Num."), this);
    m_numberControl->SetRange(2, ColorBoxes);
    m_numberControl->SetValue(m_effect->colorCount);
    m_sizeControl = new CSliderCtrl(QStringLiteral("Size"), this);
    // With no tracks the upper end is still 1, which keeps the range from turning upside down.
    m_sizeControl->SetRange(1, std::max(Context().generator->TrackCount(), 1));
    m_sizeControl->SetValue(m_effect->size);
    m_speedControl = new CSliderCtrl(QStringLiteral("Speed"), this);
    m_speedControl->SetRange(1, SpeedSteps);
    m_speedControl->SetValue(SpeedOfPeriod(m_effect->period));

    auto* top = new QHBoxLayout;
    top->addWidget(m_modeBox, 1);
    top->addWidget(m_directionButton);
    auto* sliders = new QHBoxLayout;
    for (CSliderCtrl* control : { m_numberControl, m_sizeControl, m_speedControl })
        sliders->addWidget(control);
    sliders->addStretch();
    auto* layout = new QVBoxLayout;
    layout->addLayout(top);
    layout->addLayout(sliders);
    return Group(111, layout);
}

QWidget* CTrichroEffectWnd::PropertiesPage()
{
    m_fadeBox = new QCheckBox(UiText(Txt::FadeTransition), this);
    m_loopBox = new QCheckBox(UiText(Txt::Loop), this);
    m_continueBox = new QCheckBox(UiText(Txt::Continue), this);
    m_fadeBox->setChecked(m_effect->fade);
    m_loopBox->setChecked(m_effect->loop);
    m_continueBox->setChecked(m_effect->continuous);
    auto* layout = new QVBoxLayout;
    for (QCheckBox* box : { m_fadeBox, m_loopBox, m_continueBox })
        layout->addWidget(box);
    QGroupBox* group = Group(148, layout);
    // 100 pixels, or what the three boxes need at a larger font.
    group->setFixedHeight(std::max(100, group->minimumSizeHint().height()));
    return group;
}

void CTrichroEffectWnd::ConnectControls()
{
    connect(m_chooser, &CColorChooser::selChanged, this, &CTrichroEffectWnd::OnSelColorChanged);
    connect(m_modeBox, &QComboBox::currentIndexChanged, this, &CTrichroEffectWnd::OnComboChanged);
    connect(m_directionButton, &QPushButton::pressed, this, &CTrichroEffectWnd::OnSwitchDirection);
    connect(
        m_numberControl, &CSliderCtrl::valueChanged, this, &CTrichroEffectWnd::OnNumValueChanged);
    connect(
        m_sizeControl, &CSliderCtrl::valueChanged, this, &CTrichroEffectWnd::OnSizeValueChanged);
    connect(
        m_speedControl, &CSliderCtrl::valueChanged, this, &CTrichroEffectWnd::OnSpeedValueChanged);
    connect(m_intensityControl, &CSliderCtrl::valueChanged, this,
        &CTrichroEffectWnd::OnIntensityChanged);
    connect(m_fadeBox, &QCheckBox::stateChanged, this, &CTrichroEffectWnd::OnCheckFade);
    connect(m_loopBox, &QCheckBox::stateChanged, this, &CTrichroEffectWnd::OnCheckComeBack);
    connect(m_continueBox, &QCheckBox::stateChanged, this, &CTrichroEffectWnd::OnCheckContinue);
}

void CTrichroEffectWnd::PreviewTick(int ms)
{
    if (m_preview)
        m_preview->Tick(ms);
}

void CTrichroEffectWnd::Regenerate()
{
    // Start does nothing while the preview runs, so it must be stopped first for its place to be
    // checked against the new frames. If it stood at frame 30 and the new effect has 20 frames, it
    // begins again at 0; otherwise it goes on where it was.
    m_preview->Stop();
    Context().generator->Compute();
    m_preview->Start(false);
}

// Enables the controls that the mode uses. Disabled controls and their fields keep their values,
// apart from the colour count, which Wave overwrites: going from 8 colours to Wave and back to
// Rainbow leaves 2.
void CTrichroEffectWnd::SetControlsByMode(int mode)
{
    // OnNumValueChanged returns while this is set; otherwise moving the slider to 2 would compute
    // the effect once here and again in OnComboChanged.
    m_updatingControls = true;
    const bool chase = mode == CTrichroEffect::Rainbow || mode == CTrichroEffect::Wave;
    m_directionButton->setEnabled(chase);
    m_fadeBox->setEnabled(chase);
    m_loopBox->setEnabled(chase);
    m_continueBox->setEnabled(mode == CTrichroEffect::Wave);
    m_numberControl->setEnabled(mode != CTrichroEffect::Wave);
    if (mode == CTrichroEffect::Wave) {
        // A wave runs from one colour to the next: two colours, always.
        m_effect->colorCount = 2;
        m_numberControl->SetValue(2);
        // Done here because the skipped slider handler would have been the one to set the
        // chooser's count.
        m_chooser->SetCount(2);
    }
    m_updatingControls = false;
}

void CTrichroEffectWnd::OnComboChanged(int mode)
{
    m_effect->mode = mode;
    // Comes before Compute because it can change the colour count that the computation uses.
    SetControlsByMode(mode);
    m_preview->Stop();
    Context().generator->Compute();
    // A new mode makes a different pattern, so the preview begins at frame 0 instead of keeping
    // its place.
    m_preview->Start(true);
}

void CTrichroEffectWnd::OnNumValueChanged(int value)
{
    if (m_updatingControls)
        return;
    m_effect->colorCount = value;
    m_chooser->SetCount(value);
    Regenerate();
}

void CTrichroEffectWnd::OnSizeValueChanged(int value)
{
    m_effect->size = value;
    Regenerate();
}

void CTrichroEffectWnd::OnSpeedValueChanged(int value)
{
    // Speed 20 gives 1 unit per step and speed 1 gives 20 units. Only the time per frame changes,
    // so the frames are not computed again and the preview keeps running.
    m_effect->period = (SpeedSteps + 1 - value) * SpeedUnitMs;
    m_preview->SetPeriod(m_effect->period);
}

void CTrichroEffectWnd::OnIntensityChanged(int value)
{
    m_preview->Stop();
    m_effect->intensity = value;
    // Intensity is applied without a new Compute, so the pattern itself is not generated again.
    Context().generator->ApplyIntensity();
    m_preview->Start(false);
}

void CTrichroEffectWnd::OnCheckFade(int state)
{
    m_effect->fade = Ticked(state);
    Regenerate();
}

void CTrichroEffectWnd::OnCheckComeBack(int state)
{
    m_effect->loop = Ticked(state);
    Regenerate();
}

void CTrichroEffectWnd::OnCheckContinue(int state)
{
    m_effect->continuous = Ticked(state);
    Regenerate();
}

void CTrichroEffectWnd::ShowDirection()
{
    m_directionButton->setIcon(PalettePicker::DirectionIcon(m_effect->direction));
}

void CTrichroEffectWnd::OnSwitchDirection()
{
    // Turns 0 into 1 and any other value into 0.
    m_effect->direction = !m_effect->direction;
    ShowDirection();
    Regenerate();
}

void CTrichroEffectWnd::OnColorChanged(unsigned char, unsigned char, unsigned char, unsigned char)
{
    if (m_settingColor)
        return;
    // Takes both the chooser and the effect's palette, so that the selected box and its entry
    // change together before the effect is computed.
    PalettePicker::SetSelectedColor(*m_chooser, m_effect->colors, CurrentColor());
    Regenerate();
}

void CTrichroEffectWnd::OnSelColorChanged(int)
{
    // Selecting a box changes no colour; the flag makes OnColorChanged ignore the picker while it
    // is loaded.
    PalettePicker::ShowInPicker(Context().picker, m_chooser->SelectedColor(), m_settingColor);
}
