/*
 * Edits a shape animation on the matrix. The slots here write one setting into the bound effect
 * and compute the frames again, while the base handles speed and intensity. A table tells which
 * controls a kind can use and whether its number of colours is fixed. Two flags keep changes made
 * by code from being taken for the user's: m_updating for the number slider, m_settingColor for
 * the colour picker. The page is filled from the effect first, connected next, and computed for
 * the first time through OnComboChanged.
 */
#include "effects/matrixeffectwnd.h"

#include "base/bvverify.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/colorchooser.h"
#include "controls/colorpicker.h"
#include "controls/sliderctrl.h"
#include "core/projectdoc.h"
#include "effects/effectgenerator.h"
#include "effects/matrixeffects.h"
#include "effects/palettepicker.h"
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

// Both the boxes of the chooser and the upper end of the number slider, so a number cannot ask for
// more boxes than there are.
constexpr int ColorBoxes = 10;

// Indexed by the kind: text, direction, fade, loop, vertical, fixed number.
const CMatrixEffectWnd::CKindControls kKinds[CMatrixEffectWnd::KindCount] = {
    { 223, true, true, true, false, 0 }, // Circles
    { 224, true, true, true, false, 0 }, // Rhombus
    { 225, false, false, false, true, 2 }, // Fountain
    { 226, true, true, true, false, 2 }, // Headlight
    { 227, true, false, true, false, 3 }, // Border Lines
    { 216, true, true, true, true, 0 }, // Rainbow
    { 217, true, true, true, true, 0 }, // Wave
    { 217, true, true, true, true, 0 }, // Wave 2
};

// A partly checked state counts as not ticked.
bool Ticked(int state)
{
    return state == Qt::Checked;
}

}

// Clamps a kind out of range to the nearest row: -1 gives Circles, 8 gives Wave 2.
const CMatrixEffectWnd::CKindControls& CMatrixEffectWnd::ControlsOfKind(int kind)
{
    return kKinds[std::clamp(kind, 0, KindCount - 1)];
}

CMatrixEffectWnd::CMatrixEffectWnd(const CEffectContext& context, QWidget* parent)
    : CMatrixEditorBase(context, SpeedSteps, parent)
{
    m_effect = BindEffect<CMatrixAnimEffect>();
    // Without an effect the page stays empty and unconnected, as the slots use m_effect without a
    // check.
    if (!m_effect)
        return;
    BuildPage();
    FollowPicker(m_effect->colors.value(0), m_settingColor, &CMatrixEffectWnd::OnColorChanged);
    ConnectControls();
    // The kind box was set before it was connected, so its slot is called by hand: it enables the
    // controls of the kind and computes the first frames.
    OnComboChanged(m_effect->kind);
    if (context.document)
        context.document->EnterEffectMode();
}

void CMatrixEffectWnd::BuildPage()
{
    m_chooser = new CColorChooser(ColorBoxes, m_effect->number, this);
    // value(i) gives a default colour past the end of the list, so a list shorter than the boxes
    // does no harm.
    for (int i = 0; i < ColorBoxes; ++i)
        m_chooser->SetColorAt(i, m_effect->colors.value(i));
    auto* colorsLayout = new QHBoxLayout;
    colorsLayout->addWidget(m_chooser);
    colorsLayout->addStretch();

    MakeIntensityControl();
    auto* intensityLayout = new QHBoxLayout;
    intensityLayout->addWidget(m_intensityControl);

    auto* side = new QVBoxLayout;
    side->addWidget(Group(UiText(Txt::Colors), colorsLayout));
    side->addWidget(PropertiesGroup());
    side->addStretch();

    auto* row = new QHBoxLayout;
    row->addWidget(ParametersGroup());
    row->addWidget(Group(UiText(Txt::Intensity), intensityLayout));
    row->addLayout(side);
    row->addStretch();

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    // The stretch of 1 gives the preview the height left over by the row of controls.
    page->addWidget(PreviewGroup(), 1);
    page->addLayout(row);
}

QWidget* CMatrixEffectWnd::ParametersGroup()
{
    m_kindBox = new QComboBox(this);
    for (int kind = 0; kind < KindCount; ++kind) {
        const QString text = UiText(kKinds[kind].text);
        // Both waves share one text of the table; the suffix tells them apart.
        m_kindBox->addItem(kind == CMatrixAnimEffect::Wave2 ? text + QStringLiteral(" 2") : text);
    }
    m_kindBox->setCurrentIndex(m_effect->kind);
    m_directionButton = new QPushButton(this);
    m_directionButton->setFixedSize(32, 24);
    ShowDirection();

    // The 1 keeps the range valid on an empty grid: 0 x 0 gives 1 to 1, while 8 x 16 gives 1 to
    // 16.
    const int side = std::max({ m_effect->rows, m_effect->columns, 1 });
    m_numberControl = MakeSlider(QStringLiteral("Num."), 2, ColorBoxes, m_effect->number);
    m_sizeControl = MakeSlider(QStringLiteral("Size"), 1, side, m_effect->size);
    MakeSpeedControl(QStringLiteral("Speed"));

    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(m_kindBox, 1);
    top->addWidget(m_directionButton);
    auto* sliders = new QHBoxLayout;
    for (CSliderCtrl* control : { m_numberControl, m_sizeControl, m_speedControl })
        sliders->addWidget(control);
    sliders->addStretch();
    auto* layout = new QVBoxLayout;
    layout->addLayout(top);
    layout->addLayout(sliders);
    return Group(UiText(Txt::Parameters), layout);
}

