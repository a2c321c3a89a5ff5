// The LED matrix record: the effect picture's size from the grid and the beams, members put in
// grid order with their cells, members leaving with their own cells, and every change of the
// members keeping one cell per member.

#include "common/bvtest.h"
#include "core/matrix.h"
#include "pictureprofiles.h"

using namespace PictureProfiles;

class TestMatrixRecord : public QObject
{
    Q_OBJECT

private slots:
    void updateCellSize_data();
    void updateCellSize();
    void sortMembers_data();
    void sortMembers();
    void membersLeaveWithTheirCells();
    void changesKeepACellPerMember_data();
    void changesKeepACellPerMember();
};

void TestMatrixRecord::updateCellSize_data()
{
    QTest::addColumn<QList<QPointF>>("beams");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("pixels");
    const QList<QPointF> square { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } };
    // The picture is columns times beams across and rows times beams down: 4 * 2 = 8 by 3 * 2 = 6.
    QTest::newRow("4 x 3 of 2 x 2 beams") << square << 4 << 3 << QSize(8, 6);
    QTest::newRow("no beams: a pixel a fixture") << QList<QPointF> {} << 5 << 2 << QSize(5, 2);
    // The offset (3, 2) of a lone beam adds nothing: the extent is measured between beams, not
    // from the origin.
    QTest::newRow("one beam is like none") << QList<QPointF> { { 3, 2 } } << 4 << 3 << QSize(4, 3);
    QTest::newRow("a row of three beams")
        << QList<QPointF> { { 0, 0 }, { 1, 0 }, { 2, 0 } } << 2 << 5 << QSize(6, 5);
    // Beams at 0 and 1.5 make a fixture 1.5 + 1 = 2.5 beams wide. Three of them take 7.5 pixels,
    // cut to 7; cutting the width to 2 first would give 6.
    QTest::newRow("extent of a beam and a half")
        << QList<QPointF> { { 0, 0 }, { 1.5, 0 } } << 3 << 2 << QSize(7, 2);
    QTest::newRow("a grid of nothing") << square << 0 << 0 << QSize(0, 0);
    QTest::newRow("one column of 10 rows") << square << 1 << 10 << QSize(2, 20);
}

void TestMatrixRecord::updateCellSize()
{
    QFETCH(QList<QPointF>, beams);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QSize, pixels);
    const auto profile = Make(QStringLiteral("R G B"), beams);
    // Both forms compute it on construction, and a new grid again.
    CMatrix built(profile.get(), 1, columns, rows);
    QCOMPARE(QSize(built.PixelWidth(), built.PixelHeight()), pixels);
    CMatrix read(profile.get(), 2, columns, rows, true, QPoint(30, 40));
    QCOMPARE(QSize(read.PixelWidth(), read.PixelHeight()), pixels);
    QCOMPARE(QPoint(read.X(), read.Y()), QPoint(30, 40));
    // No row expects the size that a 9 x 9 grid gives, so a size left over from construction would
    // show up here.
    CMatrix regridded(profile.get(), 3, 9, 9);
    regridded.SetGrid(columns, rows);
    QCOMPARE(QSize(regridded.PixelWidth(), regridded.PixelHeight()), pixels);
}

void TestMatrixRecord::sortMembers_data()
{
    QTest::addColumn<QList<QPointF>>("beams");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<QPoint>>("cells"); // top-left corners, in member order
    QTest::addColumn<QList<int>>("order"); // the former member indexes, in grid order
    QTest::addColumn<QList<int>>("gridIndexes"); // in grid order
    const QList<QPointF> single;
    const QList<QPointF> bar { { 0, 0 }, { 1, 0 } };
    QTest::newRow("already in grid order")
        << single << 2 << QList<QPoint> { { 0, 0 }, { 20, 0 }, { 0, 20 } } << QList<int> { 0, 1, 2 }
        << QList<int> { 0, 1, 2 };
    // The grid index is row * columns + column, so these corners give 3, 2 and 1. Place 0 is
    // vacant: the indexes name places on the grid, not positions in the member list, and may leave
    // gaps.
    QTest::newRow("reversed") << single << 2 << QList<QPoint> { { 20, 20 }, { 0, 20 }, { 20, 0 } }
                              << QList<int> { 2, 1, 0 } << QList<int> { 1, 2, 3 };
    QTest::newRow("scrambled 3 x 2")
        << single << 3
        << QList<QPoint> { { 40, 20 }, { 0, 0 }, { 20, 20 }, { 0, 20 }, { 40, 0 }, { 20, 0 } }
        << QList<int> { 1, 5, 4, 3, 2, 0 } << QList<int> { 0, 1, 2, 3, 4, 5 };
    // The corners give 1, 0, 1, 0. The sort has to be stable: members 1 and 3 share index 0 and
    // stay in that order, as do 0 and 2 on index 1.
    QTest::newRow("equal grid indexes keep their order")
        << single << 2 << QList<QPoint> { { 20, 0 }, { 0, 0 }, { 20, 0 }, { 0, 0 } }
        << QList<int> { 1, 3, 0, 2 } << QList<int> { 0, 0, 1, 1 };
    // A bar's cell is 40 wide, so x = 40 is column 1 and (40, 20) has index 1 * 2 + 1 = 3.
    // Counting in single fixtures of 20 would put it in column 2.
    QTest::newRow("cells two beams wide")
        << bar << 2 << QList<QPoint> { { 40, 20 }, { 0, 20 }, { 40, 0 }, { 0, 0 } }
        << QList<int> { 3, 2, 1, 0 } << QList<int> { 0, 1, 2, 3 };
    // The index is not clamped here: x = -20 is column -1, which sorts before 0.
    QTest::newRow("a cell left of the grid comes first")
        << single << 2 << QList<QPoint> { { 0, 0 }, { -20, 0 } } << QList<int> { 1, 0 }
        << QList<int> { -1, 0 };
    QTest::newRow("no members") << single << 2 << QList<QPoint> {} << QList<int> {}
                                << QList<int> {};
}

