// The pan/tilt effect from the main window: the Presets tab's pan/tilt palette follows the
// selection and gives way to the editor, a circle on four 16-bit moving heads becomes steps of
// the scene on OK, and the scene plays their 16-bit pan and tilt to two interfaces.

#include "common/bvtest.h"
#include "controls/bvtimeedit.h"
#include "controls/sliderctrl.h"
#include "core/scene.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "effects/effectgenerator.h"
#include "effects/pantilteffect.h"
#include "effects/pantilteffectwnd.h"
#include "effects/pantiltgrid.h"
#include "effects/pantiltwnd.h"
#include "live/dmxpresetswnd.h"
#include "live/presetswnd.h"
#include "mainwindowrig.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QPushButton>

namespace {

// Four moving heads with fine pan and tilt, two in each of universes 0 and 1, and the scene
// "Circle".
QString SaveHeadsShow(const QStringList& dmxConfig)
{
    using namespace DocFixtures;
    CProjectDoc doc;
    CProjectProfile* head
        = AddProfile(doc, QStringLiteral("P p T t D"), QStringLiteral("Head.vxp"));
    // Heads 1 and 2 go to universe 0 at addresses 0 and 5, heads 3 and 4 to universe 1 at the same
    // addresses. With five channels each they fill channels 0 to 9 without a gap, which the frame
    // comparison at the end of the play test relies on.
    for (int i = 0; i < 4; ++i)
        Patch(doc, head, i / 2, 5 * (i % 2), i + 1);
    doc.CreateScene(0, QStringLiteral("Circle"));
    doc.ResetView(true);
    doc.SetDmxConfig(CDmxPortConfig::ParseList(dmxConfig.join(QLatin1Char('|'))));
    // The coding is chosen from the path, so the name passed here has to match the name the file
    // is written under.
    return WriteFile("heads.vx1", DocFixtures::Saved(doc, CXmlFile::CodingForPath("heads.vx1")));
}

// The ten channels of a universe's two heads as a step holds them.
QByteArray UniverseBytes(const CStep& step, int universe)
{
    // Values are appended in record order, so the result equals the start of a DMX frame only
    // while the records follow the heads' addresses.
    QByteArray bytes;
    for (const CStepFixture* record : step.Records()) {
        if (record->Fixture()->Universe() != universe)
            continue;
        for (quint8 value : record->Values())
            bytes.append(char(value));
    }
    return bytes;
}

}

