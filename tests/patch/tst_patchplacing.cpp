// The placing rules shared by the patch tab and the matrix editor, without widgets: the free
// first channels of a profile, how many fixtures fit from a start, the dealing of a matrix's
// fixtures over a universe's end in every wiring order, the fixture added into a gap, the cap
// of N fixtures, identifiers, and where the 2D pane puts new fixtures.

#include "common/bvtest.h"
#include "patch/matrixcells.h"
#include "patch/patchids.h"
#include "patch/patchoccupancy.h"
#include "patch/patchwriteback.h"
#include "patch/wiringorder.h"
#include "pictureprofiles.h"

using namespace PictureProfiles;

namespace {
// A range of held channels: { 0, 100, 10 } holds 100 to 109 of universe 0.
struct CHeld
{
    int universe;
    int first;
    int count;
};

std::unique_ptr<CProjectProfile> ChannelsProfile(int count)
{
    return Make(QStringList(count, QStringLiteral("X")).join(' '));
}

// Items of a profile of one channel per held channel, so that any range can be held.
CPatchOccupancy Held(const QList<CHeld>& held, CPatchItemList& items, CProjectProfile* single)
{
    // The items go into the caller's list, which owns them. One channel per item means that
    // channel 511 can be held too without being pulled back.
    for (const CHeld& range : held) {
        for (int c = range.first; c < range.first + range.count; ++c)
            items.push_back(std::make_unique<CPatchItem>(single, range.universe, c, -1));
    }
    // Built only after the last item is in the list, since Build reads the items it is given at
    // that moment.
    CPatchOccupancy occupancy;
    occupancy.Build(items);
    return occupancy;
}

// The grid's numbers row by row, "1 2 3 / 6 5 4 / ...".
QString NumberGrid(const CMatrixCells& cells)
{
    QStringList rows;
    for (int row = 0; row < cells.Rows(); ++row) {
        QStringList line;
        for (int column = 0; column < cells.Columns(); ++column) {
            // A cell is looked up by its rectangle, not its index, so the text shows where a
            // number stands on the grid. A slot without a cell gives a negative index and a dash.
            const int cell = cells.CellWithRect(QRect(column * cells.CellWidth(),
                row * cells.CellHeight(), cells.CellWidth(), cells.CellHeight()));
            line << (cell >= 0 ? QString::number(cells.Numbers()[cell]) : QStringLiteral("-"));
        }
        rows << line.join(' ');
    }
    return rows.join(QStringLiteral(" / "));
}
}
// These list types are used as test data columns and need declaring at global scope before that.
Q_DECLARE_METATYPE(QList<CHeld>)
Q_DECLARE_METATYPE(QList<QSize>)
Q_DECLARE_METATYPE(QList<QPoint>)

class TestPatchPlacing : public QObject
{
    Q_OBJECT

private slots:
    void firstChannels_data();
    void firstChannels();
    void countFit_data();
    void countFit();
    void fitsRule();
    void dealingInEveryOrder_data();
    void dealingInEveryOrder();
    void dealingFillsAUniverseToItsEnd();
    void addCell_data();
    void addCell();
    void fixtureCap();
    void identifiers();
    void freeIdBlock_data();
    void freeIdBlock();
    void matrixSide_data();
    void matrixSide();
    void placeNewItems_data();
    void placeNewItems();
};

// A free run of L channels has L - count + 1 possible starts, so an empty universe gives 512 - 4 +
// 1 = 509 for 4 channels, the last at 508.
void TestPatchPlacing::firstChannels_data()
{
    QTest::addColumn<QList<CHeld>>("held");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("starts");
    QTest::addColumn<int>("firstStart");
    QTest::addColumn<int>("lastStart");
    QTest::newRow("empty universe, 4 channels: 1 to 509") << QList<CHeld>() << 4 << 509 << 0 << 508;
    QTest::newRow("a fixture at 100..109")
        << QList<CHeld> { { 0, 100, 10 } } << 4 << 97 + 399 << 0 << 508;
    // Channels 10 to 511 are 502 free ones: 502 - 4 + 1 = 499 starts, from 10 on.
    QTest::newRow("held at the start") << QList<CHeld> { { 0, 0, 10 } } << 4 << 499 << 10 << 508;
    // Channels 0 to 499 are free, so 497 starts are left and the last, 496, ends on 499.
    QTest::newRow("held at the end") << QList<CHeld> { { 0, 500, 12 } } << 4 << 497 << 0 << 496;
    QTest::newRow("another universe held")
        << QList<CHeld> { { 1, 0, 512 } } << 4 << 509 << 0 << 508;
    // Without a start the two -1 values are never compared.
    QTest::newRow("full universe") << QList<CHeld> { { 0, 0, 512 } } << 1 << 0 << -1 << -1;
    QTest::newRow("a whole universe's profile") << QList<CHeld>() << 512 << 1 << 0 << 0;
}

