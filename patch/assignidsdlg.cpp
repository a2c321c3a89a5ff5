#include "patch/assignidsdlg.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/bvslider.h"
#include "controls/themepalette.h"
#include "patch/assignidswnd.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
QIcon Icon(const char* name)
{
    return QIcon(QStringLiteral(":/BVProject/Images/Icons/%1.png").arg(QLatin1String(name)));
}
}

CAssignIdsDlg::CAssignIdsDlg(const QList<CPatchItem*>& entries, CDmxBank& output, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(UiText(Txt::AssignIds));
    setAutoFillBackground(true);
    setPalette(ThemePalette());

    const QString gap(4, QLatin1Char(' '));
    auto* prompt = new QLabel(gap + UiText(Txt::OrderForEffects) + gap, this);
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    prompt->setMinimumHeight(40);

    grid = new CAssignIdsWnd(entries, output);
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setWidgetResizable(true);
    scrollArea->setWidget(grid);
    scrollArea->setFixedSize(grid->gridWidth + 2, grid->gridHeight + 2);

    playAction = new QAction(Icon("Play"), UiText(Txt::Play), this);
    leftToRightAction = new QAction(Icon("LeftToRight"), QStringLiteral("->"), this);
    rightToLeftAction = new QAction(Icon("RightToLeft"), QStringLiteral("<-"), this);
    connect(playAction, &QAction::triggered, this, &CAssignIdsDlg::Play);
    connect(leftToRightAction, &QAction::triggered, this, &CAssignIdsDlg::LeftToRight);
    connect(rightToLeftAction, &QAction::triggered, this, &CAssignIdsDlg::RightToLeft);

    toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(32, 32));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar->addActions({ playAction, leftToRightAction, rightToLeftAction });
    slider = new CBVSlider(Qt::Horizontal, toolBar);
    slider->setEnabled(false);
    slider->setRange(0, std::max(grid->count - 1, 0));
    connect(slider, &QSlider::sliderMoved, this, &CAssignIdsDlg::OnSliderMoved);
    toolBar->addWidget(slider);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(4, 4, 4, 4);
    body->addWidget(prompt);
    body->addWidget(scrollArea, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body);
    layout->addStretch();
    layout->addWidget(buttons);
}

CAssignIdsDlg::~CAssignIdsDlg()
{
    grid->StopPlay();
}

void CAssignIdsDlg::Play()
{
    if (grid->playing) {
        if (timer)
            timer->stop();
        grid->StopPlay();
        slider->setValue(0);
        slider->setEnabled(false);
        playAction->setIcon(Icon("Play"));
        return;
    }
    slider->setEnabled(true);
    playAction->setIcon(Icon("Stop"));
    grid->StartPlay();
    if (!timer) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &CAssignIdsDlg::OnTimer);
    }
    timer->start(PlayMs);
}

void CAssignIdsDlg::LeftToRight()
{
    grid->SortCells(true);
}

void CAssignIdsDlg::RightToLeft()
{
    grid->SortCells(false);
}

void CAssignIdsDlg::OnTimer()
{
    if (slider->isSliderDown() || grid->count <= 0)
        return;
    grid->current = (grid->current + 1) % grid->count;
    grid->LightCurrent();
    grid->update();
    slider->setValue(grid->current);
}

void CAssignIdsDlg::OnSliderMoved(int value)
{
    if (value < 0 || value >= grid->count)
        return;
    grid->current = value;
    grid->LightCurrent();
    grid->update();
}

void CAssignIdsDlg::done(int result)
{
    if (grid->playing)
        Play();
    QDialog::done(result);
}
