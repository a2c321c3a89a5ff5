/*
 * Checks the engine that turns a pan/tilt effect's control points into the steps a lamp follows,
 * and the effect's mapping from frames to steps. The tests set plain fields on an effect, let the
 * bound shape engine rebuild the step lists, and compare control points and steps with worked
 * numbers. Attach, the editing calls and Rebuild refresh the steps; assigning a field alone does
 * not. With the usual precision of 2, control point i sits at step 2 * i, which many checks rely
 * on. The one state reaching beyond a test's own objects is the clock that seeds random figures.
 */
#include "base/clock.h"
#include "common/bvtest.h"
#include "effects/pantilteffect.h"
#include "effects/pantiltshape.h"

#include <cmath>

namespace {

using Points = QList<QPoint>;

// Pairs the two parallel step lists by index. The loop runs over the pan list, so the tilt list
// must be at least as long.
Points Steps(const CPanTiltEffect& effect)
{
    Points points;
    for (int i = 0; i < effect.stepPan.size(); ++i)
        points << QPoint(effect.stepPan[i], effect.stepTilt[i]);
    return points;
}

Points Controls(const CPanTiltEffect& effect)
{
    Points points;
    for (int i = 0; i < effect.controlPan.size(); ++i)
        points << QPoint(effect.controlPan[i], effect.controlTilt[i]);
    return points;
}

// Replaces both lists and sets pointCount to match, since the engine also reads that field as the
// number of points wanted. It leaves the steps alone, so an Attach or Rebuild has to follow.
void SetControls(CPanTiltEffect& effect, const Points& points)
{
    effect.controlPan.clear();
    effect.controlTilt.clear();
    for (const QPoint& p : points) {
        effect.controlPan << p.x();
        effect.controlTilt << p.y();
    }
    effect.pointCount = int(points.size());
}

// Four points 21845 away from 32767 along one axis each: 32767 + 21845 = 54612 and 32767 - 21845 =
// 10922. The order goes round the centre, so neighbours in the list are neighbours on the figure.
const Points DefaultFigure
    = { { 54612, 32767 }, { 32767, 54612 }, { 10922, 32767 }, { 32767, 10922 } };

// An effect bound to its own shape engine, as the generator binds them.
struct CFigure
{
    // Attach comes last because it reads the kind, precision and point count to build the figure.
    // As the effect has no control points yet, it generates them.
    explicit CFigure(int kind = CPanTiltEffect::Lines, int precision = 2, int points = 4)
        : effect(8, false)
    {
        effect.shapeKind = kind;
        effect.precision = precision;
        effect.pointCount = points;
        shape.Attach(&effect);
    }
    // Here the control points are in place before Attach, which therefore keeps them instead of
    // generating a figure.
    CFigure(int kind, int precision, const Points& points)
        : effect(8, false)
    {
        effect.shapeKind = kind;
        effect.precision = precision;
        SetControls(effect, points);
        shape.Attach(&effect);
    }
    // Declared before the shape, so it is destroyed after it: the shape works on this effect
    // through the pointer given to Attach. Keep this order.
    CPanTiltEffect effect;
    CPanTiltShape shape;
};

// Measures from the exact middle of 0..65535. The default figure is centred on 32767, half a unit
// off on each axis, so callers compare with a tolerance.
double DistanceToCentre(QPoint p)
{
    return std::hypot(p.x() - 32767.5, p.y() - 32767.5);
}

// Both ends of 0..65535 are allowed. An empty list passes too, so callers should check the number
// of steps as well.
bool InRange(const Points& points)
{
    for (const QPoint& p : points) {
        if (p.x() < 0 || p.x() > 65535 || p.y() < 0 || p.y() > 65535)
            return false;
    }
    return true;
}

// A clock whose current time has the given millisecond, for the random figures' seed.
class CClockAt
{
public:
    // Registers the address of its own member, which is built before this body runs. The
    // destructor clears the registration before the member goes away. It does not put back an
    // earlier clock, so two of these should not overlap.
    CClockAt(int second, int ms)
        : m_clock(QDateTime(QDate(2026, 3, 1), QTime(20, 0, second, ms)))
    {
        SetClock(&m_clock);
    }
    ~CClockAt() { SetClock(nullptr); }

private:
    CManualClock m_clock;
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Tests build their own figures, so they can run in any order.
class TestPanTiltShape : public QObject
{
    Q_OBJECT

private slots:
    void newEffect()
    {
        const CPanTiltEffect effect(6, true);
        QCOMPARE(effect.type, int(CEffect::PanTilt));
        // One list comparison covers all the numeric defaults. The step count is already 4 points
        // * precision 2 = 8, although no step exists yet.
        QCOMPARE(QList<int>({ effect.count, effect.phase, int(effect.sixteenBit), effect.shapeKind,
                     effect.startStep, effect.pointCount, effect.stepCount, effect.precision,
                     effect.timePerStep, int(effect.direction) }),
            QList<int>({ 6, 0, 1, 1, 0, 4, 8, 2, 1000, 0 }));
        // Both lists stay empty until a shape engine is attached, so the counts alone do not prove
        // there is anything to read.
        QVERIFY(effect.controlPan.isEmpty() && effect.stepPan.isEmpty());
    }

