#pragma once
// A vertical strip showing a gradient between two colour boxes, end 1 on top and end 0 below,
// of which one is selected.

#include <QColor>
#include <QRect>
#include <QWidget>

class CGradientColorCtrl : public QWidget
{
    Q_OBJECT

public:
    CGradientColorCtrl(const QColor& end0, const QColor& end1, QWidget* parent = nullptr);

    QRect BoxRect(int end) const { return m_boxes[end & 1]; }
    QRect BarRect() const { return m_bar; }

    // Owners read and write them, and repaint.
    int selected = 1; // 0 the bottom box, 1 the top box
    QColor colors[2];

signals:
    void selChanged(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void LayoutAreas();

    QRect m_bar;
    QRect m_boxes[2];
};
