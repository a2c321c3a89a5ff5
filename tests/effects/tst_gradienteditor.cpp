// The gradient editor offscreen: a new gradient and its static spread over the fixtures, the
// levels the preview writes per kind of fixture (RGB, dimmer, CMY), the dynamic fade from peg
// to peg, the delete button, the duration and what editing does to a running fade.

#include "common/bvtest.h"
#include "controls/bvtimeedit.h"
#include "controls/colorpicker.h"
#include "controls/sliderctrl.h"
#include "effects/effectgenerator.h"
#include "effects/effecttracks.h"
#include "effects/gradientctrl.h"
#include "effects/gradienteffect.h"
#include "effects/gradienteffectwnd.h"
#include "effectsdoc.h"

#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

using namespace EffectsDoc;

namespace {

// A scene, fixtures of one profile selected and the gradient editor open on them.
struct CGradientRig
{
    CGradientRig(const QString& codes, int count, bool dimmerMode = false, bool withPicker = true)
    {
        doc.CreateScene(0, "Scene");
        profile = AddProfile(doc, codes);
        fixtures = PatchRow(doc, profile, count);
        Select(doc, fixtures);
        EffectTracks::Build(generator, doc.selectedFixtures(), nullptr, false, dimmerMode);
        if (withPicker)
            picker = std::make_unique<CColorPicker>(true, false, true, nullptr);
        CEffectContext context;
        context.document = &doc;
        context.generator = &generator;
        context.picker = picker.get();
        context.dimmerMode = dimmerMode;
        editor = std::make_unique<CGradientEffectWnd>(context, nullptr);
        // The strip laid out 520 pixels wide, as when shown: 500 pixels from 0 to 1.
        editor->Strip()->resize(520, 90);
        QResizeEvent resize(editor->Strip()->size(), QSize());
        QCoreApplication::sendEvent(editor->Strip(), &resize);
    }
    // Channel c of fixture f, as the preview left it.
    int At(int fixture, int channel) const
    {
        return doc.edit().At(0, fixture * profile->AnalysedChannelCount() + channel);
    }
    QList<int> FirstChannels() const
    {
        QList<int> levels;
        for (int f = 0; f < fixtures.size(); ++f)
            levels << At(f, 0);
        return levels;
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            editor->PreviewTick(40);
    }

    CProjectDoc doc;
    CProjectProfile* profile = nullptr;
    QList<CPatchFixture*> fixtures;
    CEffectGenerator generator;
    std::unique_ptr<CColorPicker> picker;
    std::unique_ptr<CGradientEffectWnd> editor;
};

// A press on the peg and a drag to x on the strip (500 pixels from x 10 for 0 to 1).
void Drag(CGradientCtrl& strip, int peg, int x)
{
    const int y = strip.PegBand().bottom() - 5;
    QTest::mousePress(&strip, Qt::LeftButton, {}, QPoint(strip.PegRect(peg).center().x(), y));
    QTest::mouseMove(&strip, QPoint(x, y));
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, QPoint(x, y));
}

}

class TestGradientEditor : public QObject
{
    Q_OBJECT

private slots:
    void newGradientIsStaticOverTheFixtures()
    {
        CGradientRig rig("R G B", 4);
        const CGradientEffect& effect = *rig.editor->Effect();
        QCOMPARE(effect.dynamic, 0);
        QCOMPARE(effect.totalTime, 10000);
        QCOMPARE(effect.intensity, 100);
        QCOMPARE(effect.pegs, QList<Rgbw>({ MakeRgbw(0, 0, 0), MakeRgbw(255, 255, 255) }));
        QVERIFY(rig.editor->StaticButton()->isChecked());
        QCOMPARE(rig.editor->TimeEdit()->GetTime(), QTime(0, 0, 10, 0));
        QCOMPARE(rig.editor->IntensityControl()->Value(), 100);
        QCOMPARE(rig.editor->Strip()->TotalTime(), 10000);
        QVERIFY(rig.doc.effectMode());
        // Four fixtures at 0, 1/4, 1/2 and 3/4 of black to white: the last is not white.
        rig.Ticks(1);
        QCOMPARE(rig.FirstChannels(), QList<int>({ 0, 63, 127, 191 }));
        QCOMPARE(rig.At(3, 2), 191);
        // Static: nothing moves on.
        rig.Ticks(100);
        QCOMPARE(rig.FirstChannels(), QList<int>({ 0, 63, 127, 191 }));
        // The intensity scales what is shown without a new computation.
        rig.editor->IntensityControl()->SetValue(50);
        rig.Ticks(1);
        QVERIFY(rig.At(3, 0) < 191 && rig.At(3, 0) > 80);
    }

