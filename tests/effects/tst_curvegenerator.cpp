/*
 * Checks the sample curves of one generator, and the effect record that holds a curve's settings,
 * steps and playback plan. The generator tests bind a rig's sample buffer, pass shape, amplitude,
 * phase, offset and ratio, and compare exact sample values, so a change of rounding shows at once.
 * The ratio goes in by reference and comes back adjusted, and the generator remembers the ratio it
 * left, so runs on one rig depend on those before them. The effect tests build their own object
 * and look at its defaults, step times and planned fades.
 */
#include "common/bvtest.h"
#include "effects/curveeffect.h"
#include "effects/curvegenerator.h"

#include <algorithm>
#include <cmath>

namespace {

// One generator filling one row, as the effect generator drives it.
struct CCurveRig
{
    // The generator writes through a plain pointer into the rig's own buffer, so a copied rig
    // would still write into the samples of the first.
    CCurveRig() { generator.samples = samples.data(); }
    bool Run(int shape, float& ratio, int amplitude = 255, int phase = 0, int offset = 127)
    {
        return generator.Generate(shape, amplitude, phase, offset, ratio);
    }
    quint32 Min() const { return *std::min_element(samples.cbegin(), samples.cend()); }
    quint32 Max() const { return *std::max_element(samples.cbegin(), samples.cend()); }

    CCurveGenerator generator;
    CCurveSamples samples {};
};

} // namespace

class TestCurveGenerator : public QObject
{
    Q_OBJECT

private slots:
    void defaultSineClosesItsCycle()
    {
        CCurveRig rig;
        float ratio = 5.0f;
        QVERIFY(rig.Run(CCurveParams::Sine, ratio));
        // One cycle spans the 199 intervals from sample 0 to 199 when the ratio is 1000 / 199,
        // about 5.0251; the search stops just past it, where the last sample equals the first.
        QCOMPARE(ratio, 5.025134f);
        QCOMPARE(rig.samples[0], 32112u);
        QCOMPARE(rig.samples[1], 33146u);
        QCOMPARE(rig.samples[2], 34179u);
        QCOMPARE(rig.samples[198], 31077u);
        QCOMPARE(rig.samples[199], 32112u);
        // The swing is 32766 to either side of 32112: the crest is 64878, and the trough would
        // fall to -654, so it is held at 0 rather than wrapped.
        QCOMPARE(rig.Min(), 0u);
        QCOMPARE(rig.Max(), 64878u);
    }

    void sineCentredByOffset()
    {
        CCurveRig rig;
        float ratio = 5.0f;
        rig.Run(CCurveParams::Sine, ratio, 255, 0, 128);
        // Offset 128 is 50 whole percent of 255 where 127 gives only 49, which lifts the centre by
        // one percent of 65535, from 32112 to 32767.
        QCOMPARE(rig.samples[0], 32767u);
        QCOMPARE(rig.Min(), 0u);
        QCOMPARE(rig.Max(), 65533u);
    }

    void sineSearch_data()
    {
        QTest::addColumn<float>("ratio");
        QTest::addColumn<int>("phase");
        QTest::addColumn<float>("closed");
        // Cycles across the samples are ratio * 199 / 1000: 10.050259 gives 2.0, 2.512541 gives
        // 0.5 and 80.401985 gives 16.0. Half a cycle is enough at phase 0, since the sine is back
        // on its centre there.
        QTest::newRow("10 to two cycles") << 10.0f << 0 << 10.050259f;
        QTest::newRow("1 to a half cycle") << 1.0f << 0 << 2.512541f;
        QTest::newRow("77 with phase 37, the longest search") << 77.0f << 37 << 80.401985f;
    }
    void sineSearch()
    {
        QFETCH(float, ratio);
        QFETCH(int, phase);
        QFETCH(float, closed);
        CCurveRig rig;
        rig.Run(CCurveParams::Sine, ratio, 255, phase);
        QCOMPARE(ratio, closed);
        QCOMPARE(rig.samples[199], rig.samples[0]);
    }

    // The search nudges by 0.00001; from 256 on a float cannot hold the nudge, and the
    // search must still end with the ratio it had.
    void sineSearchEndsWhereFloatsCannotCreep()
    {
        // At 300 neighbouring floats lie about 0.00003 apart, so adding 0.00001 rounds back to
        // 300. The run still succeeds, with the cycle left open.
        CCurveRig rig;
        float ratio = 300.0f;
        QVERIFY(rig.Run(CCurveParams::Sine, ratio));
        QCOMPARE(ratio, 300.0f);
    }

