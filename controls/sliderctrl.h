#pragma once
// A level control for one channel: a spin box over a vertical slider, kept equal, on a gradient
// background, with an optional title under them.

#include <QColor>
#include <QWidget>

class CBVSlider;
class QSpinBox;

class CSliderCtrl : public QWidget
{
    Q_OBJECT

public:
    // A wide control draws its slider as a flat track with a handle picture.
    explicit CSliderCtrl(const QString& title, bool wide = false, QWidget* parent = nullptr);
    // A narrow control; spelled out so that a parent is never taken for the wide flag.
    CSliderCtrl(const QString& title, QWidget* parent);

    QSpinBox* SpinBox() const { return m_spinBox; }
    CBVSlider* Slider() const { return m_slider; }
    // Sets the range of the spin box and of the slider.
    void SetRange(int minimum, int maximum);
    // Sets the spin box when it holds another value; the slider follows and valueChanged is
    // emitted.
    void SetValue(int value);
    int Value() const;

    // The background, from the top-left start colour to the bottom-right end colour; repaints.
    void SetGradient(const QColor& start, const QColor& end);

signals:
    void valueChanged(int value);

public slots:
    void OnSpinBoxValueChanged(int value);
    void OnSliderValueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSpinBox* m_spinBox;
    CBVSlider* m_slider;
    QColor m_gradientStart = QColor(240, 240, 255);
    QColor m_gradientEnd = QColor(200, 200, 215);
};
