#pragma once
// Where the media editor takes a video's pictures from: the file plays on its own and the
// editor asks, on each tick, for the picture shown at that moment. The program's source
// plays the file with Qt Multimedia into a video sink; tests feed pictures of their own.

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QVideoFrame>

#include <functional>
#include <memory>

class QThread;

class CVideoFrameSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Opens the file for playing, from its beginning.
    virtual void Load(const QString& file) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // The picture shown now: the latest frame decoded; a null picture before the first.
    virtual QImage LatestFrame() = 0;

signals:
    // The video played to its end.
    void finished();
    // The file cannot be played; the reason for the user.
    void failed(const QString& reason);
};

class QMediaPlayer;

// The player and its sink behind CMediaPlayerSource: made on the source's thread at the first
// file and used only there. Each frame goes to `take` on the thread that decodes it.
class CMediaPlayerWorker : public QObject
{
    Q_OBJECT

public:
    explicit CMediaPlayerWorker(std::function<void(const QVideoFrame&)> take);

    void Load(int load, const QString& file);
    void Play();
    void Stop();

signals:
    void finished(int load);
    void failed(int load, const QString& reason);
    // The file opened holds no video: sound only, or neither.
    void noVideo(int load, bool sound);

private:
    void Make();

    std::function<void(const QVideoFrame&)> m_take;
    QMediaPlayer* m_player = nullptr; // child
    int m_load = 0; // the load the reports are of
};

// The file through QMediaPlayer into a QVideoSink, both on a thread of their own: starting the
// back end and opening a file take a second or more, which the window does not wait for, and
// neither does it for their end: the player is torn down on its thread, which then ends and
// deletes itself. Requests go to that thread in order; the sink's latest frame is kept under a
// lock and turned into a picture only when asked.
class CMediaPlayerSource : public CVideoFrameSource
{
    Q_OBJECT

public:
    explicit CMediaPlayerSource(QObject* parent = nullptr);
    ~CMediaPlayerSource() override;

    void Load(const QString& file) override;
    void Play() override;
    void Stop() override;
    QImage LatestFrame() override;

    // The thread the player runs on, until it ends after this source.
    QThread* PlayerThread() const { return m_thread; }

    // The sink's latest frame, written on the decoding thread; shared with the player, which
    // may outlive this source while it is torn down.
    struct CLatestFrame
    {
        QMutex lock;
        QVideoFrame frame;
    };

private:
    void Fail(int load, const QString& reason);
    void Finish(int load);

    std::shared_ptr<CLatestFrame> m_latest;
    QThread* m_thread; // runs the worker; ends and deletes itself after this source
    CMediaPlayerWorker* m_worker; // lives on m_thread, deleted there
    int m_load = 0; // counts the files loaded: reports of an earlier one are dropped
    bool m_failed = false; // the file's fault was reported
};
