#pragma once
// The activation toggle of a palette column: 0 "on", 1 "off", any other value "on / off" (mixed
// over the selection, set only by the owner).

#include <QWidget>

class CPresetModeCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CPresetModeCtrl(QWidget* parent = nullptr);

    // Owners write it without a signal and repaint.
    int state = 1;

signals:
    void modeChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
