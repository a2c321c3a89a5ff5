#pragma once
// What decoding a PNG file costs, read from its chunks to its end as the decoder reads them,
// every length checked against what the file holds: the picture its header declares, the more
// work of 16 bits a channel and of interlacing, and the text and colour profiles the reader
// inflates and keeps before and after the pixels, which the picture's size does not tell (a
// compressed text of a few kilobytes inflates to megabytes).

#include <QSize>

class QIODevice;

namespace PngChunks {

struct CCost
{
    // The header was found before the picture's data, as the decoder takes it. Without it the
    // decoder refuses the file, and nothing below is known.
    bool headed = false;
    // Every chunk up to the end chunk was seen. A file cut short or a length that does not fit
    // the file (the reader holds the bytes a length declares before it finds the end of the
    // file) leave the rest untold, as does a walk stopped at the bound.
    bool whole = false;
    QSize size; // the header's picture
    // The bytes of text and colour profiles the reader keeps, counted as they are once
    // inflated (a compressed part that passes the bound is not inflated to its end).
    qint64 textBytes = 0;
    // The work of the file beside making its picture at 8 bits a channel in one pass, in
    // pixels decoded: the more of 16 bits a channel and of an interlaced picture's passes,
    // and the text.
    qint64 workPixels = 0;
};

// The cost of the PNG the device holds from where it stands. Once the work passes `bound` the
// rest is not read: the file costs more than that.
CCost Walk(QIODevice& file, qint64 bound);

// A byte of text takes the reader about the work of a pixel, but it holds it six to eight times
// over (the decoder's copies, and its own strings at two bytes a character) where a pixel
// takes four bytes: counted as this many pixels, the text within the decoding bound is held
// within the bytes of the largest picture.
constexpr qint64 TextBytePixels = 8;
// The bytes the reader holds for each byte of text it keeps.
constexpr qint64 TextHeldBytes = 8;

}
