/*
 * Checks how a project document keeps patched fixtures, single-channel cells, matrices and the
 * scene records that point at them consistent while the patch is edited. The test functions each
 * build their own CProjectDoc, fill it through the helpers from docfixtures.h, make one kind of
 * edit and compare the resulting lists, ids and flags, so no state passes between them. A
 * recurring rule is that a fixture still used by a scene leaves patched() but lives on in
 * detached() under a negative id. RecordsAreSound is run after edits that could leave records
 * pointing at something removed.
 */
#include "common/bvtest.h"
#include "core/matrix.h"
#include "docfixtures.h"

using namespace DocFixtures;

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name without the suffix. QFETCH finds a column by the variable's name and type, so a
// renamed or retyped column must be changed in both slots.
class TestProjectPatch : public QObject
{
    Q_OBJECT

private slots:
    // Which fixtures are removed (by id), and the ids the survivors end up with.
    void removedFixturesDetachOrGo_data()
    {
        QTest::addColumn<QList<int>>("used"); // ids recorded in a scene step
        QTest::addColumn<QList<int>>("removed"); // ids removed, in this order
        QTest::addColumn<QList<int>>("detachedIds");
        QTest::addColumn<int>("patchedLeft");

        QTest::newRow("unused is deleted")
            << QList<int> {} << QList<int> { 1 } << QList<int> {} << 2;
        QTest::newRow("used becomes -2")
            << QList<int> { 1 } << QList<int> { 1 } << QList<int> { -2 } << 2;
        QTest::newRow("second used becomes -3")
            << QList<int> { 1, 2 } << QList<int> { 1, 2 } << QList<int> { -2, -3 } << 1;
        // Fixtures 1 and 3 have no records and vanish, while 2 is recorded and becomes -2.
        // Numbering counts detached fixtures, not removals, so the unused fixture removed before
        // it takes no id.
        QTest::newRow("mixed") << QList<int> { 2 } << QList<int> { 1, 2, 3 } << QList<int> { -2 }
                               << 0;
    }
    void removedFixturesDetachOrGo()
    {
        QFETCH(QList<int>, used);
        QFETCH(QList<int>, removed);
        QFETCH(QList<int>, detachedIds);
        QFETCH(int, patchedLeft);

        CProjectDoc doc;
        CProjectProfile* rgb = AddProfile(doc, "R G B");
        QList<CPatchFixture*> fixtures;
        for (int id = 1; id <= 3; ++id)
            fixtures << Patch(doc, rgb, 0, id * 10, id);
        QList<CPatchFixture*> recorded;
        // Ids run from 1 and the list from 0, hence id - 1. The rows must stay within 1 to 3.
        for (int id : used)
            recorded << fixtures[id - 1];
        AddScene(doc, "Intro", false, recorded, { 100 });
        // The list keeps its pointers after a removal, but an unused fixture no longer exists, so
        // each id may appear only once in a row and later checks go through doc.detached().
        for (int id : removed)
            doc.RemovePatchFixture(fixtures[id - 1], false);

        QList<int> ids;
        // A detached fixture belongs to no matrix (-1) and can still be found by its new negative
        // id, which is how records can keep referring to it.
        for (const CPatchFixture* f : doc.detached()) {
            ids << f->Identifier();
            QCOMPARE(f->MatrixId(), -1);
            QCOMPARE(doc.FindFixtureById(f->Identifier()), f);
        }
        QCOMPARE(ids, detachedIds);
        QCOMPARE(doc.patched().size(), patchedLeft);
        QVERIFY(RecordsAreSound(doc));
    }

    void detachedIdsReuseTheFirstFree()
    {
        CProjectDoc doc;
        CProjectProfile* dimmer = AddProfile(doc, "D");
        QList<CPatchFixture*> f;
        for (int id = 1; id <= 3; ++id)
            f << Patch(doc, dimmer, 0, id, id);
        // Fixture 1 gets a scene to itself so that deleting that scene later releases just one of
        // the three detached ids.
        CScene* a = AddScene(doc, "A", false, { f[0] }, { 1 });
        AddScene(doc, "B", false, { f[1], f[2] }, { 1 });
        for (CPatchFixture* fixture : f)
            doc.RemovePatchFixture(fixture, false);
        QCOMPARE(f[0]->Identifier(), -2);
        bool changed = false;
        // f[0] must not be used after this call, because deleting the last scene that records a
        // detached fixture removes the fixture too.
        QVERIFY(doc.DeleteScene(doc.scenes().indexOf(a), changed));
        QCOMPARE(doc.detached().size(), 2); // -2 went with its only scene
        CPatchFixture* g = Patch(doc, dimmer, 0, 50, 9);
        AddScene(doc, "C", false, { g }, { 1 });
        doc.RemovePatchFixture(g, false);
        // The other two still hold -3 and -4, so the gap at -2 is filled before the numbering goes
        // on to -5.
        QCOMPARE(g->Identifier(), -2);
    }

