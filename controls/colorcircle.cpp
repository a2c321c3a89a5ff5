/*
 * Picks a colour on a hue and saturation wheel and a level bar, and keeps the attached sliders in
 * step with it. The colour is held twice, as RGB and as HSV: SetColor derives HSV from RGB, while
 * PickAt changes HSV and derives RGB. Both then run SyncControls, which updates the spin boxes and
 * emits colorChanged, and PlaceCursor, which moves the markers. m_silent holds back the signal
 * during a silent update.
 */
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

// Any slider may be null and is then skipped; a null w also turns the white part off. The pointers
// are used at every colour change, so the sliders must live as long as the circle is in use.
CColorCircle::CColorCircle(bool cmy, bool large, CSliderCtrl* r, CSliderCtrl* g, CSliderCtrl* b,
    CSliderCtrl* w, QWidget* parent)
    : QWidget(parent)
    , m_radius(large ? 120 : 80)
    , m_cmy(cmy)
    , m_whiteEnabled(w != nullptr)
    , m_large(large)
    , m_controls { r, g, b, w }
{
    setMinimumSize(large ? QSize(300, 300) : QSize(180, 180));
    // HSV has to be ready before LayoutAreas, which ends by placing the markers from it.
    m_hsv = RgbToHsv({ m_r, m_g, m_b });
    LayoutAreas();
}

void CColorCircle::SetColor(const unsigned char rgbw[4], bool silentUpdate)
{
    m_r = rgbw[0];
    m_g = rgbw[1];
    m_b = rgbw[2];
    m_w = rgbw[3];
    m_silent = silentUpdate;
    m_hsv = RgbToHsv({ m_r, m_g, m_b });
    SyncControls();
    PlaceCursor();
    update();
    m_silent = false;
}

void CColorCircle::SetQColor(const QColor& color, bool silentUpdate)
{
    // Setting a spin box can lead a receiver back here; during a silent update such a call must
    // not replace the colour being set.
    if (m_silent)
        return;
    const unsigned char rgbw[4] = { static_cast<unsigned char>(color.red()),
        static_cast<unsigned char>(color.green()), static_cast<unsigned char>(color.blue()), m_w };
    SetColor(rgbw, silentUpdate);
}

void CColorCircle::SetWhite(unsigned char w, bool silentUpdate)
{
    // Stored first, because SetQColor takes the white from m_w. During a silent update SetQColor
    // returns at once and only this value changes.
    m_w = w;
    SetQColor(Rgb(), silentUpdate);
}

void CColorCircle::SetWhiteMode(WhiteMode mode)
{
    m_whiteMode = mode;
    // In automatic mode the white is worked out again at once, and the result is reported.
    SyncControls();
    update();
}

// Fills the caller's four bytes and returns the same pointer. The order is red, green, blue,
// white, in CMY mode too.
unsigned char* CColorCircle::GetColor(unsigned char out[4]) const
{
    out[0] = static_cast<unsigned char>(m_r);
    out[1] = static_cast<unsigned char>(m_g);
    out[2] = static_cast<unsigned char>(m_b);
    out[3] = m_w;
    return out;
}

void CColorCircle::SyncControls()
{
    const int components[3] = { m_r, m_g, m_b };
    for (int i = 0; i < 3; ++i) {
        if (!m_controls[i])
            continue;
        // In CMY mode the sliders show the complement: a red of 200 appears as 55.
        const int shown = m_cmy ? 255 - components[i] : components[i];
        if (m_controls[i]->SpinBox()->value() != shown)
            m_controls[i]->SpinBox()->setValue(shown);
    }
    if (m_whiteEnabled) {
        // Automatic mode overrides whatever white SetColor or SetWhite stored. Without a white
        // slider m_w stays as it was given.
        if (m_whiteMode == WhiteAutomatic)
            m_w = WhiteFromRgb(m_r, m_g, m_b);
        if (m_controls[3]->SpinBox()->value() != m_w)
            m_controls[3]->SpinBox()->setValue(m_w);
    }
    if (!m_silent)
        emit colorChanged(m_r, m_g, m_b, m_w);
}

