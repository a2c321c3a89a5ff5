#pragma once
// An "on"/"off" toggle under a fader: switches that channel's part in the edited program.

#include <QColor>
#include <QWidget>

class CSliderModeCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CSliderModeCtrl(QWidget* parent = nullptr);

    // Owners write these without a signal and repaint.
    bool state = false; // true "on"
    QColor gradientEnd = QColor(200, 200, 215);
    QColor gradientStart = QColor(240, 240, 255);

signals:
    void modeChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
