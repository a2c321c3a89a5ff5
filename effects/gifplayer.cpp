#include "effects/gifplayer.h"

#include "effects/readingpool.h"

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

bool HasClearPixels(const QImage& frame)
{
    for (int y = 0; y < frame.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return true;
        }
    }
    return false;
}

// A frame in the form a pixmap holds it: opaque, or premultiplied where some pixels are
// transparent. Made on the worker, the pixmap of the frame shown shares its pixels, where
// converting there would cost the window's thread a copy of every frame it shows.
QImage AsPixmapHoldsIt(const QImage& frame)
{
    if (!frame.hasAlphaChannel())
        return frame.convertToFormat(QImage::Format_RGB32);
    QImage held = frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!HasClearPixels(held))
        held.reinterpretAsFormat(QImage::Format_RGB32);
    return held;
}

}

CGifPlayer::CReel::CReel(QSize box)
    : m_box(box)
{
}

bool CGifPlayer::CReel::Take(const QImage& frame, int delayMs)
{
    if (!m_full && m_frames.size() < MaxFrames) {
        const QImage shown = AsPixmapHoldsIt(MediaSource::ScaledInto(frame, m_box));
        const qint64 pixels = qint64(shown.width()) * shown.height();
        if (m_kept + pixels <= MaxKeptPixels) {
            m_kept += pixels;
            m_frames.append(shown);
            m_delays.append(FrameDelay(delayMs));
            return true;
        }
    }
    m_full = true;
    return false;
}

void CGifPlayer::CReel::End(MediaSource::Status status)
{
    if (status == MediaSource::Read || m_full)
        return;
    m_frames.clear();
    m_delays.clear();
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

QSize CGifPlayer::Box() const
{
    return size().isEmpty() ? QSize(64, 64) : size();
}

int CGifPlayer::AwaitFrames(const QString& file)
{
    Stop();
    StopReading();
    m_file = file;
    m_reading = !file.isEmpty();
    return ++m_serial;
}

void CGifPlayer::SetFileName(const QString& file)
{
    const int serial = AwaitFrames(file);
    if (!m_reading)
        return;
    const QSize box = Box();
    m_stop = std::make_shared<std::atomic<bool>>(false);
    // The worker holds copies only; the player is looked for again on this thread, where it
    // may have been closed meanwhile. Closed, or given another file, it stops the reading.
    QPointer<CGifPlayer> self(this);
    ReadingPool::Instance().start([self, file, box, serial, stop = m_stop] {
        if (stop->load())
            return;
        CReel reel(box);
        const MediaSource::Status status = MediaSource::ReadFrames(
            file, [&reel](const QImage& frame, int delayMs) { return reel.Take(frame, delayMs); },
            stop.get());
        if (status == MediaSource::Stopped)
            return;
        reel.End(status);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, serial, reel] {
                if (self)
                    self->ShowFrames(serial, reel);
            },
            Qt::QueuedConnection);
    });
}

void CGifPlayer::ReadItself(int wait)
{
    if (wait == m_serial && m_reading)
        SetFileName(m_file);
}

void CGifPlayer::Stop()
{
    m_timer->stop();
    m_frames.clear();
    m_delays.clear();
    m_current = -1;
    clear();
}

void CGifPlayer::ShowFrames(int wait, const CReel& reel)
{
    if (wait != m_serial || !m_reading)
        return;
    m_reading = false;
    m_frames = reel.Frames();
    m_delays = reel.Delays();
    m_current = -1;
    ShowNext();
    emit read();
}

void CGifPlayer::ShowNext()
{
    if (m_frames.isEmpty())
        return;
    m_current = (m_current + 1) % int(m_frames.size());
    // Read only: the frames may still be shared with the reading's, which a write would copy.
    setPixmap(QPixmap::fromImage(m_frames.at(m_current)));
    if (m_frames.size() > 1)
        m_timer->start(m_delays.value(m_current, 100));
}
