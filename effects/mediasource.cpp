#include "effects/mediasource.h"

#include "effects/boundedfile.h"
#include "effects/gifscan.h"
#include "effects/jpegframe.h"
#include "effects/pngchunks.h"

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

    qint64 Pixels(QSize size)
    {
        return size.isValid() ? qint64(size.width()) * size.height() : 0;
    }

    constexpr qint64 MaxSourceBytes = MaxSourcePixels * 4;
    // The pieces a JPEG's and a GIF's decoders are handed at a time: for a JPEG's a scan's
    // header of ten bytes or so is a pass over the whole picture; for a GIF's, a byte decodes
    // to a few thousand pixels at most.
    constexpr qint64 JpegPieceBytes = 64;
    constexpr qint64 GifPieceBytes = 1024;

    // The bytes a picture of that size takes decoded in that format, counted as the readers
    // count them: whole lines of 32-bit words, and never less than 32 bits a pixel (a reader
    // refuses a picture past its limit at 32 bits a pixel, whatever its depth).
    qint64 DecodedBytes(QSize size, QImage::Format format)
    {
        const qint64 depth = format == QImage::Format_Invalid
            ? 32
            : std::max(32, int(QImage::toPixelFormat(format).bitsPerPixel()));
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

    QMutex g_watchLock;
    std::function<void(const QString&)> g_watch;
    std::function<void(const QString&, qint64)> g_pieceWatch;
    std::atomic<bool> g_piecesWatched = false;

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

    void WatchPiece(const QString& file, qint64 bytes)
    {
        if (!g_piecesWatched.load())
            return;
        std::function<void(const QString&, qint64)> watch;
        {
            const QMutexLocker lock(&g_watchLock);
            watch = g_pieceWatch;
        }
        if (watch)
            watch(file, bytes);
    }

    // What reading a file costs, as its content tells before any reader is asked about it.
    struct CLayout : GifScan::CLayout
    {
        // What the file is, as its first bytes say: "gif", "jpeg", "png" or "bmp"; empty for
        // another format, which the readers tell by its content.
        QByteArray format;
        // The cost is known for certain: a GIF's or a JPEG's from a scan of its blocks, a PNG's
        // from a walk of its chunks, a bitmap's from its size. Any other format's is what its
        // reader says.
        bool certain = false;
        // What decoding costs beside making the pictures, in pixels: a JPEG's scans and
        // segments, a PNG's depth, interlacing and text, whatever size it is read at.
        qint64 workPixels = 0;
        // What the reader holds beside the picture, whatever size is asked: a JPEG's
        // coefficients of the whole picture, the text a PNG's reader keeps.
        qint64 heldBytes = 0;
        JpegFrame::CCost jpeg;
    };

    QByteArray Signature(QIODevice& file)
    {
        const QByteArray start = file.read(8);
        if (start.startsWith("\xFF\xD8"))
            return "jpeg";
        if (start.startsWith("GIF87a") || start.startsWith("GIF89a"))
            return "gif";
        if (start.startsWith("\x89PNG\r\n\x1A\n"))
            return "png";
        if (start.startsWith("BM"))
            return "bmp";
        return QByteArray();
    }

    // One reading of a file: the file is pulled through a device that ends it once it is
    // stopped or its time is up, looked at by the program's own scans first, and only then
    // handed to the image reader, which is told the format by the content, never by the name.
    struct CReading
    {
        CReading(const QString& name, const std::atomic<bool>* stop)
            : file(name)
            , device(name, stop, MaxReadMs, [name](qint64 bytes) { WatchPiece(name, bytes); })
        {
        }
        // Why the reading must end now: Stopped or TooSlow; Read while it may go on.
        Status Cut() const
        {
            if (device.Stopped())
                return Stopped;
            return device.TimeUp() ? TooSlow : Read;
        }

        QString file;
        CBoundedFile device;
        QImageReader reader; // reads from the device
        CLayout layout;
        bool readerStarted = false; // the reader was handed the device
    };

    // Hands the device to the reader, from its start; false when no reader takes the content,
    // or the one that does reads another format than the signature says.
    bool StartReader(CReading& reading)
    {
        reading.readerStarted = true;
        if (!reading.device.seek(0))
            return false;
        HoldReadersToTheBound();
        const QByteArray& format = reading.layout.format;
        if (format == "jpeg")
            reading.device.SetPieceBytes(JpegPieceBytes);
        else if (format == "gif")
            reading.device.SetPieceBytes(GifPieceBytes);
        QImageReader& reader = reading.reader;
        reader.setDecideFormatFromContent(true);
        reader.setDevice(&reading.device);
        return reader.canRead() && (format.isEmpty() || reader.format() == format);
    }

    // Looks at what the file is and what reading it costs: a GIF's and a JPEG's blocks are
    // scanned, a PNG's chunks walked, and the reader is asked about the others. Read when the
    // layout is told; the scans stop once the cost passes `bound`, past which the layout only
    // says that the file costs more.
    Status Look(CReading& reading, qint64 bound)
    {
        if (!QFileInfo(reading.file).isFile() || !reading.device.open(QIODevice::ReadOnly))
            return Unreadable;
        CLayout& layout = reading.layout;
        layout.format = Signature(reading.device);
        bool looked = reading.device.seek(0);
        if (looked && layout.format == "gif") {
            looked = GifScan::Scan(reading.device, bound, layout);
            layout.certain = true;
        } else if (looked && layout.format == "jpeg") {
            layout.jpeg = JpegFrame::Scan(reading.device, bound);
            layout.canvas = layout.jpeg.size;
            layout.workPixels = layout.jpeg.workPixels;
            layout.decodePixels = Pixels(layout.canvas) + layout.workPixels;
            layout.heldBytes = layout.jpeg.coefficientBytes;
            layout.certain = layout.jpeg.framed;
        } else if (looked && layout.format == "png") {
            // The reader inflates every text before it tells a picture's size: it is not asked
            // before the walk has told what that costs. It decodes nothing without a header,
            // nor of a file whose chunks do not fit it, for whose lengths it would hold bytes
            // first: such a file is refused before it is asked.
            const PngChunks::CCost png = PngChunks::Walk(reading.device, bound);
            layout.canvas = png.size;
            layout.workPixels = png.workPixels;
            layout.decodePixels = Pixels(layout.canvas) + layout.workPixels;
            layout.heldBytes = png.textBytes * PngChunks::TextHeldBytes;
            layout.certain = true;
            looked = png.headed && (png.whole || png.workPixels > bound);
        } else if (looked) {
            looked = StartReader(reading);
            QImageReader& reader = reading.reader;
            if (looked && reader.size().isValid())
                layout.canvas = reader.size();
            const int frames
                = looked && reader.supportsAnimation() ? std::max(reader.imageCount(), 1) : 1;
            layout.decodePixels = Pixels(layout.canvas) * frames;
            layout.certain = layout.format == "bmp";
        }
        if (const Status cut = reading.Cut(); cut != Read)
            return cut;
        return looked ? Read : Unreadable;
    }

    // Opens the file for reading; a status other than Read when it cannot be used. What the
    // file promises is refused before the reader is asked about it.
    Status Open(CReading& reading, QSize size)
    {
        if (reading.file.isEmpty() || !Usable(size))
            return Missing;
        if (const Status looked = Look(reading, MaxDecodedPixels); looked != Read)
            return looked;
        const CLayout& layout = reading.layout;
        if (layout.format == "gif" && Pixels(layout.canvas) > MaxSourcePixels)
            return PictureTooLarge;
        if (layout.workPixels > MaxDecodedPixels)
            return TooCostly;
        // Any other format's reader was asked already, to tell its cost.
        if (!reading.readerStarted && !StartReader(reading)) {
            const Status cut = reading.Cut();
            return cut != Read ? cut : Unreadable;
        }
        QImageReader& reader = reading.reader;
        const QSize source = reader.size();
        if (const Status cut = reading.Cut(); cut != Read)
            return cut;
        if (source.isValid()) {
            if (!Usable(source))
                return Unreadable;
            // A JPEG whose frame the scan did not see is not known to cost little.
            if (layout.format == "jpeg" && !layout.jpeg.framed)
                return TooCostly;
            if (layout.heldBytes + DecodedBytes(source, reader.imageFormat()) > MaxSourceBytes)
                return PictureTooLarge;
        }
        return Read;
    }

    // Opens the file to read all it holds at its own size: what decoding the whole file
    // promises to cost is refused before any decoding.
    Status OpenWhole(CReading& reading)
    {
        if (const Status opened = Open(reading, QSize(1, 1)); opened != Read)
            return opened;
        return reading.layout.decodePixels > MaxDecodedPixels ? TooCostly : Read;
    }

    // What reading a picture costs beside its decoded pixels, as its file tells.
    struct CReadCost
    {
        QImage::Format format = QImage::Format_Invalid;
        bool turned = false; // a quarter: the turned picture is a second copy
        qint64 heldBytes = 0; // whatever size is asked
    };

    CReadCost ReadCost(const CReading& reading)
    {
        CReadCost cost;
        cost.format = reading.reader.imageFormat();
        cost.turned
            = reading.reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        cost.heldBytes = reading.layout.heldBytes;
        return cost;
    }

    qint64 ReadBytes(const CReadCost& cost, QSize made)
    {
        return cost.heldBytes + DecodedBytes(made, cost.format) * (cost.turned ? 2 : 1);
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
    Status OpenPicture(CReading& reading, QSize size)
    {
        const Status opened = Open(reading, size);
        if (opened != Read && opened != PictureTooLarge)
            return opened;
        QImageReader& reader = reading.reader;
        reader.setAutoTransform(true);
        const CReadCost cost = ReadCost(reading);
        const QSize source = reader.size();
        QSize made = source;
        if (opened != Read || (source.isValid() && ReadBytes(cost, source) > MaxSourceBytes)) {
            made = ReducedSize(reader, cost, cost.turned ? size.transposed() : size);
            if (!made.isValid())
                return PictureTooLarge;
            reader.setScaledSize(made);
        }
        // A JPEG's scans pass over the whole picture whatever size it is read at.
        if (Pixels(made) + reading.layout.workPixels > MaxDecodedPixels)
            return TooCostly;
        return Read;
    }

    // What a viewer of the box shows: the picture within it keeping its aspect ratio, never
    // enlarged (the viewer enlarges as it paints).
    QImage View(const QImage& picture, QSize box)
    {
        if (!Usable(box) || (picture.width() <= box.width() && picture.height() <= box.height()))
            return picture;
        return ScaledInto(picture, box);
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
    CReading reading(file, stop);
    if (const Status opened = OpenWhole(reading); opened != Read)
        return opened;
    // What the file holds is counted again as it is read, a frame the scan did not see as a
    // whole picture.
    const CLayout& layout = reading.layout;
    QImageReader& reader = reading.reader;
    const bool gif = layout.format == "gif";
    // A format without animation gives one picture; read again, some give it for ever.
    const bool animated = reader.supportsAnimation();
    bool any = false;
    qint64 decoded = 0;
    int number = reader.currentImageNumber();
    QImage frame;
    for (int index = 0;; ++index) {
        if (const Status cut = reading.Cut(); cut != Read)
            return cut;
        // A frame the scan did not see has no known cost: it is not decoded.
        if (gif && index >= layout.framePixels.size())
            break;
        Watch(file);
        // The reader draws each frame over the last on its canvas: let go of the last frame's
        // picture first, or the canvas is copied whole for every frame.
        frame = QImage();
        const bool read = reader.read(&frame);
        // Cut short, the decoder made what it could of part of the file: it is dropped.
        if (const Status cut = reading.Cut(); cut != Read)
            return cut;
        if (!read)
            break;
        decoded += layout.framePixels.value(index, Pixels(frame.size()));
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

Status ReadStill(const QString& file, QImage& picture, const std::atomic<bool>* stop)
{
    CReading reading(file, stop);
    if (const Status opened = OpenWhole(reading); opened != Read)
        return opened;
    Watch(file);
    QImage read = reading.reader.read();
    // Cut short, the decoder made what it could of part of the file: it is dropped.
    if (const Status cut = reading.Cut(); cut != Read)
        return cut;
    if (read.isNull())
        return Unreadable;
    picture = std::move(read);
    return Read;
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
    CReading reading(file, nullptr);
    if (Look(reading, MaxDecodedPixels) != Read)
        return 0;
    return Pixels(reading.layout.canvas) + reading.layout.decodePixels;
}

bool CheapToRead(const QString& file)
{
    // What is no plain file is refused before anything is read.
    const QFileInfo info(file);
    if (!info.isFile())
        return true;
    if (info.size() > ImmediateBytes)
        return false;
    CReading reading(file, nullptr);
    // Past what is cheap, the scans need not tell how much more the file costs.
    const Status looked = Look(reading, ImmediatePixels);
    // What no reader takes is refused as soon as it is looked at.
    if (looked == Unreadable)
        return true;
    const CLayout& layout = reading.layout;
    return looked == Read && layout.certain
        && Pixels(layout.canvas) + layout.decodePixels <= ImmediatePixels;
}

void SetFrameWatch(std::function<void(const QString& file)> watch)
{
    const QMutexLocker lock(&g_watchLock);
    g_watch = std::move(watch);
}

void SetPieceWatch(std::function<void(const QString& file, qint64 bytes)> watch)
{
    const QMutexLocker lock(&g_watchLock);
    g_piecesWatched = bool(watch);
    g_pieceWatch = std::move(watch);
}

void KeepReadAhead(const QString& file, QSize size, qint64 maxPixels, const CFrames& frames)
{
    const QMutexLocker lock(&g_readAheadLock);
    g_readAhead = { file, QFileInfo(file).lastModified(), size, maxPixels, frames };
}

CFrames ReadPicture(
    const QString& file, QSize size, QSize box, QImage* view, const std::atomic<bool>* stop)
{
    if (CFrames ahead; !view && TakeReadAhead(file, size, 0, ahead))
        return ahead;
    CReading reading(file, stop);
    const Status opened = OpenPicture(reading, size);
    if (opened != Read)
        return Failed(opened);
    const QImage picture = reading.reader.read();
    // Cut short, the decoder made what it could of part of the file: it is dropped.
    if (const Status cut = reading.Cut(); cut != Read)
        return Failed(cut);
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
    CReading reading(file, nullptr);
    const Status opened = Open(reading, QSize(1, 1));
    const QSize source = reading.reader.size();
    if ((opened != Read && opened != PictureTooLarge) || !source.isValid())
        return 0;
    return ReadBytes(ReadCost(reading), scaled.isValid() ? scaled : source);
}

QImage ScaledInto(const QImage& picture, QSize box)
{
    const QSize near = box * 2;
    if (picture.width() <= near.width() && picture.height() <= near.height())
        return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture.scaled(near, Qt::KeepAspectRatio, Qt::FastTransformation)
        .scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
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
