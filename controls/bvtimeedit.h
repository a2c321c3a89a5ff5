#pragma once
// A duration in minutes, seconds and milliseconds, the milliseconds in steps of 40 (the show's
// tick). Every box wraps without carrying into the next.

#include <QTime>
#include <QWidget>

class QSpinBox;

class CBVTimeEdit : public QWidget
{
    Q_OBJECT

public:
    // With full minutes the minutes go to 59, else to 42.
    explicit CBVTimeEdit(QWidget* parent = nullptr, bool fullMinutes = false);
    ~CBVTimeEdit() override;

    // Hour 0 and the milliseconds as the box holds them.
    QTime GetTime() const;
    // Each box that changes reports the time.
    void SetTime(const QTime& time);

    QSpinBox* MinutesBox() const { return m_minutes; }
    QSpinBox* SecondsBox() const { return m_seconds; }
    QSpinBox* MillisecondsBox() const { return m_milliseconds; }

signals:
    void timeChanged(const QTime& time);

public slots:
    void OnEditMinChanged(int value);
    void OnEditSecChanged(int value);
    void OnEditMsChanged(int value);
    void OnEditMsFinished();

private:
    QSpinBox* m_minutes;
    QSpinBox* m_seconds;
    QSpinBox* m_milliseconds;
};