    void squareAdjustment_data()
    {
        QTest::addColumn<float>("ratio");
        QTest::addColumn<float>("adjusted");
        // The pairs fit a half period of 800 / ratio samples, cut to a whole number, whose double
        // must divide 200. From 17 the ratio climbs by 1 until 800 / 31 gives 25, and 200 holds
        // four periods of 50; at 30 the half period is 26, which does not fit.
        const QList<QPair<int, int>> table = { { 1, 8 }, { 8, 8 }, { 9, 16 }, { 16, 16 },
            { 17, 31 }, { 31, 31 }, { 32, 32 }, { 33, 39 }, { 39, 39 }, { 40, 40 }, { 41, 73 },
            { 73, 73 }, { 74, 74 }, { 80, 80 }, { 81, 134 }, { 100, 134 } };
        for (const auto& [from, to] : table)
            QTest::addRow("%d ends at %d", from, to) << float(from) << float(to);
    }
    void squareAdjustment()
    {
        QFETCH(float, ratio);
        QFETCH(float, adjusted);
        for (int shape : { int(CCurveParams::Square), int(CCurveParams::Triangle) }) {
            CCurveRig rig;
            float r = ratio;
            QVERIFY(rig.Run(shape, r));
            QCOMPARE(r, adjusted);
        }
    }

    void squareSamples()
    {
        CCurveRig rig;
        float ratio = 5.0f;
        QVERIFY(rig.Run(CCurveParams::Square, ratio));
        QCOMPARE(ratio, 8.0f);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(rig.samples[i], 0u);
        for (int i = 100; i < 200; ++i)
            QCOMPARE(rig.samples[i], 64880u);
        // Each unit of phase shifts the wave by two samples.
        QVERIFY(rig.Run(CCurveParams::Square, ratio, 255, 10));
        QCOMPARE(rig.samples[79], 0u);
        QCOMPARE(rig.samples[80], 64880u);
    }

    void triangleSamples()
    {
        CCurveRig rig;
        float ratio = 5.0f;
        QVERIFY(rig.Run(CCurveParams::Triangle, ratio, 255, 0, 128));
        QCOMPARE(ratio, 8.0f);
        const QList<quint32> got = { rig.samples[0], rig.samples[1], rig.samples[2],
            rig.samples[99], rig.samples[100], rig.samples[199] };
        // A half period is 100 samples, so each step climbs 655.35, cut to a whole number: 0, 655,
        // 1310, and 99 * 655.35 = 64879 at the top. The fall mirrors the rise, so samples 99 and
        // 100 are equal.
        QCOMPARE(got, QList<quint32>({ 0, 655, 1310, 64879, 64879, 0 }));
    }

    void pulseStaysUnderItsEnvelope()
    {
        CCurveRig rig;
        float ratio = 5.0f;
        QVERIFY(rig.Run(CCurveParams::Pulse, ratio));
        QCOMPARE(ratio, 5.0f); // never adjusted
        QCOMPARE(rig.samples[0], 32112u);
        QCOMPARE(rig.Min(), 1984u);
        QCOMPARE(rig.Max(), 62239u);
    }

