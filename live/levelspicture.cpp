/*
 * Draws channel levels as bars in a grid and keeps the finished picture, so that a change touches
 * only the cells that differ. CLevelsGrid computes the geometry in window coordinates.
 * CLevelsPicture draws the empty grid and one ready cell per level, and fills the picture by
 * copying bytes from them. SetLevels returns the region to repaint, and Draw paints it from the
 * picture. The images begin at the grid's corner, so its left and top are subtracted when going
 * from window to image.
 */
#include "live/levelspicture.h"

#include <QPainter>
#include <cmath>
#include <cstring>

namespace {

const QColor kLines(60, 60, 60);
const QColor kStrip(213, 223, 229);
const QColor kBar(186, 166, 225);
// Opaque, as the window's own surface is: a copy is then a copy of bytes.
constexpr QImage::Format kFormat = QImage::Format_RGB32;

const QFont& SmallFont()
{
    // Created on first use, since a font at namespace scope would be built before the application
    // object exists.
    static const QFont font("Arial", 6);
    return font;
}

}

// Cells are whole pixels in size, and what the division leaves over is split into margins on both
// sides. The lower bound of 0 keeps tiny windows from giving negative cells.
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
    // Cutting off the fraction of the empty part gives every level above 0 at least one row. In an
    // area 20 high, level 128 leaves 9 rows empty and fills 11; level 0 fills none and 255 fills
    // all.
    const int empty = int(std::trunc((1.0 - level / 255.0) * area.height()));
    return QRect(area.left(), area.top() + empty, area.width(), area.height() - empty);
}

CLevelsPicture::CLevelsPicture(const QSize& size, const Levels& levels)
    : m_grid(size)
    , m_levels(levels)
{
    BuildGrid();
    // The empty grid is kept beside the picture, because a cell that falls back to 0 is restored
    // from it. For the same reason channels at 0 need no copying here.
    m_image = m_gridImage.copy();
    if (!m_grid.HasBars())
        return;
    BuildCells();
    uchar* image = m_image.bits();
    for (int c = 0; c < ChannelCount; ++c) {
        if (m_levels[c] != 0)
            PutCell(image, c);
    }
}

void CLevelsPicture::BuildGrid()
{
    const CLevelsGrid& g = m_grid;
    m_gridImage = QImage(g.Width(), g.Height(), kFormat);
    m_gridImage.fill(Qt::white);
    QPainter painter(&m_gridImage);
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
        // A QRect made from two points includes both corners, so the strip is StripHeight rows
        // high and begins right below the bar area.
        const QRect strip(QPoint(x, bottom - CLevelsGrid::StripHeight),
            QPoint(x + g.CellWidth() - 1, bottom - 1));
        painter.fillRect(strip, kStrip);
        painter.drawRect(strip);
        painter.drawText(strip, Qt::AlignCenter, QString::number(c + 1));
    }
}

void CLevelsPicture::BuildCells()
{
    // Every bar area has the size and the bars of the first one.
    const QRect area = m_grid.BarArea(0);
    // The ready cells lie side by side, indexed by level: with an area 20 wide, level 3 starts at
    // x 60. The place of level 0 stays blank, as PutCell takes that cell from the grid.
    m_cells = QImage(area.width() * LevelCount, area.height(), kFormat);
    m_cells.fill(Qt::white);
    QPainter painter(&m_cells);
    painter.setPen(kLines);
    painter.setFont(SmallFont());
    for (int level = 1; level < LevelCount; ++level) {
        const QPoint shift(area.width() * level - area.left(), -area.top());
        const QRect bar = m_grid.Bar(0, level).translated(shift);
        if (!bar.isEmpty())
            painter.fillRect(bar, kBar);
        if (m_grid.IsLarge())
            painter.drawText(area.translated(shift), Qt::AlignCenter, QString::number(level));
    }
}

void CLevelsPicture::PutCell(uchar* image, int channel) const
{
    const QRect cell = m_grid.BarArea(channel).translated(-m_grid.Left(), -m_grid.Top());
    // Four bytes per pixel follow from kFormat; another format would need another factor.
    const int bytes = cell.width() * 4;
    // The picture and the grid image share size and format, so one line length serves both. The
    // image of ready cells is wider or narrower, hence the source's own step in the loop.
    const qsizetype line = m_image.bytesPerLine();
    // An empty cell shows the grid, whose frame runs along the bottom of the last row's small
    // cells; a bar always covers the bottom of its cell.
    const int level = m_levels[channel];
    const QImage& source = level == 0 ? m_gridImage : m_cells;
    const uchar* from = level == 0 ? m_gridImage.constBits() + cell.top() * line + cell.left() * 4
                                   : m_cells.constBits() + level * bytes;
    uchar* to = image + cell.top() * line + cell.left() * 4;
    for (int y = 0; y < cell.height(); ++y) {
        std::memcpy(to, from, size_t(bytes));
        to += line;
        from += source.bytesPerLine();
    }
}

QRegion CLevelsPicture::SetLevels(const Levels& levels)
{
    QRegion changed;
    if (levels == m_levels)
        return changed;
    // Without bars no ready cells were built, so the levels are only remembered and nothing needs
    // repainting.
    if (!m_grid.HasBars()) {
        m_levels = levels;
        return changed;
    }
    uchar* image = nullptr; // taken once, as taking it may copy the picture
    // One band per row, from its first changed cell to its last.
    for (int row = 0; row < CLevelsGrid::Rows; ++row) {
        int first = -1;
        int last = -1;
        for (int c = row * CLevelsGrid::Columns; c < (row + 1) * CLevelsGrid::Columns; ++c) {
            if (levels[c] == m_levels[c])
                continue;
            m_levels[c] = levels[c];
            if (!image)
                image = m_image.bits();
            PutCell(image, c);
            if (first < 0)
                first = c;
            last = c;
        }
        // If the third and seventh cells of a row changed, the band covers the third to the
        // seventh, unchanged ones included. This keeps the region to one rectangle per row.
        if (first >= 0)
            changed += m_grid.BarArea(first).united(m_grid.BarArea(last));
    }
    return changed;
}

// The region is in window coordinates. Whatever lies outside the picture, such as the margins, is
// not painted here.
void CLevelsPicture::Draw(QPainter& painter, const QRegion& region) const
{
    const QPoint origin(m_grid.Left(), m_grid.Top());
    const QRect whole(origin, m_image.size());
    for (const QRect& rect : region) {
        const QRect part = rect.intersected(whole);
        if (!part.isEmpty())
            painter.drawImage(part.topLeft(), m_image, part.translated(-origin));
    }
}