    void attachMakesTheDefaultFigure()
    {
        CFigure figure;
        QCOMPARE(Controls(figure.effect), DefaultFigure);
        QCOMPARE(figure.effect.stepCount, 8);
        // Attaching an effect that has points keeps them and only recomputes the steps.
        figure.effect.stepPan.fill(1);
        // The pan steps were just overwritten with 1, so finding 54612 again proves that this call
        // recomputed them.
        figure.shape.Attach(&figure.effect);
        QCOMPARE(Controls(figure.effect), DefaultFigure);
        QCOMPARE(figure.effect.stepPan[0], 54612);
    }

    void lineSteps_data()
    {
        QTest::addColumn<int>("precision");
        QTest::addColumn<Points>("firstSteps");
        QTest::newRow("one step per point") << 1 << DefaultFigure;
        // Half of a side's 21845 is 10922 after truncation, giving 54612 - 10922 = 43690 and 32767
        // + 10922 = 43689. Truncating the signed offset, not the final sum, is why the two differ
        // by one.
        QTest::newRow("precision 2 halves each side")
            << 2
            << Points({ { 54612, 32767 }, { 43690, 43689 }, { 32767, 54612 }, { 21845, 43690 },
                   { 10922, 32767 } });
        // The offset is multiplied before it is divided: step 2 is 21845 * 2 / 3 = 14563, so pan
        // is 54612 - 14563 = 40049. Adding a truncated third twice would give 14562 and miss by
        // one.
        QTest::newRow("precision 3, division toward zero")
            << 3
            << Points({ { 54612, 32767 }, { 47331, 40048 }, { 40049, 47330 }, { 32767, 54612 } });
    }
    void lineSteps()
    {
        QFETCH(int, precision);
        QFETCH(Points, firstSteps);
        CFigure figure(CPanTiltEffect::Lines, precision);
        QCOMPARE(figure.effect.stepCount, 4 * precision);
        QCOMPARE(Steps(figure.effect).mid(0, firstSteps.size()), firstSteps);
        // The figure is closed: the last side runs back toward the first point.
        const QPoint last = Steps(figure.effect).last();
        // The last side goes from (32767, 10922) to (54612, 32767), so its steps have pan at or
        // above the centre and tilt at or below it. With precision 1 the last step is the fourth
        // point itself.
        QVERIFY(last.x() >= 32767 && last.y() <= 32767);
    }

