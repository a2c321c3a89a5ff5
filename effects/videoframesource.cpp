#include "effects/videoframesource.h"

#include "base/uitext.h"

#include <QFileInfo>
#include <QMediaPlayer>
#include <QThread>
#include <QUrl>
#include <QVideoSink>

namespace {
constexpr int TextNotRegularFile = 771;
constexpr int TextSoundOnly = 774;
constexpr int TextNoVideo = 775;
}

CMediaPlayerWorker::CMediaPlayerWorker(std::function<void(const QVideoFrame&)> take)
    : m_take(std::move(take))
{
}

void CMediaPlayerWorker::Load(int load, const QString& file)
{
    Make();
    m_load = load;
    m_player->stop();
    m_player->setSource(QUrl::fromLocalFile(file));
}

void CMediaPlayerWorker::Play()
{
    if (m_player)
        m_player->play();
}

void CMediaPlayerWorker::Stop()
{
    if (m_player)
        m_player->stop();
}

void CMediaPlayerWorker::Make()
{
    if (m_player)
        return;
    m_player = new QMediaPlayer(this);
    auto* sink = new QVideoSink(this);
    m_player->setVideoSink(sink);
    connect(sink, &QVideoSink::videoFrameChanged, this, m_take, Qt::DirectConnection);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
        [this](QMediaPlayer::MediaStatus status) {
            // A file of sound only loads, then fails in the back end's own words about its
            // streams: what it lacks is reported first, and the source reports one fault a file.
            if (status == QMediaPlayer::EndOfMedia)
                emit finished(m_load);
            else if (status == QMediaPlayer::LoadedMedia && !m_player->hasVideo())
                emit noVideo(m_load, m_player->hasAudio());
            else if (status == QMediaPlayer::InvalidMedia)
                emit failed(m_load, m_player->errorString());
        });
    connect(m_player, &QMediaPlayer::errorOccurred, this,
        [this](QMediaPlayer::Error, const QString& reason) { emit failed(m_load, reason); });
}

CMediaPlayerSource::CMediaPlayerSource(QObject* parent)
    : CVideoFrameSource(parent)
    , m_thread(new QThread(this))
{
    m_worker = new CMediaPlayerWorker([this](const QVideoFrame& frame) {
        const QMutexLocker lock(&m_lock);
        m_latest = frame;
    });
    m_worker->moveToThread(m_thread);
    // Reports cross to this object's thread, in order.
    connect(m_worker, &CMediaPlayerWorker::finished, this, &CMediaPlayerSource::Finish);
    connect(m_worker, &CMediaPlayerWorker::failed, this, &CMediaPlayerSource::Fail);
    connect(m_worker, &CMediaPlayerWorker::noVideo, this,
        [this](int load, bool sound) { Fail(load, UiText(sound ? TextSoundOnly : TextNoVideo)); });
    m_thread->start();
}

CMediaPlayerSource::~CMediaPlayerSource()
{
    // The player stops and goes on its own thread, before the thread ends.
    CMediaPlayerWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker,
        [worker] {
            worker->Stop();
            delete worker;
        },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

void CMediaPlayerSource::Load(const QString& file)
{
    const int load = ++m_load;
    {
        const QMutexLocker lock(&m_lock);
        m_latest = QVideoFrame();
    }
    m_failed = false;
    // The back end opens what it is given: a pipe would hold it for good.
    if (!QFileInfo(file).isFile()) {
        QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->Stop(); });
        Fail(load, UiText(TextNotRegularFile));
        return;
    }
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, load, file] { worker->Load(load, file); });
}

void CMediaPlayerSource::Play()
{
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->Play(); });
}

void CMediaPlayerSource::Stop()
{
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->Stop(); });
}

// The back end may report one fault both as a status and as an error: the user hears of it
// once per file, and not of a file left already.
void CMediaPlayerSource::Fail(int load, const QString& reason)
{
    if (load != m_load || m_failed)
        return;
    m_failed = true;
    emit failed(reason);
}

void CMediaPlayerSource::Finish(int load)
{
    if (load == m_load)
        emit finished();
}

QImage CMediaPlayerSource::LatestFrame()
{
    QVideoFrame frame;
    {
        const QMutexLocker lock(&m_lock);
        frame = m_latest;
    }
    return frame.isValid() ? frame.toImage() : QImage();
}
