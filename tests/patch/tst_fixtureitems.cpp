// The 2D items: the beam-flag operations, clicks and bands on a fixture's beams and on a
// matrix's members, the selected summary, a matrix item's size from its cells, and fixtures
// whose flags are out of step with their pictogram.

#include "common/bvtest.h"
#include "patch/beamflags.h"
#include "patch/fixtureitem.h"
#include "patch/matrixitem.h"
#include "viewrig.h"

#include <QImage>
#include <QPainter>

using namespace ViewRig;
using Flags = QList<bool>;

// Qt Test pairs each function ending in _data with the test of the same name and runs that test
// once per row. Each run builds its own fixtures and items, so rows do not depend on one another.
class TestFixtureItems : public QObject
{
    Q_OBJECT

private slots:
    void beamFlagOperations_data();
    void beamFlagOperations();
    void hitTest_data();
    void hitTest();
    void bandAddsBeams();
    void flagsOutOfStepWithThePictogram();
    void matrixMembers_data();
    void matrixMembers();
    void matrixSelectionCommands();
    void matrixSizeFromItsCells();
    void matrixWithoutMembers();
    void bareItems();
};

void TestFixtureItems::beamFlagOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("beam");
    QTest::addColumn<Flags>("before");
    QTest::addColumn<Flags>("after");
    // The value the operation returns. It is filled in for clear, all and invert too, but not
    // compared there, as those calls hand nothing back to the test.
    QTest::addColumn<bool>("result");
    QTest::newRow("clear") << "clear" << 0 << Flags { true, false, true } << Flags(3, false)
                           << false;
    QTest::newRow("set all") << "all" << 0 << Flags { true, false, false } << Flags(3, true)
                             << true;
    QTest::newRow("invert") << "invert" << 0 << Flags { true, false, false }
                            << Flags { false, true, true } << true;
    // The value returned is the one the next beam would take, so an alternation can go on into
    // another fixture: true, false, true is followed by false.
    QTest::newRow("alternate from true")
        << "alternate true" << 0 << Flags(3, false) << Flags { true, false, true } << false;
    // Two beams starting from false take false and true, so the next in line is false again. The
    // flags held before play no part.
    QTest::newRow("alternate from false")
        << "alternate false" << 0 << Flags(2, true) << Flags { false, true } << false;
    QTest::newRow("set a clear beam exclusively")
        << "exclusive" << 1 << Flags { true, false, true } << Flags { false, true, false } << true;
    // Exclusive clears the others only when the beam was not yet set. This lets a click on a
    // selected beam keep the rest of the selection.
    QTest::newRow("set a set beam exclusively keeps the others")
        << "exclusive" << 0 << Flags { true, false, true } << Flags { true, false, true } << true;
    QTest::newRow("set a beam adding")
        << "add" << 1 << Flags { true, false, false } << Flags { true, true, false } << true;
    QTest::newRow("toggle on") << "toggle" << 2 << Flags { true, false, false }
                               << Flags { true, false, true } << true;
    // Toggling returns the beam's new state, here false because the flag went off.
    QTest::newRow("toggle off") << "toggle" << 0 << Flags { true, false, false } << Flags(3, false)
                                << false;
    // Three flags have the indices 0 to 2, so 3 is the first one out of range. The call returns
    // false and does not clear the others, although it asks for exclusive.
    QTest::newRow("a beam past the flags changes nothing")
        << "exclusive" << 3 << Flags { true, false, false } << Flags { true, false, false }
        << false;
    QTest::newRow("a negative beam changes nothing")
        << "toggle" << -1 << Flags { false, true } << Flags { false, true } << false;
}