void TestPatchPlacing::firstChannels()
{
    QFETCH(QList<CHeld>, held);
    QFETCH(int, count);
    QFETCH(int, starts);
    QFETCH(int, firstStart);
    QFETCH(int, lastStart);
    auto single = ChannelsProfile(1);
    CPatchItemList items;
    const CPatchOccupancy occupancy = Held(held, items, single.get());
    // The query is for universe 0, so the row that holds universe 1 must not lose a start.
    const QList<int> found = occupancy.FirstChannels(0, count);
    QCOMPARE(found.size(), starts);
    QCOMPARE(occupancy.AnyFirstChannel(0, count), starts > 0);
    // first() and last() must not be called on an empty list.
    if (starts > 0) {
        QCOMPARE(found.first(), firstStart);
        QCOMPARE(found.last(), lastStart);
    }
    // The right count with right ends could still hide a wrong start between them, so each one is
    // tested by itself.
    for (int start : found)
        QVERIFY(occupancy.IsRangeFree(0, start, count));
    // More channels than a universe, or none, give no start whatever is held.
    QVERIFY(occupancy.FirstChannels(0, 513).isEmpty());
    QVERIFY(occupancy.FirstChannels(0, 0).isEmpty());
}

// The expected numbers count the possible first channels in the run from the start, across
// universes, and divide that sum by the channel count, rounding up. One universe has 503 starts
// for 10 channels: 503 / 10 gives 51.
void TestPatchPlacing::countFit_data()
{
    QTest::addColumn<QList<CHeld>>("held");
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("fit");
    QTest::newRow("empty last universe, 10 channels") << QList<CHeld>() << 9 << 0 << 10 << 51;
    // Ten universes have 5030 starts, and 5030 / 10 is 503. Dividing in each universe on its own
    // would give 51 ten times, 510.
    QTest::newRow("ten empty universes: positions divided once")
        << QList<CHeld>() << 0 << 0 << 10 << 503;
    QTest::newRow("a gap of 10, 4 channels")
        << QList<CHeld> { { 0, 0, 100 }, { 0, 110, 50 } } << 0 << 100 << 4 << 2;
    // Starts 500 to 508 are 9, and 0 to 2 in the next universe are 3 more, as a start at 3 would
    // touch the held channel 6. 12 / 4 gives 3.
    QTest::newRow("a run ending in the next universe")
        << QList<CHeld> { { 1, 6, 10 } } << 0 << 500 << 4 << 3;
    QTest::newRow("the first channel held") << QList<CHeld> { { 3, 20, 1 } } << 3 << 20 << 4 << 0;
    QTest::newRow("no channels") << QList<CHeld>() << 0 << 0 << 0 << 0;
    QTest::newRow("start -1 (an empty choice)") << QList<CHeld>() << 0 << -1 << 4 << 0;
    // Universes run from 0 to 9, so index 10 has no room.
    QTest::newRow("universe past the tenth") << QList<CHeld>() << 10 << 0 << 4 << 0;
    QTest::newRow("more channels than a universe") << QList<CHeld>() << 0 << 0 << 513 << 0;
}

void TestPatchPlacing::countFit()
{
    QFETCH(QList<CHeld>, held);
    QFETCH(int, universe);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(int, fit);
    auto single = ChannelsProfile(1);
    CPatchItemList items;
    // CountFit takes the universe last, while FirstChannels and IsRangeFree take it first. With
    // plain ints a swapped call would still compile.
    QCOMPARE(Held(held, items, single.get()).CountFit(first, count, universe), fit);
}

void TestPatchPlacing::fitsRule()
{
    // One rule: a fixture may end exactly on the universe's last channel.
    QVERIFY(PatchFit::Fits(508, 4));
    // 509 + 4 is 513, one more than the 512 channels.
    QVERIFY(!PatchFit::Fits(509, 4));
    QVERIFY(!PatchFit::Fits(-1, 4));
    QVERIFY(PatchFit::Fits(0, 512));
    QVERIFY(!PatchFit::Fits(0, 513));
    int universe = 0;
    int address = 504;
    // 504 steps to 508, which still fits. The next step would be 512, so the place moves on to
    // channel 0 of the next universe.
    PatchFit::StepPlace(universe, address, 4);
    QCOMPARE(QPoint(universe, address), QPoint(0, 508));
    PatchFit::StepPlace(universe, address, 4);
    QCOMPARE(QPoint(universe, address), QPoint(1, 0));
    // The working copies agree: 508 stays 508.
    auto four = ChannelsProfile(4);
    CPatchItem item(four.get(), 0, 508, -1);
    QCOMPARE(item.firstChannel, 508);
}

