// The effect generator on the kinds with engines of their own: the curve spread over fixtures
// and matrices, the pan/tilt figure's frames, the matrix animations and text copied from the
// frame buffer, and GIF, picture and recorded frames.

#include "base/clock.h"
#include "common/bvtest.h"
#include "effects/curveeffect.h"
#include "effects/effectgenerator.h"
#include "effects/matrixeffects.h"
#include "effects/pantilteffect.h"
#include "pngheaders.h"
#include "profiles/patchfixture.h"
#include "profiles/profile.h"
#include "tools/gifwriter/gifsamples.h"

#include <QBuffer>
#include <QPainter>
#include <QScopeGuard>
#include <atomic>
#include <memory>
#include <sys/stat.h>

Q_DECLARE_METATYPE(Rgbw)

namespace {

int At(const CByteTrack& bytes, int frame)
{
    return frame >= 0 && size_t(frame) < bytes.size() ? bytes[size_t(frame)] : -1;
}

CCurveEffect* BindCurve(CEffectGenerator& generator, int tracks, int rows = 1)
{
    generator.SetTrackCount(tracks);
    return generator.SetEffect(
        std::make_unique<CCurveEffect>(tracks, false, rows, 10000), CEffectGenerator::CurveTracks);
}

CPanTiltEffect* BindPanTilt(CEffectGenerator& generator, int tracks, bool sixteenBit = false)
{
    generator.SetTrackCount(tracks);
    return generator.SetEffect(
        std::make_unique<CPanTiltEffect>(tracks, sixteenBit), CEffectGenerator::PositionTracks);
}

template <class T> T* BindMatrix(CEffectGenerator& generator, std::unique_ptr<T> effect)
{
    generator.SetTrackCount(effect->count);
    return generator.SetEffect(std::move(effect), CEffectGenerator::ColorTracks);
}

Rgbw ColorAt(const CEffectGenerator& generator, int track, int frame)
{
    const CEffectTrack& t = generator.ColorTrackList()[size_t(track)];
    return { t.computed[0][size_t(frame)], t.computed[1][size_t(frame)],
        t.computed[2][size_t(frame)], t.computed[3][size_t(frame)] };
}

Rgbw RgbOf(QRgb color)
{
    return MakeRgbw(qRed(color), qGreen(color), qBlue(color), 0);
}

// Every colour track's frame f, as the previews and OK read it at full intensity, equals
// pixel (x, y) of the frame buffer's frame f.
bool TracksShowTheFrameBuffer(const CEffectGenerator& generator)
{
    const CMatrixFrames& frames = generator.FrameBuffer();
    const int w = generator.Columns();
    for (int f = 0; f < generator.FrameCount(); ++f) {
        for (int j = 0; j < generator.TrackCount(); ++j) {
            Rgbw pixel = frames.Pixel(f, j % w, j / w);
            if (!generator.White())
                pixel[RgbwWhite] = 0;
            if (generator.OutputColor(j, f) != pixel)
                return false;
        }
    }
    return true;
}

QString SaveGif(const QString& name, const QByteArray& data)
{
    if (!GifSamples::Write(name, data))
        qFatal("cannot write %s", qPrintable(name));
    return QFileInfo(name).absoluteFilePath();
}

QString WriteFile(const QString& name, const QByteArray& data)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(name));
    return QFileInfo(file).absoluteFilePath();
}

using PngHeaders::PngHeader;

} // namespace

