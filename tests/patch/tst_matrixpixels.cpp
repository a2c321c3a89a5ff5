/*
 * Checks the number PixelIndex gives for a channel of a matrix member: the place of its pixel in
 * the effect picture, counted row by row. Each table row builds a matrix of one member, places the
 * member before adding it, sorts unless the row says otherwise, and compares the index. Members
 * off the grid are held to an edge pixel, while the last test covers the cases answered with -1.
 */
#include "common/bvtest.h"
#include "core/matrix.h"
#include "pictureprofiles.h"

using namespace PictureProfiles;

class TestMatrixPixels : public QObject
{
    Q_OBJECT

private slots:
    void pixelIndex_data();
    void pixelIndex();
    void noPixelToName();
};

void TestMatrixPixels::pixelIndex_data()
{
    QTest::addColumn<QList<QPointF>>("beams");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QByteArray>("channelBeams");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<int>("expected");
    // A bar's cell is 40 x 20, a single fixture's 20 x 20. The bar at (40, 20) is thus in column
    // 1, row 1: beam 1 gives pixel column 1 * 2 + 1 = 3, and 1 * 6 + 3 = 9.
    const QList<QPointF> bar { { 0, 0 }, { 1, 0 } };
    const QList<QPointF> single;
    const QByteArray beam1(1, char(1));
    // 3 x 2 bars of two beams: a 6 x 2 picture.
    QTest::newRow("beam 1 of the cell at (40, 20)")
        << bar << 3 << 2 << QPoint(40, 20) << beam1 << true << 9;
    QTest::newRow("no beam listed: beam 0")
        << bar << 3 << 2 << QPoint(40, 20) << QByteArray() << true << 8;
    QTest::newRow("beam past the profile: beam 0")
        << bar << 3 << 2 << QPoint(40, 20) << QByteArray(1, char(2)) << true << 8;
    QTest::newRow("negative beam: beam 0")
        << bar << 3 << 2 << QPoint(40, 20) << QByteArray(1, char(-1)) << true << 8;
    QTest::newRow("only the first listed beam counts")
        << bar << 3 << 2 << QPoint(0, 0) << QByteArray("\x01\x00", 2) << true << 1;
    // The pixel is clamped, not the cell: column -100 / 20 + 1 = -4 becomes 0. Clamping the cell
    // first would leave beam 1 at pixel 1.
    QTest::newRow("cell left of and above the grid")
        << bar << 3 << 2 << QPoint(-100, -60) << beam1 << true << 0;
    QTest::newRow("cell right of the grid")
        << bar << 3 << 2 << QPoint(200, 0) << beam1 << true << 5;
    QTest::newRow("cell below the grid") << bar << 3 << 2 << QPoint(0, 400) << beam1 << true << 7;
    QTest::newRow("cell far off the grid")
        << bar << 3 << 2 << QPoint(2000000000, 2000000000) << beam1 << true << 11;
    // One beam per fixture: a pixel per cell, the member's grid index.
    QTest::newRow("single beam") << single << 3 << 2 << QPoint(20, 20) << beam1 << true << 4;
    QTest::newRow("single beam off the grid")
        << single << 3 << 2 << QPoint(100, 100) << QByteArray() << true << 5;
    QTest::newRow("single beam before the grid")
        << single << 3 << 2 << QPoint(-40, -20) << QByteArray() << true << 0;
    // The grid index comes from SortMembers, so before sorting the answer is 0 instead of 1 * 3 +
    // 1 = 4.
    QTest::newRow("single beam, not sorted yet")
        << single << 3 << 2 << QPoint(20, 20) << QByteArray() << false << 0;
}

void TestMatrixPixels::pixelIndex()
{
    QFETCH(QList<QPointF>, beams);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QPoint, cell);
    QFETCH(QByteArray, channelBeams);
    QFETCH(bool, sorted);
    QFETCH(int, expected);
    const auto profile = Make(QStringLiteral("R G B"), beams);
    Channel(*profile, 0)->SetBeams(channelBeams);
    CMatrix matrix(profile.get(), 1, columns, rows);
    const auto member = Patch(profile.get(), 0, 0);
    member->SetMatrixId(1);
    member->SetPosition(QPoint(cell.x(), cell.y()));
    matrix.AddMember(member.get());
    if (sorted)
        matrix.SortMembers();
    QCOMPARE(matrix.PixelIndex(0, Channel(*profile, 0)), expected);
    QVERIFY(expected < matrix.PixelWidth() * matrix.PixelHeight());
}

void TestMatrixPixels::noPixelToName()
{
    const auto profile = Make(QStringLiteral("R G B"), { { 0, 0 }, { 1, 0 } });
    const auto member = Patch(profile.get(), 0, 0);
    CMatrix matrix(profile.get(), 1, 2, 2);
    matrix.AddMember(member.get());
    matrix.SortMembers();
    QCOMPARE(matrix.PixelIndex(0, nullptr), 0);
    QCOMPARE(matrix.PixelIndex(1, nullptr), -1);
    QCOMPARE(matrix.PixelIndex(-1, nullptr), -1);

    // Without columns there is no picture, so even an existing member gives -1.
    CMatrix empty(profile.get(), 2, 0, 3);
    empty.AddMember(member.get());
    QCOMPARE(empty.PixelIndex(0, nullptr), -1);
}

BV_TEST_MAIN(TestMatrixPixels)
#include "tst_matrixpixels.moc"
