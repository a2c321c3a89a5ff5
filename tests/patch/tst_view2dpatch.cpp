// The 2D view's patch operations: a saved show loaded into items and saved again with the
// places the user dragged them to; Remove of fixtures and of a matrix through one beam; the 2D
// side of the add-fixtures write-back (pictogram sizes, items for new fixtures and matrices,
// profiles and cells that change, the scene); and the Add action with the engine's pause.

#include "base/settings.h"
#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "core/scene.h"
#include "core/step.h"
#include "patch/beamflags.h"
#include "patch/fixtureitem.h"
#include "patch/fixturesview.h"
#include "patch/fixtureswnd.h"
#include "patch/matrixitem.h"
#include "profileeditor/addfixturesdlg.h"
#include "profileeditor/profiletab.h"
#include "viewrig.h"

#include <QAction>
#include <functional>

using namespace PictureProfiles;
using namespace ViewRig;

namespace {

}

class TestView2dPatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetLanguage(LangEnglish); }
    void loadProjectOfASavedShow();
    void placesGoIntoTheRecords();
    void damagedMatricesLoadSound();
    void removeAMatrixThroughOneBeam();
    void removeFreeFixtures();
    void removeAsksFirst_data();
    void removeAsksFirst();
    void pictogramSizes_data();
    void pictogramSizes();
    void newItemsWhereTheWriteBackPutsThem();
    void changedProfilesAndCells();
    void addFixturesUnderThePause();
};

void TestView2dPatch::loadProjectOfASavedShow()
{
    QString saved;
    {
        CWindowRig rig;
        CPatchFixture* par = rig.Fixture(1, QPoint(40, 60));
        CPatchFixture* bar = rig.Fixture(2, QPoint(300, 200), rig.bar);
        CMatrix* matrix = rig.Matrix(3, QPoint(120, 240), 3, 2, 10);
        C2DViewSettings view;
        view.sceneWidth = 900;
        view.sceneHeight = 500;
        view.showGrid = true;
        view.magneticGrid = true;
        view.background = QColor(20, 30, 40);
        rig.doc.SetViewSettings(view);
        CFixturesWnd& window = rig.Open();
        QCOMPARE(window.FixtureRect(*par).topLeft(), QPoint(40, 60));
        QCOMPARE(window.MatrixRect(*matrix).topLeft(), QPoint(120, 240));
        // The user drags the par and the matrix; the show is marked and saved.
        Drag(window.Canvas(), QPoint(45, 65), QPoint(98, 76)); // onto the grid: (90, 70)
        Drag(window.Canvas(), QPoint(125, 245), QPoint(125, 285));
        QCOMPARE(rig.host.calls, (QStringList { "modified", "modified" }));
        QVERIFY(rig.doc.Save("show.vx1"));
        QCOMPARE(par->X(), 90);
        QCOMPARE(par->Y(), 70);
        QCOMPARE(bar->X(), 300);
        QCOMPARE(matrix->Y(), 280);
        // Members keep their cells.
        QCOMPARE(matrix->Members()[4]->X(), 20);
        QCOMPARE(matrix->Members()[4]->Y(), 20);
        saved = "show.vx1";
    }
    CWindowRig reopened;
    QVERIFY(reopened.doc.Load(saved));
    CFixturesWnd& window = reopened.Open();
    const CFixturesView& canvas = *window.Canvas();
    QCOMPARE(canvas.SceneRect().size(), QSize(900, 500));
    QVERIFY(canvas.Look().gridShown && canvas.Look().magneticGrid);
    QCOMPARE(canvas.Look().background, QColor(20, 30, 40));
    QCOMPARE(canvas.FixtureItems().size(), 2);
    QCOMPARE(canvas.MatrixItems().size(), 1);
    const CPatchFixture* par = reopened.doc.FindFixtureById(1);
    const CPatchFixture* bar = reopened.doc.FindFixtureById(2);
    QCOMPARE(window.FixtureRect(*par).topLeft(), QPoint(90, 70));
    QCOMPARE(window.FixtureRect(*bar), QRect(300, 200, 60, 20));
    const CMatrix* matrix = reopened.doc.matrices().first();
    QCOMPARE(window.MatrixRect(*matrix), QRect(120, 280, 59, 39));
    for (const CPatchFixture* member : matrix->Members())
        QCOMPARE(window.ItemOf(*member), window.ItemOf(*matrix));
    // A click on the reopened show selects where it shows.
    Click(window.Canvas(), QPoint(165, 305));
    QCOMPARE(reopened.doc.selectedFixtures(), QList<CPatchFixture*> { matrix->Members()[5] });
}