    void previewPerKindOfFixture_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<bool>("dimmerMode");
        QTest::addColumn<QList<int>>("levels");
        QTest::newRow("RGB") << "R G B" << false << QList<int> { 255, 0, 0 };
        QTest::newRow("RGBW") << "R G B W" << false << QList<int> { 255, 0, 0, 9 };
        QTest::newRow("dimmer") << "D" << true << QList<int> { 85 };
        QTest::newRow("CMY") << "C M Y" << false << QList<int> { 0, 255, 255 };
    }
    void previewPerKindOfFixture()
    {
        QFETCH(QString, codes);
        QFETCH(bool, dimmerMode);
        QFETCH(QList<int>, levels);
        CGradientRig rig(codes, 4, dimmerMode);
        // Peg 0 is selected: the colour panel gives it red.
        QCOMPARE(rig.editor->Strip()->SelectedPeg(), 0);
        emit rig.picker->colorChanged(255, 0, 0, 9);
        QCOMPARE(rig.editor->Strip()->PegColor(0), MakeRgbw(255, 0, 0, 9));
        rig.Ticks(1);
        QList<int> shown;
        for (int c = 0; c < levels.size(); ++c)
            shown << rig.At(0, c);
        QCOMPARE(shown, levels);
    }

    // Two pegs over 10 s: a fade from black to white over 10000 ms, then black within 40 ms.
    void dynamicFadesThenJumpsBack()
    {
        CGradientRig rig("R G B", 2);
        rig.editor->DynamicButton()->click();
        QCOMPARE(rig.editor->Effect()->dynamic, 1);
        QCOMPARE(rig.editor->Effect()->stepTimes, QList<int>({ 40, 10000 }));
        QCOMPARE(rig.editor->StepTime(), 10000);
        rig.Ticks(125);
        QCOMPARE(rig.FirstChannels(), QList<int>({ 127, 127 }));
        rig.Ticks(125);
        QCOMPARE(rig.FirstChannels(), QList<int>({ 255, 255 }));
        rig.Ticks(1);
        QCOMPARE(rig.FirstChannels(), QList<int>({ 0, 0 }));
        QCOMPARE(rig.editor->CurrentFrame(), 0);
        QCOMPARE(rig.editor->NextFrame(), 1);
        // Back to static: frame 0 spread again.
        rig.editor->StaticButton()->click();
        rig.Ticks(1);
        QCOMPARE(rig.FirstChannels(), QList<int>({ 0, 127 }));
    }

    void deleteButtonOnInnerPegsOnly()
    {
        CGradientRig rig("R G B", 2);
        CGradientCtrl& strip = *rig.editor->Strip();
        QVERIFY(!rig.editor->DeleteButton()->isEnabled());
        strip.InsertPeg(0.5, MakeRgbw(255, 0, 0));
        QCOMPARE(strip.SelectedPeg(), 1);
        QVERIFY(rig.editor->DeleteButton()->isEnabled());
        Drag(strip, 2, 0);
        QCOMPARE(strip.SelectedPeg(), 2);
        QVERIFY(!rig.editor->DeleteButton()->isEnabled());
        // Delete with an end peg selected removes nothing.
        rig.editor->OnDelete();
        QCOMPARE(rig.editor->Effect()->pegs.size(), 3);
        Drag(strip, 1, strip.PegRect(1).center().x());
        rig.editor->DeleteButton()->click();
        QCOMPARE(rig.editor->Effect()->pegs.size(), 2);
        QCOMPARE(strip.SelectedPeg(), -1);

        CGradientRig bare("R G B", 2, false, false);
        bare.editor->Strip()->InsertPeg(0.5, MakeRgbw(255, 0, 0));
        QVERIFY(!bare.editor->DeleteButton()->isEnabled());
        // Without a colour panel the pegs keep their colours.
        QCOMPARE(bare.editor->Effect()->pegs[1], MakeRgbw(255, 0, 0));
    }

    void durations_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("total");
        QTest::newRow("1:05.480, an hour ignored") << QTime(1, 1, 5, 480) << 65480;
        QTest::newRow("0") << QTime(0, 0, 0, 0) << 0;
        QTest::newRow("59:59.960") << QTime(0, 59, 59, 960) << 3599960;
    }
    void durations()
    {
        QFETCH(QTime, time);
        QFETCH(int, total);
        CGradientRig rig("R G B", 3);
        rig.editor->DynamicButton()->click();
        rig.editor->Strip()->InsertPeg(0.5, MakeRgbw(255, 0, 0));
        rig.editor->OnTimeChanged(time);
        QCOMPARE(rig.editor->Effect()->totalTime, total);
        QCOMPARE(rig.editor->Strip()->TotalTime(), total);
        QCOMPARE(rig.editor->Strip()->RulerMarks().isEmpty(), total == 0);
        rig.editor->Strip()->grab();
        // Started over: fades of no time show the next peg (red, then white); the preview
        // never stops.
        rig.editor->DynamicButton()->click();
        for (int tick = 0; tick < 10; ++tick) {
            rig.Ticks(1);
            QVERIFY(rig.editor->NextFrame() < rig.generator.FrameCount());
            if (total == 0)
                QCOMPARE(rig.FirstChannels(), QList<int>({ 255, 255, 255 }));
        }
    }

    void editingKeepsTheFadeWhileItCan()
    {
        CGradientRig rig("R G B", 1);
        CGradientCtrl& strip = *rig.editor->Strip();
        rig.editor->DynamicButton()->click();
        strip.InsertPeg(0.5, MakeRgbw(255, 0, 0));
        rig.Ticks(10);
        QCOMPARE(rig.editor->CurrentFrame(), 0);
        QCOMPARE(rig.editor->NextFrame(), 1);
        QCOMPARE(rig.editor->Elapsed(), 400);
        // A peg moved: same frames, the fade goes on.
        Drag(strip, 1, 300);
        QCOMPARE(rig.editor->Effect()->positions[1], 0.58);
        QCOMPARE(rig.editor->Elapsed(), 400);
        QCOMPARE(rig.editor->NextFrame(), 1);
        // Into the last frame, then the peg deleted: the fade starts over at frame 0.
        for (int tick = 0; tick < 1000 && rig.editor->NextFrame() != 2; ++tick)
            rig.Ticks(1);
        QCOMPARE(rig.editor->CurrentFrame(), 1);
        QCOMPARE(rig.editor->NextFrame(), 2);
        Drag(strip, 1, strip.PegRect(1).center().x());
        rig.editor->OnDelete();
        QCOMPARE(rig.generator.FrameCount(), 2);
        QCOMPARE(rig.editor->CurrentFrame(), 0);
        QCOMPARE(rig.editor->NextFrame(), 1);
        QCOMPARE(rig.editor->Elapsed(), 0);
    }
};

BV_TEST_MAIN(TestGradientEditor)
#include "tst_gradienteditor.moc"
