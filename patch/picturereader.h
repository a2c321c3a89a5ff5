#pragma once
// How the 2D view reads its background picture: a file the user chose, kept in the show, whose
// decoding may cost far more than its size says. A later part of the program plugs in a reader
// that tells the cost from the file's content before any image reader is asked, and reads a
// costly file away from the window's thread; without one, the view reads no picture.

#include <QImage>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class CPictureReader
{
public:
    // The picture, or a null one and why not, in a few words for the log.
    using Done = std::function<void(const QImage& picture, const QString& problem)>;
    // Set by the asker once it no longer wants the picture.
    using Stop = std::shared_ptr<const std::atomic<bool>>;

    virtual ~CPictureReader() = default;
    // Reads the picture in `file` as stored. `done` runs once on the asking thread, before Read
    // returns or later from that thread's event loop, and never once `stop` is set: a reading
    // still going on then ends as soon as it can.
    virtual void Read(const QString& file, const Stop& stop, Done done) = 0;
};

// The reader used while none is plugged in: it reads nothing.
CPictureReader& NoPictureReader();
