/*
 * Draws one square per colour track into a picture and, in the same pass, writes the blended
 * colours to the bank. A tick moves the cursor on, refills the picture and asks for a repaint;
 * paintEvent only copies the picture, so repaints between ticks leave the bank alone. A resize
 * goes through Layout to PlaceCells, which sets the cell size and corners and makes a new picture.
 * The strip and the grid share all this and differ in Layout and Tick.
 */
#include "effects/trichropreviewwnd.h"

#include "effects/effectgenerator.h"
#include "effects/effectlevels.h"

#include <QPainter>
#include <algorithm>

namespace {

const QRgb kGrey = qRgb(60, 60, 60);

// Squares of one size filled straight into a 32-bit picture's pixels, which are detached
// once for all of them rather than once for every row.
class CSquares
{
public:
    // Keeps a raw pointer into the picture, so the picture must be 32-bit and must not be replaced
    // or destroyed while this object is in use.
    CSquares(QImage& image, int side)
        : m_pixels(image.isNull() ? nullptr : reinterpret_cast<QRgb*>(image.bits()))
        , m_stride(image.bytesPerLine() / qsizetype(sizeof(QRgb)))
        , m_width(image.width())
        , m_height(image.height())
        , m_side(side)
    {
    }

    // Fills the square at (x, y), clipped to the picture.
    void Fill(int x, int y, QRgb color) const
    {
        if (!m_pixels)
            return;
        const int left = std::max(x, 0);
        const int right = std::min(x + m_side, m_width);
        const int top = std::max(y, 0);
        const int bottom = std::min(y + m_side, m_height);
        for (int row = top; row < bottom; ++row) {
            QRgb* line = m_pixels + row * m_stride;
            std::fill(line + left, line + right, color);
        }
    }

private:
    QRgb* m_pixels;
    qsizetype m_stride; // pixels from one row to the next
    int m_width;
    int m_height;
    int m_side;
};

}

CTrichroPreviewWnd::CTrichroPreviewWnd(CEffectGenerator* generator, CDmxBank* bank,
    bool matrixLayout, bool dimmerMode, QWidget* parent)
    : QWidget(parent)
    , m_generator(generator)
    , m_bank(bank)
    , m_dimmerMode(dimmerMode)
{
    if (matrixLayout) {
        // Cell sides come from an integer division, so one pixel per cell is the least that still
        // gives visible squares.
        setMinimumSize(std::max(generator->Columns(), 1), std::max(generator->Rows(), 1));
    } else {
        setMinimumWidth(std::max(generator->TrackCount(), 1));
        setFixedHeight(20);
    }
}

void CTrichroPreviewWnd::Start(bool restart)
{
    m_cursor.Start(restart, m_generator->FrameCount());
}

void CTrichroPreviewWnd::Stop()
{
    if (!m_cursor.Running())
        return;
    m_cursor.Stop();
    // The picture is not cleared: the last colours stay on show after a stop.
    update();
}

bool CTrichroPreviewWnd::Advance(int ms)
{
    return m_cursor.Tick(ms, m_period, m_generator->FrameCount());
}

void CTrichroPreviewWnd::Tick(int ms)
{
    if (!Advance(ms))
        return;
    const float fraction = m_cursor.Fraction(m_period);
    m_image.fill(kGrey);
    const CSquares squares(m_image, m_cell);
    const int tracks = int(m_generator->ColorTrackList().size());
    for (int i = 0; i < tracks; ++i)
        squares.Fill(m_cell * i, 0, ShowTrack(i, fraction));
    update();
}

QRgb CTrichroPreviewWnd::ShowTrack(int index, float fraction)
{
    const CEffectTrack& track = m_generator->ColorTrackList()[size_t(index)];
    const Rgbw from = m_generator->OutputColor(index, m_cursor.Current());
    const Rgbw to = m_generator->OutputColor(index, m_cursor.Next());
    Rgbw color;
    for (size_t c = 0; c < color.size(); ++c)
        color[c] = CFrameCursor::Mix(from[c], to[c], fraction);
    if (m_bank)
        EffectLevels::WriteTrackColor(*m_bank, track.fixture, track.beam, color, m_dimmerMode);
    // The bank receives all four channels, but the square shows red, green and blue only.
    return qRgb(color[RgbwRed], color[RgbwGreen], color[RgbwBlue]);
}

void CTrichroPreviewWnd::resizeEvent(QResizeEvent*)
{
    Layout(width(), height());
}

void CTrichroPreviewWnd::Layout(int width, int height)
{
    const int cells = m_generator->TrackCount();
    // Squares are limited by the tighter side: 10 tracks in 205 x 20 pixels give min(20, 20) = 20.
    const int cell = cells > 0 ? std::min(width / cells, height) : 0;
    PlaceCells(cell, cells, 1, width, height);
}

void CTrichroPreviewWnd::PlaceCells(int cell, int columns, int rows, int width, int height)
{
    m_cell = std::max(cell, 0);
    // Centres the cells. In the 205-pixel strip with ten cells of 20, x0 is 5 / 2 = 2 and x1 is 2
    // + 200 - 1 = 201. With a cell size of 0, x1 falls to x0 - 1 and the picture stays null, which
    // paintEvent checks.
    m_x0 = (width - columns * m_cell) / 2;
    m_y0 = (height - rows * m_cell) / 2;
    m_x1 = m_x0 + columns * m_cell - 1;
    m_y1 = m_y0 + rows * m_cell - 1;
    m_image = QImage();
    if (m_x1 >= m_x0 && m_y1 >= m_y0) {
        m_image = QImage(m_x1 - m_x0 + 1, m_y1 - m_y0 + 1, QImage::Format_RGB32);
        m_image.fill(kGrey);
    }
}

void CTrichroPreviewWnd::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(m_x0, m_y0, m_image);
    painter.setPen(Qt::black);
    // drawRect's outline reaches one pixel past the rectangle's right and bottom, so with the
    // corner one pixel short it falls on the last column and row of the picture.
    painter.drawRect(QRect(QPoint(m_x0, m_y0), QPoint(m_x1 - 1, m_y1 - 1)));
}

CMatrixPreviewWnd::CMatrixPreviewWnd(
    CEffectGenerator* generator, CDmxBank* bank, bool dimmerMode, QWidget* parent)
    : CTrichroPreviewWnd(generator, bank, true, dimmerMode, parent)
{
}

void CMatrixPreviewWnd::Layout(int width, int height)
{
    const int columns = m_generator->Columns();
    const int rows = m_generator->Rows();
    // A grid of 16 x 8 in 330 x 100 pixels gives min(20, 12) = 12.
    const int cell = columns > 0 && rows > 0 ? std::min(width / columns, height / rows) : 0;
    PlaceCells(cell, columns, rows, width, height);
}

void CMatrixPreviewWnd::Tick(int ms)
{
    if (!Advance(ms))
        return;
    const float fraction = m_cursor.Fraction(m_period);
    m_image.fill(kGrey);
    const CSquares squares(m_image, m_cell);
    const size_t tracks = m_generator->ColorTrackList().size();
    const int columns = m_generator->Columns();
    const int rows = m_generator->Rows();
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            // Tracks are taken row after row: with 16 columns, the cell at x = 3, y = 2 is track
            // 35. Cells without a track stay grey.
            const size_t track = size_t(y) * size_t(columns) + size_t(x);
            if (track >= tracks)
                break;
            squares.Fill(m_cell * x, m_cell * y, ShowTrack(int(track), fraction));
        }
    }
    update();
}
