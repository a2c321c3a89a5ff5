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
    const qint64 sample = samples && index >= 0 && index < SampleCount ? samples[index] : 0;
    const int y = int(float(bottom) - float(sample - minimum) * scale);
    if (y <= top)
        return top;
    return y > bottom ? bottom : y;
}

void CDrawCurveCtrl::Render()
{
    m_picture = std::make_unique<QPixmap>(size());
    const QRect area = rect();
    QPainter painter(m_picture.get());
    QLinearGradient background(0, area.top(), 0, area.bottom());
    background.setColorAt(0.0, edgeColor);
    background.setColorAt(0.5, middleColor);
    background.setColorAt(1.0, edgeColor);
    painter.fillRect(area, background);

    QPen dashed(guideColor, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(dashed);
    const int middle = (area.top() + area.bottom()) / 2;
    painter.drawLine(0, middle, area.right(), middle);
    painter.setPen(guideColor);
    painter.drawLine(0, top, area.right(), top);
    painter.drawLine(0, bottom, area.right(), bottom);

    painter.setPen(curveColor);
    const int segments = points > 0 ? points : SampleCount;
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
    if (shown == markerShown && x == markerX)
        return;
    markerShown = shown;
    markerX = x;
    update();
}

void CDrawCurveCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_picture)
        painter.drawPixmap(0, 0, *m_picture);
    if (markerShown) {
        painter.setPen(markerColor);
        painter.drawLine(markerX, 0, markerX, height() - 1);
    }
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(0, 0), rect().bottomRight() - QPoint(1, 1)));
}
