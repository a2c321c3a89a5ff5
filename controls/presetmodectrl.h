#pragma once
// The activation toggle of a palette column: 0 "on", 1 "off", any other value "on / off" (mixed
// over the selection, set only by the owner).

#include <QWidget>

class CPresetModeCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CPresetModeCtrl(QWidget* parent = nullptr);

    int State() const { return m_state; }
    // Without a signal; repaints on a change.
    void SetState(int state);

signals:
    void modeChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_state = 1;
};
