/*
 * Checks how the document changes its bank of DMX levels and what follows from it: channel and
 * fader edits, recording into the selected steps, showing a step, releasing channels, the groups
 * found for a selection, and clearing. Each test builds its own CProjectDoc with the fixture
 * helpers, calls the methods under test and compares the bank, the records or the flags. Where the
 * requests to the windows matter, a CRecordingHost is set before the edits and its list is
 * compared whole or by count, so a surplus request fails as well as a lacking one.
 */
#include "common/bvtest.h"
#include "docfixtures.h"

#include <optional>

using namespace DocFixtures;

class TestDocumentEdit : public QObject
{
    Q_OBJECT

private slots:
    // Channels: 0 R, 1 G, 2 B, 3 Pan, 4 Tilt, 5 Dimmer, 6 gobo.
    void channelFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("written");
        QTest::newRow("no filter, red") << "" << 0 << true;
        // A filter that is on blocks its own kind of channel: the colour filter stops red but lets
        // the dimmer through.
        QTest::newRow("colour filter, red") << "color" << 0 << false;
        QTest::newRow("colour filter, dimmer") << "color" << 5 << true;
        QTest::newRow("dimmer filter, dimmer") << "dimmer" << 5 << false;
        QTest::newRow("dimmer filter, blue") << "dimmer" << 2 << true;
        QTest::newRow("movement filter, tilt") << "movement" << 4 << false;
        QTest::newRow("movement filter, gobo") << "movement" << 6 << true;
        QTest::newRow("busy") << "busy" << 6 << false;
        // The profile has seven channels, 0 to 6, so 7 and -1 are the nearest indexes outside on
        // either side.
        QTest::newRow("channel past the fixture") << "" << 7 << false;
        QTest::newRow("negative channel") << "" << -1 << false;
    }
    void channelFilters()
    {
        QFETCH(QString, filter);
        QFETCH(int, channel);
        QFETCH(bool, written);
        CProjectDoc doc;
        CRecordingHost host;
        doc.SetHost(&host);
        CProjectProfile* profile = AddProfile(doc, "R G B P T D X");
        CPatchFixture* f = Patch(doc, profile, 2, 100, 1);
        doc.SetChannelFilters(filter == "color", filter == "dimmer", filter == "movement");
        // The document is busy while the scope object lives; the optional lets just the busy row
        // create it and keeps it until the test ends.
        std::optional<CProjectDoc::CBusyScope> busy;
        if (filter == "busy")
            busy.emplace(doc);
        doc.SetChannel(f, channel, 77);
        CDmxBank expected;
        // Address plus channel index gives the place in the bank: the row with the colour filter
        // and the dimmer expects 77 at 100 + 5 = 105 of universe 2.
        if (written)
            expected.Set(2, 100 + channel, 77);
        QCOMPARE(doc.edit(), expected);
        // The whole list is compared, so patching must not have called the host, and a refused
        // edit must not refresh the view.
        QCOMPARE(host.calls, written ? QStringList { "view" } : QStringList {});
        QCOMPARE(doc.busy(), filter == "busy");
    }

    void editsAreRecordedIntoTheEditedSteps_data()
    {
        QTest::addColumn<bool>("hold");
        QTest::addColumn<bool>("edited");
        QTest::newRow("recording") << false << true;
        QTest::newRow("no edited step") << false << false;
        QTest::newRow("held by an effect") << true << true;
    }
    void editsAreRecordedIntoTheEditedSteps()
    {
        QFETCH(bool, hold);
        QFETCH(bool, edited);
        CProjectDoc doc;
        CRecordingHost host;
        doc.SetHost(&host);
        CProjectProfile* rgb = AddProfile(doc, "R G B");
        CPatchFixture* f = Patch(doc, rgb, 0, 0, 1);
        CPatchFixture* g = Patch(doc, rgb, 0, 3, 2);
        // Only f has records at first, so a record of g or of a patch cell must come from the
        // edits below.
        CScene* scene = AddScene(doc, "S", false, { f }, { 0, 0, 0 });
        doc.SetCurrentItem(scene);
        doc.SetHold(hold);
        if (edited) {
            scene->SelectStep(0);
            // SelectStep adds to the selection, which leaves step 1 between the two as the one
            // that must not change.
            scene->SelectStep(2);
        }
        doc.SetChannel(g, 1, 90);
        // Nothing is patched at channel 20 of universe 5, so a recorded edit needs a patch cell to
        // hold the level.
        doc.SetDmx(5, 20, 33);
        const bool recorded = edited && !hold;
        for (int s = 0; s < 3; ++s) {
            const bool inStep = recorded && s != 1;
            const CStepFixture* record = scene->Steps()[s]->FindRecord(g);
            QCOMPARE(record != nullptr, inStep);
            if (record)
                QCOMPARE(record->Values(), (std::pmr::vector<quint8> { 0, 90, 0 }));
            // Three are the records of f, g and the patch cell.
            QCOMPARE(scene->Steps()[s]->Records().size(), inStep ? 3 : 1);
        }
        QCOMPARE(doc.patchCells().size(), recorded ? 1 : 0);
        // The fader's universe becomes active and the bank takes the level in each row, even when
        // nothing is recorded.
        QVERIFY(doc.active()[5]);
        QCOMPARE(host.calls.count("modified"), recorded ? 2 : 0);
        QCOMPARE(doc.edit().At(5, 20), quint8(33));
    }

    void dmxFadersRefuseOtherPlaces()
    {
        CProjectDoc doc;
        CScene* scene = AddScene(doc, "S", false, {}, { 0 });
        scene->SelectStep(0);
        // Each call is one step outside: universes run from 0 to 9 and channels from 0 to 511.
        doc.SetDmx(10, 0, 1);
        doc.SetDmx(0, 512, 1);
        doc.SetDmx(-1, 3, 1);
        QCOMPARE(doc.edit(), CDmxBank());
        QVERIFY(doc.patchCells().isEmpty());
        QCOMPARE(doc.active(), (std::array<bool, 10> {}));
    }

    // A fixture whose channels run past the universe's end (from a damaged file) is played
    // and captured only where its channels exist.
    void fixturesAtTheUniverseEndStayInside()
    {
        CProjectDoc doc;
        CProjectProfile* wide = AddProfile(doc, "R G B P T D X X");
        // Eight channels from 508 would end at 515, but the universe ends at 511, so four of them
        // exist; universe 12 of the next fixture lies wholly outside the ten.
        CPatchFixture* f = Patch(doc, wide, 9, 508, 1);
        CPatchFixture* lost = Patch(doc, wide, 12, 0, 2);
        for (int i = 0; i < 8; ++i) {
            doc.SetChannel(f, i, 200);
            doc.SetChannel(lost, i, 200);
        }
        int set = 0;
        for (int i = 0; i < CDmxBank::Size; ++i)
            set += doc.edit().Data()[i] != 0;
        // The count covers the whole bank, so a level that either fixture wrote to a wrong place
        // shows too.
        QCOMPARE(set, 4);
        CScene* scene = AddScene(doc, "S", false, { f, lost }, { 9 });
        scene->SelectStep(0);
        doc.edit().Fill(0);
        doc.SetCurrentItem(scene);
        doc.SetUniverseActive(9, true);
        doc.ShowCurrentStep(true);
        QCOMPARE(doc.edit().At(9, 511), quint8(9));
        doc.ReleaseChannel(f, 7);
        doc.ReleaseChannel(lost, 0);
        doc.SetSelection({ f, lost });
        // This constructor takes the records of the selected fixtures from the bank: 508 to 511
        // give the four 9s, and channels without a place give 0.
        auto* step = new CStep(scene, doc);
        QCOMPARE(
            step->Records()[0]->Values(), (std::pmr::vector<quint8> { 9, 9, 9, 9, 0, 0, 0, 0 }));
        QCOMPARE(step->Records()[1]->Values(), std::pmr::vector<quint8>(8, 0));
        delete step;
    }

    void showingTheCurrentStep_data()
    {
        QTest::addColumn<bool>("render");
        QTest::addColumn<bool>("hold");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<int>("level"); // of the step's fixture afterwards
        QTest::addColumn<int>("otherLevel"); // a level of an active universe
        // Rendering clears the universe before it writes, so the 5 at channel 50, which no record
        // covers, becomes 0.
        QTest::newRow("render") << true << false << false << 40 << 0;
        QTest::newRow("refresh only") << false << false << false << 0 << 5;
        // Hold keeps the levels as they are but the windows are still refreshed; busy stops both.
        QTest::newRow("held") << true << true << false << 0 << 5;
        QTest::newRow("busy") << true << false << true << 0 << 5;
    }
    void showingTheCurrentStep()
    {
        QFETCH(bool, render);
        QFETCH(bool, hold);
        QFETCH(bool, busy);
        QFETCH(int, level);
        QFETCH(int, otherLevel);
        CProjectDoc doc;
        CRecordingHost host;
        doc.SetHost(&host);
        CProjectProfile* dimmer = AddProfile(doc, "D");
        CPatchFixture* f = Patch(doc, dimmer, 1, 0, 1);
        doc.ResetView(false);
        doc.edit().Set(1, 50, 5);
        CScene* scene = AddScene(doc, "S", false, { f }, { 40 });
        doc.SetCurrentItem(scene);
        scene->SelectStep(0);
        doc.SetHold(hold);
        std::optional<CProjectDoc::CBusyScope> busyScope;
        if (busy)
            busyScope.emplace(doc);
        doc.ShowCurrentStep(render);
        QCOMPARE(doc.edit().At(1, 0), quint8(level));
        QCOMPARE(doc.edit().At(1, 50), quint8(otherLevel));
        // The extra parentheses keep the preprocessor from splitting the braced list at its comma.
        QCOMPARE(host.calls, (busy ? QStringList {} : QStringList { "view", "presets" }));
        QCOMPARE(doc.busy(), busy);
    }

    void programsRenderOnlyTheirChannels()
    {
        CProjectDoc doc;
        CProjectProfile* rgb = AddProfile(doc, "R G B X");
        CPatchFixture* f = Patch(doc, rgb, 0, 0, 1);
        CScene* program = AddScene(doc, "P", true, { f }, { 0 });
        const quint8 levels[] = { 0, 0, 0, 60 };
        program->Steps()[0]->Records()[0]->CopyLevels(levels, 4);
        // Channels 0 and 3 are driven, 1 and 2 are not: the program's 0 replaces the 7 at channel
        // 0, while channel 1 keeps its 7.
        program->SetDriven(0, 3, 1);
        program->SetDriven(0, 0, 1);
        doc.edit().Fill(7);
        program->Steps()[0]->Render(doc.edit());
        QCOMPARE(doc.edit().At(0, 0), quint8(0));
        QCOMPARE(doc.edit().At(0, 1), quint8(7));
        QCOMPARE(doc.edit().At(0, 3), quint8(60));
    }

    void releasingChannelsTakesTheFinePartner()
    {
        CProjectDoc doc;
        CProjectProfile* head = AddProfile(doc, "P p T t");
        CPatchFixture* f = Patch(doc, head, 0, 10, 1);
        CScene* program = doc.CreateProgram(0, "P");
        for (int i = 0; i < 4; ++i) {
            program->SetDriven(0, 10 + i, 1);
            doc.edit().Set(0, 10 + i, 100);
        }
        // Channel 0 is the coarse pan at address 10, and its fine half at 11 must lose its flag
        // and level with it; the tilt at 12 stays driven.
        doc.ReleaseChannel(f, 0);
        QCOMPARE(program->Activation().At(0, 10), quint8(0));
        QCOMPARE(program->Activation().At(0, 11), quint8(0));
        QCOMPARE(doc.edit().At(0, 11), quint8(0));
        QCOMPARE(program->Activation().At(0, 12), quint8(1));
        doc.ClearDmxChannel(0, 13);
        QCOMPARE(program->Activation().At(0, 13), quint8(0));
        doc.SetHold(true);
        doc.ClearDmxChannel(0, 12);
        // Under hold the level stays; the 100 also shows that clearing 13 before did not take the
        // coarse half at 12 along.
        QCOMPARE(doc.edit().At(0, 12), quint8(100));
    }

    void selectionGroups_data()
    {
        QTest::addColumn<QStringList>("profiles"); // one per selected fixture
        QTest::addColumn<QString>("groups"); // the set groups in the palettes' order
        // Colour and pan/tilt must be shared by the whole selection, so an RGB fixture together
        // with a moving head gives no group.
        QTest::newRow("rgb and head") << QStringList { "R G B", "P T" } << "";
        QTest::newRow("two rgbw heads")
            << QStringList { "R G B W P T X", "R G B W P T X" } << "color pantilt presets white";
        QTest::newRow("other profile with presets")
            << QStringList { "R G B X", "R G B X X" } << "color";
        // Presets need one common profile. The sign = reuses the profile of the entry before it,
        // so it cannot come first in a list.
        QTest::newRow("same profile with presets")
            << QStringList { "R G B X", "=" } << "color presets";
        QTest::newRow("cmy and rgb") << QStringList { "C M Y", "R G B" } << "color";
        QTest::newRow("cmy") << QStringList { "C M Y P p T t" } << "color pantilt cmy 16bit";
        // One fixture with fine channels is enough to set 16bit, though the other has none.
        QTest::newRow("one with fine pan/tilt")
            << QStringList { "P T", "P p T t" } << "pantilt 16bit";
        QTest::newRow("dimmers") << QStringList { "D" } << "presets beamdimmer";
    }
    void selectionGroups()
    {
        QFETCH(QStringList, profiles);
        QFETCH(QString, groups);
        CProjectDoc doc;
        CProjectProfile* previous = nullptr;
        int id = 1;
        for (const QString& codes : profiles) {
            CProjectProfile* profile
                = codes == "=" ? previous : AddProfile(doc, codes, codes + ".vxp");
            doc.SetSelection(
                doc.selectedFixtures() + QList { Patch(doc, profile, 0, id * 20, id) });
            previous = profile;
            ++id;
        }
        doc.UpdateSelectionGroups();
        // The position of a name is its group number, so the list must keep the order of the
        // groups and have a name for each.
        const QStringList names { "color", "pantilt", "presets", "cmy", "white", "16bit",
            "masterdimmer", "beamdimmer" };
        QStringList set;
        for (int g = 0; g < CProjectDoc::SelectionGroupCount; ++g) {
            if (doc.selectionGroups()[g])
                set << names[g];
        }
        QCOMPARE(set.join(' '), groups);
        QCOMPARE(doc.firstSelected(), doc.selectedFixtures().first());
        QCOMPARE(doc.firstSelectedProfile(), doc.selectedFixtures().first()->Profile());
    }

    void programGroupStates()
    {
        CProjectDoc doc;
        CProjectProfile* rgb = AddProfile(doc, "R G B P T");
        CPatchFixture* a = Patch(doc, rgb, 0, 0, 1);
        CPatchFixture* b = Patch(doc, rgb, 0, 10, 2);
        CScene* program = doc.CreateProgram(0, "P");
        doc.SetSelection({ a, b });
        doc.UpdateSelectionGroups();
        program->SetDriven(0, 0, 1); // red of a
        program->SetDriven(0, 10, 1); // red of b
        program->SetDriven(0, 1, 1); // green of a only
        program->SetDriven(0, 13, 1); // pan of b only
        doc.UpdateProgramGroupStates();
        using D = CProjectDoc;
        // Red is driven on both fixtures and so is active; green and pan are driven on one of the
        // two and so are mixed; blue and tilt are driven on neither.
        const std::array<int, D::ProgramGroupCount> expected { D::GroupActive, D::GroupMixed,
            D::GroupInactive, D::GroupInactive, D::GroupMixed, D::GroupInactive, D::GroupInactive,
            D::GroupInactive };
        QCOMPARE(doc.programGroupStates(), expected);
    }

    void clearingGivesAnEmptyProject()
    {
        CProjectDoc doc;
        CRecordingHost host;
        doc.SetHost(&host);
        CProjectProfile* rgb = AddProfile(doc, "R G B");
        CPatchFixture* f = Patch(doc, rgb, 3, 0, 1);
        AddScene(doc, "S", false, { f }, { 1 });
        // A copy, because the scene itself belongs to the document's list and the clipboard owns
        // what it is given.
        doc.SetSceneClipboard(std::make_unique<CScene>(*doc.scenes()[0], "c"));
        doc.AddToStepClipboard(std::make_unique<CStep>(*doc.scenes()[0]->Steps()[0], nullptr));
        // Address first, then universe, the other way round from Patch.
        doc.PatchCell(0, 4);
        doc.SetDmxConfig({ CDmxPortConfig() });
        doc.ResetView(true);
        doc.edit().Set(3, 0, 9);
        doc.Clear();
        QVERIFY(doc.scenes().isEmpty() && doc.patched().isEmpty() && doc.profiles().isEmpty());
        QVERIFY(doc.patchCells().isEmpty() && doc.dmxConfig().isEmpty());
        QCOMPARE(doc.sceneClipboard(), nullptr);
        QVERIFY(doc.stepClipboard().isEmpty());
        QCOMPARE(doc.edit(), CDmxBank());
        QCOMPARE(doc.active(), (std::array<bool, 10> {}));
        // One request to refresh everything, and none from the filling above.
        QCOMPARE(host.calls, QStringList { "all" });
        QCOMPARE(doc.PatchCell(0, 4)->Universe(), 4); // the cell table was emptied
    }
};

BV_TEST_MAIN(TestDocumentEdit)
#include "tst_documentedit.moc"
