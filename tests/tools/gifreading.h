#pragma once
// Reading a GIF back the way the program does, through QImageReader, for the GIF tests.

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QList>

struct CReadBack
{
    int imageCount = 0; // what the reader announces
    int loopCount = 0;
    QSize size;
    QList<QImage> frames; // every frame read, until the first that failed
    QList<int> delays; // the delay after each frame read, in ms
    bool failed = false; // a read failed before the announced count
};

inline CReadBack ReadBack(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    CReadBack result;
    result.imageCount = reader.imageCount();
    result.loopCount = reader.loopCount();
    result.size = reader.size();
    // A bound on the frames read, should a broken file keep a reader going.
    for (int i = 0; i < 10000; ++i) {
        QImage frame;
        if (!reader.read(&frame)) {
            result.failed = result.frames.size() < result.imageCount;
            break;
        }
        result.frames.append(frame);
        result.delays.append(reader.nextImageDelay());
    }
    return result;
}

// The first pixel of `image` that is not `expected(x, y)`, as a message; empty when all are.
template <typename Expected> QString FirstDifference(const QImage& image, Expected expected)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb got = image.pixel(x, y) & RGB_MASK;
            const QRgb want = expected(x, y) & RGB_MASK;
            if (got != want)
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(got, 6, 16, QLatin1Char('0'))
                    .arg(want, 6, 16, QLatin1Char('0'));
        }
    return {};
}
