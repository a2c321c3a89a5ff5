// The Presets and Channels tabs in the main window: levels picked for a selection reach the
// edit bank, the frames of two simulated interfaces and the steps being edited; the programs
// tab brings the toggles; the channel map follows the patch and the bank.

#include "app/mainwindowrig.h"
#include "common/bvtest.h"
#include "controls/bvslider.h"
#include "controls/colorpicker.h"
#include "controls/presetmodectrl.h"
#include "controls/sliderctrl.h"
#include "core/scene.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "effects/pantiltwnd.h"
#include "live/channelswnd.h"
#include "live/dmxchannelswnd.h"
#include "live/dmxpresetswnd.h"
#include "live/dmxsliderctrl.h"
#include "live/paletteshow.h"
#include "live/presetswnd.h"
#include "live/selpresetswnd.h"
#include "live/selpresetwnd.h"

#include <QTabWidget>

namespace {

// The palettes' show in the window's document, universe 0 on port A of every interface.
PaletteShow::CShow BuildShow(BVProject& window)
{
    CProjectDoc& doc = *window.Document();
    PaletteShow::CShow show = PaletteShow::Build(doc);
    doc.ResetView(true); // as a loaded show: the patched universes are sent
    doc.SetDmxConfig(CDmxPortConfig::ParseList("2;2;0;1;-1;-1|2;2;0;1;-1;-1"));
    window.ApplyDmxConfigToAll();
    window.FollowPatch();
    return show;
}

QTabWidget* Tabs(BVProject& window, const QString& name)
{
    return qobject_cast<QTabWidget*>(window.CentralWindow(name));
}

} // namespace

class TestPalettesMain : public QObject
{
    Q_OBJECT

private slots:
    void pickedLevelsReachTheInterfacesAndTheSteps()
    {
        CRig rig(CSimulatedDriver::WithDefaultInterfaces(2), QString());
        BVProject& window = *rig.window;
        CProjectDoc& doc = *window.Document();
        const PaletteShow::CShow show = BuildShow(window);
        const QList<CPatchFixture*> pars = show.fixtures.value(show.rgb);
        const QList<CPatchFixture*> heads = show.fixtures.value(show.head8);
        CScene* scene = PaletteShow::EditedItem(doc, pars + heads, false);
        SelectAll(doc, pars);
        CDmxPresetsWnd& strip = *window.PresetsWindow()->Strip();
        strip.ColorPanel()->Control(1)->SetValue(180);
        strip.SelPresetsPanel()->Pickers().first()->ValueCtrl()->SetValue(90);
        SelectAll(doc, heads);
        CSelPresetWnd* gobo = strip.SelPresetsPanel()->Pickers().at(1);
        gobo->OnPresetChanged(gobo->List()->item(0)); // "Gobo 2", default 128

        struct CExpected
        {
            const CPatchFixture* fixture;
            int channel;
            int level;
        };
        QList<CExpected> expected;
        for (const CPatchFixture* par : pars)
            expected << CExpected { par, 1, 180 } << CExpected { par, 3, 90 };
        for (const CPatchFixture* head : heads)
            expected << CExpected { head, 2, 128 };
        for (int d = 0; d < 2; ++d)
            rig.driver->Interface(d).ClearRecords();
        for (int tick = 0; tick < 3; ++tick)
            rig.Tick();
        for (const CExpected& e : expected) {
            const int address = e.fixture->Address() + e.channel;
            QCOMPARE(int(doc.edit().At(0, address)), e.level);
            QCOMPARE(PaletteShow::StepValue(scene, e.fixture, e.channel), e.level);
            for (int d = 0; d < 2; ++d) {
                const QList<CSimRequest> frames = rig.driver->Interface(d).FramesOnPort(1);
                QVERIFY(!frames.isEmpty());
                QCOMPARE(int(quint8(frames.last().payload.at(address))), e.level);
            }
        }
        QVERIFY(window.IsModified());
    }

    // The programs tab shows the toggles of the palettes and the marks of the channel map,
    // with the activation of the current program; the scenes tab hides them.
    void programsTabBringsTheToggles()
    {
        CRig rig;
        BVProject& window = *rig.window;
        CProjectDoc& doc = *window.Document();
        const PaletteShow::CShow show = BuildShow(window);
        const QList<CPatchFixture*> heads = show.fixtures.value(show.head16);
        CScene* program = PaletteShow::EditedItem(doc, heads, true);
        program->ClearDriven();
        program->SetDriven(0, heads[0]->Address(), 1);
        Tabs(window, "ScenesTabs")->setCurrentIndex(1);
        doc.SetCurrentItem(program);
        SelectAll(doc, heads);
        CDmxPresetsWnd& strip = *window.PresetsWindow()->Strip();
        QVERIFY(strip.PanelsShown());
        QVERIFY(window.ChannelsWindow()->Row()->MarksShown());
        QCOMPARE(strip.PanTiltPanel()->PanMode()->State(), 2);
        QCOMPARE(strip.PanTiltPanel()->TiltMode()->State(), 1);
        QCOMPARE(strip.PanTiltPanel()->PanControl()->height(), 119);

        Tabs(window, "ScenesTabs")->setCurrentIndex(0);
        QVERIFY(!strip.PanelsShown());
        QVERIFY(!window.ChannelsWindow()->Row()->MarksShown());
    }

    // The Channels tab: the map binds the patch, follows the edit bank when the document
    // shows new levels, and forgets the old patch with a new project.
    void channelsTabFollowsThePatchAndTheBank()
    {
        CRig rig;
        BVProject& window = *rig.window;
        CProjectDoc& doc = *window.Document();
        const PaletteShow::CShow show = BuildShow(window);
        CChannelsWnd& map = *window.ChannelsWindow();
        QCOMPARE(map.Row()->BoundFixtures(), 16);
        QCOMPARE(map.Row()->ChannelCount(), window.SmallestChannelCount());
        Tabs(window, "PresetsTabs")->setCurrentIndex(1);
        QVERIFY(!window.IsPresetsTabCurrent());
        doc.edit().Set(0, 5, 66);
        doc.ShowCurrentStep(false);
        QCOMPARE(map.Row()->Cell(5)->Value(), 66);
        map.Row()->Cell(7)->Slider()->setValue(33);
        QCOMPARE(doc.edit().At(0, 7), quint8(33));

        Tabs(window, "PresetsTabs")->setCurrentIndex(0);
        SelectAll(doc, show.fixtures.value(show.head8));
        QCOMPARE(window.PresetsWindow()->Strip()->SelPresetsCache().size(), 1);
        window.New();
        QVERIFY(window.PresetsWindow()->Strip()->SelPresetsCache().isEmpty());
        QCOMPARE(map.Row()->BoundFixtures(), 0);
    }
};

BV_TEST_MAIN(TestPalettesMain)
#include "tst_palettesmain.moc"