    // Two points do not determine a circle through three, yet the curve must still be round: the
    // points lie opposite each other and every step has to keep the radius of 21845.
    void curvesThroughTwoPoints()
    {
        CFigure figure(CPanTiltEffect::Curves, 3, 2);
        QCOMPARE(Controls(figure.effect), Points({ { 54612, 32767 }, { 10922, 32767 } }));
        const Points steps = Steps(figure.effect);
        QCOMPARE(steps.size(), 6);
        QCOMPARE(steps[0], QPoint(54612, 32767));
        // Step 3 is the second control point, at index 1 * precision 3. One unit of tolerance
        // leaves room for conversion to whole coordinates.
        QVERIFY(std::abs(steps[3].x() - 10922) <= 1 && std::abs(steps[3].y() - 32767) <= 1);
        for (const QPoint& p : steps)
            QVERIFY2(std::abs(DistanceToCentre(p) - 21845) < 2, qPrintable(QString::number(p.x())));
    }

    void curvesThroughTheSquareMakeACircle()
    {
        CFigure figure(CPanTiltEffect::Curves, 4);
        const Points steps = Steps(figure.effect);
        QCOMPARE(steps.size(), 16);
        // Starts below any angle accepted here, because the first step's angle is slightly
        // negative rather than 0.
        double previous = -1;
        for (const QPoint& p : steps) {
            QVERIFY2(std::abs(DistanceToCentre(p) - 21845) < 4, qPrintable(QString::number(p.x())));
            // The path runs round the centre in one direction.
            double angle = std::atan2(p.y() - 32767.5, p.x() - 32767.5);
            // The first step has tilt 32767, half a unit below the centre, so its angle is about
            // -0.00002. The margin keeps it near 0; adding a full turn would put it near 2 pi and
            // the next step would seem to run backwards. Real negative angles, in the second half
            // of the circle, do get the full turn.
            if (angle < -0.01)
                angle += 2 * M_PI;
            QVERIFY(angle > previous);
            previous = angle;
        }
    }

    // Where the figure turns the other way, a segment is drawn as half an arc and its mirror
    // image; with an even precision the middle step, which no sample reaches, is the mean of
    // its neighbours.
    void reversedTurnsUseMirroredHalves()
    {
        // The third point is pushed in toward the middle, so the path turns one way at points 0, 1
        // and 3 and the other way at point 2. Sides 1 to 2 and 2 to 3 therefore join opposite
        // turns.
        const Points dart
            = { { 10000, 10000 }, { 50000, 10000 }, { 30000, 20000 }, { 30000, 50000 } };
        CFigure figure(CPanTiltEffect::Curves, 4, dart);
        const Points steps = Steps(figure.effect);
        QCOMPARE(steps.size(), 16);
        QVERIFY(InRange(steps));
        int halves = 0;
        for (int s = 0; s < 4; ++s) {
            QPoint centre;
            // r1 belongs to the turn at point s and r2 to the turn at s + 1. Adding 3 modulo 4
            // means the previous point without a negative index.
            const double r1 = CPanTiltShape::Circumcircle(
                dart[(s + 3) % 4], dart[s], dart[(s + 1) % 4], centre);
            const double r2 = CPanTiltShape::Circumcircle(
                dart[s], dart[(s + 1) % 4], dart[(s + 2) % 4], centre);
            // The radius carries the turn's direction as its sign, so only a negative product
            // means the turn reverses. A zero radius means no usable circle and is skipped as
            // well.
            if (r1 * r2 >= 0)
                continue;
            ++halves;
            // At precision 4, steps 4 * s and 4 * s + 4 are control points, and 4 * s + 2 is the
            // middle between the two neighbours taken here.
            const QPoint before = steps[4 * s + 1];
            const QPoint after = steps[4 * s + 3];
            QCOMPARE(steps[4 * s + 2],
                QPoint((before.x() + after.x()) / 2, (before.y() + after.y()) / 2));
        }
        // Without this, the loop could skip every side and the test would pass having checked
        // nothing.
        QVERIFY(halves > 0);
        for (const QPoint& p : steps)
            QVERIFY(p != QPoint(0, 0));
    }

