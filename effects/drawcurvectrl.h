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

    // Segments of the curve: the effect's steps (0 or less: one per sample).
    int Segments() const { return m_points; }
    void SetSegments(int segments) { m_points = segments; }
    // The selected row's 200 samples; not owned, read at every Render.
    void SetSamples(const quint32* samples) { m_samples = samples; }
    bool IsMarkerShown() const { return m_markerShown; }
    int MarkerX() const { return m_markerX; }

    const QPixmap* Picture() const { return m_picture.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_minimum = 0;
    int m_maximum = 65535;
    int m_top = 4;
    int m_bottom = 78;
    int m_points = 200;
    int m_markerX = 0;
    float m_scale = float(m_bottom - m_top) / float(m_maximum - m_minimum);
    bool m_markerShown = false;
    QColor m_middleColor = QColor(50, 50, 50);
    QColor m_edgeColor = QColor(100, 100, 100);
    QColor m_curveColor = QColor(0, 255, 0);
    QColor m_guideColor = QColor(120, 120, 120);
    QColor m_markerColor = QColor(160, 160, 160);
    const quint32* m_samples = nullptr; // not owned
    std::unique_ptr<QPixmap> m_picture;
};
