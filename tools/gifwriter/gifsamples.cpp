#include "gifsamples.h"

#include "gifwriter.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <array>

namespace {

// Plain, saturated and mixed colours, each primary taking several values, so that a swapped
// or shifted channel shows.
const std::array<QRgb, 16> kColours {
    qRgb(255, 0, 0),
    qRgb(0, 255, 0),
    qRgb(0, 0, 255),
    qRgb(255, 255, 0),
    qRgb(0, 255, 255),
    qRgb(255, 0, 255),
    qRgb(255, 255, 255),
    qRgb(128, 64, 0),
    qRgb(0, 128, 64),
    qRgb(64, 0, 128),
    qRgb(200, 100, 50),
    qRgb(50, 200, 100),
    qRgb(100, 50, 200),
    qRgb(255, 128, 128),
    qRgb(128, 255, 128),
    qRgb(30, 30, 30),
};

int ColourIndex(int frame, int x, int y, QSize size)
{
    const int column = size.width() > 0 ? x * 4 / size.width() : 0;
    const int row = size.height() > 0 ? y * 2 / size.height() : 0;
    return (3 * frame + 4 * row + column) % int(kColours.size());
}

}

namespace GifSamples {

QRgb Color(int frame, int x, int y, QSize size)
{
    return kColours[size_t(ColourIndex(frame, x, y, size))];
}

QImage Frame(int frame, QSize size)
{
    QImage image(size, QImage::Format_Indexed8);
    image.setColorTable(QVector<QRgb>(kColours.begin(), kColours.end()));
    for (int y = 0; y < size.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < size.width(); ++x)
            line[x] = uchar(ColourIndex(frame, x, y, size));
    }
    return image;
}

QByteArray Animation(int frames, QSize size, int delayMs)
{
    CGifWriter writer(size);
    writer.SetPalette(QVector<QRgb>(kColours.begin(), kColours.end()));
    for (int frame = 0; frame < frames; ++frame)
        writer.AddFrame(Frame(frame, size), delayMs);
    return writer.Data();
}

QByteArray Corrupt()
{
    // The first 13 bytes (signature and screen, no global table) are sound.
    QByteArray data = Animation(2).left(13);
    data[10] = 0; // no global colour table follows
    for (int i = 0; i < 64; ++i)
        data.append(char(0x5A + 37 * i));
    return data;
}

QByteArray WideScreen(QSize screen, int frames, QSize frame)
{
    QByteArray data("GIF89a", 6);
    auto word = [&data](int value) {
        data.append(char(value & 0xFF));
        data.append(char((value >> 8) & 0xFF));
    };
    word(screen.width());
    word(screen.height());
    // A global table of two colours, black and white; background 0, square pixels.
    data.append("\x80\x00\x00", 3);
    data.append("\x00\x00\x00\xFF\xFF\xFF", 6);
    for (int f = 0; f < frames; ++f) {
        // 100 ms, then an image at the top left: clear code, colour f % 2, end code.
        data.append("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);
        data.append("\x2C", 1);
        word(0);
        word(0);
        word(frame.width());
        word(frame.height());
        data.append("\x00\x02\x02", 3);
        data.append(f % 2 ? "\x4C\x01\x00" : "\x44\x01\x00", 3);
    }
    data.append("\x3B", 1);
    return data;
}

namespace {

    void PutWord(QByteArray& data, int value)
    {
        data.append(char(value & 0xFF));
        data.append(char((value >> 8) & 0xFF));
    }

    // A rectangle of one colour index as an image descriptor and its LZW data, shown 50 ms.
    void PutPlainFrame(QByteArray& data, const QRect& rect, int colour)
    {
        data.append("\x21\xF9\x04\x04\x05\x00\x00\x00", 8);
        data.append("\x2C", 1);
        PutWord(data, rect.x());
        PutWord(data, rect.y());
        PutWord(data, rect.width());
        PutWord(data, rect.height());
        data.append(char(0));
        const QByteArray pixels(qsizetype(rect.width()) * rect.height(), char(colour));
        data.append(char(4));
        data.append(
            GifLzw::Encode(reinterpret_cast<const uchar*>(pixels.constData()), pixels.size(), 4));
        data.append(char(0));
    }

    int PatchIndex(int frame)
    {
        return frame % (int(kColours.size()) - 1);
    }

}

QByteArray Patches(QSize screen, int frames, QSize patch)
{
    QByteArray data("GIF89a", 6);
    PutWord(data, screen.width());
    PutWord(data, screen.height());
    data.append("\xF3\x00\x00", 3); // a global table of 16 colours
    for (QRgb colour : kColours) {
        data.append(char(qRed(colour)));
        data.append(char(qGreen(colour)));
        data.append(char(qBlue(colour)));
    }
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == 0)
            PutPlainFrame(data, QRect(QPoint(0, 0), screen), int(kColours.size()) - 1);
        else
            PutPlainFrame(data, PatchRect(frame, screen, patch), PatchIndex(frame));
    }
    data.append("\x3B", 1);
    return data;
}

QRect PatchRect(int frame, QSize screen, QSize patch)
{
    const int x = (frame * 37) % std::max(screen.width() - patch.width() + 1, 1);
    const int y = (frame * 53) % std::max(screen.height() - patch.height() + 1, 1);
    return QRect(QPoint(x, y), patch);
}

QRgb PatchColor(int frame)
{
    return kColours[size_t(PatchIndex(frame))];
}

namespace {

