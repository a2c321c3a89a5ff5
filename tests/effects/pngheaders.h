#pragma once
// PNG files that hold a header and no picture: a reader learns their size and format, and
// refuses or fails before decoding, so a test can name pictures far past any bound in a few
// bytes.

#include <QByteArray>
#include <QDataStream>

namespace PngHeaders {

inline quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void AppendChunk(QByteArray& png, const QByteArray& type, const QByteArray& data)
{
    const QByteArray chunk = type + data;
    QDataStream out(&png, QIODevice::Append);
    out << quint32(data.size());
    out.writeRawData(chunk.constData(), int(chunk.size()));
    out << Crc32(chunk);
}

// PNG colour types.
enum Colour : quint8 { Grey = 0, Rgb = 2, Palette = 3, Rgba = 6 };

// A PNG of that size whose picture data is empty: its size can be read, its pixels not.
inline QByteArray PngHeader(quint32 width, quint32 height, quint8 bitDepth = 8, quint8 colour = Rgb)
{
    QByteArray header;
    QDataStream(&header, QIODevice::WriteOnly)
        << width << height << bitDepth << colour << quint8(0) << quint8(0) << quint8(0);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", qCompress(QByteArray()).mid(4)); // a zlib stream of nothing
    AppendChunk(png, "IEND", QByteArray());
    return png;
}

}
