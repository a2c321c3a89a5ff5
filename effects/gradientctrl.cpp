/*
 * Shows a colour gradient over time as a ruler, a band of round pegs and the blended strip, and
 * lets the mouse select, drag and add pegs. Colours, positions and peg rectangles are parallel
 * lists that must change together; positions are fractions of the total time in rising order.
 * Layout divides the widget, PlacePeg turns a position into a rectangle, and PositionOfX turns a
 * mouse x back into a position. UpdateScale works out the tick spacing and drops the cached ruler
 * picture, which the next paint builds again.
 */
#include "effects/gradientctrl.h"

#include "controls/themepalette.h"
#include "effects/gradienteffect.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr int Margin = 10;
// PlacePeg's plain 5 is half of this, and the drag limits in mousePressEvent count on it too, so a
// new size must be carried to both.
constexpr int PegSize = 10;
// A ruler never needs more ticks than pixels; the bound keeps a degenerate scale from looping
// for long.
constexpr int MaxRulerTicks = 100000;

struct CScaleRow
{
    int below; // total times below this (ms) use the row
    int majorInterval;
    int subdivisions;
};

// The bounds must rise from row to row, because ScaleOf takes the first one above the total time.
const CScaleRow kScale[] = {
    { 5000, 200, 5 },
    { 10000, 400, 5 },
    { 20000, 1000, 5 },
    { 120000, 5000, 5 },
    { 360000, 15000, 5 },
    { 1200000, 60000, 6 },
    { 7200000, 300000, 5 },
    { 21600000, 900000, 5 },
};

const QPen& BlackPen()
{
    static const QPen pen(Qt::black);
    return pen;
}

const QPen& SelectionPen()
{
    static const QPen pen(QColor(229, 121, 72));
    return pen;
}

QColor Opaque(const Rgbw& color)
{
    // Only red, green and blue are drawn; anything else the colour carries does not show in this
    // control.
    return QColor(color[RgbwRed], color[RgbwGreen], color[RgbwBlue]);
}

QString SecondsText(int seconds)
{
    return QString::number(seconds);
}

QString SecondsText(float seconds)
{
    // Six significant digits hide the float's rounding: 0.4f widened to double is about
    // 0.400000006 and still prints as 0.4.
    return QString::number(double(seconds), 'g', 6);
}

// Hours and minutes taken out of s; the seconds left keep their fraction in the float form.
template <typename Seconds> QString Label(Seconds s)
{
    // For 3725 s this takes out 1 hour, leaving 125, then 2 minutes, leaving 5: "1h 2m 5s". Parts
    // that are zero are left out, so 3605 gives "1h 5s" and 60 gives "1m", but 0 still gives "0s".
    const int h = s >= 3600 ? int(s / 3600) : 0;
    s -= Seconds(h * 3600);
    const int m = s >= 60 ? int(s / 60) : 0;
    s -= Seconds(m * 60);
    const QString sec = SecondsText(s);
    const bool seconds = s > 0;
    if (h > 0 && m == 0)
        return seconds ? CGradientCtrl::tr("%1h %2s").arg(h).arg(sec)
                       : CGradientCtrl::tr("%1h").arg(h);
    if (h > 0)
        return seconds ? CGradientCtrl::tr("%1h %2m %3s").arg(h).arg(m).arg(sec)
                       : CGradientCtrl::tr("%1h %2m").arg(h).arg(m);
    if (m == 0)
        return CGradientCtrl::tr("%1s").arg(sec);
    return seconds ? CGradientCtrl::tr("%1m %2s").arg(m).arg(sec) : CGradientCtrl::tr("%1m").arg(m);
}

}

CGradientCtrl::CGradientCtrl(QWidget* parent)
    : QWidget(parent)
    , m_pegRects({ QRect(), QRect() })
    , m_colors({ MakeRgbw(0, 0, 0, 0), MakeRgbw(255, 255, 255, 0) })
    , m_positions({ 0.0, 1.0 })
{
    setMinimumWidth(80);
    setFixedHeight(90);
}

CGradientCtrl::~CGradientCtrl() = default;

