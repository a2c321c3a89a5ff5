#include "effects/videoframesource.h"

#include "base/uitext.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPointer>
#include <QThread>
#include <QUrl>
#include <QVideoSink>

#include <utility>

namespace {

constexpr int TextNotRegularFile = 771;
constexpr int TextSoundOnly = 774;
constexpr int TextNoVideo = 775;
// How long the end of the program waits for the players of closed sources to be torn down.
constexpr int EndingWaitMs = 3000;

// The threads of closed sources, each tearing its player down, then deleting itself. A thread
// cannot outlive the program's objects, so what still runs when the application ends is
// waited for then, for a while. Used on the application's thread only.
QList<QPointer<QThread>> g_endingThreads;
bool g_waitAtEnd = false; // the wait is registered with the application

void WaitForEndingThreads()
{
    g_waitAtEnd = false;
    const QDeadlineTimer deadline(EndingWaitMs);
    for (const QPointer<QThread>& thread : std::exchange(g_endingThreads, {})) {
        if (thread && thread->wait(deadline))
            delete thread;
    }
}

void LetEnd(QThread* thread)
{
    if (!g_waitAtEnd)
        qAddPostRoutine(WaitForEndingThreads);
    g_waitAtEnd = true;
    g_endingThreads.removeAll(nullptr);
    g_endingThreads << thread;
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
}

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
    , m_latest(std::make_shared<CLatestFrame>())
    , m_thread(new QThread)
{
    m_worker = new CMediaPlayerWorker([latest = m_latest](const QVideoFrame& frame) {
        const QMutexLocker lock(&latest->lock);
        latest->frame = frame;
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
    // The player stops and goes on its own thread, after every request sent before; then the
    // thread ends. Its reports no longer reach this object.
    disconnect(m_worker, nullptr, this, nullptr);
    LetEnd(m_thread);
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, thread = m_thread] {
        worker->Stop();
        delete worker;
        thread->quit();
    });
}

void CMediaPlayerSource::Load(const QString& file)
{
    const int load = ++m_load;
    {
        const QMutexLocker lock(&m_latest->lock);
        m_latest->frame = QVideoFrame();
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
        const QMutexLocker lock(&m_latest->lock);
        frame = m_latest->frame;
    }
    return frame.isValid() ? frame.toImage() : QImage();
}
