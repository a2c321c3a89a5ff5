/*
 * Shows a play time as centred grey text, formatted anew from the stored milliseconds at each
 * paint.
 */
#include "app/timewidget.h"

#include <QPainter>

QString PlayTimeText(int ms)
{
    // Minutes never roll over into hours: 3725480 ms gives 62:05:48.
    return QString::asprintf("%.2d:%.2d:%.2d", ms / 60000, (ms % 60000) / 1000, (ms % 1000) / 10);
}

CTimeWidget::CTimeWidget(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(160, 40);
}

void CTimeWidget::SetTime(int ms)
{
    m_ms = ms;
    update();
}

void CTimeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont font("Arial");
    font.setPointSize(26);
    painter.setFont(font);
    painter.setPen(QColor(160, 160, 160));
    painter.drawText(rect(), Qt::AlignCenter, PlayTimeText(m_ms));
}
