#pragma once
// JPEG files made from what Qt's writer makes: with the orientation tag phones write (an EXIF
// block), with a frame that declares another size or sampling and scans that hold no data, so
// that a test can name a photo far past any bound in a few hundred bytes (a reader learns its
// size, turn and layout, and a decoder that goes on makes a grey picture of it), and with
// many such scans, or many segments before the frame, which cost the decoder what the
// picture's size does not tell.

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QSize>
#include <QtEndian>

namespace JpegFiles {

// What Qt's writer makes of the picture: colours sampled at half the size across and down,
// as libjpeg does by default, and a grey picture in one component.
inline QByteArray Written(const QImage& picture, bool progressive = false)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(picture))
        qFatal("cannot write the JPEG: %s", qPrintable(writer.errorString()));
    return buffer.data();
}

inline QByteArray BigEndian16(int value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(quint16(value), bytes.data());
    return bytes;
}

// The file with an EXIF block right after its start whose one tag is the orientation (1 to 8:
// 3 upside down, 6 turned a quarter clockwise to be seen, 8 a quarter the other way; 2, 4, 5
// and 7 the same mirrored).
inline QByteArray WithOrientation(const QByteArray& jpeg, int orientation)
{
    QByteArray tiff("MM\x00\x2a\x00\x00\x00\x08", 8); // big-endian, the first list at 8
    tiff += BigEndian16(1); // one entry
    tiff += BigEndian16(0x0112) + BigEndian16(3); // orientation, a 16-bit number
    tiff += QByteArray("\x00\x00\x00\x01", 4) + BigEndian16(orientation) + BigEndian16(0);
    tiff += QByteArray(4, '\0'); // no further list
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    return jpeg.left(2) + "\xff\xe1" + BigEndian16(int(payload.size()) + 2) + payload + jpeg.mid(2);
}

// How Declaring changes the file.
struct CDeclared
{
    QSize size; // the frame's picture size
    int sampling = 0; // every component's sampling factors (0x11: full), or 0 to keep them
    bool oneColourFirst = false; // the first scan holds the first component only
};

// The file Qt wrote, up to its first scan's header, with its frame declaring what `declared`
// says; the scans hold no data.
inline QByteArray Declaring(const QByteArray& jpeg, const CDeclared& declared)
{
    QByteArray out = jpeg.left(2);
    int at = 2;
    while (at + 4 <= jpeg.size()) {
        const int marker = quint8(jpeg[at + 1]);
        const int length = qFromBigEndian<quint16>(jpeg.constData() + at + 2);
        QByteArray segment = jpeg.mid(at, 2 + length);
        at += 2 + length;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
            && marker != 0xCC;
        if (frame) {
            segment.replace(5, 2, BigEndian16(declared.size.height()));
            segment.replace(7, 2, BigEndian16(declared.size.width()));
            for (int c = 0; declared.sampling && c < quint8(segment[9]); ++c)
                segment[10 + 3 * c + 1] = char(declared.sampling);
        }
        if (marker == 0xDA && declared.oneColourFirst) {
            // Ns = 1: the first component's selector and tables, then the spectral bytes.
            const QByteArray first = segment.mid(5, 2);
            segment
                = QByteArray("\xff\xda", 2) + BigEndian16(8) + '\x01' + first + segment.right(3);
        }
        out += segment;
        if (marker == 0xDA)
            break;
    }
    return out + "\xff\xd9";
}

// The file as Declaring makes it, its first scan then given again `repeats` times: each one
// a header of ten bytes or so (fourteen in colour), and for the decoder a pass over every
// block of the picture.
inline QByteArray EmptyScans(const QByteArray& jpeg, const CDeclared& declared, int repeats)
{
    const QByteArray declaring = Declaring(jpeg, declared);
    const QByteArray body = declaring.chopped(2); // without its end
    const QByteArray scan = body.mid(body.lastIndexOf("\xff\xda"));
    return body + scan.repeated(repeats) + "\xff\xd9";
}

// The file with `count` empty segments of that marker right after its start: comments (0xFE)
// the image reader keeps, or APP3 segments (0xE3) it passes over.
inline QByteArray Padded(const QByteArray& jpeg, int marker, int count)
{
    const QByteArray segment = QByteArray(1, '\xff') + char(marker) + BigEndian16(2);
    return jpeg.left(2) + segment.repeated(count) + jpeg.mid(2);
}

}
