#include "gifwriter.h"

#include "gifpalette.h"

#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kMaxCodes = 1 << kMaxCodeBits;

void PutByte(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
}

void PutWord(QByteArray& out, int value)
{
    PutByte(out, value);
    PutByte(out, value >> 8);
}

// The size field of a colour table: the table holds 2^(field + 1) entries.
int TableSizeField(qsizetype colours)
{
    int field = 0;
    while ((qsizetype(2) << field) < colours)
        ++field;
    return field;
}

// Writes the table padded with black to its power-of-two size.
void PutColourTable(QByteArray& out, const QVector<QRgb>& table)
{
    const int entries = 2 << TableSizeField(table.size());
    for (int i = 0; i < entries; ++i) {
        const QRgb colour = i < table.size() ? table[i] : qRgb(0, 0, 0);
        PutByte(out, qRed(colour));
        PutByte(out, qGreen(colour));
        PutByte(out, qBlue(colour));
    }
}

bool SameColours(const QVector<QRgb>& a, const QVector<QRgb>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if ((a[i] & RGB_MASK) != (b[i] & RGB_MASK))
            return false;
    return true;
}

// Codes of variable width packed from the lowest bit up, cut into sub-blocks of 255 bytes.
class CBitPacker
{
public:
    void Put(int code, int width)
    {
        m_bits |= quint32(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_bytes.append(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }

    QByteArray SubBlocks()
    {
        if (m_count > 0)
            m_bytes.append(char(m_bits & 0xFF));
        m_bits = 0;
        m_count = 0;
        QByteArray out;
        for (qsizetype at = 0; at < m_bytes.size(); at += 255) {
            const qsizetype length = std::min<qsizetype>(255, m_bytes.size() - at);
            PutByte(out, int(length));
            out.append(m_bytes.constData() + at, length);
        }
        return out;
    }

private:
    quint32 m_bits = 0;
    int m_count = 0;
    QByteArray m_bytes;
};

// The string table: (prefix code, next index) -> code, open addressing.
class CStringTable
{
public:
    void Clear() { m_keys.fill(-1); }

    int Find(int prefix, int index) const
    {
        const int key = (prefix << 8) | index;
        for (int slot = Slot(key);; slot = (slot + 1) & kMask) {
            if (m_keys[slot] == key)
                return m_codes[slot];
            if (m_keys[slot] < 0)
                return -1;
        }
    }

    void Add(int prefix, int index, int code)
    {
        const int key = (prefix << 8) | index;
        int slot = Slot(key);
        while (m_keys[slot] >= 0)
            slot = (slot + 1) & kMask;
        m_keys[slot] = key;
        m_codes[slot] = qint16(code);
    }

private:
    static constexpr int kSlots = 2 * kMaxCodes * 2; // kept under a quarter full
    static constexpr int kMask = kSlots - 1;
    static int Slot(int key) { return int((quint32(key) * 2654435761u) >> 18) & kMask; }

    std::array<int, kSlots> m_keys {};
    std::array<qint16, kSlots> m_codes {};
};

}

namespace GifLzw {

QByteArray Encode(const uchar* pixels, qsizetype count, int codeSize)
{
    codeSize = std::clamp(codeSize, 2, 8);
    const int clearCode = 1 << codeSize;
    const int endCode = clearCode + 1;
    auto table = std::make_unique<CStringTable>();
    CBitPacker packer;
    int width = codeSize + 1;
    int nextCode = endCode + 1;
    auto restart = [&] {
        packer.Put(clearCode, width);
        table->Clear();
        width = codeSize + 1;
        nextCode = endCode + 1;
    };
    restart();
    if (count > 0) {
        const int mask = clearCode - 1; // an index past the code size would read as a code
        int prefix = pixels[0] & mask;
        for (qsizetype i = 1; i < count; ++i) {
            const int index = pixels[i] & mask;
            const int found = table->Find(prefix, index);
            if (found >= 0) {
                prefix = found;
                continue;
            }
            packer.Put(prefix, width);
            // A reader adds each string one code later than this writer does, and widens
            // its codes once its next free code needs the extra bit: widening here when the
            // code just added needs it keeps both in step.
            table->Add(prefix, index, nextCode);
            if (nextCode >= (1 << width) && width < kMaxCodeBits)
                ++width;
            if (++nextCode == kMaxCodes - 1) // the table is full: start it over
                restart();
            prefix = index;
        }
        packer.Put(prefix, width);
        // Reading this last code, the reader catches up with the writer's table and widens as
        // this writer would for one more string: the end code takes that width.
        if (nextCode > endCode + 1 && nextCode >= (1 << width) && width < kMaxCodeBits)
            ++width;
    }
    packer.Put(endCode, width);
    return packer.SubBlocks();
}

}

CGifWriter::CGifWriter(QSize size)
    : m_size(size)
{
}

bool CGifWriter::SetPalette(const QVector<QRgb>& palette)
{
    if (palette.isEmpty() || palette.size() > 256 || m_frames > 0) {
        m_error = QStringLiteral("a colour table holds 1 to 256 colours and comes first");
        return false;
    }
    m_palette = palette;
    return true;
}

void CGifWriter::SetLoopCount(int count)
{
    m_loopCount = count;
}

bool CGifWriter::AddFrame(const QImage& image, int delayMs)
{
    if (m_size.isEmpty() || m_size.width() > 0xFFFF || m_size.height() > 0xFFFF) {
        m_error = QStringLiteral("the screen must be 1 to 65535 pixels wide and high");
        return false;
    }
    if (image.size() != m_size) {
        m_error = QStringLiteral("a frame must have the size of the screen");
        return false;
    }
    if (image.format() == QImage::Format_Indexed8 && !image.colorTable().isEmpty()) {
        const QVector<QRgb> table = image.colorTable();
        if (table.size() > 256) {
            m_error = QStringLiteral("a colour table holds at most 256 colours");
            return false;
        }
        const bool global = SameColours(table, m_palette);
        WriteFrame(image, global ? nullptr : &table, delayMs);
        return true;
    }
    if (!m_palette.isEmpty()) {
        WriteFrame(GifPalette::Map(image, m_palette), nullptr, delayMs);
        return true;
    }
    const QVector<QRgb> local = GifPalette::MedianCut({ image }, 256);
    WriteFrame(GifPalette::Map(image, local), &local, delayMs);
    return true;
}

void CGifWriter::WriteFrame(const QImage& indexed, const QVector<QRgb>* localTable, int delayMs)
{
    const QVector<QRgb>& colours = localTable ? *localTable : m_palette;
    // Indexes past the table's end would read colours the file does not hold.
    const int tableEntries = 2 << TableSizeField(colours.size());
    QByteArray pixels;
    pixels.reserve(qsizetype(m_size.width()) * m_size.height());
    for (int y = 0; y < m_size.height(); ++y) {
        const uchar* line = indexed.constScanLine(y);
        for (int x = 0; x < m_size.width(); ++x)
            pixels.append(char(line[x] < tableEntries ? line[x] : 0));
    }

    // Graphic control: keep the previous frame under this one (full frames cover it anyway),
    // no transparent colour, the delay in hundredths of a second.
    const int delay = std::clamp(int(std::lround(delayMs / 10.0)), 0, 0xFFFF);
    m_body.append("\x21\xF9\x04", 3);
    PutByte(m_body, 1 << 2);
    PutWord(m_body, delay);
    PutByte(m_body, 0);
    PutByte(m_body, 0);

    m_body.append('\x2C');
    PutWord(m_body, 0);
    PutWord(m_body, 0);
    PutWord(m_body, m_size.width());
    PutWord(m_body, m_size.height());
    PutByte(m_body, localTable ? 0x80 | TableSizeField(colours.size()) : 0);
    if (localTable)
        PutColourTable(m_body, *localTable);

    const int codeSize = std::max(2, TableSizeField(colours.size()) + 1);
    PutByte(m_body, codeSize);
    m_body.append(GifLzw::Encode(
        reinterpret_cast<const uchar*>(pixels.constData()), pixels.size(), codeSize));
    PutByte(m_body, 0);
    ++m_frames;
}

QByteArray CGifWriter::Data() const
{
    QByteArray out("GIF89a");
    PutWord(out, m_size.width());
    PutWord(out, m_size.height());
    // Colour resolution 8 bits per primary; the global table when there is one.
    const int packed = 0x70 | (m_palette.isEmpty() ? 0 : 0x80 | TableSizeField(m_palette.size()));
    PutByte(out, packed);
    PutByte(out, 0); // background colour index
    PutByte(out, 0); // no pixel aspect ratio
    if (!m_palette.isEmpty())
        PutColourTable(out, m_palette);
    if (m_loopCount >= 0) {
        out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
        PutWord(out, std::min(m_loopCount, 0xFFFF));
        PutByte(out, 0);
    }
    out.append(m_body);
    out.append('\x3B');
    return out;
}

bool CGifWriter::Save(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Data()) < 0 || !file.commit()) {
        m_error = file.errorString();
        return false;
    }
    return true;
}
