// Pictures and animations from arbitrary bytes, read as the matrix effects read a user's file:
// the first byte chooses the reading (every frame or one picture) and the matrix's size, the
// rest is the file. Whatever is read keeps to its bounds: frames of exactly the matrix's size,
// never more pixels of frames than asked for; the scan that tells a GIF's cost sees every
// frame the image reader gives, the walk that tells a JPEG's finds the reader's frame, and the
// walk of a PNG's chunks finds the header the reader finds.

#include "effects/gifscan.h"
#include "effects/jpegframe.h"
#include "effects/mediasource.h"
#include "effects/pngchunks.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {
QTemporaryDir* g_folder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    static QTemporaryDir folder;
    g_folder = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool animation = data[0] & 0x80;
    const QSize matrix(1 + (data[0] & 0x07) * 4, 1 + ((data[0] >> 3) & 0x0F));
    // Named as the files of the GIF editor's folders are: the reader tries its GIF reader
    // first, then goes by the content.
    const QString path = g_folder->filePath(QStringLiteral("in.gif"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
    }
    // The decoding bound itself is a unit test's; here a file that costs more than a moment is
    // left alone, so that the run tries many files.
    if (MediaSource::DecodeCost(path) > MediaSource::ImmediatePixels)
        return 0;
    // The readings take a file for what its content is, never for its name.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // The scan sees every frame the reader gives in a GIF it takes: the cost of a frame it
    // does not see is not known.
    GifScan::CLayout layout;
    if (reader.format() == "gif" && GifScan::Scan(path, MediaSource::MaxDecodedPixels, layout)) {
        qsizetype frames = 0;
        QImage frame;
        while (frames <= layout.framePixels.size() && reader.read(&frame))
            ++frames;
        if (frames > layout.framePixels.size())
            std::abort();
    }
    // The walk of a JPEG's markers finds the frame the reader finds.
    if (QFile file(path); reader.format() == "jpeg" && file.open(QIODevice::ReadOnly)) {
        const JpegFrame::CCost cost = JpegFrame::Scan(file, MediaSource::MaxDecodedPixels);
        const QSize size = QImageReader(path, "jpeg").size();
        if (cost.framed && size.isValid() && cost.size != size)
            std::abort();
    }
    // The walk of a PNG's chunks finds the reader's picture, and the reader gives none of a
    // file whose header the walk did not find. A file whose chunks the walk could not follow
    // to its end is not given to the reader: it holds what a broken length declares.
    if (QFile file(path); reader.format() == "png" && file.open(QIODevice::ReadOnly)) {
        const PngChunks::CCost cost = PngChunks::Walk(file, MediaSource::MaxDecodedPixels);
        QImageReader png(path, "png");
        if (cost.whole && cost.headed && png.size().isValid() && cost.size != png.size())
            std::abort();
        if (cost.whole && !cost.headed && !png.read().isNull())
            std::abort();
    }
    const qint64 maxPixels = qint64(matrix.width()) * matrix.height() * 64;
    const MediaSource::CFrames read = animation
        ? MediaSource::ReadAnimation(path, matrix, maxPixels)
        : MediaSource::ReadPicture(path, matrix);
    if (read.status != MediaSource::Read) {
        if (!read.frames.isEmpty())
            std::abort();
        return 0;
    }
    if (read.frames.isEmpty() || (animation && read.frames.size() > 64)
        || (!animation && read.frames.size() != 1))
        std::abort();
    for (const QImage& frame : read.frames) {
        if (frame.size() != matrix || frame.format() != QImage::Format_RGB32)
            std::abort();
    }
    MediaSource::BlackBorder(read.frames.first());
    return 0;
}
