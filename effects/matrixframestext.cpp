// Text frames of the matrix buffer: measuring and rendering a text, then still, sideways and
// vertical scrolls made frame by frame from the rendered pictures.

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
Rgbw CMatrixFrames::SampleText(const QImage& image, int x, int y, Rgbw background)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return background;
    const QRgb rgb = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
    return { quint8(qRed(rgb)), quint8(qGreen(rgb)), quint8(qBlue(rgb)), 0 };
}

// A still text is one frame. A sideways scroll enters at the right edge and leaves at the
// left, one column per frame, as many frames as the matrix and the picture have columns.
int CMatrixFrames::BuildFromImages(int rows, int columns, const QString& text, const QFont& font,
    int hOffset, int vOffset, int direction, Rgbw textColour, Rgbw background)
{
    Free();
    if (rows < 1 || columns < 1 || qint64(rows) * columns > MaxPixels)
        return 0;
    m_rows = rows;
    m_columns = columns;
    m_text.hOffset = hOffset;
    m_text.vOffset = vOffset;
    m_text.background = background;
    m_text.reversed = direction == 2 || direction == 4;
    if (direction == 3 || direction == 4)
        return VerticalScroll(text, font, textColour, background);
    QImage image;
    RenderText(text, font, textColour, background, image, false);
    const bool sideways = direction == 1 || direction == 2;
    if (!BeginText(sideways ? qint64(columns) + image.width() : 1))
        return Refuse();
    m_text.picture = image.convertToFormat(QImage::Format_RGB32);
    m_text.motion = sideways ? CTextSource::Sideways : CTextSource::Still;
    return m_frameCount;
}

// Takes the count of a text build; false beyond what a build may hold.
bool CMatrixFrames::BeginText(qint64 frameCount)
{
    m_pixelCount = m_rows * m_columns;
    m_size = 0;
    m_number = 0;
    m_colours.clear();
    if (frameCount < 1 || frameCount > MaxPixels / m_pixelCount)
        return false;
    m_frameCount = int(frameCount);
    return true;
}

// The words, one line each, rise from the bottom edge (or come down, reversed). Every line
// takes the height of the first word's.
int CMatrixFrames::VerticalScroll(
    const QString& text, const QFont& font, Rgbw textColour, Rgbw background)
{
    QList<QImage> lines;
    qint64 total = 0;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        QImage line;
        RenderText(word, font, textColour, background, line, true);
        lines.append(line.isNull() ? line : line.convertToFormat(QImage::Format_RGB32));
        total += line.height();
    }
    const int lineHeight = lines.first().height();
    if (m_text.reversed && lines.size() > 1)
        std::reverse(lines.begin(), lines.end());
    if (!BeginText(m_rows + total))
        return Refuse();
    m_text.lines = std::move(lines);
    m_text.lineHeight = lineHeight;
    m_text.motion = CTextSource::Vertical;
    return m_frameCount;
}

const Rgbw* CMatrixFrames::TextFrame(int frame) const
{
    for (int i = 0; i < int(m_made.size()); ++i) {
        if (m_made[size_t(i)].frame == frame) {
            m_lastMade = i;
            return m_made[size_t(i)].pixels.data();
        }
    }
    // The frame made longer ago gives way.
    m_lastMade = 1 - m_lastMade;
    CMadeFrame& made = m_made[size_t(m_lastMade)];
    made.pixels.resize(size_t(m_pixelCount));
    MakeTextFrame(frame, made.pixels.data());
    made.frame = frame;
    return made.pixels.data();
}

// Frame f of a reversed scroll is frame R - 1 - f of the scroll forward.
void CMatrixFrames::MakeTextFrame(int frame, Rgbw* pixels) const
{
    const CTextSource& text = m_text;
    const int t = text.reversed ? m_frameCount - 1 - frame : frame;
    const Rgbw background = text.background;
    if (text.motion != CTextSource::Vertical) {
        const int left = text.motion == CTextSource::Sideways ? t - m_columns : -text.hOffset;
        for (int y = 0; y < m_rows; ++y) {
            Rgbw* row = pixels + y * m_columns;
            for (int x = 0; x < m_columns; ++x)
                row[x] = SampleText(text.picture, left + x, y + text.vOffset, background);
        }
        return;
    }
    for (int y = 0; y < m_rows; ++y) {
        const int s = t - m_rows + y;
        const int index = text.lineHeight > 0 ? s / text.lineHeight : 0;
        Rgbw* row = pixels + y * m_columns;
        if (index < 0 || index >= text.lines.size()) {
            std::fill_n(row, m_columns, background);
            continue;
        }
        const QImage& line = text.lines[index];
        const int lineY = s - index * text.lineHeight;
        for (int x = 0; x < m_columns; ++x)
            row[x] = SampleText(line, x - text.hOffset, lineY, background);
    }
}
