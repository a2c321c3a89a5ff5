/*
 * Checks that a pan/tilt window keeps its pad, sliders, toggles and preset slots at one position.
 * Pan and tilt are 16-bit values, each a coarse byte times 256 plus a fine byte, and posChanged
 * reports them in the order coarse pan, coarse tilt, fine pan, fine tilt. A typical test builds a
 * window, sets a start position silently, attaches a signal spy and acts through a slider, the
 * mouse or a preset; it then compares the reported bytes with what the pad and sliders show. The
 * shared settings object is handed to the window only where stored presets matter.
 */
#include "base/settings.h"
#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/widgetfit.h"
#include "controls/fakeediteditem.h"
#include "controls/presetmodectrl.h"
#include "controls/sliderctrl.h"
#include "effects/pantiltgrid.h"
#include "effects/pantiltwnd.h"
#include "effects/pospreset.h"

#include <QPushButton>
#include <QSignalSpy>

namespace {

using Bytes = QList<int>;

// Flattens one recorded posChanged emission into plain integers, keeping the signal's argument
// order, so that a single comparison covers all the bytes.
Bytes Reported(const QList<QVariant>& arguments)
{
    Bytes bytes;
    for (const QVariant& value : arguments)
        bytes << value.toInt();
    return bytes;
}

// Both points are in the pad's own coordinates. The press must come first and the release last, as
// the move is meant to arrive with the button down.
void Drag(QWidget* pad, QPoint from, QPoint to)
{
    QTest::mousePress(pad, Qt::LeftButton, Qt::NoModifier, from);
    // Built by hand so that the event says the left button is held: a move has no button of its
    // own (NoButton), and the held ones go in the next argument.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), pad->mapToGlobal(QPointF(to)), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pad, &move);
    QTest::mouseRelease(pad, Qt::LeftButton, Qt::NoModifier, to);
}

}

