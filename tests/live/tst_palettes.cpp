// The Presets tab: which panels the selection gets, the levels they show, what they write into
// the edit bank and the edited steps, and their activation toggles in program editing.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "controls/colorcircle.h"
#include "controls/colorpreset.h"
#include "controls/presetmodectrl.h"
#include "controls/sliderctrl.h"
#include "core/scene.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "effects/pantiltgrid.h"
#include "effects/pospreset.h"
#include "live/palettesrig.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QSpinBox>

namespace {

// The selections of the table: profile letters, each a fixture of the show (the first of a
// profile, then the second): r RGB par, c CMY par, w RGBW bar, h 8-bit head, s 16-bit head,
// d dimmer, b bar, B the other bar.
QList<CPatchFixture*> Selection(CPalettesRig& rig, const QString& letters)
{
    const QHash<QChar, CProjectProfile*> profiles { { 'r', rig.show.rgb }, { 'c', rig.show.cmy },
        { 'w', rig.show.rgbw }, { 'h', rig.show.head8 }, { 's', rig.show.head16 },
        { 'd', rig.show.dimmer }, { 'b', rig.show.bar }, { 'B', rig.show.bar2 } };
    QList<CPatchFixture*> fixtures;
    QHash<QChar, int> used;
    for (const QChar letter : letters)
        fixtures << rig.show.fixtures.value(profiles.value(letter)).value(used[letter]++);
    return fixtures;
}

int Level(const CProjectDoc& doc, const CPatchFixture* fixture, int channel)
{
    return doc.edit().At(fixture->Universe(), fixture->Address() + channel);
}

} // namespace

