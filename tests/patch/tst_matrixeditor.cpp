// The LED-matrix editor: its cells kept on resizes, re-ordered with a selection, removed and
// moved by drops; an existing matrix shown (members off the grid included); the preview's
// lit channels; and the dialog's size fields, cap of N fixtures, stepping and the room check
// on OK.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "controls/bvslider.h"
#include "patch/matrixdlg.h"
#include "patch/matrixwnd.h"
#include "patch/patchgroup.h"
#include "patch/patchoccupancy.h"
#include "pictureprofiles.h"

#include <QAction>
#include <QMimeData>
#include <QSpinBox>

using namespace PictureProfiles;

namespace {
std::unique_ptr<CProjectProfile> ChannelsProfile(int count)
{
    return Make(QStringList(count, QStringLiteral("X")).join(' '));
}

// A four-beam bar: a red, green and blue channel per beam and a dimmer of the whole bar.
std::unique_ptr<CProjectProfile> BarProfile()
{
    return Make(QStringLiteral("R:0 G:0 B:0 R:1 G:1 B:1 R:2 G:2 B:2 R:3 G:3 B:3 D"),
        { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 } });
}

QRect Cell(const CMatrixCells& cells, int column, int row)
{
    return QRect(column * cells.CellWidth(), row * cells.CellHeight(), cells.CellWidth(),
        cells.CellHeight());
}

// The places of the bank at 255.
QList<QPoint> Lit(const CDmxBank& bank)
{
    QList<QPoint> lit;
    for (int u = 0; u < CDmxBank::UniverseCount; ++u) {
        for (int a = 0; a < CDmxBank::ChannelCount; ++a) {
            if (bank.At(u, a) == 255)
                lit << QPoint(u, a);
            else if (bank.At(u, a) != 0)
                lit << QPoint(-1, -1); // anything else is a fault
        }
    }
    return lit;
}

QList<QPoint> Range(int universe, int first, int count)
{
    QList<QPoint> places;
    for (int a = first; a < first + count; ++a)
        places << QPoint(universe, a);
    return places;
}
}

class TestMatrixEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetLanguage(LangEnglish); }
    void resizeKeepsEmptiedPlaces();
    void orderOverASelection();
    void removingEveryFixtureKeepsOne();
    void drops();
    void dropOnAnEmptyPlaceTakesAnEmptySlot();
    void dragAndDropEvents();
    void loadFromGroup();
    void previewLightsOneAtATime();
    void previewByBeam();
    void sizeFields_data();
    void sizeFields();
    void playAndSlider();
    void okChecksTheRoom();
    void cellsInMatrixUnits();
};

void TestMatrixEditor::resizeKeepsEmptiedPlaces()
{
    auto four = ChannelsProfile(4);
    CMatrixCells cells(four.get(), 0, 0, 3, 3, 30, 30);
    cells.SetSelection({ 4 }); // the middle
    cells.RemoveSelected();
    cells.SetSize(4, 3);
    cells.BuildCells(true);
    QCOMPARE(cells.UsedCellCount(), 11);
    QCOMPARE(cells.CellWithRect(Cell(cells, 1, 1)), -1); // stays empty
    QVERIFY(cells.CellWithRect(Cell(cells, 3, 2)) >= 0); // new places hold fixtures
    // Numbers and addresses are dealt afresh in grid order over the held places.
    QList<int> numbers;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int cell = cells.CellWithRect(Cell(cells, column, row));
            if (cell >= 0) {
                numbers << cells.Numbers()[cell];
                QCOMPARE(cells.Addresses()[cell], (cells.Numbers()[cell] - 1) * 4);
            }
        }
    }
    QCOMPARE(numbers, QList<int>({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));
    QCOMPARE(cells.Links().size(), 12);
}

void TestMatrixEditor::orderOverASelection()
{
    auto four = ChannelsProfile(4);
    CMatrixCells cells(four.get(), 0, 0, 3, 1, 30, 30);
    // The selected cells exchange their own triples; the others keep theirs.
    cells.SetSelection({ 0, 2 });
    cells.SetOrder(2); // H3: right to left
    QCOMPARE(cells.Numbers(), QList<int>({ 3, 2, 1 }));
    QCOMPARE(cells.Addresses(), QList<int>({ 8, 4, 0 }));
    QCOMPARE(cells.Selection(), QList<int>({ 0, 2 }));
    // Without a selection every cell is renumbered from 1 and the first place.
    cells.SetSelection({});
    cells.SetOrder(0);
    QCOMPARE(cells.Numbers(), QList<int>({ 1, 2, 3 }));
    QCOMPARE(cells.Addresses(), QList<int>({ 0, 4, 8 }));
}

