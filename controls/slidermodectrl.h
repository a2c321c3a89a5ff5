#pragma once
// An "on"/"off" toggle under a fader: switches that channel's part in the edited program.

#include <QColor>
#include <QWidget>

class CSliderModeCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CSliderModeCtrl(QWidget* parent = nullptr);

    bool State() const { return m_on; }
    // Without a signal; repaints on a change.
    void SetState(bool on);
    // The face, from the top start colour to the bottom end colour; repaints.
    void SetGradient(const QColor& start, const QColor& end);

signals:
    void modeChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool m_on = false;
    QColor m_gradientStart = QColor(240, 240, 255);
    QColor m_gradientEnd = QColor(200, 200, 215);
};
