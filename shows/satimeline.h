#pragma once
// The strip across the bottom of the stand-alone page: the date and time scale with the time
// line of the memory scenes' clock schedules under it, and at its left the zoom buttons and
// the day, month and year boxes that move the scale.

#include <QWidget>

class CProjectDoc;
class CTimeLineCtrl;
class CTimeScaleCtrl;
class QBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;

class CSaTimeLine : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FirstYear = 2010;
    static constexpr int LastYear = 3000;
    static constexpr int MaxHeight = 200;

    // Shows the schedules of the document's scenes, on today's date at the year level.
    explicit CSaTimeLine(const CProjectDoc* doc, QWidget* parent = nullptr);

    CTimeScaleCtrl* Scale() const { return m_scale; }
    CTimeLineCtrl* TimeLine() const { return m_timeLine; }

    // Enabled states and ranges of the buttons and boxes for the scale's level.
    void UpdateControls();
    // For a small screen: the zoom buttons one above the other beside the date group, the
    // column no higher than the group, and closer together.
    void SetCompact(bool compact);

public slots:
    void OnZoomIn();
    void OnZoomOut();
    void OnEditDayChanged(int day);
    void OnEditMonthChanged(int month);
    void OnEditYearChanged(int year);
    void OnDateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLayout* BuildLeftColumn();
    // Moves the scale to day, month and year, the day kept within the month.
    void MoveScaleTo(int day, int month, int year);
    void ShowDateOfScale();

    CTimeScaleCtrl* m_scale = nullptr;
    CTimeLineCtrl* m_timeLine = nullptr;
    QPushButton* m_zoomIn = nullptr;
    QPushButton* m_zoomOut = nullptr;
    QSpinBox* m_dayBox = nullptr;
    QSpinBox* m_monthBox = nullptr;
    QSpinBox* m_yearBox = nullptr;
    QLabel* m_dateLabel = nullptr;
    QBoxLayout* m_left = nullptr; // the zoom buttons above the date group, or beside it
    QBoxLayout* m_zooms = nullptr; // zoom-out and zoom-in side by side, or one above the other
    bool m_updating = false;
};
