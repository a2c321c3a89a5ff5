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
    m_cellWidth = qMax(0, (size.width() - 2) / Columns);
    m_cellHeight = qMax(0, (size.height() - 2) / Rows);
    m_width = m_cellWidth * Columns + 1;
    m_height = m_cellHeight * Rows + 1;
    m_left = (size.width() - m_width) / 2;
    m_top = (size.height() - m_height) / 2;
    m_large = m_cellWidth >= LargeCellWidth && m_cellHeight >= LargeCellHeight;
}

QRect CLevelsGrid::BarArea(int channel) const
{
    const int column = channel % Columns;
    const int row = channel / Columns;
    const int h = m_large ? m_cellHeight - StripHeight - 1 : m_cellHeight - 1;
    return QRect(
        m_left + m_cellWidth * column + 1, m_top + m_cellHeight * row + 1, m_cellWidth - 2, h);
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

void CDMXLevelsWnd::SetUniverse(int universe)
{
    if (CDmxBank::IsUniverse(universe))
        m_universe = universe;
}

void CDMXLevelsWnd::ShowLevels(const CDmxBank& bank)
{
    bank.ReadRange(m_universe, 0, m_levels.data(), ChannelCount);
    update();
}

void CDMXLevelsWnd::resizeEvent(QResizeEvent*)
{
    m_grid = CLevelsGrid(size());
    BuildGridImage();
}

void CDMXLevelsWnd::BuildGridImage()
{
    const CLevelsGrid& g = m_grid;
    m_image = QPixmap(g.Width(), g.Height());
    m_image.fill(Qt::white);
    QPainter painter(&m_image);
    painter.setPen(kLines);
    for (int i = 1; i < CLevelsGrid::Columns; ++i)
        painter.drawLine(g.CellWidth() * i, 0, g.CellWidth() * i, g.Height());
    for (int j = 1; j < CLevelsGrid::Rows; ++j)
        painter.drawLine(0, g.CellHeight() * j, g.Width(), g.CellHeight() * j);
    painter.drawRect(0, 0, g.Width() - 2, g.Height() - 2);
    if (!g.IsLarge())
        return;
    painter.setFont(SmallFont());
    for (int c = 0; c < ChannelCount; ++c) {
        const int x = g.CellWidth() * (c % CLevelsGrid::Columns);
        const int bottom = (c / CLevelsGrid::Columns + 1) * g.CellHeight();
        const QRect strip(QPoint(x, bottom - CLevelsGrid::StripHeight),
            QPoint(x + g.CellWidth() - 1, bottom - 1));
        painter.fillRect(strip, kStrip);
        painter.drawRect(strip);
        painter.drawText(strip, Qt::AlignCenter, QString::number(c + 1));
    }
}

void CDMXLevelsWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(m_grid.Left(), m_grid.Top(), m_image);
    if (m_grid.CellWidth() < 3 || m_grid.CellHeight() < 2)
        return; // no room for a bar
    painter.setFont(SmallFont());
    for (int c = 0; c < ChannelCount; ++c) {
        const int level = m_levels[c];
        if (level == 0)
            continue;
        const QRect bar = m_grid.Bar(c, level);
        if (!bar.isEmpty())
            painter.fillRect(bar, kBar);
        if (m_grid.IsLarge()) {
            painter.setPen(kLines);
            painter.drawText(m_grid.BarArea(c), Qt::AlignCenter, QString::number(level));
        }
    }
}
