// Layout and hit test of the stand-alone buttons picture.

#include "common/bvtest.h"
#include "shows/sabuttonsgeometry.h"

class TestStandaloneButtons : public QObject
{
    Q_OBJECT

private slots:
    // At the page's 305 x 120 the block starts at x 12 and the name boxes tile the width.
    void geometryAtPageSize()
    {
        // The 300 px block is centred in 305, which leaves 2 px on the left. Each column is 60 px
        // wide with a 40 px button in its middle, so the first button starts at 2 + 10 = 12.
        const CSaButtonsGeometry geometry = SaButtonsGeometry(QRect(0, 0, 305, 120));
        for (int i = 0; i < CSaButtonsGeometry::ButtonCount; ++i) {
            const int column = i % 5;
            const int top = i < 5 ? 0 : 60;
            QCOMPARE(geometry.buttons[i], QRect(12 + 60 * column, top, 40, 40));
            // The outer boxes take up the spare pixels: column 0 starts at 0 instead of 2, and
            // column 4 ends at 304 instead of 301. The corners of a QRect are inclusive, so a box
            // of 20 rows ends at top + 59.
            const int left = column == 0 ? 0 : 2 + 60 * column;
            const int right = column == 4 ? 304 : 61 + 60 * column;
            QCOMPARE(geometry.nameBoxes[i], QRect(QPoint(left, top + 40), QPoint(right, top + 59)));
        }
        // Within a row, each box must begin right after the one before it, without gap or overlap.
        for (int row : { 0, 5 }) {
            for (int i = row; i < row + 4; ++i)
                QCOMPARE(geometry.nameBoxes[i].right() + 1, geometry.nameBoxes[i + 1].left());
        }
    }

    void hitTest_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("button");
        // The names count the buttons from 1, the results from 0. Button 1 covers x 12 to 51 and y
        // 0 to 39, both ends included, so x 52 is already a miss.
        QTest::newRow("top-left corner of 1") << QPoint(12, 0) << 0;
        QTest::newRow("bottom-right corner of 1") << QPoint(51, 39) << 0;
        QTest::newRow("between 1 and 2") << QPoint(52, 20) << -1;
        QTest::newRow("left edge of 2") << QPoint(72, 0) << 1;
        QTest::newRow("name box of 1") << QPoint(20, 45) << -1;
        QTest::newRow("between the rows") << QPoint(30, 59) << -1;
        QTest::newRow("top-left corner of 6") << QPoint(12, 60) << 5;
        QTest::newRow("bottom-right corner of 10") << QPoint(291, 99) << 9;
        QTest::newRow("right of 10") << QPoint(292, 99) << -1;
        QTest::newRow("left margin") << QPoint(0, 0) << -1;
        QTest::newRow("name box of 10") << QPoint(304, 119) << -1;
        QTest::newRow("outside") << QPoint(-5, 300) << -1;
    }
    void hitTest()
    {
        QFETCH(QPoint, point);
        QFETCH(int, button);
        QCOMPARE(SaButtonsGeometry(QRect(0, 0, 305, 120)).ButtonAt(point), button);
    }

    // A larger widget keeps the 300 x 120 block centred and stretches the outer name boxes to
    // its edges; any smaller size still gives ten 40 x 40 buttons.
    void otherSizes()
    {
        const CSaButtonsGeometry large = SaButtonsGeometry(QRect(0, 0, 405, 160));
        // The margins are (405 - 300) / 2 = 52 and (160 - 120) / 2 = 20; with the 10 px inside the
        // column, x becomes 62.
        QCOMPARE(large.buttons[0].topLeft(), QPoint(62, 20));
        QCOMPARE(large.buttons[9].bottomRight(), QPoint(62 + 279, 20 + 99));
        QCOMPARE(large.nameBoxes[5].left(), 0);
        QCOMPARE(large.nameBoxes[9].right(), 404);
        QCOMPARE(large.ButtonAt(QPoint(62 + 60, 20 + 60)), 6);
        // The sizes start at an empty rectangle and stay narrower than the block. The buttons must
        // neither shrink nor cover one another, or the centre of button 3 could report another
        // one.
        for (int width = 0; width <= 200; ++width) {
            const CSaButtonsGeometry small = SaButtonsGeometry(QRect(0, 0, width, width / 2));
            for (const QRect& button : small.buttons)
                QCOMPARE(button.size(), QSize(40, 40));
            QCOMPARE(small.ButtonAt(small.buttons[3].center()), 3);
        }
    }
};

BV_TEST_MAIN(TestStandaloneButtons)
#include "tst_standalonebuttons.moc"