// Every place the view gives an item is its record's at once, saved or not: an item a damaged
// file put off the scene, a drag, an arrangement, a new item of the write-back. Only the user's
// moves mark the show; a matrix member keeps its cell.
void TestView2dPatch::placesGoIntoTheRecords()
{
    CWindowRig rig;
    CPatchFixture* par = rig.Fixture(1, QPoint(40, 60));
    CPatchFixture* stray = rig.Fixture(2, QPoint(-30, 80));
    CMatrix* matrix = rig.Matrix(3, QPoint(120, 240), 2, 1, 10);
    CFixturesWnd& window = rig.Open();
    QCOMPARE(QPoint(stray->X(), stray->Y()), QPoint(0, 80));
    QVERIFY(rig.host.calls.isEmpty());
    Drag(window.Canvas(), QPoint(45, 65), QPoint(55, 75));
    QCOMPARE(QPoint(par->X(), par->Y()), QPoint(50, 70));
    Drag(window.Canvas(), QPoint(125, 245), QPoint(125, 265));
    QCOMPARE(QPoint(matrix->X(), matrix->Y()), QPoint(120, 260));
    QCOMPARE(QPoint(matrix->Members()[1]->X(), matrix->Members()[1]->Y()), QPoint(20, 0));
    QCOMPARE(rig.host.calls, (QStringList { "modified", "modified" }));
    // The par and the stray in a line from the top-left of both.
    Click(window.Canvas(), rig.Centre(par));
    Click(window.Canvas(), rig.Centre(stray), Qt::ControlModifier);
    window.SetPosLine();
    QCOMPARE(QPoint(par->X(), par->Y()), QPoint(0, 70));
    QCOMPARE(QPoint(stray->X(), stray->Y()), QPoint(20, 70));
    QCOMPARE(rig.host.calls.size(), 3);
    CPatchFixture* fresh = rig.Fixture(4, QPoint(0, 0));
    window.AddFixtureItem(*fresh, QPoint(300, 20));
    QCOMPARE(QPoint(fresh->X(), fresh->Y()), QPoint(300, 20));
    QCOMPARE(rig.host.calls.size(), 3);
}

// A file whose matrix lost every member, a member of a missing matrix and a scene of no size.
void TestView2dPatch::damagedMatricesLoadSound()
{
    {
        CWindowRig rig;
        rig.Fixture(1, QPoint(40, 60));
        CMatrix* gone = rig.Matrix(3, QPoint(120, 240), 2, 1, 10);
        for (CPatchFixture* member : gone->Members())
            member->SetPlace(member->Address(), 12); // a universe no file reader takes
        C2DViewSettings view;
        view.sceneWidth = 0;
        view.sceneHeight = 300;
        rig.doc.SetViewSettings(view);
        QVERIFY(rig.doc.Save("damaged.vx1"));
    }
    CWindowRig rig;
    QVERIFY(rig.doc.Load("damaged.vx1"));
    QVERIFY(rig.doc.matrices().isEmpty());
    rig.rgb = rig.doc.AdoptProfile(Make(QStringLiteral("R G B"))); // the rig's went with Load
    // A member whose matrix is not in the show stands on its own.
    CPatchFixture* orphan = rig.Fixture(20, QPoint(200, 100));
    orphan->SetMatrixId(8);
    // A matrix without members (made by hand here) gets no item.
    CMatrix* empty = rig.doc.AddMatrix(rig.rgb, 9, 2, 2);
    CFixturesWnd& window = rig.Open();
    QCOMPARE(window.Canvas()->SceneRect().size(), QSize(600, 400));
    QCOMPARE(window.Canvas()->FixtureItems().size(), 2);
    QVERIFY(window.Canvas()->MatrixItems().isEmpty());
    QVERIFY(!window.ItemOf(*empty));
    QVERIFY(window.ItemOf(*orphan));
    Click(window.Canvas(), QPoint(205, 105));
    QCOMPARE(rig.doc.selectedFixtures(), QList<CPatchFixture*> { orphan });
    CScriptedDialogs dialogs;
    dialogs.buttons.enqueue(CDialogService::Ok);
    window.Action(CFixturesWnd::ActRemove)->trigger();
    QVERIFY(!rig.doc.patched().contains(orphan));
    QCOMPARE(window.Canvas()->FixtureItems().size(), 1);
}