class TestPalettes : public QObject
{
    Q_OBJECT

private slots:
    void panelsFollowTheSelection_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("panels");
        QTest::newRow("nothing selected") << ""
                                          << "";
        QTest::newRow("RGB pars: colour and their dimmer as a preset") << "rr"
                                                                       << "colour0 row(D)";
        QTest::newRow("CMY par") << "c"
                                 << "colour2";
        QTest::newRow("CMY needs every fixture to be CMY") << "cr"
                                                           << "colour0";
        QTest::newRow("RGBW bar") << "ww"
                                  << "colour1";
        QTest::newRow("8-bit head: pan/tilt and its presets") << "hh"
                                                              << "pantilt8 row(D X)";
        QTest::newRow("one 16-bit head makes the palette 16-bit") << "hs"
                                                                  << "pantilt16";
        QTest::newRow("16-bit heads") << "ss"
                                      << "pantilt16 row(X)";
        QTest::newRow("plain dimmers of two profiles") << "dr"
                                                       << "dimmer";
        QTest::newRow("bars: master picker, then the merged beam dimmers") << "bb"
                                                                           << "row(D D*)";
        QTest::newRow("two bar profiles: master and dimmer pickers") << "bB"
                                                                     << "master dimmer";
        QTest::newRow("a master needs every fixture to have one") << "bd"
                                                                  << "dimmer";
        QTest::newRow("nothing in common") << "ch"
                                           << "";
    }
    void panelsFollowTheSelection()
    {
        QFETCH(QString, selection);
        QFETCH(QString, panels);
        CPalettesRig rig;
        rig.doc.SetSelection(Selection(rig, selection));
        QCOMPARE(rig.Panels(), panels);
        QVERIFY(rig.host.busyWhileSynced || selection.isEmpty());
        // Every panel standing is shown, every other one hidden.
        for (QWidget* panel :
            rig.Strip().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QCOMPARE(panel->isVisibleTo(&rig.Strip()), rig.Strip().Panels().contains(panel));
    }

    // The panels show the reference fixture's levels, a CMY fixture's colour as 255 minus its
    // levels, and nothing they show is written back.
    void panelsShowTheReferenceLevels()
    {
        CPalettesRig rig;
        const QList<CPatchFixture*> cmy = rig.Fixtures(rig.show.cmy);
        rig.doc.edit().Set(0, cmy[0]->Address(), 255);
        rig.doc.edit().Set(0, cmy[0]->Address() + 2, 100);
        rig.doc.SetSelection(cmy);
        const CColorCircle* wheel = rig.Strip().ColorPanel()->Wheel();
        QCOMPARE(wheel->Rgb(), QColor(0, 255, 155));
        QCOMPARE(Level(rig.doc, cmy[1], 0), 0);
        QCOMPARE(rig.host.modified, 0);

        const QList<CPatchFixture*> heads = rig.Fixtures(rig.show.head16);
        for (int channel = 0; channel < 4; ++channel)
            rig.doc.edit().Set(0, heads[0]->Address() + channel, quint8(10 * (channel + 1)));
        rig.doc.edit().Set(0, heads[0]->Address() + 4, 15); // "Gobo 1"
        rig.doc.SetSelection(heads);
        CPanTiltWnd* palette = rig.Strip().PanTiltPanel();
        QVERIFY(palette == rig.Strip().PanTiltPalette(true));
        QCOMPARE(palette->PanControl()->Value(), 10);
        QCOMPARE(palette->PanFineControl()->Value(), 20);
        QCOMPARE(palette->TiltControl()->Value(), 30);
        QCOMPARE(palette->TiltFineControl()->Value(), 40);
        CSelPresetWnd* gobo = rig.Strip().SelPresetsPanel()->Pickers().first();
        QCOMPARE(gobo->ValueCtrl()->Value(), 15);
        QCOMPARE(gobo->PresetOfRow(gobo->List()->row(gobo->CurrentItem())), 1);
        QCOMPARE(gobo->ValueCtrl()->SpinBox()->minimum(), 10);
        QCOMPARE(Level(rig.doc, heads[1], 0), 0);
        QCOMPARE(rig.host.modified, 0);
    }

    // The colour and pan/tilt panels show the saved colours and positions of the settings they
    // were handed and store new ones there.
    void panelsRememberInTheSettings()
    {
        CPalettesRig rig;
        rig.settings.colorPresets[1] = QColor(1, 2, 3);
        rig.settings.positionPresets[2] = QPoint(500, 600);
        rig.doc.SetSelection(rig.Fixtures(rig.show.cmy));
        QCOMPARE(rig.Strip().ColorPanel()->SavedRow()->Color(1), QColor(1, 2, 3));
        rig.doc.SetSelection(rig.Fixtures(rig.show.head16));
        CPanTiltWnd* palette = rig.Strip().PanTiltPanel();
        QVERIFY(palette);
        QCOMPARE(palette->Presets()->Slot(2), QPoint(500, 600));
        palette->SetPosition(7, 8, 9, 10, true);
        palette->Presets()->SavePosition(3);
        QCOMPARE(rig.settings.positionPresets[3], QPoint(7 * 256 + 9, 8 * 256 + 10));
    }

    // A colour, a preset and a dimmer level picked in the panels reach every selected
    // fixture in the edit bank and the edited step.
    void pickedLevelsReachTheBankAndTheSteps()
    {
        CPalettesRig rig;
        const QList<CPatchFixture*> pars = rig.Fixtures(rig.show.rgb);
        CScene* scene = PaletteShow::EditedItem(rig.doc, pars, false);
        rig.doc.SetSelection(pars);
        rig.Strip().ColorPanel()->Control(0)->SetValue(200);
        for (const CPatchFixture* par : pars) {
            QCOMPARE(Level(rig.doc, par, 0), 200);
            QCOMPARE(PaletteShow::StepValue(scene, par, 0), 200);
        }
        CSelPresetWnd* dimmer = rig.Strip().SelPresetsPanel()->Pickers().first();
        dimmer->ValueCtrl()->SetValue(77);
        for (const CPatchFixture* par : pars) {
            QCOMPARE(Level(rig.doc, par, 3), 77);
            QCOMPARE(PaletteShow::StepValue(scene, par, 3), 77);
        }

        const QList<CPatchFixture*> heads = rig.Fixtures(rig.show.head8);
        scene->ClearPlayCursor();
        rig.doc.SetSelection(heads);
        CSelPresetWnd* gobo = rig.Strip().SelPresetsPanel()->Pickers().at(1);
        QListWidgetItem* second = gobo->List()->item(1); // the list shows the last preset first
        gobo->OnPresetChanged(second);
        QCOMPARE(gobo->ValueCtrl()->SpinBox()->maximum(), 19);
        for (const CPatchFixture* head : heads)
            QCOMPARE(Level(rig.doc, head, 2), 15);
        // A second click on the same preset lets the channel go.
        gobo->OnPresetChanged(second);
        QVERIFY(!gobo->CurrentItem());
        QCOMPARE(gobo->ValueCtrl()->SpinBox()->maximum(), 255);
        for (const CPatchFixture* head : heads)
            QCOMPARE(Level(rig.doc, head, 2), 0);
        rig.Strip().PanTiltPanel()->TiltControl()->SetValue(90);
        for (const CPatchFixture* head : heads)
            QCOMPARE(Level(rig.doc, head, 1), 90);
    }

    // The dimmer pickers scale into each dimmer's "Dimmer" range, and show a level outside
    // that range held to 0..255.
    void dimmerPickersScaleAndClamp_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("shown");
        QTest::newRow("bottom of the range") << 10 << 0;
        QTest::newRow("middle") << 105 << 127;
        QTest::newRow("top") << 200 << 255;
        QTest::newRow("below the range") << 5 << 0;
        QTest::newRow("above the range") << 250 << 255;
    }
    void dimmerPickersScaleAndClamp()
    {
        QFETCH(int, level);
        QFETCH(int, shown);
        CPalettesRig rig;
        const QList<CPatchFixture*> bars { rig.Fixtures(rig.show.bar, 1).first(),
            rig.Fixtures(rig.show.bar2, 1).first() };
        rig.doc.edit().Set(0, bars[0]->Address(), quint8(level)); // the master dimmer
        rig.doc.edit().Set(0, bars[0]->Address() + 1, quint8(level)); // the first beam dimmer
        rig.doc.SetSelection(bars);
        QCOMPARE(rig.Strip().MasterPanel()->ValueCtrl()->Value(), shown);
        QCOMPARE(rig.Strip().DimmerPanel()->ValueCtrl()->Value(), shown);

        rig.Strip().MasterPanel()->ValueCtrl()->SetValue(shown == 255 ? 0 : 255);
        for (const CPatchFixture* bar : bars)
            QCOMPARE(Level(rig.doc, bar, 0), shown == 255 ? 10 : 200);
    }

    void sameFlagsReReadTheLevelsOnly()
    {
        CPalettesRig rig;
        const QList<CPatchFixture*> heads = rig.Fixtures(rig.show.head8);
        rig.doc.SetSelection({ heads[0] });
        CSelPresetsWnd* row = rig.Strip().SelPresetsPanel();
        rig.doc.edit().Set(0, heads[1]->Address() + 2, 128);
        rig.doc.SetSelection({ heads[1] });
        QCOMPARE(rig.Strip().SelPresetsPanel(), row);
        QCOMPARE(row->Pickers().at(1)->ValueCtrl()->Value(), 128);

        // Another profile and back: the row is taken from the cache; a reset drops it.
        rig.doc.SetSelection(rig.Fixtures(rig.show.rgb));
        QVERIFY(rig.Strip().SelPresetsPanel() != row);
        rig.doc.SetSelection(heads);
        QCOMPARE(rig.Strip().SelPresetsPanel(), row);
        QCOMPARE(rig.Strip().SelPresetsCache().size(), 2);
        QPointer<CSelPresetsWnd> watched(row);
        rig.presets.ResetTouched();
        QVERIFY(!watched);
        QVERIFY(rig.Strip().Panels().isEmpty());
        rig.doc.SetSelection(heads);
        QCOMPARE(rig.Panels(), QString("pantilt8 row(D X)"));

        // A profile record replaced under the same name and mode gets a row of its own: the
        // old row's pickers point into the old record.
        row = rig.Strip().SelPresetsPanel();
        CProjectProfile* copy
            = rig.doc.AdoptProfile(std::make_unique<CProjectProfile>(*rig.show.head8));
        copy->AnalyseMode();
        CPatchFixture* other = DocFixtures::Patch(rig.doc, copy, 0, 300, 80);
        rig.doc.SetSelection({ other });
        QVERIFY(rig.Strip().SelPresetsPanel() != row);
        QCOMPARE(rig.Strip().SelPresetsPanel()->Pickers().at(1)->Channel(),
            copy->PresetChannels().at(0));
    }

    void dimmerPanelsFollowTheSelection()
    {
        CPalettesRig rig;
        rig.doc.SetSelection(Selection(rig, "bB"));
        QVERIFY(rig.Strip().MasterPanel());
        QCOMPARE(rig.Strip().MasterPanel()->LevelChannel(), rig.show.bar->MasterDimmers().first());
        rig.doc.SetSelection(Selection(rig, "bd"));
        QVERIFY(!rig.Strip().MasterPanel());
        QCOMPARE(rig.Strip().DimmerPanel()->LevelChannel(), rig.show.bar->BeamDimmers().first());
        rig.doc.SetSelection(Selection(rig, "Bb"));
        QCOMPARE(rig.Strip().MasterPanel()->LevelChannel(), rig.show.bar2->MasterDimmers().first());
    }

    // In program editing the toggles show which channels the program drives over the
    // selection; a value change makes them active, a toggle pulled off releases the channel.
    void togglesInProgramEditing()
    {
        CPalettesRig rig;
        rig.host.programsTab = true;
        rig.Strip().ShowPanels();
        const QList<CPatchFixture*> heads = rig.Fixtures(rig.show.head8);
        CScene* program = PaletteShow::EditedItem(rig.doc, heads, true);
        program->SetDriven(0, heads[0]->Address() + 2, 1); // the gobo of the first only
        program->SetDriven(0, heads[0]->Address(), 1); // pan of the first only
        program->SetDriven(0, heads[1]->Address(), 1);
        rig.doc.SetSelection(heads);
        CSelPresetWnd* gobo = rig.Strip().SelPresetsPanel()->Pickers().at(1);
        QVERIFY(gobo->Toggle()->isVisibleTo(gobo));
        QCOMPARE(gobo->Toggle()->State(), 2);
        QCOMPARE(rig.Strip().SelPresetsPanel()->Pickers().at(0)->Toggle()->State(), 1);
        QCOMPARE(rig.Strip().PanTiltPanel()->PanMode()->State(), 0);
        QCOMPARE(rig.Strip().PanTiltPanel()->TiltMode()->State(), 1);

        gobo->ValueCtrl()->SetValue(40);
        QCOMPARE(gobo->Toggle()->State(), 0);
        QTest::mouseClick(gobo->Toggle(), Qt::LeftButton);
        QCOMPARE(gobo->Toggle()->State(), 1);
        for (const CPatchFixture* head : heads) {
            QCOMPARE(program->Activation().At(0, head->Address() + 2), quint8(0));
            QCOMPARE(Level(rig.doc, head, 2), 0);
        }
        QCOMPARE(gobo->ValueCtrl()->Value(), 0);

        // Back to the scenes tab: the toggles go.
        rig.Strip().HidePanels();
        QVERIFY(!gobo->Toggle()->isVisibleTo(gobo));
    }

    // A dimmer picker's toggle acts on the dimmers of its group, not on the offset of the
    // picker's own channel.
    void dimmerToggleReleasesTheGroup()
    {
        CPalettesRig rig;
        rig.host.programsTab = true;
        rig.Strip().ShowPanels();
        const QList<CPatchFixture*> bars { rig.Fixtures(rig.show.bar, 1).first(),
            rig.Fixtures(rig.show.bar2, 1).first() };
        CScene* program = PaletteShow::EditedItem(rig.doc, bars, true);
        rig.doc.SetSelection(bars);
        CDimmerPresetWnd* dimmer = rig.Strip().DimmerPanel();
        dimmer->ValueCtrl()->SetValue(255);
        QCOMPARE(dimmer->Toggle()->State(), 0);
        for (const CPatchFixture* bar : bars) {
            QCOMPARE(Level(rig.doc, bar, 1), 200);
            QCOMPARE(Level(rig.doc, bar, 2), 200);
        }
        rig.doc.edit().Set(0, bars[0]->Address(), 99); // the master stays
        program->SetDriven(0, bars[0]->Address(), 1);
        QTest::mouseClick(dimmer->Toggle(), Qt::LeftButton);
        for (const CPatchFixture* bar : bars) {
            for (int channel : { 1, 2 }) {
                QCOMPARE(Level(rig.doc, bar, channel), 0);
                QCOMPARE(program->Activation().At(0, bar->Address() + channel), quint8(0));
            }
        }
        QCOMPARE(Level(rig.doc, bars[0], 0), 99);
        QCOMPARE(program->Activation().At(0, bars[0]->Address()), quint8(1));
        QTest::mouseClick(dimmer->Toggle(), Qt::LeftButton);
        QCOMPARE(Level(rig.doc, bars[1], 2), 10); // the value shown is 0 now: the range's start
    }

    void colourTogglesSwitchTheProgramsColours()
    {
        CPalettesRig rig;
        rig.host.programsTab = true;
        rig.Strip().ShowPanels();
        const QList<CPatchFixture*> bars = rig.Fixtures(rig.show.rgbw);
        CScene* program = PaletteShow::EditedItem(rig.doc, bars, true);
        rig.doc.SetSelection(bars);
        CColorPicker* picker = rig.Strip().ColorPanel();
        QCOMPARE(picker->Toggle(3)->State(), 1);
        picker->Control(3)->SetValue(90);
        for (int component = 0; component < 4; ++component)
            QCOMPARE(picker->Toggle(component)->State(), 0);
        QTest::mouseClick(picker->Toggle(3), Qt::LeftButton);
        for (const CPatchFixture* bar : bars) {
            QCOMPARE(program->Activation().At(0, bar->Address() + 3), quint8(0));
            QCOMPARE(Level(rig.doc, bar, 3), 0);
        }
        QTest::mouseClick(picker->Toggle(3), Qt::LeftButton);
        for (const CPatchFixture* bar : bars)
            QCOMPARE(program->Activation().At(0, bar->Address() + 3), quint8(1));
    }

    // A picker for a channel without presets has no list; a 16-bit preset channel has MSB
    // and LSB controls, and a chosen preset sets the fine value to 127.
    void pickerForms()
    {
        CPalettesRig rig;
        CProjectProfile* profile = PaletteShow::Profile(rig.doc, "X X", "Fine.vxp");
        CProfileMode& mode = *profile->CurrentMode();
        mode[0]->SetCoarse(true);
        mode[0]->SetPartnerIndex(1);
        mode[1]->SetFine(true);
        mode[1]->SetPartnerIndex(0);
        mode[1]->SetPresets(CPresetList());
        profile->LinkChannels();
        profile->AnalyseMode();
        CProfileChannel bare;
        bare.SetName("Bare");
        bare.SetType(12);
        CSelPresetWnd plain(rig.doc, &bare, nullptr);
        QVERIFY(!plain.List());
        // As wide as set, or as the controls need where the font makes them wider.
        QCOMPARE(plain.width(), std::max(60, plain.minimumSizeHint().width()));
        CSelPresetWnd wide(rig.doc, mode[0].get(), profile);
        QCOMPARE(wide.width(), std::max(113, wide.minimumSizeHint().width()));
        QVERIFY(wide.FineCtrl());
        wide.OnPresetChanged(wide.List()->item(2)); // "Open"
        QCOMPARE(wide.ValueCtrl()->Value(), 5);
        QCOMPARE(wide.FineCtrl()->Value(), 127);
    }

    // Laid out for the room the tab gives: as set where the panels fit it; where they do not,
    // compact, tighter, with the pan/tilt pad smaller by what the room lacks, down to a least
    // side below which the strip scrolls; as set again once the room suffices.
    void panelsLayOutCompactWhereTheRoomIsShort()
    {
        CPalettesRig rig;
        rig.doc.SetSelection(rig.Fixtures(rig.show.head16));
        QCOMPARE(rig.Panels(), QString("pantilt16 row(X)"));
        CDmxPresetsWnd& strip = rig.Strip();
        const CPanTiltWnd& palette = *strip.PanTiltPalette(true);
        const CSelPresetWnd& picker = *strip.SelPresetsPanel()->Pickers().first();
        const QSize full = strip.FullSize();
        const QSize asSet(palette.width(), picker.width());
        // Every panel as wide as its controls need, the strip no larger than the room.
        const auto fitsIn = [&](const QSize& room) {
            const QSize least = strip.minimumSizeHint();
            return least.width() <= room.width() && least.height() <= room.height()
                && palette.width() >= palette.minimumSizeHint().width()
                && picker.width() >= picker.minimumSizeHint().width();
        };
        strip.FitTo(full);
        QVERIFY(!strip.Compact());
        QVERIFY(fitsIn(full));
        QCOMPARE(palette.Pad()->height(), 256);

        // The tighter margins give some room: the pad is smaller only where they do not give
        // enough, in height or in width.
        const std::pair<QSize, bool> rooms[] = { { full - QSize(20, 0), false },
            { full - QSize(0, 40), true }, { full - QSize(40, 0), true } };
        for (const auto& [room, smallerPad] : rooms) {
            strip.FitTo(room);
            QVERIFY(strip.Compact());
            QVERIFY(fitsIn(room));
            QVERIFY(palette.width() < asSet.width() && picker.width() < asSet.height());
            QCOMPARE(palette.Pad()->height() < 256, smallerPad);
            QVERIFY(palette.Pad()->height() > 256 - 40);
            QCOMPARE(palette.Pad()->width(), palette.Pad()->height());
        }

        strip.FitTo(QSize(full.width(), 100));
        const int least = palette.Pad()->height();
        QVERIFY(least > 100 && !fitsIn(QSize(full.width(), 100)));
        strip.FitTo(QSize(full.width(), 50));
        QCOMPARE(palette.Pad()->height(), least);

        strip.FitTo(full);
        QVERIFY(!strip.Compact());
        QCOMPARE(palette.Pad()->height(), 256);
        QCOMPARE(QSize(palette.width(), picker.width()), asSet);
    }

    // A new language reaches the pan/tilt palettes as it reaches the rest of the tab.
    void palettesTakeANewLanguage()
    {
        CPalettesRig rig;
        SetLanguage(LangEnglish);
        const QString english = UiText(328); // "Center"
        SetLanguage(LangGerman);
        rig.presets.RefreshAll();
        const QString german = UiText(328);
        SetLanguage(LangEnglish);
        QVERIFY(german != english);
        for (bool sixteenBit : { false, true })
            QCOMPARE(rig.Strip().PanTiltPalette(sixteenBit)->CenterButton()->text(), german);
    }

    // Bad input: a fixture running past the universe's end, a fixture without a profile,
    // upside-down preset ranges, a profile without presets.
    void badInputBuildsOrSkipsPanels()
    {
        CPalettesRig rig;
        CPatchFixture* edge = DocFixtures::Patch(rig.doc, rig.show.head8, 0, 510, 90);
        CPatchFixture* bare = DocFixtures::Patch(rig.doc, nullptr, 0, 300, 91);
        CProjectProfile* odd = PaletteShow::Profile(rig.doc, "X", "Odd.vxp");
        for (auto& preset : odd->CurrentMode()->front()->Presets()) {
            const quint8 start = preset->DmxStart();
            preset->SetDmxStart(preset->DmxEnd());
            preset->SetDmxEnd(start);
        }
        CPatchFixture* upsideDown = DocFixtures::Patch(rig.doc, odd, 0, 400, 92);
        rig.doc.edit().Set(0, 400, 15);

        rig.doc.SetSelection({ edge });
        QCOMPARE(rig.Panels(), QString("pantilt8 row(D X)"));
        rig.Strip().SelPresetsPanel()->Pickers().at(1)->ValueCtrl()->SetValue(30);
        QCOMPARE(rig.doc.edit().At(0, 511), quint8(0)); // the gobo would be at 512
        rig.doc.SetSelection({ bare });
        QCOMPARE(rig.Panels(), QString());
        rig.doc.SetSelection({ bare, edge });
        QCOMPARE(rig.Panels(), QString());
        rig.doc.SetSelection({ upsideDown });
        CSelPresetWnd* picker = rig.Strip().SelPresetsPanel()->Pickers().first();
        QCOMPARE(picker->ValueCtrl()->Value(), 15);
        QVERIFY(!picker->CurrentItem());
        picker->OnPresetChanged(picker->List()->item(1));
        QCOMPARE(picker->ValueCtrl()->SpinBox()->minimum(), 10);
        QCOMPARE(picker->ValueCtrl()->SpinBox()->maximum(), 19);
        rig.doc.SetSelection(Selection(rig, "c"));
        QCOMPARE(rig.Panels(), QString("colour2"));
    }

    // The effects window borrows a colour panel only when none stands; pan/tilt goes away
    // and comes back in its place.
    void effectsWindowBorrowsPanels()
    {
        CPalettesRig rig;
        rig.doc.SetSelection(Selection(rig, "d"));
        rig.Strip().ShowColorPanel();
        QCOMPARE(rig.Panels(), QString("colour0 row(D)"));
        rig.Strip().HideColorPanel();
        QCOMPARE(rig.Panels(), QString("row(D)"));

        rig.doc.SetSelection(Selection(rig, "w"));
        rig.Strip().ShowColorPanel();
        rig.Strip().HideColorPanel();
        QCOMPARE(rig.Panels(), QString("colour1"));

        rig.doc.SetSelection(rig.Fixtures(rig.show.head8));
        rig.Strip().HidePanTiltPanel();
        QCOMPARE(rig.Panels(), QString("row(D X)"));
        rig.Strip().ShowPanTiltPanel();
        QCOMPARE(rig.Panels(), QString("pantilt8 row(D X)"));
    }
};

BV_TEST_MAIN(TestPalettes)
#include "tst_palettes.moc"