void TestMatrixEditor::removingEveryFixtureKeepsOne()
{
    auto four = ChannelsProfile(4);
    CMatrixCells cells(four.get(), 0, 0, 2, 2, 30, 30);
    cells.SetSelection({ 0, 1, 2, 3 });
    cells.RemoveSelected();
    QCOMPARE(cells.UsedCellCount(), 1);
    QCOMPARE(cells.Rectangles()[0], Cell(cells, 0, 0));
    QVERIFY(cells.Selection().isEmpty());
}

void TestMatrixEditor::drops()
{
    auto four = ChannelsProfile(4);
    CMatrixCells cells(four.get(), 0, 0, 2, 2, 30, 30);
    const QList<QRect> rectangles = cells.Rectangles();
    // Onto its own place: nothing.
    QVERIFY(!cells.Drop(0, Cell(cells, 0, 0)));
    // Onto another fixture: number and place change hands, rectangles and links stay.
    auto item = std::make_unique<CPatchItem>(four.get(), 0, 0, 1);
    cells.SetLink(3, item.get());
    QVERIFY(cells.Drop(0, Cell(cells, 1, 1)));
    QCOMPARE(cells.Numbers(), QList<int>({ 4, 2, 3, 1 }));
    QCOMPARE(cells.Addresses(), QList<int>({ 12, 4, 8, 0 }));
    QCOMPARE(cells.Rectangles(), rectangles);
    QCOMPARE(cells.Links()[3], item.get());
}

void TestMatrixEditor::dropOnAnEmptyPlaceTakesAnEmptySlot()
{
    auto four = ChannelsProfile(4);
    CMatrixCells cells(four.get(), 0, 0, 3, 1, 30, 30);
    // Slot 2 emptied, then slot 0 emptied and refilled at the far place: slot 2 now stands
    // at (2, 0) although grid position 0 is empty.
    cells.SetSelection({ 2 });
    cells.RemoveSelected();
    cells.SetSelection({ 0 });
    cells.RemoveSelected();
    QVERIFY(cells.AddCell(Cell(cells, 2, 0).topLeft()));
    QCOMPARE(cells.Rectangles()[0], Cell(cells, 2, 0));
    const int numberMoved = cells.Numbers()[1];
    // Dropping slot 1 onto the empty position 0, whose slot (0) holds the fixture at (2, 0):
    // an empty slot is taken and no fixture is lost.
    QVERIFY(cells.Drop(1, Cell(cells, 0, 0)));
    QCOMPARE(cells.UsedCellCount(), 2);
    QCOMPARE(cells.Rectangles()[0], Cell(cells, 2, 0));
    const int moved = cells.CellWithRect(Cell(cells, 0, 0));
    QVERIFY(moved >= 0 && moved != 0);
    QCOMPARE(cells.Numbers()[moved], numberMoved);
    QCOMPARE(cells.CellWithRect(Cell(cells, 1, 0)), -1);
}

void TestMatrixEditor::dragAndDropEvents()
{
    auto four = ChannelsProfile(4);
    CDmxBank output;
    CMatrixWnd grid(four.get(), 0, 0, 2, 1, output);
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QStringLiteral("image/bv-matrix"), QByteArray());
    // No drag of the grid's own: refused.
    QDragEnterEvent foreign(
        QPoint(45, 15), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &foreign);
    QVERIFY(!foreign.isAccepted());
    grid.SetDraggedCell(0);
    QDragEnterEvent enter(
        QPoint(15, 15), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(QPoint(45, 15), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &move);
    QVERIFY(move.isAccepted());
    QCOMPARE(grid.HoverCell(), 1);
    QCOMPARE(grid.DropHighlight(), QRect(30, 0, 30, 30));
    QDropEvent drop(QPointF(45, 15), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &drop);
    QCOMPARE(grid.Cells().Numbers(), QList<int>({ 2, 1 }));
    QCOMPARE(grid.DraggedCell(), -1);
    QCOMPARE(grid.HoverCell(), -1);
}