    // A screen with a global table of two colours, black and white.
    QByteArray TwoColourScreen(QSize screen)
    {
        QByteArray data("GIF89a", 6);
        PutWord(data, screen.width());
        PutWord(data, screen.height());
        data.append("\x80\x00\x00", 3);
        data.append("\x00\x00\x00\xFF\xFF\xFF", 6);
        return data;
    }

    // An image descriptor at the top left, no local table.
    void PutDescriptor(QByteArray& data, QSize size)
    {
        data.append("\x2C", 1);
        PutWord(data, 0);
        PutWord(data, 0);
        PutWord(data, size.width());
        PutWord(data, size.height());
        data.append(char(0));
    }

    // Bytes cut into data sub-blocks, with their terminator.
    QByteArray SubBlocks(const QByteArray& bytes)
    {
        QByteArray blocks;
        for (qsizetype at = 0; at < bytes.size(); at += 255) {
            const QByteArray part = bytes.mid(at, 255);
            blocks.append(char(part.size()));
            blocks.append(part);
        }
        blocks.append(char(0));
        return blocks;
    }

    // LZW codes of growing width, packed from the lowest bit as GIF packs them.
    class CCodes
    {
    public:
        void Put(int code, int width)
        {
            m_bits |= quint32(code) << m_count;
            m_count += width;
            for (; m_count >= 8; m_count -= 8, m_bits >>= 8)
                m_bytes.append(char(m_bits & 0xFF));
        }
        QByteArray Bytes() const { return m_count > 0 ? m_bytes + char(m_bits & 0xFF) : m_bytes; }
        qsizetype Size() const { return m_bytes.size(); }

    private:
        QByteArray m_bytes;
        quint32 m_bits = 0;
        int m_count = 0;
    };

}

QByteArray LongData(QSize screen, int bytes, qint64* decoded)
{
    // Two-bit codes: clear 4, end 5, the table's entries from 6 on; a code starts 3 bits wide.
    constexpr int Clear = 4;
    constexpr int End = 5;
    CCodes codes;
    int width = 3;
    codes.Put(Clear, width);
    codes.Put(0, width);
    qint64 pixels = 1;
    int length = 1; // the pixels of the last code
    int next = End + 1;
    while (codes.Size() < bytes) {
        // The code about to be made is the last one's string and its first pixel again.
        if (next < 4096) {
            codes.Put(next, width);
            ++length;
            ++next;
            if (next == (1 << width) && width < 12)
                ++width;
        } else {
            codes.Put(4095, width);
        }
        pixels += length;
    }
    codes.Put(End, width);
    if (decoded)
        *decoded = pixels;
    QByteArray data = TwoColourScreen(screen);
    PutDescriptor(data, QSize(1, 1));
    data.append(char(2));
    data.append(SubBlocks(codes.Bytes()));
    data.append("\x3B", 1);
    return data;
}

QByteArray BehindEmptyExtension(QSize screen, int frames, QSize frame, int label)
{
    QByteArray decoy;
    PutDescriptor(decoy, QSize(1, 1));
    // One pixel of colour 1: clear code, 1, end code.
    decoy.append("\x02\x02\x4C\x01\x00", 5);
    decoy.append("\x3B", 1);
    // The decoy is the sub-block the empty one is followed by: its first byte, the image
    // separator, is that sub-block's size.
    const int size = 0x2C;
    decoy = decoy.mid(1).leftJustified(size, char(0));
    QByteArray data = TwoColourScreen(screen);
    data.append("\x21", 1);
    data.append(char(label));
    data.append(char(0));
    data.append(char(size));
    data.append(decoy);
    data.append(char(0));
    // Every frame the same: all its pixels of colour 1.
    const QByteArray pixels(qsizetype(frame.width()) * frame.height(), char(1));
    QByteArray image(1, char(2));
    image.append(
        GifLzw::Encode(reinterpret_cast<const uchar*>(pixels.constData()), pixels.size(), 2));
    image.append(char(0));
    for (int f = 0; f < frames; ++f) {
        PutDescriptor(data, frame);
        data.append(image);
    }
    data.append("\x3B", 1);
    return data;
}

QByteArray EmptyFrames(QSize screen, int frames)
{
    QByteArray data = TwoColourScreen(screen);
    for (int f = 0; f < frames; ++f) {
        PutDescriptor(data, QSize(0, 0));
        data.append("\x02\x00", 2);
    }
    data.append("\x3B", 1);
    return data;
}

QByteArray Truncated()
{
    // The files share their start: two frames end where the third begins. A frame opens with
    // its graphic control extension (8 bytes), image descriptor (10) and code size (1).
    const qsizetype thirdStart = Animation(2).size() - 1;
    const qsizetype thirdEnd = Animation(3).size() - 1;
    const qsizetype dataStart = thirdStart + 19;
    return Animation(5).left(dataStart + (thirdEnd - dataStart) / 2);
}

QList<CSampleFile> Set()
{
    const QSize small(16, 8);
    return {
        { QStringLiteral("OneFrame.gif"), Animation(1, small), 1, 1, small },
        { QStringLiteral("TwoFrames.gif"), Animation(2, small), 2, 2, small },
        { QStringLiteral("FiveFrames.gif"), Animation(5, small), 5, 5, small },
        { QStringLiteral("HundredFrames.gif"), Animation(100, QSize(32, 32), 40), 100, 100,
            QSize(32, 32) },
        { QStringLiteral("Corrupt.gif"), Corrupt(), 0, 0, small },
        { QStringLiteral("Truncated.gif"), Truncated(), 3, 2, small },
    };
}

bool WriteSet(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    bool written = true;
    for (const CSampleFile& file : Set())
        written = Write(QDir(folder).filePath(file.name), file.data) && written;
    return written;
}

bool Write(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

}
