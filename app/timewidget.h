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

    int time = 0; // ms; the owner sets it and repaints

protected:
    void paintEvent(QPaintEvent* event) override;
};
