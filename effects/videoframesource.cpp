#include "effects/videoframesource.h"

#include <QMediaPlayer>
#include <QUrl>
#include <QVideoSink>

CMediaPlayerSource::CMediaPlayerSource(QObject* parent)
    : CVideoFrameSource(parent)
    , m_player(new QMediaPlayer(this))
    , m_sink(new QVideoSink(this))
{
    m_player->setVideoSink(m_sink);
    // The sink may report from a decoding thread: the frame is taken on this object's thread.
    connect(m_sink, &QVideoSink::videoFrameChanged, this,
        [this](const QVideoFrame& frame) { m_latest = frame; });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
        [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia)
                emit finished();
            else if (status == QMediaPlayer::InvalidMedia)
                Fail(m_player->errorString());
        });
    connect(m_player, &QMediaPlayer::errorOccurred, this,
        [this](QMediaPlayer::Error, const QString& reason) { Fail(reason); });
}

CMediaPlayerSource::~CMediaPlayerSource()
{
    m_player->stop();
}

void CMediaPlayerSource::Load(const QString& file)
{
    m_player->stop();
    m_latest = QVideoFrame();
    m_failed = false;
    m_player->setSource(QUrl::fromLocalFile(file));
}

void CMediaPlayerSource::Play()
{
    m_player->play();
}

void CMediaPlayerSource::Stop()
{
    m_player->stop();
}

// The back end may report one fault both as a status and as an error: the user hears of it
// once per file.
void CMediaPlayerSource::Fail(const QString& reason)
{
    if (m_failed)
        return;
    m_failed = true;
    emit failed(reason);
}

QImage CMediaPlayerSource::LatestFrame()
{
    return m_latest.isValid() ? m_latest.toImage() : QImage();
}