// The 16 grids are listed by order index and grids[order] reads them directly, so a new wiring
// order needs its grid at the same position.
void TestPatchPlacing::dealingInEveryOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("numbers");
    const QStringList grids { "1 2 3 / 4 5 6 / 7 8 9", "7 8 9 / 4 5 6 / 1 2 3",
        "3 2 1 / 6 5 4 / 9 8 7", "9 8 7 / 6 5 4 / 3 2 1", "1 2 3 / 6 5 4 / 7 8 9",
        "9 8 7 / 4 5 6 / 3 2 1", "3 2 1 / 4 5 6 / 9 8 7", "7 8 9 / 6 5 4 / 1 2 3",
        "1 4 7 / 2 5 8 / 3 6 9", "3 6 9 / 2 5 8 / 1 4 7", "7 4 1 / 8 5 2 / 9 6 3",
        "9 6 3 / 8 5 2 / 7 4 1", "1 6 7 / 2 5 8 / 3 4 9", "3 4 9 / 2 5 8 / 1 6 7",
        "9 4 3 / 8 5 2 / 7 6 1", "7 6 1 / 8 5 2 / 9 4 3" };
    for (int order = 0; order < WiringOrder::Count; ++order) {
        QTest::newRow(qPrintable(WiringOrder::Name(order) + QStringLiteral(" on 3 x 3")))
            << order << 3 << grids[order];
    }
    // Serpentine lines turn by their own index: H6 and H8 on four rows start the other way.
    QTest::newRow("H6 on 4 rows") << 5 << 4 << "12 11 10 / 7 8 9 / 6 5 4 / 1 2 3";
    // The top row runs left to right on three rows and on four alike; the bottom row has index 3
    // here instead of 2, so it runs backwards and number 1 moves to the right corner.
    QTest::newRow("H8 on 4 rows") << 7 << 4 << "10 11 12 / 9 8 7 / 4 5 6 / 3 2 1";
}

void TestPatchPlacing::dealingInEveryOrder()
{
    QFETCH(int, order);
    QFETCH(int, rows);
    QFETCH(QString, numbers);
    // 100-channel fixtures from address 300: two fit in universe 0, then five in universe 1,
    // then the rest in universe 2; the orders re-deal the same places.
    auto profile = ChannelsProfile(100);
    CMatrixCells cells(profile.get(), 0, 300, 3, rows, 30, 30);
    // The places are recorded before the order changes, indexed by number - 1, to compare with
    // after SetOrder.
    QList<QPoint> dealt; // (universe, address) by number
    for (int number = 1; number <= cells.CellCount(); ++number) {
        const int cell = int(cells.Numbers().indexOf(number));
        dealt << QPoint(cells.Universes()[cell], cells.Addresses()[cell]);
    }
    // After 300 and 400 the next start, 500, would need channels up to 599, so number 3 opens
    // universe 1.
    QCOMPARE(dealt.mid(0, 4),
        QList<QPoint>({ QPoint(0, 300), QPoint(0, 400), QPoint(1, 0), QPoint(1, 100) }));
    cells.SetOrder(order);
    QCOMPARE(NumberGrid(cells), numbers);
    // A number keeps its universe and address in any order; only the cell that carries the number
    // changes.
    for (int cell = 0; cell < cells.CellCount(); ++cell) {
        QCOMPARE(QPoint(cells.Universes()[cell], cells.Addresses()[cell]),
            dealt[cells.Numbers()[cell] - 1]);
        QVERIFY(PatchFit::Fits(cells.Addresses()[cell], 100));
    }
    QVERIFY(cells.Selection().isEmpty());
}

void TestPatchPlacing::dealingFillsAUniverseToItsEnd()
{
    auto four = ChannelsProfile(4);
    // 128 fixtures of 4 channels fill the 512 exactly, so index 127 sits on 508 and index 128
    // starts universe 1.
    CMatrixCells row(four.get(), 0, 0, 129, 1, 30, 30);
    QCOMPARE(QPoint(row.Universes()[127], row.Addresses()[127]), QPoint(0, 508));
    QCOMPARE(QPoint(row.Universes()[128], row.Addresses()[128]), QPoint(1, 0));
    // The first cell takes 508 to 511, and the other three follow from 0 in the next universe.
    CMatrixCells square(four.get(), 0, 508, 2, 2, 30, 30);
    QCOMPARE(square.Universes(), QList<int>({ 0, 1, 1, 1 }));
    QCOMPARE(square.Addresses(), QList<int>({ 508, 0, 4, 8 }));
    QCOMPARE(square.Numbers(), QList<int>({ 1, 2, 3, 4 }));
}

