#include "effects/gifplayer.h"

#include "effects/mediasource.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

namespace {

// What browsers do: a delay below 20 ms (often 0, "as fast as you can") plays at 100 ms.
int FrameDelay(int delayMs)
{
    return delayMs < 20 ? 100 : delayMs;
}

// A frame at the size shown. Smooth scaling reads every pixel of the picture, so a large one
// is first brought near the box by dropping pixels.
QImage Shown(const QImage& frame, QSize box)
{
    const QSize near = box * 2;
    if (frame.width() <= near.width() && frame.height() <= near.height())
        return frame.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return frame.scaled(near, Qt::KeepAspectRatio, Qt::FastTransformation)
        .scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}

CGifPlayer::CGifPlayer(QWidget* parent)
    : QLabel(parent)
    , m_timer(new QTimer(this))
{
    setAlignment(Qt::AlignCenter);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &CGifPlayer::ShowNext);
}

CGifPlayer::~CGifPlayer()
{
    StopReading();
}

void CGifPlayer::StopReading()
{
    if (m_stop)
        m_stop->store(true);
    m_stop.reset();
}

void CGifPlayer::SetFileName(const QString& file)
{
    Stop();
    StopReading();
    m_file = file;
    const int serial = ++m_serial;
    m_reading = !file.isEmpty();
    if (!m_reading)
        return;
    const QSize box = size().isEmpty() ? QSize(64, 64) : size();
    m_stop = std::make_shared<std::atomic<bool>>(false);
    // The worker holds copies only; the player is looked for again on this thread, where it
    // may have been closed meanwhile. Closed, or given another file, it stops the reading.
    QPointer<CGifPlayer> self(this);
    QThreadPool::globalInstance()->start([self, file, box, serial, stop = m_stop] {
        if (stop->load())
            return;
        QList<QImage> frames;
        QList<int> delays;
        qint64 kept = 0;
        const MediaSource::Status status = MediaSource::ReadFrames(
            file,
            [&](const QImage& frame, int delayMs) {
                const QImage shown = Shown(frame, box);
                kept += qint64(shown.width()) * shown.height();
                if (frames.size() >= MaxFrames || kept > MaxKeptPixels)
                    return false;
                frames.append(shown);
                delays.append(FrameDelay(delayMs));
                return true;
            },
            stop.get());
        if (status == MediaSource::Stopped)
            return;
        // A long clip plays its first frames; a file past the decoding bound shows no frame
        // at all, like one that does not read.
        const bool full = frames.size() >= MaxFrames || kept > MaxKeptPixels;
        if (status != MediaSource::Read && !full) {
            frames.clear();
            delays.clear();
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, serial, frames, delays] {
                if (self)
                    self->TakeFrames(serial, frames, delays);
            },
            Qt::QueuedConnection);
    });
}

void CGifPlayer::Stop()
{
    m_timer->stop();
    m_frames.clear();
    m_delays.clear();
    m_current = -1;
    clear();
}

void CGifPlayer::TakeFrames(int serial, const QList<QImage>& frames, const QList<int>& delays)
{
    if (serial != m_serial)
        return;
    m_reading = false;
    for (const QImage& frame : frames)
        m_frames.append(QPixmap::fromImage(frame));
    m_delays = delays;
    m_current = -1;
    ShowNext();
    emit read();
}

void CGifPlayer::ShowNext()
{
    if (m_frames.isEmpty())
        return;
    m_current = (m_current + 1) % int(m_frames.size());
    setPixmap(m_frames[m_current]);
    if (m_frames.size() > 1)
        m_timer->start(m_delays.value(m_current, 100));
}