void TestFixtureItems::beamFlagOperations()
{
    QFETCH(QString, operation);
    QFETCH(int, beam);
    QFETCH(Flags, before);
    QFETCH(Flags, after);
    QFETCH(bool, result);
    CPatchFixture fixture(0, 0);
    fixture.SetBeamSelection(before);
    bool got = false;
    if (operation == "clear")
        ClearBeamFlags(fixture);
    else if (operation == "all")
        SetAllBeamFlags(fixture);
    else if (operation == "invert")
        InvertBeamFlags(fixture);
    else if (operation.startsWith("alternate"))
        got = AlternateBeamFlags(fixture, operation.endsWith("true"));
    else
        got = SetBeamFlag(fixture, beam, operation == "toggle", operation == "exclusive");
    QCOMPARE(fixture.BeamSelection(), after);
    // For these three operations got still holds its initial false, so the comparison would say
    // nothing about them.
    if (operation != "clear" && operation != "all" && operation != "invert")
        QCOMPARE(got, result);
    // Checked against the flags themselves, not the returned value: a beam out of range returns
    // false while another beam is still set.
    QCOMPARE(AnyBeamFlag(fixture), after.contains(true));
}

// A bar of three beams at (100, 50): beams at x 100..119, 120..139, 140..159.
void TestFixtureItems::hitTest_data()
{
    QTest::addColumn<Flags>("before");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<Flags>("after");
    QTest::newRow("a beam of an unselected fixture")
        << Flags(3, false) << QPoint(125, 60) << false << true << Flags { false, true, false };
    // x 145 is 45 units into the bar, and 45 / 20 picks beam 2. It was not set, so the click
    // replaces the selection.
    QTest::newRow("another beam leaves only that one") << Flags { true, false,
        false } << QPoint(145, 55) << false << true << Flags { false, false, true };
    QTest::newRow("a selected beam stays, with the others") << Flags { true, true,
        false } << QPoint(105, 55) << false << true << Flags { true, true, false };
    QTest::newRow("toggle adds a beam") << Flags { true, false, false } << QPoint(125, 60) << true
                                        << true << Flags { true, true, false };
    QTest::newRow("toggle takes a beam off") << Flags { true, true, false } << QPoint(105, 60)
                                             << true << true << Flags { false, true, false };
    // The bar ends at x 159. A miss returns false and leaves the flags as they were; it does not
    // deselect.
    QTest::newRow("beside the fixture") << Flags { true, false, false } << QPoint(165, 60) << false
                                        << false << Flags { true, false, false };
    // y 49 is one unit above the top edge at 50.
    QTest::newRow("above the fixture")
        << Flags(3, false) << QPoint(110, 49) << false << false << Flags(3, false);
    // (159, 69) is the bottom right unit of the bar and still belongs to it: 59 / 20 gives beam 2.
    QTest::newRow("the last unit of a beam")
        << Flags(3, false) << QPoint(159, 69) << false << true << Flags { false, false, true };
}

void TestFixtureItems::hitTest()
{
    QFETCH(Flags, before);
    QFETCH(QPoint, point);
    QFETCH(bool, toggle);
    QFETCH(bool, hit);
    QFETCH(Flags, after);
    CDocRig rig;
    CPatchFixture* bar = rig.Fixture(1, QPoint(100, 50), rig.bar);
    bar->SetBeamSelection(before);
    CFixtureItem item(bar, CFixtureItem::KindFixture);
    // Points are tested against the item's own rectangle, so it has to be moved to the fixture's
    // place before any click.
    item.MoveTo(QPoint(100, 50));
    QCOMPARE(item.rect, QRect(100, 50, 60, 20));
    QCOMPARE(item.HitTest(point, toggle), hit);
    QCOMPARE(bar->BeamSelection(), after);
    // The item's selected state sums up the fixture's flags and does not say whether this click
    // hit. In the row beside the fixture the click misses, yet the item stays selected through
    // beam 0.
    QCOMPARE(item.selected, after.contains(true));
}

void TestFixtureItems::bandAddsBeams()
{
    CDocRig rig;
    CPatchFixture* bar = rig.Fixture(1, QPoint(0, 0), rig.bar);
    bar->SetBeamSelection({ false, false, true });
    CFixtureItem item(bar, CFixtureItem::KindFixture);
    // The band covers x 5 to 34, which touches 0 to 19 and 20 to 39. Beam 2 was set before and
    // stays set, since a plain band only adds.
    QVERIFY(item.SelectInRect(QRect(5, 5, 30, 5), false)); // over beams 0 and 1
    QCOMPARE(bar->BeamSelection(), (Flags { true, true, true }));
    // The band covers x 25 to 54. Both beams it touches were set, so both go off, and beam 0 is
    // left alone.
    QVERIFY(item.SelectInRect(QRect(25, 5, 30, 5), true)); // flips beams 1 and 2
    QCOMPARE(bar->BeamSelection(), (Flags { true, false, false }));
    // The bar ends at x 59, so this band touches nothing: it returns false and the selection is
    // kept.
    QVERIFY(!item.SelectInRect(QRect(70, 0, 10, 10), false));
    QVERIFY(item.selected);
}

