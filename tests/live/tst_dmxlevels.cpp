// The DMX levels monitor: the cells for a size, the bars, the output bank it shows, the
// universe it follows, and the main window's action.

#include "app/livewindows.h"
#include "app/mainwindowrig.h"
#include "common/bvtest.h"
#include "controls/seluniversectrl.h"
#include "live/dmxlevelswnd.h"

#include <QAction>

class TestDmxLevels : public QObject
{
    Q_OBJECT

private slots:
    void init() { QFile::remove("Brivane.ini"); }

    void cellsFollowTheSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<QRect>("grid");
        QTest::addColumn<bool>("large");
        QTest::newRow("minimum size")
            << QSize(450, 300) << QSize(14, 18) << QRect(0, 5, 449, 289) << false;
        QTest::newRow("large from 514 x 322")
            << QSize(514, 322) << QSize(16, 20) << QRect(0, 0, 513, 321) << true;
        QTest::newRow("wide but low")
            << QSize(900, 321) << QSize(28, 19) << QRect(1, 8, 897, 305) << false;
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
        QTest::newRow("one, small cells") << QSize(450, 300) << 1 << 17 - 16;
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
        QCOMPARE(image.pixelColor(bar.center().x(), bar.bottom()), QColor(186, 166, 225));
        if (bar.top() > area.top())
            QCOMPARE(image.pixelColor(bar.center().x(), area.top()), QColor(Qt::white));
        // A channel at 0 shows its empty cell.
        const QRect empty = g.BarArea(channel + 1);
        QCOMPARE(image.pixelColor(empty.center().x(), empty.bottom()), QColor(Qt::white));
    }

    // Large cells carry a strip with the channel number under each bar; small ones none.
    void numberStripsOnlyInLargeCells()
    {
        for (const QSize& size : { QSize(450, 300), QSize(514, 322) }) {
            CDMXLevelsWnd wnd;
            wnd.show();
            wnd.resize(size);
            const CLevelsGrid& g = wnd.Grid();
            const QImage image = wnd.GridImage().toImage();
            const QPoint inStrip(g.CellWidth() * 3 + 2, g.CellHeight() * 5 - 2);
            QCOMPARE(image.pixelColor(inStrip) == QColor(213, 223, 229), g.IsLarge());
        }
    }

    void refreshShowsTheOutputOfTheChosenUniverse()
    {
        CProjectDoc doc;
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
        QCOMPARE(monitor.Grid()->Levels()[5], quint8(0));
        monitor.OnUniverseChanged(12); // no such universe
        QCOMPARE(monitor.Grid()->Universe(), 3);
        QTest::keyClick(&monitor, Qt::Key_A);
        QVERIFY(monitor.isVisible());
        QCOMPARE(closed, 0);
    }

    // The main window's action opens the monitor; Escape closes it and unchecks the action,
    // and the next opening shows the same monitor again.
    void theActionOpensAndEscapeCloses()
    {
        CRig rig;
        BVProject& window = *rig.window;
        window.SetLevelsMaker([&window] { return new CLevelsMonitorDlg(window, &window); });
        QAction* action = window.Action("DmxLevels");
        action->trigger();
        QList<CLevelsMonitorDlg*> monitors = window.findChildren<CLevelsMonitorDlg*>();
        QCOMPARE(monitors.size(), 1);
        CLevelsMonitorDlg* monitor = monitors.first();
        QVERIFY(monitor->isVisible());
        QVERIFY(monitor->Grid()->Grid().IsLarge()); // opened with channel numbers and levels
        QVERIFY(action->isChecked());
        QVERIFY(window.IsLevelsShown());
        window.Document()->output().Set(0, 0, 10);
        rig.Tick(); // the mix writes the output bank again from the edit bank
        QCOMPARE(monitor->Grid()->Levels()[0], window.Document()->output().At(0, 0));

        QTest::keyClick(monitor, Qt::Key_Escape);
        QVERIFY(!monitor->isVisible());
        QVERIFY(!action->isChecked());
        QVERIFY(!window.IsLevelsShown());
        action->trigger();
        QCOMPARE(window.findChildren<CLevelsMonitorDlg*>(), monitors);
        QVERIFY(monitor->isVisible());
        action->trigger(); // closes it again
        QVERIFY(!monitor->isVisible());
        QVERIFY(!action->isChecked());
    }
};

BV_TEST_MAIN(TestDmxLevels)
#include "tst_dmxlevels.moc"
