// The interfaces' part of the stand-alone page: the list read back from them, the
// configuration of the one shown, its start scene and its memory gauge.

#include "shows/sadevicepanel.h"

#include "base/dialogservice.h"
#include "base/dmxbank.h"
#include "base/settings.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/bvhouredit.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "devices/devicemanager.h"
#include "devices/sawords.h"
#include "shows/sadevicesetup.h"
#include "shows/saimage.h"
#include "shows/samemorywriter.h"
#include "shows/sapagestate.h"
#include "shows/sapagewidgets.h"
#include "shows/satablewnd.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

namespace {
// The position of "DMX 1 Out / DMX 2 In" in the I/O list, which is also the value kept in
// ioConfig.
constexpr int TwoPortInput = 2;
// The start scene's number is kept in a quint8 with 0 for none, so 255 is the last place it can
// hold.
constexpr int MaxDefaultScenes = 255;
constexpr int ListWidth = 138;
constexpr int BoxWidth = 291;
constexpr int ClockButtonWidth = 240;
constexpr int GaugeWidth = 522;
constexpr int DeviceGroupHeight = 220;
const QColor NotStandAlone(220, 220, 220);
}

// Only takes its references here. The Build methods create the controls and have to run before
// ConnectControls, RetranslateUi and FitToTexts, which use the control pointers without a test.
CSaDevicePanel::CSaDevicePanel(CSaPageState& state, QWidget* page)
    : QObject(page)
    , m_state(state)
    , m_devices(&state.Devices())
    , m_doc(&state.Doc())
    , m_page(page)
{
}