class TestGeneratorKinds : public QObject
{
    Q_OBJECT

private slots:
    // The default sine row: 200 frames, each the coarse byte of its sample, on every track,
    // and in the row's own tracks too; no fine bytes for an 8-bit channel.
    void curveCopiesTheCurrentRow()
    {
        CPatchFixture fixture(0, 0);
        CEffectGenerator generator;
        generator.SetTrackCount(3);
        generator.SetTrackTarget(1, &fixture, 0);
        CCurveEffect* curve = generator.SetEffect(
            std::make_unique<CCurveEffect>(3, false, 2, 10000), CEffectGenerator::CurveTracks);
        QVERIFY(curve);
        QCOMPARE(curve->rowTracks.size(), size_t(2));
        QCOMPARE(curve->RowTracks(1).size(), size_t(3));
        QCOMPARE(curve->RowTracks(1)[1].fixture, &fixture);
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 200);
        QCOMPARE(curve->rows[0]->ratio, 5.025134f);
        const CCurveSamples& samples = *curve->samples[0];
        QCOMPARE(samples[0], 32112u);
        for (int j = 0; j < 3; ++j) {
            const CEffectTrack& track = generator.CurveTrackList()[size_t(j)];
            const CEffectTrack& own = curve->RowTracks(0)[size_t(j)];
            for (int f = 0; f < 200; ++f) {
                QCOMPARE(At(track.coarse, f), int(samples[size_t(f)] >> 8));
                QCOMPARE(At(track.fine, f), 0);
            }
            QCOMPARE(own.coarse, track.coarse);
            QCOMPARE(own.fine, track.fine);
        }
        // Another row keeps what it had: nothing until it is the current row.
        QVERIFY(curve->RowTracks(1)[0].coarse.empty());
        curve->currentRow = 1;
        curve->rows[1]->shape = CCurveParams::Square;
        generator.Compute();
        QCOMPARE(At(curve->RowTracks(1)[0].coarse, 150), 64880 >> 8);
        QCOMPARE(At(curve->RowTracks(0)[0].coarse, 0), 32112 >> 8);
        // A row that does not exist computes nothing.
        curve->currentRow = 2;
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 200);
    }

    void curveFineBytesFollowTheRowsChannel()
    {
        CProfileMode mode;
        mode.push_back(std::make_unique<CProfileChannel>());
        mode.push_back(std::make_unique<CProfileChannel>());
        CProfileChannel& coarse = *mode[0];
        CProfileChannel& fine = *mode[1];
        coarse.SetCoarse(true);
        coarse.SetPartnerIndex(1);
        CProfile::LinkMode(mode);
        CEffectGenerator generator;
        CCurveEffect* curve = BindCurve(generator, 1, 2);
        QVERIFY(curve->SetRowChannel(0, &coarse));
        QVERIFY(curve->SetRowChannel(1, &fine));
        QVERIFY(!curve->SetRowChannel(2, &fine));
        QCOMPARE(curve->rows[0]->fine, quint8(1));
        QCOMPARE(curve->rows[1]->fine, quint8(0));
        QCOMPARE(curve->RowChannel(1), &fine);
        generator.Compute();
        const CCurveSamples& samples = *curve->samples[0];
        const CEffectTrack& track = generator.CurveTrackList()[0];
        for (int f = 0; f < 200; f += 7)
            QCOMPARE(At(track.fine, f), int(samples[size_t(f)] & 255));
    }

    // Phasing q: track j lags by trunc(200 q / 100) frames per track, wrapping round.
    void curvePhasingSpreadsTheTracks_data()
    {
        QTest::addColumn<int>("phasing");
        QTest::addColumn<int>("shift");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("25 percent") << 25 << 50;
        QTest::newRow("60 percent wraps past the cycle") << 60 << 120;
        QTest::newRow("100 percent is a whole cycle") << 100 << 200;
    }
    void curvePhasingSpreadsTheTracks()
    {
        QFETCH(int, phasing);
        QFETCH(int, shift);
        CEffectGenerator generator;
        CCurveEffect* curve = BindCurve(generator, 4);
        curve->rows[0]->phasing = phasing;
        generator.Compute();
        const CByteTrack& base = generator.CurveTrackList()[0].coarse;
        for (int j = 0; j < 4; ++j) {
            const CByteTrack& track = generator.CurveTrackList()[size_t(j)].coarse;
            for (int f = 0; f < 200; ++f)
                QCOMPARE(track[size_t(f)], base[size_t(((f - j * shift) % 200 + 200) % 200)]);
        }
    }

    // On a 4 x 2 matrix with phasing 50, d = 2: the direction runs the wave across the cells.
    void curveDirectionsOnAMatrix_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QList<int>>("leads"); // per cell y x 4 + x, in frames
        QTest::newRow("1") << 1 << QList<int> { 0, 2, 4, 6, 0, 2, 4, 6 };
        QTest::newRow("2") << 2 << QList<int> { 0, 2, 4, 6, 2, 4, 6, 8 };
        QTest::newRow("3") << 3 << QList<int> { 0, 0, 0, 0, 2, 2, 2, 2 };
        QTest::newRow("4") << 4 << QList<int> { 0, -2, -4, -6, 2, 0, -2, -4 };
        QTest::newRow("5") << 5 << QList<int> { 6, 4, 2, 0, 6, 4, 2, 0 };
        QTest::newRow("6") << 6 << QList<int> { 8, 6, 4, 2, 6, 4, 2, 0 };
        QTest::newRow("7") << 7 << QList<int> { 2, 2, 2, 2, 0, 0, 0, 0 };
        QTest::newRow("8") << 8 << QList<int> { 0, 2, 4, 6, -2, 0, 2, 4 };
        // No direction: track j lags by trunc(200 x d / 100) = 4 frames per track.
        QTest::newRow("none") << 0 << QList<int> { 0, -4, -8, -12, -16, -20, -24, -28 };
    }
    void curveDirectionsOnAMatrix()
    {
        QFETCH(int, direction);
        QFETCH(QList<int>, leads);
        CEffectGenerator generator;
        CCurveEffect* curve = BindCurve(generator, 8);
        generator.SetGridSize(2, 4);
        curve->matrixMode = 1;
        curve->rows[0]->phasing = 50;
        curve->rows[0]->direction = direction;
        generator.Compute();
        // Cell 0 leads the base curve by leads[0] itself: compare every cell with it.
        const CByteTrack& first = generator.CurveTrackList()[0].coarse;
        for (int j = 0; j < 8; ++j) {
            const CByteTrack& track = generator.CurveTrackList()[size_t(j)].coarse;
            for (int f = 0; f < 200; f += 3) {
                const int source = ((f + leads[j] - leads[0]) % 200 + 200) % 200;
                QCOMPARE(track[size_t(f)], first[size_t(source)]);
            }
        }
        // Phasing 0 without a direction: every cell plays the same.
        curve->rows[0]->phasing = 0;
        curve->rows[0]->direction = 0;
        generator.Compute();
        QCOMPARE(generator.CurveTrackList()[7].coarse, generator.CurveTrackList()[0].coarse);
    }

    // A ratio that gives no period is refused: samples and tracks stay as they were.
    void curveRefusedKeepsTheTracks()
    {
        CEffectGenerator generator;
        CCurveEffect* curve = BindCurve(generator, 2);
        generator.Compute();
        const CByteTrack before = generator.CurveTrackList()[1].coarse;
        curve->rows[0]->shape = CCurveParams::Square;
        curve->rows[0]->ratio = 900.0f;
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 200);
        QCOMPARE(generator.CurveTrackList()[1].coarse, before);
    }

    // The figure's steps one per frame from the start step, backwards with the direction flag.
    void panTiltFrameOrder_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("forwards") << 3 << false << QList<int> { 3, 4, 5, 6, 7, 0, 1, 2 };
        QTest::newRow("backwards") << 3 << true << QList<int> { 3, 2, 1, 0, 7, 6, 5, 4 };
        QTest::newRow("a start left past the end wraps")
            << 11 << true << QList<int> { 3, 2, 1, 0, 7, 6, 5, 4 };
        QTest::newRow("a negative start wraps")
            << -1 << false << QList<int> { 7, 0, 1, 2, 3, 4, 5, 6 };
    }
    void panTiltFrameOrder()
    {
        QFETCH(int, start);
        QFETCH(bool, backwards);
        QFETCH(QList<int>, steps);
        CEffectGenerator generator;
        CPanTiltEffect* panTilt = BindPanTilt(generator, 2, true);
        QVERIFY(panTilt);
        QCOMPARE(generator.PathGenerator().Effect(), panTilt);
        QCOMPARE(panTilt->stepCount, 8); // the default square at precision 2
        panTilt->startStep = start;
        panTilt->direction = backwards;
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 8);
        for (int f = 0; f < 8; ++f) {
            const int step = steps[f];
            for (const CEffectTrack& track : generator.PositionTrackList()) {
                QCOMPARE(At(track.panCoarse, f), panTilt->stepPan[step] >> 8);
                QCOMPARE(At(track.panFine, f), panTilt->stepPan[step] & 255);
                QCOMPARE(At(track.tiltCoarse, f), panTilt->stepTilt[step] >> 8);
                QCOMPARE(At(track.tiltFine, f), panTilt->stepTilt[step] & 255);
            }
        }
    }

    // Phase p: each fixture lags the previous one by trunc(F p / 100) frames; without 16 bits
    // the fine bytes stay 0.
    void panTiltPhaseAndFineBytes()
    {
        CEffectGenerator generator;
        CPanTiltEffect* panTilt = BindPanTilt(generator, 3);
        panTilt->phase = 25;
        generator.Compute();
        const CEffectTrack& first = generator.PositionTrackList()[0];
        for (int j = 0; j < 3; ++j) {
            const CEffectTrack& track = generator.PositionTrackList()[size_t(j)];
            for (int f = 0; f < 8; ++f) {
                const int lagged = ((f - 2 * j) % 8 + 8) % 8;
                QCOMPARE(At(track.panCoarse, f), At(first.panCoarse, lagged));
                QCOMPARE(At(track.tiltCoarse, f), At(first.tiltCoarse, lagged));
                QCOMPARE(At(track.panFine, f), 0);
            }
        }
        // More points: more frames; the tracks follow.
        generator.PathGenerator().AddPoint(60000, 60000);
        generator.PathGenerator().Rebuild();
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 10);
        QCOMPARE(generator.PositionTrackList()[2].tiltFine.size(), size_t(10));
        // No steps: no frames rather than a stale figure.
        panTilt->stepCount = 0;
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 0);
        // Clearing leaves the figure engine bound to nothing.
        generator.Clear();
        QCOMPARE(generator.PathGenerator().Effect(), nullptr);
        QCOMPARE(generator.PathGenerator().AddPoint(1, 1), -1);
    }

    // Each animation is the frame buffer's, copied pixel (x, y) to track y x W + x, with the
    // arguments the builders take from the effect.
    void matrixAnimationsCopyTheFrameBuffer_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("loop");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("frames");
        // 5 x 3 pixels, size 2, number 3.
        QTest::newRow("circles") << 0 << false << false << 6;
        QTest::newRow("circles with loop") << 0 << true << false << 12;
        QTest::newRow("rhombus") << 1 << false << false << 6;
        QTest::newRow("fountain") << 2 << false << false << 2 + 6 * 5;
        QTest::newRow("fountain, vertical") << 2 << false << true << 2 + 6 * 3;
        QTest::newRow("headlight") << 3 << true << false << 40;
        QTest::newRow("border lines") << 4 << false << false << 6 + 2 + 1;
        // k = trunc(15 x 10 / 2) = 75, p = trunc(75 / 75) = 1: R0 = trunc(6 / 1).
        QTest::newRow("rainbow") << 5 << false << false << 6;
        QTest::newRow("wave") << 6 << false << true << 6;
        QTest::newRow("wave 2 with loop") << 7 << true << false << 24;
    }
    void matrixAnimationsCopyTheFrameBuffer()
    {
        QFETCH(int, kind);
        QFETCH(bool, loop);
        QFETCH(bool, vertical);
        QFETCH(int, frames);
        CEffectGenerator generator;
        CMatrixAnimEffect* anim = BindMatrix(
            generator, std::make_unique<CMatrixAnimEffect>(3, 5, 120, false, true, false));
        anim->kind = kind;
        anim->size = 2;
        anim->number = 3;
        anim->loop = loop;
        anim->vertical = vertical;
        for (Rgbw& color : anim->colors)
            color[RgbwWhite] = 77;
        generator.Compute();
        QCOMPARE(generator.FrameCount(), frames);
        QCOMPARE(generator.FrameBuffer().FrameCount(), frames);
        QVERIFY(TracksShowTheFrameBuffer(generator));
        // Intensity applied: the output is what the previews and OK read.
        QCOMPARE(
            generator.ColorTrackList()[4].output[1], generator.ColorTrackList()[4].computed[1]);
    }

    // The Fountain's particles per frame follow the entry edge: max(1, trunc(H x number / 20)).
    void fountainParticlesFollowTheEdge()
    {
        CEffectGenerator generator;
        CMatrixAnimEffect* anim = BindMatrix(
            generator, std::make_unique<CMatrixAnimEffect>(40, 4, 120, false, false, false));
        anim->kind = CMatrixAnimEffect::Fountain;
        anim->size = 1;
        anim->number = 10; // 20 particles on 40 rows
        generator.FrameBuffer().Random().Seed(7);
        generator.Compute();
        int lit = 0;
        for (int y = 0; y < 40; ++y)
            lit += generator.FrameBuffer().Pixel(0, 0, y) == anim->colors[1] ? 1 : 0;
        QVERIFY(lit > 10 && lit <= 20);
    }

    void unknownAnimationsComputeNothing()
    {
        CEffectGenerator generator;
        CMatrixAnimEffect* anim = BindMatrix(
            generator, std::make_unique<CMatrixAnimEffect>(2, 2, 120, false, false, false));
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 16);
        anim->kind = 8;
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 16);
    }

    void textFrames()
    {
        CEffectGenerator generator;
        CMatrixTextEffect* text = BindMatrix(generator,
            std::make_unique<CMatrixTextEffect>(8, 12, 120, false, false, false, "Hi",
                QFont("Arial", 8), 0, 0, 0, MakeRgbw(255, 0, 0), MakeRgbw(0, 0, 255)));
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 1);
        QVERIFY(TracksShowTheFrameBuffer(generator));
        text->direction = 1;
        generator.Compute();
        QVERIFY(generator.FrameCount() > 12);
        QVERIFY(TracksShowTheFrameBuffer(generator));
        // The first frame of a scroll from the right is all background.
        QCOMPARE(generator.OutputColor(0, 0), MakeRgbw(0, 0, 255));
        // The tracks hold no frames: each is made from the text's picture when read.
        for (const CEffectTrack& track : generator.ColorTrackList()) {
            for (size_t c = 0; c < 4; ++c)
                QVERIFY(track.computed[c].empty() && track.output[c].empty());
        }
        QCOMPARE(generator.OutputColor(0, generator.FrameCount()), Rgbw {});
        QCOMPARE(generator.OutputColor(generator.TrackCount(), 0), Rgbw {});
    }

    // A text's colours go through intensity, saturation and the white flag as the tracks of
    // the other kinds do, from ApplyIntensity alone.
    void textColoursTakeTheLevels_data()
    {
        QTest::addColumn<bool>("white");
        QTest::addColumn<int>("intensity");
        QTest::addColumn<int>("saturation");
        QTest::addColumn<Rgbw>("expected");
        QTest::newRow("as computed") << true << 100 << 0 << MakeRgbw(200, 100, 50, 80);
        QTest::newRow("half, white") << true << 50 << 0 << MakeRgbw(100, 50, 25, 40);
        QTest::newRow("half, no white") << false << 50 << 0 << MakeRgbw(100, 50, 25, 0);
        QTest::newRow("saturated, clipped") << false << 100 << 50 << MakeRgbw(255, 150, 75, 0);
    }
    void textColoursTakeTheLevels()
    {
        QFETCH(bool, white);
        QFETCH(int, intensity);
        QFETCH(int, saturation);
        QFETCH(Rgbw, expected);
        CEffectGenerator generator;
        CMatrixTextEffect* text = BindMatrix(generator,
            std::make_unique<CMatrixTextEffect>(8, 12, 120, false, white, false, "Hi",
                QFont("Arial", 8), 0, 0, 1, MakeRgbw(255, 0, 0), MakeRgbw(200, 100, 50, 80)));
        generator.Compute();
        QCOMPARE(generator.OutputColor(5, 0),
            white ? MakeRgbw(200, 100, 50, 80) : MakeRgbw(200, 100, 50, 0));
        text->intensity = intensity;
        text->saturation = saturation;
        generator.ApplyIntensity();
        QCOMPARE(generator.OutputColor(5, 0), expected);
    }

    // A text with more frames than a build may hold leaves none, rather than the frames of
    // the text before, which OK would otherwise write.
    void textTooLongLeavesNoFrames()
    {
        CEffectGenerator generator;
        CMatrixTextEffect* text = BindMatrix(generator,
            std::make_unique<CMatrixTextEffect>(64, 64, 120, false, false, false, "Hi",
                QFont("Arial", 8), 0, 0, 1, MakeRgbw(255, 0, 0), MakeRgbw(0, 0, 255)));
        generator.Compute();
        QVERIFY(generator.FrameCount() > 64);
        text->text = QString(4000, QLatin1Char('W'));
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 0);
        QCOMPARE(generator.OutputColor(0, 0), Rgbw {});
    }

    // Every frame of a GIF is kept, a one-frame GIF too; pixel (x, y) drives track y x W + x.
    void gifFramesAreAllKept_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("matrix");
        QTest::newRow("one frame") << 1 << QSize(16, 8) << QSize(16, 8);
        QTest::newRow("five frames") << 5 << QSize(16, 8) << QSize(16, 8);
        QTest::newRow("halved: the blocks keep their colours") << 3 << QSize(16, 8) << QSize(8, 4);
    }
    void gifFramesAreAllKept()
    {
        QFETCH(int, frames);
        QFETCH(QSize, source);
        QFETCH(QSize, matrix);
        const QString file = SaveGif("anim.gif", GifSamples::Animation(frames, source));
        CEffectGenerator generator;
        CMatrixGifEffect* gif = BindMatrix(generator,
            std::make_unique<CMatrixGifEffect>(
                matrix.height(), matrix.width(), 120, false, true, false));
        gif->file = file;
        generator.Compute();
        QCOMPARE(generator.LastSourceStatus(), MediaSource::Read);
        QCOMPARE(generator.FrameCount(), frames);
        const int factor = source.width() / matrix.width();
        for (int f = 0; f < frames; ++f) {
            for (int y = 0; y < matrix.height(); ++y) {
                for (int x = 0; x < matrix.width(); ++x) {
                    const Rgbw expected
                        = RgbOf(GifSamples::Color(f, x * factor, y * factor, source));
                    QCOMPARE(ColorAt(generator, y * matrix.width() + x, f), expected);
                }
            }
        }
    }

    // A file that cannot be used leaves no frames, whatever the last file gave, and says why.
    void unusableFilesLeaveNoFrames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("status");
        QTest::newRow("corrupt") << "bad.gif" << GifSamples::Corrupt()
                                 << int(MediaSource::Unreadable);
        QTest::newRow("not a picture")
            << "text.gif" << QByteArray("GIF? no") << int(MediaSource::Unreadable);
        QTest::newRow("empty file") << "empty.gif" << QByteArray() << int(MediaSource::Unreadable);
        QTest::newRow("no such file") << "" << QByteArray() << int(MediaSource::Unreadable);
        // A screen of 65535 x 65535: a picture past the bound to draw the frames on, refused
        // before any decoding with that reason.
        QByteArray huge = GifSamples::Animation(1, QSize(4, 4));
        huge[6] = huge[7] = huge[8] = huge[9] = char(0xff);
        QTest::newRow("huge screen") << "huge.gif" << huge << int(MediaSource::PictureTooLarge);
        QTest::newRow("no file named") << QString() << QByteArray() << int(MediaSource::Missing);
    }
    void unusableFilesLeaveNoFrames()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, data);
        QFETCH(int, status);
        CEffectGenerator generator;
        CMatrixGifEffect* gif = BindMatrix(
            generator, std::make_unique<CMatrixGifEffect>(8, 16, 120, false, false, false));
        gif->file = SaveGif("good.gif", GifSamples::Animation(3));
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 3);
        if (name.isNull())
            gif->file.clear();
        else if (name.isEmpty())
            gif->file = QDir::current().filePath("missing.gif");
        else
            gif->file = SaveGif(name, data);
        generator.Compute();
        QCOMPARE(int(generator.LastSourceStatus()), status);
        QCOMPARE(generator.FrameCount(), 0);
        QVERIFY(generator.ColorTrackList()[0].output[0].empty());
    }

    // A truncated file plays the frames it holds.
    void truncatedGifKeepsItsFrames()
    {
        CEffectGenerator generator;
        CMatrixGifEffect* gif = BindMatrix(
            generator, std::make_unique<CMatrixGifEffect>(8, 16, 120, false, false, false));
        gif->file = SaveGif("cut.gif", GifSamples::Truncated());
        generator.Compute();
        QCOMPARE(generator.LastSourceStatus(), MediaSource::Read);
        QCOMPARE(generator.FrameCount(), 3);
        QCOMPARE(ColorAt(generator, 0, 1), RgbOf(GifSamples::Color(1, 0, 0, QSize(16, 8))));
    }

    void sourceLimits()
    {
        const QString file = SaveGif("five.gif", GifSamples::Animation(5));
        // Five frames of 16 x 8 need 640 pixels.
        QCOMPARE(MediaSource::ReadAnimation(file, QSize(16, 8), 640).frames.size(), 5);
        QCOMPARE(MediaSource::ReadAnimation(file, QSize(16, 8), 639).status, MediaSource::TooLarge);
        QCOMPARE(MediaSource::ReadAnimation(file, QSize(0, 8), 640).status, MediaSource::Missing);
        QList<QImage> recorded(3, QImage(4, 4, QImage::Format_RGB32));
        QCOMPARE(
            MediaSource::FromRecording(recorded, QSize(2, 2), 11).status, MediaSource::TooLarge);
        QCOMPARE(MediaSource::FromRecording({}, QSize(2, 2), 100).status, MediaSource::Missing);
    }

    void hostileAnimations_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("data"); // null: a pipe
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("frames");
        // The reader draws every frame on a picture of the whole screen, held as it reads.
        QTest::newRow("4000 frames on a screen of 6000 x 6000")
            << "bomb.gif" << GifSamples::WideScreen(QSize(6000, 6000), 4000)
            << int(MediaSource::PictureTooLarge) << 0;
        QTest::newRow("40 frames on a small screen")
            << "small.gif" << GifSamples::WideScreen(QSize(16, 8), 40) << int(MediaSource::Read)
            << 40;
        QImage picture(16, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray icon;
        QBuffer iconBuffer(&icon);
        QVERIFY(iconBuffer.open(QIODevice::WriteOnly) && picture.save(&iconBuffer, "ico"));
        // An icon reader gives its picture again and again: one frame, not a cap reached.
        QTest::newRow("an icon named .gif") << "icon.gif" << icon << int(MediaSource::Read) << 1;
        QByteArray png;
        QBuffer pngBuffer(&png);
        QVERIFY(pngBuffer.open(QIODevice::WriteOnly) && picture.save(&pngBuffer, "png"));
        QTest::newRow("a PNG named .gif") << "png.gif" << png << int(MediaSource::Read) << 1;
        QTest::newRow("a pipe named .gif")
            << "pipe.gif" << QByteArray() << int(MediaSource::Unreadable) << 0;
    }

    void hostileAnimations()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, data);
        QFETCH(int, status);
        QFETCH(int, frames);
        QString file;
        if (data.isNull()) {
            file = QDir::current().absoluteFilePath(name);
            QFile::remove(file);
            QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else {
            file = WriteFile(name, data);
        }
        // A bound of 100 frames of 16 x 8: a reader that does not stop reaches it at once.
        const MediaSource::CFrames read = MediaSource::ReadAnimation(file, QSize(16, 8), 12800);
        QCOMPARE(int(read.status), status);
        QCOMPARE(int(read.frames.size()), frames);
        if (frames > 1)
            QCOMPARE(read.frames[1].pixel(0, 0), qRgb(255, 255, 255));
    }

    // A reading is bounded by the pixels its frames declare to decode and by the picture they
    // are drawn on: a file past a bound is refused before any frame is decoded, one just
    // within is read whole.
    void readingBounds_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("frames");
        const QSize vga(640, 480);
        const int within = int(MediaSource::MaxDecodedPixels / (vga.width() * vga.height()));
        QTest::newRow("whole frames up to the decoding bound")
            << GifSamples::WideScreen(vga, within, vga) << int(MediaSource::Read) << within;
        QTest::newRow("one whole frame more")
            << GifSamples::WideScreen(vga, within + 1, vga) << int(MediaSource::TooCostly) << 0;
        // One pixel each: little to decode, the screen drawn in place.
        QTest::newRow("35 frames on a screen of 2000 x 2000")
            << GifSamples::WideScreen(QSize(2000, 2000), 35) << int(MediaSource::Read) << 35;
        // The screen is held as a picture of its size: the bound of a picture.
        const QSize bound(8192, int(MediaSource::MaxSourcePixels / 8192));
        const QSize past = bound + QSize(0, 1);
        QTest::newRow("a screen as large as the bound")
            << GifSamples::WideScreen(bound, 2) << int(MediaSource::Read) << 2;
        QTest::newRow("a screen one row larger")
            << GifSamples::WideScreen(past, 2) << int(MediaSource::PictureTooLarge) << 0;
        QTest::newRow("a whole frame one row larger")
            << GifSamples::WideScreen(past, 1, past) << int(MediaSource::PictureTooLarge) << 0;
    }
    void readingBounds()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, status);
        QFETCH(int, frames);
        const QString file = WriteFile("bounds.gif", data);
        int handed = 0;
        QCOMPARE(int(MediaSource::ReadFrames(file,
                     [&](const QImage&, int) {
                         ++handed;
                         return true;
                     })),
            status);
        QCOMPARE(handed, frames);
    }

    // A screen recording redraws small rectangles of a large screen: every frame is read, each
    // the screen as drawn so far, cheaply enough to be read on the window's thread.
    void screenRecordingIsRead()
    {
        const QSize screen(640, 421);
        const QSize patch(40, 20);
        const int count = 783;
        const QString file = SaveGif("recording.gif", GifSamples::Patches(screen, count, patch));
        QVERIFY(MediaSource::DecodeCost(file) <= MediaSource::ImmediatePixels);
        int index = 0;
        QString wrong;
        const MediaSource::Status status
            = MediaSource::ReadFrames(file, [&](const QImage& frame, int) {
                  const QRect now = GifSamples::PatchRect(index, screen, patch);
                  const QRect before = GifSamples::PatchRect(index - 1, screen, patch);
                  if (frame.size() != screen)
                      wrong = QStringLiteral("size");
                  else if (index > 0 && frame.pixel(now.center()) != GifSamples::PatchColor(index))
                      wrong = QStringLiteral("rectangle of frame %1").arg(index);
                  else if (index > 1 && !now.contains(before.topLeft())
                      && frame.pixel(before.topLeft()) != GifSamples::PatchColor(index - 1))
                      wrong = QStringLiteral("rectangle kept in frame %1").arg(index);
                  ++index;
                  return wrong.isEmpty();
              });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(status, MediaSource::Read);
        QCOMPARE(index, count);

        CEffectGenerator generator;
        CMatrixGifEffect* gif = BindMatrix(
            generator, std::make_unique<CMatrixGifEffect>(8, 16, 120, false, false, false));
        gif->file = file;
        generator.Compute();
        QCOMPARE(generator.LastSourceStatus(), MediaSource::Read);
        QCOMPARE(generator.FrameCount(), count);
    }

    // A reading is given MaxReadMs on the program's clock, counted after each frame.
    void slowReadingIsRefused()
    {
        CManualClock clock;
        SetClock(&clock);
        const auto restore = qScopeGuard([] { SetClock(nullptr); });
        const QString file = SaveGif("slow.gif", GifSamples::Animation(40));
        int handed = 0;
        const MediaSource::Status status = MediaSource::ReadFrames(file, [&](const QImage&, int) {
            ++handed;
            clock.Advance(1000);
            return true;
        });
        QCOMPARE(status, MediaSource::TooSlow);
        QCOMPARE(handed, MediaSource::MaxReadMs / 1000 + 1);
    }

    // A reading asked to stop ends before its next frame, with no frames.
    void stoppedReadingEnds()
    {
        const QString file = SaveGif("stopped.gif", GifSamples::Animation(40));
        std::atomic<bool> stop = false;
        int handed = 0;
        const MediaSource::Status status = MediaSource::ReadFrames(
            file,
            [&](const QImage&, int) {
                stop = ++handed == 3;
                return true;
            },
            &stop);
        QCOMPARE(status, MediaSource::Stopped);
        QCOMPARE(handed, 3);
        stop = true;
        const MediaSource::CFrames read
            = MediaSource::ReadAnimation(file, QSize(16, 8), 12800, &stop);
        QCOMPARE(read.status, MediaSource::Stopped);
        QVERIFY(read.frames.isEmpty());
    }

    // A still picture is one frame scaled to the matrix, its aspect ignored; a file that is no
    // picture gives none.
    void mediaPicture()
    {
        QImage picture(40, 10, QImage::Format_RGB32);
        picture.fill(QColor(200, 0, 0));
        {
            QPainter painter(&picture);
            painter.fillRect(20, 0, 20, 10, QColor(0, 0, 100));
        }
        QVERIFY(picture.save("picture.png"));
        CEffectGenerator generator;
        CMatrixMediaEffect* media = BindMatrix(
            generator, std::make_unique<CMatrixMediaEffect>(2, 2, 120, false, true, false));
        media->file = QFileInfo("picture.png").absoluteFilePath();
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 1);
        QCOMPARE(ColorAt(generator, 0, 0), MakeRgbw(200, 0, 0));
        QCOMPARE(ColorAt(generator, 3, 0), MakeRgbw(0, 0, 100));

        QFile bad("bad.png");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a png");
        bad.close();
        media->file = QFileInfo(bad).absoluteFilePath();
        generator.Compute();
        QCOMPARE(generator.LastSourceStatus(), MediaSource::Unreadable);
        QCOMPARE(generator.FrameCount(), 0);

        // A picture whose header promises 10000 x 10000 pixels is not decoded at all.
        media->file = WriteFile("huge.png", PngHeader(10000, 10000));
        generator.Compute();
        QCOMPARE(generator.LastSourceStatus(), MediaSource::PictureTooLarge);
        QCOMPARE(generator.FrameCount(), 0);

        // A GIF file through the media kind.
        media->kind = CMatrixMediaEffect::Gif;
        media->file = SaveGif("two.gif", GifSamples::Animation(2, QSize(2, 2)));
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 2);
    }

    // Recorded frames are cut to the picture inside the first frame's black borders, then
    // released; computing again keeps the frames made.
    void mediaRecordedFrames()
    {
        // 20 x 10 frames: a black border 2 wide at the sides and 1 high at the top and bottom
        // around four coloured quarters.
        QList<QImage> recorded;
        for (int f = 0; f < 3; ++f) {
            QImage frame(20, 10, QImage::Format_RGB32);
            frame.fill(Qt::black);
            QPainter painter(&frame);
            painter.fillRect(2, 1, 8, 4, QColor(10 * f + 10, 0, 0));
            painter.fillRect(10, 1, 8, 4, QColor(0, 20, 0));
            painter.fillRect(2, 5, 8, 4, QColor(0, 0, 30));
            painter.fillRect(10, 5, 8, 4, QColor(40, 40, 40));
            recorded << frame;
        }
        QCOMPARE(MediaSource::BlackBorder(recorded[0]), QSize(2, 1));
        QImage dark(6, 4, QImage::Format_RGB32);
        dark.fill(Qt::black);
        QCOMPARE(MediaSource::BlackBorder(dark), QSize(0, 0));

        CEffectGenerator generator;
        CMatrixMediaEffect* media = BindMatrix(
            generator, std::make_unique<CMatrixMediaEffect>(2, 2, 40, false, false, false));
        media->kind = CMatrixMediaEffect::Video;
        media->frames = recorded;
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 3);
        QVERIFY(media->frames.isEmpty());
        for (int f = 0; f < 3; ++f) {
            QCOMPARE(ColorAt(generator, 0, f), MakeRgbw(10 * f + 10, 0, 0));
            QCOMPARE(ColorAt(generator, 1, f), MakeRgbw(0, 20, 0));
            QCOMPARE(ColorAt(generator, 2, f), MakeRgbw(0, 0, 30));
            QCOMPARE(ColorAt(generator, 3, f), MakeRgbw(40, 40, 40));
        }
        generator.Compute();
        QCOMPARE(generator.FrameCount(), 3);
        QCOMPARE(generator.LastSourceStatus(), MediaSource::Read);

        // Nothing recorded yet: nothing to play, and the editor can say why.
        CEffectGenerator fresh;
        CMatrixMediaEffect* empty = BindMatrix(
            fresh, std::make_unique<CMatrixMediaEffect>(2, 2, 40, false, false, false));
        empty->kind = CMatrixMediaEffect::Video;
        fresh.Compute();
        QCOMPARE(fresh.FrameCount(), 0);
        QCOMPARE(fresh.LastSourceStatus(), MediaSource::Missing);
    }
};

BV_TEST_MAIN(TestGeneratorKinds)
#include "tst_generatorkinds.moc"