    void stepAtTheOriginTakesItsNeighboursMean()
    {
        // The first control point is (0, 0), the very value that marks a step as not filled in.
        // Its step is therefore replaced by the mean of its neighbours, and the path does not
        // touch that control point.
        const Points corner = { { 0, 0 }, { 40000, 0 }, { 40000, 40000 }, { 0, 40000 } };
        CFigure figure(CPanTiltEffect::Curves, 2, corner);
        const Points steps = Steps(figure.effect);
        // The figure is closed, so the step before step 0 is the last one.
        const QPoint before = steps.last();
        const QPoint after = steps[1];
        QCOMPARE(steps[0], QPoint((before.x() + after.x()) / 2, (before.y() + after.y()) / 2));
        QVERIFY(steps[0] != QPoint(0, 0));
    }

    // Nearly collinear points give circles far wider than the value space: they are drawn
    // straight, and nothing leaves the value range.
    void nearlyCollinearPointsStayInRange_data()
    {
        QTest::addColumn<Points>("points");
        QTest::newRow("almost a line")
            << Points({ { 1000, 1000 }, { 30000, 1001 }, { 60000, 1002 }, { 30000, 1003 } });
        // Two equal points leave a zero-length side and no circle through three distinct points.
        QTest::newRow("a point twice")
            << Points({ { 20000, 20000 }, { 20000, 20000 }, { 40000, 30000 } });
        // A circle through the corners of the value space bulges beyond its edges, so this row
        // exercises the range limit rather than the collinear case.
        QTest::newRow("at the corners")
            << Points({ { 0, 0 }, { 65535, 1 }, { 65535, 65535 }, { 1, 65534 } });
        QTest::newRow("all in one place") << Points({ { 500, 500 }, { 500, 500 }, { 500, 500 } });
    }
    void nearlyCollinearPointsStayInRange()
    {
        QFETCH(Points, points);
        // Covers precision 1, which has no steps between the points, and both odd and even values,
        // as only an even one has a middle step.
        for (int precision : { 1, 2, 5, 10 }) {
            CFigure figure(CPanTiltEffect::Curves, precision, points);
            QCOMPARE(figure.effect.stepCount, precision * int(points.size()));
            QVERIFY(InRange(Steps(figure.effect)));
        }
        QPoint centre;
        // These points are not exactly in line: the cross product of their two sides is -1000,
        // which makes a radius of about 2.6e10. The result is still 0, the value for no usable
        // circle, so the side is drawn straight.
        QCOMPARE(CPanTiltShape::Circumcircle(
                     QPoint(1000, 1000), QPoint(30000, 1001), QPoint(60000, 1002), centre),
            0.0);
    }

    void randomFigures()
    {
        Points first;
        {
            // The clock must be set before the figure is built, because the constructor's Attach
            // already picks the random points.
            CClockAt clock(10, 250);
            CFigure figure(CPanTiltEffect::Random, 2, 6);
            first = Controls(figure.effect);
            QCOMPARE(figure.effect.shapeKind, int(CPanTiltEffect::Random));
            QCOMPARE(first.size(), 6);
            for (const QPoint& p : first) {
                // The limits are the default figure's extremes, so random points stay inside the
                // box around it.
                QVERIFY(p.x() >= 10922 && p.x() <= 54612);
                QVERIFY(p.y() >= 10922 && p.y() <= 54612);
            }
            // Random figures are joined by straight lines.
            QCOMPARE(Steps(figure.effect)[1],
                QPoint(first[0].x() + (first[1].x() - first[0].x()) / 2,
                    first[0].y() + (first[1].y() - first[0].y()) / 2));
        }
        {
            CClockAt clock(42, 250); // the same millisecond of another second
            CFigure figure(CPanTiltEffect::Random, 2, 6);
            QCOMPARE(Controls(figure.effect), first);
        }
        // Only the millisecond differs from the first block, and that is enough for another
        // figure. The blocks above have ended, so their clocks are already gone.
        CClockAt clock(10, 251);
        CFigure figure(CPanTiltEffect::Random, 2, 6);
        QVERIFY(Controls(figure.effect) != first);
    }