    void inversionListFollowsThePatch()
    {
        CProjectDoc doc;
        CProjectProfile* head = AddProfile(doc, "P T");
        CPatchFixture* plain = Patch(doc, head, 0, 0, 1);
        QVERIFY(!doc.inversionPresent());
        QVERIFY(doc.inversions().isEmpty());
        CPatchFixture* inverted = Patch(doc, head, 0, 2, 2, true);
        QCOMPARE(doc.inversions(), QList<CPatchFixture*> { inverted });
        QVERIFY(doc.inversionPresent());
        // Removing a fixture without inversion must leave the flag set; it drops only when the
        // last inverted one goes.
        doc.RemovePatchFixture(plain, false);
        QVERIFY(doc.inversionPresent());
        doc.RemovePatchFixture(inverted, false);
        QVERIFY(!doc.inversionPresent());
        QVERIFY(doc.inversions().isEmpty());
    }

    void patchCellsAreMadeOncePerPlace_data()
    {
        QTest::addColumn<int>("universe");
        QTest::addColumn<int>("address");
        QTest::addColumn<bool>("made");
        QTest::newRow("inside") << 3 << 17 << true;
        // Universes run from 0 to 9 and addresses from 0 to 511, so this is the highest valid
        // place and the next two rows each step one past a limit.
        QTest::newRow("last place") << 9 << 511 << true;
        QTest::newRow("universe 10") << 10 << 0 << false;
        QTest::newRow("address 512") << 0 << 512 << false;
        QTest::newRow("negative") << -1 << -1 << false;
    }
    void patchCellsAreMadeOncePerPlace()
    {
        QFETCH(int, universe);
        QFETCH(int, address);
        QFETCH(bool, made);
        CProjectDoc doc;
        // PatchCell takes the address first, the reverse of the column order in the rows.
        CPatchFixture* cell = doc.PatchCell(address, universe);
        QCOMPARE(cell != nullptr, made);
        QCOMPARE(doc.patchCells().size(), made ? 1 : 0);
        // Rejected places stop here, since universe 10 or -1 would index outside the ten entries
        // of active().
        if (!made)
            return;
        // Asking again for an occupied place returns the existing cell, so callers need not look
        // it up first.
        QCOMPARE(doc.PatchCell(address, universe), cell);
        QCOMPARE(doc.patchCells().size(), 1);
        QVERIFY(doc.active()[universe]);
        QCOMPARE(FixtureChannelCount(cell), 1);
        QVERIFY(!cell->Profile());
    }

    void removingACellRemovesItsRecordsEverywhere()
    {
        CProjectDoc doc;
        CPatchFixture* cell = doc.PatchCell(5, 1);
        CPatchFixture* other = doc.PatchCell(6, 1);
        AddScene(doc, "S", false, { cell, other }, { 10, 20 });
        AddScene(doc, "P", true, { cell }, { 30 });
        // The clipboards hold their own copies, which also carry records of the cell and so must
        // be considered when it is removed.
        doc.SetSceneClipboard(std::make_unique<CScene>(*doc.scenes()[0], "clip"));
        doc.AddToStepClipboard(std::make_unique<CStep>(*doc.scenes()[0]->Steps()[0], nullptr));
        // Removal goes by index in patchCells(), not by pointer.
        doc.RemovePatchCell(int(doc.patchCells().indexOf(cell)));
        QCOMPARE(doc.patchCells(), QList<CPatchFixture*> { other });
        QVERIFY(RecordsAreSound(doc));
        QCOMPARE(doc.scenes()[0]->Steps()[0]->Records().size(), 1);
        // The step survives even though its only record is gone.
        QVERIFY(doc.programs()[0]->Steps()[0]->Records().isEmpty());
        // The freed place makes a new cell.
        QVERIFY(doc.PatchCell(5, 1) != nullptr);
        QCOMPARE(doc.patchCells().size(), 2);
        // Indexes outside the list are ignored, including the -1 that indexOf gives for a cell it
        // cannot find.
        doc.RemovePatchCell(7);
        doc.RemovePatchCell(-1);
        QCOMPARE(doc.patchCells().size(), 2);
    }

