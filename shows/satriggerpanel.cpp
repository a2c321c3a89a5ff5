// The stand-alone page's triggers and clock schedule of the selected scene.

#include "shows/satriggerpanel.h"

#include "base/clock.h"
#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/bvhouredit.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "shows/sabuttons.h"
#include "shows/sapagestate.h"
#include "shows/sapagewidgets.h"
#include "shows/satriggers.h"
#include "shows/standalonewnd.h"
#include "shows/summerdatesdlg.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
constexpr int ButtonsWidth = 305;
constexpr int ButtonsHeight = 120;
// The least height of the group's controls, its title not counted: what the group had at the
// usual font.
constexpr int TriggersGridHeight = 240;
// Serves both DMX lists, the channels and the levels. Both run from 1 to 255, which fits the
// quint8 the slots cast them to.
constexpr int DmxInCount = 255;
// What the time controls show when no time is set. As a repeat time it counts as unset.
const QTime Midnight(0, 0);
// The repeat time a scene gets when repeating is switched on and it has no usable time yet.
const QTime OneHour(1, 0);
// The repeat time put in place of 0:00.
const QTime OneMinute(0, 1);

// A calendar shows a date it can show: an unset one shows today.
void ShowDate(QCalendarWidget* calendar, const QDate& date)
{
    calendar->setSelectedDate(date.isValid() ? date : Clock().Now().date());
}
}

// A wrapped note, hidden while it has nothing to say. It asks for the height its lines take
// at its width as a least height, not as a height for a width: one item with a height for a
// width makes a scroll area size the whole page by its preferred heights, so that the page
// would scroll where its least heights fit.
class CSaNote : public QLabel
{
public:
    CSaNote(QWidget* parent, const char* name)
        : QLabel(parent)
    {
        setObjectName(QString::fromLatin1(name));
        setWordWrap(true);
        hide();
    }
    // An empty text hides the note, so that it takes no room in the layout. The height is fitted
    // after the text is set, since it is measured from that text.
    void Say(const QString& text)
    {
        setText(text);
        setVisible(!text.isEmpty());
        FitLines();
    }
    bool hasHeightForWidth() const override { return false; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // A new width wraps the text differently, so the least height is worked out again. The
        // resize this may cause changes only the height, gives the same result and so settles.
        QLabel::resizeEvent(event);
        FitLines();
    }

private:
    // Two lines at least: the width it gets is not known before it is laid out. (The label's
    // own height for a width is never below its least height.)
    void FitLines()
    {
        // The width is at least 1 because the note may be measured before it has been laid out.
        // The height is left practically open, so that only the wrapping decides it.
        const QRect lines = fontMetrics().boundingRect(
            QRect(0, 0, std::max(1, contentsRect().width()), QWIDGETSIZE_MAX), Qt::TextWordWrap,
            text());
        const QMargins margins = contentsMargins();
        // With a line spacing of 15 and no margins, a one-line text still gets 30, and three lines
        // get about 45.
        setMinimumHeight(std::max(
            2 * fontMetrics().lineSpacing(), lines.height() + margins.top() + margins.bottom()));
    }
};

CSaTriggerPanel::CSaTriggerPanel(CSaPageState& state, CStandAloneWnd* page)
    : QObject(page)
    , m_state(state)
    , m_doc(&state.Doc())
    , m_page(page)
{
}