QGroupBox* CSaDevicePanel::BuildDeviceGroup()
{
    using namespace SaPageWidgets;
    m_deviceGroup = Named(new QGroupBox(m_page), "DeviceGroup");
    QWidget* g = m_deviceGroup;
    m_modeLabel = RightLabel(g, "ModeLabel");
    m_modeList = Named(new QComboBox(g), "ModeList");
    // The order is the stored value: row 0 is mode 0, the master, and row 1 is mode 1, the slave.
    // OnModeChanged saves the row as it is.
    m_modeList->addItems({ "Master", "Slave" });
    m_ioLabel = RightLabel(g, "IOLabel");
    m_ioList = Named(new QComboBox(g), "IOList");
    // The row is stored unchanged as ioConfig and ShowPortTwo switches on it, so entries must not
    // be reordered.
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
    // Set before ConnectControls has run, so loading the saved setting does not call
    // OnCheckSaTriggers.
    m_saTriggersBox->setChecked(m_state.Settings().saTriggers);

    QGridLayout* grid = m_deviceGrid = GroupGrid();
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

QGroupBox* CSaDevicePanel::BuildClockGroup()
{
    using namespace SaPageWidgets;
    m_clockGroup = Named(new QGroupBox(m_page), "ClockGroup");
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

    QGridLayout* grid = m_clockGrid = GroupGrid();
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

QProgressBar* CSaDevicePanel::BuildGauge()
{
    using namespace SaPageWidgets;
    m_gauge = Named(new QProgressBar(m_page), "MemoryGauge");
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    m_gauge->setFixedWidth(GaugeWidth);
    return m_gauge;
}

CSaDeviceList* CSaDevicePanel::BuildList()
{
    using namespace SaPageWidgets;
    m_deviceList = Named(new CSaDeviceList(m_page), "DeviceList");
    return m_deviceList;
}

// To be called once, after the device group, the clock group and the list are built; a second call
// would make each slot run twice. The combo boxes also signal when the program changes them, so
// methods that fill them hold a CSaBusy, under which SaConfigOf and ClockConfigOf return null and
// the slots that rely on them do nothing.
void CSaDevicePanel::ConnectControls()
{
    connect(m_deviceList, &QListWidget::itemClicked, this, &CSaDevicePanel::OnDeviceChanged);
    const auto list = [this](QComboBox* box, void (CSaDevicePanel::*slot)(int)) {
        connect(box, &QComboBox::currentIndexChanged, this, slot);
    };
    list(m_modeList, &CSaDevicePanel::OnModeChanged);
    list(m_ioList, &CSaDevicePanel::OnIOConfigChanged);
    list(m_defaultSceneList, &CSaDevicePanel::OnDefaultSceneChanged);
    // Both ports share one slot, told apart by the first argument: 0 for port 1 and 1 for port 2.
    connect(m_universe1List, &QComboBox::currentIndexChanged, this,
        [this](int index) { SetUniverse(0, index); });
    connect(m_universe2List, &QComboBox::currentIndexChanged, this,
        [this](int index) { SetUniverse(1, index); });
    connect(m_count1List, &QComboBox::currentIndexChanged, this,
        [this](int index) { SetChannelCount(0, index); });
    connect(m_count2List, &QComboBox::currentIndexChanged, this,
        [this](int index) { SetChannelCount(1, index); });
    connect(m_sixteenBitBox, &QCheckBox::stateChanged, this, &CSaDevicePanel::OnCheck16Bits);
    connect(m_summerBox, &QCheckBox::stateChanged, this, &CSaDevicePanel::OnCheckSummerTime);
    connect(m_saTriggersBox, &QCheckBox::stateChanged, this, &CSaDevicePanel::OnCheckSaTriggers);
    connect(m_clockTime, &CBVHourEdit::timeChanged, this, &CSaDevicePanel::OnTimeDeviceChanged);
    connect(m_clockCalendar, &QCalendarWidget::selectionChanged, this,
        &CSaDevicePanel::OnDateDeviceChanged);
    connect(m_clockCalendar, &QCalendarWidget::currentPageChanged, this,
        &CSaDevicePanel::OnPageDeviceChanged);
    // Connected to pressed rather than clicked, so the clock is set as the button goes down, not
    // when it is released.
    connect(m_updateClockButton, &QPushButton::pressed, this, &CSaDevicePanel::ApplyDateTime);
    connect(
        m_currentClockButton, &QPushButton::pressed, this, &CSaDevicePanel::ApplyCurrentDateTime);
}

void CSaDevicePanel::RetranslateUi()
{
    using namespace SaPageWidgets;
    const QList<std::pair<QLabel*, int>> labels
        = { { m_modeLabel, 190 }, { m_ioLabel, 260 }, { m_count1Label, 33 }, { m_count2Label, 33 },
              { m_defaultSceneLabel, 261 }, { m_clockTimeLabel, 137 } };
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
    m_gauge->setFormat(UiText(Txt::MemoryUsed));
}

// Has to follow RetranslateUi, because the size hints it measures come from the texts just set.
void CSaDevicePanel::FitToTexts()
{
    // On a small screen the clock buttons are as wide as their texts, the grids tighter and
    // the groups no higher than they need.
    const bool compact = m_state.Compact();
    const QList<std::pair<QWidget*, int>> widths
        = { { m_modeList, ListWidth }, { m_ioList, ListWidth }, { m_defaultSceneList, ListWidth },
              { m_updateClockButton, compact ? 0 : ClockButtonWidth },
              { m_currentClockButton, compact ? 0 : ClockButtonWidth } };
    // The given width is a lower bound: with 138, a hint of 120 leaves 138 and a hint of 160
    // widens the control to 160. A bound of 0 leaves the hint alone to decide.
    for (const auto& [control, width] : widths)
        control->setFixedWidth(std::max(width, control->sizeHint().width()));
    // A set minimum width takes the place of the box's own: it has to hold the text.
    for (QCheckBox* box : { m_sixteenBitBox, m_summerBox, m_saTriggersBox })
        box->setMinimumWidth(std::max(BoxWidth, box->sizeHint().width()));
    // The grids are changed before the groups are measured below, since their spacing is part of
    // each group's minimum height.
    for (QGridLayout* grid : { m_deviceGrid, m_clockGrid })
        SaPageWidgets::SetGroupGrid(grid, compact);
    for (QGroupBox* group : { m_deviceGroup, m_clockGroup }) {
        group->setFixedHeight(
            std::max(compact ? 0 : DeviceGroupHeight, group->minimumSizeHint().height()));
    }
    // Under the memory table on a small screen, the gauge takes the column's width.
    if (compact) {
        // setFixedWidth sets the minimum and the maximum alike, so both have to be released before
        // the layout can stretch the gauge.
        m_gauge->setMinimumWidth(0);
        m_gauge->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        m_gauge->setFixedWidth(GaugeWidth);
    }
}

QString CSaDevicePanel::TriggerLimitName() const
{
    // The first listed interface of the small kind gives the name; with none listed the result is
    // an empty string.
    for (int d : m_listedDevices) {
        if (IsSaDevice(d) && m_devices->Device(d)->Kind() == SaKindSmall)
            return CSaMemoryWriter::DeviceName(*m_devices, d);
    }
    return QString();
}

bool CSaDevicePanel::IsSaDevice(int index) const
{
    return CSaMemoryWriter::IsSaDevice(*m_devices, index);
}

bool CSaDevicePanel::IsClockDevice(int index) const
{
    return IsSaDevice(index) && m_devices->Device(index)->Kind() == SaKindClock;
}

CSaDeviceConfig* CSaDevicePanel::SaConfigOf(int index) const
{
    // Null also while the page is busy, which keeps a slot from storing values that the page
    // itself is putting into the controls. A slot that needs the configuration must therefore
    // fetch it before taking its own CSaBusy.
    return !m_state.Busy() && IsSaDevice(index) ? m_devices->Device(index)->saConfig.get()
                                                : nullptr;
}

CSaDeviceConfig* CSaDevicePanel::ClockConfigOf(int index) const
{
    // The same guard narrowed to the clock kind, for settings such as the mode and the 16-bit
    // channels that the other kinds do not have.
    return !m_state.Busy() && IsClockDevice(index) ? m_devices->Device(index)->saConfig.get()
                                                   : nullptr;
}

// Lists the open interfaces. One listed for the first time on this page is read back from
// the interface; one listed before keeps what the page shows of it (edits not yet written
// included), even when it was lost meanwhile. The interface shown stays shown while listed.
void CSaDevicePanel::FillDeviceList()
{
    // Held to the end, so that changes in the list widget do not reach the slots as if the user
    // had made them.
    const CSaBusy busy(m_state);
    // Remembered as a device index, not as a row, because the rows may shift when the list is
    // built again.
    const int shown = m_device;
    CSaPresence presence;
    QList<int> unread;
    m_deviceList->clear();
    m_listedDevices.clear();
    for (int d : OpenDevices()) {
        const CDeviceRecord* record = m_devices->Device(d);
        presence.noDeviceOpen = false;
        // The item is added to the list by its constructor and owned by it. The device index is
        // appended right after, so row and position in m_listedDevices stay equal, which
        // OnDeviceChanged relies on.
        auto* item = new QListWidgetItem(CSaMemoryWriter::DeviceName(*m_devices, d), m_deviceList);
        m_listedDevices.append(d);
        // An interface of kind 0 is listed on a grey ground but adds nothing to the presence, so
        // it does not make the page a stand-alone one.
        if (record->Kind() == 0) {
            item->setBackground(NotStandAlone);
            continue;
        }
        if (!record->saConfig)
            continue;
        AddPresence(*record, presence);
        // Remembered by record rather than by index, so an interface that is listed again is not
        // read a second time over edits made on the page.
        if (!m_readBack.contains(record))
            unread.append(d);
    }
    // Asked before anything is read, so a master the page already knows keeps its role. If
    // interface 0 is the known master and a new interface 1 also reads back as master, interface 1
    // becomes a slave.
    bool masterSeen = MasterListed(unread);
    for (int d : unread) {
        ReadBackDevice(d, masterSeen);
        m_readBack.insert(m_devices->Device(d));
    }
    m_device = -1;
    if (presence.saPresent) {
        // Only after all the new ones are read is it certain that no listed interface is the
        // master.
        if (!masterSeen && presence.clockKind)
            ElectMaster();
        // A device no longer listed gives -1, which becomes row 0. With devices 0 and 2 listed, a
        // shown device 2 is found in row 1, while a shown device 5 falls back to row 0, device 0.
        const int row = std::max(0, int(m_listedDevices.indexOf(shown)));
        m_device = m_listedDevices.value(row, -1);
        // Selecting a row this way does not emit itemClicked, so the controls stay as they are
        // until ShowDeviceConfig is called.
        m_deviceList->setCurrentRow(row);
    } else if (presence.noDeviceOpen) {
        presence.dmxInAvailable = true;
    }
    // Published last and in one piece; until here the state still answers with the presence of the
    // former list.
    m_state.SetPresence(presence);
}

QList<int> CSaDevicePanel::OpenDevices() const
{
    QList<int> open;
    // Goes by rising index, so two results can be compared directly, as ListOutdated does.
    for (int d = 0; d < m_devices->DeviceCount(); ++d) {
        if (m_devices->IsDeviceOpen(d))
            open.append(d);
    }
    return open;
}

bool CSaDevicePanel::ListOutdated() const
{
    return OpenDevices() != m_listedDevices;
}

void CSaDevicePanel::AddPresence(const CDeviceRecord& record, CSaPresence& presence)
{
    // Flags are only switched on, so the result does not depend on the order in which the
    // interfaces are added. A kind other than the clock kind counts as small; kind 0 was already
    // passed over by the caller.
    presence.saPresent = true;
    (record.Kind() == SaKindClock ? presence.clockKind : presence.smallKind) = true;
    if (record.type == 2 && record.hasPortB)
        presence.dmxInAvailable = true;
}

// A listed clock-family interface the page has read already is the master.
bool CSaDevicePanel::MasterListed(const QList<int>& unread) const
{
    // IsClockDevice is tested before the configuration is followed, because the other listed
    // interfaces may have none.
    return std::any_of(m_listedDevices.begin(), m_listedDevices.end(), [&](int d) {
        return !unread.contains(d) && IsClockDevice(d) && m_devices->Device(d)->saConfig->mode == 0;
    });
}

void CSaDevicePanel::ReadBackDevice(int index, bool& masterSeen)
{
    CDeviceRecord& record = *m_devices->Device(index);
    CSaDeviceConfig& config = *record.saConfig;
    const int kind = record.Kind();
    // One set of sources is shared by all interfaces: a read leaves its result there, and it has
    // to be copied into this interface's configuration before the next one is read.
    CSaSources& sources = m_devices->SaSources();
    // When the read fails, the configuration keeps what it had and the steps below still complete
    // it.
    if (m_devices->ReadSaConfig(index)) {
        SaSetup::AdoptReadBack(
            kind, sources.configRecord, sources.config, m_devices->SummerDates(), config);
    }
    // Comes after the configuration is adopted, because the summer-time flag just read decides
    // whether the clock's date and time are shifted for display.
    if (kind == SaKindClock && m_devices->ReadClock(index)) {
        config.date = UnpackDate(sources.clock.date);
        config.time = UnpackTime(sources.clock.time);
        if (config.summerTime)
            m_devices->ApplySummerTime(config.date, config.time, true);
    }
    // A count of 0 stands for not yet chosen and is replaced by the one the patch calls for. This
    // can open the warning about a patch that does not fit.
    if (config.firstChannelCount == 0)
        config.firstChannelCount = PatchChannelCount(config.firstUniverse, kind, index);
    if (config.secondChannelCount == 0)
        config.secondChannelCount = PatchChannelCount(config.secondUniverse, kind, index);
    // The first clock interface in mode 0 keeps it and sets masterSeen; later ones are turned into
    // slaves. With read-back modes 0, 0, 1 the result is 0, 1, 1.
    if (kind == SaKindClock && config.mode == 0) {
        if (masterSeen)
            config.mode = 1;
        masterSeen = true;
    }
}

void CSaDevicePanel::ElectMaster()
{
    // Takes the clock interface with the lowest index. The others need no change, since this is
    // called only when none of those listed is the master.
    for (int d = 0; d < m_devices->DeviceCount(); ++d) {
        if (IsClockDevice(d)) {
            m_devices->Device(d)->saConfig->mode = 0;
            return;
        }
    }
}

int CSaDevicePanel::PatchChannelCount(int universe, int kind, int device)
{
    bool clamped = false;
    // The device index plays no part in the count; it only names the interface in the warning. A
    // clamped count is still returned and used.
    const int count = SaSetup::PatchChannelCount(*m_doc, universe, kind, &clamped);
    if (clamped)
        WarnClampedCount(device, universe, count);
    return count;
}

// Said once for an interface, a universe and a patch: entering the page again, or showing the
// interface again, does not repeat it.
void CSaDevicePanel::WarnClampedCount(int device, int universe, int count)
{
    const int end = m_doc->UniverseEnd(universe);
    if (CDeviceRecord* record = m_devices->Device(device)) {
        // The pair holds the patch's end as well, so a patch that grows from 300 to 320 warns
        // again if its count is still clamped, while an unchanged one stays silent.
        const std::pair<int, int> warning { universe, end };
        if (record->saConfig && record->saConfig->clampWarned == warning)
            return;
        if (record->saConfig)
            record->saConfig->clampWarned = warning;
    }
    // Universes count from 0 inside and from 1 in the message. The name stays empty for a negative
    // device index.
    Dialogs().Message(m_page, CDialogService::Warning, UiText(Txt::Warning),
        UiText(Txt::PatchBeyondChannels)
            .arg(universe + 1)
            .arg(end)
            .arg(device >= 0 ? CSaMemoryWriter::DeviceName(*m_devices, device) : QString())
            .arg(count));
}

void CSaDevicePanel::OnDeviceChanged(QListWidgetItem* item)
{
    if (m_state.Busy() || !item)
        return;
    // A row without an entry gives -1, which ShowDeviceConfig shows as no device.
    m_device = m_listedDevices.value(m_deviceList->row(item), -1);
    ShowDeviceConfig();
}

void CSaDevicePanel::ShowNoDeviceConfig()
{
    // The stand-alone triggers box is left out here, as it shows a setting of the page and not of
    // an interface. The caller holds the busy guard, so blanking the controls does not alter a
    // configuration.
    for (QComboBox* list : { m_modeList, m_ioList, m_defaultSceneList, m_universe1List,
             m_count1List, m_universe2List, m_count2List }) {
        list->setCurrentIndex(-1);
        list->setEnabled(false);
    }
    for (QCheckBox* box : { m_sixteenBitBox, m_summerBox }) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    m_clockTime->SetTime(QTime(0, 0));
    for (QWidget* clock : std::initializer_list<QWidget*> {
             m_clockTime, m_clockCalendar, m_updateClockButton, m_currentClockButton })
        clock->setEnabled(false);
    m_gauge->setValue(0);
}

void CSaDevicePanel::ShowDeviceConfig()
{
    const CSaBusy busy(m_state);
    // With no device shown the index is -1, so the record is not followed until IsSaDevice has
    // passed.
    CDeviceRecord* record = m_devices->Device(m_device);
    if (!IsSaDevice(m_device)) {
        ShowNoDeviceConfig();
        return;
    }
    CSaDeviceConfig& config = *record->saConfig;
    const int kind = record->Kind();
    // Read before the gauge is updated, which divides the memory used by this size. A failed read
    // leaves the size from the last time.
    if (m_devices->ReadMemorySize(m_device))
        config.memorySize = m_devices->SaSources().memorySize;
    UpdateMemoryGauge();
    m_universe1List->setCurrentIndex(config.firstUniverse);
    const int number = m_devices->SaSources().config.defaultStartScene;
    // The number counts from 1, with 0 for none. With a small-kind interface present the list has
    // no empty first row, so number 3 is row 2; otherwise it is row 3.
    m_defaultSceneList->setCurrentIndex(
        m_state.Presence().smallKind ? std::max(number - 1, 0) : number);
    // The counts on offer depend on the kind, and filling empties the lists, so the counts can
    // only be selected afterwards.
    FillChannelCounts(kind);
    ShowChannelCount(m_count1List, config.firstChannelCount);
    for (QWidget* port1 :
        std::initializer_list<QWidget*> { m_universe1List, m_count1List, m_defaultSceneList })
        port1->setEnabled(true);
    // Other kinds have no mode, clock or second port here: these controls are blanked or fixed,
    // and the return keeps ShowPortTwo from touching the configuration.
    if (kind != SaKindClock) {
        m_modeList->setCurrentIndex(-1);
        m_modeList->setEnabled(false);
        for (QCheckBox* box : { m_sixteenBitBox, m_summerBox }) {
            box->setChecked(false);
            box->setEnabled(false);
        }
        for (QWidget* clock : std::initializer_list<QWidget*> {
                 m_clockTime, m_clockCalendar, m_updateClockButton, m_currentClockButton })
            clock->setEnabled(false);
        m_ioList->setCurrentIndex(0);
        m_ioList->setEnabled(false);
        for (QComboBox* list : { m_universe2List, m_count2List }) {
            list->setCurrentIndex(-1);
            list->setEnabled(false);
        }
        return;
    }
    m_sixteenBitBox->setChecked(config.sixteenBit);
    m_summerBox->setChecked(config.summerTime);
    for (QWidget* control : std::initializer_list<QWidget*> { m_sixteenBitBox, m_summerBox,
             m_clockTime, m_clockCalendar, m_updateClockButton, m_currentClockButton })
        control->setEnabled(true);
    ShowClock(config);
    m_modeList->setCurrentIndex(config.mode);
    // Only a slave's list is free. A master cannot simply step down, which would leave the clock
    // family without one; it gives way when another interface is made master.
    m_modeList->setEnabled(config.mode == 1);
    if (record->hasPortB) {
        m_ioList->setCurrentIndex(config.ioConfig);
        m_ioList->setEnabled(true);
        ShowPortTwo(config);
    } else {
        // Without a second port the list is fixed on "DMX 1 Out", whatever ioConfig holds.
        m_ioList->setCurrentIndex(0);
        m_ioList->setEnabled(false);
        for (QComboBox* list : { m_universe2List, m_count2List }) {
            list->setCurrentIndex(-1);
            list->setEnabled(false);
        }
    }
}

// The port-2 lists as the I/O configuration has them: free with "DMX 1 Out / DMX 2 Out",
// the whole universe in with "DMX 1 Out / DMX 2 In", shown but fixed with port 2 unused.
void CSaDevicePanel::ShowPortTwo(CSaDeviceConfig& config)
{
    switch (config.ioConfig) {
    case 1:
        m_universe2List->setCurrentIndex(config.secondUniverse);
        ShowChannelCount(m_count2List, config.secondChannelCount);
        m_universe2List->setEnabled(true);
        m_count2List->setEnabled(true);
        break;
    case TwoPortInput:
        // Changes the configuration and not just the list, so after a switch back to "DMX 1 Out /
        // DMX 2 Out" the count shown is still the whole universe.
        config.secondChannelCount = CDmxBank::ChannelCount;
        m_universe2List->setCurrentIndex(-1);
        ShowChannelCount(m_count2List, CDmxBank::ChannelCount);
        m_universe2List->setEnabled(false);
        m_count2List->setEnabled(false);
        break;
    default:
        m_universe2List->setCurrentIndex(config.secondUniverse);
        ShowChannelCount(m_count2List, config.secondChannelCount);
        m_universe2List->setEnabled(false);
        m_count2List->setEnabled(false);
        break;
    }
}

void CSaDevicePanel::FillChannelCounts(int kind)
{
    // Each row's position is the channel code, which SetChannelCount turns back into a count. The
    // caller must hold the busy guard: adding the first entry selects row 0, and its signal would
    // overwrite the stored count.
    for (QComboBox* list : { m_count1List, m_count2List }) {
        list->clear();
        for (int code = 0; code < SaChannelCodeCount; ++code)
            list->addItem(QString::number(SaChannelCount(kind, code)));
    }
}

void CSaDevicePanel::ShowChannelCount(QComboBox* list, int count)
{
    // Looked up by its text, so a count that the interface's kind does not offer gives -1 and
    // leaves the list blank.
    list->setCurrentIndex(list->findText(QString::number(count)));
}

void CSaDevicePanel::OnModeChanged(int index)
{
    CSaDeviceConfig* config = ClockConfigOf(m_device);
    // Index -1 comes from a list being emptied or blanked and is not a choice to be stored.
    if (!config || index < 0)
        return;
    config->mode = index;
    if (index != 0)
        return;
    // One master among the clock family: the others follow it.
    m_modeList->setEnabled(false);
    // Goes through all the devices and not only the listed ones, so no other clock interface is
    // left as master.
    for (int d = 0; d < m_devices->DeviceCount(); ++d) {
        if (d != m_device && IsClockDevice(d))
            m_devices->Device(d)->saConfig->mode = 1;
    }
}

void CSaDevicePanel::OnIOConfigChanged(int index)
{
    CSaDeviceConfig* config = SaConfigOf(m_device);
    if (!config || index < 0)
        return;
    // Taken after SaConfigOf, which returns null while busy. It is needed because ShowPortTwo
    // moves the port 2 lists, and their signals would come back through SetUniverse and
    // SetChannelCount.
    const CSaBusy busy(m_state);
    config->ioConfig = index;
    ShowPortTwo(*config);
    // The I/O choice can change the channel counts, and so the memory used.
    UpdateMemoryGauge();
}

void CSaDevicePanel::SetUniverse(int port, int index)
{
    CSaDeviceConfig* config = SaConfigOf(m_device);
    if (!config || index < 0)
        return;
    const CSaBusy busy(m_state);
    // Choosing a universe replaces the channel count with the patch's own, dropping one picked by
    // hand. A count picked afterwards stays until the universe changes again.
    const int count = PatchChannelCount(index, m_devices->Device(m_device)->Kind(), m_device);
    (port == 0 ? config->firstUniverse : config->secondUniverse) = index;
    (port == 0 ? config->firstChannelCount : config->secondChannelCount) = count;
    ShowChannelCount(port == 0 ? m_count1List : m_count2List, count);
    UpdateMemoryGauge();
}

void CSaDevicePanel::SetChannelCount(int port, int index)
{
    CSaDeviceConfig* config = SaConfigOf(m_device);
    if (!config || index < 0)
        return;
    // The row is the channel code, and what it stands for depends on the interface's kind.
    const int count = SaChannelCount(m_devices->Device(m_device)->Kind(), index);
    (port == 0 ? config->firstChannelCount : config->secondChannelCount) = count;
    UpdateMemoryGauge();
}

void CSaDevicePanel::OnCheck16Bits(int state)
{
    if (CSaDeviceConfig* config = ClockConfigOf(m_device))
        config->sixteenBit = state == Qt::Checked;
}

// Works for any interface, shown or not, and leaves the result in its configuration; an index that
// is no stand-alone interface is passed over.
void CSaDevicePanel::ComputeMemoryUsed(int index)
{
    if (!IsSaDevice(index))
        return;
    CDeviceRecord& record = *m_devices->Device(index);
    record.saConfig->memoryUsed = SaImage::MemoryUsed(*m_doc, record, *record.saConfig);
}

void CSaDevicePanel::UpdateMemoryGauge()
{
    if (!IsSaDevice(m_device)) {
        m_gauge->setValue(0);
        m_gauge->setToolTip(QString());
        return;
    }
    // Computed anew each time, because the percentage and the tooltip below both read the stored
    // memoryUsed.
    ComputeMemoryUsed(m_device);
    const CSaDeviceConfig& config = *m_devices->Device(m_device)->saConfig;
    m_gauge->setValue(SaSetup::GaugePercent(config.memoryUsed, config.memorySize));
    m_gauge->setToolTip(UiText(Txt::MemoryShare).arg(config.memoryUsed).arg(config.memorySize));
}

// The start scene is kept twice: as the project's scene and as its place among the memory
// scenes, which the interfaces are told. A place past the memory scenes is none.
void CSaDevicePanel::SetDefaultStartNumber(int number)
{
    // Places count from 1 and MemorySceneWithSteps from 0: number 3 asks for index 2. With two
    // such scenes that gives null, and 0 is stored.
    CScene* scene = number > 0 ? m_doc->MemorySceneWithSteps(number - 1) : nullptr;
    m_devices->SaSources().config.defaultStartScene = scene ? quint8(number) : 0;
    // Compared first, so that filling the list again does not mark an unchanged project as
    // modified.
    if (m_doc->defaultStartScene() != scene) {
        m_doc->SetDefaultStartScene(scene);
        m_state.SetModified();
    }
}

// The start scene is held by its place among the memory scenes, which is about to move.
void CSaDevicePanel::KeepDefaultStartScene()
{
    // Call it before the memory scenes change. It turns the place into the project's scene
    // pointer, from which SyncDefaultStartScene finds the new place afterwards.
    SetDefaultStartNumber(m_devices->SaSources().config.defaultStartScene);
}

void CSaDevicePanel::SyncDefaultStartScene()
{
    // The project's scene goes before the number held for the interfaces. Without one, that number
    // is used, except that with a small-kind interface 0 becomes 1, as its list offers no empty
    // choice.
    int number = m_devices->SaSources().config.defaultStartScene;
    if (m_doc->defaultStartScene())
        number = m_doc->MemorySceneNumber(m_doc->defaultStartScene());
    else if (m_state.Presence().smallKind && number == 0)
        number = 1;
    SetDefaultStartNumber(number);
}

void CSaDevicePanel::FillDefaultSceneList()
{
    // Comes first, because the row selected below is worked out from the number it settles.
    SyncDefaultStartScene();
    const int count = std::min(m_doc->MemorySceneCount(), MaxDefaultScenes);
    const int first = m_state.Presence().smallKind ? 1 : 0;
    {
        // Without the blocker, adding the first entry would select row 0 and OnDefaultSceneChanged
        // would store that as the start scene. The slot is called once by hand after the block
        // instead.
        const QSignalBlocker blocker(m_defaultSceneList);
        m_defaultSceneList->clear();
        if (!m_state.Presence().smallKind)
            m_defaultSceneList->addItem(QString());
        for (int i = 0; i < count; ++i)
            m_defaultSceneList->addItem(m_doc->MemorySceneWithSteps(i)->Name());
        const int number = m_devices->SaSources().config.defaultStartScene;
        // Number 3 selects row 2 with a small-kind interface and row 3 without. With a small-kind
        // interface but no memory scene, 0 - 1 gives -1, no selection.
        m_defaultSceneList->setCurrentIndex(number - first);
    }
    OnDefaultSceneChanged(m_defaultSceneList->currentIndex());
}

// Not held back while the page is busy, since the start scene is common to all the interfaces.
// When ShowDeviceConfig selects a row for a valid number, the same number comes back here: row 2
// is 3 with a small-kind interface, 2 otherwise.
void CSaDevicePanel::OnDefaultSceneChanged(int index)
{
    if (index < 0)
        return;
    SetDefaultStartNumber(index + (m_state.Presence().smallKind ? 1 : 0));
}
