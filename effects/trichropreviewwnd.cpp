#include "effects/trichropreviewwnd.h"

#include "effects/effectgenerator.h"
#include "effects/effectlevels.h"

#include <QPainter>
#include <algorithm>

namespace {

const QRgb kGrey = qRgb(60, 60, 60);

// Fills a square of the picture, clipped to it.
void FillSquare(QImage& image, int x, int y, int side, QRgb color)
{
    const int left = std::max(x, 0);
    const int right = std::min(x + side, image.width());
    const int top = std::max(y, 0);
    const int bottom = std::min(y + side, image.height());
    for (int row = top; row < bottom; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        std::fill(line + left, line + right, color);
    }
}

}

CTrichroPreviewWnd::CTrichroPreviewWnd(CEffectGenerator* generator, CDmxBank* bank,
    bool matrixLayout, bool dimmerMode, QWidget* parent)
    : QWidget(parent)
    , m_generator(generator)
    , m_bank(bank)
    , m_dimmerMode(dimmerMode)
{
    if (matrixLayout) {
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
    const int tracks = int(m_generator->ColorTrackList().size());
    for (int i = 0; i < tracks; ++i)
        ShowTrack(i, fraction, m_cell * i, 0);
    update();
}

void CTrichroPreviewWnd::ShowTrack(int index, float fraction, int x, int y)
{
    const CEffectTrack& track = m_generator->ColorTrackList()[size_t(index)];
    const Rgbw from = m_generator->OutputColor(index, m_cursor.Current());
    const Rgbw to = m_generator->OutputColor(index, m_cursor.Next());
    Rgbw color;
    for (size_t c = 0; c < color.size(); ++c)
        color[c] = CFrameCursor::Mix(from[c], to[c], fraction);
    if (!m_image.isNull())
        FillSquare(m_image, x, y, m_cell, qRgb(color[RgbwRed], color[RgbwGreen], color[RgbwBlue]));
    if (m_bank)
        EffectLevels::WriteTrackColor(*m_bank, track.fixture, track.beam, color, m_dimmerMode);
}

void CTrichroPreviewWnd::resizeEvent(QResizeEvent*)
{
    Layout(width(), height());
}

void CTrichroPreviewWnd::Layout(int width, int height)
{
    const int cells = m_generator->TrackCount();
    const int cell = cells > 0 ? std::min(width / cells, height) : 0;
    PlaceCells(cell, cells, 1, width, height);
}

void CTrichroPreviewWnd::PlaceCells(int cell, int columns, int rows, int width, int height)
{
    m_cell = std::max(cell, 0);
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
    const int cell = columns > 0 && rows > 0 ? std::min(width / columns, height / rows) : 0;
    PlaceCells(cell, columns, rows, width, height);
}

void CMatrixPreviewWnd::Tick(int ms)
{
    if (!Advance(ms))
        return;
    const float fraction = m_cursor.Fraction(m_period);
    m_image.fill(kGrey);
    const size_t tracks = m_generator->ColorTrackList().size();
    const int columns = m_generator->Columns();
    const int rows = m_generator->Rows();
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const size_t track = size_t(y) * size_t(columns) + size_t(x);
            if (track >= tracks)
                break;
            ShowTrack(int(track), fraction, m_cell * x, m_cell * y);
        }
    }
    update();
}
