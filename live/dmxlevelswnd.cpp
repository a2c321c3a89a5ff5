#include "live/dmxlevelswnd.h"

#include <QPainter>
#include <cmath>

namespace {

const QColor kLines(60, 60, 60);
const QColor kStrip(213, 223, 229);
const QColor kBar(186, 166, 225);

const QFont& SmallFont()
{
    static const QFont font("Arial", 6);
    return font;
}

}

CLevelsGrid::CLevelsGrid(const QSize& size)
{
    cellWidth = qMax(0, (size.width() - 2) / Columns);
    cellHeight = qMax(0, (size.height() - 2) / Rows);
    width = cellWidth * Columns + 1;
    height = cellHeight * Rows + 1;
    left = (size.width() - width) / 2;
    top = (size.height() - height) / 2;
    large = cellWidth >= LargeCellWidth && cellHeight >= LargeCellHeight;
}

QRect CLevelsGrid::BarArea(int channel) const
{
    const int column = channel % Columns;
    const int row = channel / Columns;
    const int h = large ? cellHeight - StripHeight - 1 : cellHeight - 1;
    return QRect(left + cellWidth * column + 1, top + cellHeight * row + 1, cellWidth - 2, h);
}

QRect CLevelsGrid::Bar(int channel, int level) const
{
    const QRect area = BarArea(channel);
    const int empty = int(std::trunc((1.0 - level / 255.0) * area.height()));
    return QRect(area.left(), area.top() + empty, area.width(), area.height() - empty);
}

CDMXLevelsWnd::CDMXLevelsWnd(QWidget* parent)
    : QWidget(parent)
    , m_grid(QSize())
{
    setAutoFillBackground(true);
}

QSize CDMXLevelsWnd::sizeHint() const
{
    return QSize(CLevelsGrid::Columns * CLevelsGrid::LargeCellWidth + 2,
        CLevelsGrid::Rows * CLevelsGrid::LargeCellHeight + 2);
}

void CDMXLevelsWnd::resizeEvent(QResizeEvent*)
{
    m_grid = CLevelsGrid(size());
    BuildGridImage();
}

void CDMXLevelsWnd::BuildGridImage()
{
    const CLevelsGrid& g = m_grid;
    m_image = QPixmap(g.width, g.height);
    m_image.fill(Qt::white);
    QPainter painter(&m_image);
    painter.setPen(kLines);
    for (int i = 1; i < CLevelsGrid::Columns; ++i)
        painter.drawLine(g.cellWidth * i, 0, g.cellWidth * i, g.height);
    for (int j = 1; j < CLevelsGrid::Rows; ++j)
        painter.drawLine(0, g.cellHeight * j, g.width, g.cellHeight * j);
    painter.drawRect(0, 0, g.width - 2, g.height - 2);
    if (!g.large)
        return;
    painter.setFont(SmallFont());
    for (int c = 0; c < ChannelCount; ++c) {
        const int x = g.cellWidth * (c % CLevelsGrid::Columns);
        const int bottom = (c / CLevelsGrid::Columns + 1) * g.cellHeight;
        const QRect strip(
            QPoint(x, bottom - CLevelsGrid::StripHeight), QPoint(x + g.cellWidth - 1, bottom - 1));
        painter.fillRect(strip, kStrip);
        painter.drawRect(strip);
        painter.drawText(strip, Qt::AlignCenter, QString::number(c + 1));
    }
}

void CDMXLevelsWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(m_grid.left, m_grid.top, m_image);
    if (m_grid.cellWidth < 3 || m_grid.cellHeight < 2)
        return; // no room for a bar
    painter.setFont(SmallFont());
    for (int c = 0; c < ChannelCount; ++c) {
        const int level = levels[c];
        if (level == 0)
            continue;
        const QRect bar = m_grid.Bar(c, level);
        if (!bar.isEmpty())
            painter.fillRect(bar, kBar);
        if (m_grid.large) {
            painter.setPen(kLines);
            painter.drawText(m_grid.BarArea(c), Qt::AlignCenter, QString::number(level));
        }
    }
}
