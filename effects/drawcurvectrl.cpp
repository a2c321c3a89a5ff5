/*
 * Turns 200 curve samples into a picture and shows it with a movable vertical marker. Render draws
 * the curve into a pixmap through LevelY and has to run again before changed samples show.
 * paintEvent only copies that pixmap and draws the marker and frame over it, so moving the marker
 * never recomputes the curve.
 */
#include "effects/drawcurvectrl.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int SampleCount = 200;

}

CDrawCurveCtrl::CDrawCurveCtrl(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(200, 82);
}

CDrawCurveCtrl::~CDrawCurveCtrl() = default;

int CDrawCurveCtrl::LevelY(int index) const
{
    // A missing sample array or an index outside 0..199 reads as 0; the signed type lets the
    // difference below go negative.
    const qint64 sample = m_samples && index >= 0 && index < SampleCount ? m_samples[index] : 0;
    const int y = int(float(m_bottom) - float(sample - m_minimum) * m_scale);
    if (y <= m_top)
        return m_top;
    return y > m_bottom ? m_bottom : y;
}

void CDrawCurveCtrl::Render()
{
    m_picture = std::make_unique<QPixmap>(size());
    const QRect area = rect();
    QPainter painter(m_picture.get());
    QLinearGradient background(0, area.top(), 0, area.bottom());
    background.setColorAt(0.0, m_edgeColor);
    background.setColorAt(0.5, m_middleColor);
    background.setColorAt(1.0, m_edgeColor);
    painter.fillRect(area, background);

    QPen dashed(m_guideColor, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(dashed);
    const int middle = (area.top() + area.bottom()) / 2;
    painter.drawLine(0, middle, area.right(), middle);
    painter.setPen(m_guideColor);
    painter.drawLine(0, m_top, area.right(), m_top);
    painter.drawLine(0, m_bottom, area.right(), m_bottom);

    painter.setPen(m_curveColor);
    const int segments = m_points > 0 ? m_points : SampleCount;
    // With m_points at 50 the stride is 4, so segments end at x = 4, 8, up to 196, and the last at
    // 199.
    const float stride = float(SampleCount) / float(segments);
    QPoint start(0, LevelY(0));
    float x = 0.0f;
    for (int k = 0; k < segments; ++k) {
        x += stride;
        QPoint end;
        if (k == segments - 1) {
            end = QPoint(SampleCount - 1, LevelY(0)); // the cycle closes on its first value
        } else {
            const int index = int(x);
            end = QPoint(index, LevelY(index));
        }
        painter.drawLine(start, end);
        start = end;
    }
    painter.end();
    update();
}

void CDrawCurveCtrl::ShowMarker(bool shown, int x)
{
    if (shown == m_markerShown && x == m_markerX)
        return;
    m_markerShown = shown;
    m_markerX = x;
    update();
}

void CDrawCurveCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Until the first Render there is no pixmap, and only marker and frame appear.
    if (m_picture)
        painter.drawPixmap(0, 0, *m_picture);
    if (m_markerShown) {
        painter.setPen(m_markerColor);
        painter.drawLine(m_markerX, 0, m_markerX, height() - 1);
    }
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(Qt::NoBrush);
    // The outline falls one pixel beyond the rectangle's size, so shrinking it by one keeps the
    // right and bottom edges visible, at 199 and 81.
    painter.drawRect(QRect(QPoint(0, 0), rect().bottomRight() - QPoint(1, 1)));
}
