// The 2D canvas with the mouse: clicks, Ctrl and Shift, rubber bands, drags on and off the
// magnetic grid and against the scene's edges, the lock; the three arrangements and the
// dimensions dialog; tooltips; the background picture in its three modes, as its reader gives
// it at once or later, and its reading stopped once it is not wanted; the grid and scenes of any
// size; and the profile page's preview.

#include "base/settings.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "patch/beamflags.h"
#include "patch/fixtureitem.h"
#include "patch/fixturesview.h"
#include "patch/matrixdimdlg.h"
#include "patch/matrixitem.h"
#include "viewrig.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <cmath>
#include <functional>

using namespace ViewRig;

namespace {
// Drives a CFixturesView with mouse events and direct calls, then checks item rectangles, beam
// selections, signal counts and pixels of the painted widget. Most tests build a fresh CCanvasRig,
// which joins a document, settings, a picture reader under the test's control and the view; its
// helpers add items at scene points, and the ViewRig helpers send the clicks and drags. Mouse
// positions and grabbed pixels are in widget pixels, while item rectangles are in scene units, so
// the zoom stands between them. The numbers rest on a scene of 600 x 400, a plain fixture or
// matrix pixel of 20 x 20 and a bar of 60 x 20 with three beams.
const QColor Background(255, 255, 255);

// A canvas on a document, with free fixtures and matrices added as items where the document
// puts them.
struct CCanvasRig : CDocRig
{
    explicit CCanvasRig(float zoom = 1.0f)
        : view(doc, settings, zoom)
    {
        // The view is handed a pointer to the rig's own reader, so a test can hold an answer back
        // and release it when it wants.
        view.SetPictureReader(&reader);
    }

    // With the address left at -1, fixtures follow one another in the bank in the order they are
    // added: two plain ones take channels 0..2 and 3..5. Tests that set levels or read addresses
    // in tooltips depend on that order.
    CFixtureItem* Item(
        int id, const QPoint& at, CProjectProfile* profile = nullptr, int address = -1)
    {
        CPatchFixture* fixture = Fixture(id, at, profile, address);
        auto* item = new CFixtureItem(fixture, CFixtureItem::KindFixture);
        item->MoveTo(at);
        view.AddItem(item);
        return item;
    }

    // Changes the canvas's look as the 2D window does.
    template <typename Change> void ChangeLook(Change change)
    {
        // The look is copied, changed and set as a whole, so fields a test does not name keep
        // their values: pictureFiles changes the file name several times and the picture stays
        // switched on.
        CCanvasLook look = view.Look();
        change(look);
        view.SetLook(look);
    }

    CMatrixItem* MatrixItem(int id, const QPoint& at, int columns, int rows, int firstId)
    {
        CMatrix* matrix = Matrix(id, at, columns, rows, firstId);
        auto* item = new CMatrixItem(matrix);
        item->MoveTo(at);
        item->SetMatrix(matrix);
        view.AddMatrixItem(item);
        return item;
    }

    // Grabbing paints the widget without its being on screen. The image is in widget pixels: at
    // zoom 2 the scene point (50, 150) is read at (100, 300).
    QImage Shot() { return view.grab().toImage(); }

    CSettings settings;
    // The order of these members matters. The view is built from the settings, so they come first,
    // and members are destroyed in reverse, so the view goes while the reader it points to still
    // exists; the test that destroys the rig during a reading relies on this.
    CTestPictureReader reader;
    CFixturesView view;
};

// Answers the dimensions dialog by choosing a column count.
void ChooseColumns(CHookedDialogs& dialogs, int columns)
{
    // The hook runs later, when a dialog is executed, so the count is captured by value. Dialogs
    // of another class fail the cast and are left alone.
    dialogs.hook = [columns](QDialog* dialog) {
        if (auto* dimensions = qobject_cast<CMatrixDimDlg*>(dialog)) {
            QComboBox* combo = dimensions->ColumnsCombo();
            // The choice is found by its text, as the list holds only divisors of the fixture
            // count. A count that is not offered gives index -1, which leaves the box with nothing
            // chosen.
            combo->setCurrentIndex(combo->findText(QString::number(columns)));
        }
    };
}

QImage Picture(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(color);
    return image;
}
}

// Qt Test runs the private slots one by one, and a slot whose name ends in _data supplies the rows
// for the slot it is named after. The tests hand no state to one another: each one that loads a
// picture file first writes it, so files left by an earlier test do not matter.
class TestFixturesView : public QObject
{
    Q_OBJECT

private slots:
    void zoomedCoordinates();
    void clickOnEmptySpaceDeselects();
    void clickSelectsAndKeepsOthersOnlyWithCtrl();
    void bands_data();
    void bands();
    void shiftClickTakesTheWholeMatrix();
    void drags_data();
    void drags();
    void dragMovesAllSelectedAndMarksTheShow();
    void lockedCanvasSelectsButNeverMoves();
    void arrangeLine();
    void arrangeCircle();
    void arrangeMatrix();
    void arrangementsWithoutFixtureItems();
    void selectionCommands();
    void selectActive();
    void tooltips_data();
    void tooltips();
    void dimensions_data();
    void dimensions();
    void imageModes_data();
    void imageModes();
    void pictureIsPaintedWherePainted();
    void pictureFiles();
    void pictureReadLater();
    void unwantedReadingIsStopped_data();
    void unwantedReadingIsStopped();
    void sceneSizesAreHeld_data();
    void sceneSizesAreHeld();
    void gridLines();
    void liveTicksRepaintWhatChanged();
    void liveColoursLookAsDrawn_data();
    void liveColoursLookAsDrawn();
    void previewMode();
};

// At zoom 0.5 the widget pixel (100, 50) is the scene point (200, 100), inside the item that
// starts at (195, 95). A hit test that left out the zoom would look at (100, 50) and find nothing.
void TestFixturesView::zoomedCoordinates()
{
    CCanvasRig rig(0.5f);
    QCOMPARE(rig.view.size(), QSize(300, 200));
    QCOMPARE(rig.view.ScenePoint(QPointF(100, 50)), QPoint(200, 100));
    CFixtureItem* item = rig.Item(1, QPoint(195, 95));
    Click(&rig.view, QPoint(100, 50));
    QVERIFY(item->selected);
    rig.view.SetZoom(2.0f);
    QCOMPARE(rig.view.size(), QSize(1200, 800));
    // A zoom beyond the range is held at its upper limit rather than refused.
    rig.view.SetZoom(9.0f);
    QCOMPARE(rig.view.Zoom(), CFixturesView::MaxZoom);
    // Not-a-number fails every comparison, so an ordinary range check need not catch it; the view
    // has to come back to 1 here, or the widget's size would be worked out from it.
    rig.view.SetZoom(std::nanf(""));
    QCOMPARE(rig.view.Zoom(), 1.0f);
}

void TestFixturesView::clickOnEmptySpaceDeselects()
{
    CCanvasRig rig;
    CFixtureItem* a = rig.Item(1, QPoint(20, 20));
    CMatrixItem* matrix = rig.MatrixItem(2, QPoint(100, 20), 2, 1, 10);
    a->SelectAll();
    matrix->SelectAll();
    // The spy starts after the items were selected directly, so it sees only the click. Clearing
    // two items is still one signal.
    QSignalSpy changes(&rig.view, &CFixturesView::selChanged);
    Click(&rig.view, QPoint(300, 300));
    QCOMPARE(changes.count(), 1);
    QVERIFY(!a->selected);
    QVERIFY(!matrix->selected);
    // The item's flag and the beam flags of its fixture are separate state, and both have to be
    // cleared.
    QVERIFY(!AnyBeamFlag(*a->fixture));
}

