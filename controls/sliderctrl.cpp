/*
 * Couples a spin box and a vertical slider so that they show one value, on a gradient background
 * with an optional title below. A change in either goes through its slot to the other and out as
 * valueChanged, whether it comes from the user or from SetValue. The spin box holds the value that
 * Value() returns.
 */
#include "controls/sliderctrl.h"

#include "controls/bvslider.h"
#include "controls/controlpaint.h"
#include "controls/widesliderstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

CSliderCtrl::CSliderCtrl(const QString& title, bool wide, QWidget* parent)
    : QWidget(parent)
    , m_spinBox(new QSpinBox(this))
    , m_slider(new CBVSlider(Qt::Vertical, this))
{
    m_spinBox->setFrame(false);
    m_spinBox->setRange(0, 255);
    m_spinBox->setAlignment(Qt::AlignLeft);
    // Wider where the font needs it: at 40 px "255" was cut.
    m_spinBox->setFixedWidth(std::max(40, m_spinBox->sizeHint().width()));
    setFixedWidth(std::max(48, m_spinBox->width() + 8));
    connect(m_spinBox, &QSpinBox::valueChanged, this, &CSliderCtrl::OnSpinBoxValueChanged);

    m_slider->setRange(0, 255);
    m_slider->setTickPosition(QSlider::NoTicks);
    if (wide) {
        // setStyle does not take ownership, so the style is made a child of this control.
        auto* style = new CWideSliderStyle; // owned by this control
        style->setParent(this);
        m_slider->setStyle(style);
        m_slider->setFixedWidth(40);
    } else {
        m_slider->setFixedWidth(20);
    }
    connect(m_slider, &QSlider::valueChanged, this, &CSliderCtrl::OnSliderValueChanged);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    layout->addSpacing(2);
    auto* spinRow = new QHBoxLayout;
    spinRow->addWidget(m_spinBox);
    layout->addLayout(spinRow);
    auto* sliderRow = new QHBoxLayout;
    sliderRow->addWidget(m_slider);
    layout->addLayout(sliderRow);
    if (title.isEmpty()) {
        layout->addSpacing(2);
    } else {
        auto* label = new QLabel(title, this);
        label->setAlignment(Qt::AlignCenter);
        // Set before the size hint is read below, because the hint includes the frame.
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
        layout->addWidget(label);
        // A long title ("Geschwindigkeit") widens the control rather than being cut.
        setFixedWidth(std::max(width(), label->sizeHint().width() + 4));
    }
}

CSliderCtrl::CSliderCtrl(const QString& title, QWidget* parent)
    : CSliderCtrl(title, false, parent)
{
}

void CSliderCtrl::SetRange(int minimum, int maximum)
{
    // A value outside the new range is clamped and reported: at 200, SetRange(0, 100) moves both
    // to 100 and emits valueChanged.
    m_spinBox->setRange(minimum, maximum);
    m_slider->setRange(minimum, maximum);
}

void CSliderCtrl::SetValue(int value)
{
    if (m_spinBox->value() != value)
        m_spinBox->setValue(value);
}

int CSliderCtrl::Value() const
{
    return m_spinBox->value();
}

void CSliderCtrl::OnSpinBoxValueChanged(int value)
{
    // The slider answers through OnSliderValueChanged, but the spin box already has the value and
    // stays quiet, which ends the exchange. This needs equal ranges: a slider ending at 100 would
    // pull a spin box set to 200 back to 100.
    m_slider->setValue(value);
    emit valueChanged(value);
}

void CSliderCtrl::OnSliderValueChanged(int value)
{
    m_spinBox->setValue(value);
    emit valueChanged(value);
}

void CSliderCtrl::SetGradient(const QColor& start, const QColor& end)
{
    m_gradientStart = start;
    m_gradientEnd = end;
    update();
}

void CSliderCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size, so
    // it is shrunk to keep them inside the widget.
    const QRect area = rect().adjusted(0, 0, -1, -1);
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, m_gradientStart);
    gradient.setColorAt(1, m_gradientEnd);
    painter.setBrush(gradient);
    painter.setPen(ControlColors::Frame);
    painter.drawRect(area);
    const QRect spin = m_spinBox->geometry();
    painter.setBrush(Qt::NoBrush);
    // The spin box has no frame of its own; this outline runs one pixel outside it on all four
    // sides, where the child does not cover it.
    painter.drawRect(QRect(QPoint(spin.left() - 1, spin.top() - 1), spin.bottomRight()));
}
