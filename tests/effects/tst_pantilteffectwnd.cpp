/*
 * Plays the user of the pan/tilt editor: it clicks and drags on the pad, turns controls and
 * answers dialogs, then checks the effect, the pad and the levels in the document. A figure passes
 * through several forms. Control points in 16 bits are cut into steps, precision times the number
 * of points; computing turns the steps into the generator's byte tracks, one frame a step; preview
 * ticks write those to the fixtures' channels. The tests that touch the editor build a rig of
 * their own, so nothing carries over. Pad positions are pixels, 256 position units apart, so
 * comparisons after a mouse action often need a tolerance.
 */
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "controls/bvtimeedit.h"
#include "controls/sliderctrl.h"
#include "core/projectdoc.h"
#include "effects/effectgenerator.h"
#include "effects/pantilteffect.h"
#include "effects/pantilteffectwnd.h"
#include "effects/pantiltgrid.h"
#include "effects/pantiltshape.h"
#include "effects/pantiltwnd.h"
#include "effectsdoc.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QRadioButton>

using namespace EffectsDoc;

namespace {

using Points = QList<QPoint>;

// Four 16-bit moving heads (pan, pan fine, tilt, tilt fine, dimmer) in universe 0 and one
// 8-bit head, selected, and an editor on a generator with one more track that drives nothing.
struct CEditorRig
{
    // Fixtures, selection and track targets are set up before the editor is built, as it is handed
    // the document and the generator ready to use. Fixture i drives track i, so the 8-bit head,
    // patched last, is number 4 both in Level() and in the track list.
    CEditorRig()
    {
        CProjectProfile* fine = AddProfile(doc, "P p T t D", "Fine.vxp");
        CProjectProfile* coarse = AddProfile(doc, "P T D", "Coarse.vxp");
        fixtures = PatchRow(doc, fine, 4);
        fixtures << Patch(doc, coarse, 0, 100, 9);
        Select(doc, fixtures);
        generator.SetTrackCount(int(fixtures.size()) + 1);
        for (int i = 0; i < fixtures.size(); ++i)
            generator.SetTrackTarget(i, fixtures[i], 0);
        CEffectContext context;
        context.document = &doc;
        context.generator = &generator;
        editor = std::make_unique<CPanTiltEffectWnd>(context, nullptr);
        effect = editor->Effect();
        pad = editor->PanTilt()->Pad();
    }

    // Replaces the figure's control points (pan, tilt).
    void SetFigure(const Points& points)
    {
        // This goes past the mouse handling and writes the effect directly, so both lists and
        // pointCount must agree before the path is rebuilt. Stretching and moving tests rely on
        // the pad's box fitting the new points afterwards.
        effect->controlPan.clear();
        effect->controlTilt.clear();
        for (const QPoint& p : points) {
            effect->controlPan << p.x();
            effect->controlTilt << p.y();
        }
        effect->pointCount = int(points.size());
        editor->PanTilt()->RebuildPath(true);
    }
    // The figure as (pan, tilt) pairs, joined by index. The loop counts controlPan alone, so
    // controlTilt must be at least as long.
    Points Figure() const
    {
        Points points;
        for (int i = 0; i < effect->controlPan.size(); ++i)
            points << QPoint(effect->controlPan[i], effect->controlTilt[i]);
        return points;
    }
    // Reads the edit bank at the fixture's address plus an offset, in universe 0 only. For heads 0
    // to 3 the offsets 0 to 3 are pan, pan fine, tilt, tilt fine; for head 4 offset 1 is already
    // the tilt.
    quint8 Level(int fixture, int channel) const
    {
        return doc.edit().At(0, fixtures[fixture]->Address() + channel);
    }
    void Click(QPoint at) { QTest::mouseClick(pad, Qt::LeftButton, Qt::NoModifier, at); }
    void Drag(QPoint from, QPoint to)
    {
        // The move is built by hand so that it carries the left button as held, and it is sent
        // straight to the pad. That way a target outside the pad, such as (300, -40), still
        // arrives with its real coordinates.
        QTest::mousePress(pad, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), pad->mapToGlobal(QPointF(to)),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pad, &move);
        QTest::mouseRelease(pad, Qt::LeftButton, Qt::NoModifier, to);
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // editor goes before the generator and the document its context points to.
    CScriptedDialogs dialogs;
    CProjectDoc doc;
    QList<CPatchFixture*> fixtures;
    CEffectGenerator generator;
    std::unique_ptr<CPanTiltEffectWnd> editor;
    // This and the pad come from the editor and are not deleted here; they are of no use once the
    // editor is gone.
    CPanTiltEffect* effect = nullptr;
    CPanTiltGrid* pad = nullptr;
};

// Tilt grows upward while y grows downward: a tilt of 16384 lies at y = 191, one of 49152 at y =
// 63.
QPoint Pixel(int pan, int tilt)
{
    return QPoint(PanTiltPad::XOfPan(pan), PanTiltPad::YOfTilt(tilt));
}

// Answers the point-count question with n, or cancels it for n = 0.
std::function<int(QDialog*)> PointCount(int n)
{
    // The returned number stands for the dialog's result. A dialog of another kind is rejected
    // too, so a test expecting a count then fails on its point count.
    return [n](QDialog* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        if (!input || n == 0)
            return int(QDialog::Rejected);
        input->setIntValue(n);
        return int(QDialog::Accepted);
    };
}

// A triangle whose box is (64, 63) .. (192, 191) on the pad: A gives the left and the bottom,
// B the right, C the top.
const Points Triangle = { { 16384, 16384 }, { 49152, 24576 }, { 32768, 49152 } };

}

