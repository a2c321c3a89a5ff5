/*
 * Assembles the wheel, the component controls, the toggles and the preset rows, and routes changes
 * between them. The wheel holds the current colour: a control's new value is written into it, and
 * the wheel reports the result to NotifyColor, which emits colorChanged. Values arriving while the
 * mouse button is held on the wheel are ignored, because the wheel itself is then moving the
 * controls. Building has a fixed order: the controls first, since the wheel takes their pointers,
 * then the connections. Parts that a form lacks stay null, and the methods test for that.
 */
#include "controls/colorpicker.h"

#include "base/settings.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/colorcircle.h"
#include "controls/colorpreset.h"
#include "controls/controlpaint.h"
#include "controls/editeditemstate.h"
#include "controls/presetmodectrl.h"
#include "controls/sliderctrl.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

struct Gradient
{
    QColor start;
    QColor end;
};

// Per component (R or C, G or M, B or Y, W): the background of its control.
const Gradient kRgbGradients[4] = { { QColor(255, 166, 176), QColor(255, 58, 74) },
    { QColor(176, 255, 150), QColor(102, 255, 64) },
    { QColor(152, 176, 255), QColor(80, 112, 255) },
    { QColor(255, 255, 255), QColor(220, 220, 220) } };
const Gradient kCmyGradients[4] = { { QColor(188, 240, 255), QColor(122, 230, 255) },
    { QColor(255, 176, 255), QColor(255, 96, 236) },
    { QColor(255, 242, 192), QColor(255, 246, 88) },
    { QColor(255, 255, 255), QColor(220, 220, 220) } };

// The colour with its red, green or blue (component 0, 1 or 2) at value.
QColor WithComponent(const QColor& colour, int component, int value)
{
    int rgb[3] = { colour.red(), colour.green(), colour.blue() };
    rgb[component] = value;
    return QColor(rgb[0], rgb[1], rgb[2]);
}

}

CColorPicker::CColorPicker(
    bool withSliders, bool cmy, bool withWhite, CSettings* settings, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_cmy(cmy)
    , m_white(withWhite)
{
    if (withSliders)
        BuildWithSliders();
    else
        BuildWheelOnly();
    // Silent, and with the white level at 0. Both builders have made the wheel by now.
    const unsigned char white[4] = { 255, 255, 255, 0 };
    m_wheel->SetColor(white, true);
}

// Also stores the control in m_controls, where the wheel's construction, ConnectControls and
// FitWidth look for it, so it has to run before them.
CSliderCtrl* CColorPicker::MakeControl(int component, bool wide)
{
    auto* control = new CSliderCtrl(QString(), wide, this);
    const Gradient& gradient = (m_cmy ? kCmyGradients : kRgbGradients)[component];
    control->SetGradient(gradient.start, gradient.end);
    control->SetRange(0, 255);
    m_controls[component] = control;
    return control;
}

void CColorPicker::BuildWithSliders()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 2, 6);

    const int components = m_white ? 4 : 3;
    auto* sliders = new QHBoxLayout;
    sliders->setSpacing(2);
    auto* toggles = new QHBoxLayout;
    toggles->setSpacing(2);
    for (int i = 0; i < components; ++i) {
        sliders->addWidget(MakeControl(i, false));
        m_toggles[i] = new CPresetModeCtrl(this);
        m_toggles[i]->setFixedWidth(48);
        toggles->addWidget(m_toggles[i]);
    }
    connect(m_toggles[0], &CPresetModeCtrl::modeChanged, this, &CColorPicker::OnRModeChanged);
    connect(m_toggles[1], &CPresetModeCtrl::modeChanged, this, &CColorPicker::OnGModeChanged);
    connect(m_toggles[2], &CPresetModeCtrl::modeChanged, this, &CColorPicker::OnBModeChanged);
    if (m_white) {
        connect(m_toggles[3], &CPresetModeCtrl::modeChanged, this, &CColorPicker::OnWModeChanged);
        m_autoWhite = new QCheckBox(UiText(Txt::AutoWhite), this);
        // Set before the connection below, so that showing the stored choice does not run
        // OnCheckWChanAuto.
        m_autoWhite->setChecked(AutoWhiteSetting());
        connect(m_autoWhite, &QCheckBox::stateChanged, this, &CColorPicker::OnCheckWChanAuto);
    }

    m_standardRow = new CColorPreset(8, false, this);
    m_standardRow->SetColors(
        { Qt::red, Qt::magenta, Qt::blue, Qt::cyan, Qt::green, Qt::yellow, Qt::white, Qt::black });
    m_savedRow = new CColorPreset(8, true, this);
    LoadPresets();

    // Without white, the fourth pointer is still null here, which leaves the wheel's white level
    // disabled.
    m_wheel = new CColorCircle(
        m_cmy, false, m_controls[0], m_controls[1], m_controls[2], m_controls[3], this);
    ConnectControls();

    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addLayout(sliders);
    left->addLayout(toggles);
    if (m_autoWhite)
        left->addWidget(m_autoWhite);
    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(m_standardRow);
    right->addWidget(m_wheel);
    auto* savedRow = new QHBoxLayout;
    savedRow->addWidget(m_savedRow);
    savedRow->addSpacing(8);
    right->addLayout(savedRow);
    right->addStretch();
    layout->addLayout(left);
    layout->addLayout(right);

    // Measures the layout, so it comes after everything has been added to it.
    FitWidth(m_white);
    setMinimumHeight(MinimumHeight);
    if (m_white && AutoWhiteSetting())
        ApplyAutoWhite(true);
    // The toggles start hidden. They are hidden only after FitWidth, so the width measured there
    // still has room for them.
    for (CPresetModeCtrl* toggle : m_toggles) {
        if (toggle)
            toggle->hide();
    }
}