void TestMatrixEditor::loadFromGroup()
{
    auto bar = BarProfile(); // cells of 80 x 20 matrix units
    CMatrixCells cells(bar.get(), 0, 0, 2, 2, 30, 30);
    CPatchGroup group(bar.get(), 2, 2);
    std::vector<std::unique_ptr<CPatchItem>> items;
    const QList<QRect> stored { QRect(80, 20, 80, 20), QRect(0, 0, 80, 20), QRect(80, 20, 80, 20),
        QRect(400, 0, 80, 20) }; // the last two: shared, off the grid
    for (int k = 0; k < stored.size(); ++k) {
        items.push_back(std::make_unique<CPatchItem>(bar.get(), 1, 13 * k, 5));
        items.back()->id = 20 + k;
        group.AddItem(items.back().get(), stored[k]);
    }
    cells.LoadFromGroup(group);
    QCOMPARE(cells.UsedCellCount(), 4);
    // Members on the grid take the slot of their place; numbers count from the lowest id.
    QCOMPARE(cells.Links()[3], items[0].get());
    QCOMPARE(cells.Numbers()[3], 1);
    QCOMPARE(cells.Links()[0], items[1].get());
    QCOMPARE(cells.Addresses()[0], 13);
    QCOMPARE(cells.Universes()[0], 1);
    // The others take the free places, each in a slot of its own.
    QSet<CPatchItem*> linked;
    for (int slot = 0; slot < 4; ++slot) {
        QVERIFY(cells.IsUsed(slot));
        linked.insert(cells.Links()[slot]);
    }
    QCOMPARE(linked.size(), 4);
    QSet<QPair<int, int>> places;
    for (const QRect& rect : std::as_const(cells.Rectangles()))
        places.insert({ rect.left(), rect.top() });
    QCOMPARE(places.size(), 4);
}

void TestMatrixEditor::previewLightsOneAtATime()
{
    auto four = ChannelsProfile(4);
    CDmxBank output;
    output.Set(3, 3, 77); // what the show had put out
    const CDmxBank before = output;
    CMatrixWnd grid(four.get(), 0, 508, 3, 1, output); // 508, then universe 1 at 0 and 4
    grid.StartPlay();
    QCOMPARE(grid.Cells().PlayStepCount(), 3);
    QVERIFY(Lit(output).isEmpty() || output == before); // nothing lit before the first tick
    grid.PlayStep(); // the first tick lights step 1: the second fixture
    QCOMPARE(Lit(output), Range(1, 0, 4));
    grid.PlayStep();
    QCOMPARE(Lit(output), Range(1, 4, 4));
    grid.PlayStep(); // wraps to step 0
    QCOMPARE(Lit(output), Range(0, 508, 4));
    grid.SetPlayPosition(1);
    QCOMPARE(Lit(output), Range(1, 0, 4));
    // Stopping gives the output back as the show had it.
    grid.StopPlay();
    QCOMPARE(output, before);
}

void TestMatrixEditor::previewByBeam()
{
    auto bar = BarProfile();
    CDmxBank output;
    CMatrixWnd grid(bar.get(), 2, 0, 3, 1, output);
    grid.SetViewMode(CMatrixWnd::PictureView);
    grid.StartPlay();
    QCOMPARE(grid.Cells().PlayStepCount(), 12);
    grid.SetPlayPosition(5); // beam 1 of the second fixture
    QCOMPARE(grid.Cells().CurrentBeam(), 1);
    QCOMPARE(Lit(output), (QList<QPoint> { { 2, 16 }, { 2, 17 }, { 2, 18 }, { 2, 25 } }));
    // A fixture dealt past the tenth universe lights nothing outside the bank.
    CMatrixWnd far(bar.get(), 9, 500, 2, 1, output);
    far.StartPlay();
    far.SetPlayPosition(1);
    QVERIFY(Lit(output).isEmpty());
    far.StopPlay();
    grid.StopPlay();
    QCOMPARE(output, CDmxBank());
}

void TestMatrixEditor::sizeFields_data()
{
    QTest::addColumn<int>("fixtures");
    QTest::addColumn<QList<int>>("removed");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("range");
    QTest::addColumn<QSize>("size");
    QTest::newRow("N 10, columns 4: rows give way") << 10 << QList<int>() << 4 << 10 << QSize(4, 2);
    QTest::newRow("2 removed of 9, columns 4")
        << 9 << QList<int> { 7, 8 } << 4 << 11 << QSize(4, 2);
    // The last row emptied: 4 x 3 holds 9, 5 x 2 would hold 10, more than N.
    QTest::newRow("a row removed, columns 5")
        << 9 << QList<int> { 6, 7, 8 } << 5 << 12 << QSize(5, 1);
}

void TestMatrixEditor::sizeFields()
{
    QFETCH(int, fixtures);
    QFETCH(QList<int>, removed);
    QFETCH(int, columns);
    QFETCH(int, range);
    QFETCH(QSize, size);
    auto four = ChannelsProfile(4);
    CDmxBank output;
    CMatrixDlg dialog(four.get(), 0, 0, 3, 3, fixtures, output);
    QCOMPARE(dialog.ColumnsEdit()->maximum(), fixtures);
    dialog.SelectMode();
    dialog.Grid()->SetSelection(removed);
    dialog.OnMatrixSelChanged();
    QCOMPARE(dialog.RemoveAction()->isEnabled(), !removed.isEmpty());
    if (!removed.isEmpty())
        dialog.Remove();
    QCOMPARE(dialog.ColumnsEdit()->maximum(), range);
    if (removed.size() == 3) {
        dialog.ColumnsEdit()->setValue(4);
        QCOMPARE(dialog.Grid()->UsedCellCount(), 9);
    }
    dialog.ColumnsEdit()->setValue(columns);
    QCOMPARE(QSize(dialog.Grid()->Cells().Columns(), dialog.Grid()->Cells().Rows()), size);
    QCOMPARE(QSize(dialog.ColumnsEdit()->value(), dialog.RowsEdit()->value()), size);
    QVERIFY(dialog.Grid()->UsedCellCount() <= fixtures);
    QVERIFY(dialog.Grid()->minimumWidth() >= size.width() * 30);
}

