// A preview's place in the frames: resuming, restarting and stepping, with one frame only and
// with a recomputation that leaves fewer frames than the preview stood on.

#include "common/bvtest.h"
#include "effects/effectgenerator.h"
#include "effects/framecursor.h"
#include "effects/gradienteffect.h"
#include "effects/trichroeffect.h"

#include <memory>

class TestFrameCursor : public QObject
{
    Q_OBJECT

private slots:
    void startResumesOnlyWhereBothFramesRemain_data()
    {
        QTest::addColumn<int>("stoodAt"); // ticks of one period before stopping
        QTest::addColumn<int>("oldFrames");
        QTest::addColumn<int>("newFrames");
        QTest::addColumn<bool>("restart");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("next");
        QTest::newRow("resume") << 2 << 10 << 10 << false << 2 << 3;
        QTest::newRow("restart") << 2 << 10 << 10 << true << 0 << 1;
        QTest::newRow("shorter, still covered") << 2 << 10 << 4 << false << 2 << 3;
        // The last frame fades toward frame 0: next is in range, current is not.
        QTest::newRow("shrunk under the last frame") << 9 << 10 << 5 << false << 0 << 1;
        QTest::newRow("shrunk under the next frame") << 3 << 10 << 4 << false << 0 << 1;
        QTest::newRow("one frame") << 0 << 1 << 1 << true << 0 << 0;
        QTest::newRow("down to one frame") << 2 << 10 << 1 << false << 0 << 0;
        QTest::newRow("no frames") << 2 << 10 << 0 << false << 0 << 0;
    }
    void startResumesOnlyWhereBothFramesRemain()
    {
        QFETCH(int, stoodAt);
        QFETCH(int, oldFrames);
        QFETCH(int, newFrames);
        QFETCH(bool, restart);

        CFrameCursor cursor;
        cursor.Start(true, oldFrames);
        for (int i = 0; i < stoodAt; ++i)
            cursor.Tick(120, 120, oldFrames);
        cursor.Stop();
        cursor.Start(restart, newFrames);
        QVERIFY(cursor.Running());
        QTEST(cursor.Current(), "current");
        QTEST(cursor.Next(), "next");
    }

    void aTickMovesAtMostOneFrame()
    {
        CFrameCursor cursor;
        QVERIFY(!cursor.Tick(40, 120, 5)); // stopped
        cursor.Start(true, 5);
        QVERIFY(cursor.Tick(40, 120, 5));
        QCOMPARE(cursor.Current(), 0);
        QCOMPARE(cursor.Fraction(120), 1.0f / 3.0f);
        cursor.Tick(40, 120, 5);
        cursor.Tick(40, 120, 5);
        QCOMPARE(cursor.Current(), 1);
        QCOMPARE(cursor.Elapsed(), 0);
        cursor.Tick(1000, 120, 5);
        QCOMPARE(cursor.Current(), 2);
        QCOMPARE(cursor.Next(), 3);
        QCOMPARE(cursor.Elapsed(), 0);
        // The last frame fades toward the first.
        cursor.Tick(120, 120, 5);
        cursor.Tick(120, 120, 5);
        QCOMPARE(cursor.Current(), 4);
        QCOMPARE(cursor.Next(), 0);
        // No period: a frame per tick, no fade.
        cursor.Tick(40, 0, 5);
        QCOMPARE(cursor.Current(), 0);
        QCOMPARE(cursor.Fraction(0), 0.0f);
        QVERIFY(!cursor.Tick(40, 120, 0));
    }

    // A static gradient has one frame: the preview holds it and reads nothing past it.
    void oneFrameHoldsItsFrame()
    {
        CEffectGenerator generator;
        generator.SetTrackCount(3);
        CGradientEffect* effect = generator.SetEffect(
            std::make_unique<CGradientEffect>(3, false, false, false, 10000), 1);
        QVERIFY(effect);
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 1);
        const CByteTrack& red = generator.ColorTrackList()[2].output[RgbwRed];
        QCOMPARE(red.size(), size_t(1));

        CFrameCursor cursor;
        cursor.Start(false, generator.FrameCount());
        for (int tick = 0; tick < 10; ++tick) {
            QVERIFY(cursor.Tick(40, 120, generator.FrameCount()));
            QCOMPARE(cursor.Current(), 0);
            QCOMPARE(cursor.Next(), 0);
            QCOMPARE(cursor.Blend(red, cursor.Fraction(120)), red[0]);
        }
    }

    // The sequencer loses its come-back while the preview stands in the part that went: the
    // preview starts again, and a running one reading the new tracks stays inside them.
    void shrunkEffectIsNeverReadPastItsFrames()
    {
        CEffectGenerator generator;
        generator.SetTrackCount(8);
        CTrichroEffect* effect
            = generator.SetEffect(std::make_unique<CTrichroEffect>(8, 120, false, false, false), 1);
        effect->mode = CTrichroEffect::Wave;
        effect->loop = 1;
        generator.Compute();
        const int longCount = generator.FrameCount();
        QCOMPARE(longCount, 20);

        CFrameCursor cursor;
        cursor.Start(true, longCount);
        while (cursor.Current() != longCount - 1)
            cursor.Tick(120, 120, longCount);
        cursor.Stop();
        effect->loop = 0;
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 10);
        cursor.Start(false, generator.FrameCount());
        QCOMPARE(cursor.Current(), 0);

        // Recomputed under a running preview, without the stop an editor makes.
        effect->loop = 1;
        generator.Compute();
        CFrameCursor running;
        running.Start(true, generator.FrameCount());
        while (running.Current() != 18)
            running.Tick(120, 120, generator.FrameCount());
        effect->loop = 0;
        generator.Compute();
        running.Tick(40, 120, generator.FrameCount());
        QVERIFY(running.Current() < generator.FrameCount());
        QVERIFY(running.Next() < generator.FrameCount());
        const CByteTrack& green = generator.ColorTrackList()[0].output[RgbwGreen];
        const float f = running.Fraction(120);
        QCOMPARE(running.Blend(green, f),
            quint8(
                green[size_t(running.Current())] * (1.0f - f) + green[size_t(running.Next())] * f));
    }

    void blendReadsMissingFramesAsDark()
    {
        CFrameCursor cursor;
        cursor.Start(true, 4);
        cursor.Tick(60, 120, 4);
        const CByteTrack twoFrames { 200, 100 };
        QCOMPARE(cursor.Blend(twoFrames, 0.5f), quint8(150));
        QCOMPARE(cursor.Blend(CByteTrack(), 0.5f), quint8(0));
        cursor.Tick(60, 120, 4);
        cursor.Tick(60, 120, 4); // current 1, next 2
        QCOMPARE(cursor.Blend(twoFrames, 0.5f), quint8(50));
    }
};

BV_TEST_MAIN(TestFrameCursor)
#include "tst_framecursor.moc"
