// OK in the effects pane of the main window: the sequencer's frames become steps of the scene
// holding the preview's bytes, the scene plays them to the interfaces, and they come back from
// the project file as they were written.

#include "common/bvtest.h"
#include "core/scene.h"
#include "effects/effect.h"
#include "effects/effectgenerator.h"
#include "effects/effectlevels.h"
#include "effects/trichroeffect.h"
#include "mainwindowrig.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace {

// The channels of the eight fixtures (three each from address 0 of universes 0 and 1) as the
// preview writes frame k of the generator's tracks.
QByteArray PreviewFrame(const CEffectGenerator& generator, int frame)
{
    CDmxBank bank;
    for (const CEffectTrack& track : generator.ColorTrackList()) {
        const Rgbw color { track.output[0][size_t(frame)], track.output[1][size_t(frame)],
            track.output[2][size_t(frame)], track.output[3][size_t(frame)] };
        EffectLevels::WriteTrackColor(bank, track.fixture, track.beam, color, false);
    }
    QByteArray bytes;
    for (int universe = 0; universe < 2; ++universe) {
        for (int a = 0; a < 12; ++a)
            bytes.append(char(bank.At(universe, a)));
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

// Fade, hold and levels of every step, to compare two copies of a scene.
QStringList Describe(const CScene& scene)
{
    QStringList steps;
    for (const CStep* step : scene.Steps()) {
        QStringList records;
        for (const CStepFixture* record : step->Records())
            records << QStringLiteral("%1:%2")
                           .arg(record->Fixture()->Identifier())
                           .arg(QString::fromLatin1(
                               QByteArray(reinterpret_cast<const char*>(record->Values().data()),
                                   qsizetype(record->Values().size()))
                                   .toHex()));
        steps << QStringLiteral("%1/%2 %3")
                     .arg(step->Fade())
                     .arg(step->Hold())
                     .arg(records.join(' '));
    }
    return steps;
}

} // namespace

class TestEffectsOk : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove("Brivane.ini");
        qputenv("BRIVANE_SIMULATED_INTERFACES", "");
    }

    void aSequencerBecomesStepsThatPlay()
    {
        CRig rig(CSimulatedDriver::WithDefaultInterfaces(2), QString());
        BVProject& window = *rig.window;
        CProjectDoc& doc = OpenChaseShow(window, QStringList(2, "2;2;0;1;-1;-1"));
        CScene* scene = doc.currentItem();
        CTrichroEffectWnd* editor = OpenSequencer(window);
        QVERIFY(editor);
        CTrichroEffect* effect = editor->Effect();
        effect->period = 80;
        for (int tick = 0; tick < 5; ++tick)
            rig.Tick();
        const CEffectGenerator& generator = window.EffectsWindow()->Generator();
        const int frames = generator.FrameCount();
        QVERIFY(frames > 4);
        QList<QByteArray> preview;
        for (int k = 0; k < frames; ++k)
            preview << PreviewFrame(generator, k);

        window.EffectsWindow()->ButtonBox()->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!window.EffectsWindow()->Editor());
        QVERIFY(!window.PreviewEditor());
        QVERIFY(window.IsModified());
        QCOMPARE(scene->Steps().size(), frames);
        for (int k = 0; k < frames; ++k) {
            QCOMPARE(scene->Steps()[k]->Fade(), 80);
            QCOMPARE(scene->Steps()[k]->Hold(), 0);
            QCOMPARE(StepBytes(*scene->Steps()[k]), preview[k]);
        }
        QCOMPARE(scene->TotalTime(), 80 * frames);

        // The scene plays the steps: each step's levels reach both universes' ports once its
        // fade is over.
        QVERIFY(doc.Player().StartScene(false, false));
        for (int d = 0; d < 2; ++d)
            rig.driver->Interface(d).ClearRecords();
        for (int tick = 0; tick < 3 * frames; ++tick)
            rig.Tick();
        int ports = 0;
        for (int d = 0; d < 2; ++d) {
            for (int port = 1; port <= 2; ++port) {
                const QList<CSimRequest> sent = rig.driver->Interface(d).FramesOnPort(port);
                if (sent.isEmpty())
                    continue;
                ++ports;
                QList<QByteArray> seen;
                for (const CSimRequest& frame : sent)
                    seen << frame.payload.left(12);
                QList<QByteArray> wanted;
                for (const QByteArray& step : preview)
                    wanted << step.mid((port - 1) * 12, 12);
                // Past the first step: the scene starts on it without a fade.
                QVERIFY2(InOrder(seen, wanted.mid(1)),
                    qPrintable(QStringLiteral("device %1 port %2").arg(d).arg(port)));
            }
        }
        QVERIFY(ports > 2);
        doc.Player().QueueStop(nullptr, false);
        rig.Tick();

        // Saved and opened again, the steps are the same.
        const QStringList written = Describe(*scene);
        QVERIFY(window.saveFile("effect.vx1"));
        CRig reopened;
        QVERIFY(reopened.window->openFile("effect.vx1"));
        QCOMPARE(Describe(*reopened.window->Document()->scenes().first()), written);
    }

    void cancelLeavesTheShowUnchanged_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("gradient") << int(CEffect::Gradient);
        QTest::newRow("sequencer") << int(CEffect::Sequencer);
        QTest::newRow("curve") << int(CEffect::Curve);
    }
    void cancelLeavesTheShowUnchanged()
    {
        QFETCH(int, type);
        CRig rig;
        BVProject& window = *rig.window;
        CProjectDoc& doc = OpenChaseShow(window);
        QVERIFY(!window.IsModified());
        const QStringList before = Describe(*doc.currentItem());
        CEffectsWnd& pane = *window.EffectsWindow();
        pane.OnSelChanged(pane.Item(type));
        QVERIFY(pane.Editor());
        for (int tick = 0; tick < 5; ++tick)
            rig.Tick();
        pane.ButtonBox()->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!pane.Editor());
        QCOMPARE(Describe(*doc.currentItem()), before);
        // Closing asks nothing: nothing changed.
        QVERIFY(!window.IsModified());
    }

    // With a step of the scene current, the frames go in right after it.
    void stepsGoAfterTheCurrentStep()
    {
        CRig rig;
        BVProject& window = *rig.window;
        CProjectDoc& doc = OpenChaseShow(window);
        CScene* scene = doc.currentItem();
        for (int i = 0; i < 3; ++i)
            scene->InsertStep(i, nullptr, doc);
        const QList<CStep*> old = scene->Steps();
        scene->SelectStep(1);
        QVERIFY(OpenSequencer(window));
        const int frames = window.EffectsWindow()->Generator().FrameCount();
        window.EffectsWindow()->ButtonBox()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(scene->Steps().size(), 3 + frames);
        QCOMPARE(scene->Steps()[1], old[1]);
        QCOMPARE(scene->Steps()[2 + frames], old[2]);
    }
};

BV_TEST_MAIN(TestEffectsOk)
#include "tst_effectsok.moc"
