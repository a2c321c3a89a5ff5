#pragma once
// Two colour squares of which one is chosen; a colour given to the control recolours the
// chosen half and reports the pair.

#include <QColor>
#include <QRect>
#include <QWidget>

class CHalfColorSelect : public QWidget
{
    Q_OBJECT
public:
    explicit CHalfColorSelect(QWidget* parent = nullptr);

    // 0 the left square, 1 the right one.
    int Selected() const { return m_selected; }
    QRect SquareRect(int half) const { return m_squares[half & 1]; }

signals:
    void colorsChanged(const QColor& color1, const QColor& color2);

public slots:
    void OnCurrentColorChanged(const QColor& color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_selected = 0;
    QRect m_squares[2];
    QColor m_colors[2] = { QColor(255, 0, 0), QColor(0, 0, 255) };
};
