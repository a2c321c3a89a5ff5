#pragma once
// What decoding a JPEG file costs, read from its markers to its end as the decoder reads them,
// every length checked against what the file holds: the frame it declares, what the decoder
// holds in memory whatever size of picture is asked, and the work of its scans and segments,
// which its picture's size does not tell (a few bytes make a scan, and each scan is a pass over
// the whole picture).

#include <QSize>

class QIODevice;

namespace JpegFrame {

struct CCost
{
    // The decoder's frame was found. Without it nothing below is known: a file the decoder
    // still finds a picture in is to be counted as costly, never as free.
    bool framed = false;
    QSize size; // the frame's picture
    // The bytes of coefficients the decoder holds for the whole picture while it reads the
    // file: a file whose scans each carry part of the picture (progressive, or the first scan
    // holding fewer colours than the frame) is decoded whole before a line comes out; 0 for a
    // file decoded a band at a time. A frame whose first scan is not found is counted whole.
    qint64 coefficientBytes = 0;
    // The work of the file beside making its picture, in pixels decoded: each scan's pass over
    // the blocks of its colours (a block costs about a pixel), and each segment's. The segments
    // the image reader keeps (comments, EXIF and colour profiles) are kept in a list it walks
    // to its end for each one: their cost grows with the square of their number.
    qint64 workPixels = 0;
};

// The cost of the JPEG the device holds from where it stands. Once the work passes `bound` the
// rest is not read: the file costs more than that.
CCost Scan(QIODevice& file, qint64 bound);

// A segment costs about as much as this many pixels.
constexpr qint64 SegmentPixels = 64;

}
