#include "effects/mediasource.h"

#include <QFileInfo>
#include <QImageReader>

namespace MediaSource {

namespace {

    // A picture at the matrix's size, in the one format the generator reads.
    QImage Fit(const QImage& picture, QSize size)
    {
        QImage fitted = picture.size() == size
            ? picture
            : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        return fitted.convertToFormat(QImage::Format_RGB32);
    }

    CFrames Failed(Status status)
    {
        CFrames none;
        none.status = status;
        return none;
    }

    bool Usable(QSize size)
    {
        return size.width() > 0 && size.height() > 0;
    }

    // Opens the file for reading; a status other than Read when it cannot be used.
    Status Open(QImageReader& reader, const QString& file, QSize size)
    {
        if (file.isEmpty() || !Usable(size))
            return Missing;
        if (!QFileInfo(file).isFile())
            return Unreadable;
        reader.setFileName(file);
        if (!reader.canRead())
            return Unreadable;
        const QSize source = reader.size();
        if (source.isValid()) {
            if (!Usable(source))
                return Unreadable;
            if (qint64(source.width()) * source.height() > MaxSourcePixels)
                return TooLarge;
        }
        return Read;
    }

    bool IsBlack(QRgb pixel)
    {
        return qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
    }

    // Leading black pixels from `from` on in steps of `step`, at most `count`; 0 when all
    // `count` are black.
    int LeadingBlack(const QImage& picture, QPoint from, QPoint step, int count)
    {
        for (int i = 0; i < count; ++i) {
            if (!IsBlack(picture.pixel(from + i * step)))
                return i;
        }
        return 0;
    }

}

CFrames ReadAnimation(const QString& file, QSize size, qint64 maxPixels)
{
    QImageReader reader;
    const Status opened = Open(reader, file, size);
    if (opened != Read)
        return Failed(opened);
    const qint64 framePixels = qint64(size.width()) * size.height();
    CFrames result;
    QImage frame;
    while (reader.read(&frame)) {
        if (qint64(result.frames.size() + 1) * framePixels > maxPixels)
            return Failed(TooLarge);
        result.frames.append(Fit(frame, size));
    }
    if (result.frames.isEmpty())
        return Failed(Unreadable);
    result.status = Read;
    return result;
}

CFrames ReadPicture(const QString& file, QSize size)
{
    QImageReader reader;
    const Status opened = Open(reader, file, size);
    if (opened != Read)
        return Failed(opened);
    const QImage picture = reader.read();
    if (picture.isNull())
        return Failed(Unreadable);
    CFrames result;
    result.status = Read;
    result.frames.append(Fit(picture, size));
    return result;
}

QSize BlackBorder(const QImage& picture)
{
    const int w = picture.width();
    const int h = picture.height();
    if (w < 1 || h < 1)
        return QSize(0, 0);
    const int left = LeadingBlack(picture, QPoint(0, h / 2), QPoint(1, 0), w / 2);
    const int top = LeadingBlack(picture, QPoint(w / 2, 0), QPoint(0, 1), h / 2);
    return QSize(left, top);
}

CFrames FromRecording(const QList<QImage>& recorded, QSize size, qint64 maxPixels)
{
    if (recorded.isEmpty() || !Usable(size))
        return Failed(Missing);
    if (qint64(recorded.size()) * size.width() * size.height() > maxPixels)
        return Failed(TooLarge);
    const QImage& first = recorded.first();
    const QSize border = BlackBorder(first);
    const QRect inside(border.width(), border.height(), first.width() - 2 * border.width(),
        first.height() - 2 * border.height());
    CFrames result;
    result.status = Read;
    for (const QImage& frame : recorded) {
        // A frame without a picture (a grab that failed) plays dark.
        if (frame.isNull() || inside.isEmpty()) {
            QImage dark(size, QImage::Format_RGB32);
            dark.fill(Qt::black);
            result.frames.append(dark);
            continue;
        }
        result.frames.append(Fit(frame.copy(inside), size));
    }
    return result;
}

}
