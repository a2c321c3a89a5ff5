#include "live/livewnd.h"

#include "base/dialogservice.h"
#include "base/settings.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/colorpicker.h"
#include "core/projectdoc.h"
#include "live/colorwnd.h"
#include "live/dimmerwnd.h"
#include "live/livebuttonswnd.h"
#include "live/liveowner.h"
#include "live/livetoolbarwnd.h"
#include "live/speedwnd.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QIcon Icon(const char* name)
{
    return QIcon(QStringLiteral(":/BVProject/Images/Icons/%1.png").arg(name));
}

}

CLiveWnd::CLiveWnd(CProjectDoc& doc, CSettings& settings, std::unique_ptr<CLiveOwner> owner)
    : QDialog(nullptr)
    , m_doc(doc)
    , m_settings(settings)
    , m_owner(std::move(owner))
    , m_ctrlHeld([] { return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier; })
{
    setObjectName("LiveBoard");
    BuildLayout();
    // Keys are the show's shortcuts: they reach the board whatever was clicked last, never a
    // spin box or a button that kept the focus.
    for (QWidget* child : findChildren<QWidget*>())
        child->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    Retranslate();
    m_doc.Player().SetLiveButtons(this);
}

CLiveWnd::~CLiveWnd()
{
    m_doc.Player().SetLiveButtons(nullptr);
}

QScrollArea* CLiveWnd::MakeArea(CLiveButtonsWnd* panel)
{
    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    area->setAlignment(Qt::AlignCenter);
    area->setWidget(panel);
    return area;
}