void TestView2dPatch::removeAMatrixThroughOneBeam()
{
    CWindowRig rig;
    CPatchFixture* par = rig.Fixture(1, QPoint(40, 60));
    CMatrix* matrix = rig.Matrix(3, QPoint(120, 240), 3, 2, 10);
    CMatrix* other = rig.Matrix(4, QPoint(300, 240), 2, 1, 20);
    CFixturesWnd& window = rig.Open();
    rig.doc.edit().Set(0, 0, 99);
    Click(window.Canvas(), QPoint(145, 265)); // one beam of one member
    QCOMPARE(rig.doc.selectedMatrices(), QList<CMatrix*> { matrix });
    QVERIFY(window.Action(CFixturesWnd::ActRemove)->isEnabled());
    rig.host.calls.clear();
    CScriptedDialogs dialogs;
    dialogs.buttons.enqueue(CDialogService::Ok);
    window.Action(CFixturesWnd::ActRemove)->trigger();
    QCOMPARE(rig.doc.matrices(), QList<CMatrix*> { other });
    QCOMPARE(rig.doc.patched().size(), 3); // the par and the other matrix's pixels
    QVERIFY(rig.doc.patched().contains(par));
    QCOMPARE(window.Canvas()->MatrixItems().size(), 1);
    QCOMPARE(window.Canvas()->MatrixItems().first()->Matrix(), other);
    QCOMPARE(window.Canvas()->FixtureItems().size(), 1);
    QVERIFY(rig.doc.selectedFixtures().isEmpty());
    QVERIFY(rig.doc.selectedMatrices().isEmpty());
    QVERIFY(!window.Action(CFixturesWnd::ActRemove)->isEnabled());
    QCOMPARE(int(rig.doc.edit().At(0, 0)), 0);
    QCOMPARE(rig.host.calls, (QStringList { "reduced", "modified" }));
    // The canvas paints and clicks where the matrix was.
    window.Canvas()->grab();
    Click(window.Canvas(), QPoint(145, 265));
    QVERIFY(rig.doc.selectedFixtures().isEmpty());
}

void TestView2dPatch::removeFreeFixtures()
{
    CWindowRig rig;
    CPatchFixture* kept = rig.Fixture(1, QPoint(40, 60));
    CPatchFixture* used = rig.Fixture(2, QPoint(80, 60));
    CPatchFixture* free = rig.Fixture(3, QPoint(120, 60));
    // A scene that records the second one keeps it as a detached fixture.
    CScene* scene = rig.doc.CreateScene(0, "Scene");
    rig.doc.SetSelection({ used });
    scene->AppendStep(std::make_unique<CStep>(scene, rig.doc));
    rig.doc.SetSelection({});
    CFixturesWnd& window = rig.Open();
    Click(window.Canvas(), rig.Centre(used));
    Click(window.Canvas(), rig.Centre(free), Qt::ControlModifier);
    CScriptedDialogs dialogs;
    dialogs.buttons.enqueue(CDialogService::Ok);
    window.DelFixtures();
    QCOMPARE(rig.doc.patched(), QList<CPatchFixture*> { kept });
    QCOMPARE(rig.doc.detached(), QList<CPatchFixture*> { used });
    QVERIFY(!window.ItemOf(*used)); // no link to an item that is gone
    QCOMPARE(window.Canvas()->FixtureItems().size(), 1);
    QCOMPARE(window.Canvas()->FixtureItems().first()->fixture, kept);
    // Saving asks the view only for what it holds.
    QVERIFY(rig.doc.Save("after.vx1"));
    // Nothing selected: the patch stays, and nothing is asked.
    dialogs.messages.clear();
    window.DelFixtures();
    QCOMPARE(rig.doc.patched(), QList<CPatchFixture*> { kept });
    QVERIFY(dialogs.messages.isEmpty());
}

