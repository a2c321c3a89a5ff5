#include "app/backgroundreader.h"

#include "effects/mediasource.h"
#include "effects/readingpool.h"
#include "patch/fixturesview.h"
#include "patch/picturereader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThreadPool>

namespace {

static_assert(MediaSource::MaxSourcePixels <= CFixturesView::MaxImagePixels,
    "the view takes every picture the media bound lets through");

QString Millions(qint64 pixels)
{
    return QString::number(pixels / 1000000);
}

// Why a file gives no picture, for the log.
QString Problem(const QString& file, MediaSource::Status status)
{
    switch (status) {
    case MediaSource::Read:
    case MediaSource::Stopped:
        return QString();
    case MediaSource::Missing:
        return QStringLiteral("no file is named");
    case MediaSource::Unreadable:
        return QFileInfo::exists(file) ? QStringLiteral("it holds no picture that can be read")
                                       : QStringLiteral("there is no such file");
    case MediaSource::TooLarge:
    case MediaSource::PictureTooLarge:
        return QStringLiteral("its picture passes %1 million pixels")
            .arg(Millions(MediaSource::MaxSourcePixels));
    case MediaSource::TooCostly:
        return QStringLiteral("decoding it costs more than %1 million pixels")
            .arg(Millions(MediaSource::MaxDecodedPixels));
    case MediaSource::TooSlow:
        return QStringLiteral("reading it takes more than %1 s").arg(MediaSource::MaxReadMs / 1000);
    }
    return QString();
}

// The picture in the format a pixmap is made of without a copy, converted where it is read:
// for the largest picture a pass over 128 MB that the window's thread is spared.
QImage ForPainting(const QImage& picture)
{
    if (picture.isNull())
        return picture;
    return picture.convertToFormat(
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

class CBackgroundReader : public CPictureReader
{
public:
    void Read(const QString& file, const Stop& stop, Done done) override
    {
        if (MediaSource::CheapToRead(file)) {
            QImage picture;
            const MediaSource::Status status = MediaSource::ReadStill(file, picture);
            done(picture, Problem(file, status));
            return;
        }
        // The worker holds copies only; `done` runs on this thread while the stop is not set,
        // which the asker does once it is gone.
        ReadingPool::Instance().start(
            [file, stop, done = std::move(done)] {
                if (stop->load())
                    return;
                QImage picture;
                const MediaSource::Status status
                    = MediaSource::ReadStill(file, picture, stop.get());
                if (status == MediaSource::Stopped)
                    return;
                picture = ForPainting(picture);
                const QString problem = Problem(file, status);
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [stop, done, picture, problem] {
                        if (!stop->load())
                            done(picture, problem);
                    },
                    Qt::QueuedConnection);
            },
            ReadingPool::AwaitedPriority);
    }
};

}

CPictureReader& BackgroundReader()
{
    static CBackgroundReader reader;
    return reader;
}
