#pragma once
// A picker of the centre and eight directions on a cross. A press on a choice other than the
// current one reports it.

#include <QWidget>

// Clockwise from the left.
enum eFullDirection {
    FullCenter = 0,
    FullLeft,
    FullLeftUp,
    FullUp,
    FullRightUp,
    FullRight,
    FullRightDown,
    FullDown,
    FullLeftDown
};

class CFullDirectionCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CFullDirectionCtrl(eFullDirection initial, QWidget* parent = nullptr);

    // The direction at a point of the picture, or -1 for none.
    static int DirectionAt(const QPoint& point);

    int Direction() const { return m_direction; }
    // Without a signal; repaints on a change.
    void SetDirection(int direction);

signals:
    void dirChanged(eFullDirection direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_direction;
};
