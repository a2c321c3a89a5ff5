// The live board's button panels over a document: where the buttons go, a stable height inside
// the scroll area, clicks that start and queue stops, the marks following playback, and what
// is painted.

#include "common/bvtest.h"
#include "core/docfixtures.h"
#include "core/playstate.h"
#include "live/livebuttonswnd.h"

#include <QScrollArea>

namespace {

// The panels of a board, told of playback as the board tells them.
class CPanels : public CLiveButtonsHost
{
public:
    explicit CPanels(CProjectDoc& doc)
        : scenes(CLiveButtonsWnd::Scenes, doc)
        , programs(CLiveButtonsWnd::Programs, doc)
    {
        doc.Player().SetLiveButtons(this);
        for (CLiveButtonsWnd* panel : { &scenes, &programs }) {
            panel->SetRunning(true);
            panel->resize(700, 400);
        }
    }
    void MarkPlaying(bool isProgram, CScene* from, CScene* to) override
    {
        (isProgram ? programs : scenes).MarkPlaying(from, to);
    }
    void UnmarkPlaying(bool isProgram, CScene* item) override
    {
        (isProgram ? programs : scenes).UnmarkPlaying(item);
    }

    CLiveButtonsWnd scenes;
    CLiveButtonsWnd programs;
};

// Three scenes and two programs, all on the board, the second scene not playable (no steps),
// the document playing live.
struct CShow
{
    CShow()
    {
        using namespace DocFixtures;
        CProjectProfile* dimmer = AddProfile(doc, "D");
        CPatchFixture* a = Patch(doc, dimmer, 0, 0, 1);
        CPatchFixture* b = Patch(doc, dimmer, 1, 0, 2);
        AddScene(doc, "One", false, { a }, { 10, 20 });
        AddScene(doc, "Empty", false, { a }, {});
        AddScene(doc, "Three", false, { a }, { 30, 40 });
        AddScene(doc, "P1", true, { b }, { 50, 60 });
        AddScene(doc, "P2", true, { b }, { 70, 80 });
        doc.Player().SetLiveOn(true);
    }
    ~CShow() { doc.Player().SetLiveButtons(nullptr); }

    CProjectDoc doc;
};

QPoint Centre(const CLiveButtonsWnd& panel, int button)
{
    return panel.Buttons().at(button).center();
}

}

