/*
 * Tests the small picture-based controls: universe selector, two direction pads and the DIP switch
 * block. Clicks go to exact pixels on both sides of the hit areas' borders, and the outcome is
 * read from the control's value, its signals and its grabbed picture. The coordinates depend on
 * the sizes of the pictures in the resources, so those are checked as well. A direction of -1 in a
 * table means that the click hits nothing.
 */
#include "common/bvtest.h"
#include "controls/dipswitchctrl.h"
#include "controls/directionctrl.h"
#include "controls/fulldirectionctrl.h"
#include "controls/seluniversectrl.h"
#include "controls/themepalette.h"

namespace {

// The switches as the picture shows them: a black block up (on) or down (off) in each slot.
QList<int> SwitchesShown(CDipSwitchCtrl& dip)
{
    // Reads the state from the painted picture rather than the control's getters, so drawing and
    // encoding are tested together.
    const QImage image = dip.grab().toImage();
    QList<int> on;
    for (int i = 0; i < 10; ++i) {
        // Slots start at x = 16 and are 7 pixels apart; adding 3 samples the middle column, from
        // 19 for the first to 82 for the tenth.
        const int x = 16 + 7 * i + 3;
        const bool up = image.pixelColor(x, 7) == Qt::black;
        const bool down = image.pixelColor(x, 14) == Qt::black;
        // Returning a list with -1 makes the caller's comparison fail, because no switch has that
        // number.
        if (up == down)
            return { -1 }; // neither or both: a broken picture
        // Switches are numbered from 1, as on the block, while the loop counts from 0.
        if (up)
            on << i + 1;
    }
    return on;
}

}