void CGradientCtrl::SetGradient(const CGradientEffect& effect)
{
    m_colors = effect.pegs;
    m_positions = effect.positions;
    // The lists are parallel and hold two pegs at least; a shorter record gets its ends back.
    while (m_positions.size() < m_colors.size())
        m_positions.append(1.0);
    m_colors.resize(m_positions.size());
    if (m_positions.size() < 2) {
        m_colors = { MakeRgbw(0, 0, 0, 0), MakeRgbw(255, 255, 255, 0) };
        m_positions = { 0.0, 1.0 };
    }
    // PlacePeg tells the last peg by the length of this list, so it gets its full size before any
    // peg is placed.
    m_pegRects = QList<QRect>(m_positions.size());
    if (m_selected >= m_positions.size())
        m_selected = -1;
    for (int i = 0; i < m_positions.size(); ++i)
        PlacePeg(i);
    m_totalTime = effect.totalTime;
    UpdateScale();
}

void CGradientCtrl::GetGradient(CGradientEffect& effect) const
{
    // Only the pegs go back; the total time in the effect is left as it is.
    effect.pegs = m_colors;
    effect.positions = m_positions;
}

void CGradientCtrl::SetPegColor(int index, const Rgbw& color)
{
    if (index < 0 || index >= m_colors.size())
        return;
    m_colors[index] = color;
    update();
}

Rgbw CGradientCtrl::PegColor(int index) const
{
    return index >= 0 && index < m_colors.size() ? m_colors[index] : Rgbw {};
}

void CGradientCtrl::RemovePeg(int index)
{
    // The two end pegs cannot be removed, which keeps the list at two or more. No signal is sent,
    // even when the selected peg goes.
    if (index <= 0 || index >= m_positions.size() - 1)
        return;
    if (index == m_selected)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected; // the selection stays on the same peg
    m_pegRects.removeAt(index);
    m_colors.removeAt(index);
    m_positions.removeAt(index);
    update();
}

void CGradientCtrl::InsertPeg(double t, const Rgbw& color)
{
    const int n = int(m_positions.size());
    // Written as a negation so that a NaN is refused too. A t at or past the last position finds
    // no place in the loop and adds nothing.
    if (n < 2 || !(t >= m_positions[0]))
        return;
    for (int k = 1; k < n; ++k) {
        // The strict comparison puts a peg behind those at the same position: with 0, 0.5 and 1, a
        // t of 0.5 goes in at index 2.
        if (t < m_positions[k]) {
            m_positions.insert(k, t);
            m_colors.insert(k, color);
            m_pegRects.insert(k, QRect());
            PlacePeg(k);
            m_selected = k;
            emit pegChanged(k);
            update();
            return;
        }
    }
}

void CGradientCtrl::PlacePeg(int index)
{
    if (index < 0 || index >= m_pegRects.size())
        return;
    const int last = int(m_pegRects.size()) - 1;
    int x1 = 0;
    // End pegs sit on the band's ends whatever their stored position. Between them, a band from x
    // 10 to 109 and a position of 0.25 give 25 + 10 - 5, a peg from 30 to 39 centred about x 35.
    if (index == 0) {
        x1 = m_pegBand.left() - 5;
    } else if (index == last) {
        x1 = m_pegBand.right() - 5;
    } else {
        const int w = m_pegBand.right() - m_pegBand.left() + 1;
        x1 = int(w * m_positions[index]) + m_pegBand.left() - 5;
    }
    m_pegRects[index] = QRect(x1, m_pegBand.bottom() - PegSize, PegSize, PegSize);
}

void CGradientCtrl::ScaleOf(int totalTime, int& majorInterval, int& subdivisions)
{
    // Totals of six hours and more match no row and get a label each hour with ticks every ten
    // minutes.
    majorInterval = 3600000;
    subdivisions = 6;
    for (const CScaleRow& row : kScale) {
        if (totalTime < row.below) {
            majorInterval = row.majorInterval;
            subdivisions = row.subdivisions;
            return;
        }
    }
}

void CGradientCtrl::UpdateScale()
{
    ScaleOf(m_totalTime, m_majorInterval, m_subdivisions);
    // Held in 64 bits because the product below outgrows an int: 1300 pixels times 3600000 ms
    // already does. As an example of the result, 600 pixels for 12000 ms with a label each 1000 ms
    // gives 50 pixels between labels and 10 between minor ticks.
    const qint64 width = m_rulerRect.isNull() ? 0 : m_rulerRect.right() - m_rulerRect.left() + 1;
    // Without a total time there is no scale; the ruler then shows its frame only.
    m_majorSpacing
        = m_totalTime > 0 ? float(double(width * m_majorInterval) / double(m_totalTime)) : 0.0f;
    m_minorSpacing = m_majorSpacing / float(m_subdivisions);
    m_ruler.reset();
    update();
}