void TestPatchPlacing::addCell_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("expected");
    QTest::newRow("the gap of number 2") << 0 << 4 << 1 << 0 << 4;
    // The same fit as the dealing: the last place of a universe is taken, not skipped.
    QTest::newRow("the universe's last place") << 504 << 3 << 1 << 0 << 508;
    // From 504 the three cells get 504, 508 and then channel 0 of universe 1, so removing index 2
    // frees that last place.
    QTest::newRow("the next universe") << 504 << 3 << 2 << 1 << 0;
}

void TestPatchPlacing::addCell()
{
    QFETCH(int, address);
    QFETCH(int, cells);
    QFETCH(int, removed);
    QFETCH(int, universe);
    QFETCH(int, expected);
    auto four = ChannelsProfile(4);
    CMatrixCells grid(four.get(), 0, address, cells, 1, 30, 30);
    // Rectangle and number are read before the removal, to check that the added cell takes the
    // same slot and number.
    const QRect place = grid.Rectangles()[removed];
    const int number = grid.Numbers()[removed];
    grid.SetSelection({ removed });
    grid.RemoveSelected();
    QCOMPARE(grid.UsedCellCount(), cells - 1);
    // The slot is chosen by a point in the grid, here the top left corner of the emptied cell.
    QVERIFY(grid.AddCell(place.topLeft()));
    QCOMPARE(grid.Numbers()[removed], number); // the lowest free number
    QCOMPARE(grid.Universes()[removed], universe);
    QCOMPARE(grid.Addresses()[removed], expected);
    QCOMPARE(grid.Rectangles()[removed], place);
    QVERIFY(!grid.AddCell(QPoint(0, 0))); // no empty slot left
}

void TestPatchPlacing::fixtureCap()
{
    auto four = ChannelsProfile(4);
    CMatrixCells grid(four.get(), 0, 0, 3, 3, 30, 30);
    // Removing the top row leaves 6 of 9 cells. One addition reaches the limit of 7, and the next
    // is refused although its slot is empty.
    grid.SetFixtureLimit(7);
    grid.SetSelection({ 0, 1, 2 });
    grid.RemoveSelected();
    QVERIFY(grid.AddCell(QPoint(0, 0)));
    QCOMPARE(grid.UsedCellCount(), 7);
    QVERIFY(!grid.AddCell(QPoint(30, 0))); // the room holds 7
    // A resize never holds more than the grid keeps: emptied old places stay empty.
    QCOMPARE(grid.HeldAfterResize(3, 3), 7);
    // Four columns by three rows make 12 slots, less the 2 still empty: 10. That is above the
    // limit of 7, so this figure is not capped.
    QCOMPARE(grid.HeldAfterResize(4, 3), 10);
    // Three columns by two rows keep one cell of the top row and three of the second.
    QCOMPARE(grid.HeldAfterResize(3, 2), 4);
    QCOMPARE(grid.HeldAfterResize(1, 1), 1);
}

void TestPatchPlacing::identifiers()
{
    auto profile = ChannelsProfile(1);
    CPatchItemList items;
    for (int id : { 1, 2, 4 }) {
        items.push_back(std::make_unique<CPatchItem>(profile.get(), 0, id, -1));
        items.back()->id = id;
    }
    // The pool is built once from the items, and neither fixture named below joins that list. It
    // must remember that it gave out 3, or the second fixture would get 3 again instead of 5.
    CIdPool ids(items);
    CPatchItem first(profile.get(), 0, 10, -1);
    PatchIds::NameFixture(first, QStringLiteral("Wash"), ids);
    CPatchItem second(profile.get(), 0, 11, -1);
    PatchIds::NameFixture(second, QStringLiteral("Wash"), ids);
    QCOMPARE(first.id, 3);
    QCOMPARE(second.id, 5);
    QCOMPARE(second.name, QStringLiteral("Wash.5"));
    // An item with an identifier keeps it.
    CPatchItem third(profile.get(), 0, 12, -1);
    third.id = 40;
    PatchIds::NameFixture(third, QStringLiteral("Spot"), ids);
    QCOMPARE(third.name, QStringLiteral("Spot.40"));

    CPatchGroupList groups;
    // Matrix identifiers start at 1, and a gap is used before a higher number: 1 and 3 give 2.
    QCOMPARE(PatchIds::NextFreeMatrixId(groups), 1);
    for (int id : { 1, 3 }) {
        groups.push_back(std::make_unique<CPatchGroup>(profile.get(), 2, 2));
        groups.back()->id = id;
    }
    QCOMPARE(PatchIds::NextFreeMatrixId(groups), 2);
    // Dots and slashes drop out of the name, the letters stay.
    QCOMPARE(PatchIds::FileSafeName(QStringLiteral("../Wash/Spot")), QStringLiteral("WashSpot"));
}

