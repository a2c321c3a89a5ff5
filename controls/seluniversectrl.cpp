/*
 * Draws a column of equally high rows and lets a mouse press select one. The constructor computes
 * the row rectangles once, and both painting and hit testing use them, so what is drawn and what
 * is clicked always agree. Rows count from 0 in the code and in universeChanged, but from 1 on
 * screen.
 */
#include "controls/seluniversectrl.h"

#include "controls/controlpaint.h"
#include "controls/themepalette.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

CSelUniverseCtrl::CSelUniverseCtrl(int count, QWidget* parent)
    : QWidget(parent)
    , m_count(std::max(0, count))
{
    // QRect includes both corners, so a row is 50 wide and 22 high: row 1 covers y 22 to 43 and
    // touches row 0 without overlapping it.
    for (int i = 0; i < m_count; ++i)
        m_rows << QRect(QPoint(0, 22 * i), QPoint(49, 22 * i + 21));
    setFixedWidth(50);
    setMinimumHeight(22 * m_count);
}

void CSelUniverseCtrl::SetSelected(int row)
{
    // Not checked against the count: with a row outside it, no row is highlighted.
    m_selected = row;
    update();
}

void CSelUniverseCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColor(*this));
    painter.setPen(ControlColors::Frame);
    OutlineInside(painter, rect());
    const QPixmap& connector = ControlPicture(":/BVProject/Images/Icons/XLR.png");
    for (int i = 0; i < m_count; ++i) {
        const QRect& row = m_rows[i];
        const bool isSelected = i == m_selected;
        QLinearGradient gradient(row.topLeft(), row.bottomRight());
        gradient.setColorAt(0, QColor(243, 243, 243));
        gradient.setColorAt(1, QColor(188, 189, 192));
        painter.fillRect(row, gradient);
        painter.setPen(isSelected ? ControlColors::Highlight : ControlColors::Frame);
        OutlineInside(painter, row);
        painter.drawPixmap(
            QRect(QPoint(row.left() + 2, row.top() + 2), QPoint(row.left() + 19, row.top() + 19)),
            connector);
        painter.setPen(isSelected ? ControlColors::Highlight : QColor(Qt::black));
        painter.drawText(QRect(QPoint(row.left() + 24, row.top()), row.bottomRight()),
            Qt::AlignLeft | Qt::AlignVCenter, QString("#%1").arg(i + 1));
    }
}

void CSelUniverseCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const auto hit = std::find_if(
        m_rows.cbegin(), m_rows.cend(), [&](const QRect& row) { return row.contains(point); });
    if (hit == m_rows.cend())
        return;
    const int row = static_cast<int>(hit - m_rows.cbegin());
    // A press on the selected row emits nothing; this includes row 0 at the start, as m_selected
    // begins at 0.
    if (row == m_selected)
        return;
    m_selected = row;
    emit universeChanged(row);
    update();
}