void TestView2dPatch::removeAsksFirst_data()
{
    QTest::addColumn<bool>("matrix"); // the matrix is selected, else the free par and bar
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("counts"); // fixtures, scenes, programs said
    QTest::newRow("matrix, cancelled") << true << int(CDialogService::Cancel) << "6 2 1";
    QTest::newRow("matrix, removed") << true << int(CDialogService::Ok) << "6 2 1";
    QTest::newRow("two fixtures, cancelled") << false << int(CDialogService::Cancel) << "2 1 0";
    QTest::newRow("two fixtures, removed") << false << int(CDialogService::Ok) << "2 1 0";
}

void TestView2dPatch::removeAsksFirst()
{
    QFETCH(bool, matrix);
    QFETCH(int, answer);
    QFETCH(QString, counts);
    CWindowRig rig;
    CPatchFixture* par = rig.Fixture(1, QPoint(40, 60));
    CPatchFixture* bar = rig.Fixture(2, QPoint(300, 200), rig.bar);
    CMatrix* pixels = rig.Matrix(3, QPoint(120, 240), 3, 2, 10);
    // Two effect scenes over the pixels, one of them also over the par; a program over two
    // pixels; a scene of nothing that goes.
    const auto record = [&rig](CScene* item, const QList<CPatchFixture*>& fixtures) {
        rig.doc.SetSelection(fixtures);
        item->AppendStep(std::make_unique<CStep>(item, rig.doc));
    };
    record(rig.doc.CreateScene(0, "Wave"), pixels->Members());
    record(rig.doc.CreateScene(1, "Rainbow"), pixels->Members() + QList<CPatchFixture*> { par });
    record(rig.doc.CreateScene(2, "Empty"), {});
    record(rig.doc.CreateProgram(0, "Chase"), pixels->Members().mid(0, 2));
    rig.doc.SetSelection({});
    CFixturesWnd& window = rig.Open();
    if (matrix) {
        Click(window.Canvas(), QPoint(145, 265));
    } else {
        Click(window.Canvas(), rig.Centre(par));
        Click(window.Canvas(), rig.Centre(bar), Qt::ControlModifier);
    }
    const QList<CPatchFixture*> before = rig.doc.patched();
    rig.host.calls.clear();
    CScriptedDialogs dialogs;
    dialogs.buttons.enqueue(CDialogService::Button(answer));
    window.Action(CFixturesWnd::ActRemove)->trigger();
    QCOMPARE(dialogs.messages.size(), 1);
    const QStringList said = counts.split(' ');
    QCOMPARE(dialogs.messages.first(),
        QStringList({ "Remove|Remove the selected fixtures from the patch?",
                        "Fixtures to remove: " + said[0], "Scenes that lose levels: " + said[1],
                        "Programs that lose levels: " + said[2], "This cannot be undone." })
            .join('\n'));
    if (answer == CDialogService::Cancel) {
        // Nothing changes: the patch, the items, the selection, the levels of the scenes.
        QCOMPARE(rig.doc.patched(), before);
        QCOMPARE(rig.doc.matrices().size(), 1);
        QCOMPARE(window.Canvas()->FixtureItems().size(), 2);
        QCOMPARE(window.Canvas()->MatrixItems().size(), 1);
        QVERIFY(!rig.doc.selectedFixtures().isEmpty());
        QVERIFY(rig.doc.detached().isEmpty());
        QVERIFY(rig.host.calls.isEmpty());
        return;
    }
    QCOMPARE(rig.doc.patched().size(), before.size() - said[0].toInt());
    QCOMPARE(rig.host.calls, (QStringList { "reduced", "modified" }));
}

