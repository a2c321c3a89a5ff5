#pragma once
// A slider whose handle jumps to the pressed point and follows the pointer, instead of stepping
// by pages.

#include <QSlider>

class CBVSlider : public QSlider
{
    Q_OBJECT

public:
    explicit CBVSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int ValueAt(const QPoint& point) const;
};
