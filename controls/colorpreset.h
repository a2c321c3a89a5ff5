#pragma once
// A row of colour boxes under the colour wheel: a click applies a box's colour to the picker;
// a row with saving keeps the wheel's colour in a box through a right-click "Save" menu.

#include <QColor>
#include <QList>
#include <QRect>
#include <QWidget>

class CColorPicker;
class QMenu;

class CColorPreset : public QWidget
{
    Q_OBJECT

public:
    CColorPreset(int count, bool saveEnabled, CColorPicker* picker);

    int Count() const { return m_count; }
    QRect BoxRect(int index) const { return m_rects.value(index); }
    QMenu* SaveMenu() const { return m_menu; }

    // The boxes' colours, white at first.
    QColor Color(int index) const { return m_colors.value(index); }
    // Repaints; colours past the row's boxes are left out.
    void SetColors(const QList<QColor>& colors);

public slots:
    // Keeps the wheel's colour in the box named by the sending action's data.
    void OnSaveColor();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void LayoutBoxes();

    int m_count;
    bool m_saveEnabled;
    QList<QColor> m_colors;
    QList<QRect> m_rects;
    CColorPicker* m_picker; // the parent
    QMenu* m_menu = nullptr; // the one "Save" menu, made on first use; a child of the row
};