    void makingNeedsTwoPoints()
    {
        CFigure figure;
        // The effect holds four points but now asks for one. MakeCurves refuses, puts pointCount
        // back to the real number and leaves the kind at Lines, so a refused call changes nothing.
        figure.effect.pointCount = 1;
        figure.shape.MakeCurves();
        QCOMPARE(Controls(figure.effect), DefaultFigure);
        QCOMPARE(figure.effect.pointCount, 4);
        QCOMPARE(figure.effect.shapeKind, int(CPanTiltEffect::Lines));
        // Here pointCount is a request: MakeShape replaces the four points by three, and 3 *
        // precision 2 gives 6 steps.
        figure.effect.pointCount = 3;
        figure.shape.MakeShape();
        QCOMPARE(Controls(figure.effect).size(), 3);
        QCOMPARE(figure.effect.stepCount, 6);
        // A new effect asking for one point gets no figure and no steps to read.
        CFigure single(CPanTiltEffect::Curves, 2, 1);
        // There is no earlier figure to fall back on, so the count drops to 0 instead of staying
        // at 1 with no point behind it.
        QCOMPARE(single.effect.pointCount, 0);
        QCOMPARE(single.effect.stepCount, 0);
        QVERIFY(single.effect.stepPan.isEmpty());
        // With no steps, -1 says there is nothing to read; callers must test for it before
        // indexing the step lists.
        QCOMPARE(single.effect.StepOfFrame(0), -1);
        QCOMPARE(single.shape.AddPoint(100, 200), 0);
        // A single point has itself as its next point, so both steps of its only side land on it,
        // even for the Curves kind.
        QCOMPARE(Steps(single.effect), Points({ { 100, 200 }, { 100, 200 } }));
    }

    void addPoint_data()
    {
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("added");
        QTest::newRow("nearest the last point appends")
            << QPoint(33000, 11000) << 4 << QPoint(33000, 11000);
        QTest::newRow("nearest point 0 goes after it")
            << QPoint(54000, 32000) << 1 << QPoint(54000, 32000);
        // Point 0 is off by (10922, 10923) and point 1 by (10923, 10922), so the distances are
        // equal. The earlier point wins and the new one goes to index 1.
        QTest::newRow("a tie goes to the earlier point")
            << QPoint(43690, 43690) << 1 << QPoint(43690, 43690);
        // Tilt -5000 is stored as 0. Point 3 is the nearest, so the new point is appended at index
        // 4.
        QTest::newRow("outside the range, clamped")
            << QPoint(40000, -5000) << 4 << QPoint(40000, 0);
    }
    void addPoint()
    {
        QFETCH(QPoint, click);
        QFETCH(int, index);
        QFETCH(QPoint, added);
        CFigure figure;
        QCOMPARE(figure.shape.AddPoint(click.x(), click.y()), index);
        QCOMPARE(figure.effect.pointCount, 5);
        QCOMPARE(Controls(figure.effect)[index], added);
        QCOMPARE(figure.effect.stepCount, 10);
        // The new point must also appear in the path, at index * precision, so this fails if the
        // steps were not rebuilt after the insertion.
        QCOMPARE(Steps(figure.effect)[2 * index], added);
    }

    void removeAndMovePoints()
    {
        CFigure figure;
        QCOMPARE(figure.shape.RemovePoint(1), 0);
        QCOMPARE(Controls(figure.effect),
            Points({ DefaultFigure[0], DefaultFigure[2], DefaultFigure[3] }));
        QCOMPARE(figure.effect.stepCount, 6);
        QCOMPARE(Steps(figure.effect)[2], DefaultFigure[2]);
        // Three points remain, so 3 is the first index past the end. Both refused calls leave the
        // count at 3.
        QCOMPARE(figure.shape.RemovePoint(3), -1);
        QCOMPARE(figure.shape.RemovePoint(-1), -1);
        QCOMPARE(figure.effect.pointCount, 3);

        QVERIFY(figure.shape.MovePoint(0, 70000, 100));
        QCOMPARE(Steps(figure.effect)[0], QPoint(65535, 100));
        QVERIFY(!figure.shape.MovePoint(3, 1, 1));

        // A shape that was never attached has no effect to edit, so each call reports failure
        // through its return value.
        CPanTiltShape unbound;
        QCOMPARE(unbound.AddPoint(1, 1), -1);
        QCOMPARE(unbound.RemovePoint(0), -1);
        QVERIFY(!unbound.MovePoint(0, 1, 1));
        QVERIFY(!unbound.Stretch(CPanTiltShape::PanMax, 1));
    }

