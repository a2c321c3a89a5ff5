/*
 * Drives small widgets with synthetic mouse and wheel events and reads back their values, signals
 * and grabbed pixels. The slider tests follow a value from a press through the slider to the spin
 * box; the toggle tests set up a fake edited item that decides whether a click may act. The
 * painting tests compare single pixels with fixed colours, so their coordinates depend on the
 * sizes set just before. The class has no fields: each test builds its own widgets, and slots can
 * run in any order.
 */
#include "common/bvtest.h"
#include "controls/bvlistitemdelegate.h"
#include "controls/bvscrollarea.h"
#include "controls/bvslider.h"
#include "controls/presetmodectrl.h"
#include "controls/sliderctrl.h"
#include "controls/slidermodectrl.h"
#include "controls/titlewnd.h"
#include "fakeediteditem.h"

#include <QListWidget>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

class TestSmallControls : public QObject
{
    Q_OBJECT

private slots:
    // Both orientations run through the same steps, as the test body maps positions along the
    // slider's axis.
    void sliderJumpsToThePressAndFollows_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::newRow("horizontal") << Qt::Horizontal;
        QTest::newRow("vertical") << Qt::Vertical;
    }
    // A press must move the handle to the mouse and begin a drag at once. A plain slider would
    // take a page step, by default 10, which from 0 falls well short of the accepted 40 to 60.
    void sliderJumpsToThePressAndFollows()
    {
        QFETCH(Qt::Orientation, orientation);
        CBVSlider slider(orientation);
        slider.setRange(0, 100);
        slider.resize(orientation == Qt::Horizontal ? QSize(220, 24) : QSize(24, 220));
        slider.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slider));
        QSignalSpy moved(&slider, &QSlider::sliderMoved);
        // Along the slider's axis, from its start to its end; a vertical slider has its
        // minimum at the bottom.
        auto at = [&](double fraction) {
            // The slider is 220 pixels long, so 219 is its last pixel. The fraction 0.5 gives 109,
            // which becomes x = 109 when horizontal and y = 219 - 109 = 110 when vertical.
            const int along = int(fraction * 219);
            return orientation == Qt::Horizontal ? QPoint(along, 12) : QPoint(12, 219 - along);
        };
        QTest::mousePress(&slider, Qt::LeftButton, {}, at(0.5));
        // The range leaves room for the handle and groove margins of the style, so the middle need
        // not give exactly 50.
        QVERIFY2(slider.value() > 40 && slider.value() < 60, "a page step instead of a jump");
        QVERIFY(slider.isSliderDown());
        // The press itself counts as a move and reports the new value, so listeners need no
        // further mouse movement.
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).at(0).toInt(), slider.value());

        QTest::mouseMove(&slider, at(1.0));
        QCOMPARE(slider.value(), 100);
        QTest::mouseMove(&slider, at(0.0));
        QCOMPARE(slider.value(), 0);
        QCOMPARE(moved.last().at(0).toInt(), 0);
        // The release happens at the other end from the last move, so the value must follow the
        // release position before the drag ends.
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, at(1.0));
        QCOMPARE(slider.value(), 100);
        QVERIFY(!slider.isSliderDown());
    }

    // Slider and spin box forward their values to each other. The exchange ends by itself, because
    // setting a value that is already present emits nothing.
    void sliderControlKeepsSpinBoxAndSliderEqual()
    {
        CSliderCtrl control("Int.");
        QSignalSpy changed(&control, &CSliderCtrl::valueChanged);
        control.Slider()->setValue(128);
        QCOMPARE(control.SpinBox()->value(), 128);
        // The forwarded value makes the other box report too: twice, with the same value.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toInt(), 128);
        QCOMPARE(changed.at(1).at(0).toInt(), 128);

        changed.clear();
        control.SpinBox()->setValue(7);
        QCOMPARE(control.Slider()->value(), 7);
        QCOMPARE(changed.count(), 2);

        changed.clear();
        // Both boxes already show 7, so nothing is reported.
        control.SetValue(7);
        QCOMPARE(changed.count(), 0);
        // The new minimum lies above the current 7, so the value is raised to 10 and both boxes
        // take the new limits.
        control.SetRange(10, 100);
        QCOMPARE(control.SpinBox()->minimum(), 10);
        QCOMPARE(control.Slider()->maximum(), 100);
        QCOMPARE(control.Value(), 10);
        control.SetValue(100);
        QCOMPARE(control.Slider()->value(), 100);

        QWidget parent;
        // The child is on the heap because the parent widget deletes it.
        auto* child = new CSliderCtrl("Phi", &parent);
        QCOMPARE(child->parentWidget(), &parent);
        // The normal slider is 20 pixels wide; the wide form tested below is 40.
        QCOMPARE(child->Slider()->width(), 20);
    }

    // The grey frame takes the outermost pixels, so the gradient is sampled one pixel further in.
    // There it has already moved a little from its end colours, hence thresholds instead of exact
    // values.
    void sliderControlPaintsItsFrameAndGradient()
    {
        CSliderCtrl control { QString() };
        control.resize(48, 200);
        control.SetGradient(QColor(255, 0, 0), QColor(0, 0, 255));
        // 48 pixels, or wider where the font's value box needs it.
        const int right = control.width() - 1;
        QVERIFY(control.width() >= 48);
        const QImage image = control.grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), QColor(160, 160, 160));
        QCOMPARE(image.pixelColor(right, 199), QColor(160, 160, 160));
        // Start colour at the top-left, end colour at the bottom-right.
        QVERIFY(image.pixelColor(1, 1).red() > 240);
        QVERIFY(image.pixelColor(right - 1, 198).blue() > 240);
    }

    // Locates the groove through the style, then reads pixels relative to it, since its position
    // depends on the style in use.
    void wideSliderDrawsAFlatTrack()
    {
        CSliderCtrl control(QString(), true);
        control.resize(48, 220);
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        CBVSlider* slider = control.Slider();
        QCOMPARE(slider->width(), 40);
        // The option is filled by hand because QSlider keeps initStyleOption protected. It has to
        // describe the slider as it really is, or the groove rectangle would not match the grabbed
        // image.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = Qt::Vertical;
        option.minimum = 0;
        option.maximum = 255;
        // A vertical slider has its minimum at the bottom, which the style expresses as upside
        // down.
        option.upsideDown = true;
        option.subControls = QStyle::SC_All;
        const QRect groove = slider->style()->subControlRect(
            QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
        // The handle is at the bottom (value 0), so the top of the track shows.
        const int middle = (groove.left() + groove.right()) / 2;
        const QImage image = slider->grab().toImage();
        // Going inwards from the left the track shows 160 at eight pixels from the middle, 100 at
        // seven and 200 at the middle itself. The exact offsets fix the track's width as well as
        // its colours.
        QCOMPARE(image.pixelColor(middle, groove.top() + 4), QColor(200, 200, 200));
        QCOMPARE(image.pixelColor(middle - 8, groove.top() + 4), QColor(160, 160, 160));
        QCOMPARE(image.pixelColor(middle - 7, groove.top() + 4), QColor(100, 100, 100));
    }

    // A click acts when there is a current item, the document is not busy, the item is a program,
    // and it either has steps or is held. The rows break these conditions one at a time: the scene
    // is held and has 2 steps, yet must not react.
    void togglesActOnlyWhenTheProgramMayChange_data()
    {
        QTest::addColumn<bool>("hasItem");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("program");
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("acts");
        QTest::newRow("program with steps") << true << false << true << false << 2 << true;
        QTest::newRow("empty program, held") << true << false << true << true << 0 << true;
        QTest::newRow("empty program") << true << false << true << false << 0 << false;
        QTest::newRow("no current item") << false << false << true << false << 2 << false;
        QTest::newRow("busy document") << true << true << true << false << 2 << false;
        QTest::newRow("a scene") << true << false << false << true << 2 << false;
    }
    void togglesActOnlyWhenTheProgramMayChange()
    {
        QFETCH(bool, hasItem);
        QFETCH(bool, busy);
        QFETCH(bool, program);
        QFETCH(bool, held);
        QFETCH(int, steps);
        QFETCH(bool, acts);
        // The fake is not passed to either toggle, so its fields have to be set before the clicks
        // they govern.
        CFakeEditedItem item;
        item.hasItem = hasItem;
        item.busy = busy;
        item.program = program;
        item.held = held;
        item.steps = steps;

        CSliderModeCtrl sliderMode;
        QSignalSpy sliderSpy(&sliderMode, &CSliderModeCtrl::modeChanged);
        QTest::mouseClick(&sliderMode, Qt::LeftButton);
        // The slider toggle starts off, so its state after one click equals acts.
        QCOMPARE(sliderMode.State(), acts);
        QCOMPARE(sliderSpy.count(), acts ? 1 : 0);

        CPresetModeCtrl presetMode;
        QSignalSpy presetSpy(&presetMode, &CPresetModeCtrl::modeChanged);
        QTest::mouseClick(&presetMode, Qt::LeftButton);
        // The preset toggle counts the other way round: 0 is on and 1 is off, its starting state.
        QCOMPARE(presetMode.State(), acts ? 0 : 1);
        QCOMPARE(presetSpy.count(), acts ? 1 : 0);
    }

    // State 2 is mixed and is left by switching on; no click leads back to it. The signal carries
    // true for on, the opposite of what the state number suggests.
    void presetToggleStates_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("reported");
        QTest::newRow("on to off") << 0 << 1 << false;
        QTest::newRow("off to on") << 1 << 0 << true;
        QTest::newRow("mixed to on") << 2 << 0 << true;
    }
    void presetToggleStates()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(bool, reported);
        // The default fake has to permit changes, or the clicks below would do nothing.
        CFakeEditedItem item;
        CPresetModeCtrl toggle;
        toggle.SetState(before);
        // The spy is attached after SetState, so it counts only what the click emits.
        QSignalSpy spy(&toggle, &CPresetModeCtrl::modeChanged);
        QTest::mouseClick(&toggle, Qt::LeftButton);
        QCOMPARE(toggle.State(), after);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), reported);

        CSliderModeCtrl sliderToggle;
        QSignalSpy sliderSpy(&sliderToggle, &CSliderModeCtrl::modeChanged);
        QTest::mouseClick(&sliderToggle, Qt::LeftButton);
        QTest::mouseClick(&sliderToggle, Qt::LeftButton);
        QCOMPARE(sliderSpy.count(), 2);
        QCOMPARE(sliderSpy.at(0).at(0).toBool(), true);
        QCOMPARE(sliderSpy.at(1).at(0).toBool(), false);
    }

    // The preset toggle has a grey frame, so its gradient is compared at rows 1 and 13, inside
    // rows 0 and 14. The slider toggle must show its gradient right up to the edge: a frame of 160
    // at (0, 0) would fail the red check.
    void togglesPaintTheirFace()
    {
        CPresetModeCtrl toggle;
        toggle.resize(48, 15);
        QCOMPARE(toggle.height(), 15);
        const QImage image = toggle.grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), QColor(160, 160, 160));
        QCOMPARE(image.pixelColor(47, 14), QColor(160, 160, 160));
        QVERIFY(image.pixelColor(1, 1).blue() > image.pixelColor(1, 13).blue());

        CSliderModeCtrl sliderToggle;
        sliderToggle.resize(40, 15);
        sliderToggle.SetGradient(QColor(255, 0, 0), QColor(0, 0, 255));
        const QImage face = sliderToggle.grab().toImage();
        QVERIFY(face.pixelColor(0, 0).red() > 200);
        QVERIFY(face.pixelColor(0, 14).blue() > 200);
    }

    void titleBarPaintsBackgroundAndFrame()
    {
        CTitleWnd title("Devices");
        title.resize(120, 30);
        // The title bar keeps its height of 20 although 30 was asked for, which is why the last
        // pixel checked below is (119, 19).
        QCOMPARE(title.height(), 20);
        const QImage image = title.grab().toImage();
        QCOMPARE(image.pixelColor(2, 2), QColor(219, 219, 232));
        QCOMPARE(image.pixelColor(0, 0), QColor(160, 160, 160));
        QCOMPARE(image.pixelColor(119, 19), QColor(160, 160, 160));
    }

    // The plain area is the control case: it shows that the same event does scroll when nothing
    // holds it back.
    void scrollAreaLeavesTheWheelToItsParent_data()
    {
        QTest::addColumn<bool>("custom");
        QTest::newRow("plain area scrolls") << false;
        QTest::newRow("custom area does not") << true;
    }
    void scrollAreaLeavesTheWheelToItsParent()
    {
        QFETCH(bool, custom);
        QWidget parent;
        auto* layout = new QVBoxLayout(&parent);
        QScrollArea* area = custom ? new CBVScrollArea : new QScrollArea;
        layout->addWidget(area);
        auto* content = new QWidget;
        // The content is far taller than the 200 pixel window, so there is something to scroll.
        content->setMinimumSize(100, 2000);
        area->setWidget(content);
        parent.resize(200, 200);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        const QPointF inside(50, 50);
        // An angle delta of -120 is one wheel notch downwards. The direction matters: the bar
        // starts at 0, and a notch upwards would leave it there in both cases.
        QWheelEvent wheel(inside, area->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area->viewport(), &wheel);
        // An ignored event travels on to the parent when it comes from the window system.
        QCOMPARE(wheel.isAccepted(), !custom);
        QCOMPARE(area->verticalScrollBar()->value() > 0, !custom);
    }

    void listDelegateFramesTheSelectedItem()
    {
        QListWidget list;
        // The view does not take ownership of a delegate, so the list is also given as its parent.
        list.setItemDelegate(new CBVListItemDelegate(&list));
        list.addItem("first");
        list.addItem("second");
        list.resize(200, 120);
        list.setCurrentRow(1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QRect selected = list.visualItemRect(list.item(1));
        const QRect other = list.visualItemRect(list.item(0));
        // Item rectangles are in viewport coordinates; grabbing the list itself would shift them
        // by its frame.
        const QImage image = list.viewport()->grab().toImage();
        const int y = (selected.top() + selected.bottom()) / 2;
        QCOMPARE(image.pixelColor(selected.left() + 3, y), QColor(229, 121, 72));
        // The same spot in the unselected item must look different, which ties the colour to the
        // selection and not to the delegate in general.
        QVERIFY(image.pixelColor(other.left() + 3, (other.top() + other.bottom()) / 2)
            != QColor(229, 121, 72));
    }
};

BV_TEST_MAIN(TestSmallControls)
#include "tst_smallcontrols.moc"