// The first test drives a bare presets window over a document and syncs it by hand; the second
// goes through the whole main window with simulated interfaces.
class TestPanTiltEffect : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Settings left by an earlier case must not reach the next one.
        QFile::remove("Brivane.ini");
        qputenv("BRIVANE_SIMULATED_INTERFACES", "");
    }

    void paletteFollowsTheSelection_data()
    {
        QTest::addColumn<QString>("profiles");
        QTest::addColumn<int>("shown"); // -1 none, else 8 or 16
        QTest::newRow("16-bit heads") << "P p T t D|P p T t D" << 16;
        QTest::newRow("8-bit heads") << "P T D|P T D" << 8;
        QTest::newRow("8- and 16-bit heads") << "P T D|P p T t D" << 16;
        // One fixture without pan and tilt is enough for no palette to be shown.
        QTest::newRow("a head and a par") << "P T D|R G B" << -1;
        QTest::newRow("pars") << "R G B|R G B" << -1;
    }
    void paletteFollowsTheSelection()
    {
        QFETCH(QString, profiles);
        QFETCH(int, shown);
        using namespace DocFixtures;
        CProjectDoc doc;
        QList<CPatchFixture*> fixtures;
        int address = 0;
        for (const QString& codes : profiles.split('|')) {
            CProjectProfile* profile = AddProfile(doc, codes, codes + ".vxp");
            fixtures << Patch(doc, profile, 0, address, int(fixtures.size()) + 1);
            address += profile->AnalysedChannelCount();
        }
        // The first head stands at pan 10/20, tilt 30/40.
        const quint8 levels[4] = { 10, 20, 30, 40 };
        // The four bytes fall differently on 8-bit heads: pan 10, tilt 20, 30 on the third channel
        // and 40 on the second head's pan.
        for (int i = 0; i < 4; ++i)
            doc.edit().FillRange(0, i, levels[i], 1);
        CPresetsWnd palettes(doc, nullptr);
        CDmxPresetsWnd& presets = *palettes.Strip();
        SelectAll(doc, fixtures);
        palettes.SyncTouched();
        CPanTiltWnd* panel = presets.PanTiltPanel();
        if (shown < 0) {
            QVERIFY(!panel);
            return;
        }
        QCOMPARE(panel, presets.PanTiltPalette(shown == 16));
        // Judged by the first head, not by the palette shown. In the mixed row the 16-bit palette
        // stands at 10 * 256 = 2560, because the first head has no fine byte; a 16-bit first head
        // gives 2580. The pan control shows the coarse 10 in both cases.
        const bool fine = profiles.startsWith("P p");
        QCOMPARE(panel->Pad()->Pan(), fine ? 10 * 256 + 20 : 10 * 256);
        QCOMPARE(panel->PanControl()->Value(), 10);
        // Shown without being written back: the second head keeps its levels.
        QCOMPARE(doc.edit().At(0, address - 1), quint8(0));
        // Once hidden, the palette must stay away through a sync with the same selection; asking
        // for it brings back the same object.
        presets.HidePanTiltPanel();
        QVERIFY(!presets.PanTiltPanel());
        palettes.SyncTouched();
        QVERIFY(!presets.PanTiltPanel());
        presets.ShowPanTiltPanel();
        QCOMPARE(presets.PanTiltPanel(), panel);
        // A move of the palette aims every selected head.
        panel->PanControl()->SetValue(200);
        QCOMPARE(doc.edit().At(0, 0), quint8(200));
    }

    void aCircleBecomesStepsThatPlay()
    {
        CRig rig(CSimulatedDriver::WithDefaultInterfaces(2), QString());
        BVProject& window = *rig.window;
        // Both simulated interfaces get the same port configuration, one entry each.
        QVERIFY(window.openFile(SaveHeadsShow(QStringList(2, "2;2;0;1;-1;-1"))));
        CProjectDoc& doc = *window.Document();
        CScene* scene = doc.scenes().first();
        // The steps are later looked for in this scene, so it is made current before the effect is
        // opened.
        doc.SetCurrentItem(scene);
        window.UpdateAvailableEffects();
        SelectAll(doc, doc.patched());

        // The Presets tab shows the 16-bit palette, which aims the selection.
        CDmxPresetsWnd& presets = *window.PresetsWindow()->Strip();
        QCOMPARE(presets.PanTiltPanel(), presets.PanTiltPalette(true));
        presets.PanTiltPanel()->OnCenter();
        // Universe 1, channels 5 and 6 are coarse and fine pan of the fourth head, so the aim has
        // reached the last head and the second universe. The centre is 127 * 256 + 127 = 32639.
        QCOMPARE(doc.edit().At(1, 5), quint8(127));
        QCOMPARE(doc.edit().At(1, 6), quint8(127));

        CEffectsWnd& pane = *window.EffectsWindow();
        QVERIFY(!pane.Item(CEffect::PanTilt)->isHidden());
        pane.OnSelChanged(pane.Item(CEffect::PanTilt));
        auto* editor = qobject_cast<CPanTiltEffectWnd*>(pane.Editor());
        QVERIFY(editor);
        QVERIFY(!presets.PanTiltPanel());
        QCOMPARE(window.PreviewEditor(), static_cast<CEffectPreview*>(editor));

        // The answer has to be queued before OnClickedCurves, which opens the input dialog.
        rig.dialogs.handlers.enqueue([](QDialog* dialog) {
            qobject_cast<QInputDialog*>(dialog)->setIntValue(4);
            return int(QDialog::Accepted);
        });
        editor->OnClickedCurves();
        // 80 ms per step, found again below as each step's fade.
        editor->StepTimeEdit()->SetTime(QTime(0, 0, 0, 80));
        QCOMPARE(editor->Effect()->stepCount, 8);
        // Played through the main window's tick, the heads move.
        editor->Play();
        QSet<int> pans;
        for (int tick = 0; tick < 8; ++tick) {
            rig.Tick();
            pans << doc.edit().At(0, 0);
        }
        // The set drops repeated values, so a head that stands still or only flips between two
        // positions fails.
        QVERIFY(pans.size() > 2);
        // Copied before OK, which closes the editor; the copy is what the finished steps are
        // compared with.
        const std::vector<CEffectTrack> tracks = pane.Generator().PositionTrackList();

        pane.ButtonBox()->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!pane.Editor());
        QCOMPARE(presets.PanTiltPanel(), presets.PanTiltPalette(true));
        QCOMPARE(scene->Steps().size(), 8);
        // Matching tracks and records would also agree if all fine bytes were zero, so at least
        // one fine pan must differ from zero.
        bool fineBytes = false;
        for (int k = 0; k < 8; ++k) {
            const CStep& step = *scene->Steps()[k];
            QCOMPARE(step.Fade(), 80);
            QCOMPARE(step.Records().size(), 4);
            for (int i = 0; i < 4; ++i) {
                const CStepFixture& record = *step.Records()[i];
                // Track i is compared with record i, so both have to list the heads in the same
                // order.
                const CEffectTrack& expected = tracks[size_t(i)];
                QCOMPARE(record.Values()[0], expected.panCoarse[size_t(k)]);
                QCOMPARE(record.Values()[1], expected.panFine[size_t(k)]);
                QCOMPARE(record.Values()[2], expected.tiltCoarse[size_t(k)]);
                QCOMPARE(record.Values()[3], expected.tiltFine[size_t(k)]);
                fineBytes = fineBytes || record.Values()[1] != 0;
            }
        }
        QVERIFY(fineBytes);

        // The scene plays the steps to both interfaces, fine bytes included.
        QVERIFY(doc.Player().StartScene(false, false));
        // Cleared after the start, so that only frames sent during the ticks below are counted.
        for (int d = 0; d < 2; ++d)
            rig.driver->Interface(d).ClearRecords();
        // 48 ticks, six for each of the eight steps.
        for (int tick = 0; tick < 3 * 8 * 2; ++tick)
            rig.Tick();
        int ports = 0;
        for (int d = 0; d < 2; ++d) {
            for (int port = 1; port <= 2; ++port) {
                const QList<CSimRequest> sent = rig.driver->Interface(d).FramesOnPort(port);
                // A port without frames is passed over; the count of ports checked after the loops
                // keeps the test from succeeding with nothing sent.
                if (sent.isEmpty())
                    continue;
                ++ports;
                QList<QByteArray> seen;
                for (const CSimRequest& frame : sent)
                    seen << frame.payload.left(10);
                QList<QByteArray> wanted;
                // Starts at step 1, as frames of step 0 may have gone with the cleared records.
                // Port 1 is compared with universe 0 and port 2 with universe 1.
                for (int k = 1; k < 8; ++k)
                    wanted << UniverseBytes(*scene->Steps()[k], port - 1);
                QVERIFY2(InOrder(seen, wanted),
                    qPrintable(QStringLiteral("device %1 port %2").arg(d).arg(port)));
            }
        }
        QVERIFY(ports >= 2);
        // The stop is queued, so one more tick follows before the rig is destroyed.
        doc.Player().QueueStop(nullptr, false);
        rig.Tick();
    }
};

BV_TEST_MAIN(TestPanTiltEffect)
#include "tst_pantilteffect.moc"