QWidget* CMatrixEffectWnd::PropertiesGroup()
{
    m_fadeBox = new QCheckBox(UiText(Txt::FadeTransition), this);
    m_loopBox = new QCheckBox(UiText(Txt::Loop), this);
    m_verticalBox = new QCheckBox(UiText(Txt::Vertical), this);
    m_fadeBox->setChecked(m_effect->fade);
    m_loopBox->setChecked(m_effect->loop);
    m_verticalBox->setChecked(m_effect->vertical);
    auto* layout = new QVBoxLayout;
    for (QCheckBox* box : { m_fadeBox, m_loopBox, m_verticalBox })
        layout->addWidget(box);
    QGroupBox* group = Group(UiText(Txt::Properties), layout);
    // 100 pixels, or what the three boxes need at a larger font.
    group->setFixedHeight(std::max(100, group->minimumSizeHint().height()));
    return group;
}

// Runs once BuildPage has made the controls; their starting values are set by then and start no
// compute.
void CMatrixEffectWnd::ConnectControls()
{
    connect(m_chooser, &CColorChooser::selChanged, this, &CMatrixEffectWnd::OnSelColorChanged);
    connect(m_kindBox, &QComboBox::currentIndexChanged, this, &CMatrixEffectWnd::OnComboChanged);
    connect(m_directionButton, &QPushButton::pressed, this, &CMatrixEffectWnd::OnSwitchDirection);
    connect(
        m_numberControl, &CSliderCtrl::valueChanged, this, &CMatrixEffectWnd::OnNumValueChanged);
    connect(m_sizeControl, &CSliderCtrl::valueChanged, this, &CMatrixEffectWnd::OnSizeValueChanged);
    connect(m_fadeBox, &QCheckBox::stateChanged, this, &CMatrixEffectWnd::OnCheckFade);
    connect(m_loopBox, &QCheckBox::stateChanged, this, &CMatrixEffectWnd::OnCheckComeBack);
    connect(m_verticalBox, &QCheckBox::stateChanged, this, &CMatrixEffectWnd::OnCheckVertical);
}

// The kind indexes the table unchecked, so the caller must have tested its range. Computing is
// left to the caller too.
void CMatrixEffectWnd::SetControls(int kind)
{
    const CKindControls& controls = kKinds[kind];
    m_directionButton->setEnabled(controls.direction);
    m_fadeBox->setEnabled(controls.fade);
    m_loopBox->setEnabled(controls.loop);
    m_verticalBox->setEnabled(controls.vertical);
    m_numberControl->setEnabled(controls.fixedNumber == 0);
    if (controls.fixedNumber == 0)
        return;
    // Moving the slider would otherwise run OnNumValueChanged and compute once more before the
    // caller does. From Circles with 8 colours to Fountain, effect, slider and chooser all go to
    // 2; back on Circles the number stays 2, as the 8 is not kept.
    m_updating = true;
    m_effect->number = controls.fixedNumber;
    if (m_numberControl->Value() != controls.fixedNumber)
        m_numberControl->SetValue(controls.fixedNumber);
    m_chooser->SetCount(controls.fixedNumber);
    m_updating = false;
}

// A combo box gives -1 when nothing is selected, which is ignored. A new kind plays from its first
// frame; the other settings of this page let the preview go on.
void CMatrixEffectWnd::OnComboChanged(int kind)
{
    if (kind < 0 || kind >= KindCount)
        return;
    m_effect->kind = kind;
    SetControls(kind);
    Regenerate(true);
}

void CMatrixEffectWnd::OnCheckFade(int state)
{
    m_effect->fade = Ticked(state);
    Regenerate(false);
}

void CMatrixEffectWnd::OnCheckComeBack(int state)
{
    m_effect->loop = Ticked(state);
    Regenerate(false);
}

void CMatrixEffectWnd::OnCheckVertical(int state)
{
    m_effect->vertical = Ticked(state);
    Regenerate(false);
}

// The chooser follows the number, so that it shows as many colours as the effect is set to.
void CMatrixEffectWnd::OnNumValueChanged(int value)
{
    if (m_updating)
        return;
    m_effect->number = value;
    m_chooser->SetCount(value);
    Regenerate(false);
}

void CMatrixEffectWnd::OnSizeValueChanged(int value)
{
    m_effect->size = value;
    Regenerate(false);
}

void CMatrixEffectWnd::ShowDirection()
{
    m_directionButton->setIcon(PalettePicker::DirectionIcon(m_effect->direction));
}

void CMatrixEffectWnd::OnSwitchDirection()
{
    // Flips between 0 and 1. The button is connected by its pressed signal, so this happens as it
    // goes down, not on release.
    m_effect->direction = !m_effect->direction;
    ShowDirection();
    Regenerate(false);
}

// The four values are ignored and the colour is taken from CurrentColor(). While m_settingColor is
// on, the picker is only showing the colour of a box, and writing it back would compute the frames
// for nothing.
void CMatrixEffectWnd::OnColorChanged(unsigned char, unsigned char, unsigned char, unsigned char)
{
    if (m_settingColor)
        return;
    PalettePicker::SetSelectedColor(*m_chooser, m_effect->colors, CurrentColor());
    Regenerate(false);
}

// Selecting a box changes no colour of the effect, so nothing is computed; the flag goes along for
// OnColorChanged to test.
void CMatrixEffectWnd::OnSelColorChanged(int)
{
    PalettePicker::ShowInPicker(Context().picker, m_chooser->SelectedColor(), m_settingColor);
}
