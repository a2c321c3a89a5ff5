/*
 * Builds a slider panel whose level is kept by the derived class, through Level and StoreLevel.
 * Slider moves go straight to StoreLevel, while the default button and the steps go through Show,
 * which also moves the slider. The steps count from Level, not from the slider's position.
 */
#include "live/livelevelwnd.h"

#include "base/uitext.h"
#include "controls/sliderctrl.h"
#include "controls/titlewnd.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CLiveLevelWnd::CLiveLevelWnd(int titleText, int hintText, int level, QWidget* parent)
    : QWidget(parent)
    , m_titleText(titleText)
    , m_hintText(hintText)
    , m_title(new CTitleWnd(UiText(titleText), this))
    , m_control(new CSliderCtrl(QString(), this))
    , m_default(new QPushButton(this))
{
    m_control->SetRange(0, 100);
    m_control->setMinimumHeight(MinimumSliderHeight);
    // Set before the connection below: a signal handled now would call StoreLevel, which is still
    // pure virtual while this base class is being constructed.
    m_control->SetValue(level);
    connect(m_control, &CSliderCtrl::valueChanged, this, [this](int value) { StoreLevel(value); });
    m_default->setIcon(QIcon(":/BVProject/Images/Icons/Default.png"));
    m_default->setFixedWidth(40);
    connect(m_default, &QPushButton::pressed, this, &CLiveLevelWnd::OnDefault);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_title);
    auto* row = new QHBoxLayout;
    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->addSpacing(20);
    buttonColumn->addWidget(m_default);
    buttonColumn->addStretch();
    row->addLayout(buttonColumn);
    row->addWidget(m_control);
    column->addLayout(row);
    Retranslate();
}

void CLiveLevelWnd::Retranslate()
{
    m_title->SetTitle(UiText(m_titleText));
    // 50 is "unchanged", which the number alone does not say.
    m_control->setToolTip(UiText(m_hintText));
    m_default->setToolTip(UiText(DefaultTipText));
}

void CLiveLevelWnd::Show(int level)
{
    // Stored first, so that the level is kept even when the slider already shows it and reports no
    // change.
    StoreLevel(level);
    m_control->SetValue(level); // stores the same level again when it changes the box
}

void CLiveLevelWnd::OnDefault()
{
    Show(Normal);
}

void CLiveLevelWnd::StepUp()
{
    // From 95 a step up gives 100, not 105.
    Show(qMin(Level() + Step, 100));
}

void CLiveLevelWnd::StepDown()
{
    Show(qMax(Level() - Step, 0));
}