// The block needs 9 identifiers in a row that no item outside the matrix uses. With 1 to 4 taken
// it is 5 to 13; a 12 lies inside that and pushes the start to 13, a 14 lies just beyond it.
void TestPatchPlacing::freeIdBlock_data()
{
    QTest::addColumn<QList<int>>("others");
    QTest::addColumn<QList<int>>("members");
    QTest::addColumn<int>("block");
    QTest::newRow("others 1..4") << QList<int> { 1, 2, 3, 4 } << QList<int>() << 5;
    QTest::newRow("others 1..4 and 12") << QList<int> { 1, 2, 3, 4, 12 } << QList<int>() << 13;
    QTest::newRow("others 1..4 and 14") << QList<int> { 1, 2, 3, 4, 14 } << QList<int>() << 5;
    // Only 2 is in the way, so the block starts at 3 although the members already use 3, 4 and 5.
    QTest::newRow("the group's own ids do not count")
        << QList<int> { 2 } << QList<int> { 3, 4, 5 } << 3;
    QTest::newRow("none") << QList<int>() << QList<int>() << 1;
}

void TestPatchPlacing::freeIdBlock()
{
    QFETCH(QList<int>, others);
    QFETCH(QList<int>, members);
    QFETCH(int, block);
    auto profile = ChannelsProfile(1);
    CPatchItemList items;
    for (int id : others) {
        items.push_back(std::make_unique<CPatchItem>(profile.get(), 0, 0, -1));
        items.back()->id = id;
    }
    for (int id : members) {
        // The last argument, 7, makes the item a member of the matrix asked about; the others
        // above have -1.
        items.push_back(std::make_unique<CPatchItem>(profile.get(), 0, 0, 7));
        items.back()->id = id;
    }
    QCOMPARE(PatchIds::FreeIdBlock(items, 7, 9), block); // a 3 x 3 matrix of id 7
}

// The side is the largest whose square fits the available count, at most 10: 30 gives 5, since 25
// fits and 36 does not.
void TestPatchPlacing::matrixSide_data()
{
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("side");
    QTest::newRow("10") << 10 << 3;
    QTest::newRow("30") << 30 << 5;
    QTest::newRow("200: at most 10") << 200 << 10;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("0") << 0 << 0;
}

void TestPatchPlacing::matrixSide()
{
    QFETCH(int, available);
    QFETCH(int, side);
    QCOMPARE(PatchIds::MatrixSide(available), side);
}

// Rows start at the given left edge and the first at 20 from the top. Three items stay in one row,
// while four or five go two to a row. With a second item 40 high the next row starts at 20 + 40 =
// 60.
void TestPatchPlacing::placeNewItems_data()
{
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<int>("left");
    QTest::addColumn<QList<QPoint>>("places");
    const QSize par(20, 20);
    QTest::newRow("5 new in an empty project") << QList<QSize>(5,
        par) << 20 << QList<QPoint> { { 20, 20 }, { 40, 20 }, { 20, 40 }, { 40, 40 }, { 20, 60 } };
    QTest::newRow("1 beside items ending at 99")
        << QList<QSize> { par } << 120 << QList<QPoint> { { 120, 20 } };
    QTest::newRow("3 in one row") << QList<QSize>(3, par) << 20
                                  << QList<QPoint> { { 20, 20 }, { 40, 20 }, { 60, 20 } };
    // A row ends below its tallest item, its last one included.
    QTest::newRow("a tall last item") << QList<QSize> { par, QSize(20, 40), par,
        par } << 20 << QList<QPoint> { { 20, 20 }, { 40, 20 }, { 20, 60 }, { 40, 60 } };
    QTest::newRow("none") << QList<QSize>() << 20 << QList<QPoint>();
}

void TestPatchPlacing::placeNewItems()
{
    QFETCH(QList<QSize>, sizes);
    QFETCH(int, left);
    QFETCH(QList<QPoint>, places);
    // The places are returned in the order of the sizes, so the lists are compared entry by entry.
    QCOMPARE(PatchWriteBack::PlaceNewItems(sizes, left), places);
}

BV_TEST_MAIN(TestPatchPlacing)
#include "tst_patchplacing.moc"