// This is one chain of clicks, each starting from the selection the last one left, so a step
// cannot be moved or dropped without changing what the later checks mean.
void TestFixturesView::clickSelectsAndKeepsOthersOnlyWithCtrl()
{
    CCanvasRig rig;
    CFixtureItem* a = rig.Item(1, QPoint(20, 20));
    CFixtureItem* b = rig.Item(2, QPoint(60, 20));
    CMatrixItem* matrix = rig.MatrixItem(3, QPoint(100, 20), 2, 1, 10);
    Click(&rig.view, QPoint(25, 25));
    QVERIFY(a->selected);
    Click(&rig.view, QPoint(65, 25));
    QVERIFY(!a->selected);
    QVERIFY(b->selected);
    Click(&rig.view, QPoint(105, 25), Qt::ControlModifier);
    QVERIFY(b->selected);
    QVERIFY(matrix->selected);
    Click(&rig.view, QPoint(25, 25), Qt::ControlModifier);
    QVERIFY(a->selected && b->selected && matrix->selected);
    // Ctrl on a selected beam takes it off.
    Click(&rig.view, QPoint(65, 25), Qt::ControlModifier);
    // The same Ctrl click that adds an unselected item removes a selected one.
    QVERIFY(!b->selected);
    // A click on an item already selected keeps the others: they move together.
    Click(&rig.view, QPoint(25, 25));
    QVERIFY(a->selected && matrix->selected);
}

// Three fixtures at x 20, 60, 100 (y 20) and a 2 x 1 matrix at (200, 20); the second fixture
// is selected before the band.
void TestFixturesView::bands_data()
{
    // The rectangle is only a carrier for two points: its top-left is where the button goes down
    // and its bottom-right where it comes up, even when the second lies above and to the left of
    // the first.
    QTest::addColumn<QRect>("band"); // widget pixels, press to release
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<bool>>("selected"); // the three fixtures, then the matrix
    QTest::addColumn<QList<bool>>("pixels");
    QTest::newRow("over the first two")
        << QRect(QPoint(10, 10), QPoint(70, 30)) << 0 << QList<bool> { true, true, false, false }
        << QList<bool> { false, false };
    // Pressed at (85, 45) and released at (10, 10), this band spans x 10 to 85. It reaches the
    // items at 20 and 60 but stops short of the one at 100.
    QTest::newRow("drawn backwards")
        << QRect(QPoint(85, 45), QPoint(10, 10)) << 0 << QList<bool> { true, true, false, false }
        << QList<bool> { false, false };
    // A band without Ctrl replaces the selection, so the second fixture, selected beforehand and
    // outside the band, is dropped.
    QTest::newRow("over the third only clears the second")
        << QRect(QPoint(95, 15), QPoint(130, 45)) << 0 << QList<bool> { false, false, true, false }
        << QList<bool> { false, false };
    QTest::newRow("with Ctrl the band adds")
        << QRect(QPoint(95, 15), QPoint(130, 45)) << int(Qt::ControlModifier)
        << QList<bool> { false, true, true, false } << QList<bool> { false, false };
    // The band from 55 to 65 only clips the second fixture, which starts at 60: touching an item
    // is enough, it need not be enclosed.
    QTest::newRow("with Ctrl over a selected one flips it")
        << QRect(QPoint(55, 15), QPoint(65, 25)) << int(Qt::ControlModifier)
        << QList<bool> { false, false, false, false } << QList<bool> { false, false };
    // The band ends at x 205, inside the matrix's first pixel (200 to 220) and short of the
    // second. The matrix counts as selected as soon as one of its pixels is.
    QTest::newRow("over one pixel of the matrix")
        << QRect(QPoint(195, 15), QPoint(205, 25)) << 0 << QList<bool> { false, false, false, true }
        << QList<bool> { true, false };
    QTest::newRow("with Shift over one pixel, the whole matrix")
        << QRect(QPoint(195, 15), QPoint(205, 25)) << int(Qt::ShiftModifier)
        << QList<bool> { false, false, false, true } << QList<bool> { true, true };
    // This band ends at (350, 250), the very pixel read after the release, so here the check that
    // the band has gone looks at a spot where it was just drawn.
    QTest::newRow("over nothing clears")
        << QRect(QPoint(300, 200), QPoint(350, 250)) << 0
        << QList<bool> { false, false, false, false } << QList<bool> { false, false };
    // The selection ends as it began, yet the test still expects one signal: it is sent for the
    // gesture, not for a difference.
    QTest::newRow("over nothing with Ctrl keeps")
        << QRect(QPoint(300, 200), QPoint(350, 250)) << int(Qt::ControlModifier)
        << QList<bool> { false, true, false, false } << QList<bool> { false, false };
}

void TestFixturesView::bands()
{
    QFETCH(QRect, band);
    QFETCH(int, modifiers);
    QFETCH(QList<bool>, selected);
    QFETCH(QList<bool>, pixels);
    CCanvasRig rig;
    // A braced list is evaluated from left to right, so the fixtures are added, and given their
    // addresses, in the order written.
    const QList<CFixtureItem*> items { rig.Item(1, QPoint(20, 20)), rig.Item(2, QPoint(60, 20)),
        rig.Item(3, QPoint(100, 20)) };
    CMatrixItem* matrix = rig.MatrixItem(4, QPoint(200, 20), 2, 1, 10);
    // Selecting the second fixture first gives each row something to keep, drop or flip. It
    // happens before the spy is made and so is not counted.
    items[1]->SelectAll();
    QSignalSpy changes(&rig.view, &CFixturesView::selChanged);
    const auto keys = Qt::KeyboardModifiers(modifiers);
    Mouse(&rig.view, QEvent::MouseButtonPress, band.topLeft(), keys);
    Mouse(&rig.view, QEvent::MouseMove, band.bottomRight(), keys);
    // The band is drawn while it is pulled.
    const QImage pulled = rig.Shot();
    // The band's outline passes through its upper left corner. For a band drawn backwards that is
    // the release point, hence the minimum of both ends.
    const QPoint corner(std::min(band.left(), band.right()), std::min(band.top(), band.bottom()));
    QCOMPARE(QColor(pulled.pixel(corner)), QColor(229, 121, 72));
    Mouse(&rig.view, QEvent::MouseButtonRelease, band.bottomRight(), keys);
    // Press, move and release together give a single signal; a listener is not told of every step
    // of the pull.
    QCOMPARE(changes.count(), 1);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(items[i]->selected, selected[i]);
    QCOMPARE(matrix->selected, selected[3]);
    // The item's flag cannot tell one selected pixel from all of them, so the members' own beams
    // are checked as well.
    QCOMPARE(matrix->Matrix()->Members()[0]->BeamSelection().first(), pixels[0]);
    QCOMPARE(matrix->Matrix()->Members()[1]->BeamSelection().first(), pixels[1]);
    // Released, the band is gone.
    QCOMPARE(QColor(rig.Shot().pixel(350, 250)), Background);
}

