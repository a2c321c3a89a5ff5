#include "effects/gifscan.h"

#include <QFile>
#include <QRect>

#include <algorithm>

namespace GifScan {

namespace {

    constexpr int ExtensionIntroducer = 0x21;
    constexpr int ImageSeparator = 0x2C;
    constexpr int GraphicControlLabel = 0xF9;
    constexpr int ApplicationLabel = 0xFF;
    constexpr int MaxCodeWidth = 12;
    constexpr int TableSize = 1 << MaxCodeWidth;

    // The blocks of a GIF file, read as far as they are well formed.
    class CGifScanner
    {
    public:
        explicit CGifScanner(QIODevice& file)
            : m_file(file)
        {
        }

        bool Header(QSize& screen, int& packed)
        {
            const QByteArray header = m_file.read(13);
            if (header.size() != 13
                || !(header.startsWith("GIF87a") || header.startsWith("GIF89a")))
                return false;
            screen = QSize(Word(header, 6), Word(header, 8));
            packed = quint8(header[10]);
            return true;
        }
        // Skips a colour table when the packed field says one follows.
        bool SkipTable(int packed) { return !(packed & 0x80) || Skip(3 * (2 << (packed & 0x07))); }
        // The next byte: a block's introducer or a sub-block's size; -1 at the end of the file.
        int Next()
        {
            char byte = 0;
            return m_file.getChar(&byte) ? quint8(byte) : -1;
        }
        bool Read(int count, QByteArray& bytes)
        {
            bytes = m_file.read(count);
            return bytes.size() == count;
        }
        bool Skip(qint64 count) { return m_file.skip(count) == count; }
        // Data sub-blocks up to their terminator.
        bool SkipSubBlocks()
        {
            for (;;) {
                const int size = Next();
                if (size <= 0)
                    return size == 0;
                if (!Skip(size))
                    return false;
            }
        }
        // An extension after its introducer. The reader takes the first sub-block of a graphic
        // control or application extension as the extension's own, whatever its size: there a
        // first size of 0 ends nothing, and the sub-blocks go on to the next terminator.
        bool SkipExtension()
        {
            const int label = Next();
            if (label < 0)
                return false;
            if (label == GraphicControlLabel || label == ApplicationLabel) {
                const int size = Next();
                if (size < 0 || !Skip(size))
                    return false;
            }
            return SkipSubBlocks();
        }
        // The image data of a frame: its code size, then its sub-blocks up to their
        // terminator, counted as they come. False when the file ends first; what was read
        // is counted still.
        bool CountImageData(qint64& pixels)
        {
            const int codeSize = Next();
            if (codeSize < 0)
                return false;
            CLzwCount count(codeSize);
            char block[255];
            for (;;) {
                const int size = Next();
                if (size <= 0) {
                    pixels = count.Pixels();
                    return size == 0;
                }
                // After the end code the reader skips the data; so does the count.
                if (count.Ended()) {
                    if (!Skip(size))
                        break;
                    continue;
                }
                const qint64 read = m_file.read(block, size);
                count.Feed(block, int(std::max<qint64>(read, 0)));
                if (read != size)
                    break;
            }
            pixels = count.Pixels();
            return false;
        }
        static int Word(const QByteArray& bytes, int at)
        {
            return quint8(bytes[at]) | quint8(bytes[at + 1]) << 8;
        }

    private:
        QIODevice& m_file;
    };