    void remapMovesProgramChannelsKeepsTheRestAndDropsCoveredCells()
    {
        CProjectDoc doc;
        CProjectProfile* rgb = AddProfile(doc, "R G B");
        CPatchFixture* a = Patch(doc, rgb, 0, 0, 1);
        CPatchFixture* b = Patch(doc, rgb, 0, 10, 2);
        CScene* program = AddScene(doc, "P", true, { a, b }, { 255 });
        QVERIFY(program->Activation().At(0, 0) && program->Activation().At(0, 10));
        // The move will cover addresses 100 to 102 of universe 2, so the cell at 101 is dropped
        // and the one at 104 stays.
        CPatchFixture* covered = doc.PatchCell(101, 2);
        CPatchFixture* free = doc.PatchCell(104, 2);
        // a moves to universe 2 at 100; b is not listed.
        a->SetPlace(100, 2);
        // The lists run in parallel: old universe, old address, new universe, new address, channel
        // count. Here three channels go from 0/0 to 2/100.
        doc.RemapPatch({ 0 }, { 0 }, { 2 }, { 100 }, { 3 });
        for (int i = 0; i < 3; ++i) {
            QVERIFY(program->Activation().At(2, 100 + i));
            QVERIFY(!program->Activation().At(0, i));
            QVERIFY(program->Activation().At(0, 10 + i)); // b did not move: its flags stay
        }
        QCOMPARE(doc.patchCells(), QList<CPatchFixture*> { free });
        Q_UNUSED(covered);
        QVERIFY(RecordsAreSound(doc));
        // Lists with entries outside the banks move nothing and break nothing.
        const CDmxBank before = program->Activation();
        // The first entry starts at 2/100, where flags are now set, but aims at universe -1; the
        // second starts in universe 11. The flags at the valid source must not be cleared when the
        // target is invalid.
        doc.RemapPatch({ 2, 11 }, { 100, 0 }, { -1, 0 }, { 0, 600 }, { 3, 1000 });
        QCOMPARE(program->Activation(), before);
    }

    void addressesAndUniverseEnds_data()
    {
        QTest::addColumn<int>("universe");
        QTest::addColumn<int>("address");
        QTest::addColumn<bool>("free");
        QTest::newRow("before the fixture") << 1 << 9 << true;
        QTest::newRow("its first channel") << 1 << 10 << false;
        QTest::newRow("its last channel") << 1 << 15 << false;
        QTest::newRow("after it") << 1 << 16 << true;
        QTest::newRow("other universe") << 2 << 12 << true;
    }
    void addressesAndUniverseEnds()
    {
        QFETCH(int, universe);
        QFETCH(int, address);
        QFETCH(bool, free);
        CProjectDoc doc;
        CProjectProfile* six = AddProfile(doc, "R G B P T D");
        Patch(doc, six, 1, 10, 1);
        QCOMPARE(doc.AddressIsFree(address, universe), free);
        // The end is the first address past the last used channel: 10 + 6 = 16. An empty universe
        // gives 0.
        QCOMPARE(doc.UniverseEnd(1), 16);
        QCOMPARE(doc.UniverseEnd(2), 0);
    }

    void universeEndCountsDetachedFixtures()
    {
        CProjectDoc doc;
        CProjectProfile* six = AddProfile(doc, "R G B P T D");
        CPatchFixture* kept = Patch(doc, six, 4, 200, 1);
        Patch(doc, six, 4, 20, 2);
        AddScene(doc, "S", false, { kept }, { 1 });
        doc.RemovePatchFixture(kept, false);
        // The fixture left in the patch ends at 26; 206 comes from the detached one, 200 + 6.
        QCOMPARE(doc.UniverseEnd(4), 206);
    }

    void resetViewSortsAndMarksActiveUniverses()
    {
        CProjectDoc doc;
        CProjectProfile* dimmer = AddProfile(doc, "D");
        CPatchFixture* c = Patch(doc, dimmer, 3, 5, 1);
        CPatchFixture* a = Patch(doc, dimmer, 1, 9, 2);
        CPatchFixture* b = Patch(doc, dimmer, 1, 9, 3); // same place: keeps its order
        CPatchFixture* d = Patch(doc, dimmer, 7, 0, 4);
        AddScene(doc, "S", false, { d }, { 1 });
        // The scene's record keeps d as a detached fixture, so universe 7 still counts as active
        // below.
        doc.RemovePatchFixture(d, false);
        doc.PatchCell(0, 8);
        doc.edit().Set(0, 0, 99);
        doc.ResetView(true);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(doc.patched(), (QList<CPatchFixture*> { a, b, c }));
        // True at 1 and 3 for patched fixtures, 7 for the detached one and 8 for the cell. The
        // value set in universe 0 does not make it active, and is gone after the reset.
        const std::array<bool, 10> active { false, true, false, true, false, false, false, true,
            true, false };
        QCOMPARE(doc.active(), active);
        QCOMPARE(doc.edit(), CDmxBank());
    }

