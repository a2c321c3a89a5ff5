/*
 * Drives the colour chooser, the gradient strip and the dimmer dialog with simulated mouse input,
 * then checks selection, signals, colours and painted pixels. Clicks are aimed through the
 * controls' own rectangles (BoxRect, BarRect, ValueBar), and two tests pin the box and bar
 * rectangles to literal numbers. The dialog test follows a colour from the strip to the wheel and
 * back into the dialog's two results. A slot ending in _data supplies the rows for the slot of the
 * same name, which runs once per row.
 */
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "controls/colorchooser.h"
#include "controls/colorcircle.h"
#include "controls/colordimmerdlg.h"
#include "controls/colorpicker.h"
#include "controls/gradientcolorctrl.h"

#include <QDialogButtonBox>
#include <QPushButton>

// Has no fields, so no test depends on what another left behind.
class TestColorChooser : public QObject
{
    Q_OBJECT

private slots:
    void chooserLaysOutItsBoxes()
    {
        CColorChooser chooser(8, 8);
        // Boxes repeat every 21 pixels: eight take 168, plus 5 of margin makes 173.
        QCOMPARE(chooser.size(), QSize(8 * 21 + 5, 33));
        // A QRect made from two points includes both, so x 5 to 20 is 16 pixels wide, which leaves
        // a gap of 5 before the next box.
        QCOMPARE(chooser.BoxRect(0), QRect(QPoint(5, 6), QPoint(20, 26)));
        QCOMPARE(chooser.BoxRect(7), QRect(QPoint(5 + 7 * 21, 6), QPoint(20 + 7 * 21, 26)));
        const CColorChooser::Rgbw white { 255, 255, 255, 0 };
        QVERIFY(chooser.SelectedColor() == white);
    }

