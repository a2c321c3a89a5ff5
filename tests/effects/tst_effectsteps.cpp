// OK of the effects window: where the effect's steps go, the five conversions on hand-made
// effects (each step holding what the preview showed on its frame), programs, and OK through
// the pane with its host.

#include "common/bvtest.h"
#include "core/scene.h"
#include "effects/curveeffect.h"
#include "effects/effectgenerator.h"
#include "effects/effectlevels.h"
#include "effects/effectshost.h"
#include "effects/effectsteps.h"
#include "effects/effectswnd.h"
#include "effects/effecttracks.h"
#include "effects/gradienteffect.h"
#include "effects/matrixeffects.h"
#include "effects/pantilteffect.h"
#include "effects/trichroeffect.h"
#include "effects/trichroeffectwnd.h"
#include "effectsdoc.h"

#include <QDialogButtonBox>
#include <QPushButton>

using namespace EffectsDoc;

namespace {

// A document with a scene of `steps` one-record steps (levels 10, 20, ...) over the fixtures.
CScene* SceneWithSteps(
    CProjectDoc& doc, const QList<CPatchFixture*>& fixtures, int steps, bool program = false)
{
    QList<int> levels;
    for (int i = 0; i < steps; ++i)
        levels << 10 * (i + 1);
    CScene* scene = DocFixtures::AddScene(doc, "Item", program, fixtures, levels);
    doc.SetCurrentItem(scene);
    return scene;
}

// Dimmer presets over the whole range 0..255, as profiles usually have them: a grey is then
// written as it is.
CProjectProfile* FullRange(CProjectProfile* profile)
{
    for (const auto& channel : profile->Modes()[0]) {
        for (const auto& preset : channel->Presets())
            preset->SetDmxEnd(255);
    }
    return profile;
}

// The generator's tracks for the selection, as the effects window builds them.
void BuildTracks(CEffectGenerator& generator, const CProjectDoc& doc, const CMatrix* matrix,
    bool perBeam, bool dimmerMode = false)
{
    EffectTracks::Build(generator, doc.selectedFixtures(), matrix, perBeam, dimmerMode);
}

// What the preview writes for frame k of the colour tracks, over the levels of `start`.
CDmxBank PreviewOf(
    const CEffectGenerator& generator, int frame, const CDmxBank& start, bool dimmerMode)
{
    CDmxBank bank = start;
    const std::vector<CEffectTrack>& tracks = generator.ColorTrackList();
    for (size_t j = 0; j < tracks.size(); ++j)
        EffectLevels::WriteTrackColor(bank, tracks[j].fixture, tracks[j].beam,
            generator.OutputColor(int(j), frame), dimmerMode);
    return bank;
}

// Every record of the step holds the bank's levels at its fixture's channels.
bool StepHolds(const CStep& step, const CDmxBank& bank)
{
    for (const CStepFixture* record : step.Records()) {
        for (int c = 0; c < record->Count(); ++c) {
            if (record->Values()[size_t(c)]
                != bank.At(record->Fixture()->Universe(), record->Fixture()->Address() + c))
                return false;
        }
    }
    return true;
}

QList<int> Values(const CStep& step, int record)
{
    QList<int> values;
    for (quint8 v : step.Records()[record]->Values())
        values << v;
    return values;
}

// Stands for the main window: writes down what OK asks of it.
class COkHost : public CEffectsHost
{
public:
    void RegisterPreview(CEffectWnd*) override { }
    void EnableEditing(bool) override { }
    void RefreshSteps() override { calls << "steps"; }
    void StepsWritten() override { calls << "written"; }
    QStringList calls;
};

// The effects pane on the document with the sequencer open, its host writing down what OK
// asks of the main window.
struct CSequencerPane
{
    explicit CSequencerPane(CProjectDoc& doc)
        : window(&doc)
    {
        window.SetHost(&host);
        window.UpdateAvailableEffects();
        window.OnSelChanged(window.Item(CEffect::Sequencer));
    }
    void Ok() { window.ButtonBox()->button(QDialogButtonBox::Ok)->click(); }

    COkHost host;
    CEffectsWnd window;
};

} // namespace

