#include "controls/colorcircle.h"

#include "controls/controlpaint.h"
#include "controls/sliderctrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <algorithm>

namespace {
constexpr double kPi = 3.141592653589793;
}

CColorCircle::CColorCircle(bool cmy, bool large, CSliderCtrl* r, CSliderCtrl* g, CSliderCtrl* b,
    CSliderCtrl* w, QWidget* parent)
    : QWidget(parent)
    , radius(large ? 120 : 80)
    , m_cmy(cmy)
    , m_whiteEnabled(w != nullptr)
    , m_large(large)
    , m_controls { r, g, b, w }
{
    setMinimumSize(large ? QSize(300, 300) : QSize(180, 180));
    hsv = RgbToHsv({ this->r, this->g, this->b });
    LayoutAreas();
}

void CColorCircle::SetColor(const unsigned char rgbw[4], bool silentUpdate)
{
    r = rgbw[0];
    g = rgbw[1];
    b = rgbw[2];
    w = rgbw[3];
    silent = silentUpdate;
    hsv = RgbToHsv({ r, g, b });
    SyncControls();
    PlaceCursor();
    update();
    silent = false;
}

void CColorCircle::SetQColor(const QColor& color, bool silentUpdate)
{
    if (silent)
        return;
    const unsigned char rgbw[4] = { static_cast<unsigned char>(color.red()),
        static_cast<unsigned char>(color.green()), static_cast<unsigned char>(color.blue()), w };
    SetColor(rgbw, silentUpdate);
}

unsigned char* CColorCircle::GetColor(unsigned char out[4]) const
{
    out[0] = static_cast<unsigned char>(r);
    out[1] = static_cast<unsigned char>(g);
    out[2] = static_cast<unsigned char>(b);
    out[3] = w;
    return out;
}

void CColorCircle::SyncControls()
{
    const int components[3] = { r, g, b };
    for (int i = 0; i < 3; ++i) {
        if (!m_controls[i])
            continue;
        const int shown = m_cmy ? 255 - components[i] : components[i];
        if (m_controls[i]->SpinBox()->value() != shown)
            m_controls[i]->SpinBox()->setValue(shown);
    }
    if (m_whiteEnabled) {
        if (whiteMode == WhiteAutomatic)
            w = WhiteFromRgb(r, g, b);
        if (m_controls[3]->SpinBox()->value() != w)
            m_controls[3]->SpinBox()->setValue(w);
    }
    if (!silent)
        emit colorChanged(r, g, b, w);
}

void CColorCircle::LayoutAreas()
{
    const int cy = height() / 2;
    const int top = cy - radius;
    const int left = width() / 2 - radius - 15;
    m_centre = QPoint(left + radius, cy);
    m_area = QRect(QPoint(left, top), QPoint(left + 2 * radius + 29, top + 2 * radius - 1));
    m_colorBox = QRect(QPoint(m_area.right() - 25, top), QPoint(m_area.right() + 4, top + 29));
    m_valueBar = QRect(
        QPoint(m_area.right() - 20, top + 39), QPoint(m_area.right() - 1, top + 2 * radius - 2));
    PlaceCursor();
}

void CColorCircle::PlaceCursor()
{
    m_cursor = PolarToPoint(hsv.h, hsv.s, radius, m_centre);
    const int barHeight = m_valueBar.height();
    const int y = m_valueBar.bottom() - static_cast<int>(barHeight * (hsv.v / 255.0)) - 3;
    m_valueMarker = QRect(QPoint(m_valueBar.left(), y), QPoint(m_valueBar.right(), y + 7));
}

void CColorCircle::PickAt(const QPoint& point)
{
    if (m_dragMode == DragWheel) {
        int hue = static_cast<int>(VectorAngle(point, m_centre) * 180 / kPi);
        if (hue < 0)
            hue += 360;
        hsv.h = hue;
        // Past the rim the saturation stays full at the pointer's angle.
        hsv.s = std::min(255, VectorLength(point, m_centre) * 255 / radius);
        // A hue picked while the level is 0 would be recorded as black: it comes at full.
        if (hsv.v == 0)
            hsv.v = 255;
    } else if (m_dragMode == DragBar) {
        hsv.v = std::clamp((m_valueBar.bottom() - point.y()) * 255 / m_valueBar.height(), 0, 255);
    }
    const BVRgb rgb = HsvToRgb(hsv);
    r = rgb.r;
    g = rgb.g;
    b = rgb.b;
    SyncControls();
    PlaceCursor();
    update();
}

void CColorCircle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(m_area.topLeft(),
        ControlPicture(m_large ? ":/BVProject/Images/ColorPicker/ColorPickerWide.png"
                               : ":/BVProject/Images/ColorPicker/ColorPicker.png"));
    const QColor color(r, g, b);
    painter.setBrush(m_whiteEnabled ? MixColors(color, QColor(w, w, w), true) : color);
    painter.drawRect(m_colorBox);

    const BVRgb top = HsvToRgb({ hsv.h, hsv.s, 255 });
    QLinearGradient gradient(m_valueBar.topLeft(), m_valueBar.bottomRight());
    gradient.setColorAt(0, QColor(top.r, top.g, top.b));
    gradient.setColorAt(1, Qt::black);
    painter.setBrush(gradient);
    painter.drawRect(m_valueBar);

    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_valueMarker);
    painter.drawEllipse(m_cursor, 4, 4);
}

void CColorCircle::resizeEvent(QResizeEvent*)
{
    LayoutAreas();
}

void CColorCircle::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    buttonDown = true;
    if (!m_area.contains(point)) {
        // A drag that starts beside the wheel picks nothing, whatever the last drag was.
        m_dragMode = DragNone;
        return;
    }
    if (VectorLength(point, m_centre) <= radius)
        m_dragMode = DragWheel;
    else if (m_valueBar.contains(point))
        m_dragMode = DragBar;
    else
        m_dragMode = DragNone;
    if (m_dragMode != DragNone)
        PickAt(point);
}

void CColorCircle::mouseMoveEvent(QMouseEvent* event)
{
    if (buttonDown && m_dragMode != DragNone)
        PickAt(event->position().toPoint());
}

void CColorCircle::mouseReleaseEvent(QMouseEvent*)
{
    buttonDown = false;
}
