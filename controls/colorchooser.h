#pragma once
// A row of small colour boxes of which one is selected: the colours of a colour effect, edited
// one at a time with a colour picker.

#include <QList>
#include <QRect>
#include <QWidget>
#include <array>

class CColorChooser : public QWidget
{
    Q_OBJECT

public:
    using Rgbw = std::array<unsigned char, 4>;

    // Room for `capacity` boxes, of which the first `count` are shown.
    CColorChooser(int capacity, int count, QWidget* parent = nullptr);

    // Shows n boxes, at most the capacity; a selection that falls outside moves to box 0.
    void SetCount(int n);
    // The selected box takes the colour.
    void SetColor(const unsigned char rgbw[4]);
    // Box `index` takes the colour (an index outside the boxes changes nothing); the owner
    // fills its boxes this way.
    void SetColorAt(int index, const Rgbw& color);
    Rgbw SelectedColor() const { return m_colors[m_selected]; }
    Rgbw Color(int index) const { return m_colors.value(index); }
    int Selected() const { return m_selected; }
    int Count() const { return m_count; }
    QRect BoxRect(int index) const { return m_rects.value(index); }

signals:
    void selChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void LayoutBoxes();

    int m_selected = 0;
    int m_capacity;
    int m_count;
    QList<QRect> m_rects;
    QList<Rgbw> m_colors;
};