    void stretch_data()
    {
        QTest::addColumn<int>("edge");
        QTest::addColumn<int>("value");
        QTest::addColumn<Points>("figure");
        // Tilt is scaled away from the fixed 10922: the new height is 60000 - 10922 = 49078, and
        // the points at mid-height land at 10922 + 49078 / 2 = 35461. Pan is untouched.
        QTest::newRow("top: the lowest point stays")
            << int(CPanTiltShape::TiltMax) << 60000
            << Points({ { 54612, 35461 }, { 32767, 60000 }, { 10922, 35461 }, { 32767, 10922 } });
        QTest::newRow("bottom: the highest point stays")
            << int(CPanTiltShape::TiltMin) << 32767
            << Points({ { 54612, 43689 }, { 32767, 54612 }, { 10922, 43689 }, { 32767, 32767 } });
        QTest::newRow("left: the rightmost point stays")
            << int(CPanTiltShape::PanMin) << 0
            << Points({ { 54612, 32767 }, { 27306, 54612 }, { 0, 32767 }, { 27306, 10922 } });
        // The value is limited to 65535 before scaling, not each point afterwards. The middle
        // points move to 10922 + 54613 / 2 = 38228, keeping the figure's proportions.
        QTest::newRow("right beyond the range, clamped")
            << int(CPanTiltShape::PanMax) << 70000
            << Points({ { 65535, 32767 }, { 38228, 54612 }, { 10922, 32767 }, { 38228, 10922 } });
    }
    void stretch()
    {
        QFETCH(int, edge);
        QFETCH(int, value);
        QFETCH(Points, figure);
        CFigure f;
        QVERIFY(f.shape.Stretch(CPanTiltShape::Edge(edge), value));
        QCOMPARE(Controls(f.effect), figure);
        QCOMPARE(Steps(f.effect)[2], figure[1]);
    }

    void stretchRefused_data()
    {
        QTest::addColumn<Points>("points");
        QTest::addColumn<int>("edge");
        QTest::addColumn<int>("value");
        // Moving the top edge to 5000 would carry it past the fixed lowest point at 10922 and turn
        // the figure upside down.
        QTest::newRow("top below the fixed point")
            << DefaultFigure << int(CPanTiltShape::TiltMax) << 5000;
        // An edge equal to the fixed one would squash the figure to zero height, and no later
        // stretch could recover it.
        QTest::newRow("top onto the fixed point")
            << DefaultFigure << int(CPanTiltShape::TiltMax) << 10922;
        // All points share tilt 500, so the old height, which the scaling divides by, is 0.
        QTest::newRow("flat figure")
            << Points({ { 1000, 500 }, { 9000, 500 } }) << int(CPanTiltShape::TiltMax) << 9000;
        QTest::newRow("left beyond the right")
            << DefaultFigure << int(CPanTiltShape::PanMin) << 60000;
    }
    void stretchRefused()
    {
        QFETCH(Points, points);
        QFETCH(int, edge);
        QFETCH(int, value);
        CFigure f(CPanTiltEffect::Lines, 2, points);
        QVERIFY(!f.shape.Stretch(CPanTiltShape::Edge(edge), value));
        QCOMPARE(Controls(f.effect), points);
    }

