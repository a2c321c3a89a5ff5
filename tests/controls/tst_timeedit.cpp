/*
 * Drives two time editors through their spin boxes: arrow keys or typed digits go into a box, and
 * the result is read both from the last timeChanged report and from GetTime. Three of the tests
 * are table-driven, with a _data slot filling the columns that the slot of the same name fetches.
 * Where the spy is created matters, since it counts reports from that moment on.
 */
#include "base/uitext.h"
#include "common/bvtest.h"
#include "controls/bvhouredit.h"
#include "controls/bvtimeedit.h"

#include <QSpinBox>

namespace {

// Steps a box with the arrow keys, as a user does.
void Step(QSpinBox* box, int steps)
{
    // The sign of steps picks the key and its size the number of presses, so -1 is one Key_Down
    // and 0 presses nothing.
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(box, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
}

}

class TestTimeEdit : public QObject
{
    Q_OBJECT

private slots:
    void boxesWrapWithoutCarrying_data()
    {
        QTest::addColumn<bool>("fullMinutes");
        QTest::addColumn<int>("box"); // 0 minutes, 1 seconds, 2 milliseconds
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QTime>("reported");
        // Without full minutes the box holds 0 to 42, so one step up from 42 lands on 0.
        QTest::newRow("minutes up from 42") << false << 0 << 42 << 1 << QTime(0, 0, 0, 0);
        QTest::newRow("minutes down from 0") << false << 0 << 0 << -1 << QTime(0, 42, 0, 0);
        QTest::newRow("full minutes reach 59") << true << 0 << 42 << 1 << QTime(0, 43, 0, 0);
        QTest::newRow("full minutes up from 59") << true << 0 << 59 << 1 << QTime(0, 0, 0, 0);
        QTest::newRow("seconds up from 59") << false << 1 << 59 << 1 << QTime(0, 0, 0, 0);
        // One step is 40 ms, so the 25 values run from 0 to 24 * 40 = 960, and the next step wraps
        // to 0 without adding a second.
        QTest::newRow("one tick up") << false << 2 << 0 << 1 << QTime(0, 0, 0, 40);
        QTest::newRow("ticks up to 960") << false << 2 << 880 << 2 << QTime(0, 0, 0, 960);
        QTest::newRow("ms up from 960") << false << 2 << 960 << 1 << QTime(0, 0, 0, 0);
        QTest::newRow("ms down from 0") << false << 2 << 0 << -1 << QTime(0, 0, 0, 960);
    }
    void boxesWrapWithoutCarrying()
    {
        QFETCH(bool, fullMinutes);
        QFETCH(int, box);
        QFETCH(int, start);
        QFETCH(int, steps);
        QFETCH(QTime, reported);
        CBVTimeEdit edit(nullptr, fullMinutes);
        QSpinBox* boxes[3] = { edit.MinutesBox(), edit.SecondsBox(), edit.MillisecondsBox() };
        // Set before the spy exists, so the report of the start value cannot pass for one caused
        // by the keys.
        boxes[box]->setValue(start);
        QSignalSpy spy(&edit, &CBVTimeEdit::timeChanged);
        Step(boxes[box], steps);
        QVERIFY(!spy.isEmpty());
        QCOMPARE(spy.last().at(0).toTime(), reported);
        QCOMPARE(edit.GetTime(), reported);
    }

    void typedMillisecondsSnapToTicks()
    {
        CBVTimeEdit edit(nullptr, true);
        edit.SetTime(QTime(0, 1, 2, 0));
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QSpinBox* ms = edit.MillisecondsBox();
        ms->setFocus();
        ms->selectAll();
        QSignalSpy spy(&edit, &CBVTimeEdit::timeChanged);
        QTest::keyClicks(ms, "45");
        // While 45 is being typed the report already carries the tick 40, but GetTime still reads
        // the raw 45; Return then settles the box on 40 and both agree.
        QCOMPARE(spy.last().at(0).toTime(), QTime(0, 1, 2, 40));
        QCOMPARE(edit.GetTime(), QTime(0, 1, 2, 45));
        QTest::keyClick(ms, Qt::Key_Return);
        QCOMPARE(ms->value(), 40);
        QCOMPARE(edit.GetTime(), QTime(0, 1, 2, 40));
        QCOMPARE(spy.last().at(0).toTime(), QTime(0, 1, 2, 40));
    }