void TestFixturesView::shiftClickTakesTheWholeMatrix()
{
    CCanvasRig rig;
    CFixtureItem* par = rig.Item(1, QPoint(20, 20));
    CMatrixItem* matrix = rig.MatrixItem(2, QPoint(100, 20), 3, 2, 10);
    par->SelectAll();
    // With three columns and two rows from (100, 20), the point (145, 45) is in the last column of
    // the second row. Shift spreads the click from that pixel to the other five.
    Click(&rig.view, QPoint(145, 45), Qt::ShiftModifier);
    for (const CPatchFixture* member : matrix->Matrix()->Members())
        QCOMPARE(member->BeamSelection(), QList<bool> { true });
    // Shift widens the click to the matrix but does not add to the selection as Ctrl does, so the
    // fixture selected before is dropped.
    QVERIFY(!par->selected);
    // This point is in the first pixel, while the check below looks at the last one, which would
    // be dark if the click had narrowed the selection to the pixel under it.
    Click(&rig.view, QPoint(105, 25));
    QVERIFY(matrix->selected);
    // A plain click on a selected pixel keeps the matrix as it is.
    QVERIFY(AnyBeamFlag(*matrix->Matrix()->Members()[5]));
}

void TestFixturesView::drags_data()
{
    QTest::addColumn<QPoint>("start"); // the item's top-left corner
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("move"); // in widget pixels
    QTest::addColumn<float>("zoom");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("magnetic");
    // Where the item's top-left corner has to be after the release, in scene units.
    QTest::addColumn<QPoint>("end");
    const QSize par(20, 20);
    QTest::newRow("free") << QPoint(33, 47) << par << QPoint(12, -5) << 1.0f << false << false
                          << QPoint(45, 42);
    // The free move would end at (45, 42). The grid has a step of 10 and the pull goes down to the
    // line before, not to the nearest: 45 becomes 40.
    QTest::newRow("onto the grid")
        << QPoint(33, 47) << par << QPoint(12, -5) << 1.0f << true << true << QPoint(40, 40);
    QTest::newRow("magnetic without the grid shown is free")
        << QPoint(33, 47) << par << QPoint(12, -5) << 1.0f << false << true << QPoint(45, 42);
    QTest::newRow("the grid shown without its pull is free")
        << QPoint(33, 47) << par << QPoint(12, -5) << 1.0f << true << false << QPoint(45, 42);
    // At zoom 2 a move of (25, 9) widget pixels is (12.5, 4.5) in the scene, and the halves are
    // dropped: 40 + 12 = 52 and 40 + 4 = 44.
    QTest::newRow("zoomed in, half the move")
        << QPoint(40, 40) << par << QPoint(25, 9) << 2.0f << false << false << QPoint(52, 44);
    // At zoom 0.5 the same move counts double, (50, 18), so the item goes from (40, 40) to (90,
    // 58).
    QTest::newRow("zoomed out, twice the move")
        << QPoint(40, 40) << par << QPoint(25, 9) << 0.5f << false << false << QPoint(90, 58);
    // The whole item has to stay on the scene: 500 + 300 = 800 is cut to 600 - 20 = 580.
    QTest::newRow("past the right edge stops on it")
        << QPoint(500, 100) << par << QPoint(300, 0) << 1.0f << false << false << QPoint(580, 100);
    // The same limit downwards: 300 + 300 = 600 is cut to 400 - 20 = 380.
    QTest::newRow("past the bottom edge stops on it")
        << QPoint(100, 300) << par << QPoint(0, 300) << 1.0f << false << false << QPoint(100, 380);
    QTest::newRow("past the top left corner")
        << QPoint(30, 30) << par << QPoint(-100, -100) << 1.0f << true << true << QPoint(0, 0);
    // The pull alone gives 597 -> 590, which is still past the limit of 580, so being on the grid
    // does not excuse an item from the edge. Downwards 103 simply goes to 100.
    QTest::newRow("the grid, then the edge")
        << QPoint(500, 100) << par << QPoint(97, 3) << 1.0f << true << true << QPoint(580, 100);
    // For an item 700 wide the right-hand limit is 600 - 700 = -100, below the left-hand limit of
    // 0. The left one has to win, or the item would be pushed off the scene.
    QTest::newRow("wider than the scene stands at its left")
        << QPoint(0, 100) << QSize(700, 20) << QPoint(30, 0) << 1.0f << false << false
        << QPoint(0, 100);
}

void TestFixturesView::drags()
{
    QFETCH(QPoint, start);
    QFETCH(QSize, size);
    QFETCH(QPoint, move);
    QFETCH(float, zoom);
    QFETCH(bool, grid);
    QFETCH(bool, magnetic);
    QFETCH(QPoint, end);
    CCanvasRig rig(zoom);
    rig.ChangeLook([&](CCanvasLook& look) {
        look.gridShown = grid;
        look.magneticGrid = magnetic;
    });
    CFixtureItem* item = rig.Item(1, start);
    // The size is forced after the item is added, so a row can ask for a width that no fixture in
    // the rig has.
    item->rect.setSize(size);
    // The press lands 5 units inside the item's corner at any zoom. The start is scaled to widget
    // pixels here, while the row's move already is in them.
    const QPoint press((start + QPoint(5, 5)) * zoom);
    Drag(&rig.view, press, press + move);
    QCOMPARE(item->rect.topLeft(), end);
    QCOMPARE(item->rect.size(), size);
}

void TestFixturesView::dragMovesAllSelectedAndMarksTheShow()
{
    CCanvasRig rig;
    CFixtureItem* a = rig.Item(1, QPoint(20, 20));
    CFixtureItem* b = rig.Item(2, QPoint(60, 20));
    CFixtureItem* c = rig.Item(3, QPoint(100, 20));
    CMatrixItem* matrix = rig.MatrixItem(4, QPoint(200, 20), 2, 1, 10);
    a->SelectAll();
    matrix->SelectAll();
    QSignalSpy moved(&rig.view, &CFixturesView::itemsMoved);
    QSignalSpy changes(&rig.view, &CFixturesView::selChanged);
    Click(&rig.view, QPoint(25, 25)); // on a selected item: nothing moves
    QCOMPARE(moved.count(), 0);
    // The click changes nothing that is selected but is still announced, as with an empty Ctrl
    // band.
    QCOMPARE(changes.count(), 1);
    Drag(&rig.view, QPoint(25, 25), QPoint(35, 55));
    // Two items moved and one signal came: it stands for the drag, not for each item.
    QCOMPARE(moved.count(), 1);
    QCOMPARE(a->rect.topLeft(), QPoint(30, 50));
    // The matrix takes the same step of (10, 30) as the fixture under the mouse, from (200, 20) to
    // (210, 50).
    QCOMPARE(matrix->rect.topLeft(), QPoint(210, 50));
    QCOMPARE(b->rect.topLeft(), QPoint(60, 20));
    QCOMPARE(c->rect.topLeft(), QPoint(100, 20));
    // Dragging an unselected item takes it alone.
    Drag(&rig.view, QPoint(65, 25), QPoint(65, 125));
    QCOMPARE(b->rect.topLeft(), QPoint(60, 120));
    QCOMPARE(a->rect.topLeft(), QPoint(30, 50));
    // The press on the unselected item replaces the selection before the move begins, which is why
    // the first fixture stays at (30, 50).
    QVERIFY(!a->selected);
    QCOMPARE(moved.count(), 2);
}