// A fixture whose profile changed under it keeps one flag for three beams: clicks, bands and
// paintings reach no flag that is not there.
void TestFixtureItems::flagsOutOfStepWithThePictogram()
{
    CDocRig rig;
    CPatchFixture* bar = rig.Fixture(1, QPoint(0, 0), rig.bar);
    bar->SetBeamSelection({ false });
    CFixtureItem item(bar, CFixtureItem::KindFixture);
    // The picture counts its beams from the profile, not from the fixture's flags, so the two
    // counts can differ.
    QCOMPARE(item.picture.BeamCount(), 3);
    // x 45 is over beam 2, which is drawn but has no flag. The click still counts as a hit,
    // because hits are judged by the picture, while the flag list neither changes nor grows.
    QVERIFY(item.HitTest(QPoint(45, 5), false));
    QCOMPARE(bar->BeamSelection(), (Flags { false }));
    QVERIFY(!item.selected);
    // The band covers all three beams, but only flag 0 exists to be set.
    QVERIFY(item.SelectInRect(QRect(0, 0, 60, 20), false));
    QCOMPARE(bar->BeamSelection(), (Flags { true }));
    // An alternation over an odd number of beams that starts from false hands back true.
    QCOMPARE(item.SelectAlternate(false), true);
    QImage image(80, 40, QImage::Format_ARGB32);
    QPainter painter(&image);
    CProjectDoc levels;
    // No pixels are compared. The three paintings, without levels, with them and of the selected
    // levels, have to get through a picture of three beams with a single flag.
    item.Draw(painter, 1.0f, nullptr);
    item.Draw(painter, 1.0f, &levels.edit());
    item.DrawSelectedLevels(painter, 1.0f, levels.edit());
}

// A 2 x 2 matrix of RGB pixels at (200, 100): members 0..3 in grid order, cells of 20 units.
void TestFixtureItems::matrixMembers_data()
{
    // One list of flags per member, in member order. Each pixel has one beam, so each list has one
    // flag.
    QTest::addColumn<QList<Flags>>("before");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QRect>("where"); // a point for clicks
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<QList<Flags>>("after");
    const Flags on { true };
    const Flags off { false };
    // (225, 125) is 25 units in on both axes, so column 1, row 1, which is member 1 * 2 + 1 = 3.
    QTest::newRow("a click picks one pixel of the matrix")
        << QList<Flags> { on, on, off, off } << "click" << QRect(225, 125, 1, 1) << false << false
        << true << QList<Flags> { off, off, off, on };
    QTest::newRow("a click on a selected pixel keeps the others")
        << QList<Flags> { on, on, off, off } << "click" << QRect(205, 105, 1, 1) << false << false
        << true << QList<Flags> { on, on, off, off };
    QTest::newRow("toggle adds a pixel")
        << QList<Flags> { on, off, off, off } << "click" << QRect(225, 105, 1, 1) << true << false
        << true << QList<Flags> { on, on, off, off };
    // The point is over member 2 alone; with all set, a hit on any one member stands for every one
    // of them.
    QTest::newRow("with all one click takes the whole matrix")
        << QList<Flags> { off, off, off, off } << "click" << QRect(205, 125, 1, 1) << false << true
        << true << QList<Flags> { on, on, on, on };
    // The matrix ends at x 239. The all flag does not widen the area that can be hit, so nothing
    // changes.
    QTest::newRow("a click beside the matrix")
        << QList<Flags> { on, off, off, off } << "click" << QRect(245, 105, 1, 1) << false << true
        << false << QList<Flags> { on, off, off, off };
    // The band runs over x 215 to 224 and y 115 to 124, across the corner where the four cells
    // meet. Touching a cell is enough; it need not lie inside the band.
    QTest::newRow("a band adds the pixels it touches")
        << QList<Flags> { on, off, off, off } << "band" << QRect(215, 115, 10, 10) << false << false
        << true << QList<Flags> { on, on, on, on };
    // x 230 to 234 lies in the right column, members 1 and 3. The band may start above the matrix
    // and end below it.
    QTest::newRow("a band over one column")
        << QList<Flags> { off, off, off, off } << "band" << QRect(230, 90, 5, 60) << false << false
        << true << QList<Flags> { off, on, off, on };
    // Members 1 and 3 are flipped in opposite directions, on to off and off to on, while 0 and 2
    // outside the band keep their state.
    QTest::newRow("a toggling band flips")
        << QList<Flags> { on, on, off, off } << "band" << QRect(230, 90, 5, 60) << true << false
        << true << QList<Flags> { on, off, off, on };
    // The band reaches only the top left corner of member 0, up to (202, 102), and all carries
    // that to the other three.
    QTest::newRow("a band with all")
        << QList<Flags> { off, off, off, off } << "band" << QRect(195, 95, 8, 8) << false << true
        << true << QList<Flags> { on, on, on, on };
}

