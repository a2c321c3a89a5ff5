// The live board's tool bar, dimmer, speed and colour panels over a document: the live controls
// they set, the pictures of the tool bar following them, and the colour override.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "controls/colorcircle.h"
#include "controls/colorpicker.h"
#include "controls/sliderctrl.h"
#include "core/projectdoc.h"
#include "live/colorwnd.h"
#include "live/dimmerwnd.h"
#include "live/livetoolbarwnd.h"
#include "live/speedwnd.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

// Each test builds its own document and puts the panels on it without a board window, presses the
// real widgets, then reads the result from doc.Player(). Player and widgets are both checked,
// since a panel could show one state while the player holds another.
class TestLivePanels : public QObject
{
    Q_OBJECT

private slots:
    // Each row starts with blackout, beam on and pause all off, and its letters are pressed from
    // left to right.
    void blackoutAndBeamOnExcludeEachOther_data()
    {
        QTest::addColumn<QString>("presses"); // b blackout, o beam on, p pause
        QTest::addColumn<bool>("blackout");
        QTest::addColumn<bool>("beamOn");
        QTest::addColumn<bool>("paused");
        QTest::newRow("blackout") << "b" << true << false << false;
        QTest::newRow("blackout twice") << "bb" << false << false << false;
        QTest::newRow("beam on twice leaves blackout alone") << "oo" << false << false << false;
        // The last press wins: in "ob" the first press sets beam on, then the second sets blackout
        // and clears beam on. The next row is the mirror case.
        QTest::newRow("blackout while the beams are on") << "ob" << true << false << false;
        QTest::newRow("beams on while blacked out") << "bo" << false << true << false;
        QTest::newRow("pause does not touch them") << "bp" << true << false << true;
        QTest::newRow("pause twice") << "pp" << false << false << false;
    }
    void blackoutAndBeamOnExcludeEachOther()
    {
        QFETCH(QString, presses);
        QFETCH(bool, blackout);
        QFETCH(bool, beamOn);
        QFETCH(bool, paused);
        SetLanguage(LangEnglish);
        CProjectDoc doc;
        CLiveToolBarWnd bar(doc);
        // Any letter other than b and o presses pause, so a typing slip in a row is not reported
        // as one.
        for (const QChar press : presses) {
            const int button = press == 'b' ? CLiveToolBarWnd::BlackOut
                : press == 'o'              ? CLiveToolBarWnd::BeamOn
                                            : CLiveToolBarWnd::Pause;
            QTest::mouseClick(bar.ButtonAt(button), Qt::LeftButton);
        }
        const CShowPlayer& player = doc.Player();
        QCOMPARE(player.blackout(), blackout);
        QCOMPARE(player.beamOn(), beamOn);
        QCOMPARE(player.paused(), paused);
        // The expected picture names come from the row and not from the player, so a button that
        // missed a state change made by its neighbour fails here. In "bo" the blackout button must
        // be back to its plain picture although it was pressed only once.
        QCOMPARE(
            bar.Picture(CLiveToolBarWnd::BlackOut), QString(blackout ? "BlackOutSel" : "BlackOut"));
        QCOMPARE(bar.Picture(CLiveToolBarWnd::BeamOn), QString(beamOn ? "BeamOnSel" : "BeamOn"));
        QCOMPARE(bar.Picture(CLiveToolBarWnd::Pause), QString(paused ? "PauseSel" : "Pause"));
        QCOMPARE(bar.Picture(CLiveToolBarWnd::Next), QString("Next"));
        QVERIFY(!bar.ButtonAt(CLiveToolBarWnd::BlackOut)->icon().isNull());
        // Each round icon has its own tooltip.
        QSet<QString> tips;
        // The set drops duplicates, so its size equals ButtonCount only when all the tooltips
        // differ. A single empty tooltip would still count as distinct, hence the separate check
        // for an empty string.
        for (int button = 0; button < CLiveToolBarWnd::ButtonCount; ++button)
            tips << bar.ButtonAt(button)->toolTip();
        QCOMPARE(tips.size(), int(CLiveToolBarWnd::ButtonCount));
        QVERIFY(!tips.contains(QString()));
    }