    void flatAndUnknownShapes_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("amplitude");
        QTest::addColumn<int>("offset");
        QTest::addColumn<quint32>("level");
        QTest::newRow("sine without amplitude sits on its centre") << 0 << 5 << 127 << 32112u;
        // Offset 200 is 78 whole percent, 28 above the middle: 28 * 655.35 gives 18349. Square and
        // triangle start from this base, while sine and pulse rest on their centre.
        QTest::newRow("square without amplitude on its base") << 1 << 0 << 200 << 18349u;
        QTest::newRow("triangle without amplitude on its base") << 2 << 0 << 200 << 18349u;
        QTest::newRow("pulse without amplitude") << 3 << 0 << 127 << 32112u;
        QTest::newRow("unknown shape gives zeros") << 7 << 255 << 127 << 0u;
    }
    void flatAndUnknownShapes()
    {
        QFETCH(int, shape);
        QFETCH(int, amplitude);
        QFETCH(int, offset);
        QFETCH(quint32, level);
        CCurveRig rig;
        // Filled with a value no row expects, so samples the generator left alone would show.
        rig.samples.fill(777);
        float ratio = 5.0f;
        QVERIFY(rig.Run(shape, ratio, amplitude, 0, offset));
        QCOMPARE(rig.Min(), level);
        QCOMPARE(rig.Max(), level);
    }

    // A ratio that gives no period is refused, the samples kept: no division by a zero period
    // and no search without an end.
    void ratiosWithoutPeriodRefused_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<float>("ratio");
        QTest::newRow("square above 800") << 1 << 900.0f;
        QTest::newRow("triangle above 800") << 2 << 801.0f;
        QTest::newRow("square of ratio 0") << 1 << 0.0f;
        QTest::newRow("negative triangle") << 2 << -4.0f;
        QTest::newRow("sine of no number") << 0 << float(NAN);
        QTest::newRow("square of infinity") << 1 << float(INFINITY);
    }
    void ratiosWithoutPeriodRefused()
    {
        QFETCH(int, shape);
        QFETCH(float, ratio);
        CCurveRig rig;
        rig.samples.fill(1234);
        QVERIFY(!rig.Run(shape, ratio));
        QCOMPARE(rig.Min(), 1234u);
        QCOMPARE(rig.Max(), 1234u);
        CCurveGenerator unbound;
        float r = 5.0f;
        QVERIFY(!unbound.Generate(0, 255, 0, 127, r));
    }

    // The search runs only for a new ratio or a new shape: the same adjusted ratio again
    // keeps it, another shape adjusts afresh from it.
    void adjustmentRunsOncePerRatio()
    {
        CCurveRig rig;
        float ratio = 5.0f;
        rig.Run(CCurveParams::Sine, ratio);
        QCOMPARE(ratio, 5.025134f);
        rig.Run(CCurveParams::Sine, ratio, 300, 40);
        QCOMPARE(ratio, 5.025134f);
        // A row whose ratio is the one left by the row before is taken as it is, even where
        // its cycle does not close.
        rig.generator.lastRatio = 7.0f;
        float seven = 7.0f;
        rig.Run(CCurveParams::Sine, seven);
        QCOMPARE(seven, 7.0f);
        QVERIFY(rig.samples[199] != rig.samples[0]);
        rig.Run(CCurveParams::Square, ratio);
        // From 5.025134 the ratio climbs in whole steps. 8.025134 gives a half period of 99, whose
        // double does not divide 200; the first that fits is 25, reached at 31.025134.
        QCOMPARE(ratio, 31.025134f);
    }

    void newEffect()
    {
        CCurveEffect effect(6, false, 3, 10000);
        QCOMPARE(effect.type, int(CEffect::Curve));
        QCOMPARE(effect.count, 6);
        QCOMPARE(int(effect.rows.size()), 3);
        QCOMPARE(int(effect.samples.size()), 3);
        QCOMPARE(effect.checked, QList<bool>({ false, false, false }));
        QCOMPARE(effect.steps, 50);
        QCOMPARE(effect.stepTime, 200.0f);
        const CCurveParams& row = *effect.rows[1];
        QCOMPARE(QList<int>({ row.shape, row.phasing, row.direction, row.amplitude, row.phase,
                     row.offset, int(row.fine) }),
            QList<int>({ 0, 0, 0, 255, 0, 127, 0 }));
        QCOMPARE(row.ratio, 5.0f);
        QCOMPARE(effect.samples[2]->at(199), 0u);
    }

    void precision_data()
    {
        QTest::addColumn<int>("precision");
        QTest::addColumn<int>("steps");
        QTest::addColumn<float>("stepTime");
        QTest::newRow("1") << 1 << 25 << 400.0f;
        QTest::newRow("2") << 2 << 50 << 200.0f;
        QTest::newRow("3") << 3 << 100 << 100.0f;
        QTest::newRow("4") << 4 << 200 << 50.0f;
        QTest::newRow("0 counts as the finest") << 0 << 200 << 50.0f;
        QTest::newRow("5 counts as the finest") << 5 << 200 << 50.0f;
    }
    void precision()
    {
        QFETCH(int, precision);
        QFETCH(int, steps);
        QFETCH(float, stepTime);
        CCurveEffect effect(1, false, 1, 10000);
        effect.SetPrecision(precision);
        QCOMPARE(effect.steps, steps);
        QCOMPARE(effect.stepTime, stepTime);
        // A new duration changes only the step time: at precision 2, 7000 ms over the kept 50
        // steps gives 140 ms.
        effect.SetDuration(7000);
        QCOMPARE(effect.steps, steps);
        QCOMPARE(effect.stepTime, 7000.0f / float(steps));
    }

    void planSteps_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<float>("stepTime");
        QTest::addColumn<QList<int>>("plan"); // fade, sample, fade, sample, ...
        // Fades are multiples of 40 ms. Eight steps lie 200 / 8 = 25 samples apart; four of 10 ms
        // make one fade, which takes the sample of the fourth, 3 * 25 = 75.
        QTest::newRow("short steps carried into the next")
            << 8 << 10.0f << QList<int>({ 40, 75, 40, 175 });
        // 60 ms gives a fade of 40 and leaves 20, which the next step adds to its own 60 for a
        // fade of 80.
        QTest::newRow("a step of 60 ms gives 40 and 80")
            << 4 << 60.0f << QList<int>({ 40, 0, 80, 50, 40, 100, 80, 150 });
        QTest::newRow("no time, no step") << 50 << 0.0f << QList<int>();
        QTest::newRow("no steps") << 0 << 200.0f << QList<int>();
    }
    void planSteps()
    {
        QFETCH(int, steps);
        QFETCH(float, stepTime);
        QFETCH(QList<int>, plan);
        CCurveEffect effect(1, false, 1, 10000);
        effect.steps = steps;
        effect.stepTime = stepTime;
        QList<int> got;
        for (const CCurveStep& step : effect.PlanSteps())
            got << step.fade << step.sample;
        QCOMPARE(got, plan);
    }
};

BV_TEST_MAIN(TestCurveGenerator)
#include "tst_curvegenerator.moc"