// A slot ending in _data supplies the rows for the test of the same name, which runs once for each
// row. The other tests run once.
class TestPanTiltEffectWnd : public QObject
{
    Q_OBJECT

private slots:
    // The figure is closed, so the way from the last point back to the first has steps as well: 4
    // points at precision 2 make 8 steps, not 7, and at 1 s each last 8 s. Precision 3 gives 4 x 3
    // = 12 steps and 12 s.
    void newEditor()
    {
        CEditorRig rig;
        QCOMPARE(rig.effect->pointCount, 4);
        QCOMPARE(rig.effect->precision, 2);
        QCOMPARE(rig.effect->phase, 0);
        QCOMPARE(rig.effect->sixteenBit, quint8(1));
        QVERIFY(rig.editor->ShapeButton(CPanTiltEffect::Lines)->isChecked());
        QCOMPARE(rig.editor->StepTimeEdit()->GetTime(), QTime(0, 0, 1));
        QCOMPARE(rig.editor->TotalTime()->text(), QStringLiteral("0:00:08.000"));
        QVERIFY(rig.editor->ModeAction(CPanTiltGrid::DefaultMode)->isChecked());
        // The points and steps are laid out at once, but the generator's frames are still to be
        // computed.
        QVERIFY(rig.editor->NeedsCompute());
        QCOMPARE(rig.pad->ControlPoints().size(), 4);
        QCOMPARE(rig.pad->StepPoints().size(), 8);
        // The controls show the current point and the fixtures stand on it.
        QCOMPARE(rig.editor->PanTilt()->PanControl()->Value(), rig.effect->controlPan[0] >> 8);
        // A 16-bit position is split into a coarse and a fine byte: 60000 gives 234 and 96, as 234
        // x 256 + 96 = 60000.
        QCOMPARE(rig.Level(0, 0), quint8(rig.effect->controlPan[0] >> 8));
        QCOMPARE(rig.Level(0, 1), quint8(rig.effect->controlPan[0] & 255));
        rig.editor->PrecisionControl()->SetValue(3);
        QCOMPARE(rig.effect->stepCount, 12);
        QCOMPARE(rig.editor->TotalTime()->text(), QStringLiteral("0:00:12.000"));
    }