void TestFixturesView::lockedCanvasSelectsButNeverMoves()
{
    CCanvasRig rig;
    rig.ChangeLook([&](CCanvasLook& look) { look.locked = true; });
    CFixtureItem* a = rig.Item(1, QPoint(20, 20));
    CFixtureItem* b = rig.Item(2, QPoint(60, 20));
    QSignalSpy moved(&rig.view, &CFixturesView::itemsMoved);
    Drag(&rig.view, QPoint(25, 25), QPoint(125, 125));
    QVERIFY(a->selected);
    QCOMPARE(a->rect.topLeft(), QPoint(20, 20));
    // The band starts on empty space at (10, 10) and covers both items, so each of the
    // arrangements called next has two selected fixtures it could move.
    Drag(&rig.view, QPoint(10, 10), QPoint(90, 50)); // a band still selects
    QVERIFY(a->selected && b->selected);
    rig.view.ArrangeLine();
    rig.view.ArrangeCircle();
    rig.view.ArrangeInColumns(1);
    QCOMPARE(a->rect.topLeft(), QPoint(20, 20));
    QCOMPARE(b->rect.topLeft(), QPoint(60, 20));
    // The lock also holds back the signal: a listener that marks the show as changed hears
    // nothing.
    QCOMPARE(moved.count(), 0);
}

void TestFixturesView::arrangeLine()
{
    CCanvasRig rig;
    CFixtureItem* a = rig.Item(1, QPoint(100, 80));
    CFixtureItem* skipped = rig.Item(2, QPoint(10, 10));
    CFixtureItem* bar = rig.Item(3, QPoint(300, 50), rig.bar);
    CFixtureItem* c = rig.Item(4, QPoint(200, 200));
    for (CFixtureItem* item : { a, bar, c })
        item->SelectAll();
    QSignalSpy moved(&rig.view, &CFixturesView::itemsMoved);
    // The line starts at the smallest x and the smallest y of the selected items, here 100 from
    // the first and 50 from the bar. The order is that in which the items were added, not that of
    // their x: the bar at 300 goes before the item at 200. Each starts where the one before ends,
    // so the bar's 60 puts the last at 180.
    rig.view.ArrangeLine();
    QCOMPARE(moved.count(), 1);
    QCOMPARE(a->rect.topLeft(), QPoint(100, 50));
    QCOMPARE(bar->rect.topLeft(), QPoint(120, 50));
    QCOMPARE(c->rect.topLeft(), QPoint(180, 50));
    QCOMPARE(skipped->rect.topLeft(), QPoint(10, 10));
    // Near the scene's right edge, the last ones are held on the scene.
    a->MoveTo(QPoint(550, 0));
    bar->MoveTo(QPoint(560, 10));
    c->MoveTo(QPoint(570, 0));
    // The line now starts at (550, 0). The bar would stand at 570 but is 60 wide, so it is held at
    // 540; the last one would also run past the edge and is held at 580. Items may therefore
    // overlap at the edge.
    rig.view.ArrangeLine();
    QCOMPARE(a->rect.topLeft(), QPoint(550, 0));
    QCOMPARE(bar->rect.topLeft(), QPoint(540, 0));
    QCOMPARE(c->rect.topLeft(), QPoint(580, 0));
}

void TestFixturesView::arrangeCircle()
{
    CCanvasRig rig;
    CFixtureItem* a = rig.Item(1, QPoint(100, 100));
    // This one sits between the selected items in the order of adding. It has to be skipped
    // without using up a place on the circle.
    CFixtureItem* between = rig.Item(2, QPoint(5, 5));
    CFixtureItem* b = rig.Item(3, QPoint(200, 140));
    CFixtureItem* c = rig.Item(4, QPoint(160, 180));
    for (CFixtureItem* item : { a, b, c })
        item->SelectAll();
    // The centre is the middle of the range of the items' top-left corners, 100 to 200 across and
    // 100 to 180 down, without regard to their sizes.
    rig.view.ArrangeCircle();
    // Centre (150, 140), radius 20 x 3 / 3 = 20.
    const QPoint centre(150, 140);
    const QList<CFixtureItem*> placed { a, b, c };
    for (int k = 0; k < 3; ++k) {
        const double angle = k * 2.0 * M_PI / 3;
        // The conversion to int cuts the fraction off, as the view's own placing must: the first
        // item goes to (170, 140), and the second's y of 140 + 17.32 becomes 157. Rounding in one
        // place only could make the two differ by one.
        const QPoint expected(
            int(std::cos(angle) * 20 + centre.x()), int(std::sin(angle) * 20 + centre.y()));
        QCOMPARE(placed[k]->rect.topLeft(), expected);
    }
    QCOMPARE(between->rect.topLeft(), QPoint(5, 5));
}

void TestFixturesView::arrangeMatrix()
{
    CCanvasRig rig;
    QList<CFixtureItem*> items;
    // The positions run up and to the left, so the last item, at (200, 140), gives the origin of
    // the arrangement, while the first item is still the first to be placed there. The second one
    // is a bar, to make the widths uneven.
    for (int i = 0; i < 5; ++i)
        items << rig.Item(i + 1, QPoint(400 - 50 * i, 300 - 40 * i), i == 1 ? rig.bar : nullptr);
    CFixtureItem* extra = rig.Item(9, QPoint(500, 350));
    for (CFixtureItem* item : items)
        item->SelectAll();
    // Five fixtures offer 1 x 5 and 5 x 1: one column.
    CHookedDialogs dialogs;
    // The answers are used up in order: the first dialog is cancelled, and the next answer is
    // added only after the check that nothing moved.
    dialogs.results << QDialog::Rejected;
    rig.view.ArrangeMatrix();
    QCOMPARE(items[0]->rect.topLeft(), QPoint(400, 300)); // Cancel moves nothing
    dialogs.results << QDialog::Accepted;
    // The dialog would come up with one column for five fixtures, so the hook has to choose five
    // to get a single row.
    ChooseColumns(dialogs, 5);
    rig.view.ArrangeMatrix();
    QCOMPARE(dialogs.executed.last(), QStringLiteral("CMatrixDimDlg"));
    // Origin (200, 140); one row, each next to the one before.
    QCOMPARE(items[0]->rect.topLeft(), QPoint(200, 140));
    QCOMPARE(items[1]->rect.topLeft(), QPoint(220, 140));
    // The widths add up along the row: 200, then 220 after a plain fixture, then 280 after the
    // bar.
    QCOMPARE(items[2]->rect.topLeft(), QPoint(280, 140));
    QCOMPARE(items[4]->rect.topLeft(), QPoint(320, 140));
    // Two columns: the rows go down by the tallest of the row.
    rig.view.ArrangeInColumns(2);
    QCOMPARE(items[0]->rect.topLeft(), QPoint(200, 140));
    QCOMPARE(items[1]->rect.topLeft(), QPoint(220, 140));
    QCOMPARE(items[2]->rect.topLeft(), QPoint(200, 160));
    QCOMPARE(items[3]->rect.topLeft(), QPoint(220, 160));
    QCOMPARE(items[4]->rect.topLeft(), QPoint(200, 180));
    QCOMPARE(extra->rect.topLeft(), QPoint(500, 350));
}

// Only matrices selected: the arrangements have no fixture item to place and divide by
// nothing.
void TestFixturesView::arrangementsWithoutFixtureItems()
{
    CCanvasRig rig;
    CFixtureItem* par = rig.Item(1, QPoint(20, 20));
    CMatrixItem* matrix = rig.MatrixItem(2, QPoint(100, 20), 2, 2, 10);
    matrix->SelectAll();
    CHookedDialogs dialogs;
    // An accepting answer is ready in case a dialog opens, so that the arrangement would run to
    // its end and not stop at a cancel.
    dialogs.results << QDialog::Accepted;
    rig.view.ArrangeLine();
    rig.view.ArrangeCircle();
    rig.view.ArrangeMatrix();
    // Zero columns would be a second division by nothing, apart from the empty list of items.
    rig.view.ArrangeInColumns(0);
    QCOMPARE(par->rect.topLeft(), QPoint(20, 20));
    QCOMPARE(matrix->rect.topLeft(), QPoint(100, 20));
}