void TestView2dPatch::pictogramSizes_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QList<QPointF>>("beams");
    QTest::addColumn<QSize>("size");
    QTest::newRow("one beam") << "R G B" << QList<QPointF>() << QSize(20, 20);
    QTest::newRow("three in a row")
        << "R:0 R:1 R:2" << QList<QPointF> { { 0, 0 }, { 1, 0 }, { 2, 0 } } << QSize(60, 20);
    QTest::newRow("two in a column")
        << "R:0 R:1" << QList<QPointF> { { 0, 0 }, { 0, 1 } } << QSize(20, 40);
    QTest::newRow("no profile") << QString() << QList<QPointF>() << QSize(20, 20);
}

void TestView2dPatch::pictogramSizes()
{
    QFETCH(QString, codes);
    QFETCH(QList<QPointF>, beams);
    QFETCH(QSize, size);
    CWindowRig rig;
    CFixturesWnd& window = rig.Open();
    CProjectProfile* profile = codes.isEmpty() ? nullptr : rig.doc.AdoptProfile(Make(codes, beams));
    QCOMPARE(window.NewFixtureSize(profile), size);
    if (!profile)
        return;
    CPatchFixture* fixture = rig.Fixture(1, QPoint(0, 0), profile);
    window.AddFixtureItem(*fixture, QPoint(120, 40));
    QCOMPARE(window.FixtureRect(*fixture), QRect(QPoint(120, 40), size));
}

// New fixtures and matrices get their items where the write-back puts them, and can be
// clicked there at once.
void TestView2dPatch::newItemsWhereTheWriteBackPutsThem()
{
    CWindowRig rig;
    CPatchFixture* old = rig.Fixture(1, QPoint(80, 300));
    CFixturesWnd& window = rig.Open();
    QCOMPARE(window.FixtureRect(*old), QRect(80, 300, 20, 20));
    CPatchFixture* fresh = rig.Fixture(2, QPoint(0, 0));
    QCOMPARE(window.FixtureRect(*fresh), QRect()); // no item yet
    window.AddFixtureItem(*fresh, QPoint(120, 20));
    QCOMPARE(window.FixtureRect(*fresh), QRect(120, 20, 20, 20));
    CMatrix* matrix = rig.Matrix(5, QPoint(0, 0), 3, 2, 10);
    CMatrix* empty = rig.doc.AddMatrix(rig.rgb, 7, 1, 1);
    window.AddMatrixItem(*matrix, QPoint(160, 20));
    window.AddMatrixItem(*empty, QPoint(300, 20));
    QCOMPARE(window.MatrixRect(*matrix), QRect(160, 20, 59, 39));
    QCOMPARE(window.FixtureRect(*matrix->Members()[3]), window.MatrixRect(*matrix));
    QCOMPARE(window.MatrixRect(*empty), QRect());
    QVERIFY(!window.ItemOf(*empty));
    QCOMPARE(window.Canvas()->MatrixItems().size(), 1);
    Click(window.Canvas(), QPoint(125, 25));
    QCOMPARE(rig.doc.selectedFixtures(), QList<CPatchFixture*> { fresh });
    Click(window.Canvas(), QPoint(165, 25), Qt::ShiftModifier);
    QCOMPARE(rig.doc.selectedMatrices(), QList<CMatrix*> { matrix });
    QCOMPARE(rig.doc.selectedFixtures(), matrix->Members());
    // The scene as the write-back grows it, held to the largest.
    QCOMPARE(window.SceneSize(), QSize(600, 400));
    window.SetSceneSize(QSize(941, 541));
    QCOMPARE(window.Canvas()->SceneRect().size(), QSize(941, 541));
    window.SetSceneSize(QSize(20000, 0));
    QCOMPARE(window.SceneSize(), QSize(CFixturesView::MaxSceneSide, 1));
}