void CColorCircle::LayoutAreas()
{
    const int cy = height() / 2;
    const int top = cy - m_radius;
    // The wheel and a strip of 30 pixels to its right are centred together, so the wheel moves
    // left by half the strip. In a large circle of 300 x 300 the centre is (135, 150), the wheel
    // ends at x = 255, and the bar covers x 264 to 283 and y 69 to 268.
    const int left = width() / 2 - m_radius - 15;
    m_centre = QPoint(left + m_radius, cy);
    m_area = QRect(QPoint(left, top), QPoint(left + 2 * m_radius + 29, top + 2 * m_radius - 1));
    m_colorBox = QRect(QPoint(m_area.right() - 25, top), QPoint(m_area.right() + 4, top + 29));
    m_valueBar = QRect(
        QPoint(m_area.right() - 20, top + 39), QPoint(m_area.right() - 1, top + 2 * m_radius - 2));
    PlaceCursor();
}

void CColorCircle::PlaceCursor()
{
    m_cursor = PolarToPoint(m_hsv.h, m_hsv.s, m_radius, m_centre);
    const int barHeight = m_valueBar.height();
    // The marker is 8 pixels high and lies around the level, so it may stick out past the bar.
    // With a bar 200 high ending at y = 268, level 255 puts it at 65 to 72 and level 0 at 265 to
    // 272.
    const int y = m_valueBar.bottom() - static_cast<int>(barHeight * (m_hsv.v / 255.0)) - 3;
    m_valueMarker = QRect(QPoint(m_valueBar.left(), y), QPoint(m_valueBar.right(), y + 7));
}

void CColorCircle::PickAt(const QPoint& point)
{
    if (m_dragMode == DragWheel) {
        int hue = static_cast<int>(VectorAngle(point, m_centre) * 180 / kPi);
        // The angle can be negative: -90 degrees becomes hue 270.
        if (hue < 0)
            hue += 360;
        m_hsv.h = hue;
        // Past the rim the saturation stays full at the pointer's angle.
        m_hsv.s = std::min(255, VectorLength(point, m_centre) * 255 / m_radius);
        // A hue picked while the level is 0 would be recorded as black: it comes at full.
        if (m_hsv.v == 0)
            m_hsv.v = 255;
    } else if (m_dragMode == DragBar) {
        // A drag may leave the bar, so the result is clamped. On that same bar y = 168 gives 100 *
        // 255 / 200 = 127, and y = 300 gives 0.
        m_hsv.v = std::clamp((m_valueBar.bottom() - point.y()) * 255 / m_valueBar.height(), 0, 255);
    }
    // RGB follows from HSV here, not the other way round, so dragging the level down to 0 does not
    // itself change the hue and saturation.
    const BVRgb rgb = HsvToRgb(m_hsv);
    m_r = rgb.r;
    m_g = rgb.g;
    m_b = rgb.b;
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
    const QColor color(m_r, m_g, m_b);
    painter.setBrush(m_whiteEnabled ? MixColors(color, QColor(m_w, m_w, m_w), true) : color);
    painter.drawRect(m_colorBox);

    // The bar runs from the picked hue and saturation at full level down to black, so it shows the
    // colour even while the level is 0.
    const BVRgb top = HsvToRgb({ m_hsv.h, m_hsv.s, 255 });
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
    m_buttonDown = true;
    if (!m_area.contains(point)) {
        // A drag that starts beside the wheel picks nothing, whatever the last drag was.
        m_dragMode = DragNone;
        return;
    }
    // The part pressed is kept for the whole drag: a pointer that leaves the wheel and crosses the
    // bar still picks a hue.
    if (VectorLength(point, m_centre) <= m_radius)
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
    if (m_buttonDown && m_dragMode != DragNone)
        PickAt(event->position().toPoint());
}

void CColorCircle::mouseReleaseEvent(QMouseEvent*)
{
    // This alone ends the drag; m_dragMode keeps its value until the next press sets it.
    m_buttonDown = false;
}