void TestFixturesView::selectionCommands()
{
    CCanvasRig rig;
    CFixtureItem* first = rig.Item(1, QPoint(20, 20), rig.bar);
    CFixtureItem* second = rig.Item(2, QPoint(20, 60), rig.bar);
    CMatrixItem* matrix = rig.MatrixItem(3, QPoint(100, 20), 2, 1, 10);
    QSignalSpy changes(&rig.view, &CFixturesView::selChanged);
    // The alternation is one count running through all the beams and does not start anew at each
    // item. The first bar has beams 0 to 2, the second 3 to 5, so the second starts with an
    // unselected one; the matrix has 6 and 7 and starts with a selected one.
    rig.view.SelectAlternate();
    QCOMPARE(first->fixture->BeamSelection(), (QList<bool> { true, false, true }));
    QCOMPARE(second->fixture->BeamSelection(), (QList<bool> { false, true, false }));
    QCOMPARE(matrix->Matrix()->Members()[0]->BeamSelection(), QList<bool> { true });
    QCOMPARE(matrix->Matrix()->Members()[1]->BeamSelection(), QList<bool> { false });
    rig.view.InvertSelection();
    QCOMPARE(first->fixture->BeamSelection(), (QList<bool> { false, true, false }));
    QCOMPARE(matrix->Matrix()->Members()[1]->BeamSelection(), QList<bool> { true });
    rig.view.SelectAll();
    QVERIFY(first->selected && second->selected && matrix->selected);
    // Three commands, three signals, however many items each of them touched.
    QCOMPARE(changes.count(), 3);
    // Called with true, the clearing is silent: the count of signals stays at 3.
    rig.view.DeselectAll(true);
    QVERIFY(!first->selected && !second->selected && !matrix->selected);
    QCOMPARE(changes.count(), 3);
}

void TestFixturesView::selectActive()
{
    CCanvasRig rig;
    CFixtureItem* dark = rig.Item(1, QPoint(20, 20)); // channels 0..2
    CFixtureItem* lit = rig.Item(2, QPoint(60, 20)); // channels 3..5
    CMatrixItem* matrix = rig.MatrixItem(3, QPoint(100, 20), 3, 1, 10); // 6..14
    // The profile has three channels, but from address 511 only the first lies in the bank of 512.
    // Looking for lit channels must stop at the bank's end.
    CFixtureItem* last = rig.Item(4, QPoint(20, 60), nullptr, 511); // one channel in the bank
    dark->SelectAll();
    // Channel 5 is the last of the second fixture's three, and a level of 1 is enough: any channel
    // above zero makes the fixture active.
    rig.doc.edit().Set(0, 5, 1);
    rig.doc.edit().Set(0, 10, 200); // the second pixel
    rig.doc.edit().Set(0, 511, 9);
    rig.view.SelectActive();
    // The command replaces the selection: the dark fixture was selected before and is dropped.
    QVERIFY(!dark->selected);
    QVERIFY(lit->selected);
    QVERIFY(last->selected);
    QVERIFY(matrix->selected);
    const QList<CPatchFixture*>& pixels = matrix->Matrix()->Members();
    QCOMPARE(pixels[0]->BeamSelection(), QList<bool> { false });
    QCOMPARE(pixels[1]->BeamSelection(), QList<bool> { true });
    QCOMPARE(pixels[2]->BeamSelection(), QList<bool> { false });
}

void TestFixturesView::tooltips_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("firstName"); // empty: the rig's own
    QTest::addColumn<QString>("text");
    // Addresses are counted from 0 inside and from 1 in the text, so channels 0..2 read as 1 - 3
    // and the bar's 3..11 as 4 - 12.
    QTest::newRow("a fixture at address 0 with 3 channels")
        << QPoint(25, 25) << QString() << QStringLiteral("Fixture.1 - #1\n@ : 1 - 3");
    QTest::newRow("a bar after it")
        << QPoint(95, 25) << QString() << QStringLiteral("Fixture.2 - #2\n@ : 4 - 12");
    // The rig makes this matrix with three columns and two rows; the text gives the rows first.
    QTest::newRow("a matrix") << QPoint(205, 25) << QString()
                              << QStringLiteral("Matrix #7 [2 x 3]\nRGB");
    QTest::newRow("the background") << QPoint(300, 300) << QString() << QString();
    // Markers in a user's name are text, not places for the numbers that follow.
    QTest::newRow("a name holding %1") << QPoint(25, 25) << QStringLiteral("Spot %1 left")
                                       << QStringLiteral("Spot %1 left - #1\n@ : 1 - 3");
    QTest::newRow("a name holding %9 and %%2")
        << QPoint(25, 25) << QStringLiteral("A%9%%2") << QStringLiteral("A%9%%2 - #1\n@ : 1 - 3");
}

void TestFixturesView::tooltips()
{
    QFETCH(QPoint, at);
    QFETCH(QString, firstName);
    QFETCH(QString, text);
    CCanvasRig rig;
    // The last line of the matrix's tooltip is this file's name without its folder and ending.
    rig.rgb->SetLibraryPath(QStringLiteral("LED/RGB.vxp"));
    CFixtureItem* first = rig.Item(1, QPoint(20, 20));
    if (!firstName.isEmpty())
        first->fixture->SetName(firstName);
    rig.Item(2, QPoint(60, 20), rig.bar);
    rig.MatrixItem(7, QPoint(200, 20), 3, 2, 10);
    QCOMPARE(rig.view.TooltipAt(at), text);
    // Over the background there is no text to show, so the hover part below is only for rows with
    // one.
    if (text.isEmpty())
        return;
    // The tooltip is shown through a real mouse move, and for that the window has to be on screen
    // first.
    rig.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.view));
    Mouse(&rig.view, QEvent::MouseMove, at);
    QCOMPARE(QToolTip::text(), text);
}

void TestFixturesView::dimensions_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    // The choices are the divisors of the count. The dialog opens on the pair closest to a square,
    // with the larger number as the rows: 12 gives 4 x 3, a prime n gives n x 1.
    QTest::newRow("12") << 12 << QStringList { "1", "2", "3", "4", "6", "12" } << 4 << 3;
    QTest::newRow("a prime") << 7 << QStringList { "1", "7" } << 7 << 1;
    QTest::newRow("one") << 1 << QStringList { "1" } << 1 << 1;
    QTest::newRow("none") << 0 << QStringList() << 0 << 0;
}

