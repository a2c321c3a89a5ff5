// The DMX levels monitor: the cells for a size, the bars, what it draws and what it draws
// again, the output bank it shows, the universe it follows, the place it opens at, and the main
// window's action.

#include "app/livewindows.h"
#include "app/mainwindowrig.h"
#include "common/bvtest.h"
#include "controls/seluniversectrl.h"
#include "live/dmxlevelswnd.h"
#include "live/presetswnd.h"

#include <QAction>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

using Levels = CLevelsPicture::Levels;

// Checks the levels monitor from the inside out: first the arithmetic of its grid, then the pixels
// and repaint regions of the widget, then the dialog with its universe and its place on the
// screen, and last the main window's action. Pattern and BankOf make the levels that are fed in,
// DrawnWhole paints a plain reference picture to compare with, and CPaintLog records what was
// repainted. Pattern keeps the low byte, so levels wrap past 255. Tests with a _data partner run
// once per row, and each test makes its own widgets or rig.
Levels Pattern(int multiplier, int offset)
{
    Levels levels;
    for (int c = 0; c < CLevelsPicture::ChannelCount; ++c)
        levels[c] = quint8(c * multiplier + offset);
    return levels;
}

// Fills universe 0 alone, the one a new CDMXLevelsWnd is expected to show in these tests.
CDmxBank BankOf(const Levels& levels)
{
    CDmxBank bank;
    for (int c = 0; c < CLevelsPicture::ChannelCount; ++c)
        bank.Set(0, c, levels[c]);
    return bank;
}

// The monitor as it was drawn when every repaint drew the grid and then every bar and level
// over it: what it must still show.
QImage DrawnWhole(const CDMXLevelsWnd& wnd, const Levels& levels)
{
    // Grid and grid image come from the widget under test, so a comparison with this picture
    // checks bars, numbers and placing, not the grid's own lines.
    const CLevelsGrid& g = wnd.Grid();
    QImage image(wnd.size(), QImage::Format_RGB32);
    image.fill(wnd.palette().window().color());
    QPainter painter(&image);
    painter.drawImage(g.Left(), g.Top(), wnd.GridImage());
    if (!g.HasBars())
        return image;
    painter.setFont(QFont("Arial", 6));
    for (int c = 0; c < CLevelsPicture::ChannelCount; ++c) {
        // A channel at 0 gets neither a bar nor a "0"; its cell stays as the grid drew it.
        if (levels[c] == 0)
            continue;
        const QRect bar = g.Bar(c, levels[c]);
        if (!bar.isEmpty())
            painter.fillRect(bar, QColor(186, 166, 225));
        // The number is centred in the whole bar area, not in the bar, and drawn after the bar so
        // that it stays on top.
        if (g.IsLarge()) {
            painter.setPen(QColor(60, 60, 60));
            painter.drawText(g.BarArea(c), Qt::AlignCenter, QString::number(levels[c]));
        }
    }
    return image;
}

// Notes the parts of a widget that its paint events draw.
class CPaintLog : public QObject
{
public:
    // Returns false so that the widget still gets the event and paints as usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions << static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QList<QRegion> regions;
};

}

