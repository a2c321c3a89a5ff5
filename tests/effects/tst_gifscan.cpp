// What a GIF costs to read is what the image reader does with it, told before a pixel is
// decoded: frames as encoders write them cost their rectangles, and hand-made files that
// declare little and decode much (data running far past a 1 x 1 frame, frames hidden behind an
// extension whose first sub-block is empty, thousands of empty frames) cost what they decode,
// are not cheap enough for the window's thread, and are refused before any frame is decoded
// when that passes the decoding bound. A file without a GIF's signature is refused, whatever
// its name, before anything of it is decoded.

#include "common/bvtest.h"
#include "common/heapmeter.h"
#include "effects/gifscan.h"
#include "effects/mediasource.h"
#include "tools/gifwriter/gifsamples.h"
#include "tools/gifwriter/gifwriter.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>
#include <atomic>

namespace GifScanTest {

QString Write(const QString& name, const QByteArray& data)
{
    if (!GifSamples::Write(name, data))
        qFatal("cannot write %s", qPrintable(name));
    return QFileInfo(name).absoluteFilePath();
}

// A GIF of `frames` frames of `size` pixels, each of random colours of a table of 256: the
// writer's codes fill the table and clear it again many times per frame.
QByteArray Noise(QSize size, int frames)
{
    QRandomGenerator random(7);
    QVector<QRgb> palette;
    for (int i = 0; i < 256; ++i)
        palette << (random.generate() | 0xff000000u);
    CGifWriter writer(size);
    writer.SetPalette(palette);
    for (int f = 0; f < frames; ++f) {
        QImage frame(size, QImage::Format_Indexed8);
        frame.setColorTable(palette);
        for (int y = 0; y < size.height(); ++y) {
            uchar* line = frame.scanLine(y);
            for (int x = 0; x < size.width(); ++x)
                line[x] = uchar(random.bounded(256));
        }
        writer.AddFrame(frame, 100);
    }
    return writer.Data();
}

qint64 FrameCost(QSize size)
{
    return std::max(qint64(size.width()) * size.height(), GifScan::MinFramePixels);
}

}

using namespace GifScanTest;

