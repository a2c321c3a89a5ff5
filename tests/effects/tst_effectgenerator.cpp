// The effect generator: binding an effect to the tracks, the intensity step, the gradient and
// sequencer computations, and tracks that change size under a preview.

#include "common/bvtest.h"
#include "effects/effectgenerator.h"
#include "effects/framecursor.h"
#include "effects/gradienteffect.h"
#include "effects/matrixeffects.h"
#include "effects/trichroeffect.h"
#include "profiles/patchfixture.h"

#include <memory>

// Lets QVariant carry the QList<Rgbw> columns of the gradient test. The macro specialises a global
// Qt template, so it has to stand outside the namespaces and before the first use of the type.
Q_DECLARE_METATYPE(Rgbw)

namespace {

// A colour effect that counts how many of its kind are alive, to see who deletes it.
class CCountedEffect : public CColorEffect
{
public:
    // Gradient here is the kind code inherited from CEffect, not the helper function of the same
    // name further down.
    explicit CCountedEffect(int count)
        : CColorEffect(count, Gradient, false, false, false)
    {
        ++alive;
    }
    ~CCountedEffect() override { --alive; }
    static int alive;
};
// Shared by the whole program and not reset between tests, so a test that counts must leave it at
// 0 for the next.
int CCountedEffect::alive = 0;

// Makes a static gradient; the test that needs a dynamic one switches it on after binding. Without
// white the white bytes stay 0 whatever the pegs hold.
std::unique_ptr<CGradientEffect> Gradient(int count, bool white = true)
{
    return std::make_unique<CGradientEffect>(count, false, white, false, 1000);
}

// One static gradient peg: every computed byte of every track is v (white included).
CGradientEffect* BindFlat(CEffectGenerator& generator, int count, int v)
{
    // The track count comes first: SetEffect refuses an effect made for another number of tracks.
    generator.SetTrackCount(count);
    // The generator owns the effect from here; the pointer that comes back is for changing its
    // settings, and dies with the next binding, Clear or the generator.
    CGradientEffect* effect = generator.SetEffect(Gradient(count), CEffectGenerator::ColorTracks);
    effect->pegs = { MakeRgbw(v, v, v, v) };
    effect->positions = { 0.0 };
    // Compute fills the computed bytes and also runs the intensity step, so the output bytes are
    // ready as well.
    generator.Compute();
    return effect;
}

// Gathers one pixel from four separate arrays: the output is kept by colour channel first and by
// frame second. Track and frame are not checked here, so the caller must have computed that frame
// before.
Rgbw OutputAt(const CEffectGenerator& generator, int track, int frame)
{
    const CEffectTrack& t = generator.ColorTrackList()[size_t(track)];
    return { t.output[0][size_t(frame)], t.output[1][size_t(frame)], t.output[2][size_t(frame)],
        t.output[3][size_t(frame)] };
}

// Every array of every colour track holds exactly the frame count.
bool TracksHoldFrameCount(const CEffectGenerator& generator)
{
    // Checks computed and output alike, since the tests use one frame index on both. Without
    // colour tracks the loop does not run and the answer is true, so it proves something only when
    // tracks are bound.
    for (const CEffectTrack& track : generator.ColorTrackList()) {
        for (int c = 0; c < 4; ++c) {
            if (track.computed[size_t(c)].size() != size_t(generator.FrameCount())
                || track.output[size_t(c)].size() != size_t(generator.FrameCount()))
                return false;
        }
    }
    return true;
}

} // namespace