    void movePathStopsAtTheBorder()
    {
        CFigure f;
        // The rightmost point has only 65535 - 54612 = 10923 units of room, so the whole figure
        // moves by 10923 instead of 20000 and keeps its shape. Tilt is limited separately and
        // still moves by the full -100.
        f.shape.MovePath(20000, -100);
        QCOMPARE(Controls(f.effect),
            Points({ { 65535, 32667 }, { 43690, 54512 }, { 21845, 32667 }, { 43690, 10822 } }));
        // Each axis stops at its own border: pan moves by -21845 and tilt by -10822, until the
        // lowest value on each is 0.
        f.shape.MovePath(-100000, -100000);
        QCOMPARE(Controls(f.effect),
            Points({ { 43690, 21845 }, { 21845, 43690 }, { 0, 21845 }, { 21845, 0 } }));
        QCOMPARE(Steps(f.effect)[4], QPoint(0, 21845));
    }

    void stepOfFrame_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("track");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("forward from 3")
            << 3 << false << 0 << 0 << QList<int>({ 3, 4, 5, 6, 7, 0, 1, 2 });
        QTest::newRow("backwards from 3")
            << 3 << true << 0 << 0 << QList<int>({ 3, 2, 1, 0, 7, 6, 5, 4 });
        // The figure has 8 steps, so start 11 is 11 - 8 = 3, and the -5 in the next row is -5 + 8
        // = 3.
        QTest::newRow("a start past the end wraps")
            << 11 << true << 0 << 0 << QList<int>({ 3, 2, 1, 0, 7, 6, 5, 4 });
        QTest::newRow("a negative start wraps")
            << -5 << false << 0 << 0 << QList<int>({ 3, 4, 5, 6, 7, 0, 1, 2 });
        QTest::newRow("phase 0: every track alike")
            << 0 << false << 0 << 5 << QList<int>({ 0, 1, 2, 3, 4, 5, 6, 7 });
        // The phase is a percentage of the whole path per track: 25 percent of 8 steps is 2, so
        // track 1 starts at 0 - 2, which wraps to 6.
        QTest::newRow("phase 25, second track 2 behind")
            << 0 << false << 25 << 1 << QList<int>({ 6, 7, 0, 1, 2, 3, 4, 5 });
        // Track 7 is 7 * 4 = 28 steps behind, and 1 - 28 = -27 wraps to 5. The wrap has to handle
        // negative values several turns away.
        QTest::newRow("phase 50, track 7 wraps many times")
            << 1 << false << 50 << 7 << QList<int>({ 5, 6, 7, 0, 1, 2, 3, 4 });
        // Running backwards, a track that lags is at a higher step: 3 + 2 = 5.
        QTest::newRow("phase 25 backwards")
            << 3 << true << 25 << 1 << QList<int>({ 5, 4, 3, 2, 1, 0, 7, 6 });
    }
    void stepOfFrame()
    {
        QFETCH(int, start);
        QFETCH(bool, backwards);
        QFETCH(int, phase);
        QFETCH(int, track);
        QFETCH(QList<int>, steps);
        CFigure f;
        f.effect.startStep = start;
        f.effect.direction = backwards;
        f.effect.phase = phase;
        QList<int> got;
        for (int frame = 0; frame < 8; ++frame)
            got << f.effect.StepOfFrame(frame, track);
        QCOMPARE(got, steps);
    }

    // A start chosen at a higher precision stays on the figure when the step count drops.
    void startStepFollowsTheStepCount()
    {
        CFigure f;
        // When the count falls from 8 to 4, step 6 wraps to 6 - 4 = 2. It is not scaled to the
        // same place on the figure, which would give 3.
        f.effect.startStep = 6;
        f.effect.precision = 1;
        f.shape.Rebuild();
        QCOMPARE(f.effect.stepCount, 4);
        QCOMPARE(f.effect.startStep, 2);
        // Precision 0 yields no steps at all, so there is nothing to wrap by and the start has to
        // become 0.
        f.effect.precision = 0;
        f.shape.Rebuild();
        QCOMPARE(f.effect.stepCount, 0);
        QCOMPARE(f.effect.startStep, 0);
        QCOMPARE(f.effect.StepOfFrame(0), -1);
    }