void TestFixtureItems::matrixMembers()
{
    QFETCH(QList<Flags>, before);
    QFETCH(QString, gesture);
    QFETCH(QRect, where);
    QFETCH(bool, toggle);
    QFETCH(bool, all);
    QFETCH(bool, hit);
    QFETCH(QList<Flags>, after);
    CDocRig rig;
    CMatrix* matrix = rig.Matrix(5, QPoint(200, 100), 2, 2, 20);
    // The flags are set before the item is built on the matrix.
    for (int m = 0; m < 4; ++m)
        matrix->Members()[m]->SetBeamSelection(before[m]);
    CMatrixItem item(matrix);
    item.MoveTo(QPoint(200, 100));
    // A click uses just the top left corner of the rectangle; a band uses all of it.
    const bool got = gesture == "click" ? item.HitTestMembers(where.topLeft(), toggle, all)
                                        : item.SelectMembersInRect(where, toggle, all);
    QCOMPARE(got, hit);
    for (int m = 0; m < 4; ++m)
        QCOMPARE(matrix->Members()[m]->BeamSelection(), after[m]);
    // One member with its beam set is enough to make the item selected.
    QCOMPARE(item.selected, after.contains(Flags { true }));
}

void TestFixtureItems::matrixSelectionCommands()
{
    CDocRig rig;
    // Three cells in one row cover x 0 to 59, so the pixel at (59, 10) read below is at their
    // right edge, where the selection frame runs.
    CMatrix* matrix = rig.Matrix(5, QPoint(0, 0), 3, 1, 20);
    CMatrixItem item(matrix);
    item.SelectAll();
    QVERIFY(item.selected);
    // Inverting a fully selected matrix clears it, and no frame is drawn.
    QVERIFY(!item.Invert());
    QVERIFY(!item.selected);
    for (const CPatchFixture* member : matrix->Members())
        QCOMPARE(member->BeamSelection(), Flags { false });
    QImage image(80, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The painter has a block of its own so that painting has ended before the pixel is read,
        // and before the next painter opens on the same image.
        QPainter painter(&image);
        item.Draw(painter, 1.0f, nullptr);
    }
    QVERIFY(QColor(image.pixel(59, 10)) != CMatrixItem::FrameColor);
    item.SelectAll();
    {
        QPainter painter(&image);
        item.Draw(painter, 1.0f, nullptr);
    }
    QCOMPARE(QColor(image.pixel(59, 10)), CMatrixItem::FrameColor);
    // Every other pixel, carried on from the previous item's result.
    QCOMPARE(item.SelectAlternate(false), true);
    QCOMPARE(matrix->Members()[0]->BeamSelection(), Flags { false });
    QCOMPARE(matrix->Members()[1]->BeamSelection(), Flags { true });
    QCOMPARE(matrix->Members()[2]->BeamSelection(), Flags { false });
    item.Deselect();
    QVERIFY(!item.selected);
    // Deselecting reaches the members' own flags, not just the item's summary.
    QVERIFY(!AnyBeamFlag(*matrix->Members()[1]));
}

