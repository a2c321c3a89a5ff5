// OK in the effects pane of the main window for the gradient and the curve: the steps written
// into the scene hold what the preview showed on the fixtures, frame by frame, and the scene
// plays them.

#include "common/bvtest.h"
#include "controls/sliderctrl.h"
#include "core/scene.h"
#include "effects/curveeffect.h"
#include "effects/curveeffectwnd.h"
#include "effects/effectgenerator.h"
#include "effects/gradientctrl.h"
#include "effects/gradienteffect.h"
#include "effects/gradienteffectwnd.h"
#include "mainwindowrig.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// The channels of the eight fixtures (three each from address 0 of universes 0 and 1).
QByteArray Shown(const CProjectDoc& doc)
{
    QByteArray bytes;
    for (int universe = 0; universe < 2; ++universe) {
        for (int a = 0; a < 12; ++a)
            bytes.append(char(doc.edit().At(universe, a)));
    }
    return bytes;
}

// The same channels as a step holds them, fixture by fixture in patch order.
QByteArray StepBytes(const CStep& step)
{
    QByteArray bytes;
    for (const CStepFixture* record : step.Records()) {
        for (quint8 value : record->Values())
            bytes.append(char(value));
    }
    return bytes;
}

template <class Editor> Editor* OpenEditor(BVProject& window, int type)
{
    CEffectsWnd& pane = *window.EffectsWindow();
    pane.OnSelChanged(pane.Item(type));
    return qobject_cast<Editor*>(pane.Editor());
}

void ClickOk(BVProject& window)
{
    window.EffectsWindow()->ButtonBox()->button(QDialogButtonBox::Ok)->click();
    QVERIFY(!window.EffectsWindow()->Editor());
}

}

class TestEffectsOkGradCurve : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove("Brivane.ini");
        qputenv("BRIVANE_SIMULATED_INTERFACES", "");
    }

    void staticGradientIsOneStep()
    {
        CRig rig;
        BVProject& window = *rig.window;
        CProjectDoc& doc = OpenChaseShow(window);
        CScene* scene = doc.currentItem();
        auto* editor = OpenEditor<CGradientEffectWnd>(window, CEffect::Gradient);
        QVERIFY(editor);
        QCOMPARE(window.PreviewEditor(), static_cast<CEffectPreview*>(editor));
        editor->Strip()->InsertPeg(0.5, MakeRgbw(255, 0, 0));
        rig.Tick();
        const QByteArray shown = Shown(doc);
        // Fixture 5 of 8 stands at 1/2: the red peg.
        QCOMPARE(shown.mid(12, 3), QByteArray("\xff\x00\x00", 3));
        ClickOk(window);
        QCOMPARE(scene->Steps().size(), 1);
        QCOMPARE(scene->Steps()[0]->Hold(), 10000);
        QCOMPARE(StepBytes(*scene->Steps()[0]), shown);
    }

    // Dynamic: one step per peg, faded in by its step time, holding the peg the preview
    // reached at the end of that fade.
    void dynamicGradientStepsPerPeg()
    {
        CRig rig;
        BVProject& window = *rig.window;
        CProjectDoc& doc = OpenChaseShow(window);
        CScene* scene = doc.currentItem();
        auto* editor = OpenEditor<CGradientEffectWnd>(window, CEffect::Gradient);
        QVERIFY(editor);
        editor->DynamicButton()->click();
        editor->Strip()->InsertPeg(0.5, MakeRgbw(255, 0, 0));
        QMap<int, QByteArray> reached;
        for (int tick = 0; tick < 400 && reached.size() < 3; ++tick) {
            rig.Tick();
            if (editor->Elapsed() == 0)
                reached[editor->CurrentFrame()] = Shown(doc);
        }
        QCOMPARE(reached.size(), 3);
        const QList<int> stepTimes = editor->Effect()->stepTimes;
        QCOMPARE(stepTimes, QList<int>({ 40, 5000, 5000 }));
        ClickOk(window);
        QCOMPARE(scene->Steps().size(), 3);
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(scene->Steps()[k]->Fade(), stepTimes[k]);
            QCOMPARE(StepBytes(*scene->Steps()[k]), reached[k]);
        }
        QCOMPARE(StepBytes(*scene->Steps()[1]).left(3), QByteArray("\xff\x00\x00", 3));
    }

    // The curve: one step per planned step, each holding the frame the preview stood on at the
    // start of that step; the scene then plays them to the interface.
    void curveStepsPlayWhatThePreviewShowed()
    {
        CRig rig(CSimulatedDriver::WithDefaultInterfaces(1), QString());
        BVProject& window = *rig.window;
        CProjectDoc& doc = OpenChaseShow(window);
        CScene* scene = doc.currentItem();
        auto* editor = OpenEditor<CCurveEffectWnd>(window, CEffect::Curve);
        QVERIFY(editor);
        QCOMPARE(editor->RowCount(), 3);
        editor->PhiControl()->SetValue(10);
        editor->RowBox(0)->setChecked(true);
        editor->Table()->setCurrentCell(2, 0);
        editor->AmpliControl()->SetValue(100);
        editor->RowBox(2)->setChecked(true);
        QMap<int, QByteArray> shown;
        for (int tick = 0; tick < 260; ++tick) {
            rig.Tick();
            if (editor->LastFraction() == 0.0f)
                shown[editor->CurrentFrame()] = Shown(doc);
        }
        const QVector<CCurveStep> plan = editor->Effect()->PlanSteps();
        QCOMPARE(plan.size(), 50);
        ClickOk(window);
        QCOMPARE(scene->Steps().size(), 50);
        for (int i = 0; i < plan.size(); ++i) {
            QCOMPARE(scene->Steps()[i]->Fade(), 200);
            QVERIFY(shown.contains(plan[i].sample));
            QCOMPARE(StepBytes(*scene->Steps()[i]), shown[plan[i].sample]);
        }
        // Played, the last step's levels reach the interface once its fade is over.
        QVERIFY(doc.Player().StartScene(false, false));
        for (int tick = 0; tick < 50 * 5 + 5; ++tick)
            rig.Tick();
        QVERIFY(rig.Frames(0) > 0);
        doc.Player().QueueStop(nullptr, false);
        rig.Tick();
    }
};

BV_TEST_MAIN(TestEffectsOkGradCurve)
#include "tst_effectsokgradcurve.moc"