class TestPanTiltWnd : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so presets changed or loaded
    // by one test don't reach the next.
    void init() { m_settings = CSettings(); }

    void padMapping_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // The y axis points up: in the other rows y is 255 minus x, so 256 gives x 1 and y 254.
        // Value 0 is the exception and lands on 256, not 255.
        QTest::newRow("zero") << 0 << 0 << 256;
        QTest::newRow("largest") << 65535 << 255 << 0;
        // Both bytes at 127: 127 * 256 + 127 = 32639. One more than 32767, in the next row, moves
        // both pixels by one.
        QTest::newRow("centre bytes") << 32639 << 127 << 128;
        QTest::newRow("half") << 32768 << 128 << 127;
        QTest::newRow("one coarse step") << 256 << 1 << 254;
    }
    void padMapping()
    {
        QFETCH(int, value);
        QFETCH(int, x);
        QFETCH(int, y);
        QCOMPARE(PanTiltPad::XOfPan(value), x);
        QCOMPARE(PanTiltPad::YOfTilt(value), y);
        // Back from pixels: within one pixel's worth of values, clamped at the edges.
        QVERIFY(qAbs(PanTiltPad::PanOfX(x) - value) <= 256);
        QVERIFY(qAbs(PanTiltPad::TiltOfY(y) - value) <= 256);
    }

    void pixelsOffThePadAreClamped()
    {
        QCOMPARE(PanTiltPad::PanOfX(-20), 0);
        QCOMPARE(PanTiltPad::PanOfX(400), 65535);
        // The vertical axis is turned round, so a point above the pad clamps to the largest tilt
        // and one below it to 0.
        QCOMPARE(PanTiltPad::TiltOfY(-20), 65535);
        QCOMPARE(PanTiltPad::TiltOfY(400), 0);
    }

    void centerReportsTheCentreBytes()
    {
        CPanTiltWnd wnd(true, nullptr, nullptr);
        QSignalSpy spy(&wnd, &CPanTiltWnd::posChanged);
        QTest::mouseClick(wnd.CenterButton(), Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        // One click gives a single report with all four bytes, not one for each slider it moves.
        QCOMPARE(Reported(spy.first()), Bytes({ 127, 127, 127, 127 }));
        QCOMPARE(wnd.Pad()->Pan(), 32639);
        QCOMPARE(wnd.Pad()->Tilt(), 32639);
        QCOMPARE(wnd.PanFineControl()->Value(), 127);
    }

    void sliderSlots_data()
    {
        QTest::addColumn<int>("slider");
        QTest::addColumn<Bytes>("expected");
        // Start from pan 10/11 and tilt 20/21; each slider sets its own byte to 99.
        QTest::newRow("X") << 0 << Bytes { 99, 20, 11, 21 };
        // The fine pan slider is second here but its byte is third in the report: the sliders go
        // by axis, the report by coarse and then fine.
        QTest::newRow("µX") << 1 << Bytes { 10, 20, 99, 21 };
        QTest::newRow("Y") << 2 << Bytes { 10, 99, 11, 21 };
        QTest::newRow("µY") << 3 << Bytes { 10, 20, 11, 99 };
    }
    void sliderSlots()
    {
        QFETCH(int, slider);
        QFETCH(Bytes, expected);
        CPanTiltWnd wnd(true, nullptr, nullptr);
        // The last argument makes the call silent. It runs before the spy is attached, and four
        // different bytes make any swapped pair show.
        wnd.SetPosition(10, 20, 11, 21, true);
        QSignalSpy spy(&wnd, &CPanTiltWnd::posChanged);
        CSliderCtrl* controls[]
            = { wnd.PanControl(), wnd.PanFineControl(), wnd.TiltControl(), wnd.TiltFineControl() };
        controls[slider]->SetValue(99);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(Reported(spy.first()), expected);
        // The pad must agree with the report: for the first row pan is 99 * 256 + 11 = 25355.
        QCOMPARE(wnd.Pad()->Pan(), expected[0] * 256 + expected[2]);
        QCOMPARE(wnd.Pad()->Tilt(), expected[1] * 256 + expected[3]);
    }

    void silentPositionReportsNothing()
    {
        CPanTiltWnd wnd(false, nullptr, nullptr);
        QSignalSpy spy(&wnd, &CPanTiltWnd::posChanged);
        wnd.SetPosition(40, 50, 0, 0, true);
        QCOMPARE(spy.size(), 0);
        QCOMPARE(wnd.PanControl()->Value(), 40);
        QCOMPARE(wnd.TiltControl()->Value(), 50);
        QCOMPARE(wnd.Pad()->Pan(), 40 * 256);
        // The same call with the last argument false does report, which shows that the silence
        // above came from the flag.
        wnd.SetPosition(41, 50, 0, 0, false);
        QCOMPARE(spy.size(), 1);
    }

    void panToggleOffZeroesPanQuietly()
    {
        CPanTiltWnd wnd(true, nullptr, nullptr);
        wnd.SetPosition(100, 80, 5, 6, true);
        QSignalSpy positions(&wnd, &CPanTiltWnd::posChanged);
        QSignalSpy modes(&wnd, &CPanTiltWnd::modeChanged);
        // Switching pan off clears both pan bytes without a posChanged; modeChanged alone tells of
        // it, with 0 for pan and the new state. Tilt stays at 80 * 256 + 6 = 20486.
        wnd.OnPanModeChanged(false);
        QCOMPARE(positions.size(), 0);
        QCOMPARE(modes.size(), 1);
        QCOMPARE(modes.first().at(0).toInt(), 0);
        QCOMPARE(modes.first().at(1).toBool(), false);
        QCOMPARE(wnd.PanControl()->Value(), 0);
        QCOMPARE(wnd.PanFineControl()->Value(), 0);
        QCOMPARE(wnd.TiltControl()->Value(), 80);
        QCOMPARE(wnd.Pad()->Pan(), 0);
        QCOMPARE(wnd.Pad()->Tilt(), 80 * 256 + 6);
        wnd.OnTiltModeChanged(true);
        // Index 1 stands for tilt. Switching it on leaves its level alone, unlike switching pan
        // off.
        QCOMPARE(modes.last().at(0).toInt(), 1);
        QCOMPARE(wnd.TiltControl()->Value(), 80);
    }

    void valuesMakeTheTogglesActiveInAProgramWithSteps()
    {
        CFakeEditedItem item;
        CPanTiltWnd wnd(false, nullptr, nullptr);
        // Start states other than 0, and different from each other, so that a change to 0 can be
        // seen on both toggles.
        wnd.SetModes(1, 2);
        item.steps = 0;
        wnd.PanControl()->SetValue(30);
        QCOMPARE(wnd.PanMode()->State(), 1);
        item.steps = 3;
        // A new value, 31 after 30, so the slider really changes. Moving pan alone brings the tilt
        // toggle to 0 as well, once the item has steps.
        wnd.PanControl()->SetValue(31);
        QCOMPARE(wnd.PanMode()->State(), 0);
        QCOMPARE(wnd.TiltMode()->State(), 0);
        // Shown silently, the selection's levels change no toggle.
        wnd.SetModes(1, 1);
        wnd.SetPosition(1, 2, 0, 0, true);
        QCOMPARE(wnd.PanMode()->State(), 1);
    }

    void dragSendsCoarseBytesOnly()
    {
        CPanTiltWnd wnd(true, nullptr, nullptr);
        // Non-zero fine bytes to begin with, so that the zeros expected after the drag prove they
        // were cleared.
        wnd.SetPosition(0, 0, 77, 88, true);
        QSignalSpy spy(&wnd, &CPanTiltWnd::posChanged);
        Drag(wnd.Pad(), QPoint(10, 10), QPoint(200, 56));
        QVERIFY(!spy.isEmpty());
        // The drag may report several times, so only the last report is compared: it belongs to
        // the end point (200, 56).
        const Bytes last = Reported(spy.last());
        QCOMPARE(last, Bytes({ PanTiltPad::PanOfX(200) >> 8, PanTiltPad::TiltOfY(56) >> 8, 0, 0 }));
        QCOMPARE(wnd.PanFineControl()->Value(), 0);
        QCOMPARE(wnd.Pad()->Pan(), last[0] * 256);
    }

    void aClickAimsWithoutADrag_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("aims");
        QTest::newRow("left button") << int(Qt::LeftButton) << true;
        QTest::newRow("right button") << int(Qt::RightButton) << false;
    }
    void aClickAimsWithoutADrag()
    {
        QFETCH(int, button);
        QFETCH(bool, aims);
        CPanTiltWnd wnd(false, nullptr, nullptr);
        QSignalSpy spy(&wnd, &CPanTiltWnd::posChanged);
        // Press and release at one point with no move between them, so the aim has to come from
        // the click itself.
        QTest::mouseClick(wnd.Pad(), Qt::MouseButton(button), Qt::NoModifier, QPoint(100, 100));
        if (!aims) {
            QCOMPARE(spy.size(), 0);
            QCOMPARE(wnd.Pad()->Pan(), 0);
            return;
        }
        QCOMPARE(spy.size(), 1);
        const Bytes reported = Reported(spy.last());
        QCOMPARE(
            reported, Bytes({ PanTiltPad::PanOfX(100) >> 8, PanTiltPad::TiltOfY(100) >> 8, 0, 0 }));
        QCOMPARE(wnd.Pad()->Pan(), reported[0] * 256);
        QCOMPARE(wnd.Pad()->Tilt(), reported[1] * 256);
    }

    void presetLayout()
    {
        // The tooltip is checked by its English words, so the language is set before the window is
        // built.
        SetLanguage(LangEnglish);
        CPanTiltWnd wnd(false, nullptr, nullptr);
        CPosPreset* presets = wnd.Presets();
        // Ten slots of 20 pixels at a pitch of 25: the last starts at 5 + 25 * 9 = 230 and ends 5
        // pixels short of the width of 255.
        presets->resize(255, 22);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(presets->SlotRect(i), QRect(5 + 25 * i, 1, 20, 20));
        // Storing is a right-click: the tooltip says so.
        QVERIFY(presets->toolTip().contains("Right-click"));
    }

    void freshSettingsGiveCentredPositions()
    {
        // The default preset is 32767, or bytes 127 and 255, which differs from the 32639 that the
        // centre button sets.
        CPanTiltWnd wnd(false, nullptr, nullptr, nullptr, &m_settings);
        QCOMPARE(wnd.Presets()->Count(), 10);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(wnd.Presets()->Slot(i), QPoint(32767, 32767));
    }

    void storedPositionsComeFromTheSettingsFile()
    {
        QFile file(QDir::current().filePath("Brivane.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Pan and tilt are parted by a semicolon, slots by a bar. 70000 is over the 16-bit range
        // and is cut to 65535; slots the line leaves out keep the default.
        file.write("PosPresets=70000;100|258;513\n");
        file.close();
        m_settings.filePath = file.fileName();
        m_settings.Load();
        CPanTiltWnd wnd(false, nullptr, nullptr, nullptr, &m_settings);
        QCOMPARE(wnd.Presets()->Slot(0), QPoint(65535, 100));
        QCOMPARE(wnd.Presets()->Slot(1), QPoint(258, 513));
        QCOMPARE(wnd.Presets()->Slot(2), QPoint(32767, 32767));
        // The 8-bit palette reports the low bytes too.
        QSignalSpy spy(&wnd, &CPanTiltWnd::posChanged);
        QTest::mouseClick(
            wnd.Presets(), Qt::LeftButton, Qt::NoModifier, wnd.Presets()->SlotRect(1).center());
        QCOMPARE(spy.size(), 1);
        // Pan 258 is 1 * 256 + 2 and tilt 513 is 2 * 256 + 1, so coarse pan, coarse tilt, fine
        // pan, fine tilt read 1, 2, 2, 1.
        QCOMPARE(Reported(spy.first()), Bytes({ 1, 2, 2, 1 }));
        QCOMPARE(wnd.Pad()->Pan(), 258);
    }

    void savingAPositionStoresItInTheSettings()
    {
        CPanTiltWnd wnd(true, nullptr, nullptr, nullptr, &m_settings);
        wnd.SetPosition(200, 10, 3, 4, true);
        // Takes the position the window shows now, 200 * 256 + 3 = 51203 and 10 * 256 + 4 = 2564,
        // and puts it in both the slot and the settings.
        wnd.Presets()->SavePosition(9);
        QCOMPARE(wnd.Presets()->Slot(9), QPoint(200 * 256 + 3, 10 * 256 + 4));
        QCOMPARE(m_settings.positionPresets[9], QPoint(200 * 256 + 3, 10 * 256 + 4));
        wnd.Presets()->SavePosition(10); // no such slot
        m_settings.positionPresets[0] = QPoint(1, 2);
        // Brings a change made directly in the settings into the slots.
        wnd.LoadPosPresets();
        QCOMPARE(wnd.Presets()->Slot(0), QPoint(1, 2));
    }

    void withoutSettingsNothingIsKept()
    {
        m_settings.positionPresets[0] = QPoint(1, 2);
        // No settings pointer is passed, so slots start at (0, 0) instead of the centred default,
        // and the value put in m_settings must not show up.
        CPanTiltWnd wnd(false, nullptr, nullptr);
        QCOMPARE(wnd.Presets()->Slot(0), QPoint(0, 0));
        wnd.SetPosition(200, 10, 0, 0, true);
        wnd.Presets()->SavePosition(0);
        QCOMPARE(wnd.Presets()->Slot(0), QPoint(200 * 256, 10 * 256));
        // With no settings to read from, reloading leaves the saved slot as it was.
        wnd.LoadPosPresets();
        QCOMPARE(wnd.Presets()->Slot(0), QPoint(200 * 256, 10 * 256));
        QCOMPARE(m_settings.positionPresets[0], QPoint(1, 2));
    }

    void modesAndSliderHeights()
    {
        CPanTiltWnd eight(false, nullptr, nullptr);
        // isHidden() tells the widget's own state, even before the window is shown; isVisible()
        // would be false until then in both cases.
        QVERIFY(eight.PanMode()->isHidden());
        QCOMPARE(eight.PanControl()->height(), 256);
        eight.ShowModes();
        QVERIFY(!eight.PanMode()->isHidden());
        // Showing the toggles takes 17 pixels from the slider: 256 becomes 239.
        QCOMPARE(eight.PanControl()->maximumHeight(), 239);
        CPanTiltWnd sixteen(true, nullptr, nullptr);
        QCOMPARE(sixteen.PanFineControl()->maximumHeight(), 127);
        sixteen.ShowModes();
        QCOMPARE(sixteen.PanControl()->maximumHeight(), 119);
        QCOMPARE(sixteen.TiltFineControl()->maximumHeight(), 118);
        // The set width where the pad and the sliders fit in it; as wide as they need where
        // the font makes the sliders' boxes wider, so that the right-hand ones are not cut.
        for (CPanTiltWnd* wnd : { &eight, &sixteen }) {
            QCOMPARE(wnd->width(), std::max(372, wnd->layout()->totalMinimumSize().width()));
            wnd->show();
            QVERIFY(QTest::qWaitForWindowExposed(wnd));
            const QStringList clipped = WidgetFit::Clipped(wnd);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
        }
    }

private:
    // Outlives the windows given its address, as those are locals of the test functions.
    CSettings m_settings;
};

BV_TEST_MAIN(TestPanTiltWnd)
#include "tst_pantiltwnd.moc"