void TestMatrixRecord::sortMembers()
{
    QFETCH(QList<QPointF>, beams);
    QFETCH(int, columns);
    QFETCH(QList<QPoint>, cells);
    QFETCH(QList<int>, order);
    QFETCH(QList<int>, gridIndexes);
    const auto profile = Make(QStringLiteral("R G B"), beams);
    CMatrix matrix(profile.get(), 1, columns, 2);
    std::vector<std::unique_ptr<CPatchFixture>> fixtures;
    QList<QRect> added;
    for (const QPoint& cell : cells) {
        // The vector owns the fixtures and the matrix is given plain pointers. Growing the vector
        // moves only the unique_ptrs, so pointers handed over earlier stay valid.
        fixtures.push_back(Patch(profile.get(), 0, 0, int(fixtures.size())));
        fixtures.back()->SetPosition(QPoint(cell.x(), cell.y()));
        matrix.AddMember(fixtures.back().get());
        // The cell is noted as the matrix made it from the position, which must therefore be set
        // before AddMember. After sorting, these same rectangles are expected beside their
        // members.
        added << matrix.Cells().last();
    }
    matrix.SortMembers();
    QList<CPatchFixture*> expectedMembers;
    QList<QRect> expectedCells;
    QList<int> stored;
    for (int k : order) {
        expectedMembers << fixtures[size_t(k)].get();
        expectedCells << added[k];
    }
    // SortMembers leaves the grid index in the member's SpareNumber, so it is read there directly
    // as well as through GridIndexOf below.
    for (const CPatchFixture* member : matrix.Members())
        stored << member->SpareNumber();
    QCOMPARE(matrix.Members(), expectedMembers);
    QCOMPARE(matrix.Cells(), expectedCells);
    QCOMPARE(stored, gridIndexes);
    for (int k = 0; k < matrix.Members().size(); ++k)
        QCOMPARE(matrix.GridIndexOf(k), gridIndexes[k]);
    // An index past the last member gives -1. A member one column left of the grid in row 0 has
    // that value too, so -1 alone does not prove that there is no such member.
    QCOMPARE(matrix.GridIndexOf(int(matrix.Members().size())), -1);
}

// A fixture taken out of a matrix takes its own cell along, whatever its place, so the others
// keep theirs: the effects' pixels and the positions saved for them stay right.
void TestMatrixRecord::membersLeaveWithTheirCells()
{
    const auto profile = Make(QStringLiteral("R G B"));
    CMatrix matrix(profile.get(), 1, 4, 1);
    std::vector<std::unique_ptr<CPatchFixture>> fixtures;
    for (int k = 0; k < 4; ++k) {
        fixtures.push_back(Patch(profile.get(), 0, k * 3, k + 1));
        fixtures.back()->SetPosition(QPoint(k * 20, fixtures.back()->Y()));
        matrix.AddMember(fixtures.back().get());
    }
    matrix.SortMembers();
    // One member goes from the middle and one from the end. Dropping the last cell each time would
    // pass for the end but leave fixture 2 with the cell at x = 20.
    QVERIFY(matrix.RemoveMember(fixtures[1].get()));
    QVERIFY(matrix.RemoveMember(fixtures[3].get()));
    // A second removal finds nothing and reports false, and the size check below shows that no
    // cell went with it.
    QVERIFY(!matrix.RemoveMember(fixtures[3].get()));
    QCOMPARE(matrix.Members(), (QList<CPatchFixture*> { fixtures[0].get(), fixtures[2].get() }));
    QCOMPARE(matrix.Cells().size(), matrix.Members().size());
    QCOMPARE(matrix.MemberCell(fixtures[0].get()), QPoint(0, 0));
    QCOMPARE(matrix.MemberCell(fixtures[2].get()), QPoint(40, 0));
    // The answer for a stranger equals the real cell of fixture 0, so MemberCell cannot be used to
    // ask whether a fixture is a member.
    QCOMPARE(matrix.MemberCell(fixtures[1].get()), QPoint(0, 0)); // no longer a member
    // Fixture 2 has moved up to position 1 but keeps grid index 2 without a new sort, as its place
    // on the grid has not changed.
    QCOMPARE(matrix.GridIndexOf(1), 2);
}

