#pragma once
// A picker of five directions on a cross: the centre, left, right, up and down. A press on a
// choice other than the current one reports it.

#include <QWidget>

enum eDirection { DirCenter = 0, DirLeft, DirRight, DirUp, DirDown };

class CDirectionCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CDirectionCtrl(eDirection initial, QWidget* parent = nullptr);

    // The direction at a point of the picture, or -1 for none.
    static int DirectionAt(const QPoint& point);

    int Direction() const { return m_direction; }
    // Without a signal; repaints on a change.
    void SetDirection(int direction);

signals:
    void dirChanged(eDirection direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_direction;
};
