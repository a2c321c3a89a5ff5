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

    // 0 the bottom box, 1 the top box.
    int Selected() const { return m_selected; }
    QColor Color(int end) const { return m_colors[end & 1]; }
    // Recolours the selected end and repaints.
    void SetSelectedColor(const QColor& color);

signals:
    void selChanged(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void LayoutAreas();

    int m_selected = 1;
    QColor m_colors[2];
    QRect m_bar;
    QRect m_boxes[2];
};
