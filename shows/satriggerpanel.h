#pragma once
// The triggers' part of the stand-alone page: the "Triggers" group with the picture of the
// interface buttons, the remote, contacts and DMX-in triggers, and the clock schedule of the
// selected scene.

#include <QList>
#include <QObject>
#include <array>

class CBVHourEdit;
class CProjectDoc;
class CSaButtons;
class CSaNote;
class CSaPageState;
class CScene;
class CStandAloneWnd;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QSpacerItem;
class QTime;

class CSaTriggerPanel : public QObject
{
    Q_OBJECT
    // The signals name scenes: their meta-type needs the whole class.
    Q_MOC_INCLUDE("core/scene.h")

public:
    CSaTriggerPanel(CSaPageState& state, CStandAloneWnd* page);

    // The group, made a child of the page.
    QGroupBox* BuildGroup();
    void ConnectControls();
    void RetranslateUi();
    // The group's spacing and least height for the page's layout, as set or compact.
    void FitToScreen();

    CSaButtons* Buttons() const { return m_buttons; }
    // The triggers and schedule of the current scene.
    void ShowSceneTriggers();
    // The note naming the listed interface that keeps the triggers off; none for an empty name.
    void ShowTriggerLimit(const QString& limitingDevice);

    // The buttons picture's requests: the current scene takes button 0..9 (taken from any
    // other scene, the scene goes into memory), or a scene gives its button back. Both set the
    // project's modified flag.
    void SetSceneButton(int button);
    void ClearSceneButton(CScene* scene);

signals:
    // The current scene took a trigger while out of the memory: it goes in.
    void sceneWantsMemory();
    // The properties of a scene's row changed.
    void rowChanged(CScene* scene);
    // A repeat or a schedule changed: the time line shows it.
    void scheduleChanged();

private slots:
    void OnRemoteChanged(int index);
    void OnContactsChanged(int index);
    void OnDmxInChanChanged(int index);
    void OnDmxInLevelChanged(int index);
    void OnCheckRepeat(int state);
    void OnTimeRepeatChanged(const QTime& time);
    void OnCheckStartTime(int state);
    void OnTimeStartChanged(const QTime& time);
    void OnDateStartChanged();
    void OnCheckEndTime(int state);
    void OnTimeEndChanged(const QTime& time);
    void OnDateEndChanged();

private:
    void ClearTriggerControls();
    void ShowSchedule(const CScene& scene);
    void ShowDmxIn(const CScene& scene);
    void RefreshRows(const QList<CScene*>& scenes);
    void AfterTriggerSet(bool hadValue);
    void SetDay(int day, int state);
    void AfterScheduleEdit();
    void CheckSchedule(bool warn);
    void FollowCalendarPage(QCalendarWidget* calendar, int year, int month);

    CSaPageState& m_state;
    CProjectDoc* m_doc; // not owned: the main window's
    CStandAloneWnd* m_page; // the parent of the widgets

    QGroupBox* m_triggersGroup = nullptr;
    QGridLayout* m_grid = nullptr;
    QSpacerItem* m_floor = nullptr; // owned by the group's layout
    CSaButtons* m_buttons = nullptr;
    QLabel* m_remoteLabel = nullptr;
    QLabel* m_contactsLabel = nullptr;
    QLabel* m_dmxInLabel = nullptr;
    QComboBox* m_remoteList = nullptr;
    QComboBox* m_contactsList = nullptr;
    QComboBox* m_dmxInChannelList = nullptr;
    QComboBox* m_dmxInLevelList = nullptr;
    QCheckBox* m_repeatBox = nullptr;
    CBVHourEdit* m_repeatTime = nullptr;
    QCheckBox* m_startBox = nullptr;
    CBVHourEdit* m_startTime = nullptr;
    QCheckBox* m_endBox = nullptr;
    CBVHourEdit* m_endTime = nullptr;
    QCalendarWidget* m_startCalendar = nullptr;
    QCalendarWidget* m_endCalendar = nullptr;
    std::array<QCheckBox*, 7> m_dayBoxes {}; // Sunday to Saturday
    CSaNote* m_triggerLimit = nullptr;
    CSaNote* m_yearsNote = nullptr;
};