void TestMatrixEditor::playAndSlider()
{
    auto four = ChannelsProfile(4);
    CDmxBank output;
    CMatrixDlg dialog(four.get(), 0, 0, 5, 1, 5, output);
    dialog.Play();
    QVERIFY(dialog.Grid()->IsPlaying());
    QVERIFY(dialog.Slider()->isEnabled());
    QVERIFY(!dialog.ColumnsEdit()->isEnabled() && !dialog.ZoomAction()->isEnabled());
    QCOMPARE(dialog.Slider()->maximum(), 4);
    QCOMPARE(dialog.Timer()->interval(), CMatrixDlg::PreviewMs);
    dialog.OnTimer();
    QCOMPARE(dialog.Slider()->value(), 1);
    QCOMPARE(Lit(output), Range(0, 4, 4));
    // The slider held down pauses the stepping; moving it lights that step at once.
    dialog.Slider()->setSliderDown(true);
    dialog.OnTimer();
    QCOMPARE(Lit(output), Range(0, 4, 4));
    dialog.OnSliderMoved(4);
    QCOMPARE(Lit(output), Range(0, 16, 4));
    dialog.Slider()->setSliderDown(false);
    dialog.OnTimer(); // wraps
    QCOMPARE(dialog.Slider()->value(), 0);
    QCOMPARE(Lit(output), Range(0, 0, 4));
    // The wiring orders stay available and re-deal the play list.
    dialog.OrderActions()[2]->trigger(); // H3: right to left
    dialog.OnTimer();
    QCOMPARE(Lit(output), Range(0, 4, 4));
    dialog.Play(); // stop
    QVERIFY(!dialog.Grid()->IsPlaying());
    QVERIFY(dialog.ColumnsEdit()->isEnabled() && !dialog.Slider()->isEnabled());
    QCOMPARE(output, CDmxBank());
    // OK while playing ends the preview with the dialog.
    dialog.Play();
    dialog.OnTimer();
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.Grid()->IsPlaying());
    QCOMPARE(output, CDmxBank());
}

void TestMatrixEditor::okChecksTheRoom()
{
    CScriptedDialogs dialogs;
    auto four = ChannelsProfile(4);
    auto one = ChannelsProfile(1);
    CPatchItemList items;
    items.push_back(std::make_unique<CPatchItem>(one.get(), 0, 9, -1));
    CPatchOccupancy room;
    room.Build(items);
    CDmxBank output;
    CMatrixDlg dialog(four.get(), 0, 0, 3, 1, 3, output);
    dialog.SetOccupancy(&room);
    // The third fixture (8..11) would cover channel 9, which another fixture holds.
    QVERIFY(!dialog.CheckRoom());
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialogs.messages, QStringList({ "Error|Not enough space to insert all fixtures" }));
    dialog.SelectMode();
    dialog.Grid()->SetSelection({ 2 });
    dialog.Remove();
    QVERIFY(dialog.CheckRoom());
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // A fixture dealt past the tenth universe is refused too.
    CMatrixDlg far(four.get(), 9, 508, 2, 1, 2, output);
    QVERIFY(!far.CheckRoom());
}

void TestMatrixEditor::cellsInMatrixUnits()
{
    auto bar = BarProfile();
    CDmxBank output;
    CMatrixWnd grid(bar.get(), 0, 0, 2, 2, output);
    QCOMPARE(grid.FixtureExtent().size(), QSize(80, 20));
    QCOMPARE(grid.CellTo2DRect(3), QRect(80, 20, 80, 20));
    grid.SetViewMode(CMatrixWnd::HalfPictureView);
    QCOMPARE(grid.CellTo2DRect(3), QRect(80, 20, 80, 20));
    QVERIFY(grid.Cells().CellWidth() > grid.Cells().CellHeight());
    // Painting every style does not trip (labels, pictograms, the preview's greys).
    grid.resize(grid.GridSize());
    QVERIFY(!grid.grab().isNull());
    grid.StartPlay();
    grid.PlayStep();
    QVERIFY(!grid.grab().isNull());
    grid.StopPlay();
}

BV_TEST_MAIN(TestMatrixEditor)
#include "tst_matrixeditor.moc"