void TestFixturesView::dimensions()
{
    QFETCH(int, count);
    QFETCH(QStringList, choices);
    QFETCH(int, rows);
    QFETCH(int, columns);
    CMatrixDimDlg dialog(count);
    QStringList listed;
    for (int i = 0; i < dialog.RowsCombo()->count(); ++i)
        listed << dialog.RowsCombo()->itemText(i);
    QCOMPARE(listed, choices);
    QCOMPARE(dialog.ColumnsCombo()->count(), choices.size());
    QCOMPARE(dialog.Rows(), rows);
    QCOMPARE(dialog.Columns(), columns);
    // No fixture, no OK.
    QCOMPARE(dialog.OkButton()->isEnabled(), count > 0);
    // The steps below pick 6 and 12 from the lists, which only the row with 12 fixtures offers.
    if (count != 12)
        return;
    QCOMPARE(dialog.RowsCombo()->currentText(), QStringLiteral("4"));
    QCOMPARE(dialog.ColumnsCombo()->currentText(), QStringLiteral("3"));
    // The two boxes drive each other so that rows times columns stays the count: 6 columns set the
    // rows to 2, and then 12 rows set the columns back to 1.
    dialog.ColumnsCombo()->setCurrentIndex(dialog.ColumnsCombo()->findText("6"));
    QCOMPARE(dialog.Rows(), 2);
    QCOMPARE(dialog.RowsCombo()->currentText(), QStringLiteral("2"));
    dialog.RowsCombo()->setCurrentIndex(dialog.RowsCombo()->findText("12"));
    QCOMPARE(dialog.Columns(), 1);
    QCOMPARE(dialog.ColumnsCombo()->currentText(), QStringLiteral("1"));
}

void TestFixturesView::imageModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRectF>("target");
    QTest::newRow("stretch") << 0 << QSize(300, 100) << QRectF(0, 0, 600, 400);
    // Adjusting keeps the proportions and takes the smaller of the two scales: 600 / 300 = 2
    // against 400 / 100 = 4 gives 600 x 200, and the 200 left over in height is split into 100
    // above and below.
    QTest::newRow("adjust a wide picture") << 1 << QSize(300, 100) << QRectF(0, 100, 600, 200);
    // Here the height decides: 400 / 400 = 1, so the picture keeps its size and stands (600 - 100)
    // / 2 = 250 from the left.
    QTest::newRow("adjust a tall picture") << 1 << QSize(100, 400) << QRectF(250, 0, 100, 400);
    QTest::newRow("centre a small picture") << 2 << QSize(300, 100) << QRectF(150, 150, 300, 100);
    // Centring never scales, so a larger picture starts outside the scene. (600 - 801) / 2 is
    // -100.5 and is cut to -100, so the target stays on whole units.
    QTest::newRow("centre a large picture") << 2 << QSize(801, 500) << QRectF(-100, -50, 801, 500);
    QTest::newRow("an unknown mode stretches") << 7 << QSize(30, 10) << QRectF(0, 0, 600, 400);
}

void TestFixturesView::imageModes()
{
    QFETCH(int, mode);
    QFETCH(QSize, picture);
    QFETCH(QRectF, target);
    QVERIFY(Picture(picture.width(), picture.height(), Qt::red).save("back.png"));
    CCanvasRig rig;
    rig.ChangeLook([&](CCanvasLook& look) {
        look.imageFile = "back.png";
        look.imageMode = mode;
    });
    // LoadImage takes no name and reads the file the look holds, so the look has to be set before
    // it.
    rig.view.LoadImage();
    QVERIFY(rig.view.HasImage());
    QCOMPARE(rig.view.ImageTarget(), target);
}

// Only the exposed part is painted, the picture included, in its place and at any zoom.
void TestFixturesView::pictureIsPaintedWherePainted()
{
    QImage picture = Picture(300, 100, Qt::blue);
    // The right half is painted green so that a picture drawn shifted, or scaled to the exposed
    // part, shows up as the wrong colour.
    for (int y = 0; y < 100; ++y) {
        for (int x = 150; x < 300; ++x)
            picture.setPixelColor(x, y, Qt::green);
    }
    // PNG keeps the colours exactly, so pixels can be compared for equality after saving and
    // loading.
    QVERIFY(picture.save("back.png"));
    CCanvasRig rig(2.0f);
    rig.ChangeLook([&](CCanvasLook& look) {
        look.background = QColor(10, 20, 30);
        look.imageFile = "back.png";
        look.imageMode = CFixturesView::ImageAdjust; // at (0, 100) 600 x 200 on the scene
        look.imageShown = true;
    });
    rig.view.LoadImage();
    QImage shot = rig.Shot();
    QCOMPARE(shot.size(), QSize(1200, 800));
    // On the widget the picture lies from y 200 to 600 and its halves meet at x 600. The four
    // points are above it, in the blue half, in the green half and below it.
    QCOMPARE(QColor(shot.pixel(100, 100)), QColor(10, 20, 30));
    QCOMPARE(QColor(shot.pixel(100, 300)), QColor(Qt::blue));
    QCOMPARE(QColor(shot.pixel(1100, 500)), QColor(Qt::green));
    QCOMPARE(QColor(shot.pixel(1100, 700)), QColor(10, 20, 30));
    // Only this part is painted, from x 550 on. The colours still have to change at 600: point 10
    // of the grab is at 560, in the blue, and point 90 at 640, in the green.
    shot = rig.view.grab(QRect(550, 350, 100, 100)).toImage();
    QCOMPARE(QColor(shot.pixel(10, 50)), QColor(Qt::blue));
    QCOMPARE(QColor(shot.pixel(90, 50)), QColor(Qt::green));
    rig.ChangeLook([&](CCanvasLook& look) { look.imageShown = false; });
    QCOMPARE(QColor(rig.Shot().pixel(100, 300)), QColor(10, 20, 30));
}

void TestFixturesView::pictureFiles()
{
    QVERIFY(Picture(30, 20, Qt::red).save("back.png"));
    QFile corrupt("corrupt.png");
    QVERIFY(corrupt.open(QIODevice::WriteOnly));
    // The file opens with the PNG signature and goes on with plain text, so it fails in the
    // reading and not already for its first bytes.
    corrupt.write("\x89PNG\r\n\x1a\nnot a picture");
    corrupt.close();
    CCanvasRig rig;
    rig.ChangeLook([&](CCanvasLook& look) {
        look.imageShown = true;
        look.imageFile = "back.png";
    });
    rig.view.LoadImage();
    QVERIFY(rig.view.HasImage());
    // An empty name clears the picture that another show had.
    rig.ChangeLook([&](CCanvasLook& look) { look.imageFile = QString(); });
    rig.view.LoadImage();
    QVERIFY(!rig.view.HasImage());
    // The middle of the scene is covered in all three modes, even by the 30 x 20 picture centred
    // without scaling, so a white pixel here means that no picture is drawn.
    QCOMPARE(QColor(rig.Shot().pixel(300, 200)), Background);
    // A file the reader refuses clears the picture before, and the log says why. (What the
    // program's reader refuses is tried in the main window's tests.)
    rig.ChangeLook([&](CCanvasLook& look) { look.imageFile = "back.png"; });
    // A good picture is loaded again first, so that the refused file has one to clear.
    rig.view.LoadImage();
    rig.ChangeLook([&](CCanvasLook& look) { look.imageFile = "corrupt.png"; });
    // The message has to be announced before the call that logs it. Qt Test also fails the test if
    // it never comes, so this checks the wording too.
    QTest::ignoreMessage(
        QtWarningMsg, "The 2D view shows no background picture of corrupt.png: unreadable.");
    rig.view.LoadImage();
    QVERIFY(!rig.view.HasImage());
    QVERIFY(rig.view.ImageTarget().isNull());
    QCOMPARE(QColor(rig.Shot().pixel(300, 200)), Background);
    // Without a reader plugged in, no picture is read.
    CFixturesView bare(rig.doc, rig.settings, 1.0f);
    bare.SetLook(rig.view.Look());
    bare.SetPictureReader(nullptr);
    QTest::ignoreMessage(QtWarningMsg,
        "The 2D view shows no background picture of corrupt.png: no picture reader is plugged "
        "in.");
    bare.LoadImage();
    // With no reader the view must not be left waiting for an answer that cannot come.
    QVERIFY(!bare.HasImage() && !bare.ReadingImage());
}

