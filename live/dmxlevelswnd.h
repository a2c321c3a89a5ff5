#pragma once
// The grid of the DMX levels monitor: the 512 levels of one universe as bars in 32 columns and
// 16 rows, with the channel numbers and levels written in when the cells are large enough. The
// grid itself is drawn once per size into a picture; a repaint draws it and the bars.

#include "base/dmxbank.h"

#include <QPixmap>
#include <QSize>
#include <QWidget>
#include <array>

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

private:
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_width = 1;
    int m_height = 1;
    int m_left = 0;
    int m_top = 0;
    bool m_large = false;
};

class CDMXLevelsWnd : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ChannelCount = CDmxBank::ChannelCount;

    explicit CDMXLevelsWnd(QWidget* parent = nullptr);

    // Large cells: a monitor opened at this size shows the channel numbers and levels.
    QSize sizeHint() const override;

    int Universe() const { return m_universe; }
    // Anything but a universe of the bank is ignored.
    void SetUniverse(int universe);
    const std::array<quint8, ChannelCount>& Levels() const { return m_levels; }
    // Takes the levels of the shown universe from bank and repaints.
    void ShowLevels(const CDmxBank& bank);

    const CLevelsGrid& Grid() const { return m_grid; }
    const QPixmap& GridImage() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildGridImage();

    CLevelsGrid m_grid;
    QPixmap m_image;
    int m_universe = 0;
    std::array<quint8, ChannelCount> m_levels {};
};