void CColorPicker::BuildWheelOnly()
{
    auto* layout = new QHBoxLayout(this);
    // Only slot 3 is ever filled in this form; a null m_controls[0] is how other methods recognise
    // it.
    if (m_white)
        layout->addWidget(MakeControl(3, true));
    m_wheel = new CColorCircle(m_cmy, true, nullptr, nullptr, nullptr, m_controls[3], this);
    layout->addWidget(m_wheel);
    ConnectControls();
    if (m_white && AutoWhiteSetting())
        ApplyAutoWhite(true);
    FitWidth(m_white);
}

void CColorPicker::FitWidth(bool whiteShown)
{
    // The usual widths cut the row of standard colours where three sliders stand beside it at
    // the system font.
    const bool sliders = m_controls[0] != nullptr;
    const int usual = sliders ? (whiteShown ? 432 : 380) : (whiteShown ? 380 : 340);
    // The usual width is a lower bound: with three sliders and no white it is 380, or the layout's
    // minimum if that is larger.
    setFixedWidth(std::max(usual, layout()->totalMinimumSize().width()));
}

void CColorPicker::ConnectControls()
{
    connect(m_wheel, &CColorCircle::colorChanged, this, &CColorPicker::NotifyColor);
    // The R, G and B controls are made together, so testing the first covers all three.
    if (m_controls[0]) {
        connect(m_controls[0], &CSliderCtrl::valueChanged, this, &CColorPicker::OnRValueChanged);
        connect(m_controls[1], &CSliderCtrl::valueChanged, this, &CColorPicker::OnGValueChanged);
        connect(m_controls[2], &CSliderCtrl::valueChanged, this, &CColorPicker::OnBValueChanged);
    }
    if (m_controls[3])
        connect(m_controls[3], &CSliderCtrl::valueChanged, this, &CColorPicker::OnWValueChanged);
}

CSliderCtrl* CColorPicker::Control(int component) const
{
    return component >= 0 && component < 4 ? m_controls[component] : nullptr;
}

CPresetModeCtrl* CColorPicker::Toggle(int component) const
{
    return component >= 0 && component < 4 ? m_toggles[component] : nullptr;
}

bool CColorPicker::AutoWhiteSetting() const
{
    return m_settings && m_settings->autoWhiteChannel;
}

// Sets the wheel's mode and the W control together: in automatic mode the level follows the
// colour, so the control is disabled to keep it from being set by hand.
void CColorPicker::ApplyAutoWhite(bool automatic)
{
    m_wheel->SetWhiteMode(automatic ? CColorCircle::WhiteAutomatic : CColorCircle::WhiteManual);
    if (m_controls[3])
        m_controls[3]->setEnabled(!automatic);
}