void CLiveWnd::BuildLayout()
{
    m_scenePanel = new CLiveButtonsWnd(CLiveButtonsWnd::Scenes, m_doc);
    m_programPanel = new CLiveButtonsWnd(CLiveButtonsWnd::Programs, m_doc);
    m_sceneArea = MakeArea(m_scenePanel);
    m_programArea = MakeArea(m_programPanel);
    m_colorPanel = new CColorWnd(m_doc, &m_settings, this);
    m_toolBar = new CLiveToolBarWnd(m_doc, this);
    m_dimmerPanel = new CDimmerWnd(m_doc, this);
    m_speedPanel = new CSpeedWnd(m_doc, this);

    m_label = new QLabel(this);
    m_minimize = new QPushButton(Icon("Minimize"), QString(), this);
    m_maximize = new QPushButton(Icon("Restore"), QString(), this);
    m_exit = new QPushButton(this);
    m_close = new QPushButton(this);
    connect(m_minimize, &QPushButton::clicked, this, &CLiveWnd::OnMinimize);
    connect(m_maximize, &QPushButton::clicked, this, &CLiveWnd::OnMaximize);
    connect(m_exit, &QPushButton::clicked, this, &CLiveWnd::OnQuit);
    connect(m_close, &QPushButton::clicked, this, &CLiveWnd::OnClose);
    for (QPushButton* button : { m_minimize, m_maximize, m_exit, m_close })
        button->setAutoDefault(false); // Return is a shortcut key, not a button press

    auto* top = new QHBoxLayout;
    top->addWidget(m_label);
    top->addStretch();
    for (QPushButton* button : { m_minimize, m_maximize, m_exit, m_close })
        top->addWidget(button);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(m_sceneArea);
    buttons->addWidget(m_programArea);
    auto* levels = new QHBoxLayout;
    levels->addWidget(m_dimmerPanel);
    levels->addWidget(m_speedPanel);
    auto* panels = new QVBoxLayout;
    panels->addWidget(m_colorPanel);
    panels->addWidget(m_toolBar);
    panels->addLayout(levels, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(buttons, 1);
    body->addLayout(panels);

    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addLayout(body, 1);
}

void CLiveWnd::Retranslate()
{
    setWindowTitle(UiText(Txt::LiveBoard));
    m_label->setText(UiText(Txt::LiveBoard));
    m_colorPanel->Retranslate();
    m_dimmerPanel->Retranslate();
    m_speedPanel->Retranslate();
    m_toolBar->Retranslate();
    m_exit->setText(UiText(Txt::ExitLiveBoard));
    m_close->setText(UiText(Txt::Close));
}

CLiveButtonsWnd* CLiveWnd::Panel(bool programs) const
{
    return programs ? m_programPanel : m_scenePanel;
}

void CLiveWnd::MarkPlaying(bool programs, CScene* from, CScene* to)
{
    Panel(programs)->MarkPlaying(from, to);
}

void CLiveWnd::UnmarkPlaying(bool programs, CScene* item)
{
    Panel(programs)->UnmarkPlaying(item);
}

QRect CLiveWnd::MonitorSpareArea() const
{
    // The buttons flow from the top left of their areas: the bottom right is the freest part.
    QRect spare;
    for (const QScrollArea* area : { m_sceneArea, m_programArea }) {
        if (area->isVisible())
            spare |= QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
    }
    return spare;
}

bool CLiveWnd::SetFlags()
{
    Qt::WindowFlags flags = Qt::Window
        | (m_maximized ? Qt::FramelessWindowHint
                       : Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint
                    | Qt::WindowMaximizeButtonHint);
    if (m_settings.liveAlwaysOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    if (flags == windowFlags())
        return false;
    setWindowFlags(flags);
    return true;
}

void CLiveWnd::ShowBoard(bool refreshPanels)
{
    if (refreshPanels) {
        m_hasScenes = m_doc.LiveSceneCount() > 0;
        m_hasPrograms = m_doc.LiveProgramCount() > 0;
        if (!m_hasScenes && !m_hasPrograms)
            m_hasScenes = true; // an empty scene area rather than nothing
        m_sceneArea->setVisible(m_hasScenes);
        m_programArea->setVisible(m_hasPrograms);
        m_colorPanel->Picker()->ShowWhite(m_doc.AnyFixtureWithWhite());
        m_colorPanel->setVisible(m_settings.liveColor);
        m_toolBar->setVisible(m_settings.liveBar);
        m_dimmerPanel->setVisible(m_settings.liveDimmer);
        m_speedPanel->setVisible(m_settings.liveSpeed);
        m_close->setVisible(m_settings.liveLock);
    }
    const bool newWindow = SetFlags();
    // The panels shown take their room now, so that the geometry below is the one kept.
    layout()->activate();
    // The board goes on the main window's screen.
    QScreen* screen = m_owner->MainWindow()->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    m_minimize->setVisible(m_maximized);
    if (!m_maximized) {
        const int w = area.width();
        const int h = area.height();
        // Out of the maximized state first: leaving it would bring back an older geometry.
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        setGeometry(area.left() + w / 4, area.top() + h / 6, w / 2, h / 2);
        show();
    } else {
        // Without a window manager a maximized window keeps its size: give it the screen.
        setGeometry(area);
        showMaximized();
    }
    // The windows kept above the board (the levels monitor) stay above it when the flags made
    // a new window of it.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (newWindow && child->isWindow() && child->isVisible())
            child->raise();
    }
}

void CLiveWnd::OnMinimize()
{
    showMinimized();
}

void CLiveWnd::OnMaximize()
{
    m_maximized = !m_maximized;
    m_maximize->setIcon(Icon(m_maximized ? "Restore" : "Maximize"));
    ShowBoard(false);
}

void CLiveWnd::StartBoard()
{
    m_owner->MoveLevelsMonitor(this);
    // The panels take their sizes now, so that their buttons are there to be started.
    layout()->activate();
    // A hidden panel is laid out too, so that no button of an earlier show is left to a key.
    for (CLiveButtonsWnd* panel : { m_scenePanel, m_programPanel }) {
        panel->SetRunning(panel == m_scenePanel ? m_hasScenes : m_hasPrograms);
        panel->ClearPlaying();
        panel->Relayout();
    }
    if (!m_hasScenes)
        return;
    if (m_settings.liveStartMode == 1)
        m_scenePanel->StartItem(-1);
    else if (m_settings.liveStartMode == 2 && m_settings.liveStartItem >= 0)
        m_scenePanel->StartItem(m_settings.liveStartItem);
}

bool CLiveWnd::PasswordAccepted()
{
    if (m_settings.livePassword.isEmpty() || m_ctrlHeld())
        return true;
    bool ok = false;
    const QString typed = Dialogs().Text(this, "Live Board", "Password:", "password", &ok);
    return ok && typed == m_settings.livePassword;
}

bool CLiveWnd::CloseBoard(bool askPassword)
{
    if (askPassword && m_settings.liveLock && !PasswordAccepted())
        return false;
    CShowPlayer& player = m_doc.Player();
    if (player.playing()) {
        const QList<int>& playing = m_scenePanel->Playing();
        m_settings.liveStartItem = playing.isEmpty() ? -1 : playing.first();
        // Everything stops on the next tick, the programs too.
        player.QueueStop(nullptr, true);
    }
    // The toggles are undone through the tool bar, so that its icons follow.
    if (player.paused())
        m_toolBar->OnPause();
    if (player.beamOn())
        m_toolBar->OnBeamOn();
    if (player.blackout())
        m_toolBar->OnBlackOut();
    if (player.colorOverride()) {
        player.SetColorOverride(false);
        m_colorPanel->CheckBox()->setChecked(false);
    }
    m_scenePanel->SetRunning(false);
    m_programPanel->SetRunning(false);
    // The main window is up before the monitor is made anew above it: a window system may give
    // no parent to a window shown over a hidden one (Wayland does), and leave it behind.
    m_owner->OnLiveClosed();
    m_owner->MoveLevelsMonitor(m_owner->MainWindow());
    hide();
    return true;
}

void CLiveWnd::OnQuit()
{
    CloseBoard(true);
}

void CLiveWnd::OnClose()
{
    // The main window's close asks to save first, then leaves the board itself; a cancelled
    // close keeps the board up.
    m_owner->CloseMainWindow();
}

void CLiveWnd::closeEvent(QCloseEvent* event)
{
    // The window system's close and Alt+F4 leave as the Exit button does.
    event->ignore();
    CloseBoard(true);
}

void CLiveWnd::reject()
{
    CloseBoard(true);
}