// Steps on four fixtures at (20k, 0): "+k" adds fixture k at its place, "=k" adds it with the
// cell (0, 20k), "-k" takes it out, "~k" moves the cell of member k to (100, 100), "0" empties.
void TestMatrixRecord::changesKeepACellPerMember_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("members"); // fixture indexes, in member order
    QTest::addColumn<QList<QPoint>>("cells"); // top-left corners, in member order
    QTest::newRow("given and placed cells") << QStringList { "=0", "=1",
        "+2" } << QList<int> { 0, 1, 2 } << QList<QPoint> { { 0, 0 }, { 0, 20 }, { 40, 0 } };
    QTest::newRow("the middle member leaves with its cell") << QStringList { "+0", "=1", "+2",
        "-1" } << QList<int> { 0, 2 } << QList<QPoint> { { 0, 0 }, { 40, 0 } };
    QTest::newRow("a fixture that is no member changes nothing")
        << QStringList { "+0", "-3" } << QList<int> { 0 } << QList<QPoint> { { 0, 0 } };
    QTest::newRow("one cell moves") << QStringList { "+0", "+1", "~1" } << QList<int> { 0, 1 }
                                    << QList<QPoint> { { 0, 0 }, { 100, 100 } };
    // With one member only cell 0 exists, so 1 and -1 are both refused and the cell stays at (0,
    // 0).
    QTest::newRow("no cell past the members")
        << QStringList { "+0", "~1", "~-1" } << QList<int> { 0 } << QList<QPoint> { { 0, 0 } };
    QTest::newRow("emptied and filled again")
        << QStringList { "+0", "+1", "0", "=2" } << QList<int> { 2 } << QList<QPoint> { { 0, 40 } };
}

void TestMatrixRecord::changesKeepACellPerMember()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, members);
    QFETCH(QList<QPoint>, cells);
    const auto profile = Make(QStringLiteral("R G B"));
    CMatrix matrix(profile.get(), 1, 4, 4);
    std::vector<std::unique_ptr<CPatchFixture>> fixtures;
    for (int k = 0; k < 4; ++k) {
        fixtures.push_back(Patch(profile.get(), 0, k * 3, k + 1));
        fixtures.back()->SetPosition(QPoint(k * 20, fixtures.back()->Y()));
    }
    for (const QString& step : steps) {
        // The number after the sign is a fixture index, except for "~", where it is a position in
        // the member list. For "~-1" it is -1; for "0" nothing follows, and toInt gives an unused
        // 0.
        const int k = step.mid(1).toInt();
        const QChar op = step[0];
        if (op == '+')
            matrix.AddMember(fixtures[size_t(k)].get());
        else if (op == '=')
            matrix.AddMember(fixtures[size_t(k)].get(), QRect(0, 20 * k, 20, 20));
        else if (op == '-')
            matrix.RemoveMember(fixtures[size_t(k)].get());
        else if (op == '~')
            QCOMPARE(
                matrix.SetCell(k, QRect(100, 100, 20, 20)), k >= 0 && k < matrix.Members().size());
        else
            matrix.ClearMembers();
        // Checked after each step, not just at the end, so that a step leaving a cell too many or
        // too few is caught before a later one, such as emptying, hides it.
        QCOMPARE(matrix.Cells().size(), matrix.Members().size());
    }
    QList<int> memberIndexes;
    QList<QPoint> corners;
    for (int m = 0; m < matrix.Members().size(); ++m) {
        const CPatchFixture* member = matrix.Members()[m];
        // Fixtures were given the identifiers 1 to 4 above, so subtracting 1 leads back to the
        // index used in the steps.
        memberIndexes << int(member->Identifier() - 1);
        corners << matrix.Cells()[m].topLeft();
        // The lookup by fixture and the list by position must agree, also for cells that were
        // given or moved and so differ from the fixture's own position.
        QCOMPARE(matrix.MemberCell(member), corners.last());
        QCOMPARE(matrix.Cells()[m].size(), QSize(20, 20));
    }
    QCOMPARE(memberIndexes, members);
    QCOMPARE(corners, cells);
}

BV_TEST_MAIN(TestMatrixRecord)
#include "tst_matrixrecord.moc"