// A picture the reader gives later: none is shown meanwhile, then the picture, painted.
void TestFixturesView::pictureReadLater()
{
    QVERIFY(Picture(30, 20, Qt::red).save("back.png"));
    QVERIFY(Picture(30, 20, Qt::blue).save("later.png"));
    CCanvasRig rig;
    rig.ChangeLook([&](CCanvasLook& look) {
        look.imageShown = true;
        look.imageFile = "back.png";
    });
    rig.view.LoadImage();
    QCOMPARE(QColor(rig.Shot().pixel(300, 200)), QColor(Qt::red));
    // From here on the reader keeps each request in its list until AnswerFirst gives the oldest
    // one its answer.
    rig.reader.held = true;
    rig.ChangeLook([&](CCanvasLook& look) { look.imageFile = "later.png"; });
    rig.view.LoadImage();
    QVERIFY(rig.view.ReadingImage());
    // The red picture is dropped as soon as the new reading begins, not when it ends.
    QVERIFY(!rig.view.HasImage());
    QCOMPARE(QColor(rig.Shot().pixel(300, 200)), Background);
    QCOMPARE(rig.reader.readings.size(), 1);
    QCOMPARE(rig.reader.readings[0].file, QStringLiteral("later.png"));
    rig.reader.AnswerFirst();
    QVERIFY(!rig.view.ReadingImage());
    QVERIFY(rig.view.HasImage());
    QCOMPARE(QColor(rig.Shot().pixel(300, 200)), QColor(Qt::blue));
}

void TestFixturesView::unwantedReadingIsStopped_data()
{
    QTest::addColumn<QString>("next"); // the file asked for next; "-" for the view gone
    QTest::newRow("another picture chosen") << "other.png";
    QTest::newRow("the picture taken off") << QString();
    QTest::newRow("the view gone") << "-";
}

// A reading the view no longer waits for is stopped: it never shows, and what is asked for
// since does.
void TestFixturesView::unwantedReadingIsStopped()
{
    QFETCH(QString, next);
    QVERIFY(Picture(30, 20, Qt::red).save("back.png"));
    QVERIFY(Picture(30, 20, Qt::blue).save("other.png"));
    // The rig is on the heap so that one row can destroy the view in the middle of a reading.
    auto rig = std::make_unique<CCanvasRig>();
    CTestPictureReader& reader = rig->reader;
    reader.held = true;
    rig->ChangeLook([&](CCanvasLook& look) {
        look.imageShown = true;
        look.imageFile = "back.png";
    });
    rig->view.LoadImage();
    QCOMPARE(reader.readings.size(), 1);
    // The stop flag is copied out because it is read again after the reader, and its list with it,
    // may be gone. The reference to the reader above must not be used after the reset.
    const CPictureReader::Stop first = reader.readings[0].stop;
    QVERIFY(!first->load());
    if (next == "-") {
        rig.reset();
        QVERIFY(first->load());
        return;
    }
    rig->ChangeLook([&](CCanvasLook& look) { look.imageFile = next; });
    rig->view.LoadImage();
    // Asking for something else raises the old reading's flag at once, without waiting for its
    // answer.
    QVERIFY(first->load());
    // The stopped reading is answered all the same, as a reader may finish before it notices the
    // flag. The view must ignore that late picture.
    reader.AnswerFirst();
    QVERIFY(!rig->view.HasImage());
    // Only the new request is left waiting, and an empty name makes none.
    QCOMPARE(reader.readings.size(), next.isEmpty() ? 0 : 1);
    if (next.isEmpty())
        return;
    reader.AnswerFirst();
    QCOMPARE(QColor(rig->Shot().pixel(300, 200)), QColor(Qt::blue));
}

void TestFixturesView::sceneSizesAreHeld_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("scene");
    QTest::newRow("ordinary") << QSize(800, 300) << QSize(800, 300);
    QTest::newRow("zero") << QSize(0, 0) << QSize(1, 1);
    // Each side is held within 1 to 10000 by itself: the bad width becomes 1 and the height of 200
    // is kept.
    QTest::newRow("negative") << QSize(-5, 200) << QSize(1, 200);
    QTest::newRow("a billion") << QSize(1000000000, 1000000000) << QSize(10000, 10000);
}

void TestFixturesView::sceneSizesAreHeld()
{
    QFETCH(QSize, asked);
    QFETCH(QSize, scene);
    CCanvasRig rig(3.0f);
    rig.view.SetSceneSize(asked.width(), asked.height());
    QCOMPARE(rig.view.SceneRect(), QRect(QPoint(0, 0), scene));
    QCOMPARE(rig.view.size(), scene * 3);
    // The far corner of the scene paints as any other part, the largest one too.
    const QRect corner = QRect(QPoint(rig.view.width() - 20, rig.view.height() - 20), QSize(20, 20))
                             .intersected(rig.view.rect());
    const QImage shot = rig.view.grab(corner).toImage();
    QCOMPARE(QColor(shot.pixel(shot.width() / 2, shot.height() / 2)), Background);
}

// The paint events a widget receives, by their regions.
class CPaintSpy : public QObject
{
public:
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The type is checked before the cast, as the filter sees every event of the widget.
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent*>(event)->region());
        // The base class lets the event through, so the widget still paints while it is being
        // watched.
        return QObject::eventFilter(watched, event);
    }
};

// A tick with live colours repaints the items whose colours changed, and only them; what it
// paints is exactly what a whole repaint shows.
void TestFixturesView::liveTicksRepaintWhatChanged()
{
    // At zoom 1.3 the items' edges fall between pixels, which is where a repainted area that is
    // too small would leave traces.
    CCanvasRig rig(1.3f);
    rig.ChangeLook([&](CCanvasLook& look) { look.gridShown = true; });
    rig.view.SetPlaying(true);
    QList<CFixtureItem*> items;
    for (int i = 0; i < 6; ++i)
        items.append(rig.Item(i + 1, QPoint(15 + 37 * i, 10 + 29 * (i % 2))));
    items.append(rig.Item(7, QPoint(40, 120), rig.bar));
    for (int address = 0; address < 30; ++address)
        rig.doc.edit().Set(0, address, quint8(40 + 7 * address));
    rig.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.view));
    rig.view.UpdateLiveLevels(); // the first tick sees every colour anew
    // The paints of the first tick are worked off before the spy is installed, or they would be
    // counted as repaints of a tick without changes.
    QApplication::processEvents();
    QImage shown = rig.Shot();

    CPaintSpy spy;
    rig.view.installEventFilter(&spy);
    rig.view.UpdateLiveLevels();
    QApplication::processEvents();
    QVERIFY(spy.regions.isEmpty()); // nothing changed

    rig.doc.edit().Set(0, 6, 250); // the third fixture's red
    rig.doc.edit().Set(0, 20, 0); // a beam of the bar
    rig.view.UpdateLiveLevels();
    QApplication::processEvents();
    // The two changes are far apart, yet they arrive as one paint event with a region of several
    // parts.
    QCOMPARE(spy.regions.size(), 1);
    const QRegion region = spy.regions.first();
    // The item's rectangle is scaled and widened to whole pixels: the third item runs from 89 to
    // 109, which is 115.7 to 141.7 on the widget, so the pixels from 115 up to 142 are asked for.
    const auto area = [&](const CFixtureItem* item) {
        return QRectF(QPointF(item->rect.topLeft()) * 1.3, QSizeF(item->rect.size()) * 1.3)
            .toAlignedRect();
    };
    QVERIFY(region.contains(area(items[2])));
    QVERIFY(region.contains(area(items[6])));
    QVERIFY(!region.intersects(area(items[0])));
    QVERIFY(!region.intersects(area(items[5])));
    // The part repainted over the picture before is the whole picture after.
    rig.view.render(&shown, region.boundingRect().topLeft(), region);
    QCOMPARE(shown, rig.Shot());
}

