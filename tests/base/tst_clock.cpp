/*
 * Checks that a manual clock behind Clock() moves by Sleep and Advance alone, in both its elapsed
 * and its wall time.
 */
#include "base/clock.h"
#include "common/bvtest.h"

class TestClock : public QObject
{
    Q_OBJECT

private slots:
    void manualClockMovesOnlyWhenTold()
    {
        CManualClock manual(QDateTime(QDate(2030, 6, 1), QTime(10, 0)));
        SetClock(&manual);
        QCOMPARE(Clock().ElapsedMs(), 0);
        Clock().Sleep(40);
        manual.Advance(2000);
        QCOMPARE(Clock().ElapsedMs(), 2040);
        QCOMPARE(Clock().Now(), QDateTime(QDate(2030, 6, 1), QTime(10, 0, 2, 40)));
        // manual lives on this stack, so it must be taken out before it goes.
        SetClock(nullptr);
        QVERIFY(&Clock() != &manual);
    }
};

BV_TEST_MAIN(TestClock)
#include "tst_clock.moc"
