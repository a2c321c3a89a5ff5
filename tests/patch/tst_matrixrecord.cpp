// The LED matrix record: the effect picture's size from the grid and the beams, members put in
// grid order with their cells, and members leaving with their own cells.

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
};

void TestMatrixRecord::updateCellSize_data()
{
    QTest::addColumn<QList<QPointF>>("beams");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("pixels");
    const QList<QPointF> square { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } };
    QTest::newRow("4 x 3 of 2 x 2 beams") << square << 4 << 3 << QSize(8, 6);
    QTest::newRow("no beams: a pixel a fixture") << QList<QPointF> {} << 5 << 2 << QSize(5, 2);
    QTest::newRow("one beam is like none") << QList<QPointF> { { 3, 2 } } << 4 << 3 << QSize(4, 3);
    QTest::newRow("a row of three beams")
        << QList<QPointF> { { 0, 0 }, { 1, 0 }, { 2, 0 } } << 2 << 5 << QSize(6, 5);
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
    // Both forms compute it on construction; the 2D view asks again after a new grid.
    CMatrix built(profile.get(), 1, columns, rows);
    QCOMPARE(QSize(built.pixelWidth, built.pixelHeight), pixels);
    CMatrix read(profile.get(), 2, columns, rows, true, QPoint(30, 40));
    QCOMPARE(QSize(read.pixelWidth, read.pixelHeight), pixels);
    QCOMPARE(QPoint(read.x, read.y), QPoint(30, 40));
    CMatrix regridded(profile.get(), 3, 9, 9);
    regridded.columns = columns;
    regridded.rows = rows;
    regridded.UpdateCellSize();
    QCOMPARE(QSize(regridded.pixelWidth, regridded.pixelHeight), pixels);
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
    QTest::newRow("reversed") << single << 2 << QList<QPoint> { { 20, 20 }, { 0, 20 }, { 20, 0 } }
                              << QList<int> { 2, 1, 0 } << QList<int> { 1, 2, 3 };
    QTest::newRow("scrambled 3 x 2")
        << single << 3
        << QList<QPoint> { { 40, 20 }, { 0, 0 }, { 20, 20 }, { 0, 20 }, { 40, 0 }, { 20, 0 } }
        << QList<int> { 1, 5, 4, 3, 2, 0 } << QList<int> { 0, 1, 2, 3, 4, 5 };
    QTest::newRow("equal grid indexes keep their order")
        << single << 2 << QList<QPoint> { { 20, 0 }, { 0, 0 }, { 20, 0 }, { 0, 0 } }
        << QList<int> { 1, 3, 0, 2 } << QList<int> { 0, 0, 1, 1 };
    QTest::newRow("cells two beams wide")
        << bar << 2 << QList<QPoint> { { 40, 20 }, { 0, 20 }, { 40, 0 }, { 0, 0 } }
        << QList<int> { 3, 2, 1, 0 } << QList<int> { 0, 1, 2, 3 };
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
        fixtures.push_back(Patch(profile.get(), 0, 0, int(fixtures.size())));
        fixtures.back()->x = cell.x();
        fixtures.back()->y = cell.y();
        matrix.AddMember(fixtures.back().get());
        added << matrix.cells.last();
    }
    matrix.SortMembers();
    QList<CPatchFixture*> expectedMembers;
    QList<QRect> expectedCells;
    QList<int> stored;
    for (int k : order) {
        expectedMembers << fixtures[size_t(k)].get();
        expectedCells << added[k];
    }
    for (const CPatchFixture* member : matrix.members)
        stored << member->spareNumber;
    QCOMPARE(matrix.members, expectedMembers);
    QCOMPARE(matrix.cells, expectedCells);
    QCOMPARE(stored, gridIndexes);
    for (int k = 0; k < matrix.members.size(); ++k)
        QCOMPARE(matrix.GridIndexOf(k), gridIndexes[k]);
    QCOMPARE(matrix.GridIndexOf(int(matrix.members.size())), -1);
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
        fixtures.back()->x = k * 20;
        matrix.AddMember(fixtures.back().get());
    }
    matrix.SortMembers();
    QVERIFY(matrix.RemoveMember(fixtures[1].get()));
    QVERIFY(matrix.RemoveMember(fixtures[3].get()));
    QVERIFY(!matrix.RemoveMember(fixtures[3].get()));
    QCOMPARE(matrix.members, (QList<CPatchFixture*> { fixtures[0].get(), fixtures[2].get() }));
    QCOMPARE(matrix.cells.size(), matrix.members.size());
    QCOMPARE(matrix.MemberCell(fixtures[0].get()), QPoint(0, 0));
    QCOMPARE(matrix.MemberCell(fixtures[2].get()), QPoint(40, 0));
    QCOMPARE(matrix.MemberCell(fixtures[1].get()), QPoint(0, 0)); // no longer a member
    QCOMPARE(matrix.GridIndexOf(1), 2);
}

BV_TEST_MAIN(TestMatrixRecord)
#include "tst_matrixrecord.moc"
