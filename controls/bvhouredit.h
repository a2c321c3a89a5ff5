#pragma once
// A time of day in hours and minutes; both boxes wrap.

#include <QTime>
#include <QWidget>

class QSpinBox;

class CBVHourEdit : public QWidget
{
    Q_OBJECT

public:
    explicit CBVHourEdit(QWidget* parent = nullptr);

    QTime GetTime() const;
    // Each box that changes reports the time.
    void SetTime(const QTime& time);

    QSpinBox* HoursBox() const { return m_hours; }
    QSpinBox* MinutesBox() const { return m_minutes; }

signals:
    void timeChanged(const QTime& time);

public slots:
    void OnEditHourChanged(int value);
    void OnEditMinChanged(int value);

private:
    QSpinBox* m_hours;
    QSpinBox* m_minutes;
};
