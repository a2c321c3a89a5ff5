#include "effects/mediasource.h"

#include "base/clock.h"
#include "effects/gifscan.h"
#include "effects/jpegframe.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>
#include <QMutex>

#include <algorithm>

namespace MediaSource {

namespace {

    // The picture as it shows on dark LEDs: a transparent pixel is dark whatever colour it
    // stores. A premultiplied colour is the colour laid on black, its alpha then dropped as
    // opaque; an opaque pixel premultiplies to itself, so an opaque picture only changes
    // format, as it always did, to the bit.
    QImage OnBlack(const QImage& picture)
    {
        if (!picture.hasAlphaChannel())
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
                return PictureTooLarge;
        }
        return Read;
    }

    // What reading a picture costs beside its decoded pixels, as its file tells.
    struct CReadCost
    {
        QImage::Format format = QImage::Format_Invalid;
        bool turned = false; // a quarter: the turned picture is a second copy
        qint64 coefficientBytes = 0; // held whatever size is asked
    };

    CReadCost ReadCost(QImageReader& reader, const QString& file)
    {
        CReadCost cost;
        cost.format = reader.imageFormat();
        cost.turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        if (reader.format() == "jpeg")
            cost.coefficientBytes = JpegFrame::WholeCoefficientBytes(file);
        return cost;
    }

    qint64 ReadBytes(const CReadCost& cost, QSize made)
    {
        return cost.coefficientBytes + DecodedBytes(made, cost.format) * (cost.turned ? 2 : 1);
    }

    // A JPEG decodes at 1/8, 2/8, ... of its size for about the cost of the smaller picture
    // (and of its coefficients, where it holds them whole). The smallest of these that still
    // covers `need` (as stored, before it is turned) within the bound, or the largest within it
    // when none covers it; invalid for another format, or when none is within it.
    QSize ReducedSize(QImageReader& reader, const CReadCost& cost, QSize need)
    {
        if (reader.format() != "jpeg")
            return QSize();
        const QSize source = reader.size();
        QSize reduced;
        for (int eighths = 1; eighths < 8; ++eighths) {
            // The decoder rounds up, and is asked for no more than it makes: rounding down
            // here keeps it from scaling its picture again.
            const auto part = [eighths](int side, bool up) {
                return int((qint64(side) * eighths + (up ? 7 : 0)) / 8);
            };
            const QSize made(part(source.width(), true), part(source.height(), true));
            if (ReadBytes(cost, made) > MaxSourceBytes)
                break;
            reduced = QSize(std::max(part(source.width(), false), 1),
                std::max(part(source.height(), false), 1));
            if (made.width() >= need.width() && made.height() >= need.height())
                break;
        }
        return reduced;
    }

