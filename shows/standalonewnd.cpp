// The stand-alone page: its parts laid out, their texts, and the signals between them.

#include "shows/standalonewnd.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/titlewnd.h"
#include "core/scene.h"
#include "shows/sabuttons.h"
#include "shows/sadevicepanel.h"
#include "shows/sapagestate.h"
#include "shows/sapagewidgets.h"
#include "shows/sascenepanel.h"
#include "shows/satablewnd.h"
#include "shows/satimeline.h"
#include "shows/satriggerpanel.h"
#include "shows/sawritepanel.h"
#include "shows/timescalectrl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int ColumnWidth = 480;
// On a small screen: the tables' properties column still shows its pictures whole.
constexpr int CompactColumnWidth = 400;
constexpr int TimeLineMaxHeight = 200;

QWidget* Pane(QWidget* top, QWidget* bottom)
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(bottom);
    return pane;
}
}

CStandAloneWnd::CStandAloneWnd(CDeviceManager* devices, CProjectDoc* doc, CSettings& settings,
    CSaPageHost* host, QWidget* parent)
    : QWidget(parent)
    , m_state(std::make_unique<CSaPageState>(*devices, *doc, settings, host))
    , m_devicePanel(new CSaDevicePanel(*m_state, this))
    , m_scenePanel(new CSaScenePanel(*m_state, this))
    , m_triggerPanel(new CSaTriggerPanel(*m_state, this))
    , m_writePanel(new CSaWritePanel(*m_state, this))
{
    setObjectName("StandAlonePage");
    m_state->SetBusy(true);

    auto* right = m_right = new QGridLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(8);
    right->addWidget(m_devicePanel->BuildDeviceGroup(), 0, 0);
    right->addWidget(m_devicePanel->BuildClockGroup(), 0, 1);
    m_lower = new QVBoxLayout;
    m_lower->setContentsMargins(0, 0, 0, 0);
    m_lower->addWidget(m_triggerPanel->BuildGroup());
    // The memory row: "Save in Memory", the gauge and a stretch.
    m_memoryRow = new QWidget(this);
    m_memoryRow->setObjectName("MemoryRow");
    auto* memoryRow = new QHBoxLayout(m_memoryRow);
    memoryRow->setContentsMargins(0, 0, 0, 0);
    memoryRow->setSpacing(8);
    memoryRow->addWidget(m_writePanel->BuildButton());
    memoryRow->addWidget(m_devicePanel->BuildGauge());
    memoryRow->addStretch();
    m_lower->addWidget(m_memoryRow);
    m_lower->addStretch();
    right->addLayout(m_lower, 1, 0, 1, 2);

    m_content = new QWidget(this);
    auto* row = new QHBoxLayout(m_content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(BuildLeftColumn());
    row->addLayout(right);

    // The time line: across the page, at most 200 pixels high.
    m_timeLine = new CSaTimeLine(doc);
    m_timeLine->setMaximumHeight(TimeLineMaxHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_content);
    layout->addWidget(m_timeLine);
    RetranslateUi();

    ConnectParts();
    m_devicePanel->FillDeviceList();
    m_scenePanel->FillSceneTables(false, false, true);
    m_devicePanel->FillDefaultSceneList();
    m_devicePanel->ShowDeviceConfig();
    ShowSceneTriggers();
    m_devicePanel->ConnectControls();
    m_scenePanel->ConnectControls();
    m_triggerPanel->ConnectControls();
    m_writePanel->ConnectControls();
    m_state->SetBusy(false);
    // The tick's news, taken once the tick is over: the page then talks to the interfaces.
    // The device manager may go before the page (the main window's end) or keep the listener
    // after it: the listener holds the page weakly.
    devices->SetLinkListener([page = QPointer<CStandAloneWnd>(this)] {
        if (page && !page->m_followPending) {
            page->m_followPending = true;
            QMetaObject::invokeMethod(page, &CStandAloneWnd::OnLinksChanged, Qt::QueuedConnection);
        }
    });
}

CStandAloneWnd::~CStandAloneWnd() = default;

QWidget* CStandAloneWnd::BuildLeftColumn()
{
    m_devicesTitle = new CTitleWnd(QString(), this);
    m_devicesTitle->setObjectName("DevicesTitle");
    CTitleWnd* availableTitle = m_scenePanel->BuildAvailableTitle();
    QToolBar* memoryBar = m_scenePanel->BuildMemoryBar();
    QWidget* deviceList = m_devicePanel->BuildList();
    CSaTableWnd* sceneTable = m_scenePanel->BuildTable(false);
    CSaTableWnd* memoryTable = m_scenePanel->BuildTable(true);
    m_columnParts
        = { m_devicesTitle, deviceList, availableTitle, sceneTable, memoryBar, memoryTable };
    for (QWidget* part : m_columnParts)
        part->setFixedWidth(ColumnWidth);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName("LeftColumn");
    splitter->setHandleWidth(4);
    splitter->addWidget(Pane(m_devicesTitle, deviceList));
    splitter->addWidget(Pane(availableTitle, sceneTable));
    QWidget* memoryPane = Pane(memoryBar, memoryTable);
    m_memoryPane = static_cast<QVBoxLayout*>(memoryPane->layout());
    splitter->addWidget(memoryPane);
    return splitter;
}

void CStandAloneWnd::ConnectParts()
{
    CSaScenePanel* scenes = m_scenePanel;
    CSaDevicePanel* devices = m_devicePanel;
    connect(scenes, &CSaScenePanel::sceneSelected, this, &CStandAloneWnd::ShowSceneTriggers);
    connect(scenes, &CSaScenePanel::memoryChanged, this, &CStandAloneWnd::AfterMemoryChange);
    connect(
        scenes, &CSaScenePanel::memoryAboutToMove, devices, &CSaDevicePanel::KeepDefaultStartScene);
    connect(scenes, &CSaScenePanel::memoryRowsShown, m_writePanel, &CSaWritePanel::SetMemoryRows);
    connect(scenes, &CSaScenePanel::sceneLeftMemory, this,
        [this](CScene* scene) { Buttons()->RemoveScene(scene, true); });
    connect(scenes, &CSaScenePanel::memoryCleared, this, [this] { Buttons()->ClearScenes(); });
    connect(scenes, &CSaScenePanel::buttonsDealt, this, [this] { Buttons()->LoadScenes(true); });
    connect(m_triggerPanel, &CSaTriggerPanel::sceneWantsMemory, scenes,
        &CSaScenePanel::PutSceneInMemory);
    connect(m_triggerPanel, &CSaTriggerPanel::rowChanged, scenes, &CSaScenePanel::RefreshSceneRow);
    connect(
        m_triggerPanel, &CSaTriggerPanel::scheduleChanged, this, &CStandAloneWnd::UpdateTimeLine);
    connect(m_writePanel, &CSaWritePanel::writingChanged, this, &CStandAloneWnd::SetWriting);
    // The write may have found lost interfaces again or lost some: the list follows.
    connect(m_writePanel, &CSaWritePanel::devicesReopened, this, &CStandAloneWnd::FollowDevices);
    connect(m_writePanel, &CSaWritePanel::writeEnded, devices, &CSaDevicePanel::UpdateMemoryGauge);
    connect(m_writePanel, &CSaWritePanel::writeEnded, this, &CStandAloneWnd::FollowDevices);
}

// A write under way talks to the interfaces itself: its end brings the list up to date.
void CStandAloneWnd::OnLinksChanged()
{
    m_followPending = false;
    if (!m_state->Writing())
        FollowDevices();
}

// Interfaces came or went: the list shows the open ones, and what depends on which are there
// (the interface shown, the start scene list, the triggers allowed, the write button) follows.
void CStandAloneWnd::FollowDevices()
{
    if (!m_devicePanel->ListOutdated())
        return;
    m_devicePanel->FillDeviceList();
    m_devicePanel->FillDefaultSceneList();
    m_devicePanel->ShowDeviceConfig();
    ShowSceneTriggers();
    m_writePanel->UpdateButton();
    UpdateTimeLine();
}

void CStandAloneWnd::RetranslateUi()
{
    m_devicePanel->RetranslateUi();
    m_triggerPanel->RetranslateUi();
    m_writePanel->RetranslateUi();
    m_triggerPanel->ShowTriggerLimit(m_devicePanel->TriggerLimitName());
    m_devicesTitle->SetTitle(UiText(Txt::Devices));
    m_scenePanel->RetranslateUi();
    FitToTexts();
}

void CStandAloneWnd::FitToTexts()
{
    FitParts();
    m_fullSize = QSize(); // tried again at the next fitting
}

void CStandAloneWnd::FitParts()
{
    // The set sizes hold for the usual font and English: a control grows where the font or
    // the language needs more, so that no text is cut.
    m_devicePanel->FitToTexts();
    m_writePanel->FitToTexts();
    m_triggerPanel->FitToScreen();
    // However low the window, no lower than its zoom buttons and date boxes need; as set, half
    // its greatest height. On a small screen it takes what the rest leaves down to that need:
    // a line of CJK text is taller than one of Latin text, and the groups above grow with it.
    const int least = m_timeLine->minimumSizeHint().height();
    m_timeLine->setMinimumHeight(
        m_state->Compact() ? least : std::max(TimeLineMaxHeight / 2, least));
}

// The sizes and places the page is given fit a large screen only. Where they do not fit, the
// page is laid out compact rather than scrolled: tighter grids, the clock buttons and "Save in
// Memory" as wide as their texts, and the memory row under the memory table, where the left
// column has room to spare.
void CStandAloneWnd::FitTo(const QSize& room)
{
    const auto fits = [&room](const QSize& size) {
        return size.width() <= room.width() && size.height() <= room.height();
    };
    // The full layout's size is known once it was tried: no trial while it cannot fit, so
    // that a compact page laid out again does not come back here in a loop.
    if (!m_state->Compact() || !m_fullSize.isValid() || fits(m_fullSize)) {
        SetCompact(false);
        m_fullSize = minimumSizeHint();
        if (!fits(m_fullSize))
            SetCompact(true);
    }
}

bool CStandAloneWnd::Compact() const
{
    return m_state->Compact();
}

void CStandAloneWnd::SetCompact(bool compact)
{
    if (compact == m_state->Compact())
        return;
    m_state->SetCompact(compact);
    auto* memoryRow = static_cast<QHBoxLayout*>(m_memoryRow->layout());
    const int spacing = SaPageWidgets::Spacing(compact);
    for (QBoxLayout* box : std::initializer_list<QBoxLayout*> { memoryRow, m_lower })
        box->setSpacing(spacing);
    m_right->setSpacing(spacing);
    m_content->layout()->setSpacing(spacing);
    for (QWidget* part : m_columnParts)
        part->setFixedWidth(compact ? CompactColumnWidth : ColumnWidth);
    const int margin = compact ? 2 : 4;
    layout()->setContentsMargins(margin, margin, margin, margin);
    layout()->setSpacing(compact ? spacing : -1);
    m_timeLine->SetCompact(compact);
    // In the left column the gauge takes the room the stretch has in the right block.
    memoryRow->setStretch(1, compact ? 1 : 0);
    memoryRow->setStretch(2, compact ? 0 : 1);
    if (compact)
        m_memoryPane->addWidget(m_memoryRow);
    else
        m_lower->insertWidget(1, m_memoryRow);
    m_memoryRow->show();
    m_scenePanel->FitToScreen();
    FitParts();
}

void CStandAloneWnd::ShowSceneTriggers()
{
    m_triggerPanel->ShowTriggerLimit(m_devicePanel->TriggerLimitName());
    m_triggerPanel->ShowSceneTriggers();
    m_scenePanel->UpdateActions();
}

// What follows every change of the memory scenes.
void CStandAloneWnd::AfterMemoryChange()
{
    m_devicePanel->FillDefaultSceneList();
    m_devicePanel->UpdateMemoryGauge();
    UpdateTimeLine();
}

void CStandAloneWnd::UpdateTimeLine()
{
    if (!m_state->Presence().smallKind)
        m_timeLine->TimeLine()->update();
}

void CStandAloneWnd::SetWriting(bool writing)
{
    m_content->setEnabled(!writing);
    m_timeLine->setEnabled(!writing);
}

bool CStandAloneWnd::IsWriting() const
{
    return m_state->Writing();
}

CProjectDoc& CStandAloneWnd::Document() const
{
    return m_state->Doc();
}

CScene* CStandAloneWnd::CurrentScene() const
{
    return m_state->Scene();
}

int CStandAloneWnd::CurrentDevice() const
{
    return m_devicePanel->CurrentDevice();
}

CScene* CStandAloneWnd::SceneOfRow(bool memory, int row) const
{
    return m_scenePanel->SceneOfRow(memory, row);
}

void CStandAloneWnd::SetSceneInMemory(bool inMemory)
{
    m_scenePanel->SetSceneInMemory(inMemory);
}

bool CStandAloneWnd::NoDeviceOpen() const
{
    return m_state->Presence().noDeviceOpen;
}

bool CStandAloneWnd::ClockKindPresent() const
{
    return m_state->Presence().clockKind;
}

bool CStandAloneWnd::SmallKindPresent() const
{
    return m_state->Presence().smallKind;
}

bool CStandAloneWnd::DmxInAvailable() const
{
    return m_state->Presence().dmxInAvailable;
}

QWidget* CStandAloneWnd::ButtonsCell() const
{
    return m_triggerPanel->Buttons();
}

QWidget* CStandAloneWnd::TimeLineCell() const
{
    return m_timeLine;
}

CSaButtons* CStandAloneWnd::Buttons() const
{
    return m_triggerPanel->Buttons();
}

void CStandAloneWnd::SetSceneButton(int button)
{
    m_triggerPanel->SetSceneButton(button);
}

void CStandAloneWnd::ClearSceneButton(CScene* scene)
{
    m_triggerPanel->ClearSceneButton(scene);
}