// A fixture that takes a profile with more beams, and a matrix laid out again: the items follow,
// and the new beams can be clicked.
void TestView2dPatch::changedProfilesAndCells()
{
    CWindowRig rig;
    CPatchFixture* par = rig.Fixture(1, QPoint(40, 60));
    CMatrix* matrix = rig.Matrix(3, QPoint(120, 240), 2, 1, 10);
    CFixturesWnd& window = rig.Open();
    par->SetProfile(rig.bar);
    window.FixtureChanged(*par);
    QCOMPARE(window.FixtureRect(*par), QRect(40, 60, 60, 20));
    Click(window.Canvas(), QPoint(85, 65));
    QCOMPARE(par->BeamSelection(), (QList<bool> { false, false, true }));
    QCOMPARE(rig.doc.selectedFixtures(), QList<CPatchFixture*> { par });
    // The matrix loses its second pixel and its first moves down a row.
    CPatchFixture* second = matrix->Members()[1];
    window.RemoveFixtureItem(*second); // a member: its matrix's item stays
    QCOMPARE(window.Canvas()->MatrixItems().size(), 1);
    rig.doc.RemovePatchFixture(second, false);
    QVERIFY(matrix->SetCell(0, matrix->Cells()[0].translated(0, 20)));
    window.MatrixChanged(*matrix);
    QCOMPARE(window.MatrixRect(*matrix), QRect(120, 240, 19, 39));
    Click(window.Canvas(), QPoint(125, 265));
    QCOMPARE(rig.doc.selectedFixtures(), QList<CPatchFixture*> { matrix->Members()[0] });
    // A removed matrix takes its item and every link with it.
    window.RemoveMatrixItem(*matrix);
    QVERIFY(!window.ItemOf(*matrix));
    QVERIFY(!window.ItemOf(*matrix->Members()[0]));
    QVERIFY(window.Canvas()->MatrixItems().isEmpty());
    rig.doc.SetSelection({});
    rig.doc.RemoveMatrix(matrix);
    window.Canvas()->grab();
}

void TestView2dPatch::addFixturesUnderThePause()
{
    CWindowRig rig;
    CPatchFixture* par = rig.Fixture(1, QPoint(40, 60));
    CFixturesWnd& window = rig.Open();
    Click(window.Canvas(), rig.Centre(par));
    QVERIFY(!rig.doc.selectedFixtures().isEmpty());
    CHookedDialogs dialogs;
    bool pausedWhileOpen = false;
    bool previewIsTheCanvas = false;
    dialogs.hook = [&](QDialog* dialog) {
        pausedWhileOpen = rig.host.suspended;
        if (auto* add = qobject_cast<CAddFixturesDlg*>(dialog))
            previewIsTheCanvas = dynamic_cast<CFixturesView*>(add->ProfileTab()->Preview());
        // A profile the dialog brought in.
        auto profile = Make(QStringLiteral("R G B W"));
        rig.doc.AdoptNewProfile(std::move(profile));
    };
    dialogs.results << QDialog::Rejected;
    window.Action(CFixturesWnd::ActAdd)->trigger();
    QCOMPARE(dialogs.executed, QStringList { "CAddFixturesDlg" });
    QVERIFY(pausedWhileOpen);
    QVERIFY(previewIsTheCanvas);
    QVERIFY(!rig.host.suspended);
    QVERIFY(rig.doc.newProfiles().isEmpty());
    QVERIFY(rig.doc.selectedFixtures().isEmpty()); // emptied before the dialog
    QVERIFY(!AnyBeamFlag(*par));
    QCOMPARE(rig.host.calls, (QStringList { "suspended", "resumed" }));
    QCOMPARE(rig.doc.patched(), QList<CPatchFixture*> { par });

    // A pause that was on stays on; OK analyses the new profiles and marks the show.
    rig.host.suspended = true;
    rig.host.calls.clear();
    dialogs.results << QDialog::Accepted;
    window.AddFixtures();
    QVERIFY(rig.host.suspended);
    QVERIFY(rig.doc.newProfiles().isEmpty());
    QCOMPARE(rig.host.calls, (QStringList { "suspended", "rewritten", "suspended", "modified" }));
    QCOMPARE(window.FixtureRect(*par).topLeft(), QPoint(40, 60));
}

BV_TEST_MAIN(TestView2dPatch)
#include "tst_view2dpatch.moc"