class TestPickers : public QObject
{
    Q_OBJECT

private slots:
    // The controls address these pictures by pixel, so a replacement of another size would shift
    // what is shown against what is hit.
    void picturesHaveTheirSizes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        const QString images = ":/BVProject/Images/";
        QTest::newRow("wheel") << images + "ColorPicker/ColorPicker.png" << QSize(160, 160);
        QTest::newRow("large wheel")
            << images + "ColorPicker/ColorPickerWide.png" << QSize(240, 240);
        QTest::newRow("slider handle") << images + "Icons/SliderCursor.png" << QSize(40, 16);
        QTest::newRow("connector") << images + "Icons/XLR.png" << QSize(32, 32);
        QTest::newRow("save") << images + "Icons/Save.png" << QSize(32, 32);
        QTest::newRow("dip block") << images + "DipSwitch/DipSwitch.png" << QSize(88, 32);
        QTest::newRow("9 bit") << images + "DipSwitch/9Bit.png" << QSize(30, 32);
        QTest::newRow("10 bit") << images + "DipSwitch/10Bit.png" << QSize(30, 32);
        // The first five names belong to the simple pad, the nine starting with Full to the pad
        // with diagonals.
        for (const char* name : { "Center", "Left", "Right", "Up", "Down", "FullCenter", "FullLeft",
                 "FullLeftUp", "FullUp", "FullRightUp", "FullRight", "FullRightDown", "FullDown",
                 "FullLeftDown" }) {
            QTest::newRow(name) << images + "Directions/" + name + ".png" << QSize(100, 100);
        }
    }
    void picturesHaveTheirSizes()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        // A picture missing from the resources loads as a null image of size 0 by 0, so a wrong
        // path fails here too.
        QCOMPARE(QImage(path).size(), size);
    }

    void universeSelector()
    {
        // Ten rows of 22 pixels make the minimum height of 220; the height of 240 set below leaves
        // 20 pixels under the last row for the click that must miss.
        CSelUniverseCtrl selector(10);
        // An unusual colour, so the pixel check under the rows shows that the background comes
        // from the palette.
        selector.setPalette(ThemePalette(QColor(10, 20, 30)));
        selector.resize(50, 240);
        QCOMPARE(selector.width(), 50);
        QCOMPARE(selector.minimumHeight(), 220);
        QCOMPARE(selector.RowRect(3), QRect(0, 66, 50, 22));
        QSignalSpy spy(&selector, &CSelUniverseCtrl::universeChanged);
        QTest::mouseClick(&selector, Qt::LeftButton, {}, QPoint(25, 10));
        QCOMPARE(spy.count(), 0); // row 0 is already selected
        // y = 203 lies in row 9, which spans 198 to 219. The signal carries this index, counted
        // from 0.
        QTest::mouseClick(&selector, Qt::LeftButton, {}, QPoint(25, 22 * 9 + 5));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 9);
        QTest::mouseClick(&selector, Qt::LeftButton, {}, QPoint(25, 230)); // below the rows
        // The click at y = 230 is past the last row: it must neither clear the selection nor clamp
        // to a row.
        QCOMPARE(selector.Selected(), 9);
        const QImage image = selector.grab().toImage();
        // Row 9 has the highlight at its corner, and row 0, selected at the start, must have lost
        // it.
        QCOMPARE(image.pixelColor(0, 22 * 9), QColor(229, 121, 72));
        QCOMPARE(image.pixelColor(0, 0), QColor(160, 160, 160));
        QCOMPARE(image.pixelColor(20, 235), QColor(10, 20, 30));
    }

    // The centre covers 36 to 63 both ways, and the arms reach out to 12 and 87, with 11 and 88
    // already outside. The vertical arms are a little wider than the centre, so x = 34, 35 and 65
    // still hit them.
    void directionHits_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("direction");
        QTest::newRow("centre, top-left") << QPoint(36, 36) << int(DirCenter);
        QTest::newRow("centre, bottom-right") << QPoint(63, 63) << int(DirCenter);
        QTest::newRow("left arm") << QPoint(12, 63) << int(DirLeft);
        QTest::newRow("left of the arm") << QPoint(11, 50) << -1;
        QTest::newRow("right arm") << QPoint(87, 36) << int(DirRight);
        QTest::newRow("up arm corner") << QPoint(35, 35) << int(DirUp);
        QTest::newRow("up arm top") << QPoint(65, 12) << int(DirUp);
        QTest::newRow("down arm") << QPoint(34, 87) << int(DirDown);
        QTest::newRow("below") << QPoint(50, 88) << -1;
        QTest::newRow("corner") << QPoint(20, 20) << -1;
    }
    void directionHits()
    {
        QFETCH(QPoint, point);
        QFETCH(int, direction);
        // Starts from a direction other than the expected one, so that a hit has to change the
        // value and send a signal.
        const eDirection initial = direction == DirCenter ? DirLeft : DirCenter;
        CDirectionCtrl control(initial);
        QCOMPARE(control.size(), QSize(100, 100));
        QSignalSpy spy(&control, &CDirectionCtrl::dirChanged);
        QTest::mouseClick(&control, Qt::LeftButton, {}, point);
        // A miss must leave the starting direction in place and send nothing.
        QCOMPARE(control.Direction(), direction < 0 ? int(initial) : direction);
        QCOMPARE(spy.count(), direction < 0 ? 0 : 1);
        if (direction >= 0) {
            QCOMPARE(int(spy.at(0).at(0).value<eDirection>()), direction);
            // Clicking the direction already chosen is not a change, so the count must stay at 1.
            QTest::mouseClick(&control, Qt::LeftButton, {}, point);
            QCOMPARE(spy.count(), 1); // the current direction again
        }
    }

    // The arms take precedence where they overlap the corner squares: (45, 30) is up and (39, 45)
    // is left. Past the end of the down arm the square shows through, so (45, 90) is left-down.
    // Hits run from 12 to 97; the rows at 11 and 98 must miss.
    void fullDirectionHits_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("direction");
        QTest::newRow("centre") << QPoint(50, 50) << int(FullCenter);
        QTest::newRow("centre corner") << QPoint(59, 59) << int(FullCenter);
        QTest::newRow("up arm over the corner square") << QPoint(45, 30) << int(FullUp);
        QTest::newRow("left-up square") << QPoint(20, 20) << int(FullLeftUp);
        QTest::newRow("left arm over the square") << QPoint(39, 45) << int(FullLeft);
        QTest::newRow("right arm") << QPoint(60, 40) << int(FullRight);
        QTest::newRow("down arm") << QPoint(59, 87) << int(FullDown);
        QTest::newRow("below the down arm") << QPoint(45, 90) << int(FullLeftDown);
        QTest::newRow("left-down square") << QPoint(12, 97) << int(FullLeftDown);
        QTest::newRow("right-up square") << QPoint(97, 12) << int(FullRightUp);
        QTest::newRow("right-down square") << QPoint(97, 97) << int(FullRightDown);
        QTest::newRow("outside") << QPoint(98, 98) << -1;
        QTest::newRow("edge") << QPoint(11, 11) << -1;
    }
    void fullDirectionHits()
    {
        QFETCH(QPoint, point);
        QFETCH(int, direction);
        // Differs from the expected direction, so a hit is a real change; for a miss it is the
        // value that must remain.
        const eFullDirection initial = direction == FullCenter ? FullLeft : FullCenter;
        CFullDirectionCtrl control(initial);
        QSignalSpy spy(&control, &CFullDirectionCtrl::dirChanged);
        QTest::mouseClick(&control, Qt::LeftButton, {}, point);
        QCOMPARE(control.Direction(), direction < 0 ? int(initial) : direction);
        QCOMPARE(spy.count(), direction < 0 ? 0 : 1);
        if (direction >= 0)
            QCOMPARE(int(spy.at(0).at(0).value<eFullDirection>()), direction);
    }

    // Each row names one pixel that must have the highlight colour and one in another cell that
    // must not, so lighting the whole pad would fail.
    void pictureShowsTheChosenDirection_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QPoint>("inChosenCell");
        QTest::addColumn<QPoint>("inOtherCell");
        QTest::newRow("up") << int(FullUp) << QPoint(43, 15) << QPoint(15, 43);
        QTest::newRow("left-down") << int(FullLeftDown) << QPoint(15, 63) << QPoint(63, 15);
        QTest::newRow("out of range shows the centre") << 42 << QPoint(43, 43) << QPoint(43, 15);
    }
    void pictureShowsTheChosenDirection()
    {
        QFETCH(int, direction);
        QFETCH(QPoint, inChosenCell);
        QFETCH(QPoint, inOtherCell);
        CFullDirectionCtrl control(FullCenter);
        // Takes a plain int, so a number outside the enum can arrive; 42 must show the centre.
        control.SetDirection(direction);
        const QImage image = control.grab().toImage();
        QCOMPARE(image.pixelColor(inChosenCell), QColor(229, 121, 72));
        QVERIFY(image.pixelColor(inOtherCell) != QColor(229, 121, 72));
    }

    // Switch n stands for bit n - 1. In 10-bit form the address itself is shown: 300 = 256 + 32 +
    // 8 + 4 gives switches 9, 6, 4 and 3. In 9-bit form it is the address minus 1, so 512 becomes
    // 511 with all nine on, and 1 becomes 0 with none. Address 0 must show none as well and not
    // wrap below zero.
    void dipSwitchShowsTheAddress_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<bool>("nineBit");
        QTest::addColumn<QList<int>>("on");
        QTest::newRow("0, 10-bit") << 0 << false << QList<int> {};
        QTest::newRow("0, 9-bit") << 0 << true << QList<int> {};
        QTest::newRow("1, 10-bit") << 1 << false << QList<int> { 1 };
        QTest::newRow("1, 9-bit") << 1 << true << QList<int> {};
        QTest::newRow("512, 10-bit") << 512 << false << QList<int> { 10 };
        QTest::newRow("512, 9-bit") << 512 << true << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
        QTest::newRow("513 ignored, 10-bit") << 513 << false << QList<int> { 1, 2, 3 };
        QTest::newRow("513 ignored, 9-bit") << 513 << true << QList<int> { 2, 3 };
        QTest::newRow("300, 10-bit") << 300 << false << QList<int> { 3, 4, 6, 9 };
    }
    void dipSwitchShowsTheAddress()
    {
        QFETCH(int, address);
        QFETCH(bool, nineBit);
        QFETCH(QList<int>, on);
        CDipSwitchCtrl dip;
        // The 88 pixels of the block plus the 30 of the label beside it.
        QCOMPARE(dip.size(), QSize(118, 32));
        // A valid address to fall back on: when 513 is refused, 7 must remain, shown as switches
        // 1, 2, 3 or, as 6 in 9-bit form, as 2, 3.
        dip.SetAddress(7);
        dip.SetNineBit(nineBit);
        dip.SetAddress(static_cast<unsigned short>(address));
        QCOMPARE(SwitchesShown(dip), on);
    }

    // x = 100 lies on the label, to the right of the 88-pixel block. Its halves meet between y =
    // 15 and 16; presses below the label or on the switches must change nothing.
    void dipLabelPicksTheEncoding_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<bool>("nineBit");
        QTest::newRow("lower half sets 9-bit") << QPoint(100, 16) << true;
        QTest::newRow("upper half clears it") << QPoint(100, 15) << false;
        QTest::newRow("below the label") << QPoint(100, 30) << true;
        QTest::newRow("on the switches") << QPoint(40, 10) << true;
    }
    void dipLabelPicksTheEncoding()
    {
        QFETCH(QPoint, press);
        QFETCH(bool, nineBit);
        CDipSwitchCtrl dip;
        // Starts in 9-bit form, which is why the presses that must be ignored expect true.
        dip.SetNineBit(true);
        // Address 2 looks different in the two forms: 2 - 1 = 1 is switch 1 in 9-bit form, and 2
        // is switch 2 in 10-bit form. The last check thus shows that the picture followed the
        // press.
        dip.SetAddress(2);
        QTest::mouseClick(&dip, Qt::LeftButton, {}, press);
        QCOMPARE(dip.NineBit(), nineBit);
        QCOMPARE(SwitchesShown(dip), nineBit ? QList<int> { 1 } : QList<int> { 2 });
    }
};

BV_TEST_MAIN(TestPickers)
#include "tst_pickers.moc"
