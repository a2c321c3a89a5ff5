#pragma once
// An animated GIF shown in a label. Its frames are read and scaled to the label on a worker
// thread, then played from memory: a file can make every frame cost a huge canvas to decode,
// and a movie decoding each frame on the window's thread, on every loop, would freeze the
// window. A file that cannot be read, or costs more than the decoding bound, shows nothing.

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
    explicit CGifPlayer(QWidget* parent = nullptr);
    // A reading still going on stops at its next frame.
    ~CGifPlayer() override;

    // Plays the file from its first frame once it is read; an empty name stops and clears.
    void SetFileName(const QString& file);
    const QString& FileName() const { return m_file; }
    void Stop();
    // The frames read, and whether the reading is still going on.
    int FrameCount() const { return int(m_frames.size()); }
    bool Reading() const { return m_reading; }
    int CurrentFrame() const { return m_current; }

    // The frames one player keeps at most, and their pixels at most (64 MB): a long clip
    // plays its first frames.
    static constexpr int MaxFrames = 500;
    static constexpr qint64 MaxKeptPixels = qint64(1) << 24;

signals:
    // The reading came back (frames or none).
    void read();

private:
    void TakeFrames(int serial, const QList<QImage>& frames, const QList<int>& delays);
    void ShowNext();
    // Tells the reading on the worker, if any, that nobody waits for it any more.
    void StopReading();

    QString m_file;
    int m_serial = 0; // counts the files asked for; a reading of an older one is dropped
    bool m_reading = false;
    std::shared_ptr<std::atomic<bool>> m_stop; // shared with the reading on the worker
    QList<QPixmap> m_frames;
    QList<int> m_delays;
    int m_current = -1;
    QTimer* m_timer; // child
};
