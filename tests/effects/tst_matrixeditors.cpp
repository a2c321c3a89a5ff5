// The matrix animation and text editors in the effects pane offscreen, on a 16 x 8 matrix:
// the controls each animation kind enables, the speed rules, the preview's bytes in the edit
// bank frame by frame, the text's offsets locked by the scrolling direction, the font dialog
// through the dialog seam, and OK writing one step per frame.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "controls/colorchooser.h"
#include "controls/colorcircle.h"
#include "controls/directionctrl.h"
#include "controls/sliderctrl.h"
#include "effects/matrixeffects.h"
#include "effects/matrixeffectwnd.h"
#include "effects/texteffectwnd.h"
#include "effects/trichropreviewwnd.h"
#include "matrixpane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using MatrixPane::CMatrixShow;

namespace {

// The preview has stepped onto frame `frame` exactly: every pixel shows that frame's colour.
void ExpectFrameShown(CMatrixShow& show, int frame)
{
    for (int y = 0; y < show.matrix->PixelHeight(); ++y) {
        for (int x = 0; x < show.matrix->PixelWidth(); ++x) {
            // The comparison is exact, so the preview must stand on a whole frame and not between
            // two. QFAIL leaves this helper only: it marks the test as failed, but the calling
            // test runs on.
            if (show.Pixel(x, y) != show.TrackPixel(frame, x, y))
                QFAIL(
                    qPrintable(QStringLiteral("pixel %1,%2 of frame %3").arg(x).arg(y).arg(frame)));
        }
    }
}

}