void TestFixtureItems::matrixSizeFromItsCells()
{
    CDocRig rig;
    CMatrix* matrix = rig.Matrix(5, QPoint(0, 0), 3, 2, 20);
    // Three columns and two rows of 20 units put the last cell at (40, 20) to (59, 39).
    QCOMPARE(matrix->Cells().last().bottomRight(), QPoint(59, 39));
    CMatrixItem item(matrix);
    item.MoveTo(QPoint(10, 30));
    // The size takes the last cell's bottom right coordinates as they are, so it is 59 by 39, one
    // less each way than the 60 by 40 units the cells cover.
    QCOMPARE(item.rect.size(), QSize(59, 39));
    QCOMPARE(item.rect.topLeft(), QPoint(10, 30));
    // A member leaving the matrix leaves nothing behind in the item.
    CPatchFixture* last = matrix->Members().last();
    rig.doc.RemovePatchFixture(last, false);
    // The item is given the same matrix again so that it takes up the members that are left.
    item.SetMatrix(matrix);
    QCOMPARE(item.MemberCount(), 5);
    // Five members remain, yet the size is unchanged: it does not follow the number of members.
    QCOMPARE(item.rect.size(), QSize(59, 39)); // the cell at (40, 20) was the last one
    // The point is (45, 25) from the item's corner, inside its rectangle but over the cell whose
    // member has gone, so there is nothing to hit.
    QVERIFY(!item.HitTestMembers(QPoint(10 + 45, 30 + 25), false, false));
}

void TestFixtureItems::matrixWithoutMembers()
{
    CDocRig rig;
    // The matrix has its dimensions but no fixture has been added to it, the empty case for every
    // command below.
    CMatrix* matrix = rig.doc.AddMatrix(rig.rgb, 3, 2, 2);
    CMatrixItem item(matrix);
    QVERIFY(item.rect.isEmpty());
    item.SelectAll();
    // Selected means that some member has a flag set, so selecting all of nothing leaves the item
    // unselected.
    QVERIFY(!item.selected);
    // With no member to step over, the starting value comes back unchanged and an alternation over
    // several items carries on as if this one were not there.
    QCOMPARE(item.SelectAlternate(true), true);
    // Even with all set, a click or a band must first touch a member.
    QVERIFY(!item.HitTestMembers(QPoint(0, 0), false, true));
    QVERIFY(!item.SelectMembersInRect(QRect(-10, -10, 50, 50), false, true));
    QImage image(40, 40, QImage::Format_ARGB32);
    QPainter painter(&image);
    item.Draw(painter, 1.0f, nullptr);
    CMatrixItem fromProfile(rig.rgb);
    // An item made from a profile alone has the size of one 20 unit square and no matrix behind
    // it. It can't be hit, even at a point inside that square.
    QCOMPARE(fromProfile.rect, QRect(0, 0, 20, 20));
    QVERIFY(!fromProfile.Matrix());
    QVERIFY(!fromProfile.HitTest(QPoint(5, 5), false));
}

void TestFixtureItems::bareItems()
{
    // An item with no fixture behind it: there are no beam flags here, so clicks and bands act on
    // the item's own selected state.
    C2DItem first(CFixturePicture::ShapeEllipse, 3);
    QCOMPARE(first.rect, QRect(0, 0, 20, 20));
    QCOMPARE(first.picture.LabelText(1.0f), QStringLiteral("3"));
    // The item covers 0 to 19, so x 25 is a miss.
    QVERIFY(!first.HitTest(QPoint(25, 5), false));
    QVERIFY(!first.selected);
    QVERIFY(first.HitTest(QPoint(5, 5), false));
    QVERIFY(first.selected);
    first.Deselect();
    // The band overlaps only the corner from (15, 15) to (19, 19). It toggles, which is why the
    // item is deselected first: from unselected it ends up selected.
    QVERIFY(first.SelectInRect(QRect(15, 15, 30, 30), true));
    QVERIFY(first.selected);
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    first.Draw(painter, 1.0f, nullptr);
    // The pixel is near the left edge at mid height, where the ellipse is at its widest, so it
    // falls inside the shape and shows its fill.
    QCOMPARE(QColor(image.pixel(3, 10)), CFixtureItem::SelectedColor);
}

BV_TEST_MAIN(TestFixtureItems)
#include "tst_fixtureitems.moc"
