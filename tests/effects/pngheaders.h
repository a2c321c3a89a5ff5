#pragma once
// PNG files made byte by byte: a header and no picture (a reader learns its size and format,
// and refuses or fails before decoding, so a test can name pictures far past any bound in a
// few bytes); a flat picture of any depth, interlaced or not, that a reader decodes whole; and
// compressed text or colour profile chunks of a few kilobytes that inflate to megabytes.

#include <QByteArray>
#include <QColorSpace>
#include <QDataStream>
#include <QtEndian>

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

// The bytes as a zlib stream; many bytes of one value take about a thousandth of their size.
inline QByteArray Deflated(const QByteArray& bytes)
{
    return qCompress(bytes, 9).mid(4); // without qCompress's own length
}

// A PNG of that size whose picture data is empty: its size can be read, its pixels not.
inline QByteArray PngHeader(quint32 width, quint32 height, quint8 bitDepth = 8, quint8 colour = Rgb)
{
    QByteArray header;
    QDataStream(&header, QIODevice::WriteOnly)
        << width << height << bitDepth << colour << quint8(0) << quint8(0) << quint8(0);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", Deflated(QByteArray())); // a zlib stream of nothing
    AppendChunk(png, "IEND", QByteArray());
    return png;
}

// A picture of that size, depth and colour type whose every byte of pixels is 0x55, in one
// pass or in the seven passes of an interlaced picture.
inline QByteArray FlatPicture(
    quint32 width, quint32 height, quint8 bitDepth, quint8 colour, bool interlaced = false)
{
    QByteArray header;
    QDataStream(&header, QIODevice::WriteOnly)
        << width << height << bitDepth << colour << quint8(0) << quint8(0) << quint8(interlaced);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    if (colour == Palette)
        AppendChunk(png, "PLTE", QByteArray(3 * 256, '\x55'));
    const int channels = colour == Rgb ? 3 : colour == Rgba ? 4 : colour == 4 ? 2 : 1;
    // Each line: its filter type (none), then its pixels.
    QByteArray lines;
    const auto pass = [&](quint32 across, quint32 down) {
        const qint64 lineBytes = (qint64(across) * channels * bitDepth + 7) / 8;
        for (quint32 y = 0; across > 0 && y < down; ++y)
            lines += '\0' + QByteArray(lineBytes, '\x55');
    };
    if (!interlaced) {
        pass(width, height);
    } else {
        // Adam7: where each pass starts and how far apart its pixels are.
        const quint32 x0[] = { 0, 4, 0, 2, 0, 1, 0 }, dx[] = { 8, 8, 4, 4, 2, 2, 1 };
        const quint32 y0[] = { 0, 0, 4, 0, 2, 0, 1 }, dy[] = { 8, 8, 8, 4, 4, 2, 2 };
        for (int p = 0; p < 7; ++p) {
            const quint32 across = width > x0[p] ? (width - x0[p] + dx[p] - 1) / dx[p] : 0;
            pass(across, height > y0[p] ? (height - y0[p] + dy[p] - 1) / dy[p] : 0);
        }
    }
    AppendChunk(png, "IDAT", Deflated(lines));
    AppendChunk(png, "IEND", QByteArray());
    return png;
}

// A chunk's bytes: its length, type, data and check.
inline QByteArray Chunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray chunk;
    AppendChunk(chunk, type, data);
    return chunk;
}

// A text (zTXt, iTXt) or colour profile (iCCP) chunk whose compressed part is `stream`, as a
// writer lays it out: the keyword or name, whether it is compressed (iTXt), the method, an empty
// language and translated keyword (iTXt).
inline QByteArray Compressed(const QByteArray& type, const QByteArray& stream)
{
    const QByteArray name = type == "iCCP" ? "Profile" : "Comment";
    const QByteArray fields = type == "iTXt" ? QByteArray("\0\1\0\0\0", 5) : QByteArray(2, '\0');
    return Chunk(type, name + fields + stream);
}

// A colour profile of that many bytes as a decoder checks one, its length in its header:
// sRGB's, then padding.
inline QByteArray Profile(int bytes)
{
    QByteArray profile = QColorSpace(QColorSpace::SRgb).iccProfile();
    profile += QByteArray(bytes - profile.size(), '\0');
    qToBigEndian(quint32(bytes), profile.data());
    return profile;
}

// The file with `chunks` put right after its header, or right before its end.
inline QByteArray Inserted(const QByteArray& png, const QByteArray& chunks, bool atEnd = false)
{
    const qsizetype at = atEnd ? png.size() - 12 : 8 + 25; // the end chunk; after the header
    return png.left(at) + chunks + png.mid(at);
}

}
