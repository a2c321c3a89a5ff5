// The gradient strip offscreen: the ruler's scale and labels per total time, the time texts,
// and the pegs under the mouse (selection, drags between close neighbours, insertion by a
// double click, removal).

#include "common/bvtest.h"
#include "effects/gradientctrl.h"
#include "effects/gradienteffect.h"

#include <QResizeEvent>
#include <QSignalSpy>

namespace {

// 500 pixels from position 0 to position 1: the band runs from x 10 to x 509.
constexpr int StripWidth = 520;

// A laid-out strip loaded with a gradient, with helpers that read it back and send it mouse
// events. Mouse x values are widget pixels: x = 10 + position * 500, so a peg at 0.5 is reached at
// x 260.
struct CStrip
{
    explicit CStrip(const QList<double>& positions = { 0.0, 1.0 }, int totalTime = 10000)
    {
        CGradientEffect effect(1, false, false, false, totalTime);
        effect.positions = positions;
        // Positions and pegs are parallel lists, so the pegs are rebuilt with one colour per
        // position; the red part tells them apart, peg 2 getting 20.
        effect.pegs.clear();
        for (int i = 0; i < positions.size(); ++i)
            effect.pegs << MakeRgbw(i * 10, 0, 0, 0);
        // A widget that was never shown gets its resize event only when it appears, so the event
        // has to be sent by hand before the strip is measured or clicked.
        strip.resize(StripWidth, 90);
        QResizeEvent resize(strip.size(), QSize()); // laid out as when shown
        QCoreApplication::sendEvent(&strip, &resize);
        strip.SetGradient(effect);
    }
    QList<double> Positions() const
    {
        QList<double> positions;
        for (int i = 0; i < strip.PegCount(); ++i)
            positions << strip.PegPosition(i);
        return positions;
    }
    QStringList Labels() const
    {
        QStringList labels;
        for (const CGradientCtrl::CRulerMark& mark : strip.RulerMarks())
            labels << mark.label;
        return labels;
    }
    // A drag is Press, Move and Release in that order. Only x varies, as all of them act at the
    // same height in the peg band.
    void Press(int x) { QTest::mousePress(&strip, Qt::LeftButton, {}, QPoint(x, PegY())); }
    void Move(int x) { QTest::mouseMove(&strip, QPoint(x, PegY())); }
    void Release(int x) { QTest::mouseRelease(&strip, Qt::LeftButton, {}, QPoint(x, PegY())); }
    void DoubleClick(int x) { QTest::mouseDClick(&strip, Qt::LeftButton, {}, QPoint(x, PegY())); }
    // Taken from the band itself, so the events still hit it if the layout moves; bottom() is the
    // band's last row.
    int PegY() const { return strip.PegBand().bottom() - 5; }

    CGradientCtrl strip;
};

// The invariant that drags and insertions have to keep: sorted positions with the ends at exactly
// 0 and 1. The list must not be empty, as first() and last() need an element.
bool NeverDecreasing(const QList<double>& positions)
{
    for (int i = 1; i < positions.size(); ++i) {
        // Equal neighbours pass, because a double click at 0.5 may put a second peg on the
        // position of the first.
        if (positions[i] < positions[i - 1])
            return false;
    }
    return positions.first() == 0.0 && positions.last() == 1.0;
}

}