// Has to run before the other methods: they use the widgets made here without testing the
// pointers.
QGroupBox* CSaTriggerPanel::BuildGroup()
{
    using namespace SaPageWidgets;
    m_triggersGroup = Named(new QGroupBox(m_page), "TriggersGroup");
    QWidget* g = m_triggersGroup;
    m_buttons = new CSaButtons(m_page);
    m_buttons->setFixedSize(ButtonsWidth, ButtonsHeight);
    m_remoteLabel = RightLabel(g, "RemoteLabel");
    m_remoteList = NumberList(g, "RemoteList", 1, 10, true);
    m_contactsLabel = RightLabel(g, "ContactsLabel");
    m_contactsList = NumberList(g, "ContactsList", 1, 15, true);
    m_dmxInLabel = RightLabel(g, "DmxInLabel");
    m_dmxInChannelList = Named(new QComboBox(g), "DmxInChannelList");
    m_dmxInChannelList->addItem(QString());
    m_dmxInLevelList = Named(new QComboBox(g), "DmxInLevelList");
    // The channel list already has its empty entry, so channel n stands at index n. The level list
    // has none, so level n stands at index n - 1. ShowDmxIn and the two DMX slots count on this
    // difference.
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
    // Each of these means something only once its check box is set, so they start disabled; the
    // slots and ShowSceneTriggers enable them.
    for (QWidget* off : std::initializer_list<QWidget*> {
             m_repeatTime, m_startTime, m_endTime, m_startCalendar, m_endCalendar })
        off->setEnabled(false);

    QGridLayout* grid = m_grid = GroupGrid();
    // Columns 0 to 2 hold the triggers and columns 3 to 6 the schedule, with start in 3 and 4 and
    // end in 5 and 6. The button picture spans the first five rows.
    grid->addWidget(m_buttons, 0, 0, 5, 3);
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
    // Under the schedule: which interface keeps the triggers off, and that the interfaces'
    // calendar ends with 2025 while today is past it; each shown only when it holds.
    auto* notes = new QVBoxLayout;
    notes->setContentsMargins(0, 0, 0, 0);
    notes->setSpacing(2);
    m_triggerLimit = new CSaNote(g, "TriggerLimitNote");
    m_yearsNote = new CSaNote(g, "YearsNote");
    notes->addWidget(m_triggerLimit);
    notes->addWidget(m_yearsNote);
    grid->addLayout(notes, 8, 3, 1, 4);
    SetGridLeft(m_triggersGroup, grid);
    // A floor inside the layout rather than a set minimum height: a minimum taken once would
    // hold the group at the height it needed then, lower than the note and the controls need
    // once the page takes the main window's style and font.
    m_floor = new QSpacerItem(0, TriggersGridHeight, QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_triggersGroup->layout()->addItem(m_floor);
    return m_triggersGroup;
}

// These signals also come when the code itself fills the controls, so each slot connected here
// first tests m_state.Busy(). A new slot needs the same test, or showing a scene would edit it.
void CSaTriggerPanel::ConnectControls()
{
    const auto list = [this](QComboBox* box, void (CSaTriggerPanel::*slot)(int)) {
        connect(box, &QComboBox::currentIndexChanged, this, slot);
    };
    const auto box = [this](QCheckBox* check, void (CSaTriggerPanel::*slot)(int)) {
        connect(check, &QCheckBox::stateChanged, this, slot);
    };
    // Start and end are wired alike: a time, a selected date, and the calendar's page, whose
    // turning is passed to FollowCalendarPage.
    const auto schedule = [this](CBVHourEdit* time, QCalendarWidget* calendar,
                              void (CSaTriggerPanel::*timeSlot)(const QTime&),
                              void (CSaTriggerPanel::*dateSlot)()) {
        connect(time, &CBVHourEdit::timeChanged, this, timeSlot);
        connect(calendar, &QCalendarWidget::selectionChanged, this, dateSlot);
        connect(calendar, &QCalendarWidget::currentPageChanged, this,
            [this, calendar](int year, int month) { FollowCalendarPage(calendar, year, month); });
    };
    list(m_remoteList, &CSaTriggerPanel::OnRemoteChanged);
    list(m_contactsList, &CSaTriggerPanel::OnContactsChanged);
    list(m_dmxInChannelList, &CSaTriggerPanel::OnDmxInChanChanged);
    list(m_dmxInLevelList, &CSaTriggerPanel::OnDmxInLevelChanged);
    box(m_repeatBox, &CSaTriggerPanel::OnCheckRepeat);
    connect(m_repeatTime, &CBVHourEdit::timeChanged, this, &CSaTriggerPanel::OnTimeRepeatChanged);
    box(m_startBox, &CSaTriggerPanel::OnCheckStartTime);
    schedule(m_startTime, m_startCalendar, &CSaTriggerPanel::OnTimeStartChanged,
        &CSaTriggerPanel::OnDateStartChanged);
    box(m_endBox, &CSaTriggerPanel::OnCheckEndTime);
    schedule(m_endTime, m_endCalendar, &CSaTriggerPanel::OnTimeEndChanged,
        &CSaTriggerPanel::OnDateEndChanged);
    for (int day = 0; day < 7; ++day) {
        // One method serves the seven boxes; the lambda carries the index of the day.
        connect(m_dayBoxes[day], &QCheckBox::stateChanged, this,
            [this, day](int state) { SetDay(day, state); });
    }
}

void CSaTriggerPanel::FitToScreen()
{
    // On a small screen the group is no higher than its controls need.
    const bool compact = m_state.Compact();
    SaPageWidgets::SetGroupGrid(m_grid, compact);
    m_floor->changeSize(
        0, compact ? 0 : TriggersGridHeight, QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A spacer already in a layout changes its size only when that layout is invalidated.
    m_triggersGroup->layout()->invalidate();
    // Taller when there is room, for the note's second line; no taller than it needs on a
    // small screen.
    m_triggersGroup->setSizePolicy(
        QSizePolicy::Preferred, compact ? QSizePolicy::Preferred : QSizePolicy::MinimumExpanding);
}

void CSaTriggerPanel::RetranslateUi()
{
    using SaPageWidgets::Label;
    for (const auto& [label, text] : { std::pair { m_contactsLabel, 194 },
             std::pair { m_dmxInLabel, 295 }, std::pair { m_remoteLabel, 294 } })
        label->setText(Label(text));
    m_triggersGroup->setTitle(UiText(Txt::Triggers));
    m_repeatBox->setText(Label(196));
    m_startBox->setText(Label(204));
    m_endBox->setText(Label(205));
    // The weekday texts are taken as one run from FirstWeekday, in the order of the boxes, with
    // Sunday as day 0.
    for (int day = 0; day < 7; ++day)
        m_dayBoxes[day]->setText(UiText(Txt::FirstWeekday + day));
    m_yearsNote->Say(SaTriggers::YearsNote(Clock().Now().date()));
}

void CSaTriggerPanel::FollowCalendarPage(QCalendarWidget* calendar, int year, int month)
{
    // Filling the controls can turn a calendar's page too, and that is not the user browsing.
    if (!m_state.Busy())
        FollowPage(calendar, year, month);
}

// Needs the state to be busy, as ShowSceneTriggers makes it. Otherwise each reset would reach its
// slot and be written into the current scene: index -1 in the remote list, for one, would set its
// remote to 0.
void CSaTriggerPanel::ClearTriggerControls()
{
    m_buttons->SetEnabled(false);
    for (QComboBox* list : { m_remoteList, m_contactsList, m_dmxInChannelList, m_dmxInLevelList }) {
        // Index -1 selects nothing at all, which also works for the level list, where index 0 is a
        // real level.
        list->setCurrentIndex(-1);
        list->setEnabled(false);
    }
    for (CBVHourEdit* time : { m_repeatTime, m_startTime, m_endTime }) {
        time->SetTime(Midnight);
        time->setEnabled(false);
    }
    for (QCheckBox* box : { m_repeatBox, m_startBox, m_endBox }) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    for (QCheckBox* day : m_dayBoxes) {
        day->setChecked(false);
        day->setEnabled(false);
    }
    m_startCalendar->setEnabled(false);
    m_endCalendar->setEnabled(false);
}

void CSaTriggerPanel::ShowSceneTriggers()
{
    {
        // Held while the controls are filled, so that the signals this raises are not taken for
        // edits.
        const CSaBusy busy(m_state);
        const CScene* scene = m_state.Scene();
        if (m_state.Presence().smallKind || !scene) {
            // The small family starts scenes from its remote only.
            ClearTriggerControls();
            // Also reached when there is no scene. The list then shows nothing, and
            // OnRemoteChanged returns without a scene to edit.
            m_remoteList->setEnabled(true);
            if (scene)
                m_remoteList->setCurrentIndex(scene->SaTrigger().remote);
        } else {
            const CSaTrigger& trigger = scene->SaTrigger();
            m_buttons->SetEnabled(true);
            // The DMX lists, the end box and the days are not among these: whether they are
            // enabled depends on the devices or on the scene, and ShowDmxIn and ShowSchedule
            // decide it.
            for (QWidget* control : std::initializer_list<QWidget*> {
                     m_remoteList, m_contactsList, m_repeatBox, m_startBox })
                control->setEnabled(true);
            m_remoteList->setCurrentIndex(trigger.remote);
            // Contacts count from 0 and the list's first entry means none, hence the step of one:
            // -1 is index 0 and contact 0 is index 1. Remotes count from 1, so theirs needs no
            // shift.
            m_contactsList->setCurrentIndex(trigger.contact + 1);
            ShowDmxIn(*scene);
            m_repeatBox->setChecked(trigger.repeat);
            m_repeatTime->setEnabled(trigger.repeat);
            m_repeatTime->SetTime(trigger.repeat ? trigger.repeatTime : Midnight);
            ShowSchedule(*scene);
        }
    }
}

void CSaTriggerPanel::ShowTriggerLimit(const QString& limitingDevice)
{
    m_triggerLimit->Say(
        limitingDevice.isEmpty() ? QString() : UiText(Txt::StartsByRemoteOnly).arg(limitingDevice));
}

void CSaTriggerPanel::ShowDmxIn(const CScene& scene)
{
    const CSaTrigger& trigger = scene.SaTrigger();
    m_dmxInChannelList->setEnabled(m_state.Presence().dmxInAvailable);
    m_dmxInChannelList->setCurrentIndex(trigger.dmxInChannel);
    // A level has a meaning only together with a channel, so its list stays disabled until one is
    // set.
    m_dmxInLevelList->setEnabled(m_state.Presence().dmxInAvailable && trigger.dmxInChannel > 0);
    // Level 1 is index 0. Level 0, which is none, becomes -1 and selects nothing.
    m_dmxInLevelList->setCurrentIndex(trigger.dmxInLevel - 1);
}

void CSaTriggerPanel::ShowSchedule(const CScene& scene)
{
    const CSaTrigger& trigger = scene.SaTrigger();
    const bool start = trigger.startSet;
    // An end counts only with a start: without one it is shown as unset, whatever endSet holds.
    const bool end = start && trigger.endSet;
    m_startBox->setChecked(start);
    for (QWidget* control :
        std::initializer_list<QWidget*> { m_startTime, m_startCalendar, m_endBox })
        control->setEnabled(start);
    m_startTime->SetTime(start ? trigger.startTime : Midnight);
    // Unlike the times, the dates are shown even while the schedule is off. The disabled calendar
    // then keeps the stored date, or today if there is none.
    ShowDate(m_startCalendar, trigger.startDate);
    m_endBox->setChecked(end);
    m_endTime->setEnabled(end);
    m_endCalendar->setEnabled(end);
    m_endTime->SetTime(end ? trigger.endTime : Midnight);
    ShowDate(m_endCalendar, trigger.endDate);
    for (int day = 0; day < 7; ++day) {
        // Without a start the boxes are shown unchecked, but the days stored in the scene are left
        // as they are.
        m_dayBoxes[day]->setChecked(start && trigger.days[day]);
        m_dayBoxes[day]->setEnabled(start);
    }
}

// Given the scenes that the release functions of SaTriggers return, so that their rows are drawn
// again with the triggers they have now.
void CSaTriggerPanel::RefreshRows(const QList<CScene*>& scenes)
{
    for (CScene* scene : scenes)
        emit rowChanged(scene);
}

// After a trigger was given to the current scene: into the memory with it, or its row
// redrawn when it had no trigger of that kind before.
void CSaTriggerPanel::AfterTriggerSet(bool hadValue)
{
    // A row shows only that a trigger exists, not its number, so going from remote 3 to remote 5
    // needs no redraw. The caller has to have tested that there is a scene and to have read
    // hadValue before its edit.
    if (!m_state.Scene()->InMemory())
        emit sceneWantsMemory();
    else if (!hadValue)
        emit rowChanged(m_state.Scene());
    m_state.SetModified();
}

void CSaTriggerPanel::OnRemoteChanged(int index)
{
    if (m_state.Busy() || !m_state.Scene())
        return;
    const bool had = m_state.Scene()->SaTrigger().remote != 0;
    // Both the first entry and no selection mean no remote. Taking a trigger away releases nothing
    // from other scenes and does not ask for the scene to go into the memory.
    if (index < 1) {
        SaTriggers::Edit(*m_state.Scene(), [](CSaTrigger& trigger) { trigger.remote = 0; });
        if (had)
            emit rowChanged(m_state.Scene());
        m_state.SetModified();
        return;
    }
    // The number is released among the document's scenes before the current one takes it, so that
    // two scenes do not end up with the same remote. Contacts, buttons and DMX input follow the
    // same order.
    RefreshRows(SaTriggers::ReleaseRemote(m_doc->scenes(), index, m_state.Scene()));
    SaTriggers::Edit(
        *m_state.Scene(), [index](CSaTrigger& trigger) { trigger.remote = quint8(index); });
    AfterTriggerSet(had);
}

void CSaTriggerPanel::OnContactsChanged(int index)
{
    if (m_state.Busy() || !m_state.Scene())
        return;
    const bool had = m_state.Scene()->SaTrigger().contact >= 0;
    if (index < 1) {
        // None is -1 here, because 0 is a real contact.
        SaTriggers::Edit(*m_state.Scene(), [](CSaTrigger& trigger) { trigger.contact = -1; });
        if (had)
            emit rowChanged(m_state.Scene());
        m_state.SetModified();
        return;
    }
    // List index 5 is contact 4: both the release and the edit below need the number less one.
    RefreshRows(SaTriggers::ReleaseContact(m_doc->scenes(), index - 1, m_state.Scene()));
    SaTriggers::Edit(
        *m_state.Scene(), [index](CSaTrigger& trigger) { trigger.contact = index - 1; });
    AfterTriggerSet(had);
}

void CSaTriggerPanel::SetSceneButton(int button)
{
    // A number outside 0 to ButtonCount - 1 is dropped without changing the scene.
    if (m_state.Busy() || !m_state.Scene() || button < 0 || button >= SaTriggers::ButtonCount)
        return;
    const bool had = m_state.Scene()->SaTrigger().button >= 0;
    RefreshRows(SaTriggers::ReleaseButton(m_doc->scenes(), button, m_state.Scene()));
    SaTriggers::Edit(*m_state.Scene(), [button](CSaTrigger& trigger) { trigger.button = button; });
    AfterTriggerSet(had);
}

// Takes the scene as a parameter because it need not be the current one, so the current scene
// plays no part here.
void CSaTriggerPanel::ClearSceneButton(CScene* scene)
{
    if (m_state.Busy() || !scene)
        return;
    SaTriggers::Edit(*scene, [](CSaTrigger& trigger) { trigger.button = -1; });
    emit rowChanged(scene);
    m_state.SetModified();
}

void CSaTriggerPanel::OnDmxInChanChanged(int index)
{
    if (m_state.Busy() || !m_state.Scene())
        return;
    const bool had = m_state.Scene()->SaTrigger().dmxInChannel != 0;
    if (index < 1) {
        SaTriggers::Edit(*m_state.Scene(), [](CSaTrigger& trigger) { trigger.dmxInChannel = 0; });
        // Only the list is disabled: the level stays in the scene and is used again when a channel
        // is next chosen.
        m_dmxInLevelList->setEnabled(false);
        if (had)
            emit rowChanged(m_state.Scene());
        m_state.SetModified();
        return;
    }
    {
        // A channel without a level would never start the scene: it takes level 1.
        const CSaBusy busy(m_state);
        if (m_state.Scene()->SaTrigger().dmxInLevel == 0) {
            SaTriggers::Edit(*m_state.Scene(), [](CSaTrigger& trigger) { trigger.dmxInLevel = 1; });
            // Index 0 is level 1. Without the busy guard this would call OnDmxInLevelChanged in
            // the middle of the change.
            m_dmxInLevelList->setCurrentIndex(0);
        }
        m_dmxInLevelList->setEnabled(true);
    }
    // Channel and level are released as a pair, so the level has to be settled first. For a scene
    // with no level yet, choosing channel 7 releases channel 7 at level 1.
    RefreshRows(SaTriggers::ReleaseDmxIn(
        m_doc->scenes(), index, m_state.Scene()->SaTrigger().dmxInLevel, m_state.Scene()));
    SaTriggers::Edit(
        *m_state.Scene(), [index](CSaTrigger& trigger) { trigger.dmxInChannel = quint8(index); });
    AfterTriggerSet(had);
}

void CSaTriggerPanel::OnDmxInLevelChanged(int index)
{
    if (m_state.Busy() || !m_state.Scene())
        return;
    // With nothing selected the level becomes 0, and there is no pair to release.
    if (index >= 0) {
        RefreshRows(SaTriggers::ReleaseDmxIn(m_doc->scenes(),
            m_state.Scene()->SaTrigger().dmxInChannel, index + 1, m_state.Scene()));
    }
    SaTriggers::Edit(*m_state.Scene(),
        [index](CSaTrigger& trigger) { trigger.dmxInLevel = quint8(index >= 0 ? index + 1 : 0); });
    // The scene's own row is not redrawn: its DMX mark depends on the channel alone.
    m_state.SetModified();
}

void CSaTriggerPanel::OnCheckRepeat(int state)
{
    if (m_state.Busy() || !m_state.Scene())
        return;
    {
        // SetTime below would otherwise come back through OnTimeRepeatChanged as a second edit.
        const CSaBusy busy(m_state);
        const bool on = state == Qt::Checked;
        m_repeatTime->setEnabled(on);
        SaTriggers::Edit(*m_state.Scene(), [on](CSaTrigger& trigger) {
            trigger.repeat = on;
            // A stored time such as 0:30 is kept; an invalid one or 0:00 becomes 1:00. Switching
            // off changes only what the control shows, so the stored time returns when repeating
            // is switched on again.
            if (on && (!trigger.repeatTime.isValid() || trigger.repeatTime == Midnight))
                trigger.repeatTime = OneHour;
        });
        m_repeatTime->SetTime(on ? m_state.Scene()->SaTrigger().repeatTime : Midnight);
    }
    if (m_state.Scene()->InMemory()) {
        emit rowChanged(m_state.Scene());
        emit scheduleChanged();
        m_state.SetModified();
    } else {
        emit sceneWantsMemory();
    }
}

void CSaTriggerPanel::OnTimeRepeatChanged(const QTime& time)
{
    if (m_state.Busy() || !m_state.Scene())
        return;
    // A scene cannot repeat without pause.
    const QTime repeat = time == Midnight ? OneMinute : time;
    SaTriggers::Edit(
        *m_state.Scene(), [repeat](CSaTrigger& trigger) { trigger.repeatTime = repeat; });
    // The control still shows 0:00 at this point. It is set to the minute actually stored, under
    // the guard so that the correction does not count as another edit.
    if (time == Midnight) {
        const CSaBusy busy(m_state);
        m_repeatTime->SetTime(repeat);
    }
    emit scheduleChanged();
    m_state.SetModified();
}

void CSaTriggerPanel::OnCheckStartTime(int state)
{
    if (m_state.Busy() || !m_state.Scene())
        return;
    const bool on = state == Qt::Checked;
    {
        const CSaBusy busy(m_state);
        SaTriggers::Edit(*m_state.Scene(), [on](CSaTrigger& trigger) {
            trigger.startSet = on;
            // Without a start there can be no end, so both flags go together. The times and dates
            // themselves are not erased.
            if (!on)
                trigger.endSet = false;
        });
        if (on) {
            // The default start comes before CheckSchedule, which reads the trigger as the scene
            // holds it. The check runs without its warning, since the user has not entered a time
            // yet.
            SaTriggers::DefaultStart(m_doc->scenes(), *m_state.Scene(), Clock().Now());
            CheckSchedule(false);
        }
        // The controls are filled last, from what the scene holds after the defaults and the
        // check.
        ShowSchedule(*m_state.Scene());
    }
    if (!m_state.Scene()->InMemory() && on) {
        emit sceneWantsMemory();
        return;
    }
    emit rowChanged(m_state.Scene());
    emit scheduleChanged();
    m_state.SetModified();
}

void CSaTriggerPanel::OnCheckEndTime(int state)
{
    if (m_state.Busy() || !m_state.Scene())
        return;
    const bool on = state == Qt::Checked;
    m_endTime->setEnabled(on);
    m_endCalendar->setEnabled(on);
    // The end starts from what its controls show, which after ShowSchedule with no end set is 0:00
    // on the calendar's date. That can lie before the start, so CheckSchedule follows the edit.
    const QTime endTime = m_endTime->GetTime();
    const QDate endDate = m_endCalendar->selectedDate();
    SaTriggers::Edit(*m_state.Scene(), [on, endTime, endDate](CSaTrigger& trigger) {
        trigger.endSet = on;
        if (on) {
            trigger.endTime = endTime;
            trigger.endDate = endDate;
        }
    });
    if (on)
        CheckSchedule(false);
    // No rowChanged here: the clock mark in the row depends on startSet alone.
    emit scheduleChanged();
    m_state.SetModified();
}

void CSaTriggerPanel::CheckSchedule(bool warn)
{
    if (!m_state.Scene() || !m_state.Scene()->SaTrigger().startSet)
        return;
    // KeepEndAfterStart works on this copy and returns whether it changed it; only then is the
    // copy written back to the scene and shown. The guard keeps the end's own slots from calling
    // this method again.
    CSaTrigger trigger = m_state.Scene()->SaTrigger();
    if (SaTriggers::KeepEndAfterStart(trigger)) {
        m_state.Scene()->SetSaTrigger(trigger);
        const CSaBusy busy(m_state);
        m_endTime->SetTime(trigger.endTime);
        m_endCalendar->setSelectedDate(trigger.endDate);
    }
    // Only edits of the start pass true. The message just informs: the time stays as entered.
    if (warn && !SaTriggers::StartTimeIsFree(m_doc->scenes(), *m_state.Scene()))
        Dialogs().Message(
            m_page, CDialogService::Warning, UiText(Txt::Warning), UiText(Txt::SameTriggerTime));
}

void CSaTriggerPanel::AfterScheduleEdit()
{
    emit scheduleChanged();
    m_state.SetModified();
}

void CSaTriggerPanel::OnTimeStartChanged(const QTime& time)
{
    if (m_state.Busy() || !m_state.Scene())
        return;
    SaTriggers::Edit(*m_state.Scene(), [&time](CSaTrigger& trigger) { trigger.startTime = time; });
    // The check comes between the edit and the signal, so that whoever receives scheduleChanged
    // finds the end already corrected.
    CheckSchedule(true);
    AfterScheduleEdit();
}

void CSaTriggerPanel::OnDateStartChanged()
{
    if (m_state.Busy() || !m_state.Scene())
        return;
    const QDate date = m_startCalendar->selectedDate();
    // Read before the edit overwrites it, because the warning depends on both the old and the new
    // date. The new date is stored whatever the warning says.
    const QDate before = m_state.Scene()->SaTrigger().startDate;
    SaTriggers::Edit(*m_state.Scene(), [&date](CSaTrigger& trigger) { trigger.startDate = date; });
    SaPageWidgets::Warn(m_page, SaTriggers::ScheduleDateWarning(before, date));
    CheckSchedule(true);
    AfterScheduleEdit();
}

void CSaTriggerPanel::OnTimeEndChanged(const QTime& time)
{
    if (m_state.Busy() || !m_state.Scene())
        return;
    SaTriggers::Edit(*m_state.Scene(), [&time](CSaTrigger& trigger) { trigger.endTime = time; });
    // An end set before the start is changed again here, in the scene and in the controls, so the
    // time just entered need not be the one kept.
    CheckSchedule(false);
    AfterScheduleEdit();
}

void CSaTriggerPanel::OnDateEndChanged()
{
    if (m_state.Busy() || !m_state.Scene())
        return;
    const QDate date = m_endCalendar->selectedDate();
    const QDate before = m_state.Scene()->SaTrigger().endDate;
    SaTriggers::Edit(*m_state.Scene(), [&date](CSaTrigger& trigger) { trigger.endDate = date; });
    SaPageWidgets::Warn(m_page, SaTriggers::ScheduleDateWarning(before, date));
    // Without the warning, which is about start times that coincide; the end has no part in that.
    CheckSchedule(false);
    AfterScheduleEdit();
}

// The day is the box's index, so 0 is Sunday here and in trigger.days. Changing a day leaves the
// start and end alone, so no CheckSchedule follows.
void CSaTriggerPanel::SetDay(int day, int state)
{
    if (m_state.Busy() || !m_state.Scene())
        return;
    SaTriggers::Edit(*m_state.Scene(),
        [day, state](CSaTrigger& trigger) { trigger.days[day] = state == Qt::Checked; });
    AfterScheduleEdit();
}