    void totalTimeText_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "0:00:00.000";
        QTest::newRow("eight steps of 1 s") << qint64(8000) << "0:00:08.000";
        QTest::newRow("43 minutes") << qint64(43 * 60000 + 40) << "0:43:00.040";
        QTest::newRow("an hour and more") << qint64(3723960) << "1:02:03.960";
        // A total may pass 24 hours, more than a QTime can hold, so the text is made from a count
        // of milliseconds. Here 359996000 ms are 99 hours, 59 minutes and 56 seconds.
        QTest::newRow("100 longest steps") << qint64(100) * 3599960 << "99:59:56.000";
    }
    void totalTimeText()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(CPanTiltEffectWnd::TotalTimeText(ms), text);
    }

    // The raised time has to reach the effect, the pan/tilt window and the edit field itself, so
    // the user sees the value in force. The total follows: 8 steps x 40 ms = 320 ms.
    void stepTimeOfZeroBecomes40()
    {
        CEditorRig rig;
        rig.editor->StepTimeEdit()->SetTime(QTime(0, 0));
        QCOMPARE(rig.effect->timePerStep, 40);
        QCOMPARE(rig.editor->PanTilt()->TimePerPoint(), 40);
        QCOMPARE(rig.editor->StepTimeEdit()->GetTime(), QTime(0, 0, 0, 40));
        QCOMPARE(rig.editor->TotalTime()->text(), QStringLiteral("0:00:00.320"));
    }

    void startPointSetsTheStartStep()
    {
        CEditorRig rig;
        rig.editor->StartMode();
        QVERIFY(rig.editor->ModeAction(CPanTiltGrid::StartMode)->isChecked());
        QVERIFY(!rig.editor->ModeAction(CPanTiltGrid::DefaultMode)->isChecked());
        rig.Click(rig.pad->ControlPoints()[2]);
        QCOMPARE(rig.pad->StartPoint(), 2);
        // The pad counts points, the effect counts steps: point 2 at precision 2 begins at step 2
        // x 2 = 4.
        QCOMPARE(rig.effect->startStep, 4);
        // A click beside every point changes nothing.
        rig.Click(QPoint(1, 1));
        QCOMPARE(rig.effect->startStep, 4);
    }

    void startStepStaysWithinTheSteps()
    {
        CEditorRig rig;
        rig.editor->StartMode();
        rig.Click(rig.pad->ControlPoints()[3]);
        QCOMPARE(rig.effect->startStep, 6);
        rig.editor->PrecisionControl()->SetValue(1);
        QCOMPARE(rig.effect->stepCount, 4);
        // Step 6 no longer exists among four steps. The start ends on 3, the last of them, which
        // is also the step of point 3 at precision 1.
        QCOMPARE(rig.effect->startStep, 3);
        rig.editor->SwitchDirection();
        rig.generator.Compute();
        QCOMPARE(rig.generator.FrameCount(), 4);
        for (int f = 0; f < 4; ++f) {
            // With the direction turned, each of the four frames must still map to a step from 0
            // to 3; a value outside would index past the step lists.
            const int step = rig.effect->StepOfFrame(f);
            QVERIFY(step >= 0 && step < 4);
        }
        // Removing the start point puts the start back on the first point.
        rig.editor->RemoveMode();
        rig.Click(rig.pad->ControlPoints()[3]);
        QCOMPARE(rig.pad->StartPoint(), 0);
        QCOMPARE(rig.effect->startStep, 0);
    }

    void curvesWithTwoPointsMakeACircle()
    {
        CEditorRig rig;
        // The answer is queued before the click, because the dialog is run and answered inside it.
        rig.dialogs.handlers.enqueue(PointCount(2));
        rig.editor->ShapeButton(CPanTiltEffect::Curves)->click();
        QCOMPARE(rig.dialogs.executed, QStringList { "QInputDialog" });
        QCOMPARE(rig.effect->shapeKind, int(CPanTiltEffect::Curves));
        QCOMPARE(rig.effect->pointCount, 2);
        QCOMPARE(rig.effect->stepCount, 4);
        QCOMPARE(rig.pad->StepPoints().size(), 4);
        QCOMPARE(rig.editor->TotalTime()->text(), QStringLiteral("0:00:04.000"));
    }

    void cancellingThePointCountKeepsThePoints()
    {
        CEditorRig rig;
        rig.dialogs.handlers.enqueue(PointCount(6));
        rig.editor->OnClickedCurves();
        QCOMPARE(rig.effect->pointCount, 6);
        const Points before = rig.Figure();
        rig.dialogs.handlers.enqueue(PointCount(0));
        // Cancelling refuses new points but not the new kind: the figure stays while shapeKind
        // becomes Random.
        rig.editor->OnClickedRandom();
        QCOMPARE(rig.Figure(), before);
        QCOMPARE(rig.effect->shapeKind, int(CPanTiltEffect::Random));
        // The next computation joins the old points by straight lines: the step after a
        // point lies halfway to the next one.
        rig.editor->PrecisionControl()->SetValue(2);
        rig.editor->PanTilt()->RebuildPath(false);
        // At precision 2 the even steps are the control points and the odd ones lie between them,
        // so step 1 belongs to points 0 and 1. The whole-number division drops a half.
        QCOMPARE(rig.effect->stepPan[1], (before[0].x() + before[1].x()) / 2);
    }

    void addAndRemovePoints()
    {
        CEditorRig rig;
        rig.editor->AddMode();
        rig.Click(Pixel(60000, 60000));
        QCOMPARE(rig.effect->pointCount, 5);
        QCOMPARE(rig.effect->stepCount, 10);
        const int added = rig.pad->CurrentPoint();
        // A click can only hit whole pixels, 256 units apart, so 60000 is met within a little more
        // than one pixel.
        QVERIFY(qAbs(rig.effect->controlPan[added] - 60000) < 300);
        QVERIFY(qAbs(rig.effect->controlTilt[added] - 60000) < 300);

        rig.editor->RemoveMode();
        rig.Click(rig.pad->ControlPoints()[3]);
        QCOMPARE(rig.effect->pointCount, 4);
        QCOMPARE(rig.pad->CurrentPoint(), 0);
        // The pixels are read anew for each click, since a removal shifts the indices. These two
        // clicks take the last point each time, from 4 points to 3 and then to 2, without a
        // message; the one after them is refused.
        rig.Click(rig.pad->ControlPoints()[3]);
        rig.Click(rig.pad->ControlPoints()[2]);
        QCOMPARE(rig.effect->pointCount, 2);
        QVERIFY(rig.dialogs.messages.isEmpty());
        rig.Click(rig.pad->ControlPoints()[1]);
        QCOMPARE(rig.effect->pointCount, 2);
        QCOMPARE(rig.dialogs.messages,
            QStringList { QStringLiteral("Pan Tilt|You must keep 2 points at least...") });
    }

    void addingOffThePadClampsThePoint()
    {
        CEditorRig rig;
        rig.editor->AddMode();
        rig.Click(QPoint(255, 0));
        const int added = rig.pad->CurrentPoint();
        QVERIFY(rig.effect->controlPan[added] <= 65535);
        QVERIFY(rig.effect->controlTilt[added] <= 65535);
        // The top row must give exactly 65535. One more would no longer fit the bytes: 65536 >> 8
        // is 256, which becomes 0 in a quint8 and would send the head to the opposite end.
        QCOMPARE(rig.effect->controlTilt[added], 65535);
    }

    void draggingAPointMovesIt()
    {
        CEditorRig rig;
        rig.Drag(rig.pad->ControlPoints()[1], QPoint(300, -40));
        QCOMPARE(rig.pad->CurrentPoint(), 1);
        // Both coordinates are held at the pad's border: x = 300 counts as column 255, and y = -40
        // as the top, a tilt of 65535.
        QCOMPARE(rig.Figure()[1], QPoint(PanTiltPad::PanOfX(255), 65535));
        QCOMPARE(rig.pad->ControlPoints()[1], Pixel(PanTiltPad::PanOfX(255), 65535));
    }

    void stretches_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<Points>("expected");
        // The pans of the triangle's points A, B and C: left side, right side and the middle
        // between them.
        const int a = 16384, b = 49152, c = 32768;
        using PanTiltPad::PanOfX;
        using PanTiltPad::TiltOfY;
        // Each moved extreme lands on the value under the mouse; the opposite extreme stays.
        const auto tiltScaled = [](int tilt, int anchor, int from, int to) {
            // Keeps a point's share of the distance from the anchor, the side that stays. B's tilt
            // of 24576 lies a quarter of the way from 16384 to 49152; with the top taken to 57344
            // it becomes 16384 + 8192 x 40960 / 32768 = 26624.
            return anchor + int(double(tilt - anchor) * (to - anchor) / (from - anchor));
        };
        const auto panScaled = tiltScaled;
        // The presses in these rows lie on the box's edge or one pixel beside it. The side still
        // goes to the value at the release point, not by the distance dragged.
        QTest::newRow("top edge") << QPoint(128, 64) << QPoint(128, 32)
                                  << Points { { a, 16384 },
                                         { b, tiltScaled(24576, 16384, 49152, TiltOfY(32)) },
                                         { c, TiltOfY(32) } };
        // A release at y = 250 would turn the figure upside down. The bottom is at 191, so the top
        // stops at 191 - 10 = 181.
        QTest::newRow("top edge held 10 px above the bottom")
            << QPoint(128, 64) << QPoint(128, 250)
            << Points { { a, 16384 }, { b, tiltScaled(24576, 16384, 49152, TiltOfY(181)) },
                   { c, TiltOfY(181) } };
        // Now the top, 49152, is the anchor, and B lies three quarters of the way down from it.
        QTest::newRow("bottom edge")
            << QPoint(128, 191) << QPoint(128, 224)
            << Points { { a, TiltOfY(224) }, { b, tiltScaled(24576, 49152, 16384, TiltOfY(224)) },
                   { c, 49152 } };
        // B is the anchor for the pan and stays; C, halfway between the sides, moves by half of
        // what A does.
        QTest::newRow("left edge") << QPoint(64, 128) << QPoint(32, 128)
                                   << Points { { PanOfX(32), 16384 }, { b, 24576 },
                                          { panScaled(c, b, a, PanOfX(32)), 49152 } };
        QTest::newRow("right edge") << QPoint(191, 128) << QPoint(224, 128)
                                    << Points { { a, 16384 }, { PanOfX(224), 24576 },
                                           { panScaled(c, a, b, PanOfX(224)), 49152 } };
        // A corner stretches both axes, each on its own and each anchored at its opposite side.
        QTest::newRow("top-left corner")
            << QPoint(64, 64) << QPoint(32, 32)
            << Points { { PanOfX(32), 16384 }, { b, tiltScaled(24576, 16384, 49152, TiltOfY(32)) },
                   { panScaled(c, b, a, PanOfX(32)), TiltOfY(32) } };
        QTest::newRow("top-right corner")
            << QPoint(191, 63) << QPoint(224, 32)
            << Points { { a, 16384 }, { PanOfX(224), tiltScaled(24576, 16384, 49152, TiltOfY(32)) },
                   { panScaled(c, a, b, PanOfX(224)), TiltOfY(32) } };
        QTest::newRow("bottom-left corner")
            << QPoint(64, 190) << QPoint(32, 224)
            << Points { { PanOfX(32), TiltOfY(224) },
                   { b, tiltScaled(24576, 49152, 16384, TiltOfY(224)) },
                   { panScaled(c, b, a, PanOfX(32)), 49152 } };
        QTest::newRow("bottom-right corner")
            << QPoint(191, 191) << QPoint(224, 224)
            << Points { { a, TiltOfY(224) },
                   { PanOfX(224), tiltScaled(24576, 49152, 16384, TiltOfY(224)) },
                   { panScaled(c, a, b, PanOfX(224)), 49152 } };
    }
    void stretches()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, to);
        QFETCH(Points, expected);
        CEditorRig rig;
        rig.SetFigure(Triangle);
        rig.editor->MoveMode();
        // Width and height are differences of pixels, 192 - 64 = 128. QRect::right() would give
        // 191, which is why the tests take the right side as left() + width().
        QCOMPARE(rig.pad->Box(), QRect(64, 63, 128, 128));
        rig.Drag(press, to);
        const Points figure = rig.Figure();
        // One unit of difference is allowed, as scaled values are cut to whole numbers.
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(qAbs(figure[i].x() - expected[i].x()) <= 1
                    && qAbs(figure[i].y() - expected[i].y()) <= 1,
                qPrintable(QStringLiteral("point %1: (%2, %3) for (%4, %5)")
                               .arg(i)
                               .arg(figure[i].x())
                               .arg(figure[i].y())
                               .arg(expected[i].x())
                               .arg(expected[i].y())));
        }
        QVERIFY(rig.pad->Box().width() >= 10 && rig.pad->Box().height() >= 10);
    }

    void stretchingAFlatFigureLeavesThatAxis()
    {
        CEditorRig rig;
        const Points line = { { 16384, 32768 }, { 49152, 32768 } };
        rig.SetFigure(line);
        rig.editor->MoveMode();
        const QRect box = rig.pad->Box();
        // Scaling divides by the distance between the two sides, which is zero here, so the tilt
        // has to be left out of the stretch.
        QCOMPARE(box.height(), 0);
        rig.Drag(QPoint(100, box.top()), QPoint(100, 20));
        QCOMPARE(rig.Figure(), line);
        // The other axis still stretches.
        rig.Drag(QPoint(box.left() + box.width(), box.top()), QPoint(240, 20));
        QCOMPARE(rig.Figure()[0], line[0]);
        // The pan follows the mouse to column 240, while the drag up to y = 20 leaves the tilt at
        // 32768.
        QCOMPARE(rig.Figure()[1], QPoint(PanTiltPad::PanOfX(240), 32768));
    }

    void movingTheFigureStopsAtTheBorder()
    {
        CEditorRig rig;
        rig.SetFigure(Triangle);
        rig.editor->MoveMode();
        rig.Drag(QPoint(128, 128), QPoint(400, -300));
        const Points moved = rig.Figure();
        // The differences between points must survive: the figure stops as a whole instead of
        // being pressed flat against the border.
        QCOMPARE(moved[1].x() - moved[0].x(), Triangle[1].x() - Triangle[0].x());
        QCOMPARE(moved[2].y() - moved[0].y(), Triangle[2].y() - Triangle[0].y());
        // B's pan and C's tilt both start at 49152 and have 16383 units of room. The lower limit
        // shows that the figure really went up to the border, not that it stopped early.
        QVERIFY(moved[1].x() <= 65535 && moved[1].x() > 65000);
        QVERIFY(moved[2].y() <= 65535 && moved[2].y() > 65000);
        QCOMPARE(rig.pad->Box().left() + rig.pad->Box().width(), PanTiltPad::XOfPan(moved[1].x()));
    }

    void pickingAPointMovesTheFixturesUnlessPreviewing()
    {
        CEditorRig rig;
        rig.Click(rig.pad->ControlPoints()[1]);
        QCOMPARE(rig.pad->CurrentPoint(), 1);
        QCOMPARE(rig.Level(0, 0), quint8(rig.effect->controlPan[1] >> 8));
        QCOMPARE(rig.Level(4, 1), quint8(rig.effect->controlTilt[1] >> 8)); // the 8-bit head
        rig.editor->Play();
        QVERIFY(rig.editor->Playing());
        // A marker level is put on head 0's pan. While the preview plays, picking a point must not
        // write over it.
        rig.doc.edit().FillRange(0, 0, 7, 1);
        rig.Click(rig.pad->ControlPoints()[2]);
        QCOMPARE(rig.Level(0, 0), quint8(7));
    }

    void directionSwitch()
    {
        CEditorRig rig;
        rig.generator.Compute();
        rig.editor->Play(); // computes: not stale
        // A copy, not a reference, so that it keeps the old bytes when the generator computes
        // again.
        const CByteTrack before = rig.generator.PositionTrackList()[0].tiltCoarse;
        rig.editor->SwitchDirection();
        QVERIFY(rig.editor->Playing());
        // While playing, the turned direction is computed at once, so the preview goes on with
        // fresh tracks. Once stopped, as below, the switch only marks the effect as stale and
        // leaves the tracks alone.
        QVERIFY(!rig.editor->NeedsCompute());
        QVERIFY(rig.generator.PositionTrackList()[0].tiltCoarse != before);
        rig.editor->Play();
        QVERIFY(!rig.editor->Playing());
        QVERIFY(!rig.editor->PlayAction()->isChecked());
        const CByteTrack reversed = rig.generator.PositionTrackList()[0].tiltCoarse;
        rig.editor->SwitchDirection();
        QVERIFY(rig.editor->NeedsCompute());
        QCOMPARE(rig.generator.PositionTrackList()[0].tiltCoarse, reversed);
    }

    // Heads patched against the end of the last universe: the preview writes what fits.
    void previewStaysInsideTheBank()
    {
        CEditorRig rig;
        CProjectProfile* head = AddProfile(rig.doc, "P p T t D", "Edge.vxp");
        // The head needs channels 509 to 513 but the universe ends at 511: pan, pan fine and tilt
        // fit, tilt fine and dimmer do not.
        CPatchFixture* last = Patch(rig.doc, head, 9, 509, 20);
        CPatchFixture* beyond = Patch(rig.doc, head, 12, 0, 21);
        rig.generator.SetTrackCount(2);
        rig.generator.SetTrackTarget(0, last, 0);
        rig.generator.SetTrackTarget(1, beyond, 0);
        CEffectContext context;
        context.document = &rig.doc;
        context.generator = &rig.generator;
        CPanTiltEffectWnd editor(context, nullptr);
        editor.Play();
        // One whole step of 1 s brings the preview exactly to frame 1, hence the index 1 below.
        // For the head in universe 12 there is no level to compare; the tick just has to get
        // through.
        editor.PreviewTick(1000);
        const CEffectTrack& track = rig.generator.PositionTrackList()[0];
        QCOMPARE(rig.doc.edit().At(9, 509), track.panCoarse[1]);
        QCOMPARE(rig.doc.edit().At(9, 510), track.panFine[1]);
        QCOMPARE(rig.doc.edit().At(9, 511), track.tiltCoarse[1]);
    }

    void previewAdvancesOnTheTick()
    {
        CEditorRig rig;
        rig.editor->Play();
        const CEffectTrack& track = rig.generator.PositionTrackList()[0];
        // 24 ticks of 40 ms make 960 ms, still short of the 1 s step. The 25th fills it, and the
        // elapsed time starts again from 0.
        for (int tick = 0; tick < 24; ++tick)
            rig.editor->PreviewTick(40);
        QCOMPARE(rig.editor->PanTilt()->CurrentFrame(), 0);
        rig.editor->PreviewTick(40);
        QCOMPARE(rig.editor->PanTilt()->CurrentFrame(), 1);
        QCOMPARE(rig.editor->PanTilt()->ElapsedMs(), 0);
        QCOMPARE(rig.Level(0, 0), track.panCoarse[1]);
        QCOMPARE(rig.Level(0, 1), track.panFine[1]);

        // Halfway between frames 1 and 2, in 16 bits.
        rig.editor->PreviewTick(500);
        const auto value = [](const CByteTrack& coarse, const CByteTrack& fine, int f) {
            return coarse[size_t(f)] * 256 + fine[size_t(f)];
        };
        // The bytes are joined before the mean is taken. Between 255 and 256 it is 255; halving
        // coarse and fine bytes separately would give 0 and 127, a jump back.
        const int pan = int((value(track.panCoarse, track.panFine, 1)
                                + double(value(track.panCoarse, track.panFine, 2)))
            * 0.5);
        const int tilt = int((value(track.tiltCoarse, track.tiltFine, 1)
                                 + double(value(track.tiltCoarse, track.tiltFine, 2)))
            * 0.5);
        QCOMPARE(rig.Level(0, 0), quint8(pan >> 8));
        QCOMPARE(rig.Level(0, 1), quint8(pan & 255));
        QCOMPARE(rig.Level(0, 2), quint8(tilt >> 8));
        QCOMPARE(rig.Level(0, 3), quint8(tilt & 255));
        QCOMPARE(rig.pad->PreviewPos(), Pixel(pan, tilt));
        // The 8-bit head takes the coarse bytes only: its next channel is its tilt.
        const CEffectTrack& coarse = rig.generator.PositionTrackList()[4];
        // The 8-bit head is interpolated in 16 bits as well, and only then is the fine byte
        // dropped.
        const int coarsePan = int((value(coarse.panCoarse, coarse.panFine, 1)
                                      + double(value(coarse.panCoarse, coarse.panFine, 2)))
            * 0.5);
        QCOMPARE(rig.Level(4, 0), quint8(coarsePan >> 8));
        const int coarseTilt = int((value(coarse.tiltCoarse, coarse.tiltFine, 1)
                                       + double(value(coarse.tiltCoarse, coarse.tiltFine, 2)))
            * 0.5);
        QCOMPARE(rig.Level(4, 1), quint8(coarseTilt >> 8));
        // Stopped, the tick writes nothing.
        rig.editor->Play();
        rig.doc.edit().FillRange(0, 0, 3, 1);
        rig.editor->PreviewTick(40);
        QCOMPARE(rig.Level(0, 0), quint8(3));
    }
};

// The test class is defined in this source file, so the code moc makes for it is included after
// the class.
BV_TEST_MAIN(TestPanTiltEffectWnd)
#include "tst_pantilteffectwnd.moc"