QString CGradientCtrl::TimeLabel(int seconds)
{
    return Label(seconds);
}

QString CGradientCtrl::TimeLabel(float seconds)
{
    return Label(seconds);
}

bool CGradientCtrl::HasScale() const
{
    return m_totalTime > 0 && std::isfinite(m_majorSpacing) && m_majorSpacing > 0.0f
        && m_rulerRect.width() > 0;
}

QList<CGradientCtrl::CRulerMark> CGradientCtrl::RulerMarks() const
{
    QList<CRulerMark> marks;
    if (!HasScale())
        return marks;
    const int w = m_rulerRect.width();
    const qint64 count = std::min<qint64>(qint64(float(w) / m_majorSpacing) + 2, MaxRulerTicks);
    float x = 0.0f;
    for (qint64 k = 0; k < count; ++k) {
        // A label's box is as wide as the spacing and centred on its tick, and only boxes wholly
        // inside the ruler are kept. With 600 pixels and a spacing of 50, the tick at 0 would
        // start at -25 and the one at 600 would end at 624, so the labels run from 1s to 11s.
        const int left = int(x - m_majorSpacing * 0.5f);
        const int right = left + int(m_majorSpacing) - 1;
        if (left >= 0 && right <= w - 1) {
            // Intervals below a second need the float form: at 200 ms the third tick reads 0.6s,
            // while the integer division would make every label 0.
            const QString label = m_majorInterval >= 1000
                ? TimeLabel(int(k * (m_majorInterval / 1000)))
                : TimeLabel(float(m_majorInterval / 1000.0) * float(k));
            marks.append({ int(x), label });
        }
        x += m_majorSpacing;
    }
    return marks;
}

void CGradientCtrl::BuildRuler()
{
    // At least one pixel each way, since a painter cannot work on an empty pixmap.
    const int w = std::max(m_rulerRect.width(), 1);
    const int h = std::max(m_rulerRect.height(), 1);
    m_ruler = std::make_unique<QPixmap>(w, h);
    m_ruler->fill(QColor(200, 200, 200));
    QPainter painter(m_ruler.get());
    painter.setPen(BlackPen());
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    painter.setFont(font);
    if (HasScale()) {
        const int spacing = int(m_majorSpacing);
        for (const CRulerMark& mark : RulerMarks()) {
            const int left = int(float(mark.x) - m_majorSpacing * 0.5f);
            painter.drawText(QRect(QPoint(left, 2), QPoint(left + spacing - 1, h - 6)),
                Qt::AlignCenter, mark.label);
            painter.drawLine(mark.x, h - 6, mark.x, h - 1);
        }
        // The minor ticks run across the whole ruler, between and beyond the labelled ones.
        const qint64 count = std::min<qint64>(qint64(float(w) / m_majorSpacing) + 2, MaxRulerTicks);
        float x = 0.0f;
        for (qint64 k = 0; k < count; ++k) {
            // Starts at 1 because step 0 is the major tick's own place.
            for (int s = 1; s < m_subdivisions; ++s) {
                const int minor = int(x + m_minorSpacing * float(s));
                painter.drawLine(minor, h - 4, minor, h - 1);
            }
            x += m_majorSpacing;
        }
    }
    painter.setBrush(Qt::NoBrush);
    // An outline reaches one pixel past its rectangle's size, so ending at w - 2 puts the frame on
    // the last column and row.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)));
}

void CGradientCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColor(*this));
    if (!m_ruler)
        BuildRuler();
    painter.drawPixmap(m_rulerRect.topLeft(), *m_ruler);

    painter.setPen(BlackPen());
    // The selected peg is left for later, so that it and its line lie over the strip and the other
    // pegs.
    for (int i = 0; i < m_pegRects.size(); ++i) {
        if (i == m_selected)
            continue;
        painter.setBrush(Opaque(m_colors.value(i)));
        painter.drawEllipse(m_pegRects[i]);
    }

    QLinearGradient gradient(
        m_stripRect.left(), m_stripRect.top(), m_stripRect.right(), m_stripRect.top() + 1);
    // Qt ignores a colour stop outside 0 to 1, so a position beyond them is pulled to the end
    // instead of losing its colour.
    for (int i = 0; i < m_positions.size(); ++i)
        gradient.setColorAt(std::clamp(m_positions[i], 0.0, 1.0), Opaque(m_colors.value(i)));
    painter.fillRect(m_stripRect, gradient);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(m_stripRect.topLeft(), m_stripRect.bottomRight() - QPoint(1, 1)));

    if (m_selected >= 0 && m_selected < m_pegRects.size()) {
        const QRect peg = m_pegRects[m_selected];
        // The pixel the position stands for: a peg from 30 to 39 gives 35.
        const int x = (peg.left() + peg.right()) / 2 + 1;
        painter.setPen(SelectionPen());
        painter.drawLine(x, m_rulerRect.top() + 1, x, m_stripRect.bottom() - 1);
        painter.setBrush(Opaque(m_colors.value(m_selected)));
        painter.drawEllipse(peg);
    }

    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(0, 0), rect().bottomRight() - QPoint(1, 1)));
}

void CGradientCtrl::Layout()
{
    // With the fixed height of 90 the ruler takes rows 10 to 30, the peg band 31 to 51 and the
    // strip 52 to 79.
    const QRect inner(QPoint(Margin, Margin), rect().bottomRight() - QPoint(Margin, Margin));
    m_rulerRect = QRect(inner.topLeft(), QPoint(inner.right(), inner.top() + 20));
    m_pegBand
        = QRect(QPoint(inner.left(), inner.top() + 21), QPoint(inner.right(), inner.top() + 41));
    m_stripRect = QRect(QPoint(inner.left(), inner.top() + 42), inner.bottomRight());
    for (int i = 0; i < m_pegRects.size(); ++i)
        PlacePeg(i);
}

void CGradientCtrl::resizeEvent(QResizeEvent*)
{
    // The layout comes first because the scale is worked out from the ruler's new width.
    Layout();
    UpdateScale();
}

double CGradientCtrl::PositionOfX(int x) const
{
    return double(x - m_pegBand.left()) / double(m_pegBand.right() - m_pegBand.left() + 1);
}

void CGradientCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const int n = int(m_pegRects.size());
    // Where pegs overlap, the one with the lowest index is taken. End pegs can be selected but
    // never start a drag.
    for (int i = 0; i < n; ++i) {
        if (!m_pegRects[i].contains(p))
            continue;
        m_selected = i;
        if (i > 0 && i < n - 1) {
            m_dragging = true;
            // The limits are for the peg's centre and leave about a pixel free on either side:
            // neighbours at 30 to 39 and 80 to 89 allow 46 to 74, which places the peg between 41
            // and 78.
            m_dragMinX = m_pegRects[i - 1].right() + 7;
            m_dragMaxX = m_pegRects[i + 1].left() - 6;
        }
        emit pegChanged(i);
        update();
        return;
    }
    if (m_selected >= 0) {
        m_selected = -1;
        emit pegChanged(-1);
        update();
    }
}

void CGradientCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const int i = m_selected;
    // RemovePeg or SetGradient may change the selection during a drag, so the index is checked
    // again before its neighbours are read.
    if (!m_dragging || i <= 0 || i >= m_positions.size() - 1)
        return;
    // Neighbours closer than the pegs' size leave no room: the peg stays where it is rather
    // than jump past one of them.
    if (m_dragMaxX < m_dragMinX)
        return;
    const int x = std::clamp(int(event->position().x()), m_dragMinX, m_dragMaxX);
    // The positions never decrease, whatever the pixels round to.
    m_positions[i] = std::clamp(PositionOfX(x), m_positions[i - 1], m_positions[i + 1]);
    PlacePeg(i);
    emit pegMoved(i);
    update();
}

void CGradientCtrl::mouseReleaseEvent(QMouseEvent*)
{
    if (m_dragging) {
        // No signal is sent here; the moves have already reported each new position through
        // pegMoved.
        m_dragging = false;
        update();
    }
}

void CGradientCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int x = int(event->position().x());
    // Only x is tested, so a double click on the ruler or strip adds a peg as well. The new white
    // peg becomes the selection but is not dragged until it is pressed again.
    if (x > m_pegBand.left() && x < m_pegBand.right())
        InsertPeg(PositionOfX(x), MakeRgbw(255, 255, 255, 0));
}
