// Text frames of the matrix buffer: measuring and rendering a text, then still, sideways and
// vertical scrolls over the rendered pictures.

#include "effects/matrixframes.h"

#include <QFont>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// Text pictures are drawn at 96 dots per inch whatever the screen, so that a font size gives
// the same pixels on a matrix on every computer.
constexpr int DotsPerMeter = 3780;

QImage TextImage(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    image.setDotsPerMeterX(DotsPerMeter);
    image.setDotsPerMeterY(DotsPerMeter);
    return image;
}

constexpr int TextFlags = Qt::AlignLeft | Qt::AlignVCenter;

// A matrix pixel is on or off: a blended edge pixel shows as a dim dot, and a one-pixel bar
// drawn across two rows as two dim rows or none.
QFont MatrixFont(const QFont& font)
{
    QFont sharp(font);
    sharp.setStyleStrategy(QFont::NoAntialias);
    sharp.setHintingPreference(QFont::PreferFullHinting);
    return sharp;
}

// The first and last rows of `image` holding a pixel other than `background`; {-1, -1} when
// none does.
std::pair<int, int> InkRows(const QImage& image, QRgb background)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return { first, last };
}

} // namespace

QRect CMatrixFrames::TextBounds(const QString& text, const QFont& font) const
{
    QImage probe = TextImage(1, 1, QImage::Format_RGB16);
    QPainter painter(&probe);
    painter.setFont(MatrixFont(font));
    return painter.boundingRect(
        QRect(0, 0, std::max(1, m_columns), std::max(1, m_rows)), TextFlags, text);
}

void CMatrixFrames::RenderText(const QString& text, const QFont& font, Rgbw textColour,
    Rgbw background, QImage& target, bool tight) const
{
    const QRect bounds = TextBounds(text, font);
    const int width = std::max(m_columns, bounds.width());
    const int height = tight ? bounds.height() : std::max(m_rows, bounds.height());
    if (width < 1 || height < 1 || qint64(width) * height > MaxPixels) {
        target = QImage();
        return;
    }
    // 5-6-5 colours: what the matrix shows is what this picture holds, quantised.
    target = TextImage(width, height, QImage::Format_RGB16);
    const QColor fill(background[0], background[1], background[2]);
    target.fill(fill);
    const QRgb backgroundPixel = target.pixel(0, 0);
    {
        QPainter painter(&target);
        painter.setFont(MatrixFont(font));
        painter.setPen(QColor(textColour[0], textColour[1], textColour[2]));
        painter.drawText(target.rect(), TextFlags, text);
    }
    if (tight)
        return;
    // Centred on the line's box, the letters of a font taller than the matrix (ascent and
    // descent included) sat low and lost their tops: the letters themselves are placed.
    const auto [first, last] = InkRows(target, backgroundPixel);
    if (first < 0)
        return;
    const int inkHeight = last - first + 1;
    const int top = inkHeight <= m_rows ? (m_rows - inkHeight) / 2 : 0;
    if (top == first)
        return;
    QImage placed = TextImage(width, height, QImage::Format_RGB16);
    placed.fill(fill);
    QPainter painter(&placed);
    painter.drawImage(QPoint(0, top - first), target);
    painter.end();
    target = placed;
}

QFont CMatrixFrames::FittingFont(const QFont& font, int rows)
{
    constexpr int Smallest = 6;
    QFont fitted = MatrixFont(font);
    fitted.setPixelSize(Smallest);
    for (int size = Smallest + 1; size <= std::max(Smallest, rows * 2); ++size) {
        QFont larger = MatrixFont(font);
        larger.setPixelSize(size);
        QImage probe = TextImage(size * 2, size * 2, QImage::Format_RGB16);
        probe.fill(Qt::black);
        {
            QPainter painter(&probe);
            painter.setFont(larger);
            painter.setPen(Qt::white);
            painter.drawText(probe.rect(), Qt::AlignCenter, QStringLiteral("H"));
        }
        const auto [first, last] = InkRows(probe, probe.pixel(0, 0));
        if (first < 0 || last - first + 1 > rows)
            break;
        fitted = larger;
    }
    QFont result(font);
    result.setPixelSize(fitted.pixelSize());
    return result;
}

// A point of a rendered text (converted to 32-bit colours): its colour with white 0, or the
// background outside the picture.
Rgbw CMatrixFrames::SampleText(const QImage& image, int x, int y, Rgbw background) const
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return background;
    const QRgb rgb = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
    return { quint8(qRed(rgb)), quint8(qGreen(rgb)), quint8(qBlue(rgb)), 0 };
}

int CMatrixFrames::BuildFromImages(int rows, int columns, const QString& text, const QFont& font,
    int hOffset, int vOffset, int direction, Rgbw textColour, Rgbw background)
{
    Free();
    if (rows < 1 || columns < 1 || qint64(rows) * columns > MaxPixels)
        return 0;
    m_rows = rows;
    m_columns = columns;
    if (direction == 3 || direction == 4)
        return VerticalScroll(text, font, hOffset, direction == 4, textColour, background);
    QImage image;
    RenderText(text, font, textColour, background, image, false);
    image = image.convertToFormat(QImage::Format_RGB32);
    if (direction == 1 || direction == 2)
        return SideScroll(image, vOffset, direction == 2, background);
    if (!Begin(rows, columns, 0, 0, {}, 1))
        return 0;
    Rgbw* frame = MutableFrame(0);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x)
            frame[y * columns + x] = SampleText(image, x - hOffset, y + vOffset, background);
    }
    return m_frameCount;
}

// The text enters at the right edge and leaves at the left, one column per frame (played
// backwards when reversed).
int CMatrixFrames::SideScroll(const QImage& image, int vOffset, bool reversed, Rgbw background)
{
    const int columns = m_columns;
    const int rows = m_rows;
    if (!Begin(rows, columns, 0, 0, {}, qint64(columns) + image.width()))
        return 0;
    for (int t = 0; t < m_frameCount; ++t) {
        Rgbw* frame = MutableFrame(reversed ? m_frameCount - 1 - t : t);
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x)
                frame[y * columns + x]
                    = SampleText(image, t - columns + x, y + vOffset, background);
        }
    }
    return m_frameCount;
}

// The words, one line each, rise from the bottom edge (or come down, reversed). Every line
// takes the height of the first.
int CMatrixFrames::VerticalScroll(const QString& text, const QFont& font, int hOffset,
    bool reversed, Rgbw textColour, Rgbw background)
{
    const int columns = m_columns;
    const int rows = m_rows;
    QList<QImage> lines;
    qint64 total = 0;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        QImage line;
        RenderText(word, font, textColour, background, line, true);
        lines.append(line.isNull() ? line : line.convertToFormat(QImage::Format_RGB32));
        total += line.height();
    }
    const int lineHeight = lines.first().height();
    if (reversed && lines.size() > 1)
        std::reverse(lines.begin(), lines.end());
    if (!Begin(rows, columns, 0, 0, {}, rows + total))
        return 0;
    for (int t = 0; t < m_frameCount; ++t) {
        Rgbw* frame = MutableFrame(reversed ? m_frameCount - 1 - t : t);
        for (int y = 0; y < rows; ++y) {
            const int s = t - rows + y;
            const int index = lineHeight > 0 ? s / lineHeight : 0;
            Rgbw* row = frame + y * columns;
            if (index < 0 || index >= lines.size()) {
                std::fill_n(row, columns, background);
                continue;
            }
            for (int x = 0; x < columns; ++x) {
                row[x] = SampleText(lines[index], x - hOffset, s - index * lineHeight, background);
            }
        }
    }
    return m_frameCount;
}