    qint64 Pixels(QSize size)
    {
        return size.isValid() ? qint64(size.width()) * size.height() : 0;
    }

}

CLzwCount::CLzwCount(int minimumCodeSize)
    : m_minimum(minimumCodeSize + 1)
    , m_clear(1 << std::clamp(minimumCodeSize, 0, MaxCodeWidth))
    , m_width(m_minimum)
    , m_next(m_clear + 2)
    , m_lengths(TableSize, 1)
{
    // The format's code sizes; with another, no code's meaning is known.
    if (minimumCodeSize < 2 || minimumCodeSize >= MaxCodeWidth) {
        m_minimum = 1;
        m_broken = true;
    }
}

void CLzwCount::Feed(const char* bytes, int count)
{
    for (int i = 0; i < count && !m_ended; ++i) {
        if (m_broken) {
            m_brokenBits += 8 * qint64(count - i);
            return;
        }
        m_bits |= quint32(quint8(bytes[i])) << m_bitCount;
        m_bitCount += 8;
        while (m_bitCount >= m_width && !m_ended && !m_broken) {
            const int code = int(m_bits & ((1u << m_width) - 1));
            m_bits >>= m_width;
            m_bitCount -= m_width;
            Take(code);
        }
    }
}

void CLzwCount::Take(int code)
{
    if (code == m_clear) {
        m_width = m_minimum;
        m_next = m_clear + 2;
        m_previous = -1;
        return;
    }
    if (code == m_clear + 1) {
        m_ended = true;
        return;
    }
    if (m_previous < 0) {
        if (code > m_clear)
            return Break();
        m_pixels += 1;
        m_previous = code;
        return;
    }
    qint64 length = 0;
    if (code < m_next)
        length = m_lengths[code];
    else if (code == m_next)
        length = m_lengths[m_previous] + 1;
    else
        return Break();
    // The entry made: the previous code's pixels and one more.
    if (m_next < TableSize) {
        m_lengths[m_next] = quint16(std::min<qint64>(m_lengths[m_previous] + 1, MaxCodePixels));
        ++m_next;
        if (m_next == (1 << m_width) && m_width < MaxCodeWidth)
            ++m_width;
    }
    m_pixels += length;
    m_previous = code;
}

void CLzwCount::Break()
{
    m_broken = true;
    // The bits of this code and the ones not taken yet count from here.
    m_brokenBits += m_width + m_bitCount;
    m_bitCount = 0;
}

qint64 CLzwCount::Pixels() const
{
    return m_pixels + (m_brokenBits + m_minimum - 1) / m_minimum * MaxCodePixels;
}

bool Scan(const QString& file, qint64 bound, CLayout& layout)
{
    layout = CLayout();
    QFile device(file);
    return device.open(QIODevice::ReadOnly) && Scan(device, bound, layout);
}

bool Scan(QIODevice& file, qint64 bound, CLayout& layout)
{
    layout = CLayout();
    CGifScanner scan(file);
    int packed = 0;
    if (!scan.Header(layout.canvas, packed))
        return false;
    if (!scan.SkipTable(packed))
        return true;
    QByteArray bytes;
    for (;;) {
        const int introducer = scan.Next();
        if (introducer == ExtensionIntroducer) {
            if (!scan.SkipExtension())
                return true;
        } else if (introducer == ImageSeparator) {
            if (!scan.Read(9, bytes))
                return true;
            const QRect rect(CGifScanner::Word(bytes, 0), CGifScanner::Word(bytes, 2),
                CGifScanner::Word(bytes, 4), CGifScanner::Word(bytes, 6));
            if (layout.framePixels.isEmpty()) {
                if (layout.canvas.width() <= 0)
                    layout.canvas.setWidth(rect.x() + rect.width());
                if (layout.canvas.height() <= 0)
                    layout.canvas.setHeight(rect.y() + rect.height());
            }
            qint64 decoded = 0;
            // A frame cut short still counts: the reader gives what it holds.
            const bool whole = scan.SkipTable(quint8(bytes[8])) && scan.CountImageData(decoded);
            layout.framePixels << std::max({ Pixels(rect.size()), decoded, MinFramePixels });
            layout.decodePixels += layout.framePixels.last();
            if (!whole || layout.decodePixels > bound)
                return true;
        } else {
            return true; // the trailer, the end of the file, or no block at all
        }
    }
}

}