    void setTimeReportsEachChangedBox_data()
    {
        QTest::addColumn<QTime>("from");
        QTest::addColumn<QTime>("to");
        QTest::addColumn<int>("reports");
        // Each box that changes sends its own report: minutes, seconds and milliseconds all move
        // here, which gives 3.
        QTest::newRow("all three change") << QTime(0, 0, 0) << QTime(0, 1, 2, 80) << 3;
        QTest::newRow("only seconds") << QTime(0, 1, 1, 80) << QTime(0, 1, 2, 80) << 1;
        QTest::newRow("nothing") << QTime(0, 1, 2, 80) << QTime(0, 1, 2, 80) << 0;
    }
    void setTimeReportsEachChangedBox()
    {
        QFETCH(QTime, from);
        QFETCH(QTime, to);
        QFETCH(int, reports);
        CBVTimeEdit edit;
        edit.SetTime(from);
        QSignalSpy spy(&edit, &CBVTimeEdit::timeChanged);
        edit.SetTime(to);
        QCOMPARE(spy.count(), reports);
        // With no report the spy is empty and last() would have no element to return.
        if (reports)
            QCOMPARE(spy.last().at(0).toTime(), to);
        QCOMPARE(edit.GetTime(), to);
    }

    void editorsShowTheirUnits()
    {
        // Fixed before the editors are built, so the expected suffixes do not depend on the
        // language in force.
        SetLanguage(LangEnglish);
        CBVTimeEdit edit;
        QCOMPARE(edit.MinutesBox()->suffix(), QString(" m"));
        QCOMPARE(edit.SecondsBox()->suffix(), QString(" s"));
        QCOMPARE(edit.MillisecondsBox()->suffix(), QString(" ms"));
        // As high as its text needs: an 18-px limit cut the digits at the system font.
        QVERIFY(
            edit.MillisecondsBox()->maximumHeight() >= edit.MillisecondsBox()->sizeHint().height());
        CBVHourEdit hours;
        QCOMPARE(hours.HoursBox()->suffix(), QString(" h"));
        QCOMPARE(hours.MinutesBox()->suffix(), QString(" m"));
    }

    void hourEditor_data()
    {
        QTest::addColumn<bool>("hoursBox");
        QTest::addColumn<QTime>("start");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QTime>("reported");
        QTest::newRow("hours up from 23") << true << QTime(23, 15) << 1 << QTime(0, 15);
        QTest::newRow("hours down from 0") << true << QTime(0, 15) << -1 << QTime(23, 15);
        // The hour stays 10 when the minutes wrap: this editor does not carry either.
        QTest::newRow("minutes up from 59") << false << QTime(10, 59) << 1 << QTime(10, 0);
    }
    void hourEditor()
    {
        QFETCH(bool, hoursBox);
        QFETCH(QTime, start);
        QFETCH(int, steps);
        QFETCH(QTime, reported);
        CBVHourEdit edit;
        // Here the spy comes before SetTime, because the report of the start time is checked as
        // well.
        QSignalSpy spy(&edit, &CBVHourEdit::timeChanged);
        edit.SetTime(start);
        QCOMPARE(edit.GetTime(), start);
        QCOMPARE(spy.last().at(0).toTime(), start);
        Step(hoursBox ? edit.HoursBox() : edit.MinutesBox(), steps);
        QCOMPARE(spy.last().at(0).toTime(), reported);
        QCOMPARE(edit.GetTime(), reported);
    }
};

BV_TEST_MAIN(TestTimeEdit)
#include "tst_timeedit.moc"
