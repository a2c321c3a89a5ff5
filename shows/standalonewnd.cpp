// The stand-alone page's construction: its controls, layout, texts and connections.

#include "shows/standalonewnd.h"

#include "base/dmxbank.h"
#include "base/settings.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/bvhouredit.h"
#include "controls/titlewnd.h"
#include "shows/sabuttons.h"
#include "shows/satablewnd.h"
#include "shows/satimeline.h"
#include "shows/timescalectrl.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int ColumnWidth = 480;
constexpr int ListWidth = 138;
constexpr int BoxWidth = 291;
constexpr int CalendarWidth = 240;
constexpr int CalendarHeight = 156;
constexpr int ClockButtonWidth = 240;
constexpr int SaveButtonWidth = 312;
constexpr int GaugeWidth = 522;
constexpr int DeviceGroupHeight = 220;
constexpr int TriggersGroupHeight = 260;
constexpr int DmxInCount = 255;

QString Label(int text)
{
    return UiText(text) + " :";
}

template <typename T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* RightLabel(QWidget* parent, const char* name)
{
    auto* label = Named(new QLabel(parent), name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QComboBox* NumberList(QWidget* parent, const char* name, int first, int last, bool emptyFirst)
{
    auto* list = Named(new QComboBox(parent), name);
    if (emptyFirst)
        list->addItem(QString());
    for (int n = first; n <= last; ++n)
        list->addItem(n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n));
    return list;
}

QComboBox* UniverseList(QWidget* parent, const char* name)
{
    auto* list = Named(new QComboBox(parent), name);
    for (int u = 1; u <= CDmxBank::UniverseCount; ++u)
        list->addItem(QStringLiteral("U%1").arg(u));
    return list;
}

QCalendarWidget* Calendar(QWidget* parent, const char* name)
{
    auto* calendar = Named(new QCalendarWidget(parent), name);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Larger where the font needs it: at 240 x 156 the system font squashed the days.
    calendar->setFixedSize(
        QSize(CalendarWidth, CalendarHeight).expandedTo(calendar->minimumSizeHint()));
    return calendar;
}

QGridLayout* GroupGrid()
{
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    grid->setContentsMargins(6, 2, 6, 6);
    return grid;
}

// The grid at the left of the group, a stretch after it.
void SetGridLeft(QGroupBox* group, QGridLayout* grid)
{
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(grid);
    row->addStretch();
}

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

CStandAloneWnd::CStandAloneWnd(
    CDeviceManager* devices, CProjectDoc* doc, CSaPageHost* host, QWidget* parent)
    : QWidget(parent)
    , m_devices(devices)
    , m_doc(doc)
    , m_host(host)
    , m_memColor(new CSaMemSceneColorDelegate(this))
    , m_noMemColor(new CSaNoMemSceneColorDelegate(this))
    , m_memProperties(new CSaMemScenePropertiesDelegate(this))
    , m_noMemProperties(new CSaNoMemScenePropertiesDelegate(this))
{
    setObjectName("StandAlonePage");
    m_busy = true;

    auto* right = new QGridLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(8);
    right->addWidget(BuildDeviceGroup(), 0, 0);
    right->addWidget(BuildClockGroup(), 0, 1);
    auto* lower = new QVBoxLayout;
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(BuildTriggersGroup());
    lower->addLayout(BuildMemoryRow());
    lower->addStretch();
    right->addLayout(lower, 1, 0, 1, 2);

    m_content = new QWidget(this);
    auto* row = new QHBoxLayout(m_content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(BuildLeftColumn());
    row->addLayout(right);

    // The time line: across the page, at most 200 pixels high.
    m_timeLine = new CSaTimeLine(m_doc);
    m_timeLineCell = m_timeLine;
    m_timeLineCell->setMaximumHeight(TimeLineMaxHeight);
    m_timeLineCell->setMinimumHeight(TimeLineMaxHeight / 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_content);
    layout->addWidget(m_timeLineCell);
    RetranslateUi();

    FillDeviceList();
    FillSceneTables(false, false, true);
    FillDefaultSceneList();
    ShowDeviceConfig();
    ShowSceneTriggers();
    ConnectControls();
    m_busy = false;
}

CStandAloneWnd::~CStandAloneWnd() = default;

QGroupBox* CStandAloneWnd::BuildDeviceGroup()
{
    m_deviceGroup = Named(new QGroupBox(this), "DeviceGroup");
    QWidget* g = m_deviceGroup;
    m_modeLabel = RightLabel(g, "ModeLabel");
    m_modeList = Named(new QComboBox(g), "ModeList");
    m_modeList->addItems({ "Master", "Slave" });
    m_ioLabel = RightLabel(g, "IOLabel");
    m_ioList = Named(new QComboBox(g), "IOList");
    m_ioList->addItems({ "DMX 1 Out", "DMX 1 Out / DMX 2 Out", "DMX 1 Out / DMX 2 In" });
    m_defaultSceneLabel = RightLabel(g, "DefaultSceneLabel");
    m_defaultSceneList = Named(new QComboBox(g), "DefaultSceneList");
    for (QComboBox* list : { m_modeList, m_ioList, m_defaultSceneList })
        list->setFixedWidth(ListWidth);
    m_universe1Label = RightLabel(g, "Universe1Label");
    m_universe1List = UniverseList(g, "Universe1List");
    m_count1Label = RightLabel(g, "Count1Label");
    m_count1List = Named(new QComboBox(g), "Count1List");
    m_universe2Label = RightLabel(g, "Universe2Label");
    m_universe2List = UniverseList(g, "Universe2List");
    m_count2Label = RightLabel(g, "Count2Label");
    m_count2List = Named(new QComboBox(g), "Count2List");
    m_sixteenBitBox = Named(new QCheckBox(g), "SixteenBitBox");
    m_summerBox = Named(new QCheckBox(g), "SummerBox");
    m_saTriggersBox = Named(new QCheckBox(g), "SaTriggersBox");
    for (QCheckBox* box : { m_sixteenBitBox, m_summerBox, m_saTriggersBox })
        box->setMinimumWidth(BoxWidth);
    m_saTriggersBox->setChecked(TheSettings() && TheSettings()->saTriggers);

    QGridLayout* grid = GroupGrid();
    grid->addWidget(m_modeLabel, 0, 0, 1, 2);
    grid->addWidget(m_modeList, 0, 2, 1, 2);
    grid->addWidget(m_ioLabel, 1, 0, 1, 2);
    grid->addWidget(m_ioList, 1, 2, 1, 2);
    grid->addWidget(m_defaultSceneLabel, 2, 0, 1, 2);
    grid->addWidget(m_defaultSceneList, 2, 2, 1, 2);
    grid->addWidget(m_universe1Label, 3, 0);
    grid->addWidget(m_universe1List, 3, 1);
    grid->addWidget(m_count1Label, 3, 2);
    grid->addWidget(m_count1List, 3, 3);
    grid->addWidget(m_universe2Label, 4, 0);
    grid->addWidget(m_universe2List, 4, 1);
    grid->addWidget(m_count2Label, 4, 2);
    grid->addWidget(m_count2List, 4, 3);
    grid->addWidget(m_sixteenBitBox, 5, 0, 1, 4);
    grid->addWidget(m_summerBox, 6, 0, 1, 4);
    grid->addWidget(m_saTriggersBox, 7, 0, 1, 4);
    m_deviceGroup->setLayout(grid);
    m_deviceGroup->setFixedHeight(DeviceGroupHeight);
    return m_deviceGroup;
}

QGroupBox* CStandAloneWnd::BuildClockGroup()
{
    m_clockGroup = Named(new QGroupBox(this), "ClockGroup");
    QWidget* g = m_clockGroup;
    m_clockTimeLabel = RightLabel(g, "ClockTimeLabel");
    m_clockTime = Named(new CBVHourEdit(g), "ClockTime");
    m_clockCalendar = Calendar(g, "ClockCalendar");
    auto* picture = Named(new QLabel(g), "TriggerPicture");
    picture->setPixmap(QPixmap(":/BVProject/Images/StandAlone/Trigger.png"));
    picture->setAlignment(Qt::AlignCenter);
    m_updateClockButton = Named(new QPushButton(g), "UpdateClockButton");
    m_currentClockButton = Named(new QPushButton(g), "CurrentClockButton");
    for (QPushButton* button : { m_updateClockButton, m_currentClockButton })
        button->setFixedWidth(ClockButtonWidth);

    QGridLayout* grid = GroupGrid();
    grid->addWidget(m_clockTimeLabel, 0, 0);
    grid->addWidget(m_clockTime, 0, 1);
    grid->addWidget(m_clockCalendar, 1, 0, 6, 2);
    grid->addWidget(picture, 0, 2, 5, 1);
    grid->addWidget(m_updateClockButton, 5, 2);
    grid->addWidget(m_currentClockButton, 6, 2);
    SetGridLeft(m_clockGroup, grid);
    m_clockGroup->setFixedHeight(DeviceGroupHeight);
    return m_clockGroup;
}

QGroupBox* CStandAloneWnd::BuildTriggersGroup()
{
    m_triggersGroup = Named(new QGroupBox(this), "TriggersGroup");
    QWidget* g = m_triggersGroup;
    m_buttons = new CSaButtons(this);
    m_buttonsCell = m_buttons;
    m_buttonsCell->setFixedSize(ButtonsWidth, ButtonsHeight);
    m_remoteLabel = RightLabel(g, "RemoteLabel");
    m_remoteList = NumberList(g, "RemoteList", 1, 10, true);
    m_contactsLabel = RightLabel(g, "ContactsLabel");
    m_contactsList = NumberList(g, "ContactsList", 1, 15, true);
    m_dmxInLabel = RightLabel(g, "DmxInLabel");
    m_dmxInChannelList = Named(new QComboBox(g), "DmxInChannelList");
    m_dmxInChannelList->addItem(QString());
    m_dmxInLevelList = Named(new QComboBox(g), "DmxInLevelList");
    for (int n = 1; n <= DmxInCount; ++n) {
        m_dmxInChannelList->addItem(QString::number(n));
        m_dmxInLevelList->addItem(QString::number(n));
    }
    m_repeatBox = Named(new QCheckBox(g), "RepeatBox");
    m_repeatTime = Named(new CBVHourEdit(g), "RepeatTime");
    m_startBox = Named(new QCheckBox(g), "StartBox");
    m_startTime = Named(new CBVHourEdit(g), "StartTime");
    m_endBox = Named(new QCheckBox(g), "EndBox");
    m_endTime = Named(new CBVHourEdit(g), "EndTime");
    m_startCalendar = Calendar(g, "StartCalendar");
    m_endCalendar = Calendar(g, "EndCalendar");
    const char* const dayNames[7] = { "SundayBox", "MondayBox", "TuesdayBox", "WednesdayBox",
        "ThursdayBox", "FridayBox", "SaturdayBox" };
    auto* days = new QHBoxLayout;
    days->setContentsMargins(0, 0, 0, 0);
    days->setSpacing(2);
    for (int day = 0; day < 7; ++day) {
        m_dayBoxes[day] = Named(new QCheckBox(g), dayNames[day]);
        days->addWidget(m_dayBoxes[day]);
    }
    for (QWidget* off : std::initializer_list<QWidget*> {
             m_repeatTime, m_startTime, m_endTime, m_startCalendar, m_endCalendar })
        off->setEnabled(false);

    QGridLayout* grid = GroupGrid();
    grid->addWidget(m_buttonsCell, 0, 0, 5, 3);
    grid->addWidget(m_remoteLabel, 5, 0);
    grid->addWidget(m_remoteList, 5, 1, 1, 2);
    grid->addWidget(m_contactsLabel, 6, 0);
    grid->addWidget(m_contactsList, 6, 1, 1, 2);
    grid->addWidget(m_dmxInLabel, 7, 0);
    grid->addWidget(m_dmxInChannelList, 7, 1);
    grid->addWidget(m_dmxInLevelList, 7, 2);
    grid->addWidget(m_repeatBox, 8, 0);
    grid->addWidget(m_repeatTime, 8, 1, 1, 2);
    grid->addWidget(m_startBox, 0, 3);
    grid->addWidget(m_startTime, 0, 4);
    grid->addWidget(m_endBox, 0, 5);
    grid->addWidget(m_endTime, 0, 6);
    grid->addWidget(m_startCalendar, 1, 3, 6, 2);
    grid->addWidget(m_endCalendar, 1, 5, 6, 2);
    grid->addLayout(days, 7, 3, 1, 4);
    m_triggerLimit = Named(new QLabel(g), "TriggerLimitNote");
    m_triggerLimit->setWordWrap(true);
    // Room for the note's two lines: a wrapped label asks its layout for one only.
    m_triggerLimit->setMinimumHeight(2 * m_triggerLimit->fontMetrics().lineSpacing());
    m_triggerLimit->hide();
    grid->addWidget(m_triggerLimit, 8, 3, 1, 4);
    SetGridLeft(m_triggersGroup, grid);
    m_triggersGroup->setMinimumHeight(TriggersGroupHeight);
    // Taller when there is room, for the note's second line.
    m_triggersGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    return m_triggersGroup;
}

QLayout* CStandAloneWnd::BuildMemoryRow()
{
    m_saveButton = Named(new QPushButton(this), "SaveInMemoryButton");
    m_saveButton->setFixedWidth(SaveButtonWidth);
    m_gauge = Named(new QProgressBar(this), "MemoryGauge");
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    m_gauge->setFixedWidth(GaugeWidth);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_saveButton);
    row->addWidget(m_gauge);
    row->addStretch();
    return row;
}

QWidget* CStandAloneWnd::BuildLeftColumn()
{
    m_devicesTitle = Named(new CTitleWnd(QString(), this), "DevicesTitle");
    m_availableTitle = Named(new CTitleWnd(QString(), this), "AvailableTitle");
    m_memoryTitle = Named(new CTitleWnd(QString(), this), "MemoryTitle");
    CreateActions();
    CreateToolBar();
    m_deviceList = Named(new CSaDeviceList(this), "DeviceList");
    m_sceneTable = Named(new CSaTableWnd(false, this), "SceneTable");
    m_memoryTable = Named(new CSaTableWnd(true, this), "MemoryTable");
    for (int column : { 0, 1 }) {
        m_sceneTable->setItemDelegateForColumn(column, m_noMemColor);
        m_memoryTable->setItemDelegateForColumn(column, m_memColor);
    }
    m_sceneTable->setItemDelegateForColumn(2, m_noMemProperties);
    m_memoryTable->setItemDelegateForColumn(2, m_memProperties);
    for (QWidget* part : std::initializer_list<QWidget*> { m_devicesTitle, m_deviceList,
             m_availableTitle, m_sceneTable, m_memoryBar, m_memoryTable })
        part->setFixedWidth(ColumnWidth);

    auto* splitter = Named(new QSplitter(Qt::Vertical, this), "LeftColumn");
    splitter->setHandleWidth(4);
    splitter->addWidget(Pane(m_devicesTitle, m_deviceList));
    splitter->addWidget(Pane(m_availableTitle, m_sceneTable));
    splitter->addWidget(Pane(m_memoryBar, m_memoryTable));
    return splitter;
}

void CStandAloneWnd::CreateActions()
{
    const auto make
        = [this](const char* name, const QString& icon, void (CStandAloneWnd::*slot)()) {
              auto* action = new QAction(QIcon(icon), QString(), this);
              action->setObjectName(QString::fromLatin1(name));
              connect(action, &QAction::triggered, this, slot);
              return action;
          };
    const QString icons = ":/BVProject/Images/Icons/";
    const QString standAlone = ":/BVProject/Images/StandAlone/";
    m_clearMemoryAct = make("ClearMemory", icons + "AllUp.png", &CStandAloneWnd::OnClearMemory);
    m_upAct = make("SceneUp", icons + "Up.png", &CStandAloneWnd::OnSceneUp);
    m_downAct = make("SceneDown", icons + "Down.png", &CStandAloneWnd::OnSceneDown);
    m_allDownAct = make("AllScenesDown", icons + "AllDown.png", &CStandAloneWnd::OnAllScenesDown);
    m_patchButtonsAct = make(
        "PatchAllButtons", standAlone + "SmallButton.png", &CStandAloneWnd::OnPatchAllButtons);
    m_patchRemotesAct
        = make("PatchAllRemotes", standAlone + "Remote.png", &CStandAloneWnd::OnPatchAllRemotes);
    m_patchContactsAct
        = make("PatchAllContacts", standAlone + "Contact.png", &CStandAloneWnd::OnPatchAllContacts);
}

void CStandAloneWnd::CreateToolBar()
{
    m_memoryBar = Named(new QToolBar(this), "MemoryToolBar");
    m_memoryBar->setIconSize(QSize(16, 16));
    m_memoryBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_memoryBar->addActions({ m_clearMemoryAct, m_upAct, m_downAct, m_allDownAct, m_patchButtonsAct,
        m_patchRemotesAct, m_patchContactsAct });
    m_memoryTitle->setSizePolicy(
        QSizePolicy::Expanding, m_memoryTitle->sizePolicy().verticalPolicy());
    m_memoryBar->addWidget(m_memoryTitle);
}

void CStandAloneWnd::ConnectControls()
{
    connect(m_deviceList, &QListWidget::itemClicked, this, &CStandAloneWnd::OnDeviceChanged);
    connect(m_sceneTable, &QTableWidget::itemSelectionChanged, this,
        &CStandAloneWnd::OnSelSceneChanged);
    connect(m_memoryTable, &QTableWidget::itemSelectionChanged, this,
        &CStandAloneWnd::OnSelMemoryChanged);
    ConnectDeviceControls();
    ConnectTriggerControls();
    connect(m_updateClockButton, &QPushButton::pressed, this, &CStandAloneWnd::ApplyDateTime);
    connect(
        m_currentClockButton, &QPushButton::pressed, this, &CStandAloneWnd::ApplyCurrentDateTime);
    connect(m_saveButton, &QPushButton::pressed, this, &CStandAloneWnd::ApplyScenes);
}

void CStandAloneWnd::ConnectDeviceControls()
{
    const auto list = [this](QComboBox* box, void (CStandAloneWnd::*slot)(int)) {
        connect(box, &QComboBox::currentIndexChanged, this, slot);
    };
    list(m_modeList, &CStandAloneWnd::OnModeChanged);
    list(m_ioList, &CStandAloneWnd::OnIOConfigChanged);
    list(m_defaultSceneList, &CStandAloneWnd::OnDefaultSceneChanged);
    list(m_universe1List, &CStandAloneWnd::OnUniverse1Changed);
    list(m_universe2List, &CStandAloneWnd::OnUniverse2Changed);
    list(m_count1List, &CStandAloneWnd::OnNbChanU1Changed);
    list(m_count2List, &CStandAloneWnd::OnNbChanU2Changed);
    connect(m_sixteenBitBox, &QCheckBox::stateChanged, this, &CStandAloneWnd::OnCheck16Bits);
    connect(m_summerBox, &QCheckBox::stateChanged, this, &CStandAloneWnd::OnCheckSummerTime);
    connect(m_saTriggersBox, &QCheckBox::stateChanged, this, &CStandAloneWnd::OnCheckSaTriggers);
    connect(m_clockTime, &CBVHourEdit::timeChanged, this, &CStandAloneWnd::OnTimeDeviceChanged);
    connect(m_clockCalendar, &QCalendarWidget::selectionChanged, this,
        &CStandAloneWnd::OnDateDeviceChanged);
    connect(m_clockCalendar, &QCalendarWidget::currentPageChanged, this,
        &CStandAloneWnd::OnPageDeviceChanged);
}

void CStandAloneWnd::ConnectTriggerControls()
{
    const auto list = [this](QComboBox* box, void (CStandAloneWnd::*slot)(int)) {
        connect(box, &QComboBox::currentIndexChanged, this, slot);
    };
    const auto box = [this](QCheckBox* check, void (CStandAloneWnd::*slot)(int)) {
        connect(check, &QCheckBox::stateChanged, this, slot);
    };
    const auto schedule
        = [this](CBVHourEdit* time, QCalendarWidget* calendar,
              void (CStandAloneWnd::*timeSlot)(const QTime&), void (CStandAloneWnd::*dateSlot)(),
              void (CStandAloneWnd::*pageSlot)(int, int)) {
              connect(time, &CBVHourEdit::timeChanged, this, timeSlot);
              connect(calendar, &QCalendarWidget::selectionChanged, this, dateSlot);
              connect(calendar, &QCalendarWidget::currentPageChanged, this, pageSlot);
          };
    list(m_remoteList, &CStandAloneWnd::OnRemoteChanged);
    list(m_contactsList, &CStandAloneWnd::OnContactsChanged);
    list(m_dmxInChannelList, &CStandAloneWnd::OnDmxInChanChanged);
    list(m_dmxInLevelList, &CStandAloneWnd::OnDmxInLevelChanged);
    box(m_repeatBox, &CStandAloneWnd::OnCheckRepeat);
    connect(m_repeatTime, &CBVHourEdit::timeChanged, this, &CStandAloneWnd::OnTimeRepeatChanged);
    box(m_startBox, &CStandAloneWnd::OnCheckStartTime);
    schedule(m_startTime, m_startCalendar, &CStandAloneWnd::OnTimeStartChanged,
        &CStandAloneWnd::OnDateStartChanged, &CStandAloneWnd::OnPageStartChanged);
    box(m_endBox, &CStandAloneWnd::OnCheckEndTime);
    schedule(m_endTime, m_endCalendar, &CStandAloneWnd::OnTimeEndChanged,
        &CStandAloneWnd::OnDateEndChanged, &CStandAloneWnd::OnPageEndChanged);
    const std::array<void (CStandAloneWnd::*)(int), 7> days = { &CStandAloneWnd::OnCheckSunday,
        &CStandAloneWnd::OnCheckMonday, &CStandAloneWnd::OnCheckTuesday,
        &CStandAloneWnd::OnCheckWednesday, &CStandAloneWnd::OnCheckThursday,
        &CStandAloneWnd::OnCheckFriday, &CStandAloneWnd::OnCheckSaturday };
    for (int day = 0; day < 7; ++day)
        box(m_dayBoxes[day], days[day]);
}

void CStandAloneWnd::RetranslateUi()
{
    const QList<std::pair<QLabel*, int>> labels
        = { { m_modeLabel, 190 }, { m_ioLabel, 260 }, { m_count1Label, 33 }, { m_count2Label, 33 },
              { m_defaultSceneLabel, 261 }, { m_clockTimeLabel, 137 }, { m_contactsLabel, 194 },
              { m_dmxInLabel, 295 }, { m_remoteLabel, 294 } };
    for (const auto& [label, text] : labels)
        label->setText(Label(text));
    m_universe1Label->setText(UiText(Txt::DmxUniverse) + " 1 :");
    m_universe2Label->setText(UiText(Txt::DmxUniverse) + " 2 :");
    m_sixteenBitBox->setText(UiText(Txt::SixteenBitChannels));
    m_summerBox->setText(UiText(Txt::SummerTime));
    m_saTriggersBox->setText(UiText(Txt::SaTriggersInLive));
    m_updateClockButton->setText(UiText(Txt::UpdateDateTime));
    m_currentClockButton->setText(UiText(Txt::SetCurrentDateTime));
    m_deviceGroup->setTitle(UiText(Txt::Device));
    m_clockGroup->setTitle(UiText(Txt::Clock));
    m_triggersGroup->setTitle(UiText(Txt::Triggers));
    m_repeatBox->setText(Label(196));
    m_startBox->setText(Label(204));
    m_endBox->setText(Label(205));
    for (int day = 0; day < 7; ++day)
        m_dayBoxes[day]->setText(UiText(Txt::FirstWeekday + day));
    m_saveButton->setText(UiText(Txt::SaveInMemory));
    m_gauge->setFormat(UiText(Txt::MemoryUsed));
    ShowTriggerLimit();
    const QList<std::pair<CTitleWnd*, int>> titles
        = { { m_devicesTitle, 307 }, { m_availableTitle, 308 }, { m_memoryTitle, 309 } };
    for (const auto& [title, text] : titles) {
        title->title = UiText(text);
        title->update();
    }
    for (CSaTableWnd* table : { m_sceneTable, m_memoryTable })
        table->setHorizontalHeaderLabels(
            { UiText(Txt::Name), UiText(Txt::Duration), UiText(Txt::Properties) });
    FitToTexts();
    // The memory bar shows icons only: each says what it does.
    const QList<std::pair<QAction*, int>> tips = { { m_clearMemoryAct, 735 }, { m_upAct, 736 },
        { m_downAct, 737 }, { m_allDownAct, 738 }, { m_patchButtonsAct, 739 },
        { m_patchRemotesAct, 740 }, { m_patchContactsAct, 741 } };
    for (const auto& [action, text] : tips)
        action->setToolTip(UiText(text));
}

void CStandAloneWnd::FitToTexts()
{
    // The set sizes hold for the usual font and English: a control grows where the font or
    // the language needs more, so that no text is cut.
    const QList<std::pair<QWidget*, int>> widths = { { m_modeList, ListWidth },
        { m_ioList, ListWidth }, { m_defaultSceneList, ListWidth },
        { m_updateClockButton, ClockButtonWidth }, { m_currentClockButton, ClockButtonWidth },
        { m_saveButton, SaveButtonWidth } };
    for (const auto& [control, width] : widths)
        control->setFixedWidth(std::max(width, control->sizeHint().width()));
    // A set minimum width takes the place of the box's own: it has to hold the text.
    for (QCheckBox* box : { m_sixteenBitBox, m_summerBox, m_saTriggersBox })
        box->setMinimumWidth(std::max(BoxWidth, box->sizeHint().width()));
    const QList<std::pair<QWidget*, int>> heights = { { m_deviceGroup, DeviceGroupHeight },
        { m_clockGroup, DeviceGroupHeight } };
    for (const auto& [group, height] : heights)
        group->setFixedHeight(std::max(height, group->minimumSizeHint().height()));
    // The triggers group grows with the note that may say which interface limits them.
    m_triggersGroup->setMinimumHeight(
        std::max(TriggersGroupHeight, m_triggersGroup->minimumSizeHint().height()));
}

void CStandAloneWnd::ButtonsLoadScenes(bool repaint)
{
    m_buttons->LoadScenes(repaint);
}

void CStandAloneWnd::ButtonsRemoveScene(CScene* scene, bool repaint)
{
    m_buttons->RemoveScene(scene, repaint);
}

void CStandAloneWnd::ButtonsClearScenes()
{
    m_buttons->ClearScenes();
}

void CStandAloneWnd::ButtonsSetEnabled(bool on)
{
    m_buttons->SetEnabled(on);
}

void CStandAloneWnd::UpdateTimeLine()
{
    if (!m_kind2Present)
        m_timeLine->TimeLine()->update();
}