// The tests that compute follow one order: set the track count, bind an effect made for that
// count, change its settings through the returned pointer, compute, then read frames and tracks.
// Settings changed after Compute show in the tracks only once Compute or ApplyIntensity runs
// again.
class TestEffectGenerator : public QObject
{
    Q_OBJECT

private slots:
    void kindsCarryTheirCodesAndCounts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expectedType");
        QTest::addColumn<int>("expectedCount");
        QTest::newRow("gradient") << int(CEffect::Gradient) << 5 << 1 << 5;
        QTest::newRow("sequencer") << int(CEffect::Sequencer) << 7 << 2 << 7;
        // Matrix kinds are given no count: theirs comes from the grid, 3 * 4 = 12. The expected
        // codes are plain numbers, so renumbering the kinds fails here.
        QTest::newRow("matrix 3 x 4") << int(CEffect::MatrixAnim) << 0 << 10 << 12;
        QTest::newRow("gif") << int(CEffect::MatrixGif) << 0 << 11 << 12;
        QTest::newRow("media") << int(CEffect::MatrixMedia) << 0 << 12 << 12;
        QTest::newRow("text") << int(CEffect::MatrixText) << 0 << 13 << 12;
    }
    void kindsCarryTheirCodesAndCounts()
    {
        QFETCH(int, type);
        QFETCH(int, count);
        QFETCH(int, expectedType);
        QFETCH(int, expectedCount);

        std::unique_ptr<CColorEffect> effect;
        switch (type) {
        case CEffect::Gradient:
            effect = std::make_unique<CGradientEffect>(count, true, false, false, 10000);
            break;
        case CEffect::Sequencer:
            effect = std::make_unique<CTrichroEffect>(count, 120, true, false, false);
            break;
        case CEffect::MatrixAnim:
            effect = std::make_unique<CMatrixAnimEffect>(3, 4, 120, true, false, false);
            break;
        case CEffect::MatrixGif:
            effect = std::make_unique<CMatrixGifEffect>(3, 4, 120, true, false, false);
            break;
        case CEffect::MatrixMedia:
            effect = std::make_unique<CMatrixMediaEffect>(3, 4, 120, true, false, false);
            break;
        default:
            effect = std::make_unique<CMatrixTextEffect>(3, 4, 120, true, false, false, "Hi",
                QFont("Arial", 8), 0, 0, 0, MakeRgbw(255, 255, 255), Rgbw {});
            break;
        }
        QCOMPARE(effect->type, expectedType);
        QCOMPARE(effect->count, expectedCount);
        QCOMPARE(effect->intensity, 100);
        QCOMPARE(effect->saturation, 0);
        QCOMPARE(effect->cmy, quint8(1));
        QCOMPARE(effect->sixteenBit, quint8(0));
        QCOMPARE(CEffect::IsMatrixType(effect->type), expectedType >= 10);
    }

    void sequencerAndMatrixStartFromOnePalette()
    {
        const CTrichroEffect sequencer(4, 120, false, false, false);
        const CMatrixAnimEffect matrix(2, 2, 120, false, false, false);
        QCOMPARE(sequencer.colors.size(), 10);
        QCOMPARE(matrix.colors, sequencer.colors);
        QCOMPARE(sequencer.colors[0], MakeRgbw(0, 57, 229));
        QCOMPARE(sequencer.colors[2], sequencer.colors[8]);
        QCOMPARE(sequencer.colors[9], MakeRgbw(76, 121, 254));
        const CGradientEffect gradient(4, false, false, false, 10000);
        // A new gradient has as many positions as pegs, one at each end, so it can be computed
        // before anything is edited.
        QCOMPARE(gradient.pegs, QList<Rgbw>({ MakeRgbw(0, 0, 0), MakeRgbw(255, 255, 255) }));
        QCOMPARE(gradient.positions, QList<double>({ 0.0, 1.0 }));
    }

    // An effect for another number of tracks is refused and deleted; the bound one stays.
    void setEffectRefusesACountMismatch()
    {
        CEffectGenerator generator;
        generator.SetTrackCount(4);
        CCountedEffect* bound = generator.SetEffect(
            std::make_unique<CCountedEffect>(4), CEffectGenerator::ColorTracks);
        QVERIFY(bound);
        QCOMPARE(CCountedEffect::alive, 1);

        // The refused effect was moved into the call, so its destruction there is what keeps the
        // count at 1.
        QCOMPARE(generator.SetEffect(std::make_unique<CCountedEffect>(3), 1), nullptr);
        QCOMPARE(CCountedEffect::alive, 1);
        QCOMPARE(generator.Effect(), bound);
        QCOMPARE(generator.ColorTrackList().size(), size_t(4));
        QCOMPARE(generator.SetEffect(std::unique_ptr<CCountedEffect>(), 1), nullptr);
        QCOMPARE(generator.Effect(), bound);

        // Binding another effect, clearing and destroying each delete the bound one.
        generator.SetEffect(std::make_unique<CCountedEffect>(4), 1);
        // Only the new effect is left alive; bound points at a deleted object from here on and
        // must not be used.
        QCOMPARE(CCountedEffect::alive, 1);
        generator.Clear();
        QCOMPARE(CCountedEffect::alive, 0);
        QVERIFY(!generator.Effect());
        {
            CEffectGenerator owner;
            owner.SetTrackCount(2);
            owner.SetEffect(std::make_unique<CCountedEffect>(2), 1);
            QCOMPARE(CCountedEffect::alive, 1);
        }
        QCOMPARE(CCountedEffect::alive, 0);
    }

    void tracksDriveTheirTargets()
    {
        // The fixtures are declared before the generator, so they outlive the plain pointers its
        // tracks keep.
        CPatchFixture first(0, 0);
        CPatchFixture second(10, 1);
        CEffectGenerator generator;
        // Four tracks make 0 to 3 the valid indexes; both neighbours, -1 and 4, are refused below.
        generator.SetTrackCount(4);
        QVERIFY(generator.SetTrackTarget(0, &first, -1));
        QVERIFY(generator.SetTrackTarget(3, &second, 2));
        // Cells off the grid name tracks that do not exist.
        QVERIFY(!generator.SetTrackTarget(4, &second, 0));
        QVERIFY(!generator.SetTrackTarget(-1, &second, 0));

        generator.SetEffect(std::make_unique<CTrichroEffect>(4, 120, false, false, false),
            CEffectGenerator::ColorTracks);
        // Kept as a reference so that the last check sees the target set after binding.
        const std::vector<CEffectTrack>& tracks = generator.ColorTrackList();
        QCOMPARE(tracks.size(), size_t(4));
        QCOMPARE(tracks[0].fixture, &first);
        QCOMPARE(tracks[0].beam, -1);
        QCOMPARE(tracks[1].fixture, nullptr);
        QCOMPARE(tracks[1].beam, -1);
        QCOMPARE(tracks[3].fixture, &second);
        QCOMPARE(tracks[3].beam, 2);
        QVERIFY(generator.PositionTrackList().empty());
        QVERIFY(generator.CurveTrackList().empty());
        // A target set while bound reaches the track too.
        QVERIFY(generator.SetTrackTarget(1, &second, 0));
        QCOMPARE(tracks[1].fixture, &second);
    }

    void theKindChoosesTheTrackList_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("curve");
        QTest::newRow("colour") << 1 << 3 << 0 << 0;
        QTest::newRow("position") << 2 << 0 << 3 << 0;
        QTest::newRow("curve, as the curve editor passes it") << 0 << 0 << 0 << 3;
        QTest::newRow("any other value is curve") << 7 << 0 << 0 << 3;
    }
    void theKindChoosesTheTrackList()
    {
        QFETCH(int, kind);
        CEffectGenerator generator;
        generator.SetTrackCount(3);
        // The effect type is the same in each row, so the list can only depend on the kind passed
        // to SetEffect.
        generator.SetEffect(std::make_unique<CEffect>(3, CEffect::PanTilt), kind);
        QTEST(int(generator.ColorTrackList().size()), "colour");
        QTEST(int(generator.PositionTrackList().size()), "position");
        QTEST(int(generator.CurveTrackList().size()), "curve");
        generator.Clear();
        QVERIFY(generator.ColorTrackList().empty() && generator.PositionTrackList().empty()
            && generator.CurveTrackList().empty());
    }

    void matrixKindsBringTheirGrid()
    {
        CEffectGenerator generator;
        // 2 rows of 3 columns need 6 tracks; rows, columns and white then come from the effect,
        // not from the caller.
        generator.SetTrackCount(6);
        QVERIFY(generator.SetEffect(
            std::make_unique<CMatrixAnimEffect>(2, 3, 120, false, true, false), 1));
        QCOMPARE(generator.Rows(), 2);
        QCOMPARE(generator.Columns(), 3);
        QVERIFY(generator.White());
        // The count has to shrink first, or the 1 by 1 effect would be refused against 6 tracks.
        generator.SetTrackCount(1);
        QVERIFY(generator.SetEffect(
            std::make_unique<CMatrixGifEffect>(1, 1, 120, false, false, false), 1));
        QCOMPARE(generator.ColorTrackList().size(), size_t(1));
        QVERIFY(!generator.White());
    }

    void unknownCodesComputeNothing()
    {
        CEffectGenerator generator;
        generator.SetTrackCount(2);
        // Binding accepts these codes because the track count matches; computing them makes no
        // frames, so the count stays at the 0 a new generator starts with.
        for (int type = 5; type <= 9; ++type) {
            QVERIFY(generator.SetEffect(std::make_unique<CEffect>(2, type), 1));
            generator.Compute();
            generator.ApplyIntensity();
            QCOMPARE(generator.FrameCount(), 0);
        }
    }

    void applyIntensity_data()
    {
        QTest::addColumn<int>("intensity");
        QTest::addColumn<int>("saturation");
        QTest::addColumn<int>("computed");
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("white");
        QTest::newRow("unchanged") << 100 << 0 << 200 << 200 << 200;
        QTest::newRow("half") << 50 << 0 << 200 << 100 << 100;
        // 200 * 1.5 would be 300, so the colours stop at 255; white takes intensity only and stays
        // at 200.
        QTest::newRow("saturation held at 255") << 100 << 50 << 200 << 255 << 200;
        // Intensity gives 200 * 0.33 = 66, which is the white; saturation raises the colours to 66
        // * 1.2 = 79.2, cut to 79.
        QTest::newRow("both") << 33 << 20 << 200 << 79 << 66;
        // 0.29 in single precision times 100 rounds to 29; in double it stays below.
        QTest::newRow("single precision") << 29 << 0 << 100 << 29 << 29;
        QTest::newRow("above 100 never wraps") << 150 << 0 << 200 << 255 << 255;
        QTest::newRow("below 0 is dark") << -20 << 0 << 200 << 0 << 0;
    }
    void applyIntensity()
    {
        QFETCH(int, intensity);
        QFETCH(int, saturation);
        QFETCH(int, computed);
        QFETCH(int, colour);
        QFETCH(int, white);

        CEffectGenerator generator;
        CGradientEffect* effect = BindFlat(generator, 3, computed);
        effect->intensity = intensity;
        effect->saturation = saturation;
        // Runs the intensity step alone. It starts again from the computed bytes, which the last
        // check finds unchanged, so repeated changes of intensity do not build up on one another.
        generator.ApplyIntensity();
        for (int j = 0; j < 3; ++j) {
            QCOMPARE(OutputAt(generator, j, 0), MakeRgbw(colour, colour, colour, white));
            QCOMPARE(generator.ColorTrackList()[size_t(j)].computed[RgbwRed][0], quint8(computed));
        }
    }

    // Without a white channel in the selection, the white tracks stay dark.
    void whiteIsComputedOnlyForWhiteSelections()
    {
        CEffectGenerator generator;
        generator.SetTrackCount(2);
        CGradientEffect* effect = generator.SetEffect(Gradient(2, false), 1);
        // The peg carries a white of 40 on purpose, to show that neither the computed nor the
        // output white picks it up. The colours are halved to 5, 10 and 15.
        effect->pegs = { MakeRgbw(10, 20, 30, 40) };
        effect->positions = { 0.0 };
        effect->intensity = 50;
        generator.Compute();
        QCOMPARE(OutputAt(generator, 1, 0), MakeRgbw(5, 10, 15, 0));
        QCOMPARE(generator.ColorTrackList()[1].computed[RgbwWhite][0], quint8(0));
    }

    void dynamicGradientStepTimes_data()
    {
        QTest::addColumn<QList<double>>("positions");
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("stepTimes");
        // Step times are multiples of 40 ms and the first is 40. Half of 1000 ms is 500, cut to
        // 480; the 20 left over go to the next step, 500 + 20 = 520.
        QTest::newRow("three pegs over 1000 ms")
            << QList<double> { 0, 0.5, 1 } << 1000 << QList<int> { 40, 480, 520 };
        // 250 ms is cut to 240, and the 10 left over make the next 750 into 760.
        QTest::newRow("uneven") << QList<double> { 0, 0.25, 1 } << 1000
                                << QList<int> { 40, 240, 760 };
        QTest::newRow("two pegs over 10 s")
            << QList<double> { 0, 1 } << 10000 << QList<int> { 40, 10000 };
        QTest::newRow("two pegs at one place")
            << QList<double> { 0, 0, 1 } << 1000 << QList<int> { 40, 0, 1000 };
        QTest::newRow("no time") << QList<double> { 0, 0.5, 1 } << 0 << QList<int> { 40, 0, 0 };
    }
    void dynamicGradientStepTimes()
    {
        QFETCH(QList<double>, positions);
        QFETCH(int, total);
        QFETCH(QList<int>, stepTimes);

        CEffectGenerator generator;
        generator.SetTrackCount(2);
        CGradientEffect* effect = generator.SetEffect(Gradient(2), 1);
        effect->dynamic = 1;
        effect->totalTime = total;
        effect->positions = positions;
        effect->pegs.clear();
        // Colours that differ from peg to peg, so a frame showing the wrong peg is noticed; peg 2,
        // for one, is 100, 155, 2, 9. With at most three pegs in a row, k * 50 stays within a
        // byte.
        for (int k = 0; k < positions.size(); ++k)
            effect->pegs << MakeRgbw(k * 50, 255 - k * 50, k, 9);
        effect->stepTimes = { 7, 7, 7, 7, 7 }; // from an earlier computation: overwritten
        generator.Compute();

        // Only as many entries as there are pegs are compared: the list starts with five, and what
        // becomes of the tail is left open.
        QCOMPARE(effect->stepTimes.mid(0, positions.size()), stepTimes);
        // Frame k shows peg k on every track.
        QCOMPARE(generator.FrameCount(), int(positions.size()));
        for (int k = 0; k < positions.size(); ++k) {
            for (int j = 0; j < 2; ++j)
                QCOMPARE(OutputAt(generator, j, k), effect->pegs[k]);
        }
    }

    void staticGradientSpreadsThePegs_data()
    {
        QTest::addColumn<int>("tracks");
        QTest::addColumn<QList<double>>("positions");
        QTest::addColumn<QList<Rgbw>>("pegs");
        QTest::addColumn<QList<Rgbw>>("colours");
        const Rgbw black = MakeRgbw(0, 0, 0);
        const Rgbw white = MakeRgbw(255, 255, 255);
        // Track j of N lies at j / N, so four fixtures sit at 0, 0.25, 0.5 and 0.75. 255 times
        // these, cut to whole numbers, is 0, 63, 127 and 191: the last track stops short of the
        // last peg.
        QTest::newRow("new effect on four fixtures")
            << 4 << QList<double> { 0, 1 } << QList<Rgbw> { black, white }
            << QList<Rgbw> { black, MakeRgbw(63, 63, 63), MakeRgbw(127, 127, 127),
                   MakeRgbw(191, 191, 191) };
        // Track 1 lies at 0.5, between the pegs at 0.4 and 1.0 (t = 1/6).
        QTest::newRow("the segment around the track")
            << 2 << QList<double> { 0, 0.2, 0.4, 1.0 }
            << QList<Rgbw> { MakeRgbw(9, 9, 9), MakeRgbw(1, 2, 3), MakeRgbw(0, 100, 31),
                   MakeRgbw(255, 0, 90) }
            << QList<Rgbw> { MakeRgbw(9, 9, 9), MakeRgbw(42, 83, 40) };
        const Rgbw red = MakeRgbw(255, 0, 0);
        const Rgbw green = MakeRgbw(0, 255, 0);
        const Rgbw blue = MakeRgbw(0, 0, 255);
        // Track 0 lies where both red and green are, and the later, green, wins. Track 1 at 0.5 is
        // halfway from green to blue: 127.5 is cut to 127.
        QTest::newRow("two pegs at one place take the later")
            << 2 << QList<double> { 0, 0, 1 } << QList<Rgbw> { red, green, blue }
            << QList<Rgbw> { green, MakeRgbw(0, 127, 127) };
        QTest::newRow("one peg") << 3 << QList<double> { 0 } << QList<Rgbw> { blue }
                                 << QList<Rgbw> { blue, blue, blue };
    }
    void staticGradientSpreadsThePegs()
    {
        QFETCH(int, tracks);
        QFETCH(QList<double>, positions);
        QFETCH(QList<Rgbw>, pegs);
        QFETCH(QList<Rgbw>, colours);

        CEffectGenerator generator;
        generator.SetTrackCount(tracks);
        CGradientEffect* effect = generator.SetEffect(Gradient(tracks, false), 1);
        effect->positions = positions;
        effect->pegs = pegs;
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 1);
        QVERIFY(TracksHoldFrameCount(generator));
        for (int j = 0; j < tracks; ++j)
            QCOMPARE(OutputAt(generator, j, 0), colours[j]);
    }

    void sequencerStrideAndInputs_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("stride");
        QTest::addColumn<int>("tableSize");
        QTest::addColumn<int>("tableColours");
        QTest::addColumn<int>("frames");
        // p = max(N, k) / k with k = N * 10 / S (1 below 2); Rainbow gives max(2, S * C / p).
        QTest::newRow("p 1") << 0 << 10 << 2 << 1 << 2 << 8 << 16;
        // k = 20 * 10 / 30 = 6 and p = 20 / 6 = 3, so the frames are 30 * 8 / 3 = 80.
        QTest::newRow("k 6, p 3") << 0 << 20 << 30 << 3 << 30 << 8 << 80;
        QTest::newRow("k below 2") << 0 << 3 << 30 << 3 << 30 << 8 << 80;
        // Size 0 counts as 1: k is then 100, p is 1, and 1 * 8 gives 8 frames.
        QTest::newRow("size 0") << 0 << 10 << 0 << 1 << 1 << 8 << 8;
        QTest::newRow("half wave halves the size") << 2 << 10 << 5 << 1 << 2 << 8 << 9;
        QTest::newRow("half wave, size 3") << 2 << 10 << 3 << 1 << 1 << 8 << 9;
        QTest::newRow("wagons, 16 cells") << 4 << 16 << 2 << 1 << 2 << 2 << 8;
        QTest::newRow("random") << 3 << 10 << 2 << 1 << 2 << 8 << 40;
    }
    void sequencerStrideAndInputs()
    {
        QFETCH(int, mode);
        QFETCH(int, cells);
        QFETCH(int, size);
        QFETCH(int, stride);
        QFETCH(int, tableSize);
        QFETCH(int, tableColours);
        QFETCH(int, frames);

        CEffectGenerator generator;
        generator.SetTrackCount(cells);
        CTrichroEffect* effect = generator.SetEffect(
            std::make_unique<CTrichroEffect>(cells, 120, false, false, false), 1);
        effect->mode = mode;
        effect->size = size;
        effect->fade = 0;
        if (mode == CTrichroEffect::Wagons)
            effect->colorCount = 2; // wagon length 16 / (2 * 2) = 4
        generator.Compute();
        const CStepTable& table = generator.StepTable();
        QCOMPARE(table.stride, stride);
        QCOMPARE(table.size, tableSize);
        // Wagons is checked against 4, twice the 2 colours set above; the other modes use the
        // value of their row.
        QCOMPARE(table.colorCount, mode == CTrichroEffect::Wagons ? 4 : tableColours);
        QCOMPARE(generator.FrameCount(), frames);
        QVERIFY(TracksHoldFrameCount(generator));
    }

    // Frame f of track j is cell j of step f, through the intensity step.
    void sequencerFillsTheTracksFromTheSteps()
    {
        CEffectGenerator generator;
        generator.SetTrackCount(6);
        CTrichroEffect* effect
            = generator.SetEffect(std::make_unique<CTrichroEffect>(6, 120, false, true, false), 1);
        effect->mode = CTrichroEffect::Wave;
        effect->size = 2;
        for (Rgbw& color : effect->colors)
            color[RgbwWhite] = 100;
        // Half intensity makes output differ from computed, so a mix-up of the two arrays shows.
        effect->intensity = 50;
        generator.Compute();
        const CStepTable& table = generator.StepTable();
        QCOMPARE(generator.FrameCount(), table.rowCount);
        for (int f = 0; f < table.rowCount; ++f) {
            for (int j = 0; j < 6; ++j) {
                const Rgbw cell = table.Row(f)[j];
                // The table holds one step per row with the tracks side by side; a track holds one
                // array per colour with the frames in sequence. The check turns one layout into
                // the other.
                const CEffectTrack& track = generator.ColorTrackList()[size_t(j)];
                for (int c = 0; c < 4; ++c) {
                    QCOMPARE(track.computed[size_t(c)][size_t(f)], cell[size_t(c)]);
                    // Halves are cut, not rounded: a byte of 229 gives 114.
                    QCOMPARE(track.output[size_t(c)][size_t(f)], quint8(cell[size_t(c)] / 2));
                }
            }
        }
        // An unknown mode leaves the tracks as they were.
        effect->mode = 5;
        // The known modes run from 0 to 4, so 5 computes nothing and the frame count of the
        // earlier run must survive.
        const int frames = generator.FrameCount();
        generator.Compute();
        QCOMPARE(generator.FrameCount(), frames);
    }

    void sequencerWithoutTracks()
    {
        CEffectGenerator generator;
        // An effect for 0 tracks matches a count of 0, so it is bound, not refused.
        generator.SetTrackCount(0);
        for (int mode = 0; mode <= 4; ++mode) {
            CTrichroEffect* effect = generator.SetEffect(
                std::make_unique<CTrichroEffect>(0, 120, false, true, false), 1);
            QVERIFY(effect);
            effect->mode = mode;
            // No colours, no size and no tracks at once: the stride and the wagon length divide by
            // numbers made from these, so each mode has to reach its frames without dividing by
            // zero.
            effect->colorCount = 0;
            effect->size = 0;
            generator.Compute();
            QVERIFY(generator.FrameCount() >= 2);
            QVERIFY(generator.ColorTrackList().empty());
        }
    }

    // A shorter recomputation leaves every array at the new count; frames that come back are
    // dark until computed, and the white of a selection without white stays dark.
    void tracksShrinkAndGrowWithTheFrames()
    {
        CEffectGenerator generator;
        generator.SetTrackCount(10);
        CTrichroEffect* effect = generator.SetEffect(
            std::make_unique<CTrichroEffect>(10, 120, false, false, false), 1);
        effect->mode = CTrichroEffect::Wave;
        effect->loop = 1;
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 24);
        effect->loop = 0;
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 12);
        QVERIFY(TracksHoldFrameCount(generator));
        // Random needs 40 frames, more than either run before, so the arrays grow past their first
        // size.
        effect->mode = CTrichroEffect::Random;
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 40);
        QVERIFY(TracksHoldFrameCount(generator));
        for (const CEffectTrack& track : generator.ColorTrackList()) {
            for (int f = 0; f < 40; ++f) {
                QCOMPARE(track.computed[RgbwWhite][size_t(f)], quint8(0));
                QCOMPARE(track.output[RgbwWhite][size_t(f)], quint8(0));
            }
        }
    }
};

BV_TEST_MAIN(TestEffectGenerator)
#include "tst_effectgenerator.moc"
