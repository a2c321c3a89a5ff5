#pragma once
// The pictures a matrix effect takes from outside: every frame of an animated GIF, a still
// picture, or the frames recorded from a video, each brought to the matrix's W x H pixels
// ignoring the aspect ratio and laid on black where it is transparent. A file that cannot be
// used gives no frames and says why, so that neither the preview nor OK keeps showing an older
// file's frames.

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>

namespace MediaSource {

enum Status {
    Read = 0, // frames were made
    Missing, // no file named, or nothing recorded
    Unreadable, // the file does not open or holds no picture
    TooLarge, // its frames on this matrix would not fit in memory
    TooCostly, // decoding passes MaxDecodedPixels (frames, scans, text), or hides its cost
    PictureTooLarge, // the picture, or the one an animation is drawn on, passes MaxSourcePixels
    TooSlow, // reading it took longer than MaxReadMs
    Stopped // the caller stopped the reading
};

// The frames of one source, each exactly W x H in 32-bit RGB; none unless the status is Read.
struct CFrames
{
    Status status = Missing;
    QList<QImage> frames;
};

// The most one decoded picture may take: this many pixels of 32 bits (about 33 million:
// 128 MB). The image readers are held to the same figure, so that a larger picture is refused
// as too large, never as unreadable; a larger JPEG is read reduced instead. The picture an
// animation's frames are drawn on, held for the whole reading, has the same bound: a GIF of a
// few bytes may declare 65535 x 65535.
constexpr qint64 MaxSourcePixels = qint64(1) << 25;

// The pixels the frames of one file may decode in all (about 134 million, a second or so),
// each frame counted by the rectangle it covers: a recording whose frames redraw only what
// changed costs little however large its picture.
constexpr qint64 MaxDecodedPixels = qint64(1) << 27;
// The time one reading may take: past it the reading is given no more of the file, and what
// it read is dropped.
constexpr int MaxReadMs = 10000;
// A file that costs more than this many pixels to read is read on a worker thread.
constexpr qint64 ImmediatePixels = qint64(1) << 22;
// A file of more than this many bytes is read on a worker thread without being looked at on
// the window's thread: telling its cost reads all its blocks.
constexpr qint64 ImmediateBytes = qint64(1) << 18;

// Every frame of the animation in the file, in order, one-frame files included. A file that
// stops in the middle of a frame keeps the frames read up to there; a picture format without
// animation gives its one picture. More than `maxPixels` pixels of frames (frames x W x H),
// or a file past the bounds of ReadFrames, is refused as a whole. Safe on any thread; `stop`
// (may be null), once set, ends the reading before its next frame.
CFrames ReadAnimation(
    const QString& file, QSize size, qint64 maxPixels, const std::atomic<bool>* stop = nullptr);
// Hands one frame as read, with its delay in ms; false stops the reading as too large.
using FrameSink = std::function<bool(const QImage& frame, int delayMs)>;
// The same, also handing each frame as read, whole, to `also`, whose answer does not stop the
// reading: one reading of the file for the matrix and for a viewer. Never served from frames
// read ahead.
CFrames ReadAnimation(const QString& file, QSize size, qint64 maxPixels,
    const std::atomic<bool>* stop, const FrameSink& also);
// Reads the frames of a picture or animation file in order, handing each to `take`, within
// MaxSourcePixels held, MaxDecodedPixels decoded and MaxReadMs on the clock: Read when at
// least one frame was read, else why not. What the file is goes by its content, never by its
// name. Safe on any thread; `stop` as for ReadAnimation, and also ends the frame being read:
// the reading pulls no more of the file once it is set.
Status ReadFrames(
    const QString& file, const FrameSink& take, const std::atomic<bool>* stop = nullptr);
// The first picture in the file as stored (not turned, transparency kept), for showing it
// whole: Read with the picture, or why not. Held as ReadFrames holds the whole file (its cost
// told before any decoding, MaxSourcePixels held, MaxReadMs on the clock); a JPEG past the
// bound is refused, not read reduced. Safe on any thread; `stop` as for ReadFrames.
Status ReadStill(const QString& file, QImage& picture, const std::atomic<bool>* stop = nullptr);
// The pixels reading the whole file costs: its canvas once, and what each frame decodes (its
// rectangle or its data, whichever is more, and at least a small picture's; a JPEG's picture
// and the work of its scans and segments; a PNG's picture, the more work of its depth and
// interlacing, and its text), as its header and a scan of its blocks tell without decoding; 0
// for a file that cannot be used.
qint64 DecodeCost(const QString& file);
// Whether reading the file costs so little, for certain, that the window's thread may read it
// at once: at most ImmediateBytes long and ImmediatePixels to decode, in a format whose cost
// its content tells for certain; or no plain file at all, or one no reader takes.
bool CheapToRead(const QString& file);
// Runs `watch` with the file's name before each frame a reading decodes, on the reading's
// thread; tests follow the readings at work with it. Null for none.
void SetFrameWatch(std::function<void(const QString& file)> watch);
// Runs `watch` with the file's name and the bytes of each piece a reading pulls from the
// file, on the reading's thread. Null for none.
void SetPieceWatch(std::function<void(const QString& file, qint64 bytes)> watch);
// Hands frames read ahead (on a worker) to the next ReadAnimation of the same file, size and
// bound, as long as the file is unchanged; they are taken once. A picture's, for ReadPicture,
// are kept with the bound 0.
void KeepReadAhead(const QString& file, QSize size, qint64 maxPixels, const CFrames& frames);
// One frame: the picture in the file, turned the way its file says it is seen (a phone's
// portrait photo upright) and laid on black where it is transparent. With `view`, the same
// decoding also gives the picture brought within `box` keeping its aspect ratio, for showing
// it. What the reading costs is held to MaxSourcePixels of 32 bits (see PictureBytes): a JPEG
// past it is read reduced, still covering the matrix once turned, or refused. Its work, and
// its time, are held as ReadFrames holds them; `stop` as for ReadFrames. Safe on any thread.
CFrames ReadPicture(const QString& file, QSize size, QSize box = QSize(), QImage* view = nullptr,
    const std::atomic<bool>* stop = nullptr);
// The bytes reading the picture in the file costs when it is decoded at `scaled`, given as
// stored, before it is turned (its own size when invalid): the picture decoded, at 32 bits a
// pixel at least as the readers count it; a second copy when it is turned a quarter; for a
// JPEG whose every scan carries part of the picture (progressive, or one colour a scan), the
// coefficients its decoder holds for the whole picture whatever size is asked; for a PNG, the
// text its reader keeps. 0 for a file that cannot be used.
qint64 PictureBytes(const QString& file, QSize scaled = QSize());
// The picture brought to `box` keeping its aspect ratio, smoothly. Smooth scaling works on a
// copy of the picture at 32 bits a pixel: a large one is first brought near the box by
// dropping pixels, so that no such copy of the whole picture is made.
QImage ScaledInto(const QImage& picture, QSize box);
// The frames recorded from a video, cut to the picture inside the black borders that the
// first frame shows on its middle row and middle column.
CFrames FromRecording(const QList<QImage>& recorded, QSize size, qint64 maxPixels);

// Makes the frames of a recording as the pictures come, the same frames FromRecording makes
// of them all: the first picture tells the black borders, and each picture is kept only cut
// to the picture inside them at the matrix's W x H, so that a recording holds what it plays.
class CRecorder
{
public:
    explicit CRecorder(QSize size = QSize());
    // The frame of the next picture; a null picture, or any once the first was all border,
    // plays dark.
    QImage Frame(const QImage& picture);

private:
    QSize m_size;
    bool m_first = true;
    QRect m_inside; // of the first picture, inside its black borders
};
// The frames a CRecorder made for a matrix of W x H, taken as they are, within `maxPixels`.
CFrames FromRecorder(const QList<QImage>& frames, QSize size, qint64 maxPixels);

// The width of the black border on the left of the middle row and the height of the one at
// the top of the middle column of a picture, each at most half its side; 0 when that half is
// all black.
QSize BlackBorder(const QImage& picture);

}
