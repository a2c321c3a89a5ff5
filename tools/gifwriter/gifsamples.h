#pragma once
// GIF files for tests and benchmarks, made by the project's own writer. Every frame is a grid
// of 4 x 2 blocks of plain colours from a table of 16, shifted by three colours from one frame
// to the next, so a reader's pixels can be checked against Color() and a picture scaled by a
// whole factor keeps the colours of its blocks.
//
//   GifSamples::WriteSet(QDir::currentPath());        // OneFrame.gif ... Truncated.gif
//   const QByteArray five = GifSamples::Animation(5, QSize(16, 8));

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace GifSamples {

// The colour of pixel (x, y) in frame `frame` of a sample of `size`.
QRgb Color(int frame, int x, int y, QSize size);
// Frame `frame` as an 8-bit indexed picture on the 16 colours.
QImage Frame(int frame, QSize size);
// A GIF of `frames` frames, each shown `delayMs`, looping for ever, on one global table.
QByteArray Animation(int frames, QSize size = QSize(16, 8), int delayMs = 100);
// A GIF signature and screen, then bytes that are no GIF block: no frame can be read.
QByteArray Corrupt();
// A GIF whose screen is `screen` pixels and whose `frames` frames each declare a rectangle of
// `frame` pixels at its top left but hold the data of its first pixel only: a few bytes that
// declare a huge screen, or frames that promise much to decode.
QByteArray WideScreen(QSize screen, int frames, QSize frame = QSize(1, 1));
// A GIF as a screen recording writes one: its first frame fills the screen with the last of
// the 16 colours, and each later frame redraws only a `patch` rectangle, at PatchRect() in
// PatchColor(), leaving the rest as it was.
QByteArray Patches(QSize screen, int frames, QSize patch);
QRect PatchRect(int frame, QSize screen, QSize patch);
QRgb PatchColor(int frame);
// A GIF of that screen and one 1 x 1 frame whose LZW data runs on for `bytes` bytes, each code
// making the longest string of the table longer, or, once it is full, giving it again: the
// data decodes to far more pixels than its rectangle takes, `decoded` of them (may be null).
QByteArray LongData(QSize screen, int bytes, qint64* decoded = nullptr);
// `frames` frames of `frame` pixels, all of one colour, at the top left, behind an
// extension (a graphic control one, 0xF9, or an application one, 0xFF) whose first sub-block
// is empty. Taking that empty sub-block for the extension's end, a reader would find one
// 1 x 1 frame and the trailer instead: they are the extension's next sub-block.
QByteArray BehindEmptyExtension(QSize screen, int frames, QSize frame, int label = 0xF9);
// `frames` frames of no pixels at all: an image descriptor of 0 x 0 and no data each.
QByteArray EmptyFrames(QSize screen, int frames);
// A five-frame 16 x 8 animation cut in the middle of its third frame's image data: the
// first two frames are whole; Qt's reader gives the third one partly drawn, then stops.
QByteArray Truncated();

// One file of the test set, with what a reader gets from it.
struct CSampleFile
{
    QString name;
    QByteArray data;
    int readFrames; // frames QImageReader gives before it stops
    int wholeFrames; // the first of them that are exactly as written
    QSize size;
};
// OneFrame.gif, TwoFrames.gif and FiveFrames.gif (16 x 8), HundredFrames.gif (32 x 32),
// Corrupt.gif and Truncated.gif.
QList<CSampleFile> Set();
// Writes the set into `folder` (made when missing); false when a file could not be written.
bool WriteSet(const QString& folder);
// Writes `data` to `path` through a temporary file.
bool Write(const QString& path, const QByteArray& data);

}