    // Opens a still picture, to be turned as its file says. One whose reading would pass the
    // bound is read reduced where its format allows it cheaply, at a size that still covers
    // the matrix once turned. A picture within the bound is read whole, so that the matrix
    // takes exactly its nearest pixels.
    Status OpenPicture(QImageReader& reader, const QString& file, QSize size)
    {
        const Status opened = Open(reader, file, size);
        if (opened != Read && opened != PictureTooLarge)
            return opened;
        reader.setAutoTransform(true);
        const CReadCost cost = ReadCost(reader, file);
        const QSize source = reader.size();
        if (opened == Read && (!source.isValid() || ReadBytes(cost, source) <= MaxSourceBytes))
            return Read;
        const QSize reduced = ReducedSize(reader, cost, cost.turned ? size.transposed() : size);
        if (!reduced.isValid())
            return PictureTooLarge;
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

    QMutex g_watchLock;
    std::function<void(const QString&)> g_watch;

    void Watch(const QString& file)
    {
        std::function<void(const QString&)> watch;
        {
            const QMutexLocker lock(&g_watchLock);
            watch = g_watch;
        }
        if (watch)
            watch(file);
    }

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

    qint64 Pixels(QSize size)
    {
        return size.isValid() ? qint64(size.width()) * size.height() : 0;
    }

    // What reading an animation costs, as its file tells without decoding: the picture every
    // frame is drawn on, held for the whole reading, and the pixels each frame decodes.
    struct CLayout : GifScan::CLayout
    {
        bool gif = false; // read from the GIF's blocks: it lists every frame the reader gives
        // False for a file taken for a GIF without a GIF's signature (a file named .gif): the
        // reader then reads it from wherever other formats' probes left it, so that no scan
        // can tell what it decodes.
        bool known = true;
    };

    // The layout of the file the reader opened: a GIF's from its blocks, as far as they fit in
    // MaxDecodedPixels; any other format's frames are each a whole picture of the size the
    // reader reports.
    CLayout Layout(QImageReader& reader, const QString& file)
    {
        CLayout layout;
        if (reader.format() == "gif") {
            layout.gif = true;
            layout.known = GifScan::Scan(file, MaxDecodedPixels, layout);
            return layout;
        }
        if (reader.size().isValid())
            layout.canvas = reader.size();
        const int frames = reader.supportsAnimation() ? std::max(reader.imageCount(), 1) : 1;
        layout.decodePixels = Pixels(layout.canvas) * frames;
        return layout;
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

Status ReadFrames(const QString& file, const FrameSink& take, const std::atomic<bool>* stop)
{
    QImageReader reader;
    const Status opened = Open(reader, file, QSize(1, 1));
    if (opened != Read)
        return opened;
    // What the file promises is refused before any decoding; what it holds is counted again
    // as it is read, a frame the scan did not see as a whole picture.
    const CLayout layout = Layout(reader, file);
    if (!layout.known)
        return Unreadable;
    if (Pixels(layout.canvas) > MaxSourcePixels)
        return PictureTooLarge;
    if (layout.decodePixels > MaxDecodedPixels)
        return TooCostly;
    // A format without animation gives one picture; read again, some give it for ever.
    const bool animated = reader.supportsAnimation();
    const qint64 started = Clock().ElapsedMs();
    bool any = false;
    qint64 decoded = 0;
    int number = reader.currentImageNumber();
    QImage frame;
    for (int index = 0;; ++index) {
        if (stop && stop->load())
            return Stopped;
        // A frame the scan did not see has no known cost: it is not decoded.
        if (layout.gif && index >= layout.framePixels.size())
            break;
        Watch(file);
        // The reader draws each frame over the last on its canvas: let go of the last frame's
        // picture first, or the canvas is copied whole for every frame.
        frame = QImage();
        if (!reader.read(&frame))
            break;
        decoded += layout.framePixels.value(index, Pixels(frame.size()));
        if (decoded > MaxDecodedPixels)
            return TooCostly;
        if (Clock().ElapsedMs() - started > MaxReadMs)
            return TooSlow;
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

CFrames ReadAnimation(
    const QString& file, QSize size, qint64 maxPixels, const std::atomic<bool>* stop)
{
    if (file.isEmpty() || !Usable(size))
        return Failed(Missing);
    if (CFrames ahead; TakeReadAhead(file, size, maxPixels, ahead))
        return ahead;
    return ReadAnimation(file, size, maxPixels, stop, nullptr);
}

CFrames ReadAnimation(const QString& file, QSize size, qint64 maxPixels,
    const std::atomic<bool>* stop, const FrameSink& also)
{
    if (file.isEmpty() || !Usable(size))
        return Failed(Missing);
    const qint64 framePixels = qint64(size.width()) * size.height();
    CFrames result;
    const Status status = ReadFrames(
        file,
        [&](const QImage& frame, int delayMs) {
            if (qint64(result.frames.size() + 1) * framePixels > maxPixels)
                return false;
            result.frames.append(Fit(frame, size));
            if (also)
                also(frame, delayMs);
            return true;
        },
        stop);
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
    const CLayout layout = Layout(reader, file);
    return layout.known ? Pixels(layout.canvas) + layout.decodePixels : 0;
}

bool CheapToRead(const QString& file)
{
    // What is no plain file is refused before anything is read.
    const QFileInfo info(file);
    return !info.isFile() || (info.size() <= ImmediateBytes && DecodeCost(file) <= ImmediatePixels);
}

void SetFrameWatch(std::function<void(const QString& file)> watch)
{
    const QMutexLocker lock(&g_watchLock);
    g_watch = std::move(watch);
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

qint64 PictureBytes(const QString& file, QSize scaled)
{
    QImageReader reader;
    const Status opened = Open(reader, file, QSize(1, 1));
    if ((opened != Read && opened != PictureTooLarge) || !reader.size().isValid())
        return 0;
    return ReadBytes(ReadCost(reader, file), scaled.isValid() ? scaled : reader.size());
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

CRecorder::CRecorder(QSize size)
    : m_size(size)
{
}

QImage CRecorder::Frame(const QImage& picture)
{
    if (m_first) {
        m_first = false;
        const QSize border = BlackBorder(picture);
        m_inside = QRect(border.width(), border.height(), picture.width() - 2 * border.width(),
            picture.height() - 2 * border.height());
    }
    // A picture that failed to come (a grab that failed) plays dark.
    if (picture.isNull() || m_inside.isEmpty() || !Usable(m_size)) {
        QImage dark(m_size, QImage::Format_RGB32);
        dark.fill(Qt::black);
        return dark;
    }
    return Fit(picture.copy(m_inside), m_size);
}

CFrames FromRecording(const QList<QImage>& recorded, QSize size, qint64 maxPixels)
{
    // The same bounds as frames already made; then each picture is made a frame in its place.
    CFrames result = FromRecorder(recorded, size, maxPixels);
    CRecorder recorder(size);
    for (QImage& frame : result.frames)
        frame = recorder.Frame(frame);
    return result;
}

CFrames FromRecorder(const QList<QImage>& frames, QSize size, qint64 maxPixels)
{
    if (frames.isEmpty() || !Usable(size))
        return Failed(Missing);
    if (qint64(frames.size()) * size.width() * size.height() > maxPixels)
        return Failed(TooLarge);
    CFrames result;
    result.status = Read;
    result.frames = frames;
    return result;
}

}
