// The add-fixtures dialog's working copies: where SetAddress puts an item, what the copies take
// from their sources, and the group's first and last places, lowest id and deletion of members.

#include "common/bvtest.h"
#include "patch/patchgroup.h"
#include "patch/patchitem.h"
#include "pictureprofiles.h"

#include <climits>

using namespace PictureProfiles;

namespace {
// A profile of `count` gobo channels; a negative count gives one without a valid mode.
std::unique_ptr<CProjectProfile> ChannelsProfile(int count)
{
    // The mode is spelled as one X per channel, so 3 gives "X X X". A negative count is clamped to
    // 0 first because a list can't have a negative length.
    auto profile = Make(QStringList(std::max(count, 0), QStringLiteral("X")).join(' '));
    // Without a valid mode the profile counts 0 channels, so an item placed at 30 ends at 29, one
    // below its start.
    if (count < 0)
        profile->SetCurrentModeIndex(3);
    return profile;
}

// A member's place, both numbers counted from 0. The initialisers below rely on the order:
// universe, then channel.
struct CPlace
{
    int universe;
    int channel;
};
}
// Needed for QList<CPlace> to be a test data column; it has to stand outside the unnamed namespace
// and before the first use of the type.
Q_DECLARE_METATYPE(QList<CPlace>)

class TestPatchItems : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test. A slot ending in _data is not run by itself but
    // supplies the rows for the test of the same name.
    void setAddress_data();
    void setAddress();
    void workingCopies();
    void firstAndLastPosition_data();
    void firstAndLastPosition();
    void lowestId_data();
    void lowestId();
    void deleteItems_data();
    void deleteItems();
};

// The rows follow one rule: the first channel is the address held between 0 and 512 minus the
// channel count, and the last is first + count - 1. A profile with more than 512 channels is
// refused.
void TestPatchItems::setAddress_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("inside the universe") << 4 << 100 << true << 100 << 103;
    QTest::newRow("ending on the last channel") << 4 << 508 << true << 508 << 511;
    // 510 + 4 would end at channel 513, so the start moves back to 512 - 4 = 508.
    QTest::newRow("passing the end: pulled back") << 4 << 510 << true << 508 << 511;
    // Adding the channel count to INT_MAX would overflow an int, so the limit has to be applied
    // without that sum.
    QTest::newRow("far past the end") << 4 << INT_MAX << true << 508 << 511;
    QTest::newRow("first channel") << 4 << 0 << true << 0 << 3;
    QTest::newRow("no channel chosen (-1)") << 4 << -1 << true << 0 << 3;
    QTest::newRow("far below the universe") << 4 << INT_MIN << true << 0 << 3;
    QTest::newRow("no valid mode") << -1 << 30 << true << 30 << 29;
    // With 0 channels the highest start is 512 - 0 = 512, which leaves the last channel at 511.
    QTest::newRow("no valid mode past the end") << -1 << 600 << true << 512 << 511;
    QTest::newRow("a whole universe") << 512 << 0 << true << 0 << 511;
    QTest::newRow("a whole universe asked further on") << 512 << 7 << true << 0 << 511;
    // A refused item stands at 0 with its last channel at -1, an empty range.
    QTest::newRow("more than a universe holds") << 513 << 0 << false << 0 << -1;
    QTest::newRow("more than a universe, anywhere") << 600 << -4 << false << 0 << -1;
}

void TestPatchItems::setAddress()
{
    QFETCH(int, count);
    QFETCH(int, address);
    QFETCH(bool, placed);
    QFETCH(int, first);
    QFETCH(int, last);
    const auto profile = ChannelsProfile(count);
    // The constructor returns nothing, so a refusal shows here only in the resulting first and
    // last channel.
    CPatchItem item(profile.get(), 2, address, -1);
    QCOMPARE(item.firstChannel, first);
    QCOMPARE(item.lastChannel, last);
    // Placing it again from elsewhere gives the same place, or is refused the same way.
    CPatchItem moved(profile.get(), 2, 250, -1);
    // The second item starts at 250, an address no row uses, so a right result must come from this
    // call and not from the constructor.
    QCOMPARE(moved.SetAddress(address), placed);
    // After a refusal the place of the moved item is left open; just the return value is tested.
    if (placed) {
        QCOMPARE(moved.firstChannel, first);
        QCOMPARE(moved.lastChannel, last);
    }
    QVERIFY(item.firstChannel >= 0);
    QCOMPARE(item.universe, 2);
}