void CColorPicker::ShowWhite(bool show)
{
    if (!m_white || !m_controls[3])
        return;
    if (show) {
        m_controls[3]->show();
        // Reads the setting again, as it may have changed while the control was hidden. Hiding
        // leaves the wheel's white mode as it is.
        ApplyAutoWhite(AutoWhiteSetting());
    } else {
        m_controls[3]->hide();
    }
    FitWidth(show);
}

void CColorPicker::RetranslateUi()
{
    if (m_autoWhite)
        m_autoWhite->setText(UiText(Txt::AutoWhite));
}

void CColorPicker::LoadPresets()
{
    // The wheel-only form has no saved row, and without settings there is nothing to copy.
    if (!m_savedRow || !m_settings)
        return;
    const auto& stored = m_settings->colorPresets;
    m_savedRow->SetColors(QList<QColor>(stored.begin(), stored.end()));
}

void CColorPicker::NotifyColor(int r, int g, int b, int w)
{
    // A colour picked in an edited program makes the colour part of it again.
    if (m_toggles[0] && ModeTogglesActive()) {
        for (CPresetModeCtrl* toggle : m_toggles) {
            if (toggle)
                toggle->SetState(0);
        }
    }
    emit colorChanged(static_cast<unsigned char>(r), static_cast<unsigned char>(g),
        static_cast<unsigned char>(b), static_cast<unsigned char>(w));
}

void CColorPicker::OnComponentChanged(int component, int value)
{
    // While the wheel drags, the values come from the wheel itself.
    if (m_wheel->IsButtonDown())
        return;
    // Takes the other two components from the wheel, so one control changes only its own. In CMY
    // form a control at 55 sets its component to 200. Not silent, so the change comes back through
    // NotifyColor.
    m_wheel->SetQColor(
        WithComponent(m_wheel->Rgb(), component, m_cmy ? 255 - value : value), false);
}

void CColorPicker::OnRValueChanged(int value)
{
    OnComponentChanged(0, value);
}

void CColorPicker::OnGValueChanged(int value)
{
    OnComponentChanged(1, value);
}

void CColorPicker::OnBValueChanged(int value)
{
    OnComponentChanged(2, value);
}

void CColorPicker::OnWValueChanged(int value)
{
    if (m_wheel->IsButtonDown())
        return;
    // White is not inverted in CMY form, unlike the other three components.
    m_wheel->SetWhite(static_cast<unsigned char>(value), false);
}

void CColorPicker::OnCheckWChanAuto(int state)
{
    // The choice is passed on directly rather than read back from the settings, so the box also
    // works when there are none.
    const bool automatic = state == Qt::Checked;
    if (m_settings)
        m_settings->autoWhiteChannel = automatic;
    ApplyAutoWhite(automatic);
}

void CColorPicker::OnComponentModeChanged(int component, bool on)
{
    // A component switched off goes to its idle level without reporting a colour.
    if (!on && !m_wheel->IsButtonDown()) {
        // The idle level is what the control shows as 0: in CMY form that is a component of 255,
        // since the control shows 255 minus it. White idles at 0 in both forms.
        if (component < 3)
            m_wheel->SetQColor(WithComponent(m_wheel->Rgb(), component, m_cmy ? 255 : 0), true);
        else
            m_wheel->SetWhite(0, true);
    }
    // Sent for switching on as well as off, and last, so that a receiver reading the wheel finds
    // the idle level already set.
    emit modeChanged(component, on);
}

void CColorPicker::OnRModeChanged(bool on)
{
    OnComponentModeChanged(0, on);
}

void CColorPicker::OnGModeChanged(bool on)
{
    OnComponentModeChanged(1, on);
}

void CColorPicker::OnBModeChanged(bool on)
{
    OnComponentModeChanged(2, on);
}

void CColorPicker::OnWModeChanged(bool on)
{
    OnComponentModeChanged(3, on);
}

void CColorPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(ControlColors::Frame);
    OutlineInside(painter, rect());
}
