#pragma once
// The play-position display at the end of the tool bar: minutes, seconds and hundredths.

#include <QWidget>

// "mm:ss:hh" for a time in milliseconds.
QString PlayTimeText(int ms);

class CTimeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CTimeWidget(QWidget* parent = nullptr);

    int Time() const { return m_ms; }
    // Repaints.
    void SetTime(int ms);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_ms = 0;
};
