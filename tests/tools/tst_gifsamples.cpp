// The GIF files the effect tests and benchmarks use: each reads back as announced, and the
// broken ones stop the reader cleanly.

#include "common/bvtest.h"
#include "gifreading.h"
#include "strictgif.h"
#include "tools/gifwriter/gifsamples.h"

#include <QDir>
#include <QFile>

class TestGifSamples : public QObject
{
    Q_OBJECT

private slots:
    void readsBackAsAnnounced_data()
    {
        QTest::addColumn<int>("index");
        const QList<GifSamples::CSampleFile> set = GifSamples::Set();
        for (int i = 0; i < set.size(); ++i)
            QTest::newRow(qPrintable(set[i].name)) << i;
    }
    void readsBackAsAnnounced()
    {
        QFETCH(int, index);
        const GifSamples::CSampleFile sample = GifSamples::Set().at(index);
        // Whole files are exact to the last code; broken ones are not.
        QList<QByteArray> strict;
        const bool whole = sample.wholeFrames == sample.readFrames && sample.readFrames > 0;
        QCOMPARE(StrictGif::Frames(sample.data, &strict).isEmpty(), whole);

        const CReadBack back = ReadBack(sample.data);
        QCOMPARE(back.frames.size(), sample.readFrames);
        for (const QImage& frame : back.frames)
            QCOMPARE(frame.size(), sample.size);
        for (int f = 0; f < sample.wholeFrames; ++f) {
            const QString difference = FirstDifference(back.frames[f],
                [&](int x, int y) { return GifSamples::Color(f, x, y, sample.size); });
            QVERIFY2(
                difference.isEmpty(), qPrintable(QString("frame %1: %2").arg(f).arg(difference)));
        }
    }

    // Frames change every block from one to the next, and a picture scaled down by a whole
    // factor, as the effect reads it, keeps the block colours.
    void framesDifferAndScaleCleanly()
    {
        const QSize size(16, 8);
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 8; ++y)
                QVERIFY(GifSamples::Color(0, x, y, size) != GifSamples::Color(1, x, y, size));
        QCOMPARE(GifSamples::Color(2, 0, 0, size), GifSamples::Color(2, 3, 3, size));
        QVERIFY(GifSamples::Color(2, 0, 0, size) != GifSamples::Color(2, 4, 0, size));
        QVERIFY(GifSamples::Color(2, 0, 0, size) != GifSamples::Color(2, 0, 4, size));

        QBuffer buffer;
        buffer.setData(GifSamples::Animation(3, QSize(32, 16)));
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "gif");
        reader.setScaledSize(size);
        for (int f = 0; f < 3; ++f) {
            const QImage frame = reader.read();
            QCOMPARE(frame.size(), size);
            const QString difference = FirstDifference(
                frame, [&](int x, int y) { return GifSamples::Color(f, x, y, size); });
            QVERIFY2(
                difference.isEmpty(), qPrintable(QString("frame %1: %2").arg(f).arg(difference)));
        }
    }

    void brokenFilesStopTheReader()
    {
        const CReadBack corrupt = ReadBack(GifSamples::Corrupt());
        QVERIFY(corrupt.frames.isEmpty());

        // Cut anywhere, a file gives no more frames than it holds and never a frame of
        // another size.
        const QByteArray whole = GifSamples::Animation(5);
        for (qsizetype length = 0; length < whole.size(); length += 7) {
            const CReadBack cut = ReadBack(whole.left(length));
            QVERIFY(cut.frames.size() <= 5);
            for (const QImage& frame : cut.frames)
                QCOMPARE(frame.size(), QSize(16, 8));
        }
        // The third frame of the truncated file stops where its data does: its last row is
        // not the third frame's.
        const CReadBack truncated = ReadBack(GifSamples::Truncated());
        QCOMPARE(truncated.frames.size(), 3);
        const QImage third = truncated.frames[2];
        QVERIFY(third.pixel(15, 7) != GifSamples::Color(2, 15, 7, QSize(16, 8)));
    }

    void writesTheSetIntoAFolder()
    {
        QVERIFY(GifSamples::WriteSet("gifs/set"));
        for (const GifSamples::CSampleFile& sample : GifSamples::Set()) {
            QFile file(QDir("gifs/set").filePath(sample.name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(sample.name));
            QCOMPARE(file.readAll(), sample.data);
        }
        QFile blocker("blocked");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!GifSamples::WriteSet("blocked/set"));
    }
};

BV_TEST_MAIN(TestGifSamples)
#include "tst_gifsamples.moc"