// The three ways to fill an item run in sequence on the same objects: built from a profile, filled
// from a project fixture, then copied to a new place. The later checks depend on what the earlier
// steps left in the item.
void TestPatchItems::workingCopies()
{
    // The two profiles differ in size, 6 and 2 channels, and the fixture's place 3/40 differs from
    // the item's 1/10, so a value taken from the wrong side shows.
    const auto profile = ChannelsProfile(6);
    const auto other = ChannelsProfile(2);
    const auto fixture = Patch(other.get(), 3, 40, 12);
    // Only pan is inverted, so exchanging the two flags on the way would fail the checks below.
    fixture->SetInvertPan(true);

    CPatchItem item(profile.get(), 1, 10, 4);
    // -1 stands for an item that has no identifier yet.
    QCOMPARE(item.id, -1);
    QCOMPARE(item.matrixId, 4);
    QVERIFY(item.isNew);
    QVERIFY(!item.conflict && !item.invertPan && !item.invertTilt);
    QVERIFY(item.name.isEmpty() && !item.source);
    QCOMPARE(item.ChannelCount(), 6);

    // A project fixture's copy takes its profile, id, name and inversions, not its place.
    item.FromFixture(fixture.get());
    QVERIFY(!item.isNew);
    QCOMPARE(item.source, fixture.get());
    QCOMPARE(item.profile, other.get());
    QCOMPARE(item.id, 12);
    QCOMPARE(item.name, QStringLiteral("Par.12"));
    QVERIFY(item.invertPan && !item.invertTilt);
    // Filling the item from a fixture leaves its matrix and its place as the constructor set them.
    QCOMPARE(item.matrixId, 4);
    QCOMPARE(item.universe, 1);
    QCOMPARE(item.firstChannel, 10);

    // A copy of it is new, in no matrix and unnamed, with the copied item's profile and flags.
    item.conflict = true;
    // Two channels from 511 would run past the universe, so the copy lands on 510 and 511. This
    // constructor follows the same pull-back as the others.
    const CPatchItem copy(item, 5, 511);
    QVERIFY(copy.isNew);
    QCOMPARE(copy.id, -1);
    QCOMPARE(copy.matrixId, -1);
    QVERIFY(copy.name.isEmpty());
    QCOMPARE(copy.profile, other.get());
    // The copy is new and still has a source, so a set source doesn't mean that the item is the
    // project fixture's own; isNew tells the two apart.
    QCOMPARE(copy.source, fixture.get());
    QVERIFY(copy.conflict && copy.invertPan && !copy.invertTilt);
    QCOMPARE(copy.universe, 5);
    QCOMPARE(copy.firstChannel, 510);
    QCOMPARE(copy.lastChannel, 511);
}

// Members are ordered by universe first and channel second. The places are written {universe,
// channel}, the expected points the other way round.
void TestPatchItems::firstAndLastPosition_data()
{
    QTest::addColumn<QList<CPlace>>("places");
    QTest::addColumn<QPoint>("first"); // (channel, universe)
    QTest::addColumn<QPoint>("last");
    QTest::newRow("universe before channel")
        << QList<CPlace> { { 1, 10 }, { 0, 300 }, { 0, 20 } } << QPoint(20, 0) << QPoint(10, 1);
    QTest::newRow("one member") << QList<CPlace> { { 4, 100 } } << QPoint(100, 4) << QPoint(100, 4);
    QTest::newRow("in patch order")
        << QList<CPlace> { { 0, 0 }, { 0, 3 }, { 0, 6 } } << QPoint(0, 0) << QPoint(6, 0);
    // Channel 509 of universe 0 comes before channel 0 of universe 2, and within universe 9
    // channel 400 comes after 12.
    QTest::newRow("across three universes") << QList<CPlace> { { 2, 0 }, { 9, 400 }, { 0, 509 },
        { 9, 12 } } << QPoint(509, 0) << QPoint(400, 9);
    // Without members the caller's values stay.
    QTest::newRow("no members") << QList<CPlace> {} << QPoint(-7, -8) << QPoint(-7, -8);
}

void TestPatchItems::firstAndLastPosition()
{
    QFETCH(QList<CPlace>, places);
    QFETCH(QPoint, first);
    QFETCH(QPoint, last);
    const auto profile = ChannelsProfile(3);
    CPatchGroup group(profile.get(), 3, 1);
    // The list owns the items; the group is given plain pointers to them.
    CPatchItemList items;
    for (const CPlace& place : places) {
        items.push_back(std::make_unique<CPatchItem>(profile.get(), place.universe, 0, -1));
        // Writing the field directly leaves lastChannel at 2 from the constructor, so the expected
        // last position is the last member's first channel, not its end.
        items.back()->firstChannel = place.channel; // stored places, as read from a show
        group.AddItem(items.back().get(), QRect());
    }
    int channel = -7;
    int universe = -8;
    group.FirstPosition(channel, universe);
    QCOMPARE(QPoint(channel, universe), first);
    // Both values are reset so that a result left from FirstPosition can't pass for one of
    // LastPosition, as it would with one member.
    channel = -7;
    universe = -8;
    group.LastPosition(channel, universe);
    QCOMPARE(QPoint(channel, universe), last);
}

void TestPatchItems::lowestId_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("lowest");
    QTest::newRow("smallest anywhere") << QList<int> { 7, 3, 5 } << 3;
    QTest::newRow("first") << QList<int> { 1, 8, 9 } << 1;
    QTest::newRow("last") << QList<int> { 40, 41, 12 } << 12;
    QTest::newRow("one member") << QList<int> { 25 } << 25;
    // An unnumbered member counts with its -1, which is below any real identifier, while a group
    // without members answers 0.
    QTest::newRow("a member not numbered yet") << QList<int> { 4, -1 } << -1;
    QTest::newRow("no members") << QList<int> {} << 0;
}

