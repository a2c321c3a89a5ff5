#include "effects/mediasource.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>

#include <algorithm>

namespace MediaSource {

namespace {

    bool Opaque(const QImage& picture)
    {
        if (!picture.hasAlphaChannel())
            return true;
        const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x) {
                if (qAlpha(line[x]) != 255)
                    return false;
            }
        }
        return true;
    }

    // The picture as it shows on dark LEDs: a transparent pixel is dark whatever colour it
    // stores. A premultiplied colour is the colour laid on black, its alpha then dropped as
    // opaque. An opaque picture only changes format, as it always did, to the bit.
    QImage OnBlack(const QImage& picture)
    {
        if (Opaque(picture))
            return picture.convertToFormat(QImage::Format_RGB32);
        QImage laid = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < laid.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(laid.scanLine(y));
            for (int x = 0; x < laid.width(); ++x)
                line[x] |= 0xff000000u;
        }
        laid.reinterpretAsFormat(QImage::Format_RGB32);
        return laid;
    }

    // A picture at the matrix's size, in the one format the generator reads. Nearest neighbour
    // takes whole pixels, so the fitted pixels laid on black are the picture laid on black: it
    // costs the matrix's pixels only, and the pixels taken stay the ones always taken.
    QImage Fit(const QImage& picture, QSize size)
    {
        const QImage fitted = picture.size() == size
            ? picture
            : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        return OnBlack(fitted);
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

    constexpr qint64 MaxSourceBytes = MaxSourcePixels * 4;

    // The bytes a picture of that size takes decoded in that format, counted as the readers
    // count them (whole lines of 32-bit words); 32 bits a pixel where the format is unknown.
    qint64 DecodedBytes(QSize size, QImage::Format format)
    {
        const qint64 depth
            = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
        return (qint64(size.width()) * depth + 31) / 32 * 4 * size.height();
    }

    // Qt's readers refuse a picture past their own allocation limit, saying so only on the
    // console: they are held to the bound here, which says why.
    void HoldReadersToTheBound()
    {
        static const bool held = [] {
            QImageReader::setAllocationLimit(int(MaxSourceBytes >> 20));
            return true;
        }();
        Q_UNUSED(held);
    }

    // Opens the file for reading; a status other than Read when it cannot be used.
    Status Open(QImageReader& reader, const QString& file, QSize size)
    {
        if (file.isEmpty() || !Usable(size))
            return Missing;
        if (!QFileInfo(file).isFile())
            return Unreadable;
        HoldReadersToTheBound();
        reader.setFileName(file);
        if (!reader.canRead())
            return Unreadable;
        const QSize source = reader.size();
        if (source.isValid()) {
            if (!Usable(source))
                return Unreadable;
            if (DecodedBytes(source, reader.imageFormat()) > MaxSourceBytes)
                return TooLarge;
        }
        return Read;
    }

    // A JPEG decodes at 1/8, 2/8, ... of its size for about the cost of the smaller picture.
    // The smallest of these that still covers the matrix, within the bound (the largest within
    // it when none covers the matrix); invalid for another format, or when none is within it.
    QSize ReducedSize(QImageReader& reader, QSize need)
    {
        if (reader.format() != "jpeg")
            return QSize();
        const QSize source = reader.size();
        const QImage::Format format = reader.imageFormat();
        QSize reduced;
        for (int eighths = 1; eighths < 8; ++eighths) {
            // The decoder rounds up, and is asked for no more than it makes: rounding down
            // here keeps it from scaling its picture again.
            const auto part = [eighths](int side, bool up) {
                return int((qint64(side) * eighths + (up ? 7 : 0)) / 8);
            };
            const QSize made(part(source.width(), true), part(source.height(), true));
            if (DecodedBytes(made, format) > MaxSourceBytes)
                break;
            reduced = QSize(std::max(part(source.width(), false), 1),
                std::max(part(source.height(), false), 1));
            if (made.width() >= need.width() && made.height() >= need.height())
                break;
        }
        return reduced;
    }

    // Opens a still picture: one past the bound is read reduced where its format allows it
    // cheaply, at a size that still covers the matrix. A picture within the bound is read
    // whole, so that the matrix takes exactly its nearest pixels.
    Status OpenPicture(QImageReader& reader, const QString& file, QSize size)
    {
        const Status opened = Open(reader, file, size);
        if (opened != TooLarge)
            return opened;
        const QSize reduced = ReducedSize(reader, size);
        if (!reduced.isValid())
            return TooLarge;
        reader.setScaledSize(reduced);
        return Read;
    }

    // What a viewer of the box shows: the picture within it keeping its aspect ratio, never
    // enlarged (the viewer enlarges as it paints).
    QImage View(const QImage& picture, QSize box)
    {
        if (!Usable(box) || (picture.width() <= box.width() && picture.height() <= box.height()))
            return picture;
        return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    // Frames read on a worker for the next reading of the same file (one file at a time).
    struct CReadAhead
    {
        QString file;
        QDateTime modified;
        QSize size;
        qint64 maxPixels = 0;
        CFrames frames;
    };
    QMutex g_readAheadLock;
    CReadAhead g_readAhead;

    bool TakeReadAhead(const QString& file, QSize size, qint64 maxPixels, CFrames& frames)
    {
        const QMutexLocker lock(&g_readAheadLock);
        if (g_readAhead.file.isEmpty())
            return false;
        const bool same = g_readAhead.file == file && g_readAhead.size == size
            && g_readAhead.maxPixels == maxPixels
            && g_readAhead.modified == QFileInfo(file).lastModified();
        if (same)
            frames = std::move(g_readAhead.frames);
        // Taken or stale, it is let go: it holds up to a matrix's whole bound of frames.
        g_readAhead = CReadAhead();
        return same;
    }

    // The canvas every frame is decoded on. A GIF reader reports its first frame's size, yet
    // draws each frame on the logical screen the header declares: the larger of the two.
    QSize Canvas(QImageReader& reader, const QString& file)
    {
        QSize canvas = reader.size();
        if (!canvas.isValid())
            canvas = QSize(0, 0);
        QFile header(file);
        if (!header.open(QIODevice::ReadOnly))
            return canvas;
        const QByteArray bytes = header.read(10);
        if (bytes.size() == 10 && (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))) {
            const int width = quint8(bytes[6]) | quint8(bytes[7]) << 8;
            const int height = quint8(bytes[8]) | quint8(bytes[9]) << 8;
            canvas = canvas.expandedTo(QSize(width, height));
        }
        return canvas;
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

Status ReadFrames(const QString& file, const FrameSink& take)
{
    QImageReader reader;
    const Status opened = Open(reader, file, QSize(1, 1));
    if (opened != Read)
        return opened;
    // Every frame is decoded on the whole canvas, however small its own picture: the file's
    // promise of frames x canvas is refused before any decoding, and what is decoded is
    // counted as it goes for a file that does not tell.
    const QSize canvas = Canvas(reader, file);
    const qint64 canvasPixels = qint64(canvas.width()) * canvas.height();
    // A format without animation gives one picture; read again, some give it for ever.
    const bool animated = reader.supportsAnimation();
    const int promised = animated ? reader.imageCount() : 1;
    if (promised > 0 && canvasPixels * promised > MaxDecodedPixels)
        return TooCostly;
    bool any = false;
    qint64 decoded = 0;
    int number = reader.currentImageNumber();
    QImage frame;
    while (reader.read(&frame)) {
        decoded += std::max(canvasPixels, qint64(frame.width()) * frame.height());
        if (decoded > MaxDecodedPixels)
            return TooCostly;
        // A reader whose frame number stands still gives the same frame again: the end.
        const int now = reader.currentImageNumber();
        if (any && now == number)
            break;
        number = now;
        any = true;
        if (!take(frame, reader.nextImageDelay()))
            return TooLarge;
        if (!animated)
            break;
    }
    return any ? Read : Unreadable;
}

CFrames ReadAnimation(const QString& file, QSize size, qint64 maxPixels)
{
    if (file.isEmpty() || !Usable(size))
        return Failed(Missing);
    if (CFrames ahead; TakeReadAhead(file, size, maxPixels, ahead))
        return ahead;
    const qint64 framePixels = qint64(size.width()) * size.height();
    CFrames result;
    const Status status = ReadFrames(file, [&](const QImage& frame, int) {
        if (qint64(result.frames.size() + 1) * framePixels > maxPixels)
            return false;
        result.frames.append(Fit(frame, size));
        return true;
    });
    if (status != Read)
        return Failed(status);
    result.status = Read;
    return result;
}

qint64 DecodeCost(const QString& file)
{
    QImageReader reader;
    if (Open(reader, file, QSize(1, 1)) != Read)
        return 0;
    const QSize canvas = Canvas(reader, file);
    const int frames = reader.supportsAnimation() ? std::max(reader.imageCount(), 1) : 1;
    return qint64(canvas.width()) * canvas.height() * frames;
}

void KeepReadAhead(const QString& file, QSize size, qint64 maxPixels, const CFrames& frames)
{
    const QMutexLocker lock(&g_readAheadLock);
    g_readAhead = { file, QFileInfo(file).lastModified(), size, maxPixels, frames };
}

CFrames ReadPicture(const QString& file, QSize size, QSize box, QImage* view)
{
    if (CFrames ahead; !view && TakeReadAhead(file, size, 0, ahead))
        return ahead;
    QImageReader reader;
    const Status opened = OpenPicture(reader, file, size);
    if (opened != Read)
        return Failed(opened);
    const QImage picture = reader.read();
    if (picture.isNull())
        return Failed(Unreadable);
    if (view)
        *view = View(picture, box);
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
