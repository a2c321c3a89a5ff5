#pragma once
// An animated GIF shown in a label. Its frames are read and scaled to the label on a worker
// thread, then played from memory: a file can make every frame cost a huge canvas to decode,
// and a movie decoding each frame on the window's thread, on every loop, would freeze the
// window. They are kept as pictures and only the frame shown becomes a pixmap: turning a long
// clip's every frame into one at once held the window for tens of milliseconds. A file that
// cannot be read, or costs more than the decoding bound, shows nothing.
// An editor that reads the file on a worker for its matrix gives the player its frames from
// the same reading, so that the file's picture is held once, not twice at the same time.

#include "effects/mediasource.h"

#include <QImage>
#include <QLabel>
#include <QList>
#include <QPixmap>

#include <atomic>
#include <memory>

class QTimer;

class CGifPlayer : public QLabel
{
    Q_OBJECT

public:
    // The frames a player shows, made on any thread from the frames of a reading as they
    // come: each brought within the box, the first MaxFrames of them within MaxKeptPixels.
    class CReel
    {
    public:
        explicit CReel(QSize box);
        // Takes a frame as read; false once the reel is full.
        bool Take(const QImage& frame, int delayMs);
        // After the reading: a file that did not read to its end shows nothing, unless the
        // reel was full before (a long clip plays its first frames).
        void End(MediaSource::Status status);
        const QList<QImage>& Frames() const { return m_frames; }
        const QList<int>& Delays() const { return m_delays; }

    private:
        QSize m_box;
        QList<QImage> m_frames;
        QList<int> m_delays;
        qint64 m_kept = 0; // the pixels of m_frames
        bool m_full = false;
    };

    explicit CGifPlayer(QWidget* parent = nullptr);
    // A reading still going on stops at its next frame.
    ~CGifPlayer() override;

    // Plays the file from its first frame once it is read; an empty name stops and clears.
    void SetFileName(const QString& file);
    const QString& FileName() const { return m_file; }
    void Stop();
    // The frames read, and whether the reading is still going on (or its frames awaited).
    int FrameCount() const { return int(m_frames.size()); }
    bool Reading() const { return m_reading; }
    int CurrentFrame() const { return m_current; }

    // The size the frames are brought within.
    QSize Box() const;
    // The file is read elsewhere: the player stops, leaves its own reading and waits for the
    // frames. The number to give them with.
    int AwaitFrames(const QString& file);
    // Plays the frames awaited under that number from the first; dropped when the player was
    // given a file since.
    void ShowFrames(int wait, const CReel& reel);
    // The reading awaited under that number ended without frames: the player reads the file
    // itself, unless it was given a file since.
    void ReadItself(int wait);

    // The frames one player keeps at most, and their pixels at most (64 MB): a long clip
    // plays its first frames.
    static constexpr int MaxFrames = 500;
    static constexpr qint64 MaxKeptPixels = qint64(1) << 24;

signals:
    // The reading came back (frames or none).
    void read();

private:
    void ShowNext();
    // Tells the reading on the worker, if any, that nobody waits for it any more.
    void StopReading();

    QString m_file;
    int m_serial = 0; // counts the files asked for; a reading of an older one is dropped
    bool m_reading = false;
    std::shared_ptr<std::atomic<bool>> m_stop; // shared with the reading on the worker
    QList<QImage> m_frames;
    QList<int> m_delays;
    int m_current = -1;
    QTimer* m_timer; // child
};