    void geometry()
    {
        QPoint centre;
        // In a right triangle the circle's centre is the middle of the longest side, here (50,
        // 50). The reversed order of the same points below flips only the sign of the radius.
        QCOMPARE(CPanTiltShape::Circumcircle({ 0, 0 }, { 100, 0 }, { 0, 100 }, centre),
            std::hypot(50.0, 50.0));
        QCOMPARE(centre, QPoint(50, 50));
        QCOMPARE(CPanTiltShape::Circumcircle({ 0, 100 }, { 100, 0 }, { 0, 0 }, centre),
            -std::hypot(50.0, 50.0));
        QCOMPARE(CPanTiltShape::Circumcircle({ 0, 0 }, { 0, 0 }, { 5, 9 }, centre), 0.0);

        // A radius of 50 is exactly half the chord and is already refused; the radius must be
        // larger than that.
        QVERIFY(!CPanTiltShape::ArcCentre({ 0, 0 }, { 100, 0 }, 50, centre));
        QVERIFY(!CPanTiltShape::ArcCentre({ 0, 0 }, { 100, 0 }, 0, centre));
        // The centre lies sqrt(100 * 100 - 50 * 50) = 86.6 from the chord, cut to 86. A negative
        // radius picks the other side, and -86.6 is cut toward zero to -86.
        QVERIFY(CPanTiltShape::ArcCentre({ 0, 0 }, { 100, 0 }, 100, centre));
        QCOMPARE(centre, QPoint(50, 86));
        QVERIFY(CPanTiltShape::ArcCentre({ 0, 0 }, { 100, 0 }, -100, centre));
        QCOMPARE(centre, QPoint(50, -86));
        // A vertical chord has no finite slope, so it needs its own check. Equal distance to both
        // ends is tested instead of fixed coordinates.
        QVERIFY(CPanTiltShape::ArcCentre({ 0, 0 }, { 0, 100 }, 100, centre));
        QCOMPARE(
            CPanTiltShape::Distance(centre, { 0, 0 }), CPanTiltShape::Distance(centre, { 0, 100 }));

        QCOMPARE(CPanTiltShape::Angle({ 0, 0 }, { 0, 10 }, 10), M_PI / 2);
        // Angles run from 0 up to 2 pi, so a point on the negative tilt side gives 3 pi / 2 and
        // not -pi / 2.
        QCOMPARE(CPanTiltShape::Angle({ 0, 0 }, { 0, -10 }, 10), 3 * M_PI / 2);
        QCOMPARE(CPanTiltShape::Angle({ 0, 0 }, { 20, 0 }, 10), 0.0); // limited to -1..1
        QCOMPARE(CPanTiltShape::Angle({ 0, 0 }, { 5, 5 }, 0), 0.0);
        // Halves are cut toward zero on both sides: 1 / 2 and -1 / 2 both give 0, whereas rounding
        // down would give -1 for the second.
        QCOMPARE(CPanTiltShape::Midpoint({ 0, 0 }, { 1, -1 }), QPoint(0, 0));
        QCOMPARE(CPanTiltShape::Midpoint({ 10, 20 }, { 30, 41 }), QPoint(20, 30));

        double slope = 0;
        double intercept = 0;
        // The bisector of a horizontal segment is vertical and cannot be written as slope and
        // intercept, so the call fails and its outputs should not be used.
        QVERIFY(!CPanTiltShape::Bisector({ 0, 5 }, { 10, 5 }, slope, intercept));
        QVERIFY(CPanTiltShape::Bisector({ 0, 0 }, { 10, 10 }, slope, intercept));
        QCOMPARE(slope, -1.0);
        QCOMPARE(intercept, 10.0);
    }
};

// The moc output is included after the class because Q_OBJECT is used in a source file rather than
// a header; without it the class's meta-object code would be missing at link time.
BV_TEST_MAIN(TestPanTiltShape)
#include "tst_pantiltshape.moc"
