// The channel map: the binding table built from the patch, the faders' writes (free and bound
// cells, the activation toggles of program editing), the preset squares and the preset menu.

#include "common/bvtest.h"
#include "controls/bvslider.h"
#include "controls/slidermodectrl.h"
#include "core/scene.h"
#include "core/step.h"
#include "live/channelswnd.h"
#include "live/dmxchannelswnd.h"
#include "live/dmxpresetctrl.h"
#include "live/dmxsliderctrl.h"
#include "live/docediteditemstate.h"
#include "live/paletteshow.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>

namespace {

struct CMapRig
{
    CMapRig()
        : state(doc)
        , map(doc)
    {
    }
    CDmxChannelsWnd& Row() { return *map.Row(); }
    CDmxSliderCtrl& Cell(int address) { return *Row().Cell(address); }

    CProjectDoc doc;
    CDocEditedItemState state;
    CChannelsWnd map;
};

CScene* CurrentProgram(CProjectDoc& doc, int steps)
{
    CScene* program = doc.CreateProgram(0, "Edited");
    for (int i = 0; i < steps; ++i)
        program->AppendStep(std::make_unique<CStep>());
    for (int i = 0; i < steps; ++i)
        program->SelectStep(i);
    return program;
}

} // namespace

class TestPalettesChannels : public QObject
{
    Q_OBJECT

private slots:
    // A fixture is bound when all its channels fall within the cells: 4 channels at 508 end
    // on the last cell; at 509 the fixture is skipped, as one without a profile.
    void bindingTable_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("cellCount");
        QTest::addColumn<bool>("bound");
        QTest::newRow("508 of 512") << 508 << 512 << true;
        QTest::newRow("509 of 512") << 509 << 512 << false;
        QTest::newRow("96 of 100") << 96 << 100 << true;
        QTest::newRow("97 of 100") << 97 << 100 << false;
    }
    void bindingTable()
    {
        QFETCH(int, address);
        QFETCH(int, cellCount);
        QFETCH(bool, bound);
        CMapRig rig;
        CProjectProfile* rgbw = PaletteShow::Profile(rig.doc, "R G B W", "Bar RGBW.vxp");
        CPatchFixture* fixture = DocFixtures::Patch(rig.doc, rgbw, 0, address, 1);
        DocFixtures::Patch(rig.doc, nullptr, 0, 10, 2);
        rig.map.SetChannelCount(cellCount);
        rig.map.UpdateChannels();
        QCOMPARE(rig.Row().BoundFixtures(), bound ? 1 : 0);
        for (int k = 0; k < 4 && address + k < 512; ++k) {
            CDmxSliderCtrl& cell = rig.Cell(address + k);
            QCOMPARE(cell.Fixture(), bound ? fixture : nullptr);
            QCOMPARE(cell.NameLabel()->text(),
                bound ? ChannelTypeName(rgbw->CurrentMode()->at(size_t(k))->Type()).left(6)
                      : QString());
        }
        QVERIFY(!rig.Cell(10).Fixture());
        QCOMPARE(rig.Cell(cellCount - 1).isHidden(), false);
        QCOMPARE(rig.Cell(511).isHidden(), cellCount < 512);
    }

    void colourPairsAlternatePerBoundFixture()
    {
        CMapRig rig;
        CProjectProfile* rgb = PaletteShow::Profile(rig.doc, "R G B", "Par.vxp");
        DocFixtures::Patch(rig.doc, rgb, 0, 0, 1);
        DocFixtures::Patch(rig.doc, rgb, 1, 3, 2); // another universe: no turn
        DocFixtures::Patch(rig.doc, rgb, 0, 10, 3);
        DocFixtures::Patch(rig.doc, rgb, 0, 510, 4); // skipped: no turn either
        DocFixtures::Patch(rig.doc, rgb, 0, 20, 5);
        rig.map.UpdateChannels();
        QCOMPARE(rig.Cell(0).LightColor(), CDmxChannelsWnd::PairA.light);
        QCOMPARE(rig.Cell(3).LightColor(), CDmxSliderCtrl::FreeLight);
        QCOMPARE(rig.Cell(10).LightColor(), CDmxChannelsWnd::PairB.light);
        QCOMPARE(rig.Cell(20).LightColor(), CDmxChannelsWnd::PairA.light);

        // Another universe: the old bindings go, the new universe's fixtures and levels come.
        rig.doc.edit().Set(1, 4, 99);
        rig.map.OnUniverseChanged(1);
        QVERIFY(!rig.Cell(0).Fixture());
        QCOMPARE(rig.Cell(0).LightColor(), CDmxSliderCtrl::FreeLight);
        QCOMPARE(rig.Cell(3).LightColor(), CDmxChannelsWnd::PairA.light);
        QCOMPARE(rig.Cell(4).Value(), 99);
        QCOMPARE(rig.Cell(4).PresetSquare()->Universe(), 1);
    }

    void channelCountIsHeld_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("held");
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("negative") << -5 << 1;
        QTest::newRow("100") << 100 << 100;
        QTest::newRow("over 512") << 1000 << 512;
    }
    void channelCountIsHeld()
    {
        QFETCH(int, count);
        QFETCH(int, held);
        CMapRig rig;
        rig.map.SetChannelCount(count);
        QCOMPARE(rig.Row().ChannelCount(), held);
        QVERIFY(!rig.Cell(held - 1).isHidden());
        if (held < 512)
            QVERIFY(rig.Cell(held).isHidden());
    }

    // A free cell writes the channel itself, a bound one writes through its fixture; both are
    // recorded into the edited steps. 300 typed is 255.
    void fadersWrite()
    {
        CMapRig rig;
        CProjectProfile* rgb = PaletteShow::Profile(rig.doc, "R G B", "Par.vxp");
        CPatchFixture* par = DocFixtures::Patch(rig.doc, rgb, 0, 0, 1);
        rig.map.UpdateChannels();
        CScene* scene = rig.doc.CreateScene(0, "Edited");
        scene->AppendStep(std::make_unique<CStep>());
        scene->SelectStep(0);
        rig.Cell(40).Slider()->setValue(120);
        QCOMPARE(rig.doc.edit().At(0, 40), quint8(120));
        QVERIFY(rig.doc.active()[0]);
        rig.Cell(1).SpinBox()->setValue(300);
        QCOMPARE(rig.Cell(1).Value(), 255);
        QCOMPARE(rig.doc.edit().At(0, 1), quint8(255));
        QCOMPARE(rig.Cell(1).Slider()->value(), 255);
        bool recorded = false;
        for (const CStepFixture* record : scene->Steps().first()->Records())
            recorded = recorded || (record->Fixture() == par && record->Values().at(1) == 255);
        QVERIFY(recorded);
        QCOMPARE(scene->Steps().first()->Records().size(), 2); // the fixture and the free cell

        // Levels shown from the bank are not written back.
        rig.doc.edit().Set(0, 2, 7);
        rig.map.SyncLevels();
        QCOMPARE(rig.Cell(2).Value(), 7);
        QCOMPARE(scene->Steps().first()->Records().size(), 2);
    }

    // In program editing a write switches the cell's toggle on (and its group's), unless the
    // program has no step; switching it off clears the channel without writing a 0 through
    // the value path.
    void activationToggles()
    {
        CMapRig rig;
        CProjectProfile* rgb = PaletteShow::Profile(rig.doc, "R G B P p", "Spot.vxp");
        DocFixtures::Patch(rig.doc, rgb, 0, 0, 1);
        rig.map.UpdateChannels();
        rig.map.ShowMarks();
        QVERIFY(rig.Cell(0).Toggle()->isVisibleTo(&rig.Cell(0)));

        CScene* empty = CurrentProgram(rig.doc, 0);
        rig.Cell(30).Slider()->setValue(50);
        QVERIFY(!rig.Cell(30).Toggle()->State());

        rig.doc.DeleteProgram(rig.doc.programs().indexOf(empty));
        CScene* program = CurrentProgram(rig.doc, 1);
        rig.Cell(0).Slider()->setValue(60);
        for (int address : { 0, 1, 2 })
            QVERIFY(rig.Cell(address).Toggle()->State());
        rig.Cell(3).Slider()->setValue(61);
        QVERIFY(rig.Cell(4).Toggle()->State()); // the fine half
        rig.Cell(30).Slider()->setValue(128);
        QVERIFY(rig.Cell(30).Toggle()->State());
        QCOMPARE(program->Activation().At(0, 30), quint8(1));

        QTest::mouseClick(rig.Cell(30).Toggle(), Qt::LeftButton);
        QCOMPARE(rig.Cell(30).Value(), 0);
        QCOMPARE(program->Activation().At(0, 30), quint8(0));
        QCOMPARE(rig.doc.edit().At(0, 30), quint8(0));
        QTest::mouseClick(rig.Cell(3).Toggle(), Qt::LeftButton);
        QVERIFY(!rig.Cell(4).Toggle()->State());
        QCOMPARE(program->Activation().At(0, 4), quint8(0));

        // The toggles follow the program; hidden, they are left alone.
        program->SetDriven(0, 100, 1);
        rig.map.SyncActivation();
        QVERIFY(rig.Cell(100).Toggle()->State());
        rig.map.HideMarks();
        program->SetDriven(0, 100, 0);
        rig.map.SyncActivation();
        QVERIFY(rig.Cell(100).Toggle()->State());
    }

    // The preset squares: a colour group's mix (CMY inverted, shaded by white), a colour
    // dimmer's mix, the preset picture of a level, nothing for a white outside any group.
    void presetSquares()
    {
        CMapRig rig;
        CProjectProfile* cmy = PaletteShow::Profile(rig.doc, "C M Y", "Cmy.vxp");
        CProjectProfile* rgbw = PaletteShow::Profile(rig.doc, "R G B W", "Rgbw.vxp");
        CProjectProfile* white = PaletteShow::Profile(rig.doc, "W", "White.vxp");
        CProjectProfile* gobo = PaletteShow::Profile(rig.doc, "X", "Gobo.vxp");
        DocFixtures::Patch(rig.doc, cmy, 0, 0, 1);
        DocFixtures::Patch(rig.doc, rgbw, 0, 10, 2);
        DocFixtures::Patch(rig.doc, gobo, 0, 20, 3);
        DocFixtures::Patch(rig.doc, white, 0, 14, 5);
        rig.map.UpdateChannels();
        rig.Cell(0).SpinBox()->setValue(255);
        for (int address : { 0, 1, 2 })
            QCOMPARE(rig.Cell(address).PresetSquare()->FillColor(), QColor(0, 255, 255));
        rig.Cell(10).SpinBox()->setValue(100);
        rig.Cell(11).SpinBox()->setValue(50);
        rig.Cell(13).SpinBox()->setValue(255);
        QCOMPARE(rig.Cell(12).PresetSquare()->FillColor(),
            CDmxPresetCtrl::PresetColor(QColor(100, 50, 0), 255));
        QCOMPARE(rig.Cell(12).PresetSquare()->FillColor(), QColor(255, 240, 225));
        QVERIFY(!rig.Cell(14).PresetSquare()->FillColor().isValid()); // a white of no colour group
        rig.Cell(20).SpinBox()->setValue(15);
        QCOMPARE(rig.Cell(20).PresetSquare()->ShownPreset(), 1);
        rig.Cell(20).SpinBox()->setValue(0);
        QCOMPARE(rig.Cell(20).PresetSquare()->ShownPreset(), 0);

        // A rebind elsewhere leaves no stale address behind.
        rig.doc.RemovePatchFixture(rig.doc.patched().at(1), false);
        rig.map.UpdateChannels();
        QVERIFY(!rig.Cell(12).PresetSquare()->FillColor().isValid());
        QCOMPARE(rig.Cell(12).PresetSquare()->RedAddress(), -1);
        QCOMPARE(rig.Cell(12).PresetSquare()->LevelAddress(), -1);
    }

    // The menu lists the presets last first; choosing one sets the fader to its default.
    void presetMenu()
    {
        CMapRig rig;
        CProjectProfile* gobo = PaletteShow::Profile(rig.doc, "X D", "Gobo.vxp");
        DocFixtures::Patch(rig.doc, gobo, 0, 20, 3);
        rig.map.UpdateChannels();
        std::unique_ptr<QMenu> menu(rig.Cell(20).PresetSquare()->MakePresetMenu());
        QVERIFY(menu);
        QStringList names;
        for (QAction* action : menu->actions())
            names << action->text();
        QCOMPARE(names, QStringList({ "Gobo 2", "Gobo 1", "Open" }));
        menu->actions().at(0)->trigger();
        QCOMPARE(rig.Cell(20).Value(), 128);
        QCOMPARE(rig.doc.edit().At(0, 20), quint8(128));
        QVERIFY(!rig.Cell(30).PresetSquare()->MakePresetMenu()); // a free cell
    }
};

BV_TEST_MAIN(TestPalettesChannels)
#include "tst_paletteschannels.moc"