    void removingMatrixMembers()
    {
        CProjectDoc doc;
        CProjectProfile* rgb = AddProfile(doc, "R G B");
        CMatrix* matrix = doc.AddMatrix(rgb, 0, 2, 1);
        CPatchFixture* left = doc.AddPatchFixture(0, 0, 1, 0, "L", rgb, false, false);
        CPatchFixture* right = doc.AddPatchFixture(3, 0, 2, 0, "R", rgb, false, false);
        // Matrix cells are 20 units wide, so this puts the fixture in the second column.
        right->SetPosition(QPoint(20, right->Y()));
        matrix->AddMember(left);
        matrix->AddMember(right);
        doc.RemovePatchFixture(left, true);
        QCOMPARE(matrix->Members(), QList<CPatchFixture*> { right });
        QCOMPARE(matrix->Cells().size(), 1);
        QCOMPARE(doc.FindMatrixById(0), matrix);
        doc.RemovePatchFixture(right, true);
        // The matrix goes with its last member, so it is looked up by id and the old pointer is
        // not used again.
        QCOMPARE(doc.FindMatrixById(0), nullptr);
        QVERIFY(doc.matrices().isEmpty());
    }

    void matrixMembersSortIntoGridOrder()
    {
        CProjectDoc doc;
        CProjectProfile* rgb = AddProfile(doc, "R G B");
        CMatrix* matrix = doc.AddMatrix(rgb, 4, 3, 2);
        // Cells at (column, row): (2,1) (0,0) (1,1) (0,1) (2,0) (1,0).
        const QList<QPoint> places { { 2, 1 }, { 0, 0 }, { 1, 1 }, { 0, 1 }, { 2, 0 }, { 1, 0 } };
        for (const QPoint& place : places) {
            CPatchFixture* f = doc.AddPatchFixture(
                0, 0, int(matrix->Members().size()), 4, "", rgb, false, false);
            f->SetPosition(QPoint(place.x() * 20, place.y() * 20));
            matrix->AddMember(f);
        }
        matrix->SortMembers();
        QList<int> grid;
        for (const CPatchFixture* member : matrix->Members())
            grid << member->SpareNumber();
        QCOMPARE(grid, (QList<int> { 0, 1, 2, 3, 4, 5 }));
        // Index 4 in a grid three wide is row 1, column 1 (1 * 3 + 1), whose corner is at (20,
        // 20).
        QCOMPARE(matrix->MemberCell(matrix->Members()[4]), QPoint(20, 20));
        QCOMPARE(matrix->PixelWidth(), 3);
        QCOMPARE(matrix->PixelHeight(), 2);
    }

    void newProfileNamesSkipTakenPaths()
    {
        CProjectDoc doc;
        QCOMPARE(doc.NewProfileName(), QStringLiteral("Untitled1.vxp"));
        AddProfile(doc, "D", "Untitled1.vxp");
        QCOMPARE(doc.NewProfileName(), QStringLiteral("Untitled2.vxp"));
    }

    void viewSettingsComeFromTheHost()
    {
        CProjectDoc doc;
        CRecordingHost host;
        doc.SetHost(&host);
        CProjectProfile* rgb = AddProfile(doc, "R G B");
        CPatchFixture* plain = doc.AddPatchFixture(0, 0, 1, -1, "", rgb, false, false);
        // No matrix with id 9 is ever added, which makes this a fixture whose matrix cannot be
        // found.
        CPatchFixture* orphan = doc.AddPatchFixture(3, 0, 2, 9, "", rgb, false, false);
        orphan->SetPosition(QPoint(7, orphan->Y()));
        // The view placed the fixture: the document keeps the place and marks nothing.
        doc.SetPosition(plain, QPoint(40, 60));
        host.viewSettings.zoom = 2.5f;
        // The host is asked for its settings at this call, so the zoom has to be set before it.
        doc.StoreViewSettings();
        QCOMPARE(QPoint(plain->X(), plain->Y()), QPoint(40, 60));
        QCOMPARE(orphan->X(), 7); // its matrix is missing: it keeps its place
        QCOMPARE(doc.viewSettings().zoom, 2.5f);

        doc.EnterEffectMode();
        doc.EnterEffectMode();
        doc.LeaveEffectMode();
        doc.LeaveEffectMode();
        // Entering or leaving effect mode twice in a row tells the host only once, and the
        // SetPosition call above leaves no entry.
        QCOMPARE(host.calls, (QStringList { "settings", "editing off", "editing on" }));
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// moc's code needs its full definition.
BV_TEST_MAIN(TestProjectPatch)
#include "tst_projectpatch.moc"
