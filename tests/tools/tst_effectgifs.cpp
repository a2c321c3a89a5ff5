// The animated GIFs shipped in System/Effects beside the built program: every one is there,
// reads back whole through QImageReader exactly as drawn, and loops without a jump.

#include "common/bvtest.h"
#include "gifreading.h"
#include "strictgif.h"
#include "tools/effectgifs/effectgifs.h"

#include <QDir>
#include <QFile>

namespace {

QString ShippedFolder()
{
    return QStringLiteral(BV_SYSTEM_FOLDER "/Effects");
}

// The mean difference of the primaries of two frames, 0..255.
double MeanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

}

class TestEffectGifs : public QObject
{
    Q_OBJECT

private slots:
    void foldersHoldTheShippedSet_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("Particles") << "Particles";
        QTest::newRow("Spirals") << "Spirals";
        QTest::newRow("Others") << "Others";
    }
    void foldersHoldTheShippedSet()
    {
        QFETCH(QString, folder);
        QStringList expected;
        for (const CEffectGif& gif : EffectGifs::All())
            if (gif.folder == folder)
                expected << gif.name;
        QVERIFY(expected.size() >= 8);
        QStringList files
            = QDir(ShippedFolder() + "/" + folder).entryList({ "*.gif" }, QDir::Files);
        files.sort();
        expected.sort();
        QCOMPARE(files, expected);
    }

    void eachReadsBackWhole_data()
    {
        QTest::addColumn<int>("index");
        const QList<CEffectGif> gifs = EffectGifs::All();
        for (int i = 0; i < gifs.size(); ++i)
            QTest::newRow(qPrintable(gifs[i].folder + "/" + gifs[i].name)) << i;
    }
    void eachReadsBackWhole()
    {
        QFETCH(int, index);
        const CEffectGif gif = EffectGifs::All().at(index);
        QFile file(ShippedFolder() + "/" + gif.folder + "/" + gif.name);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray data = file.readAll();
        // The same bytes as drawn here, in another process: the build is reproducible.
        QVERIFY(data == EffectGifs::Encode(gif));

        QList<QByteArray> strict;
        const QString error = StrictGif::Frames(data, &strict);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(strict.size(), gif.frames);

        const CReadBack back = ReadBack(data);
        QCOMPARE(back.size, gif.size);
        QCOMPARE(back.imageCount, gif.frames);
        QCOMPARE(back.loopCount, -1);
        QCOMPARE(back.frames.size(), gif.frames);
        const QList<QImage> written = EffectGifs::Frames(gif);
        for (int f = 0; f < gif.frames; ++f) {
            QCOMPARE(back.frames[f].size(), gif.size);
            QCOMPARE(back.delays[f], gif.delayMs);
            const QString difference = FirstDifference(
                back.frames[f], [&](int x, int y) { return written[f].pixel(x, y); });
            QVERIFY2(
                difference.isEmpty(), qPrintable(QString("frame %1: %2").arg(f).arg(difference)));
        }
    }

    // Every frame shows some light and something moves on it, and the step from the last frame back
    // to the first is no bigger than the steps within the animation: the loop shows no seam.
    void eachAnimatesAndLoopsSmoothly_data() { eachReadsBackWhole_data(); }
    void eachAnimatesAndLoopsSmoothly()
    {
        QFETCH(int, index);
        const CEffectGif gif = EffectGifs::All().at(index);
        const QList<QImage> frames = EffectGifs::Draw(gif);
        QCOMPARE(frames.size(), gif.frames);
        QVERIFY(gif.frames >= 20 && gif.frames <= 60);
        QVERIFY(gif.size.width() <= 60 && gif.size.height() <= 80); // the thumbnail's label
        double largestStep = 0;
        for (int f = 0; f + 1 < frames.size(); ++f) {
            const double step = MeanDifference(frames[f], frames[f + 1]);
            QVERIFY2(step > 0, qPrintable(QString("frames %1 and %2 are equal").arg(f).arg(f + 1)));
            largestStep = std::max(largestStep, step);
        }
        const double seam = MeanDifference(frames.back(), frames.front());
        QVERIFY2(seam <= largestStep * 1.25,
            qPrintable(QString("seam %1, largest step %2").arg(seam).arg(largestStep)));
        QImage black(gif.size, QImage::Format_RGB32);
        black.fill(Qt::black);
        for (int f = 0; f < frames.size(); ++f)
            QVERIFY2(MeanDifference(frames[f], black) > 2,
                qPrintable(QString("frame %1 is dark").arg(f)));
    }
};

BV_TEST_MAIN(TestEffectGifs)
#include "tst_effectgifs.moc"