// Every test opens its editor in a CMatrixShow of its own, so no effect or preview state passes
// from one to the next; only the resource prefix and the language are shared. Functions ending in
// _data supply the rows for the test of the same name.
class TestMatrixEditors : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the prefix and the language are set before
    // any editor is built.
    void initTestCase()
    {
        SetResourcePrefix(QStringLiteral(":/BVProject/Resources/"));
        SetLanguage(LangEnglish);
    }

    void newAnimationEditor()
    {
        CMatrixShow show;
        auto* editor = show.Open<CMatrixEffectWnd>(CEffect::MatrixAnim);
        QVERIFY(editor);
        // The pane's host has to know the new editor as its preview, besides the editor being
        // open.
        QCOMPARE(show.host.preview, editor);
        const CMatrixAnimEffect* effect = editor->Effect();
        QCOMPARE(effect->rows, 8);
        QCOMPARE(effect->columns, 16);
        QCOMPARE(effect->kind, int(CMatrixAnimEffect::Circles));
        // The number of colours is held in two places, the number control and the chooser's boxes,
        // and the two have to agree from the start.
        QCOMPARE(editor->NumberControl()->Value(), 8);
        QCOMPARE(editor->Chooser()->Count(), 8);
        QCOMPARE(editor->SizeControl()->Value(), 2);
        // Speed 18 is a step time of 120 ms, the pace the other tests count on.
        QCOMPARE(editor->SpeedControl()->Value(), 18);
        QCOMPARE(editor->IntensityControl()->Value(), 100);
        QVERIFY(editor->FadeBox()->isChecked());
        QVERIFY(!editor->LoopBox()->isChecked() && !editor->VerticalBox()->isChecked());
        QVERIFY(editor->Preview()->Running());
        QCOMPARE(editor->KindBox()->count(), 8);
        // The last kind has no name of its own in the list: it is the text of the kind before it
        // with " 2" added.
        QCOMPARE(editor->KindBox()->itemText(7), editor->KindBox()->itemText(6) + " 2");
        QCOMPARE(show.window.Generator().Rows(), 8);
        QCOMPARE(show.window.Generator().Columns(), 16);
        QVERIFY(show.doc.effectMode());
    }

    // Kinds whose number control is enabled keep the 8 they start with. Those with it disabled
    // force their own count: 2 for fountain and headlight, 3 for border lines.
    void kindTable_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("direction");
        QTest::addColumn<bool>("fade");
        QTest::addColumn<bool>("loop");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("number");
        QTest::addColumn<int>("count"); // the number after choosing the kind from Circles
        QTest::newRow("circles") << 0 << true << true << true << false << true << 8;
        QTest::newRow("rhombus") << 1 << true << true << true << false << true << 8;
        QTest::newRow("fountain") << 2 << false << false << false << true << false << 2;
        QTest::newRow("headlight") << 3 << true << true << true << false << false << 2;
        QTest::newRow("border lines") << 4 << true << false << true << false << false << 3;
        QTest::newRow("rainbow") << 5 << true << true << true << true << true << 8;
        QTest::newRow("wave") << 6 << true << true << true << true << true << 8;
        QTest::newRow("wave 2") << 7 << true << true << true << true << true << 8;
    }

    // Each kind enables its controls and fixes its number; every kind computes frames that
    // the preview shows pixel for pixel.
    void kindTable()
    {
        QFETCH(int, kind);
        CMatrixShow show;
        auto* editor = show.Open<CMatrixEffectWnd>(CEffect::MatrixAnim);
        // An editor opens on index 0, and setting a combo box to its current index emits nothing,
        // so the circles row checks the state as opened.
        editor->KindBox()->setCurrentIndex(kind);
        QCOMPARE(editor->Effect()->kind, kind);
        // QTEST compares with the named column of the current row, so each column needs no QFETCH.
        QTEST(editor->DirectionButton()->isEnabled(), "direction");
        QTEST(editor->FadeBox()->isEnabled(), "fade");
        QTEST(editor->LoopBox()->isEnabled(), "loop");
        QTEST(editor->VerticalBox()->isEnabled(), "vertical");
        QTEST(editor->NumberControl()->isEnabled(), "number");
        // The forced count has to reach the effect, the number control and the chooser alike, or
        // the palette shown would not match the one computed.
        QTEST(editor->Effect()->number, "count");
        QTEST(editor->NumberControl()->Value(), "count");
        QTEST(editor->Chooser()->Count(), "count");
        QVERIFY(editor->SpeedControl()->isEnabled() && editor->SizeControl()->isEnabled());
        const int frames = show.window.Generator().FrameCount();
        QVERIFY(frames >= 1);
        const int period = editor->Effect()->stepTime;
        // A tick of 0 ms draws the current frame without moving on; a tick of one full period then
        // lands exactly on the next, where no fade mixes two frames.
        show.Tick(0);
        ExpectFrameShown(show, 0);
        show.Tick(period);
        // The modulo covers a kind with a single frame, which wraps round to frame 0.
        ExpectFrameShown(show, 1 % frames);
    }

    // A fixed number stays when the user goes back to a free kind.
    void fixedNumberStaysAfterwards()
    {
        CMatrixShow show;
        auto* editor = show.Open<CMatrixEffectWnd>(CEffect::MatrixAnim);
        editor->KindBox()->setCurrentIndex(CMatrixAnimEffect::Fountain);
        editor->KindBox()->setCurrentIndex(CMatrixAnimEffect::Circles);
        QCOMPARE(editor->Effect()->number, 2);
        QVERIFY(editor->NumberControl()->isEnabled());
        // Once the control is free again, setting it resizes the palette in the same call: the
        // chooser goes from 2 boxes to 6.
        editor->NumberControl()->SetValue(6);
        QCOMPARE(editor->Effect()->number, 6);
        QCOMPARE(editor->Chooser()->Count(), 6);
    }

    // The rows follow (21 - speed) * 40 ms: speed 20 gives 40, 18 gives 120 and 1 gives 800.
    void animationSpeed_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("stepTime");
        QTest::newRow("fastest") << 20 << 40;
        QTest::newRow("start") << 18 << 120;
        QTest::newRow("slowest") << 1 << 800;
    }

    // The speed sets the pace alone: the frame shown stays, the frames are not recomputed.
    void animationSpeed()
    {
        QFETCH(int, speed);
        QFETCH(int, stepTime);
        CMatrixShow show;
        auto* editor = show.Open<CMatrixEffectWnd>(CEffect::MatrixAnim);
        // Three whole steps at the starting pace take the preview away from where it began, so
        // that a restart could show up in the comparison below.
        show.Tick(120, 3);
        const int current = editor->Preview()->Cursor().Current();
        editor->SpeedControl()->SetValue(speed);
        QCOMPARE(editor->Effect()->stepTime, stepTime);
        // The step time lives in the effect and, as the period, in the preview. Both must change,
        // or the preview would run at another pace than the effect.
        QCOMPARE(editor->Preview()->Period(), stepTime);
        QCOMPARE(editor->Preview()->Cursor().Current(), current);
        QVERIFY(editor->Preview()->Running());
    }

    // A colour picked goes into the selected palette entry; intensity scales the output.
    void coloursAndIntensity()
    {
        CMatrixShow show;
        // The host reports the colour panel as shown, and the pane is refreshed, before the editor
        // opens; the picker is used further down.
        show.host.colorShown = true;
        show.window.UpdateAvailableEffects();
        auto* editor = show.Open<CMatrixEffectWnd>(CEffect::MatrixAnim);
        editor->KindBox()->setCurrentIndex(CMatrixAnimEffect::Rainbow);
        const Rgbw red = MakeRgbw(255, 0, 0, 0);
        // The wheel is set and the editor's handler is then called directly with the same red,
        // which must land in entry 0 of both the effect and the chooser.
        show.host.picker->Wheel()->SetColor(red.data(), true);
        editor->OnColorChanged(255, 0, 0, 0);
        QCOMPARE(editor->Effect()->colors[0], red);
        QCOMPARE(editor->Chooser()->Color(0), red);
        // Both readings follow a tick of 0 ms, so they show the same frame and differ by the
        // intensity alone.
        show.Tick(0);
        const QRgb full = show.Pixel(3, 2);
        editor->IntensityControl()->SetValue(50);
        show.Tick(0);
        const QRgb half = show.Pixel(3, 2);
        // Halving an odd level can round either way: 255 may become 127 or 128, hence the
        // tolerance of 1.
        QVERIFY(qAbs(qRed(half) - qRed(full) / 2) <= 1);
        QVERIFY(qAbs(qGreen(half) - qGreen(full) / 2) <= 1);
    }

    void newTextEditor()
    {
        CMatrixShow show;
        auto* editor = show.Open<CTextEffectWnd>(CEffect::MatrixText);
        QVERIFY(editor);
        const CMatrixTextEffect* effect = editor->Effect();
        QCOMPARE(editor->TextLine()->text(), effect->text);
        QVERIFY(!effect->text.isEmpty());
        // The default font, sized so that its capitals fill the matrix's rows.
        QCOMPARE(effect->font.family(), CTextEffectWnd::DefaultFont().family());
        // pixelSize() is -1 for a font sized in points, so this also proves that the size was set
        // in pixels.
        QVERIFY(effect->font.pixelSize() >= 6);
        QCOMPARE(effect->direction, 0);
        QCOMPARE(editor->SpeedControl()->Value(), 8);
        // The offsets reach one whole matrix either way: 16 columns across and 8 rows down.
        QCOMPARE(editor->HorizontalOffsetBox()->minimum(), -16);
        QCOMPARE(editor->HorizontalOffsetBox()->maximum(), 16);
        QCOMPARE(editor->VerticalOffsetBox()->maximum(), 8);
        // Box 0 holds the text colour and box 1 the background.
        QCOMPARE(editor->Chooser()->Count(), 2);
        QCOMPARE(editor->Chooser()->Color(0), MakeRgbw(255, 255, 255, 0));
        QVERIFY(editor->Preview()->Running());
        // A still text is one frame: the ticks stay on it.
        QCOMPARE(show.window.Generator().FrameCount(), 1);
        // Nine ticks of 40 ms are 360 ms, three steps at speed 8, and a single frame has to
        // survive them all.
        show.Tick(40, 9);
        ExpectFrameShown(show, 0);
    }

    // The two bool columns say whether each offset box stays enabled. Scrolling left or right
    // takes the horizontal one, up or down the vertical one.
    void offsetsLockedByDirection_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("still") << int(DirCenter) << true << true;
        QTest::newRow("left") << int(DirLeft) << false << true;
        QTest::newRow("right") << int(DirRight) << false << true;
        QTest::newRow("up") << int(DirUp) << true << false;
        QTest::newRow("down") << int(DirDown) << true << false;
    }

    // Scrolling along an axis zeroes and locks that axis's offset; the other keeps its value.
    void offsetsLockedByDirection()
    {
        QFETCH(int, direction);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        CMatrixShow show;
        auto* editor = show.Open<CTextEffectWnd>(CEffect::MatrixText);
        // Values other than zero, so that an offset being reset can be told from one being kept.
        editor->HorizontalOffsetBox()->setValue(3);
        editor->VerticalOffsetBox()->setValue(-2);
        QCOMPARE(editor->Effect()->horizontalOffset, 3);
        QCOMPARE(editor->Effect()->verticalOffset, -2);
        show.Tick(40, 5);
        editor->DirectionControl()->SetDirection(direction);
        // The handler is called directly after the control is set, so the control and the effect
        // hold the same direction.
        editor->OnDirectionChanged(eDirection(direction));
        QCOMPARE(editor->Effect()->direction, direction);
        QCOMPARE(editor->HorizontalOffsetBox()->isEnabled(), horizontal);
        QCOMPARE(editor->VerticalOffsetBox()->isEnabled(), vertical);
        // The effect and its box are checked separately. For left, the horizontal offset goes from
        // 3 to 0 in both while the vertical one stays at -2.
        QCOMPARE(editor->Effect()->horizontalOffset, horizontal ? 3 : 0);
        QCOMPARE(editor->HorizontalOffsetBox()->value(), horizontal ? 3 : 0);
        QCOMPARE(editor->Effect()->verticalOffset, vertical ? -2 : 0);
        QCOMPARE(editor->VerticalOffsetBox()->value(), vertical ? -2 : 0);
        // A direction change starts the preview again from the first frame.
        QCOMPARE(editor->Preview()->Cursor().Current(), 0);
        QVERIFY(show.window.Generator().FrameCount() >= 1);
        // Back to still: both unlocked, values kept.
        editor->OnDirectionChanged(DirCenter);
        QVERIFY(
            editor->HorizontalOffsetBox()->isEnabled() && editor->VerticalOffsetBox()->isEnabled());
    }

    // The text editor has ten speeds and follows (11 - speed) * 40 ms: 10 gives 40, 8 gives 120
    // and 1 gives 400.
    void textSpeed_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("stepTime");
        QTest::newRow("fastest") << 10 << 40;
        QTest::newRow("start") << 8 << 120;
        QTest::newRow("slowest") << 1 << 400;
    }

    void textSpeed()
    {
        QFETCH(int, speed);
        QFETCH(int, stepTime);
        CMatrixShow show;
        auto* editor = show.Open<CTextEffectWnd>(CEffect::MatrixText);
        editor->SpeedControl()->SetValue(speed);
        QCOMPARE(editor->Effect()->stepTime, stepTime);
        QCOMPARE(editor->Preview()->Period(), stepTime);
    }

    // Every edit recomputes; the colours follow the chooser's box; a text of 1,000
    // characters scrolls without trouble.
    void textEditsAndColours()
    {
        CMatrixShow show;
        show.host.colorShown = true;
        show.window.UpdateAvailableEffects();
        auto* editor = show.Open<CTextEffectWnd>(CEffect::MatrixText);
        // Typed keys reach the effect through the line edit's own signal, so no handler is called
        // here.
        QTest::keyClicks(editor->TextLine(), "X");
        QCOMPARE(editor->Effect()->text, editor->TextLine()->text());
        editor->Chooser()->SetColorAt(1, MakeRgbw(0, 0, 255, 0));
        // The click selects box 1, and the colour picked next has to go to the background while
        // the text stays white.
        QTest::mouseClick(
            editor->Chooser(), Qt::LeftButton, {}, editor->Chooser()->BoxRect(1).center());
        QCOMPARE(editor->Chooser()->Selected(), 1);
        const Rgbw green = MakeRgbw(0, 200, 0, 0);
        show.host.picker->Wheel()->SetColor(green.data(), true);
        editor->OnColorChanged(0, 200, 0, 0);
        QCOMPARE(editor->Effect()->backgroundColor, green);
        QCOMPARE(editor->Effect()->textColor, MakeRgbw(255, 255, 255, 0));

        // The direction comes first because a still text is one frame, however long it is.
        editor->OnDirectionChanged(DirLeft);
        const QString thousand = QString(1000, QLatin1Char('W'));
        editor->TextLine()->setText(thousand);
        // setText() does not emit textEdited, so the handler has to be called by hand for the
        // effect to take the long text.
        editor->OnTextEdited(thousand);
        const int frames = show.window.Generator().FrameCount();
        // The scroll needs more than one frame per character here; the count is printed if the
        // check fails.
        QVERIFY2(frames > 1000, qPrintable(QString::number(frames)));
        show.Tick(40, 30); // a whole number of 120 ms frames: no cross-fade under way
        // The frame is read from the cursor, so the check does not depend on how the steps are
        // counted.
        const int current = editor->Preview()->Cursor().Current();
        ExpectFrameShown(show, current);
    }

    // The font dialog goes through the seam: accepted takes the font, cancelled changes
    // nothing.
    void fontThroughTheDialogSeam()
    {
        // Declared before the show, so it is destroyed after it and the scripted answers outlive
        // the editor.
        CScriptedDialogs dialogs;
        CMatrixShow show;
        auto* editor = show.Open<CTextEffectWnd>(CEffect::MatrixText);
        const QFont before = editor->Effect()->font;
        // Each OnFont call uses up one scripted answer: first a plain rejection, then a handler
        // that works on the dialog itself.
        dialogs.results.enqueue(QDialog::Rejected);
        editor->OnFont();
        QCOMPARE(editor->Effect()->font, before);
        // The handler acts as the user: it changes the dialog's current font and returns the
        // result the dialog ends with.
        dialogs.handlers.enqueue([](QDialog* dialog) {
            auto* fonts = qobject_cast<QFontDialog*>(dialog);
            QFont big = fonts->currentFont();
            big.setPointSize(14);
            fonts->setCurrentFont(big);
            return int(QDialog::Accepted);
        });
        editor->OnFont();
        QCOMPARE(dialogs.executed, QStringList({ "QFontDialog", "QFontDialog" }));
        // Setting a point size replaces the pixel size the default font came with, so pointSize()
        // is the value to compare.
        QCOMPARE(editor->Effect()->font.pointSize(), 14);
    }

    void okWritesOneStepPerFrame_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("animation") << int(CEffect::MatrixAnim);
        QTest::newRow("text") << int(CEffect::MatrixText);
    }

    void okWritesOneStepPerFrame()
    {
        QFETCH(int, type);
        CMatrixShow show;
        // Chooses the effect through the pane's own selection handler, then confirms with the
        // pane's OK, the way a user would.
        show.window.OnSelChanged(show.window.Item(type));
        QVERIFY(show.window.Editor());
        // A still text has one frame, which could not tell one step per frame from one step in
        // all, so the text is made to scroll.
        if (type == CEffect::MatrixText)
            qobject_cast<CTextEffectWnd*>(show.window.Editor())->OnDirectionChanged(DirUp);
        // The frame count is read before OK, because OK closes the editor.
        const int frames = show.window.Generator().FrameCount();
        QVERIFY(frames > 1);
        const qsizetype before = show.scene->Steps().size();
        show.window.OnOk();
        // The difference is compared, so steps the scene already had do not matter.
        QCOMPARE(show.scene->Steps().size() - before, qsizetype(frames));
        QVERIFY(!show.window.Editor());
    }
};

BV_TEST_MAIN(TestMatrixEditors)
#include "tst_matrixeditors.moc"
