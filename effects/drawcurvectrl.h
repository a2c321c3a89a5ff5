#pragma once
// The small drawing of the curve editor: one cycle of the selected row's waveform, 200 samples
// of 16-bit values, drawn with as many segments as the effect has steps, and a marker where
// the preview stands.

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <memory>

class CDrawCurveCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CDrawCurveCtrl(QWidget* parent = nullptr);
    ~CDrawCurveCtrl() override;

    // Draws the curve into the picture and repaints.
    void Render();
    // The y of sample i, kept between the top and bottom lines.
    int LevelY(int index) const;
    // Shows or hides the marker at x; repaints only on a change.
    void ShowMarker(bool shown, int x);

    int minimum = 0;
    int maximum = 65535;
    int top = 4;
    int bottom = 78;
    int points = 200; // segments of the curve: the effect's steps
    int markerX = 0;
    float scale = float(bottom - top) / float(maximum - minimum);
    bool markerShown = false;
    QColor middleColor = QColor(50, 50, 50);
    QColor edgeColor = QColor(100, 100, 100);
    QColor curveColor = QColor(0, 255, 0);
    QColor guideColor = QColor(120, 120, 120);
    QColor markerColor = QColor(160, 160, 160);
    const quint32* samples = nullptr; // the selected row's 200 samples; not owned

    const QPixmap* Picture() const { return m_picture.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<QPixmap> m_picture;
};