    // One step is 10, cut off at 0 and 100: 95 goes up to 100 and stays there, 12 goes to 2 and
    // then 0, and 50 with "uud" goes 60, 70, 60.
    void levelsStepWithinTheirRange_data()
    {
        QTest::addColumn<bool>("dimmer");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("steps"); // u up, d down, 0 default
        QTest::addColumn<int>("expected");
        QTest::newRow("dimmer 95 up") << true << 95 << "u" << 100;
        QTest::newRow("dimmer 95 up twice") << true << 95 << "uu" << 100;
        QTest::newRow("dimmer down to 0") << true << 12 << "dd" << 0;
        QTest::newRow("speed 3 down") << false << 3 << "d" << 0;
        QTest::newRow("speed up and down") << false << 50 << "uud" << 60;
        QTest::newRow("default") << false << 87 << "0" << 50;
        QTest::newRow("dimmer default then up") << true << 3 << "0u" << 60;
    }
    void levelsStepWithinTheirRange()
    {
        QFETCH(bool, dimmer);
        QFETCH(int, start);
        QFETCH(QString, steps);
        QFETCH(int, expected);
        SetLanguage(LangEnglish);
        CProjectDoc doc;
        CDimmerWnd dimmerPanel(doc);
        CSpeedWnd speedPanel(doc);
        // The two panels are sibling classes, so the conditional needs one side cast to the base
        // before it has a common type.
        CLiveLevelWnd& panel = dimmer ? static_cast<CLiveLevelWnd&>(dimmerPanel) : speedPanel;
        QCOMPARE(panel.Control()->Value(), 50);
        // The start value is typed into the spin box and not set on the player, so the steps begin
        // from a level that came through the panel itself.
        panel.Control()->SpinBox()->setValue(start);
        for (const QChar step : steps) {
            if (step == 'u')
                panel.StepUp();
            else if (step == 'd')
                panel.StepDown();
            else
                QTest::mouseClick(panel.DefaultButton(), Qt::LeftButton);
        }
        const CShowPlayer& player = doc.Player();
        // Both panels share one player. The level that was not stepped must still be 50, which
        // catches a panel wired to the other's value.
        QCOMPARE(dimmer ? player.dimmer() : player.speed(), expected);
        QCOMPARE(dimmer ? player.speed() : player.dimmer(), 50);
        QCOMPARE(panel.Control()->Value(), expected);
        // The tooltips say what 50 means.
        QVERIFY(panel.Control()->toolTip().startsWith("50 "));
        QVERIFY(panel.DefaultButton()->toolTip().contains("50"));
        QVERIFY(dimmerPanel.Control()->toolTip() != speedPanel.Control()->toolTip());
    }

    // Ticking the box takes the picker's colour; a colour picked on the board then switches
    // the override on by itself and becomes its colour. Away from the board the picker does
    // nothing to the document.
    void theLiveColourOverridesWithThePickersColour()
    {
        CProjectDoc doc;
        CShowPlayer& player = doc.Player();
        CColorWnd panel(doc, nullptr);
        QVERIFY(!panel.CheckBox()->isChecked());
        const unsigned char orange[4] = { 250, 120, 10, 30 };
        // The wheel is coloured while the box is still unticked, so the values read after ticking
        // can only have been taken from the picker at that moment.
        panel.Picker()->Wheel()->SetColor(orange, true);
        panel.CheckBox()->setChecked(true);
        QVERIFY(player.colorOverride());
        // The parentheses around the braces keep their commas from splitting the macro's
        // arguments.
        QCOMPARE(QList<int>({ player.overrideRed(), player.overrideGreen(), player.overrideBlue(),
                     player.overrideWhite() }),
            QList<int>({ 250, 120, 10, 30 }));
        panel.CheckBox()->setChecked(false);
        QVERIFY(!player.colorOverride());

        // The signal is emitted by hand to stand for a pick by the user. The live flag is still
        // off here, so the override must stay off.
        emit panel.Picker()->colorChanged(1, 2, 3, 4);
        QVERIFY(!player.colorOverride()); // the board is not up
        player.SetLiveOn(true);
        // Fresh numbers tell this pick from the ignored 1, 2, 3, 4 and from the orange before it.
        emit panel.Picker()->colorChanged(5, 6, 7, 8);
        QVERIFY(player.colorOverride());
        QVERIFY(panel.CheckBox()->isChecked());
        QCOMPARE(QList<int>({ player.overrideRed(), player.overrideGreen(), player.overrideBlue(),
                     player.overrideWhite() }),
            QList<int>({ 5, 6, 7, 8 }));
    }
};

// The moc include that follows is needed because a Q_OBJECT class is declared in this source file
// and not in a header.
BV_TEST_MAIN(TestLivePanels)
#include "tst_livepanels.moc"