void TestPatchItems::lowestId()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, lowest);
    // Neither the group nor its items get a profile: finding the lowest identifier must work
    // without one.
    CPatchGroup group(nullptr, 2, 2);
    CPatchItemList items;
    for (int id : ids) {
        items.push_back(std::make_unique<CPatchItem>(nullptr, 0, 0, -1));
        items.back()->id = id;
        group.AddItem(items.back().get(), QRect());
    }
    QCOMPARE(group.LowestId(), lowest);
}

void TestPatchItems::deleteItems_data()
{
    // Members 0..3: 0 and 2 copy project fixtures, 1 and 3 were made in the dialog.
    QTest::addColumn<QList<int>>("keep");
    QTest::addColumn<QList<int>>("remaining");
    QTest::addColumn<QList<int>>("removed"); // members whose fixtures the project drops
    QTest::newRow("keep every member")
        << QList<int> { 0, 1, 2, 3 } << QList<int> { 0, 1, 2, 3 } << QList<int> {};
    // The dropped fixtures are expected from the last member to the first, 2 before 0, and the
    // comparison is strict about that order.
    QTest::newRow("keep none") << QList<int> {} << QList<int> {} << QList<int> { 2, 0 };
    QTest::newRow("keep the middle")
        << QList<int> { 1, 2 } << QList<int> { 1, 2 } << QList<int> { 0 };
    // The keep list is a set in effect: given as 3, 0 it still leaves the members in their own
    // order 0, 3.
    QTest::newRow("keep the ends")
        << QList<int> { 3, 0 } << QList<int> { 0, 3 } << QList<int> { 2 };
    // Members 1 and 3 have no source, so their deletion reports no fixture.
    QTest::newRow("only new ones go")
        << QList<int> { 0, 2 } << QList<int> { 0, 2 } << QList<int> {};
}

void TestPatchItems::deleteItems()
{
    QFETCH(QList<int>, keep);
    QFETCH(QList<int>, remaining);
    QFETCH(QList<int>, removed);
    const auto profile = ChannelsProfile(3);
    // The fixtures are owned here, outside the items, so the source pointers can still be compared
    // after the items are deleted.
    std::vector<std::unique_ptr<CPatchFixture>> fixtures;
    CPatchItemList tabItems;
    // A fixture outside the matrix stays in the tab's list whatever happens.
    tabItems.push_back(std::make_unique<CPatchItem>(profile.get(), 0, 200, -1));
    CPatchItem* outsider = tabItems.back().get();
    CPatchGroup group(profile.get(), 4, 1);
    // The group's identifier matches the matrix id 6 given to the members below; the outsider has
    // -1.
    group.id = 6;
    QList<CPatchItem*> members;
    QList<CPatchFixture*> sources;
    // Three channels per member at 0, 3, 6 and 9 lie side by side without overlap.
    for (int k = 0; k < 4; ++k) {
        tabItems.push_back(std::make_unique<CPatchItem>(profile.get(), 0, k * 3, 6));
        CPatchItem* item = tabItems.back().get();
        if (k % 2 == 0) {
            fixtures.push_back(Patch(profile.get(), 0, k * 3, k + 1));
            item->FromFixture(fixtures.back().get());
        }
        // The cell's left edge is 20 times the member's index, so a cell that slipped to another
        // member is noticed.
        group.AddItem(item, QRect(k * 20, 0, 20, 20));
        members << item;
        // Sources are noted before the deletion, since a deleted item can't be read any more.
        // Afterwards the pointers in members are only compared, never followed.
        sources << item->source;
    }
    QList<CPatchItem*> keepList;
    for (int k : keep)
        keepList << members[k];
    QList<CPatchFixture*> removedFixtures { nullptr }; // the list is appended to

    group.DeleteItems(keepList, tabItems, removedFixtures);

    QList<CPatchItem*> expectedItems;
    QList<QRect> expectedCells;
    for (int k : remaining) {
        expectedItems << members[k];
        expectedCells << QRect(k * 20, 0, 20, 20);
    }
    QCOMPARE(group.items, expectedItems);
    QCOMPARE(group.cells, expectedCells); // each cell stays with its member
    QList<CPatchFixture*> expectedRemoved { nullptr };
    for (int k : removed)
        expectedRemoved << sources[k];
    QCOMPARE(removedFixtures, expectedRemoved);
    // The 1 is the outsider, which must also remain in front.
    QCOMPARE(int(tabItems.size()), 1 + int(remaining.size()));
    QCOMPARE(tabItems.front().get(), outsider);
    for (size_t i = 1; i < tabItems.size(); ++i)
        QCOMPARE(tabItems[i].get(), expectedItems[int(i) - 1]);
}

// The moc include after this line is needed because the Q_OBJECT class is declared in a .cpp file.
BV_TEST_MAIN(TestPatchItems)
#include "tst_patchitems.moc"
