#pragma once
// What reading a GIF file costs, told from its blocks without decoding a pixel: the picture
// its frames are drawn on and the pixels each frame decodes. The blocks are read as the image
// reader reads them, so that the figures are those of the reading that follows, whatever the
// file declares.

#include <QList>
#include <QSize>
#include <QString>

class QIODevice;

namespace GifScan {

// Reading and keeping a frame costs at least as much as a picture of this many pixels,
// however little it decodes: a file of many empty frames is not cheap.
constexpr qint64 MinFramePixels = 4096;

struct CLayout
{
    // The picture every frame is drawn on, held for the whole reading: the screen the header
    // declares, or where it declares none, the first frame's extent, as the reader takes it.
    QSize canvas;
    // What each frame costs in file order: the pixels of its rectangle or the pixels its data
    // decodes to, whichever is more, and at least MinFramePixels. A frame's data decodes in
    // whole, also past its rectangle.
    QList<qint64> framePixels;
    qint64 decodePixels = 0; // all of them
};

// The layout of a GIF file up to the first frame that brings the pixels to decode past
// `bound`; false when the file does not open or does not start with a GIF's signature and
// screen.
bool Scan(const QString& file, qint64 bound, CLayout& layout);
// The same of the GIF the device holds from where it stands.
bool Scan(QIODevice& file, qint64 bound, CLayout& layout);

// The pixels the LZW image data of one frame decodes to, counted code by code as the reader
// decodes it up to its end code, without making a pixel. Data that breaks the rules (a code
// the table does not hold yet, a code size the format does not allow) is counted from there
// at the most any code decodes to, for every code its bits can hold.
class CLzwCount
{
public:
    explicit CLzwCount(int minimumCodeSize);
    void Feed(const char* bytes, int count);
    qint64 Pixels() const;
    // The end code was read: what follows decodes to nothing.
    bool Ended() const { return m_ended; }

    // No code decodes to more than this many pixels: the table's size.
    static constexpr qint64 MaxCodePixels = 4096;

private:
    void Take(int code);
    void Break();

    int m_minimum; // the code size of the first code after a clear, in bits
    int m_clear;
    int m_width;
    int m_next = 0; // the table entry the next code makes
    int m_previous = -1; // the last code, -1 after a clear
    quint32 m_bits = 0; // bits read and not yet taken, from the lowest
    int m_bitCount = 0;
    bool m_ended = false;
    bool m_broken = false;
    qint64 m_pixels = 0;
    qint64 m_brokenBits = 0; // bits read once the data broke the rules
    QList<quint16> m_lengths; // the pixels each table entry decodes to
};

}
