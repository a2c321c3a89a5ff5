#pragma once
// The picture of the DMX levels monitor: the 512 levels of one universe as bars in 32 columns
// and 16 rows, with the channel numbers and levels written in when the cells are large enough.
// The grid and the look of each of the 256 levels are drawn once per size, so that a level
// that changes costs the copy of one cell, and a level that does not change costs nothing.

#include <QImage>
#include <QRegion>
#include <QSize>
#include <array>

class QPainter;

// The cells for a widget size: the grid is centred in the widget.
class CLevelsGrid
{
public:
    static constexpr int Columns = 32;
    static constexpr int Rows = 16;
    static constexpr int StripHeight = 10; // the channel numbers of large cells
    // The smallest cell that has room for its channel number and level.
    static constexpr int LargeCellWidth = 16;
    static constexpr int LargeCellHeight = 20;

    explicit CLevelsGrid(const QSize& size);
    // The bar area of channel c (0..511), and the bar of level L within it.
    QRect BarArea(int channel) const;
    QRect Bar(int channel, int level) const;

    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    // The whole grid, lines included.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    // Room for the numbers.
    bool IsLarge() const { return m_large; }
    // Room for the bars.
    bool HasBars() const { return m_cellWidth >= 3 && m_cellHeight >= 2; }

private:
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_width = 1;
    int m_height = 1;
    int m_left = 0;
    int m_top = 0;
    bool m_large = false;
};

class CLevelsPicture
{
public:
    static constexpr int ChannelCount = 512;
    static constexpr int LevelCount = 256;
    using Levels = std::array<quint8, ChannelCount>;

    // The picture for a widget of that size, showing levels.
    explicit CLevelsPicture(const QSize& size = QSize(), const Levels& levels = {});

    const CLevelsGrid& Grid() const { return m_grid; }
    const Levels& CurrentLevels() const { return m_levels; }
    // The grid alone: lines, and the number strips of large cells.
    const QImage& GridImage() const { return m_gridImage; }
    // The grid with its bars; it stands at (Grid().Left(), Grid().Top()) in the widget.
    const QImage& Image() const { return m_image; }

    // Takes new levels; returns where the widget shows cells that changed, nothing when no
    // level changed.
    QRegion SetLevels(const Levels& levels);
    // Draws the part `region` (widget coordinates) of the picture.
    void Draw(QPainter& painter, const QRegion& region) const;

private:
    void BuildGrid();
    void BuildCells();
    // Copies the cell of the channel's level into image, the picture's bits.
    void PutCell(uchar* image, int channel) const;

    CLevelsGrid m_grid;
    QImage m_gridImage;
    QImage m_image;
    // The bar area as each level draws it, side by side from level 0.
    QImage m_cells;
    Levels m_levels {};
};