class TestEffectSteps : public QObject
{
    Q_OBJECT

private slots:
    // After the current step when there is one, else after the last; the old following step
    // comes after the new ones.
    void insertionPlace_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("index");
        QTest::newRow("third of five current") << 2 << 3;
        QTest::newRow("last current") << 4 << 5;
        QTest::newRow("no current step") << -1 << 5;
    }
    void insertionPlace()
    {
        QFETCH(int, current);
        QFETCH(int, index);
        CProjectDoc doc;
        const QList<CPatchFixture*> fixtures = PatchRow(doc, AddProfile(doc, "R G B"), 2);
        CScene* scene = SceneWithSteps(doc, fixtures, 5);
        scene->SelectStep(current);
        QCOMPARE(EffectSteps::InsertionIndex(*scene), index);
        const QList<CStep*> old = scene->Steps();

        Select(doc, fixtures);
        CEffectGenerator generator;
        BuildTracks(generator, doc, nullptr, false);
        CGradientEffect* gradient = generator.SetEffect(
            std::make_unique<CGradientEffect>(2, false, false, false, 1000), 1);
        gradient->dynamic = 1;
        gradient->pegs = { MakeRgbw(1, 2, 3), MakeRgbw(4, 5, 6), MakeRgbw(7, 8, 9) };
        gradient->positions = { 0.0, 0.5, 1.0 };
        generator.Compute();
        QCOMPARE(EffectSteps::Write(generator, doc, *scene, index, nullptr, false), 3);
        QCOMPARE(scene->Steps().size(), 8);
        for (int i = 0; i < index; ++i)
            QCOMPARE(scene->Steps()[i], old[i]);
        for (int i = index; i < 5; ++i)
            QCOMPARE(scene->Steps()[i + 3], old[i]);
        // In frame order, each fade the frame's step time.
        QCOMPARE(scene->Steps()[index]->Fade(), 40);
        QCOMPARE(scene->Steps()[index + 1]->Fade(), 480);
        QCOMPARE(scene->Steps()[index + 2]->Fade(), 520);
        QCOMPARE(Values(*scene->Steps()[index + 1], 1), QList<int>({ 4, 5, 6 }));
        QCOMPARE(scene->Steps()[index + 2]->Hold(), 0);
    }

    // A static gradient is one step held for the total time; in dimmer mode a colour is its
    // grey, and each fixture takes its own track on every group.
    void gradient_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<int>("beams");
        QTest::addColumn<bool>("dimmerMode");
        QTest::addColumn<QList<int>>("first"); // the first fixture's channels
        QTest::newRow("colour") << "R G B W" << 0 << false << QList<int> { 30, 60, 91, 7 };
        QTest::newRow("CMY") << "C M Y" << 0 << false << QList<int> { 225, 195, 164 };
        QTest::newRow("every group") << "R G B" << 2 << false << QList<int> { 30, 60, 91, 30 };
        QTest::newRow("dimmer grey") << "D" << 0 << true << QList<int> { 60 };
        QTest::newRow("dimmer of every beam") << "D" << 2 << true << QList<int> { 60, 60 };
    }
    void gradient()
    {
        QFETCH(QString, profile);
        QFETCH(int, beams);
        QFETCH(bool, dimmerMode);
        QFETCH(QList<int>, first);
        CProjectDoc doc;
        CProjectProfile* used = FullRange(
            beams > 0 ? BeamProfile(doc, "", profile, beams) : AddProfile(doc, profile));
        const QList<CPatchFixture*> fixtures = PatchRow(doc, used, 3);
        CScene* scene = SceneWithSteps(doc, fixtures, 0);
        Select(doc, fixtures);
        CEffectGenerator generator;
        BuildTracks(generator, doc, nullptr, false, dimmerMode);
        CGradientEffect* gradient = generator.SetEffect(
            std::make_unique<CGradientEffect>(3, false, true, dimmerMode, 4000), 1);
        gradient->pegs = { MakeRgbw(30, 60, 91, 7), MakeRgbw(0, 0, 0, 0) };
        generator.Compute();
        QCOMPARE(EffectSteps::Write(generator, doc, *scene, 0, nullptr, dimmerMode), 1);
        const CStep& step = *scene->Steps()[0];
        QCOMPARE(step.Fade(), 0);
        QCOMPARE(step.Hold(), 4000);
        QCOMPARE(step.Records().size(), 3);
        QCOMPARE(Values(step, 0).mid(0, first.size()), first);
        QCOMPARE(EffectSteps::Grey(MakeRgbw(30, 60, 91)), quint8(60));
    }

    // A gradient on a matrix: each member takes the track of its own cell, whatever its place
    // in the selection, as the preview shows it.
    void gradientOnAMatrixFollowsTheCells()
    {
        CProjectDoc doc;
        CProjectProfile* rgb = AddProfile(doc, "R G B");
        // 3 x 1 cells, members in cells 2 and 0: cell 1 is empty.
        CMatrix* matrix = AddMatrix(doc, rgb, 1, 3, 1, { QPoint(2, 0), QPoint(0, 0) });
        CScene* scene = SceneWithSteps(doc, {}, 0);
        Select(doc, { matrix->Members()[1], matrix->Members()[0] }, { matrix });
        CEffectGenerator generator;
        BuildTracks(generator, doc, matrix, false);
        QCOMPARE(generator.TrackCount(), 3);
        generator.SetEffect(std::make_unique<CGradientEffect>(3, false, false, false, 1000), 1);
        generator.Compute();
        QCOMPARE(EffectSteps::Write(generator, doc, *scene, 0, matrix, false), 1);
        const CStep& step = *scene->Steps()[0];
        for (const CEffectTrack& track : generator.ColorTrackList()) {
            if (!track.fixture)
                continue;
            const CStepFixture* record = step.FindRecord(track.fixture);
            QVERIFY(record);
            QCOMPARE(int(record->Values()[0]), int(track.output[0][0]));
        }
        QVERIFY(generator.ColorTrackList()[2].output[0][0] > 0); // not all the same track
        QVERIFY(StepHolds(step, PreviewOf(generator, 0, doc.edit(), false)));
    }

    // The sequencer on beams: every step holds what the preview shows on its frame, also when a
    // profile's groups name their beams in another order and beams have no group.
    void sequencerStepsArePreviewFrames_data()
    {
        QTest::addColumn<bool>("dimmerMode");
        QTest::addColumn<bool>("swapGroups");
        QTest::newRow("colour") << false << false;
        QTest::newRow("groups in another order") << false << true;
        QTest::newRow("dimmers") << true << false;
    }
    void sequencerStepsArePreviewFrames()
    {
        QFETCH(bool, dimmerMode);
        QFETCH(bool, swapGroups);
        CProjectDoc doc;
        CProjectProfile* bar = FullRange(
            dimmerMode ? BeamProfile(doc, "", "D", 3) : BeamProfile(doc, "", "R G B", 2));
        if (swapGroups) {
            bar->FirstColors()[0]->SetBeams(QByteArray(1, 1));
            bar->FirstColors()[1]->SetBeams(QByteArray(1, 0));
        }
        CProjectProfile* single
            = FullRange(AddProfile(doc, dimmerMode ? "D" : "R G B W", "Single.vxp"));
        QList<CPatchFixture*> fixtures = PatchRow(doc, bar, 3);
        fixtures << PatchRow(doc, single, 2, 1);
        CScene* scene = SceneWithSteps(doc, fixtures, 1);
        Select(doc, fixtures);
        CEffectGenerator generator;
        BuildTracks(generator, doc, nullptr, true, dimmerMode);
        QCOMPARE(generator.TrackCount(), dimmerMode ? 11 : 8);
        CTrichroEffect* sequencer = generator.SetEffect(
            std::make_unique<CTrichroEffect>(generator.TrackCount(), 160, false, true, dimmerMode),
            1);
        generator.Compute();
        const int frames = generator.FrameCount();
        QVERIFY(frames > 2);
        QCOMPARE(EffectSteps::Write(generator, doc, *scene, 1, nullptr, dimmerMode), frames);
        QCOMPARE(scene->Steps().size(), frames + 1);
        for (int k = 0; k < frames; ++k) {
            const CStep& step = *scene->Steps()[k + 1];
            QCOMPARE(step.Fade(), sequencer->period);
            QCOMPARE(step.Hold(), 0);
            QCOMPARE(step.Records().size(), fixtures.size());
            QVERIFY2(StepHolds(step, PreviewOf(generator, k, doc.edit(), dimmerMode)),
                qPrintable(QString("frame %1").arg(k)));
        }
    }

    // On a matrix, the records follow the members that have a selected beam; when they are not
    // the selection nothing is written.
    void sequencerOnAMatrix()
    {
        CProjectDoc doc;
        CProjectProfile* bar = BeamProfile(doc, "", "R G B", 2);
        CMatrix* matrix
            = AddMatrix(doc, bar, 1, 2, 2, { QPoint(0, 0), QPoint(1, 0), QPoint(1, 1) });
        CScene* scene = SceneWithSteps(doc, {}, 0);
        Select(doc, matrix->Members(), { matrix });
        CEffectGenerator generator;
        BuildTracks(generator, doc, matrix, true);
        generator.SetGridSize(matrix->PixelHeight(), matrix->PixelWidth());
        generator.SetEffect(
            std::make_unique<CTrichroEffect>(generator.TrackCount(), 120, false, false, false), 1);
        generator.Compute();
        const int frames = generator.FrameCount();
        QCOMPARE(EffectSteps::Write(generator, doc, *scene, 0, matrix, false), frames);
        for (int k = 0; k < frames; ++k)
            QVERIFY(StepHolds(*scene->Steps()[k], PreviewOf(generator, k, doc.edit(), false)));

        // A member outside the selection with a beam flag left set.
        Select(doc, { matrix->Members()[0], matrix->Members()[1] }, { matrix });
        matrix->Members()[2]->SetAllBeams(true);
        QCOMPARE(EffectSteps::Write(generator, doc, *scene, 0, matrix, false), 0);
        QCOMPARE(scene->Steps().size(), frames);
    }

    // Matrix kinds: one record per member with a selected beam, in member order; each pixel's
    // colour on the group that shows it, or its grey on the dimmer in dimmer mode. A scrolling
    // text, whose frames are made as they are read, dimmed too.
    void matrixKinds_data()
    {
        QTest::addColumn<bool>("dimmerMode");
        QTest::addColumn<bool>("text");
        QTest::newRow("colour") << false << false;
        QTest::newRow("dimmers") << true << false;
        QTest::newRow("text, colour") << false << true;
        QTest::newRow("text, dimmers") << true << true;
    }
    void matrixKinds()
    {
        QFETCH(bool, dimmerMode);
        QFETCH(bool, text);
        CProjectDoc doc;
        CProjectProfile* bar
            = dimmerMode ? BeamProfile(doc, "", "D", 2) : BeamProfile(doc, "", "R G B", 2);
        CMatrix* matrix = AddMatrix(doc, bar, 1, 1, 3, { QPoint(0, 2), QPoint(0, 0) });
        CScene* scene = SceneWithSteps(doc, {}, 0);
        Select(doc, matrix->Members(), { matrix });
        // The first member in member order takes part with one beam only.
        matrix->Members()[0]->SetBeamSelected(1, false);
        CEffectGenerator generator;
        BuildTracks(generator, doc, matrix, true, dimmerMode);
        if (text) {
            CMatrixTextEffect* scroll = generator.SetEffect(
                std::make_unique<CMatrixTextEffect>(matrix->PixelHeight(), matrix->PixelWidth(),
                    200, false, false, dimmerMode, "Hi", QFont("Arial", 8), 0, 0, 1,
                    MakeRgbw(250, 200, 100), MakeRgbw(0, 30, 60)),
                1);
            QVERIFY(scroll);
            scroll->intensity = 70;
        } else {
            CMatrixAnimEffect* anim
                = generator.SetEffect(std::make_unique<CMatrixAnimEffect>(matrix->PixelHeight(),
                                          matrix->PixelWidth(), 200, false, false, dimmerMode),
                    1);
            QVERIFY(anim);
            anim->kind = CMatrixAnimEffect::Wave;
            anim->vertical = 1;
        }
        generator.Compute();
        const int frames = generator.FrameCount();
        QVERIFY(frames > 1);
        QCOMPARE(EffectSteps::Write(generator, doc, *scene, 0, matrix, dimmerMode), frames);
        for (int k = 0; k < frames; ++k) {
            const CStep& step = *scene->Steps()[k];
            QCOMPARE(step.Fade(), 200);
            QCOMPARE(step.Records().size(), 2);
            QCOMPARE(step.Records()[0]->Fixture(), matrix->Members()[0]);
            // The unselected beam keeps the captured level: compare the selected one only.
            CDmxBank preview = PreviewOf(generator, k, doc.edit(), dimmerMode);
            const CPatchFixture* first = matrix->Members()[0];
            const int beamChannels = dimmerMode ? 1 : 3;
            for (int c = 0; c < beamChannels; ++c)
                QCOMPARE(int(step.Records()[0]->Values()[size_t(c)]),
                    int(preview.At(first->Universe(), first->Address() + c)));
            for (int c = 0; c < step.Records()[1]->Count(); ++c) {
                const CPatchFixture* second = matrix->Members()[1];
                QCOMPARE(int(step.Records()[1]->Values()[size_t(c)]),
                    int(preview.At(second->Universe(), second->Address() + c)));
            }
        }
    }

    // The figure's steps, one per frame, on each fixture's pan/tilt pair: fine bytes where
    // the pair has fine channels.
    void panTilt()
    {
        CProjectDoc doc;
        CProjectProfile* fine = AddProfile(doc, "P p T t", "Fine.vxp");
        CProjectProfile* coarse = AddProfile(doc, "D P T", "Coarse.vxp");
        const QList<CPatchFixture*> fixtures
            = { Patch(doc, fine, 0, 0, 1), Patch(doc, coarse, 0, 10, 2) };
        CScene* scene = SceneWithSteps(doc, fixtures, 0);
        Select(doc, fixtures);
        CEffectGenerator generator;
        BuildTracks(generator, doc, nullptr, true);
        CPanTiltEffect* panTilt = generator.SetEffect(std::make_unique<CPanTiltEffect>(2, true), 2);
        panTilt->startStep = 3;
        panTilt->direction = 1;
        panTilt->timePerStep = 500;
        generator.Compute();
        QCOMPARE(EffectSteps::Write(generator, doc, *scene, 0, nullptr, false), 8);
        const QList<int> order { 3, 2, 1, 0, 7, 6, 5, 4 };
        for (int k = 0; k < 8; ++k) {
            const CStep& step = *scene->Steps()[k];
            const int pan = panTilt->stepPan[order[k]];
            const int tilt = panTilt->stepTilt[order[k]];
            QCOMPARE(step.Fade(), 500);
            QCOMPARE(Values(step, 0), QList<int>({ pan >> 8, pan & 255, tilt >> 8, tilt & 255 }));
            QCOMPARE(Values(step, 1).mid(1), QList<int>({ pan >> 8, tilt >> 8 }));
        }
    }

    // Curve steps are made where the step times reach a whole tick (8 steps of 10 ms: at steps
    // 3 and 7, samples 75 and 175); each ticked row writes its channel by type.
    void curve()
    {
        CProjectDoc doc;
        CProjectProfile* profile = AddProfile(doc, "R G B P p T X");
        const QList<CPatchFixture*> fixtures = PatchRow(doc, profile, 2);
        CScene* scene = SceneWithSteps(doc, fixtures, 0);
        Select(doc, fixtures);
        CEffectGenerator generator;
        BuildTracks(generator, doc, nullptr, false);
        CCurveEffect* curve
            = generator.SetEffect(std::make_unique<CCurveEffect>(2, false, 4, 80), 0);
        CProfileMode& mode = profile->EditMode(0);
        curve->SetRowChannel(0, mode[1].get()); // green
        curve->SetRowChannel(1, mode[3].get()); // pan, 16-bit
        curve->SetRowChannel(2, mode[6].get()); // gobo wheel
        curve->SetRowChannel(3, mode[5].get()); // tilt, not ticked
        curve->SetPrecision(0);
        curve->steps = 8;
        curve->stepTime = 10.0f;
        for (int row = 0; row < 4; ++row) {
            curve->currentRow = row;
            curve->rows[size_t(row)]->phasing = 50;
            curve->rows[size_t(row)]->shape
                = row == 2 ? CCurveParams::Triangle : CCurveParams::Sine;
            generator.Compute();
            curve->checked[row] = row != 3;
        }
        QCOMPARE(EffectSteps::Write(generator, doc, *scene, 0, nullptr, false), 2);
        const int samples[] = { 75, 175 };
        for (int s = 0; s < 2; ++s) {
            const CStep& step = *scene->Steps()[s];
            QCOMPARE(step.Fade(), 40);
            for (int j = 0; j < 2; ++j) {
                const auto byte = [&](int row, bool fineByte) {
                    const CEffectTrack& track = curve->RowTracks(row)[size_t(j)];
                    return int((fineByte ? track.fine : track.coarse)[size_t(samples[s])]);
                };
                const QList<int> values = Values(step, j);
                QCOMPARE(values[1], byte(0, false));
                QCOMPARE(values[3], byte(1, false));
                QCOMPARE(values[4], byte(1, true));
                QCOMPARE(values[6], byte(2, false));
                QCOMPARE(values[5], 0); // tilt's row is not ticked
            }
        }
        // Phasing 50 on two fixtures: the second is half a cycle behind.
        QCOMPARE(int(scene->Steps()[0]->Records()[1]->Values()[1]),
            int(curve->RowTracks(0)[0].coarse[(75 + 100) % 200]));
    }

    // A conversion built a step at a time gives the steps and the driven channels Write gives,
    // the records bound to the item; until it lands the item is untouched, and one dropped
    // before it lands leaves the item as it was. The items' first step drives only the first
    // fixture, so a program's new steps drive new channels.
    void slicedConversion_data()
    {
        QTest::addColumn<bool>("program");
        QTest::newRow("scene") << false;
        QTest::newRow("program") << true;
    }
    void slicedConversion()
    {
        QFETCH(bool, program);
        CProjectDoc doc;
        const QList<CPatchFixture*> fixtures = PatchRow(doc, AddProfile(doc, "R G B D"), 3);
        CScene* written = SceneWithSteps(doc, { fixtures[0] }, 1, program);
        CScene* sliced = SceneWithSteps(doc, { fixtures[0] }, 1, program);
        CScene* dropped = SceneWithSteps(doc, { fixtures[0] }, 1, program);
        const CDmxBank drivenBefore = sliced->Activation().Read();
        const QList<int> firstStep = Values(*sliced->Steps()[0], 0);
        Select(doc, fixtures);
        CEffectGenerator generator;
        BuildTracks(generator, doc, nullptr, true);
        generator.SetEffect(
            std::make_unique<CTrichroEffect>(generator.TrackCount(), 160, false, true, false), 1);
        generator.Compute();
        const int frames = generator.FrameCount();
        QVERIFY(frames > 2);
        QCOMPARE(EffectSteps::Write(generator, doc, *written, 1, nullptr, false), frames);
        QCOMPARE(program, written->Activation() != drivenBefore);

        {
            EffectSteps::CConversion conversion(generator, doc, *sliced, 1, nullptr, false);
            QCOMPARE(conversion.StepCount(), frames);
            int slices = 0;
            while (!conversion.Advance(1)) {
                QCOMPARE(conversion.BuiltSteps(), ++slices);
                QCOMPARE(conversion.Land(), 0);
                QCOMPARE(sliced->Steps().size(), 1);
                QVERIFY(sliced->Activation() == drivenBefore);
            }
            QCOMPARE(slices, frames - 1);
            QCOMPARE(conversion.Land(), frames);
            QCOMPARE(conversion.Land(), 0);
        }
        QCOMPARE(sliced->Steps().size(), written->Steps().size());
        for (int k = 0; k < frames + 1; ++k) {
            const CStep& got = *sliced->Steps()[k];
            const CStep& want = *written->Steps()[k];
            QCOMPARE(got.Fade(), want.Fade());
            QCOMPARE(got.Hold(), want.Hold());
            QCOMPARE(got.Records().size(), want.Records().size());
            for (int r = 0; r < got.Records().size(); ++r) {
                QCOMPARE(got.Records()[r]->Fixture(), want.Records()[r]->Fixture());
                QCOMPARE(got.Records()[r]->Scene(), sliced);
                QCOMPARE(Values(got, r), Values(want, r));
            }
        }
        QVERIFY(sliced->Activation() == written->Activation());

        {
            EffectSteps::CConversion conversion(generator, doc, *dropped, 1, nullptr, false);
            QVERIFY(!conversion.Advance(int(fixtures.size())));
            QCOMPARE(conversion.BuiltSteps(), 1);
            QCOMPARE(conversion.Land(), 0);
        }
        QCOMPARE(dropped->Steps().size(), 1);
        QCOMPARE(Values(*dropped->Steps()[0], 0), firstStep);
        QVERIFY(dropped->Activation() == drivenBefore);
    }

    // A program that has steps: the first new step starts from what the first step drives;
    // when nothing is inserted no old step is touched.
    void programs()
    {
        CProjectDoc doc;
        CProjectProfile* rgbd = AddProfile(doc, "R G B D");
        const QList<CPatchFixture*> fixtures = PatchRow(doc, rgbd, 2);
        CScene* program = SceneWithSteps(doc, fixtures, 2, true);
        program->SelectStep(0);
        Select(doc, fixtures);
        CSequencerPane pane(doc);
        CEffectsWnd& window = pane.window;
        QVERIFY(window.Editor());
        const QList<int> second = Values(*program->Steps()[1], 0);
        pane.Ok();
        QVERIFY(!window.Editor());
        QCOMPARE(pane.host.calls, QStringList({ "written", "steps" }));
        QVERIFY(program->Steps().size() > 3);
        // The new first step (index 1) holds the first step's values; the old second step is
        // last.
        QCOMPARE(Values(*program->Steps()[1], 0), Values(*program->Steps()[0], 0));
        QCOMPARE(Values(*program->Steps().last(), 0), second);
        QCOMPARE(program->TotalTime(), program->PlayTimeWithFade());
    }

    // A program on a matrix whose members with a selected beam are not the selection: no step
    // is made, the step after the current one keeps its values and nothing is modified.
    void programWithoutNewSteps()
    {
        CProjectDoc doc;
        CMatrix* matrix
            = AddMatrix(doc, AddProfile(doc, "R G B"), 1, 2, 1, { QPoint(0, 0), QPoint(1, 0) });
        CScene* program = SceneWithSteps(doc, matrix->Members(), 3, true);
        program->SelectStep(0);
        Select(doc, { matrix->Members()[0] }, { matrix });
        matrix->Members()[1]->SetAllBeams(true); // a flag left set outside the selection
        CSequencerPane pane(doc);
        QVERIFY(pane.window.Editor());
        QVERIFY(pane.window.Generator().FrameCount() > 0);
        const QList<int> atIndex = Values(*program->Steps()[1], 0);
        pane.Ok();
        QCOMPARE(pane.host.calls, QStringList({ "steps" }));
        QCOMPARE(program->Steps().size(), 3);
        QCOMPARE(Values(*program->Steps()[1], 0), atIndex);
        QVERIFY(Values(*program->Steps()[0], 0) != atIndex);
    }

    // Bad input: no current item, or no tracks, writes nothing.
    void nothingToWriteInto()
    {
        CProjectDoc doc;
        const QList<CPatchFixture*> fixtures = PatchRow(doc, AddProfile(doc, "R G B"), 2);
        CScene* scene = SceneWithSteps(doc, fixtures, 1);
        Select(doc, fixtures);
        CSequencerPane pane(doc);
        QVERIFY(pane.window.Editor());
        doc.SetCurrentItem(nullptr);
        pane.Ok();
        QCOMPARE(pane.host.calls, QStringList({ "steps" }));
        QCOMPARE(scene->Steps().size(), 1);

        CEffectGenerator generator;
        QCOMPARE(EffectSteps::Write(generator, doc, *scene, 0, nullptr, false), 0);
        generator.SetTrackCount(0);
        generator.SetEffect(std::make_unique<CTrichroEffect>(0, 120, false, false, false), 1);
        generator.Compute();
        QCOMPARE(EffectSteps::Write(generator, doc, *scene, 7, nullptr, false), 0);
        QCOMPARE(scene->Steps().size(), 1);
    }
};

BV_TEST_MAIN(TestEffectSteps)
#include "tst_effectsteps.moc"