void TestFixturesView::liveColoursLookAsDrawn_data()
{
    QTest::addColumn<float>("zoom");
    for (const float zoom : { 0.1f, 0.5f, 1.0f, 1.3f, 2.0f, 3.0f })
        QTest::addRow("zoom %.1f", zoom) << zoom;
}

// Live colours are laid down from the pixels each item keeps: the canvas looks exactly as it
// does where every outline is drawn (on 24 bits, where kept pixels would be converted), tick
// after tick, while some colours change, the selection changes and an item moves.
void TestFixturesView::liveColoursLookAsDrawn()
{
    QFETCH(float, zoom);
    CCanvasRig rig(zoom);
    rig.ChangeLook([&](CCanvasLook& look) { look.gridShown = true; });
    rig.view.SetPlaying(true);
    const QList<QPointF> pair { { 0, 0 }, { 1, 0 } };
    CProjectProfile* ellipse = rig.doc.AdoptProfile(PictureProfiles::Make(
        QStringLiteral("R:0 G:0 B:0 R:1 G:1 B:1 D"), pair, CFixturePicture::ShapeEllipse));
    CProjectProfile* triangle
        = rig.doc.AdoptProfile(PictureProfiles::Make(QStringLiteral("R:0 G:0 B:0 R:1 G:1 B:1"),
            { { 0, 0 }, { 0, 1 } }, CFixturePicture::ShapeTriangle));
    const QList<CFixtureItem*> items { rig.Item(1, QPoint(10, 10)),
        rig.Item(2, QPoint(37, 12), rig.bar), rig.Item(3, QPoint(15, 60), ellipse),
        rig.Item(4, QPoint(70, 55), triangle), rig.MatrixItem(5, QPoint(110, 40), 3, 2, 10) };
    const auto shot = [&rig](QImage::Format format) {
        QImage image(rig.view.size(), format);
        // The image is filled first because its pixels start out undefined.
        image.fill(Qt::black);
        rig.view.render(&image);
        // All the shots are turned into one format, so the comparison is of colours and not of how
        // they are stored.
        return image.convertToFormat(QImage::Format_RGB32);
    };
    for (int tick = 0; tick < 4; ++tick) {
        for (int address = 0; address < 60; ++address) {
            // Each tick raises every fourth channel and lets those of the tick before fall back:
            // tick 1 adds 50 to channels 1, 5, 9 and so on, and tick 2 adds 100 to 2, 6, 10. The
            // other channels stay, so kept and renewed colours meet in one picture. Sums above 255
            // wrap round in the quint8.
            const int step = address % 4 == tick ? 50 * tick : 0;
            rig.doc.edit().Set(0, address, quint8(30 + 11 * address + step));
        }
        if (tick == 2)
            SetBeamFlag(*items[1]->fixture, 1, false, false);
        // At zoom 1.3 this takes the item's left edge from 13 to 15.6 pixels, so it lands on
        // another fraction of a pixel and pixels kept for the old place may no longer fit.
        if (tick == 3)
            items[0]->MoveTo(QPoint(12, 33));
        const QImage drawn = shot(QImage::Format_RGB888);
        QCOMPARE(shot(QImage::Format_ARGB32_Premultiplied), drawn);
        QCOMPARE(shot(QImage::Format_RGB32), drawn);
    }
}

void TestFixturesView::gridLines()
{
    CCanvasRig rig(2.0f);
    rig.ChangeLook([&](CCanvasLook& look) { look.gridShown = true; });
    const QColor line(200, 200, 200);
    QImage shot = rig.Shot();
    // Lines are 10 units apart, so 20 pixels at this zoom. The other coordinate, 7, is away from
    // any line, so each point tests one direction alone.
    QCOMPARE(QColor(shot.pixel(20, 7)), line); // x = 10
    QCOMPARE(QColor(shot.pixel(30, 7)), Background);
    QCOMPARE(QColor(shot.pixel(7, 40)), line); // y = 20
    // The grab starts at (101, 41), next to a line but not on it. Lines have to keep their places
    // on the scene: point 19 is pixel 120, x = 60. A grid counted from the exposed corner would
    // miss it.
    shot = rig.view.grab(QRect(101, 41, 50, 50)).toImage();
    QCOMPARE(QColor(shot.pixel(19, 5)), line); // x = 60
    QCOMPARE(QColor(shot.pixel(5, 19)), line); // y = 30
    QCOMPARE(QColor(shot.pixel(9, 9)), Background);
}

// The profile page's beam preview: numbered items that the mouse moves on the grid, in a
// scene twice their extent.
void TestFixturesView::previewMode()
{
    // The preview is the same view built without a document or settings, and it is used through
    // the CBeamPreview interface as the page does.
    CFixturesView preview;
    CBeamPreview& beams = preview;
    QCOMPARE(beams.Widget(), &preview);
    beams.AddItem(CFixturePicture::ShapeEllipse, 1, QPoint(0, 0));
    beams.AddItem(CFixturePicture::ShapeEllipse, 2, QPoint(20, 0));
    beams.AddItem(CFixturePicture::ShapeTriangle, 3, QPoint(40, 20));
    beams.SizeToItems();
    QCOMPARE(preview.SceneRect(), QRect(0, 0, 120, 120));
    QCOMPARE(preview.size(), QSize(120, 120));
    QVERIFY(preview.Look().gridShown && preview.Look().magneticGrid);
    // The point is on the first item, but the preview gives no tooltips.
    QCOMPARE(preview.TooltipAt(QPoint(5, 5)), QString());
    // The third item goes from (40, 20) by (28, 33) to (68, 53), and the grid pulls it down to
    // (60, 50). Positions are listed in the order the items were added, so the moved one stays
    // last.
    Drag(&preview, QPoint(45, 25), QPoint(73, 58));
    QCOMPARE(beams.ItemPositions(), (QList<QPoint> { { 0, 0 }, { 20, 0 }, { 60, 50 } }));
    const QImage shot = preview.grab().toImage();
    // The drag has also selected the item, which therefore shows the other colour; the first item
    // was not touched.
    QCOMPARE(QColor(shot.pixel(63, 68)), CFixtureItem::SelectedColor);
    QCOMPARE(QColor(shot.pixel(3, 10)), CFixtureItem::NormalColor);
    beams.ClearItems();
    QVERIFY(beams.ItemPositions().isEmpty());
    beams.SizeToItems();
    // Without items the scene keeps a size of its own and does not shrink to nothing.
    QCOMPARE(preview.SceneRect(), QRect(0, 0, 100, 60));
}

// The test class has Q_OBJECT and is defined in this source, so the moc output has to be included
// here, after the class.
BV_TEST_MAIN(TestFixturesView)
#include "tst_fixturesview.moc"