class TestGifScan : public QObject
{
    Q_OBJECT

private slots:
    void writtenFramesCostTheirRectangles_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qint64>("cost");
        const QSize vga(640, 480);
        QTest::newRow("flat colours") << GifSamples::Animation(3, vga) << 4 * FrameCost(vga);
        QTest::newRow("noise, the table cleared many times")
            << Noise(QSize(300, 200), 2) << 3 * FrameCost(QSize(300, 200));
        // Small frames cost as much as a small picture each.
        QTest::newRow("five small frames")
            << GifSamples::Animation(5, QSize(16, 8)) << 128 + 5 * GifScan::MinFramePixels;
        const QSize screen(640, 421);
        const QSize patch(100, 60);
        QTest::newRow("patches") << GifSamples::Patches(screen, 4, patch)
                                 << 2 * FrameCost(screen) + 3 * FrameCost(patch);
    }

    // A frame's data as encoders write it decodes to its rectangle: the files are counted as
    // they always were, and keep to the bounds they kept to.
    void writtenFramesCostTheirRectangles()
    {
        QFETCH(QByteArray, data);
        QFETCH(qint64, cost);
        const QString file = Write(QStringLiteral("written.gif"), data);
        QCOMPARE(MediaSource::DecodeCost(file), cost);
    }

    void hostileFilesCostWhatTheyDecode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qint64>("atLeast"); // the pixels the reader decodes, or past the bound
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("frames");
        const QSize small(16, 16);
        const qint64 pastTheBound = MediaSource::MaxDecodedPixels + 1;
        qint64 decoded = 0;
        QByteArray data = GifSamples::LongData(small, 64 * 1024, &decoded);
        QTest::newRow("a 1x1 frame whose data runs on")
            << "long.gif" << data << decoded << int(MediaSource::TooCostly) << 0;
        data = GifSamples::LongData(small, 6 * 1024, &decoded);
        QTest::newRow("a 1x1 frame whose data runs on within the bound")
            << "longer.gif" << data << decoded << int(MediaSource::Read) << 1;
        // Whole frames as large as their screen: 33 of them pass the bound.
        const QSize large(2040, 2040);
        QTest::newRow("frames behind an empty graphic control extension")
            << "control.gif" << GifSamples::BehindEmptyExtension(large, 33, large, 0xF9)
            << pastTheBound << int(MediaSource::TooCostly) << 0;
        QTest::newRow("frames behind an empty application extension")
            << "application.gif" << GifSamples::BehindEmptyExtension(large, 33, large, 0xFF)
            << pastTheBound << int(MediaSource::TooCostly) << 0;
        const QSize screen(1500, 1500);
        QTest::newRow("two frames behind an empty extension, within the bound")
            << "two.gif" << GifSamples::BehindEmptyExtension(screen, 2, screen)
            << 3 * FrameCost(screen) << int(MediaSource::Read) << 2;
        const int pastTheBoundEmpty
            = int(MediaSource::MaxDecodedPixels / GifScan::MinFramePixels) + 1;
        QTest::newRow("empty frames past the bound")
            << "empty.gif" << GifSamples::EmptyFrames(small, pastTheBoundEmpty) << pastTheBound
            << int(MediaSource::TooCostly) << 0;
        QTest::newRow("1100 empty frames")
            << "some.gif" << GifSamples::EmptyFrames(small, 1100) << 1100 * GifScan::MinFramePixels
            << int(MediaSource::Read) << 1100;
    }

    // Every such file is costed at what its reading decodes: none is cheap enough for the
    // window's thread, and one past the bound is refused before any frame is decoded.
    void hostileFilesCostWhatTheyDecode()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, data);
        QFETCH(qint64, atLeast);
        QFETCH(int, status);
        QFETCH(int, frames);
        const QString file = Write(name, data);
        const qint64 cost = MediaSource::DecodeCost(file);
        QVERIFY2(cost >= atLeast, qPrintable(QStringLiteral("%1 < %2").arg(cost).arg(atLeast)));
        QVERIFY(!MediaSource::CheapToRead(file));
        std::atomic<int> decoding = 0;
        MediaSource::SetFrameWatch([&](const QString&) { ++decoding; });
        const auto unwatch = qScopeGuard([] { MediaSource::SetFrameWatch(nullptr); });
        int handed = 0;
        QCOMPARE(int(MediaSource::ReadFrames(file,
                     [&](const QImage&, int) {
                         ++handed;
                         return true;
                     })),
            status);
        QCOMPARE(handed, frames);
        QCOMPARE(decoding.load(), frames);
    }

    void filesWithoutTheSignatureAreRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        QByteArray blank = GifSamples::Animation(2);
        blank.replace(0, 6, QByteArray(6, '\0'));
        QTest::newRow("a GIF under a blank signature") << blank;
        // Found by fuzzing: without a signature the reader reads this file from where another
        // format's probe left it, and finds a second frame inside the first one's data.
        QTest::newRow("a frame inside another's data")
            << QByteArray("\x00\x00\x00\x00\x00\x00\xF9\x04\x00\x0A\x00\x00\x00\x2C\x00\x00\x00"
                          "\x00\x01\x00\x01\x00\x00\x02\x02\x44\x2F\x2A\x00\x00\x62\x50\x00\xA6"
                          "\x60\xF6\x20\x58\x50\x4D\x0A\xF1\x00\x01\x00\x00\x05\x00\x2C\x01\x00"
                          "\x01\x00\x01\x2F\x00\x0A\x00\x00\x00\x2C\x07\x00\x07\x00\x01\x00\x49"
                          "\x46\x00\x02\x02\x44\x01\x00\x3B",
                   76);
        // 29 bytes: a signature of no GIF version, a screen of 8000 x 4000 and a frame of it.
        QByteArray screen("GIF00a\x40\x1F\xA0\x0F\x00\x00\x00", 13);
        screen += QByteArray("\x2C\x00\x00\x00\x00\x40\x1F\xA0\x0F\x00", 10);
        screen += QByteArray("\x02\x02\x4C\x01\x00\x3B", 6);
        QTest::newRow("no GIF version, a screen of 8000 x 4000") << screen;
    }

    // A file named .gif that does not start with a GIF's signature is no GIF: its name is not
    // taken for what it is, and no reader takes its content. It is refused as unreadable
    // before anything is decoded, nor is the picture its header declares made.
    void filesWithoutTheSignatureAreRefused()
    {
        QFETCH(QByteArray, data);
        const QString file = Write(QStringLiteral("unsigned.gif"), data);
        const CHeapMeter heap;
        std::atomic<int> decoding = 0;
        MediaSource::SetFrameWatch([&](const QString&) { ++decoding; });
        const auto unwatch = qScopeGuard([] { MediaSource::SetFrameWatch(nullptr); });
        int handed = 0;
        QCOMPARE(MediaSource::ReadFrames(file,
                     [&](const QImage&, int) {
                         ++handed;
                         return true;
                     }),
            MediaSource::Unreadable);
        QCOMPARE(handed, 0);
        QCOMPARE(decoding.load(), 0);
        QCOMPARE(MediaSource::DecodeCost(file), 0);
        // Refused as soon as it is looked at, also on the window's thread.
        QVERIFY(MediaSource::CheapToRead(file));
        if (CHeapMeter::Available())
            QVERIFY2(heap.PeakBytes() < (qint64(1) << 24),
                qPrintable(QStringLiteral("%1 bytes held").arg(heap.PeakBytes())));
    }

    // The count of the codes themselves: each code gives what its table entry holds; data
    // that breaks the rules counts at the most any code gives, from there on.
    void lzwCount_data()
    {
        QTest::addColumn<int>("codeSize");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qint64>("pixels");
        QTest::addColumn<bool>("ended");
        // Clear (4), 1, 6 (1 1), 7 (1 1 1) in 3 bits, then end (5) in 4 bits: entry 7 filled
        // the 3-bit codes.
        QTest::newRow("codes of growing strings")
            << 2 << QByteArray("\x8C\x5F", 2) << qint64(1 + 2 + 3) << true;
        // Clear, 1, then 7 where the table holds 6 at most: the 18 bits from that code on
        // are broken, six codes of the most.
        QTest::newRow("a code not in the table")
            << 2 << QByteArray("\xCC\x01\x00", 3)
            << qint64(1 + 6 * GifScan::CLzwCount::MaxCodePixels) << false;
        QTest::newRow("a code size past the rules")
            << 12 << QByteArray("\x00", 1) << qint64(8 * GifScan::CLzwCount::MaxCodePixels)
            << false;
        // The end code first: what follows is not read.
        QTest::newRow("the end first") << 2 << QByteArray("\x05\xFF\xFF", 3) << qint64(0) << true;
    }
    void lzwCount()
    {
        QFETCH(int, codeSize);
        QFETCH(QByteArray, data);
        QFETCH(qint64, pixels);
        QFETCH(bool, ended);
        GifScan::CLzwCount count(codeSize);
        // Fed a byte at a time, as the sub-blocks may cut the codes anywhere.
        for (const char byte : data)
            count.Feed(&byte, 1);
        QCOMPARE(count.Pixels(), pixels);
        QCOMPARE(count.Ended(), ended);
    }
};

BV_TEST_MAIN(TestGifScan)
#include "tst_gifscan.moc"
