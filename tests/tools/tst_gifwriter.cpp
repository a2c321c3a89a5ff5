// The project's GIF writer, checked through the reader the program uses (QImageReader): what
// is written reads back whole, frame by frame and pixel by pixel.

#include "common/bvtest.h"
#include "gifreading.h"
#include "strictgif.h"
#include "tools/gifwriter/gifpalette.h"
#include "tools/gifwriter/gifwriter.h"

#include <QFile>
#include <random>

namespace {

// A palette of `count` distinct colours.
QVector<QRgb> Colours(int count)
{
    QVector<QRgb> palette;
    for (int i = 0; i < count; ++i)
        palette.append(qRgb((i * 37) % 256, (i * 91 + 17) % 256, 255 - i));
    return palette;
}

enum class EContent { Noise, Runs, Solid };

// Frame `frame` of a test animation: indexes into `colours` colours.
QImage Indexed(QSize size, int colours, EContent content, int frame)
{
    QImage image(size, QImage::Format_Indexed8);
    image.setColorTable(Colours(colours));
    std::minstd_rand random(quint32(1000 + frame));
    for (int y = 0; y < size.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            switch (content) {
            case EContent::Noise:
                line[x] = uchar(random() % quint32(colours));
                break;
            case EContent::Runs:
                line[x] = uchar(((x + 3 * frame) / 7 + y / 5) % colours);
                break;
            case EContent::Solid:
                line[x] = uchar(frame % colours);
                break;
            }
        }
    }
    return image;
}

// The colour indexes of a picture, row after row, as a strict reading gives them.
QByteArray Indexes(const QImage& indexed)
{
    QByteArray indexes;
    for (int y = 0; y < indexed.height(); ++y)
        indexes.append(reinterpret_cast<const char*>(indexed.constScanLine(y)), indexed.width());
    return indexes;
}

}

Q_DECLARE_METATYPE(EContent)