class TestLiveButtons : public QObject
{
    Q_OBJECT

private slots:
    void gridPlacesTheButtons_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("minimumHeight");
        // W = width - 20, H = height - 20; columns (W + 2) / 162, rows (H + 2) / 82.
        QTest::newRow("minimum width: one column")
            << QSize(180, 100) << 1 << 1 << QPoint(10, 10) << 3 << 3 * 82 + 20;
        QTest::newRow("one pixel short of two columns")
            << QSize(341, 122) << 1 << 1 << QPoint(90, 21) << 2 << 2 * 82 + 20;
        QTest::newRow("two columns from 342")
            << QSize(342, 122) << 2 << 1 << QPoint(10, 21) << 2 << 82 + 20;
        QTest::newRow("eleven items in five columns")
            << QSize(850, 300) << 5 << 3 << QPoint(21, 28) << 11 << 3 * 82 + 20;
        QTest::newRow("no room at all") << QSize(1, 1) << 0 << 0 << QPoint(10, 10) << 4 << 20;
    }
    void gridPlacesTheButtons()
    {
        QFETCH(QSize, size);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QPoint, origin);
        QFETCH(int, count);
        QFETCH(int, minimumHeight);
        const CLiveButtonsGrid grid(size);
        QCOMPARE(grid.ColumnCount(), columns);
        QCOMPARE(grid.RowCount(), rows);
        if (columns > 0) {
            QCOMPARE(grid.Origin(), origin);
            QCOMPARE(grid.Button(0), QRect(origin, QSize(160, 80)));
            // Row by row on a 162 x 82 pitch.
            QCOMPARE(grid.Button(columns).topLeft(), origin + QPoint(0, 82));
            if (columns > 1)
                QCOMPARE(grid.Button(1).topLeft(), origin + QPoint(162, 0));
        } else {
            QVERIFY(grid.Button(0).isNull());
        }
        QCOMPARE(grid.MinimumHeight(count), minimumHeight);
    }

    // The panel's minimum height does not depend on its present height, so the scroll area
    // settles at once instead of growing it on every relayout.
    void theHeightSettlesInTheScrollArea()
    {
        CShow show;
        for (int i = 0; i < 12; ++i)
            DocFixtures::AddScene(
                show.doc, QString("S%1").arg(i), false, { show.doc.patched().first() }, { 5, 5 });
        CLiveButtonsWnd panel(CLiveButtonsWnd::Scenes, show.doc);
        panel.SetRunning(true);
        QScrollArea area;
        area.setWidgetResizable(true);
        area.setWidget(&panel);
        for (const QSize& size : { QSize(540, 300), QSize(540, 200), QSize(900, 700) }) {
            area.resize(size);
            area.show();
            QCoreApplication::processEvents();
            const int height = panel.height();
            const int minimum = panel.minimumHeight();
            for (int pass = 0; pass < 3; ++pass) {
                panel.Relayout();
                QCoreApplication::processEvents();
                QCOMPARE(panel.height(), height);
                QCOMPARE(panel.minimumHeight(), minimum);
            }
            const QRect last = panel.Buttons().last();
            QVERIFY2(last.bottom() < panel.height(), qPrintable(QString::number(panel.height())));
        }
        panel.setParent(nullptr); // the area must not delete the panel of this test
    }

    void onlyPlayableItemsOnTheBoardGetButtons()
    {
        CShow show;
        show.doc.scenes()[2]->SetOnLiveBoard(false);
        CPanels panels(show.doc);
        panels.scenes.Relayout();
        panels.programs.Relayout();
        QCOMPARE(panels.scenes.Shown(), QList<int> { 0 });
        QCOMPARE(panels.programs.Shown(), (QList<int> { 0, 1 }));
        QCOMPARE(panels.programs.Buttons().size(), 2);
    }

    void clicksStartAndQueueStops()
    {
        CShow show;
        CPanels panels(show.doc);
        panels.scenes.Relayout();
        panels.programs.Relayout();
        CProjectDoc& doc = show.doc;

        // Programs play beside each other and beside the scene.
        QTest::mouseClick(&panels.programs, Qt::LeftButton, {}, Centre(panels.programs, 0));
        QTest::mouseClick(&panels.programs, Qt::RightButton, {}, Centre(panels.programs, 1));
        QTest::mouseClick(&panels.scenes, Qt::LeftButton, {}, Centre(panels.scenes, 0));
        QCOMPARE(panels.programs.Playing(), (QList<int> { 0, 1 }));
        QCOMPARE(panels.scenes.Playing(), QList<int> { 0 });
        QCOMPARE(doc.Player().ExtraPlayStates().size(), 2);

        // A second scene replaces the first: the mark moves at once.
        QTest::mouseClick(&panels.scenes, Qt::LeftButton, {}, Centre(panels.scenes, 1));
        QCOMPARE(panels.scenes.Playing(), QList<int> { 2 });
        QCOMPARE(doc.Player().MainPlayState()->scene, doc.scenes()[2]);

        // A stop waits for the tick; the mark goes with it.
        QTest::mouseClick(&panels.programs, Qt::LeftButton, {}, Centre(panels.programs, 0));
        QCOMPARE(panels.programs.Playing(), (QList<int> { 0, 1 }));
        doc.Player().Tick(40);
        QCOMPARE(panels.programs.Playing(), QList<int> { 1 });
        QCOMPARE(doc.Player().ExtraPlayStates().size(), 1);
        QTest::mouseClick(&panels.scenes, Qt::LeftButton, {}, Centre(panels.scenes, 1));
        doc.Player().Tick(40);
        QVERIFY(panels.scenes.Playing().isEmpty());
        QVERIFY(!doc.Player().MainPlayState());

        // Between the buttons nothing happens.
        QTest::mouseClick(&panels.scenes, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!doc.Player().MainPlayState());
    }

    void startsOutsideTheListDoNothing_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("past the list") << 3;
        QTest::newRow("negative") << -5;
        QTest::newRow("not playable") << 1;
    }
    void startsOutsideTheListDoNothing()
    {
        QFETCH(int, index);
        CShow show;
        CPanels panels(show.doc);
        panels.scenes.Relayout();
        panels.scenes.StartItem(0);
        panels.scenes.StartItem(index);
        // What plays keeps its mark.
        QCOMPARE(panels.scenes.Playing(), QList<int> { 0 });
        QCOMPARE(show.doc.Player().MainPlayState()->scene, show.doc.scenes()[0]);
    }

    void togglesFollowTheirPermissions_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("allowStart");
        QTest::addColumn<bool>("allowStop");
        QTest::addColumn<bool>("playsAfter");
        QTest::newRow("start") << false << true << true << true;
        QTest::newRow("stop") << true << true << true << false;
        QTest::newRow("stop only, not playing") << false << false << true << false;
        QTest::newRow("start only, playing") << true << true << false << true;
    }
    void togglesFollowTheirPermissions()
    {
        QFETCH(bool, playing);
        QFETCH(bool, allowStart);
        QFETCH(bool, allowStop);
        QFETCH(bool, playsAfter);
        CShow show;
        CPanels panels(show.doc);
        panels.programs.Relayout();
        if (playing)
            panels.programs.StartItem(1);
        panels.programs.Toggle(1, allowStart, allowStop);
        show.doc.Player().Tick(40);
        QCOMPARE(panels.programs.Playing().contains(1), playsAfter);
        QCOMPARE(show.doc.Player().ExtraPlayStates().size(), playsAfter ? 1 : 0);
        // An item without a button is never toggled.
        panels.programs.Toggle(7, true, true);
        QCOMPARE(show.doc.Player().ExtraPlayStates().size(), playsAfter ? 1 : 0);
    }

    // A scene that jumps on at its end hands its mark over; a program that ends unmarks.
    void marksFollowPlayback()
    {
        CShow show;
        CProjectDoc& doc = show.doc;
        doc.scenes()[0]->SetLoopCount(1);
        doc.scenes()[0]->SetJump(true, nullptr, -1);
        doc.programs()[1]->SetLoopCount(1);
        CPanels panels(doc);
        panels.scenes.Relayout();
        panels.programs.Relayout();
        panels.scenes.StartItem(-1);
        panels.programs.StartItem(1);
        for (int t = 0; t < 60; ++t)
            doc.Player().Tick(40);
        QCOMPARE(doc.Player().MainPlayState()->scene, doc.scenes()[2]);
        QCOMPARE(panels.scenes.Playing(), QList<int> { 2 });
        QVERIFY(panels.programs.Playing().isEmpty());
    }

    void playingButtonsAreDrawnSelected()
    {
        CShow show;
        CPanels panels(show.doc);
        panels.programs.Relayout();
        panels.programs.StartItem(1);
        const QImage image = panels.programs.grab().toImage();
        const QImage normal(":/BVProject/Images/Live/ProgramButton.png");
        const QImage selected(":/BVProject/Images/Live/SelButton.png");
        QVERIFY(!normal.isNull() && !selected.isNull());
        // A point of the plate between the name and the lower line.
        const QPoint inside(120, 48);
        const QRect first = panels.programs.Buttons()[0];
        const QRect second = panels.programs.Buttons()[1];
        QCOMPARE(image.pixel(first.topLeft() + inside), normal.pixel(inside));
        QCOMPARE(image.pixel(second.topLeft() + inside), selected.pixel(inside));

        // A panel that is not running paints its background only.
        panels.programs.SetRunning(false);
        const QImage idle = panels.programs.grab().toImage();
        QCOMPARE(idle.pixelColor(second.topLeft() + inside), QColor(220, 220, 220));
    }
};

BV_TEST_MAIN(TestLiveButtons)
#include "tst_livebuttons.moc"
