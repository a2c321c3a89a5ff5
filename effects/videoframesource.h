#pragma once
// Where the media editor takes a video's pictures from: the file plays on its own and the
// editor asks, on each tick, for the picture shown at that moment. The program's source
// plays the file with Qt Multimedia into a video sink; tests feed pictures of their own.

#include <QImage>
#include <QObject>
#include <QVideoFrame>

class QMediaPlayer;
class QVideoSink;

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

// The file through QMediaPlayer into a QVideoSink. The decoding runs on the back end's own
// threads; the sink's latest frame is kept and turned into a picture only when asked.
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

private:
    void Fail(const QString& reason);

    QMediaPlayer* m_player; // child
    QVideoSink* m_sink; // child
    QVideoFrame m_latest;
    bool m_failed = false; // the file's fault was reported
};