    void setCountKeepsTheSelectionInside_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<int>("reports");
        // The count is held to the capacity of 8, and selection 5 still fits, so nothing is
        // reported.
        QTest::newRow("more than the capacity") << 5 << 20 << 8 << 5 << 0;
        // Box 5 is gone when two are left, so the selection falls back to box 0 and is reported
        // once.
        QTest::newRow("selection falls outside") << 5 << 2 << 2 << 0 << 1;
        QTest::newRow("selection stays") << 1 << 2 << 2 << 1 << 0;
        // Counts as 0. Selected() then says 0 although no box is shown, so a selection does not
        // prove that a box exists.
        QTest::newRow("negative count") << 1 << -3 << 0 << 0 << 1;
    }
    void setCountKeepsTheSelectionInside()
    {
        QFETCH(int, selected);
        QFETCH(int, count);
        QFETCH(int, shown);
        QFETCH(int, selectedAfter);
        QFETCH(int, reports);
        CColorChooser chooser(8, 8);
        QTest::mouseClick(&chooser, Qt::LeftButton, {}, chooser.BoxRect(selected).center());
        QCOMPARE(chooser.Selected(), selected);
        // Created after the click, so that only reports made by SetCount are counted.
        QSignalSpy spy(&chooser, &CColorChooser::selChanged);
        chooser.SetCount(count);
        QCOMPARE(chooser.Count(), shown);
        QCOMPARE(chooser.Selected(), selectedAfter);
        QCOMPARE(spy.count(), reports);
        if (reports)
            QCOMPARE(spy.at(0).at(0).toInt(), 0);
    }

    void chooserClicksAndColours()
    {
        CColorChooser chooser(10, 4);
        QSignalSpy spy(&chooser, &CColorChooser::selChanged);
        QTest::mouseClick(&chooser, Qt::LeftButton, {}, chooser.BoxRect(2).center());
        QTest::mouseClick(&chooser, Qt::LeftButton, {}, chooser.BoxRect(2).center());
        // Clicking the selected box reports it again; hidden boxes and gaps take no clicks.
        QCOMPARE(spy.count(), 2);
        // BoxRect also answers for a box beyond the count, here 6 of 4 shown, which gives the test
        // a place to click.
        QTest::mouseClick(&chooser, Qt::LeftButton, {}, chooser.BoxRect(6).center());
        // Level with the boxes but left of the first, which begins at x = 5.
        QTest::mouseClick(&chooser, Qt::LeftButton, {}, QPoint(2, 16));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(chooser.Selected(), 2);

        const unsigned char color[4] = { 10, 200, 30, 99 };
        // Changes the selected box, here 2, without emitting selChanged. The fourth value, 99, is
        // stored with the colour but does not alter the painted red, green and blue.
        chooser.SetColor(color);
        QCOMPARE(spy.count(), 2);
        const CColorChooser::Rgbw expected { 10, 200, 30, 99 };
        QVERIFY(chooser.SelectedColor() == expected);
        const QImage image = chooser.grab().toImage();
        QCOMPARE(image.pixelColor(chooser.BoxRect(2).center()), QColor(10, 200, 30));
        QCOMPARE(image.pixelColor(chooser.BoxRect(1).center()), QColor(255, 255, 255));
        // A hidden box is not painted.
        QVERIFY(image.pixelColor(chooser.BoxRect(6).center()) != QColor(255, 255, 255));
    }

    void gradientStripSelectsItsEnds()
    {
        CGradientColorCtrl strip(QColor(255, 0, 0), QColor(0, 0, 255));
        // At height 201 the strip is symmetrical: 10 pixels above box 1 and below box 0, and 4
        // between each box and the bar.
        strip.resize(41, 201);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        QCOMPARE(strip.BoxRect(1), QRect(QPoint(8, 10), QPoint(31, 33)));
        QCOMPARE(strip.BoxRect(0), QRect(QPoint(8, 167), QPoint(31, 190)));
        QCOMPARE(strip.BarRect(), QRect(QPoint(8, 38), QPoint(31, 162)));
        QSignalSpy spy(&strip, &CGradientColorCtrl::selChanged);
        // No report is expected for end 1, the end the dialog below also opens with. The chooser
        // above differs: it reports a repeated click.
        QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.BoxRect(1).center());
        QCOMPARE(spy.count(), 0);
        QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.BoxRect(0).center());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QColor>(), QColor(255, 0, 0));
        QCOMPARE(strip.Selected(), 0);
        // The bar only shows the blend; a click on it selects nothing.
        QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.BarRect().center());
        QCOMPARE(spy.count(), 1);
        // End 1 at the top of the bar, end 0 at its bottom.
        const QImage image = strip.grab().toImage();
        // Two pixels inside the corner the blend has already moved slightly towards the other end,
        // so the test asks for a nearly full value, not 255.
        QVERIFY(image.pixelColor(strip.BarRect().topLeft() + QPoint(2, 2)).blue() > 200);
        QVERIFY(image.pixelColor(strip.BarRect().bottomRight() - QPoint(2, 2)).red() > 200);
        QCOMPARE(image.pixelColor(strip.BoxRect(0).center()), QColor(255, 0, 0));
    }

    void dimmerDialogEditsTheSelectedEnd()
    {
        CColorDimmerDlg dialog(QColor(0, 0, 0), QColor(255, 128, 0), nullptr);
        QCOMPARE(dialog.size(), QSize(450, 274));
        QCOMPARE(dialog.windowTitle(), QString("Color Dimmer"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        CColorCircle* wheel = dialog.Picker()->Wheel();
        // The dialog opens with its second colour in the wheel.
        QCOMPARE(wheel->Rgb(), QColor(255, 128, 0));

        // Selecting the other end shows it without rewriting it.
        CGradientColorCtrl* strip = dialog.Strip();
        // Guards against a loop: the strip's report sets the wheel, and that must not come back as
        // an edit of either end.
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->BoxRect(0).center());
        QCOMPARE(wheel->Rgb(), QColor(0, 0, 0));
        QCOMPARE(dialog.FirstColor(), QColor(0, 0, 0));
        QCOMPARE(dialog.SecondColor(), QColor(255, 128, 0));

        // Straight up from the centre is a quarter turn, hue 90, halfway between yellow (60) and
        // green (120): green is full, red about half, blue 0.
        QTest::mouseClick(wheel, Qt::LeftButton, {}, wheel->Centre() + QPoint(0, -80));
        // A hue picked at level 0 comes at full level, not as black.
        QCOMPARE(dialog.FirstColor(), QColor(127, 255, 0));
        const QPoint barTop = wheel->ValueBar().topLeft() + QPoint(2, 0);
        // The top row of the bar is just below full level: 252 of 255, with red scaled down alike
        // from 127 to 126.
        QTest::mousePress(wheel, Qt::LeftButton, {}, barTop);
        QCOMPARE(dialog.FirstColor(), QColor(126, 252, 0));
        // Dragging 10 pixels past the top must hold the level at full, neither ignoring the move
        // nor going beyond 255.
        QTest::mouseMove(wheel, barTop - QPoint(0, 10));
        QTest::mouseRelease(wheel, Qt::LeftButton, {}, barTop - QPoint(0, 10));
        QCOMPARE(dialog.FirstColor(), QColor(127, 255, 0));
        // Edits at the first end must leave the second as it was given.
        QCOMPARE(dialog.SecondColor(), QColor(255, 128, 0));
    }

    void dimmerDialogAnswers_data()
    {
        QTest::addColumn<QDialogButtonBox::StandardButton>("button");
        QTest::addColumn<int>("result");
        // The cast matters: the column is declared as int, and a row's values must match the
        // column types exactly.
        QTest::newRow("ok") << QDialogButtonBox::Ok << int(QDialog::Accepted);
        QTest::newRow("cancel") << QDialogButtonBox::Cancel << int(QDialog::Rejected);
    }
    void dimmerDialogAnswers()
    {
        QFETCH(QDialogButtonBox::StandardButton, button);
        QFETCH(int, result);
        CColorDimmerDlg dialog(QColor(0, 0, 0), QColor(255, 255, 255), nullptr);
        // show() instead of exec() keeps control in the test, which can then press the button
        // itself and read result() straight afterwards.
        dialog.show();
        auto* box = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(box);
        box->button(button)->click();
        QCOMPARE(dialog.result(), result);
    }
};

// The moc include after this is needed because the Q_OBJECT class is defined in a source file, not
// a header.
BV_TEST_MAIN(TestColorChooser)
#include "tst_colorchooser.moc"