class TestGradientCtrl : public QObject
{
    Q_OBJECT

private slots:
    // Total time and major interval are in milliseconds. The rows at 4999 and 5000 pin the switch
    // from marks every 200 ms to every 400 ms. Intervals of one minute and one hour are cut in 6,
    // giving minor marks every 10 s or 10 min; the others are cut in 5.
    void scalePerTotalTime_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("subdivisions");
        QTest::newRow("1 ms") << 1 << 200 << 5;
        QTest::newRow("4.999 s") << 4999 << 200 << 5;
        QTest::newRow("5 s") << 5000 << 400 << 5;
        QTest::newRow("8 s") << 8000 << 400 << 5;
        QTest::newRow("10 s") << 10000 << 1000 << 5;
        QTest::newRow("20 s") << 20000 << 5000 << 5;
        QTest::newRow("1 min") << 60000 << 5000 << 5;
        QTest::newRow("2 min") << 120000 << 15000 << 5;
        QTest::newRow("6 min") << 360000 << 60000 << 6;
        QTest::newRow("20 min") << 1200000 << 300000 << 5;
        QTest::newRow("59:59.960") << 3599960 << 300000 << 5;
        QTest::newRow("2 h") << 7200000 << 900000 << 5;
        QTest::newRow("6 h") << 21600000 << 3600000 << 6;
        // The largest total, about 596 hours, still uses marks an hour apart, although they then
        // lie only about 0.84 pixels from each other.
        QTest::newRow("longest") << INT_MAX << 3600000 << 6;
    }
    void scalePerTotalTime()
    {
        QFETCH(int, total);
        QFETCH(int, major);
        QFETCH(int, subdivisions);
        CStrip s({ 0.0, 1.0 }, total);
        QCOMPARE(s.strip.MajorInterval(), major);
        QCOMPARE(s.strip.Subdivisions(), subdivisions);
        // The ruler is 500 pixels wide; the product is taken without overflow.
        QCOMPARE(s.strip.MajorSpacing(), float(double(500LL * major) / double(total)));
        // With 10 s in total, major marks are 500 * 1000 / 10000 = 50 pixels apart and minor ones
        // 50 / 5 = 10.
        QCOMPARE(s.strip.MinorSpacing(), s.strip.MajorSpacing() / float(subdivisions));
    }

    // Parts that are zero are left out, even in the middle: 3605 s reads "1h 5s" without minutes.
    // Only a time of zero keeps its seconds, as "0s".
    void timeLabels_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << 0 << "0s";
        QTest::newRow("5") << 5 << "5s";
        QTest::newRow("60") << 60 << "1m";
        QTest::newRow("65") << 65 << "1m 5s";
        QTest::newRow("3600") << 3600 << "1h";
        QTest::newRow("3605") << 3605 << "1h 5s";
        QTest::newRow("3660") << 3660 << "1h 1m";
        QTest::newRow("3725") << 3725 << "1h 2m 5s";
        QTest::newRow("36000") << 36000 << "10h";
    }
    void timeLabels()
    {
        QFETCH(int, seconds);
        QFETCH(QString, label);
        QCOMPARE(CGradientCtrl::TimeLabel(seconds), label);
    }

    // A tenth of a second is shown when there is one, and a value reached by float multiplication,
    // like the third mark of 0.4 s, must not show rounding noise.
    void fractionLabels()
    {
        QCOMPARE(CGradientCtrl::TimeLabel(0.4f), "0.4s");
        QCOMPARE(CGradientCtrl::TimeLabel(0.4f * 3.0f), "1.2s");
        QCOMPARE(CGradientCtrl::TimeLabel(90.5f), "1m 30.5s");
    }

    // Neither end of the ruler gets a label: 60 s at 5 s per mark makes 12 intervals but 11
    // labels, from 5s to 55s.
    void labelsPerDuration_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("control default, 1 min") << 60000
                                                << QStringList { "5s", "10s", "15s", "20s", "25s",
                                                       "30s", "35s", "40s", "45s", "50s", "55s" };
        QTest::newRow("editor default, 10 s")
            << 10000 << QStringList { "1s", "2s", "3s", "4s", "5s", "6s", "7s", "8s", "9s" };
        QTest::newRow("8 s") << 8000
                             << QStringList { "0.4s", "0.8s", "1.2s", "1.6s", "2s", "2.4s", "2.8s",
                                    "3.2s", "3.6s", "4s", "4.4s", "4.8s", "5.2s", "5.6s", "6s",
                                    "6.4s", "6.8s", "7.2s", "7.6s" };
        QTest::newRow("2 h") << 7200000
                             << QStringList { "15m", "30m", "45m", "1h", "1h 15m", "1h 30m",
                                    "1h 45m" };
        QTest::newRow("no time") << 0 << QStringList {};
    }
    void labelsPerDuration()
    {
        QFETCH(int, total);
        QFETCH(QStringList, labels);
        CStrip s({ 0.0, 1.0 }, total);
        QCOMPARE(s.Labels(), labels);
    }

    // No total time, or no width yet: the ruler is its frame alone, and drawing it is safe.
    void noScaleDrawsTheFrameOnly()
    {
        CStrip s({ 0.0, 0.5, 1.0 }, 0);
        const QImage picture = s.strip.grab().toImage();
        const QRect ruler = s.strip.RulerRect();
        // QRect's bottom() and right() are still inside the rectangle, so the scan skips one pixel
        // at the top and left and two at the bottom and right to stay clear of the frame.
        for (int y = ruler.top() + 1; y < ruler.bottom() - 1; ++y) {
            for (int x = ruler.left() + 1; x < ruler.right() - 1; ++x)
                QCOMPARE(picture.pixelColor(x, y), QColor(200, 200, 200));
        }
        // This strip is neither resized nor given a gradient. Its picture is dropped, since it is
        // enough that drawing returns.
        CGradientCtrl unsized;
        QVERIFY(unsized.RulerMarks().isEmpty());
        unsized.grab();
        // A time ruler is drawn once a time is given.
        CStrip timed({ 0.0, 0.5, 1.0 }, 10000);
        const QImage ticks = timed.strip.grab().toImage();
        bool tick = false;
        // Row bottom - 2 is the last row the scan above required to be grey, so one black pixel
        // there can only come from the time scale. The first strip's rectangle serves here because
        // both strips have the same size.
        for (int x = ruler.left() + 1; x < ruler.right() - 1; ++x)
            tick = tick || ticks.pixelColor(x, ruler.bottom() - 2) == QColor(Qt::black);
        QVERIFY(tick);
    }

    // Pegs closer than their size: a drag never passes a neighbour nor leaves the strip.
    void dragsBetweenClosePegs_data()
    {
        // The three close pegs stand at x 15, 16 and 17, so their handles overlap. A press at x 20
        // has to pick peg 2 and one at x 21 peg 3.
        QTest::addColumn<int>("pressX");
        QTest::addColumn<int>("moveX");
        QTest::addColumn<int>("peg");
        QTest::addColumn<double>("position");
        // Peg 2 sits between 0.010 and 0.014 with no room on either side, so it has to keep its
        // place rather than be pushed past a neighbour.
        QTest::newRow("boxed in: stays") << 20 << 300 << 2 << 0.012;
        QTest::newRow("boxed in, to the left: stays") << 20 << 0 << 2 << 0.012;
        // Nothing is in the way up to the end peg, so the peg follows the mouse: (300 - 10) / 500
        // = 0.58.
        QTest::newRow("free to the right") << 21 << 300 << 3 << 0.58;
        // The lower limit is 11 pixels right of peg 2, 0.012 + 0.022 = 0.034, so a drag to the
        // left moves this peg right from 0.014. At the other end it stops 12 pixels short of 1.0.
        QTest::newRow("to the left: held by the neighbour") << 21 << 0 << 3 << 0.034;
        QTest::newRow("past the end: held") << 21 << 600 << 3 << 0.976;
    }
    void dragsBetweenClosePegs()
    {
        QFETCH(int, pressX);
        QFETCH(int, moveX);
        QFETCH(int, peg);
        QFETCH(double, position);
        CStrip s({ 0.0, 0.010, 0.012, 0.014, 1.0 });
        QSignalSpy changed(&s.strip, &CGradientCtrl::pegChanged);
        s.Press(pressX);
        QCOMPARE(s.strip.SelectedPeg(), peg);
        // The press alone selects the peg, reports it once and starts the drag, before the mouse
        // has moved.
        QCOMPARE(changed.size(), 1);
        QVERIFY(s.strip.Dragging());
        s.Move(moveX);
        s.Release(moveX);
        QVERIFY(!s.strip.Dragging());
        QCOMPARE(s.strip.PegPosition(peg), position);
        QVERIFY(NeverDecreasing(s.Positions()));
    }

    void endPegsSelectButNeverMove()
    {
        // End pegs can be selected, for instance to recolour them, but a press on one starts no
        // drag, so the later move emits no pegMoved.
        CStrip s({ 0.0, 0.5, 1.0 });
        for (int peg : { 0, 2 }) {
            QSignalSpy moved(&s.strip, &CGradientCtrl::pegMoved);
            const int x = s.strip.PegRect(peg).center().x();
            s.Press(x);
            QCOMPARE(s.strip.SelectedPeg(), peg);
            QVERIFY(!s.strip.Dragging());
            s.Move(250);
            s.Release(250);
            QCOMPARE(moved.size(), 0);
        }
        QCOMPARE(s.Positions(), QList<double>({ 0.0, 0.5, 1.0 }));
        // A click beside every peg clears the selection, once.
        QSignalSpy changed(&s.strip, &CGradientCtrl::pegChanged);
        // Peg 2 is still selected from the loop. The first press on empty band clears it and
        // reports -1; the second finds nothing selected and must stay silent.
        s.Press(100);
        s.Press(100);
        QCOMPARE(s.strip.SelectedPeg(), -1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toInt(), -1);
    }

    void doubleClicksInsertWhitePegs_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<double>("position");
        // x 260 is (260 - 10) / 500 = 0.5, the place of peg 1. The new peg goes after the old one,
        // at index 2.
        QTest::newRow("exactly on a peg: after it") << 260 << 2 << 0.5;
        QTest::newRow("beside a peg") << 135 << 1 << 0.25;
        QTest::newRow("near the end") << 508 << 2 << 0.996;
        // In the rows with -1 nothing may be inserted, and the position column is not read. The
        // band's first and last pixel belong to the end pegs, while x 508 still inserts at 0.996.
        QTest::newRow("on the band's left edge") << 10 << -1 << 0.0;
        QTest::newRow("on the band's right edge") << 509 << -1 << 0.0;
        QTest::newRow("outside the band") << 515 << -1 << 0.0;
    }
    void doubleClicksInsertWhitePegs()
    {
        QFETCH(int, x);
        QFETCH(int, inserted);
        QFETCH(double, position);
        CStrip s({ 0.0, 0.5, 1.0 });
        s.DoubleClick(x);
        QVERIFY(NeverDecreasing(s.Positions()));
        if (inserted < 0) {
            QCOMPARE(s.strip.PegCount(), 3);
            return;
        }
        QCOMPARE(s.strip.PegCount(), 4);
        // The inserted peg becomes the selected one, so a colour chosen next would go to it.
        QCOMPARE(s.strip.SelectedPeg(), inserted);
        QCOMPARE(s.strip.PegPosition(inserted), position);
        QCOMPARE(s.strip.PegColor(inserted), MakeRgbw(255, 255, 255, 0));
    }

    void removeKeepsTheEnds()
    {
        CStrip s({ 0.0, 0.25, 0.5, 1.0 });
        QSignalSpy changed(&s.strip, &CGradientCtrl::pegChanged);
        // Indices 0 and 3 are the ends, -1 and 7 lie outside the list; all four calls must leave
        // the pegs alone.
        s.strip.RemovePeg(0);
        s.strip.RemovePeg(3);
        s.strip.RemovePeg(-1);
        s.strip.RemovePeg(7);
        QCOMPARE(s.strip.PegCount(), 4);
        s.Press(s.strip.PegRect(1).center().x());
        // Drops the signal from the press, so that the count below covers the removal only.
        changed.clear();
        // Removing the selected peg clears the selection without a pegChanged, so the caller has
        // to update whatever depends on the selection.
        s.strip.RemovePeg(1);
        QCOMPARE(s.Positions(), QList<double>({ 0.0, 0.5, 1.0 }));
        QCOMPARE(s.strip.SelectedPeg(), -1);
        QCOMPARE(changed.size(), 0);
        // Out-of-range colours are ignored and read black.
        s.strip.SetPegColor(5, MakeRgbw(1, 2, 3, 4));
        QCOMPARE(s.strip.PegColor(5), Rgbw {});
        QCOMPARE(s.strip.SelectedPegColor(), Rgbw {});
        CGradientEffect effect(1, false, false, false, 10000);
        // The strip's positions and pegs replace those the effect was built with, keeping both
        // lists the same length.
        s.strip.GetGradient(effect);
        QCOMPARE(effect.positions, s.Positions());
        QCOMPARE(effect.pegs.size(), 3);
    }
};

BV_TEST_MAIN(TestGradientCtrl)
#include "tst_gradientctrl.moc"
