/*
 * Wires a toolbar, a slider and a grid of fixture cells into one dialog. The grid holds the state,
 * including the cell order, the current cell and whether it is playing; the dialog only drives it.
 * While playing, each timer tick moves the grid's current cell on, lights it and lets the slider
 * follow, and dragging the slider sets the current cell the other way round. Closing passes
 * through done, which stops the play before the dialog finishes, and the destructor covers a
 * dialog that is destroyed without closing.
 */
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
    setPalette(ThemePalette(parent));

    const QString gap(4, QLatin1Char(' '));
    auto* prompt = new QLabel(gap + UiText(Txt::OrderForEffects) + gap, this);
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    prompt->setMinimumHeight(40);

    m_grid = new CAssignIdsWnd(entries, output);
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setWidgetResizable(true);
    scrollArea->setWidget(m_grid);
    // Sized once from the finished cell layout: 25 fixtures make 20 columns and 2 rows, so 602 x
    // 62.
    scrollArea->setFixedSize(m_grid->GridWidth() + 2, m_grid->GridHeight() + 2);

    m_playAction = new QAction(Icon("Play"), UiText(Txt::Play), this);
    m_leftToRightAction = new QAction(Icon("LeftToRight"), QStringLiteral("->"), this);
    m_rightToLeftAction = new QAction(Icon("RightToLeft"), QStringLiteral("<-"), this);
    connect(m_playAction, &QAction::triggered, this, &CAssignIdsDlg::Play);
    connect(m_leftToRightAction, &QAction::triggered, this, &CAssignIdsDlg::LeftToRight);
    connect(m_rightToLeftAction, &QAction::triggered, this, &CAssignIdsDlg::RightToLeft);

    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(32, 32));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->addActions({ m_playAction, m_leftToRightAction, m_rightToLeftAction });
    m_slider = new CBVSlider(Qt::Horizontal, m_toolBar);
    m_slider->setEnabled(false);
    // An empty grid gets the range 0 to 0 instead of an upper end of -1.
    m_slider->setRange(0, std::max(m_grid->Count() - 1, 0));
    // sliderMoved fires only when the user drags, so the setValue calls in Play and OnTimer do not
    // come back through OnSliderMoved.
    connect(m_slider, &QSlider::sliderMoved, this, &CAssignIdsDlg::OnSliderMoved);
    m_toolBar->addWidget(m_slider);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(4, 4, 4, 4);
    body->addWidget(prompt);
    body->addWidget(scrollArea, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addLayout(body);
    layout->addStretch();
    layout->addWidget(buttons);
}

CAssignIdsDlg::~CAssignIdsDlg()
{
    // The grid is still alive here, since child widgets are deleted after this body. It does
    // nothing when no play is running.
    m_grid->StopPlay();
}

void CAssignIdsDlg::Play()
{
    // The same action starts and stops, so a call while playing ends the play.
    if (m_grid->Playing()) {
        if (m_timer)
            m_timer->stop();
        m_grid->StopPlay();
        m_slider->setValue(0);
        m_slider->setEnabled(false);
        m_playAction->setIcon(Icon("Play"));
        return;
    }
    m_slider->setEnabled(true);
    m_playAction->setIcon(Icon("Stop"));
    m_grid->StartPlay();
    // Made once and reused, so that later plays do not add further timers that would each step the
    // grid.
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &CAssignIdsDlg::OnTimer);
    }
    m_timer->start(PlayMs);
}

void CAssignIdsDlg::LeftToRight()
{
    m_grid->SortCells(true);
}

void CAssignIdsDlg::RightToLeft()
{
    m_grid->SortCells(false);
}

void CAssignIdsDlg::OnTimer()
{
    // Waits while the user holds the slider; the count check also keeps the modulo below from
    // dividing by zero.
    if (m_slider->isSliderDown() || m_grid->Count() <= 0)
        return;
    // Wraps at the end: three cells run 0, 1, 2, 0. SetCurrent only stores the index, so lighting
    // and repainting must follow it.
    m_grid->SetCurrent((m_grid->Current() + 1) % m_grid->Count());
    m_grid->LightCurrent();
    m_grid->update();
    m_slider->setValue(m_grid->Current());
}

void CAssignIdsDlg::OnSliderMoved(int value)
{
    // SetCurrent takes its index unchecked, so the range is enforced here.
    if (value < 0 || value >= m_grid->Count())
        return;
    m_grid->SetCurrent(value);
    m_grid->LightCurrent();
    m_grid->update();
}

void CAssignIdsDlg::done(int result)
{
    // Play is a toggle: without this test, closing an idle dialog would start playing.
    if (m_grid->Playing())
        Play();
    QDialog::done(result);
}
