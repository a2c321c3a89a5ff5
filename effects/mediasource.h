#pragma once
// The pictures a matrix effect takes from outside: every frame of an animated GIF, a still
// picture, or the frames recorded from a video, each brought to the matrix's W x H pixels
// ignoring the aspect ratio. A file that cannot be used gives no frames and says why, so that
// neither the preview nor OK keeps showing an older file's frames.

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace MediaSource {

enum Status {
    Read = 0, // frames were made
    Missing, // no file named, or nothing recorded
    Unreadable, // the file does not open or holds no picture
    TooLarge // the picture, or its frames on this matrix, would not fit in memory
};

// The frames of one source, each exactly W x H in 32-bit RGB; none unless the status is Read.
struct CFrames
{
    Status status = Missing;
    QList<QImage> frames;
};

// A source picture larger than this many pixels is not decoded (about 64 million: 256 MB).
constexpr qint64 MaxSourcePixels = qint64(1) << 26;

// Every frame of the animation in the file, in order, one-frame files included. A file that
// stops in the middle of a frame keeps the frames read up to there. More than `maxPixels`
// pixels of frames (frames x W x H) is refused as a whole.
CFrames ReadAnimation(const QString& file, QSize size, qint64 maxPixels);
// One frame: the picture in the file.
CFrames ReadPicture(const QString& file, QSize size);
// The frames recorded from a video, cut to the picture inside the black borders that the
// first frame shows on its middle row and middle column.
CFrames FromRecording(const QList<QImage>& recorded, QSize size, qint64 maxPixels);

// The width of the black border on the left of the middle row and the height of the one at
// the top of the middle column of a picture, each at most half its side; 0 when that half is
// all black.
QSize BlackBorder(const QImage& picture);

}