class TestGifWriter : public QObject
{
    Q_OBJECT

private slots:
    // Table sizes from 1 to 256 colours (every code size), pictures that fill the string
    // table many times over (noise) or grow long strings (runs, one colour), odd sizes.
    void roundTrip_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("colours");
        QTest::addColumn<EContent>("content");
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("global");
        QTest::newRow("one pixel, one colour") << QSize(1, 1) << 1 << EContent::Solid << 1 << true;
        QTest::newRow("two colours") << QSize(9, 5) << 2 << EContent::Noise << 3 << true;
        QTest::newRow("three colours") << QSize(16, 8) << 3 << EContent::Runs << 2 << true;
        QTest::newRow("five colours, local tables")
            << QSize(13, 7) << 5 << EContent::Noise << 4 << false;
        QTest::newRow("seventeen colours") << QSize(64, 32) << 17 << EContent::Runs << 5 << true;
        QTest::newRow("129 colours, local tables")
            << QSize(40, 40) << 129 << EContent::Noise << 2 << false;
        QTest::newRow("256 colours of noise, many table resets")
            << QSize(211, 157) << 256 << EContent::Noise << 2 << true;
        QTest::newRow("four colours of noise, many resets")
            << QSize(300, 200) << 4 << EContent::Noise << 1 << true;
        QTest::newRow("long runs of one colour")
            << QSize(320, 240) << 8 << EContent::Solid << 3 << true;
        QTest::newRow("runs, local tables") << QSize(97, 61) << 64 << EContent::Runs << 3 << false;
    }
    void roundTrip()
    {
        QFETCH(QSize, size);
        QFETCH(int, colours);
        QFETCH(EContent, content);
        QFETCH(int, frames);
        QFETCH(bool, global);
        CGifWriter writer(size);
        if (global)
            QVERIFY(writer.SetPalette(Colours(colours)));
        QList<QImage> written;
        for (int f = 0; f < frames; ++f) {
            QImage frame = Indexed(size, colours, content, f);
            if (!global) // each frame its own table: the colours in another order
                frame.setColorTable(Colours(colours + f));
            QVERIFY(writer.AddFrame(frame, 30 + 10 * f));
            written.append(frame);
        }
        QCOMPARE(writer.FrameCount(), frames);

        QList<QByteArray> strict;
        const QString error = StrictGif::Frames(writer.Data(), &strict);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(strict.size(), frames);
        for (int f = 0; f < frames; ++f)
            QVERIFY(strict[f] == Indexes(written[f]));

        const CReadBack back = ReadBack(writer.Data());
        QCOMPARE(back.size, size);
        QCOMPARE(back.imageCount, frames);
        QCOMPARE(back.frames.size(), frames);
        for (int f = 0; f < frames; ++f) {
            QCOMPARE(back.frames[f].size(), size);
            const QImage& source = written[f];
            const QString difference
                = FirstDifference(back.frames[f], [&](int x, int y) { return source.pixel(x, y); });
            QVERIFY2(
                difference.isEmpty(), qPrintable(QString("frame %1: %2").arg(f).arg(difference)));
            QCOMPARE(back.delays[f], 30 + 10 * f);
        }
    }

    // The string table grows by one code per code written, and the reader widens its codes
    // one step behind the writer: a picture may end just as the width changes. Every length
    // up to past the third widening ends where it should, to the strict reading too (Qt's
    // reader stops at the last pixel and would not see a wrong end code).
    void everyLengthEndsCleanly_data()
    {
        QTest::addColumn<int>("colours");
        QTest::newRow("two colours") << 2;
        QTest::newRow("five colours") << 5;
    }
    void everyLengthEndsCleanly()
    {
        QFETCH(int, colours);
        for (int length = 1; length <= 700; ++length) {
            const QSize size(length, 1);
            CGifWriter writer(size);
            const QImage frame = Indexed(size, colours, EContent::Noise, length);
            QVERIFY(writer.AddFrame(frame, 100));
            QList<QByteArray> strict;
            const QString error = StrictGif::Frames(writer.Data(), &strict);
            QVERIFY2(error.isEmpty(), qPrintable(QString("length %1: %2").arg(length).arg(error)));
            QVERIFY(strict.front() == Indexes(frame));
            const CReadBack back = ReadBack(writer.Data());
            QVERIFY2(back.frames.size() == 1, qPrintable(QString("length %1").arg(length)));
            const QString difference
                = FirstDifference(back.frames[0], [&](int x, int y) { return frame.pixel(x, y); });
            QVERIFY2(difference.isEmpty(),
                qPrintable(QString("length %1: %2").arg(length).arg(difference)));
        }
    }

    // Pictures that are not indexed: their own colours when there are few, the nearest of the
    // global table, or a median cut of their own when they hold more than a table can.
    void truecolourFrames()
    {
        QImage few(20, 10, QImage::Format_RGB32);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                few.setPixel(x, y, qRgb(x * 12, y * 25, 7));
        CGifWriter exact(few.size());
        QVERIFY(exact.AddFrame(few, 50));
        CReadBack back = ReadBack(exact.Data());
        QCOMPARE(back.frames.size(), 1);
        QVERIFY(FirstDifference(back.frames[0], [&](int x, int y) {
            return few.pixel(x, y);
        }).isEmpty());

        QImage gradient(64, 64, QImage::Format_RGB32); // 4096 colours
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                gradient.setPixel(x, y, qRgb(x * 4, y * 4, 255 - (x + y) * 2));
        CGifWriter cut(gradient.size());
        QVERIFY(cut.AddFrame(gradient, 50));
        back = ReadBack(cut.Data());
        QCOMPARE(back.frames.size(), 1);
        int worst = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const QRgb a = back.frames[0].pixel(x, y);
                const QRgb b = gradient.pixel(x, y);
                worst = std::max({ worst, std::abs(qRed(a) - qRed(b)),
                    std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)) });
            }
        QVERIFY2(worst <= 16, qPrintable(QString("a primary off by %1").arg(worst)));

        CGifWriter mapped(few.size());
        QVERIFY(mapped.SetPalette({ qRgb(0, 0, 0), qRgb(255, 255, 255) }));
        QVERIFY(mapped.AddFrame(few, 50));
        back = ReadBack(mapped.Data());
        QCOMPARE(back.frames[0].pixel(0, 0) & RGB_MASK, qRgb(0, 0, 0) & RGB_MASK);
        QCOMPARE(back.frames[0].pixel(19, 9) & RGB_MASK, qRgb(255, 255, 255) & RGB_MASK);
    }

    void medianCutKeepsFewColoursAndBoundsMany()
    {
        QImage image(4, 1, QImage::Format_RGB32);
        image.setPixel(0, 0, qRgb(9, 9, 9));
        image.setPixel(1, 0, qRgb(0, 0, 0));
        image.setPixel(2, 0, qRgb(9, 9, 9));
        image.setPixel(3, 0, qRgb(200, 0, 0));
        QCOMPARE(GifPalette::MedianCut({ image }, 256),
            QVector<QRgb>({ qRgb(0, 0, 0), qRgb(9, 9, 9), qRgb(200, 0, 0) }));
        const QVector<QRgb> two = GifPalette::MedianCut({ image }, 2);
        QCOMPARE(two.size(), 2);
        QVERIFY(two.contains(qRgb(200, 0, 0))); // the far colour keeps an entry of its own

        const QImage indexed = GifPalette::Map(image, two);
        QCOMPARE(indexed.format(), QImage::Format_Indexed8);
        QCOMPARE(indexed.pixel(3, 0), qRgb(200, 0, 0));
        QCOMPARE(indexed.pixelIndex(0, 0), indexed.pixelIndex(1, 0));
    }

    void loopCount_data()
    {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("read");
        QTest::newRow("for ever") << 0 << -1;
        QTest::newRow("three more times") << 3 << 3;
        QTest::newRow("no extension: once") << -1 << 0;
    }
    void loopCount()
    {
        QFETCH(int, written);
        QFETCH(int, read);
        CGifWriter writer(QSize(4, 4));
        writer.SetLoopCount(written);
        QVERIFY(writer.AddFrame(Indexed(QSize(4, 4), 2, EContent::Runs, 0), 100));
        QVERIFY(writer.AddFrame(Indexed(QSize(4, 4), 2, EContent::Runs, 1), 100));
        QCOMPARE(ReadBack(writer.Data()).loopCount, read);
    }

    void refusesWhatItCannotWrite()
    {
        CGifWriter writer(QSize(8, 8));
        QVERIFY(!writer.SetPalette({}));
        QVERIFY(!writer.SetPalette(QVector<QRgb>(257, qRgb(1, 2, 3))));
        QVERIFY(!writer.AddFrame(QImage(8, 7, QImage::Format_RGB32), 100));
        QImage wide(8, 8, QImage::Format_Indexed8);
        wide.setColorTable(QVector<QRgb>(300, qRgb(1, 2, 3)));
        QVERIFY(!writer.AddFrame(wide, 100));
        QCOMPARE(writer.FrameCount(), 0);
        QVERIFY(writer.AddFrame(Indexed(QSize(8, 8), 2, EContent::Runs, 0), 100));
        QVERIFY(!writer.SetPalette(Colours(4))); // the global table comes before the frames
        QVERIFY(!writer.ErrorString().isEmpty());

        CGifWriter empty(QSize(0, 5));
        QVERIFY(!empty.AddFrame(QImage(), 100));
    }

    void saveReplacesWholeOrNothing()
    {
        CGifWriter writer(QSize(4, 4));
        QVERIFY(writer.AddFrame(Indexed(QSize(4, 4), 2, EContent::Runs, 0), 100));
        QVERIFY(writer.Save("a.gif"));
        QFile file("a.gif");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), writer.Data());
        QVERIFY(!writer.Save("missing/folder/a.gif"));
        QVERIFY(!writer.ErrorString().isEmpty());
        QVERIFY(!QFile::exists("missing"));
    }
};

BV_TEST_MAIN(TestGifWriter)
#include "tst_gifwriter.moc"