class TestDmxLevels : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so settings stored by one cannot change what the
    // next one sees.
    void init() { QFile::remove("Brivane.ini"); }

    void cellsFollowTheSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<QRect>("grid");
        QTest::addColumn<bool>("large");
        // 512 channels stand in 32 columns and 16 rows, with one closing line: 32 * 14 + 1 = 449
        // wide and 16 * 18 + 1 = 289 high. The spare pixels are halved, so the top is (300 - 289)
        // / 2 = 5.
        QTest::newRow("minimum size")
            << QSize(450, 300) << QSize(14, 18) << QRect(0, 5, 449, 289) << false;
        QTest::newRow("large from 514 x 322")
            << QSize(514, 322) << QSize(16, 20) << QRect(0, 0, 513, 321) << true;
        // One pixel less in height than the row above gives cells of 19 instead of 20, and that
        // alone keeps them small, however wide they are.
        QTest::newRow("wide but low")
            << QSize(900, 321) << QSize(28, 19) << QRect(1, 8, 897, 305) << false;
        // Cells shrink to nothing, yet the grid keeps its closing line of one pixel, so the grid
        // image is never empty here.
        QTest::newRow("one pixel") << QSize(1, 1) << QSize(0, 0) << QRect(0, 0, 1, 1) << false;
    }
    void cellsFollowTheSize()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, cell);
        QFETCH(QRect, grid);
        QFETCH(bool, large);
        const CLevelsGrid g(size);
        QCOMPARE(QSize(g.CellWidth(), g.CellHeight()), cell);
        QCOMPARE(QRect(g.Left(), g.Top(), g.Width(), g.Height()), grid);
        QCOMPARE(g.IsLarge(), large);

        // The widget draws it without trouble, whatever the size.
        CDMXLevelsWnd wnd;
        CDmxBank bank;
        // Gives all channels a level, so the drawing code meets a bar in each cell, even where the
        // cells have no room for one.
        bank.FillUniverse(0, 200);
        wnd.ShowLevels(bank);
        wnd.show();
        wnd.resize(size);
        QCOMPARE(wnd.GridImage().size(), grid.size());
        QVERIFY(!wnd.grab().isNull());
    }

    void barsFillFromTheBottom_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("height");
        // Bar area heights: 18 - 1 = 17 small, 20 - 11 = 9 large.
        QTest::newRow("full") << QSize(450, 300) << 255 << 17;
        // The empty part above the bar is what gets rounded down: 254 * 17 / 255 = 16.9 becomes
        // 16, which leaves one pixel. A level of 1 can thus be told from 0.
        QTest::newRow("one, small cells") << QSize(450, 300) << 1 << 17 - 16;
        // 127 * 17 / 255 = 8.5 becomes 8 empty pixels, so the bar is 9 high.
        QTest::newRow("half, small cells") << QSize(450, 300) << 128 << 17 - 8;
        QTest::newRow("one, large cells") << QSize(514, 322) << 1 << 9 - 8;
        QTest::newRow("full, large cells") << QSize(514, 322) << 255 << 9;
    }
    void barsFillFromTheBottom()
    {
        QFETCH(QSize, size);
        QFETCH(int, level);
        QFETCH(int, height);
        const CLevelsGrid g(size);
        const int channel = 33; // row 1, column 1
        const QRect area = g.BarArea(channel);
        const QRect bar = g.Bar(channel, level);
        // The area starts one pixel inside the cell's left and top lines. For 450 x 300 that is x
        // = 0 + 14 + 1 = 15 and y = 5 + 18 + 1 = 24.
        QCOMPARE(
            area.topLeft(), QPoint(g.Left() + g.CellWidth() + 1, g.Top() + g.CellHeight() + 1));
        QCOMPARE(area.width(), g.CellWidth() - 2);
        QCOMPARE(bar.height(), height);
        QCOMPARE(bar.bottom(), area.bottom());

        CDMXLevelsWnd wnd;
        wnd.show();
        wnd.resize(size);
        CDmxBank bank;
        bank.Set(0, channel, quint8(level));
        wnd.ShowLevels(bank);
        const QImage image = wnd.grab().toImage();
        // Sampled in the bottom row, which even a bar one pixel high fills.
        QCOMPARE(image.pixelColor(bar.center().x(), bar.bottom()), QColor(186, 166, 225));
        // A full bar reaches the top of its area and leaves no white to look for.
        if (bar.top() > area.top())
            QCOMPARE(image.pixelColor(bar.center().x(), area.top()), QColor(Qt::white));
        // A channel at 0 shows its empty cell.
        const QRect empty = g.BarArea(channel + 1);
        QCOMPARE(image.pixelColor(empty.center().x(), empty.bottom()), QColor(Qt::white));
    }

    void drawsWhatTheWholeRepaintDrew_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small cells") << QSize(450, 300);
        QTest::newRow("large cells, the opening size") << QSize(514, 322);
        QTest::newRow("large cells, wide") << QSize(900, 560);
        // The cells come out one pixel wide and high, so the grid is expected alone, without bars.
        QTest::newRow("too small for bars") << QSize(60, 20);
    }
    // Each level's cell is drawn once per size and copied where it is shown: the grid shows
    // what drawing every bar and level anew drew, after the first levels and after changes.
    void drawsWhatTheWholeRepaintDrew()
    {
        QFETCH(QSize, size);
        CDMXLevelsWnd wnd;
        wnd.resize(size);
        wnd.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wnd));
        // 7 is odd, so its multiples modulo 256 pass through all 256 values, and the 512 channels
        // show each level twice.
        Levels levels = Pattern(7, 0); // every level from 0 to 255
        // Step 0 shows the pattern as it is. Steps 1 and 2 change channels 1, 4, 7... and 2, 5,
        // 8...: in step 1, channel 1 goes from 7 to 7 * 13 + 5 = 96 and channel 10, a multiple of
        // 5, goes to 0.
        for (int step = 0; step < 3; ++step) {
            // A third of the channels change, some of them to 0.
            for (int c = step; step > 0 && c < CLevelsPicture::ChannelCount; c += 3)
                levels[c] = quint8(c % 5 == 0 ? 0 : levels[c] * 13 + 5);
            wnd.ShowLevels(BankOf(levels));
            // Converted to the reference's format first, because QImage treats pictures in
            // different formats as unequal.
            QCOMPARE(wnd.grab().toImage().convertToFormat(QImage::Format_RGB32),
                DrawnWhole(wnd, levels));
        }
        // A new size draws the levels it had.
        wnd.resize(size + QSize(40, 30));
        // No levels are shown after the resize, so the widget has to redraw from those it kept,
        // with cells made for the new size.
        QCOMPARE(
            wnd.grab().toImage().convertToFormat(QImage::Format_RGB32), DrawnWhole(wnd, levels));
    }

    void repaintsOnlyTheCellsThatChanged_data()
    {
        QTest::addColumn<QList<int>>("changed"); // channels given a new level
        QTest::addColumn<QList<QList<int>>>("bands"); // first and last channel of each band
        QTest::newRow("nothing") << QList<int> {} << QList<QList<int>> {};
        QTest::newRow("one channel") << QList<int> { 40 } << QList<QList<int>> { { 40, 40 } };
        // Changed cells in one row are joined into one band from the first to the last, so 34 to
        // 36 are repainted though their levels stay.
        QTest::newRow("two in a row: the cells between them")
            << QList<int> { 33, 37 } << QList<QList<int>> { { 33, 37 } };
        // Changes in different rows stay separate bands; one rectangle around both would cover the
        // whole grid.
        QTest::newRow("one per row, first and last")
            << QList<int> { 0, 511 } << QList<QList<int>> { { 0, 0 }, { 511, 511 } };
        // Channels 64 to 95 are row 2 in full, so the band runs from its first cell to its last.
        QTest::newRow("a whole row") << [] {
            QList<int> row;
            for (int c = 64; c < 96; ++c)
                row << c;
            return row;
        }() << QList<QList<int>> { { 64, 95 } };
    }
    void repaintsOnlyTheCellsThatChanged()
    {
        QFETCH(QList<int>, changed);
        QFETCH(QList<QList<int>>, bands);
        CDMXLevelsWnd wnd;
        wnd.resize(514, 322);
        wnd.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wnd));
        Levels levels = Pattern(3, 1);
        wnd.ShowLevels(BankOf(levels));
        // Lets the paints still pending from showing the window and the first levels happen now,
        // before the log is installed; otherwise they would be counted below.
        QCoreApplication::processEvents();
        CPaintLog log;
        wnd.installEventFilter(&log);
        wnd.ShowLevels(BankOf(levels)); // the same frame again
        QCoreApplication::processEvents();
        QCOMPARE(log.regions.size(), 0);

        // Adding 1 changes any level, since 255 wraps to 0, so each listed channel really differs
        // from the frame before.
        for (int c : changed)
            levels[c] = quint8(levels[c] + 1);
        wnd.ShowLevels(BankOf(levels));
        QCoreApplication::processEvents();
        QRegion expected;
        // Uniting the areas of the end cells gives the rectangle around them, including the lines
        // and cells between, but not the borders outside.
        for (const QList<int>& band : bands)
            expected += wnd.Grid().BarArea(band[0]).united(wnd.Grid().BarArea(band[1]));
        // Two bands still come in a single paint event, as Qt gathers the updates until the event
        // loop runs.
        QCOMPARE(log.regions.size(), bands.isEmpty() ? 0 : 1);
        if (!bands.isEmpty())
            QCOMPARE(log.regions.first(), expected);
        QCOMPARE(wnd.Levels(), levels);
    }

    // Large cells carry a strip with the channel number under each bar; small ones none.
    void numberStripsOnlyInLargeCells()
    {
        for (const QSize& size : { QSize(450, 300), QSize(514, 322) }) {
            CDMXLevelsWnd wnd;
            wnd.show();
            wnd.resize(size);
            const CLevelsGrid& g = wnd.Grid();
            const QImage& image = wnd.GridImage();
            // A point in column 3, row 4, two pixels above the next row: (50, 98) with large cells
            // of 16 x 20. It is measured in the grid image, so the grid's left and top are not
            // added.
            const QPoint inStrip(g.CellWidth() * 3 + 2, g.CellHeight() * 5 - 2);
            // Comparing two booleans checks both directions: the strip colour must be there in
            // large cells and must be missing in small ones.
            QCOMPARE(image.pixelColor(inStrip) == QColor(213, 223, 229), g.IsLarge());
        }
    }

    void refreshShowsTheOutputOfTheChosenUniverse()
    {
        CProjectDoc doc;
        // Edit and output bank get different levels at the same channel, so reading the wrong bank
        // would show 99 instead of 33.
        doc.edit().Set(0, 5, 99);
        doc.output().Set(0, 5, 33);
        doc.output().Set(3, 511, 77);
        int closed = 0;
        CDMXLevelsDlg monitor(
            doc.output(), [&closed] { ++closed; }, nullptr);
        monitor.resize(600, 400);
        monitor.show();
        monitor.Refresh();
        QCOMPARE(monitor.Grid()->Levels()[5], quint8(33));
        CSelUniverseCtrl* selector = monitor.Selector();
        QTest::mouseClick(selector, Qt::LeftButton, {}, selector->RowRect(3).center());
        QCOMPARE(monitor.Grid()->Levels()[511], quint8(0)); // shown at the next refresh
        monitor.Refresh();
        QCOMPARE(monitor.Grid()->Universe(), 3);
        QCOMPARE(monitor.Grid()->Levels()[511], quint8(77));
        // Universe 3 has nothing at channel 5, so the 33 of universe 0 must have been replaced,
        // not left standing.
        QCOMPARE(monitor.Grid()->Levels()[5], quint8(0));
        monitor.OnUniverseChanged(12); // no such universe
        QCOMPARE(monitor.Grid()->Universe(), 3);
        // An ordinary key must neither hide the monitor nor reach the close callback.
        QTest::keyClick(&monitor, Qt::Key_A);
        QVERIFY(monitor.isVisible());
        QCOMPARE(closed, 0);
    }

    void freePlaceBesideTheOwner_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QRect>("place");
        // 1920 - 1366 = 554 leaves room for the wanted 540. Below there are 312 pixels, enough for
        // the minimum height, so the right side is preferred to a lower place underneath.
        QTest::newRow("room at the right") << QRect(0, 0, 1366, 768) << QRect(1366, 0, 540, 360);
        // The owner ends at the right edge of the screen, so the monitor goes left of it at 600 -
        // 540 = 60, with the owner's top.
        QTest::newRow("room at the left only, level with the owner")
            << QRect(600, 100, 1320, 900) << QRect(60, 100, 540, 360);
        // 500 pixels are left, less than the wanted 540 but more than the minimum 450, so the
        // width shrinks to fit.
        QTest::newRow("a narrower band, a narrower monitor")
            << QRect(0, 0, 1420, 1080) << QRect(1420, 0, 500, 360);
        QTest::newRow("below a wide owner") << QRect(0, 0, 1920, 700) << QRect(0, 700, 540, 360);
        // The owner's bottom is at 400 + 680 = 1080, the screen's end. Above it the monitor stands
        // against the owner: 400 - 360 = 40.
        QTest::newRow("above an owner at the bottom")
            << QRect(100, 400, 1820, 680) << QRect(100, 40, 540, 360);
        // The bands are 200 left, 120 right, 200 above and 80 below, all under the minimum size.
        // An empty rectangle tells the caller that there is no place.
        QTest::newRow("too little room on every side") << QRect(200, 200, 1600, 800) << QRect();
        QTest::newRow("a maximised owner") << QRect(0, 0, 1920, 1080) << QRect();
        QTest::newRow("an owner on another screen")
            << QRect(2000, 0, 800, 600) << QRect(0, 0, 540, 360);
    }
    void freePlaceBesideTheOwner()
    {
        QFETCH(QRect, owner);
        QFETCH(QRect, place);
        const QRect screen(0, 0, 1920, 1080);
        QCOMPARE(CDMXLevelsDlg::FreePlace(screen, owner, QSize(540, 360), QSize(450, 300)), place);
    }

    void choosePlace_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QRect>("spare");
        QTest::addColumn<QRect>("current");
        QTest::addColumn<QRect>("kept");
        QTest::addColumn<QRect>("place");
        const QRect maximised(0, 0, 1920, 1080);
        const QRect view(700, 150, 1220, 600); // what a maximised owner spares
        const QRect small(700, 150, 400, 250); // too small for the monitor
        const QRect user(100, 600, 560, 380);
        // Room beside the owner comes first, even before a place the user chose.
        QTest::newRow("room beside the owner")
            << QRect(0, 0, 1366, 768) << QRect() << QRect() << user << QRect(1366, 0, 540, 360);
        // The corner is the bottom right one of the spare part: 700 + 1220 - 540 = 1380 and 150 +
        // 600 - 360 = 390.
        QTest::newRow("no room: in the spare corner")
            << maximised << view << QRect() << QRect() << QRect(1380, 390, 540, 360);
        QTest::newRow("no room: where the user put it")
            << maximised << view << QRect() << user << user;
        // A monitor that already stands wholly inside the spare part stays there, ahead of the
        // kept place.
        QTest::newRow("where it stands, over the spare part only")
            << maximised << view << QRect(800, 200, 540, 360) << user << QRect(800, 200, 540, 360);
        QTest::newRow("where it stands, on another screen")
            << maximised << view << QRect(2000, 100, 540, 360) << user
            << QRect(2000, 100, 540, 360);
        // Its bottom would be at 700 + 360 = 1060, past the spare part's 750, so it may not stay
        // and the kept place is used.
        QTest::newRow("standing over a control: where the user put it")
            << maximised << view << QRect(1380, 700, 540, 360) << user << user;
        QTest::newRow("standing over a control, nothing kept: in the spare corner")
            << maximised << view << QRect(1380, 700, 540, 360) << QRect()
            << QRect(1380, 390, 540, 360);
        // The spare part ends at (1100, 400). The minimum size set against that corner starts at
        // 1100 - 450 = 650 and 400 - 300 = 100, outside the part at the left and top.
        QTest::newRow("a spare part smaller than the monitor: overstepped at its minimum")
            << maximised << small << QRect() << QRect() << QRect(650, 100, 450, 300);
        QTest::newRow("nothing spared: the owner's corner")
            << maximised << QRect() << QRect() << QRect() << QRect(1380, 720, 540, 360);
        // 320 lies between the minimum height of 300 and the wanted 360, so the monitor takes 320
        // and fills the part from top to bottom.
        QTest::newRow("a spare part lower than the monitor wants: as high as it is")
            << maximised << QRect(700, 150, 1220, 320) << QRect() << QRect()
            << QRect(1380, 150, 540, 320);
    }
    void choosePlace()
    {
        QFETCH(QRect, owner);
        QFETCH(QRect, spare);
        QFETCH(QRect, current);
        QFETCH(QRect, kept);
        QFETCH(QRect, place);
        CMonitorPlaces places;
        places.screen = QRect(0, 0, 1920, 1080);
        places.owner = owner;
        places.spare = spare;
        places.current = current;
        places.kept = kept;
        places.wanted = QSize(540, 360);
        places.minimum = QSize(450, 300);
        QCOMPARE(CDMXLevelsDlg::ChoosePlace(places), place);
    }

    // Beside an owner that leaves room, or over the part of an owner that fills the screen
    // that it spares, the monitor opens in front and stays above its owner; where the user
    // puts it the owner remembers, and it opens there again.
    void opensWhereItCoversNoControl()
    {
        // Stands in for the main window: it says which part may be covered and keeps the last
        // place it was given, so the test can read what the monitor reported.
        class COwner : public QWidget, public CLevelsMonitorOwner
        {
        public:
            QRect MonitorSpareArea() const override { return spare; }
            QRect MonitorPlace() const override { return kept; }
            void KeepMonitorPlace(const QRect& place) override { kept = place; }
            QRect spare;
            QRect kept;
        };
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        CProjectDoc doc;
        COwner owner;
        // A third of the screen's width at full height leaves a free band at the right.
        owner.setGeometry(QRect(screen.topLeft(), QSize(screen.width() / 3, screen.height())));
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        {
            // Lives in its own block, so this monitor is gone before the owner is made to fill the
            // screen.
            CDMXLevelsDlg beside(doc.output(), {}, &owner);
            beside.show();
            QVERIFY(QTest::qWaitForWindowExposed(&beside));
            QVERIFY(!beside.frameGeometry().intersects(owner.frameGeometry()));
            QVERIFY(screen.contains(beside.frameGeometry()));
            // The transient parent is what asks the window system to keep the monitor above its
            // owner.
            QCOMPARE(beside.windowHandle()->transientParent(), owner.windowHandle());
            QTRY_COMPARE(QApplication::activeWindow(), &beside);
            QCOMPARE(owner.kept, QRect()); // its own choice is not the user's
        }
        owner.setGeometry(screen);
        // The spare part runs from a fifth of the way in to the screen's bottom right corner, like
        // a view with controls above it and to its left.
        owner.spare = QRect(screen.topLeft() + QPoint(screen.width() / 5, screen.height() / 5),
            screen.bottomRight());
        CDMXLevelsDlg over(doc.output(), {}, &owner);
        over.show();
        QVERIFY(QTest::qWaitForWindowExposed(&over));
        QVERIFY(owner.spare.contains(over.frameGeometry()));
        QCOMPARE(over.frameGeometry().bottomRight(), owner.spare.bottomRight());
        QCOMPARE(over.windowHandle()->transientParent(), owner.windowHandle());
        QTRY_COMPARE(QApplication::activeWindow(), &over);
        QCOMPARE(owner.kept, QRect());
        // Put elsewhere by the user, closed and opened again, it keeps its place.
        over.move(screen.topLeft() + QPoint(20, 30));
        const QRect place = over.frameGeometry();
        // Checked straight after the move, so the monitor has to report its new place while
        // moving, not when it closes.
        QCOMPARE(owner.kept, place);
        over.close();
        over.show();
        QCOMPARE(over.frameGeometry(), place);
        // So does a new monitor.
        CDMXLevelsDlg again(doc.output(), {}, &owner);
        again.show();
        QCOMPARE(again.frameGeometry(), place);
    }

    // The main window's action opens the monitor; Escape closes it and unchecks the action,
    // and the next opening shows the same monitor again.
    void theActionOpensAndEscapeCloses()
    {
        CRig rig;
        BVProject& window = *rig.window;
        // The maker has to be set before the action is triggered. Making the window the parent is
        // also what lets findChildren find the monitor below.
        window.SetLevelsMaker([&window] { return new CLevelsMonitorDlg(window, &window); });
        QAction* action = window.Action("DmxLevels");
        action->trigger();
        QList<CLevelsMonitorDlg*> monitors = window.findChildren<CLevelsMonitorDlg*>();
        QCOMPARE(monitors.size(), 1);
        CLevelsMonitorDlg* monitor = monitors.first();
        QVERIFY(monitor->isVisible());
        // Over the 2D view, not over the Presets pane.
        const QWidget* presets = window.PresetsWindow();
        // The pane is a child widget, so its corner is mapped to the screen before it is compared
        // with the monitor's frame.
        QVERIFY(!monitor->frameGeometry().intersects(
            QRect(presets->mapToGlobal(QPoint(0, 0)), presets->size())));
        QVERIFY(action->isChecked());
        QVERIFY(window.IsLevelsShown());
        window.Document()->output().Set(0, 0, 10);
        rig.Tick(); // the mix writes the output bank again from the edit bank
        // Compared with the bank as it is after the tick, not with the 10 set above, which the mix
        // may have overwritten.
        QCOMPARE(monitor->Grid()->Levels()[0], window.Document()->output().At(0, 0));

        QTest::keyClick(monitor, Qt::Key_Escape);
        QVERIFY(!monitor->isVisible());
        QVERIFY(!action->isChecked());
        QVERIFY(!window.IsLevelsShown());
        action->trigger();
        // The list holds the same pointer as before: closing hides the monitor, and opening shows
        // it again without making a second one.
        QCOMPARE(window.findChildren<CLevelsMonitorDlg*>(), monitors);
        QVERIFY(monitor->isVisible());
        action->trigger(); // closes it again
        QVERIFY(!monitor->isVisible());
        QVERIFY(!action->isChecked());
    }
};

// The moc include below is needed because the class with Q_OBJECT is declared in a source file,
// not in a header.
BV_TEST_MAIN(TestDmxLevels)
#include "tst_dmxlevels.moc"
