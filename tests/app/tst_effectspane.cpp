// The effects pane in the main window: it follows the selection and says what it lacks, its
// sequencer previews on the tick in place of the engine and the interfaces send the chase, and
// Cancel gives the window back as it was.

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "common/bvtest.h"
#include "effects/effect.h"
#include "effects/effectgenerator.h"
#include "effects/effectswnd.h"
#include "effects/trichroeffect.h"
#include "effects/trichroeffectwnd.h"
#include "effects/trichropreviewwnd.h"
#include "live/dmxpresetswnd.h"
#include "live/presetswnd.h"
#include "mainwindowrig.h"
#include "startershow.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>

class TestEffectsPane : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove("Brivane.ini");
        qputenv("BRIVANE_SIMULATED_INTERFACES", "");
    }

    // The kinds follow the selection the document reports, and the current item.
    void thePaneFollowsTheSelection()
    {
        CRig rig;
        BVProject& window = *rig.window;
        QVERIFY(window.CentralWindow("CEffectsWndClass"));
        QVERIFY(!window.CentralWindow("Effects"));
        CProjectDoc& doc = OpenChaseShow(window);
        QListWidgetItem* sequencer = window.EffectsWindow()->Item(CEffect::Sequencer);
        QVERIFY(!sequencer->isHidden());
        QVERIFY(window.PresetsWindow()->Strip()->ColorPanel());
        SelectAll(doc, {});
        QVERIFY(sequencer->isHidden());
        QVERIFY(!window.PresetsWindow()->Strip()->ColorPanel());
        SelectAll(doc, doc.patched());
        doc.SetCurrentItem(nullptr);
        window.UpdateAvailableEffects();
        QVERIFY(sequencer->isHidden());
    }

    // In place of kinds and palettes the panes say what brings them: fixtures to select while
    // none is; with fixtures selected but no scene or program chosen, a scene or program to
    // choose (the palettes need none); where the selected fixtures share none (six LED pars and
    // a moving head), that they have no effect and no preset in common. A selection that
    // shares them shows them.
    void theHintsSayWhatTheSelectionLacks_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("chosen"); // a scene is the current item
        QTest::addColumn<int>("effectsHint"); // the text over the empty kinds; 0: kinds shown
        QTest::addColumn<int>("presetsHint"); // the text in place of the palettes; 0: none
        QTest::newRow("none") << "none" << true << Txt::EffectsHint << 0;
        QTest::newRow("six LED pars and a moving head")
            << "mixed" << true << Txt::NoCommonEffects << Txt::NoCommonPresets;
        QTest::newRow("a moving head") << "moving head" << true << 0 << 0;
        QTest::newRow("none, no scene chosen") << "none" << false << Txt::EffectsHint << 0;
        QTest::newRow("a moving head, no scene chosen")
            << "moving head" << false << Txt::ChooseSceneOrProgram << 0;
        QTest::newRow("six LED pars and a moving head, no scene chosen")
            << "mixed" << false << Txt::ChooseSceneOrProgram << Txt::NoCommonPresets;
    }
    void theHintsSayWhatTheSelectionLacks()
    {
        QFETCH(QString, selection);
        QFETCH(bool, chosen);
        QFETCH(int, effectsHint);
        QFETCH(int, presetsHint);
        CRig rig;
        BVProject& window = *rig.window;
        CProjectDoc& doc = *window.Document();
        const StarterShow::CShow show = StarterShow::Build(doc);
        CScene* scene = doc.CreateScene(0, QStringLiteral("Looks"));
        doc.SetCurrentItem(chosen ? scene : nullptr);
        window.FollowPatch();
        // From another selection, as a user comes to this one.
        StarterShow::Select(doc, show, selection == "mixed" ? "moving head" : "mixed");
        StarterShow::Select(doc, show, selection);
        const CEffectsList& kinds = *window.EffectsWindow()->List();
        QCOMPARE(kinds.ShowsHint(), effectsHint != 0);
        if (effectsHint)
            QCOMPARE(kinds.Hint(), UiText(effectsHint));
        QCOMPARE(window.PresetsWindow()->Hint(), presetsHint ? UiText(presetsHint) : QString());
        QCOMPARE(window.PresetsWindow()->Strip()->Panels().isEmpty(), selection != "moving head");
    }

    // Two interfaces, universe 0 on port A and 1 on port B: each tick the preview writes the
    // chase into the edit bank and every port sends it.
    void theFramesFollowTheChase()
    {
        CRig rig(CSimulatedDriver::WithDefaultInterfaces(2), QString());
        BVProject& window = *rig.window;
        CProjectDoc& doc = OpenChaseShow(window, QStringList(2, "2;2;0;1;-1;-1"));
        CTrichroEffectWnd* editor = OpenSequencer(window);
        QVERIFY(editor);
        QVERIFY(window.PreviewEditor());
        const CEffectGenerator& generator = window.EffectsWindow()->Generator();
        QCOMPARE(generator.TrackCount(), 8);
        QList<int> ports; // device * 2 + port byte - 1
        for (int d = 0; d < 2; ++d) {
            ports << d * 2;
            if (window.Devices().Device(d)->hasPortB)
                ports << d * 2 + 1;
            rig.driver->Interface(d).ClearRecords();
        }
        QVERIFY(ports.size() > 2);

        QSet<QByteArray> chase;
        for (int tick = 1; tick <= 30; ++tick) {
            rig.Tick();
            const CFrameCursor& cursor = editor->Preview()->Cursor();
            const float f = cursor.Fraction(editor->Effect()->period);
            QByteArray shown;
            for (int i = 0; i < 8; ++i) {
                const CEffectTrack& track = generator.ColorTrackList()[size_t(i)];
                const CPatchFixture* fixture = track.fixture;
                QCOMPARE(fixture, doc.patched()[i]);
                for (const int port : ports) {
                    const int universe = port % 2;
                    if (fixture->Universe() != universe)
                        continue;
                    const QList<CSimRequest> frames
                        = rig.driver->Interface(port / 2).FramesOnPort(port % 2 + 1);
                    QCOMPARE(frames.size(), tick);
                    for (int c = 0; c < 3; ++c) {
                        const CByteTrack& levels = track.output[size_t(c)];
                        const int expected
                            = quint8(float(levels[size_t(cursor.Current())]) * (1 - f)
                                + float(levels[size_t(cursor.Next())]) * f);
                        QCOMPARE(int(quint8(frames.last().payload.at(fixture->Address() + c))),
                            expected);
                        shown.append(char(expected));
                    }
                }
            }
            chase.insert(shown);
        }
        QVERIFY(chase.size() > 10);
        // The engine did not play meanwhile.
        QVERIFY(!doc.Player().playing());
    }

    void cancelGivesTheWindowBack_data()
    {
        QTest::addColumn<bool>("dimmers");
        QTest::newRow("colour fixtures") << false;
        QTest::newRow("dimmers") << true;
    }
    void cancelGivesTheWindowBack()
    {
        QFETCH(bool, dimmers);
        CRig rig;
        BVProject& window = *rig.window;
        CProjectDoc& doc = OpenChaseShow(window);
        if (dimmers) {
            CProjectProfile* dimmer = DocFixtures::AddProfile(doc, "D", "Dim.vxp");
            SelectAll(doc, { DocFixtures::Patch(doc, dimmer, 2, 0, 20) });
        }
        CDmxPresetsWnd& presets = *window.PresetsWindow()->Strip();
        const bool panelBefore = presets.ColorPanel() != nullptr;
        QCOMPARE(panelBefore, !dimmers);

        QVERIFY(OpenSequencer(window));
        QVERIFY(window.PreviewEditor());
        QVERIFY(presets.ColorPanel());
        QVERIFY(!window.Action("Open")->isEnabled());
        QVERIFY(doc.hold() && doc.effectMode() && doc.skipColor());
        // The tick previews instead of playing.
        rig.Tick();

        window.EffectsWindow()->ButtonBox()->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!window.PreviewEditor());
        QVERIFY(!window.EffectsWindow()->Editor());
        QCOMPARE(presets.ColorPanel() != nullptr, panelBefore);
        QVERIFY(window.Action("Open")->isEnabled());
        QVERIFY(!doc.hold() && !doc.effectMode() && !doc.skipColor() && !doc.skipDimmer());
        rig.Tick();
    }

    // Playing a scene switches the pane off, stopping gives it back.
    void playbackDisablesThePane()
    {
        CRig rig;
        BVProject& window = *rig.window;
        OpenChaseShow(window);
        QWidget* list = window.EffectsWindow()->List();
        window.BeginPlayMode(false, 0);
        QVERIFY(!list->isEnabled());
        window.EndPlayMode();
        QVERIFY(list->isEnabled());
    }

    // Closing the program, or going stand-alone, with an editor open leaves it cleanly.
    void anOpenEditorIsLeftOnClosing()
    {
        {
            CRig rig;
            OpenChaseShow(*rig.window);
            QVERIFY(OpenSequencer(*rig.window));
            rig.Tick();
        }
        CRig rig;
        BVProject& window = *rig.window;
        CProjectDoc& doc = OpenChaseShow(window);
        QVERIFY(OpenSequencer(window));
        window.EnterStandAlone();
        QVERIFY(!window.PreviewEditor());
        QVERIFY(!doc.hold());
        window.LeaveStandAlone();
        QVERIFY(window.EffectsWindow());
        QVERIFY(!window.EffectsWindow()->Item(CEffect::Sequencer)->isHidden());
    }
};

BV_TEST_MAIN(TestEffectsPane)
#include "tst_effectspane.moc"
