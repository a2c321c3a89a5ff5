// The live board through the main window's Live action, over two simulated interfaces under a
// manual clock: its buttons starting scenes and programs with the marks following the tick,
// the start modes, the frames under the live dimmer and speed, the window's layout, the levels
// monitor above it, and every way out.

#include "common/bvtest.h"
#include "controls/sliderctrl.h"
#include "live/colorwnd.h"
#include "live/dimmerwnd.h"
#include "live/dmxlevelswnd.h"
#include "live/livetoolbarwnd.h"
#include "live/speedwnd.h"
#include "liverig.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QWindow>

namespace {

// Writes down, in order, the showing of the main window and of every levels monitor, and how
// the monitor stood to the main window as it was shown.
class CShowings : public QObject
{
public:
    explicit CShowings(BVProject& window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (watched == &m_window) {
            order << "main window";
        } else if (const auto* monitor = qobject_cast<CLevelsMonitorDlg*>(watched)) {
            const bool parented = monitor->windowHandle()
                && monitor->windowHandle()->transientParent() == m_window.windowHandle();
            order << QStringLiteral("monitor: main window %1, %2")
                         .arg(m_window.isVisible() ? "shown" : "hidden",
                             parented ? "its transient parent" : "not its transient parent");
        }
        return false;
    }
    QStringList order;

private:
    BVProject& m_window;
};

// Records the password prompts it answers.
class CPasswordDialogs : public CScriptedDialogs
{
public:
    QString Text(QObject* parent, const QString& title, const QString& label, const QString& text,
        bool* ok) override
    {
        prompts << QStringList { title, label, text }.join('|');
        return CScriptedDialogs::Text(parent, title, label, text, ok);
    }
    QStringList prompts;
};

}

class TestLiveBoard : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove("Brivane.ini");
        qputenv("BRIVANE_SIMULATED_INTERFACES", "");
    }

    void theLiveActionPlaysTheShowOnTheInterfaces()
    {
        CLiveRig live;
        live.Window().Settings().liveStartMode = 1;
        live.Live();
        QVERIFY(live.board);
        QVERIFY(live.board->isVisible());
        QVERIFY(!live.Window().isVisible());
        QVERIFY(live.Window().IsLiveUp());
        QVERIFY(live.Doc().Player().liveOn());
        QCOMPARE(live.board->ScenePanel()->Shown(), (QList<int> { 0, 1, 2, 3 }));
        QCOMPARE(live.board->ProgramPanel()->Shown(), (QList<int> { 0, 1 }));
        QVERIFY(live.board->ProgramArea()->isVisible());

        // Start mode 1: the first scene, on both interfaces' universe 0.
        QCOMPARE(live.MainIndex(), 0);
        QCOMPARE(live.board->ScenePanel()->Playing(), QList<int> { 0 });
        live.Tick();
        QCOMPARE(live.Sent(0, 1, 0), LiveShow::SceneLevel(0));
        QCOMPARE(live.Sent(1, 1, 0), LiveShow::SceneLevel(0));

        // A program beside it, on universe 1 (port B).
        CLiveButtonsWnd* programs = live.board->ProgramPanel();
        QTest::mouseClick(programs, Qt::LeftButton, {}, ButtonCentre(programs, 1));
        QCOMPARE(live.Extras(), QStringList { "Program 2" });
        live.Tick();
        QCOMPARE(live.Sent(0, 2, 1), LiveShow::ProgramLevel(1));
        QCOMPARE(live.Sent(1, 2, 1), LiveShow::ProgramLevel(1));
        QCOMPARE(live.Sent(0, 1, 0), LiveShow::SceneLevel(0));

        // Its stop waits for the tick, and its mark with it.
        QTest::mouseClick(programs, Qt::LeftButton, {}, ButtonCentre(programs, 1));
        QCOMPARE(programs->Playing(), QList<int> { 1 });
        live.Tick();
        QVERIFY(programs->Playing().isEmpty());
        QVERIFY(live.Extras().isEmpty());
        QCOMPARE(live.MainIndex(), 0);
    }

    void startModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("lastItem");
        QTest::addColumn<int>("offTheBoard"); // a scene whose live flag is cleared, -1 none
        QTest::addColumn<int>("playing");
        QTest::newRow("nothing") << 0 << 2 << -1 << -1;
        QTest::newRow("first scene") << 1 << 2 << -1 << 0;
        QTest::newRow("first scene on the board") << 1 << -1 << 0 << 1;
        QTest::newRow("last scene") << 2 << 2 << -1 << 2;
        QTest::newRow("no last scene") << 2 << -1 << -1 << -1;
        QTest::newRow("last scene past the list") << 2 << 4 << -1 << -1;
        QTest::newRow("last scene no longer on the board") << 2 << 3 << 3 << 3;
    }
    void startModes()
    {
        QFETCH(int, mode);
        QFETCH(int, lastItem);
        QFETCH(int, offTheBoard);
        QFETCH(int, playing);
        CLiveRig live;
        CSettings& settings = live.Window().Settings();
        settings.liveStartMode = mode;
        settings.liveStartItem = lastItem;
        if (offTheBoard >= 0)
            live.Doc().scenes()[offTheBoard]->SetOnLiveBoard(false);
        live.Live();
        QCOMPARE(live.MainIndex(), playing);
        live.Tick();
        QCOMPARE(live.Sent(0, 1, 0), playing < 0 ? 0 : LiveShow::SceneLevel(playing));
    }

    void leaving_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<QStringList>("typed"); // none: the prompt is cancelled
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("leaves");
        const QStringList none;
        QTest::newRow("escape") << "escape" << false << "pw" << false << none << false << true;
        QTest::newRow("exit button") << "exit" << false << "" << false << none << false << true;
        QTest::newRow("window system close")
            << "close" << false << "" << false << none << false << true;
        QTest::newRow("dialog rejected")
            << "reject" << false << "" << false << none << false << true;
        QTest::newRow("the Live action again, locked")
            << "action" << true << "pw" << false << none << false << true;
        QTest::newRow("locked, right password")
            << "escape" << true << "pw" << false << QStringList { "pw" } << true << true;
        QTest::newRow("locked, wrong case")
            << "exit" << true << "pw" << false << QStringList { "PW" } << true << false;
        QTest::newRow("locked, cancelled")
            << "close" << true << "pw" << false << none << true << false;
        QTest::newRow("locked, rejected with a wrong password")
            << "reject" << true << "pw" << false << QStringList { "x" } << true << false;
        QTest::newRow("locked without a password")
            << "escape" << true << "" << false << none << false << true;
        QTest::newRow("locked, Ctrl held")
            << "exit" << true << "pw" << true << none << false << true;
    }
    void leaving()
    {
        QFETCH(QString, way);
        QFETCH(bool, locked);
        QFETCH(QString, password);
        QFETCH(bool, ctrl);
        QFETCH(QStringList, typed);
        QFETCH(bool, asked);
        QFETCH(bool, leaves);
        CLiveRig live;
        CSettings& settings = live.Window().Settings();
        settings.liveLock = locked;
        settings.livePassword = password;
        live.ctrl = ctrl;
        live.Live();
        live.board->ScenePanel()->StartItem(2);
        live.Tick();
        CPasswordDialogs dialogs;
        for (const QString& text : typed)
            dialogs.texts.enqueue(text);
        if (way == "escape")
            QTest::keyClick(live.board, Qt::Key_Escape);
        else if (way == "exit")
            QTest::mouseClick(live.board->ExitButton(), Qt::LeftButton);
        else if (way == "close")
            live.board->close();
        else if (way == "reject")
            live.board->reject();
        else
            live.Live();
        QCOMPARE(dialogs.prompts,
            asked ? QStringList { "Live Board|Password:|password" } : QStringList {});
        QCOMPARE(live.board->isVisible(), !leaves);
        QCOMPARE(live.Window().isVisible(), leaves);
        QCOMPARE(live.Window().IsLiveUp(), !leaves);
        QCOMPARE(live.Doc().Player().liveOn(), !leaves);
        live.Tick();
        QCOMPARE(live.MainIndex(), leaves ? -1 : 2);
        QCOMPARE(live.Doc().Player().playing(), !leaves);
        if (leaves)
            QCOMPARE(settings.liveStartItem, 2);
    }

    // Close asks to save first: Cancel keeps the board up, without a password; a discarded
    // project closes the board and the program.
    void closeAsksToSaveFirst()
    {
        CLiveRig live;
        CSettings& settings = live.Window().Settings();
        settings.liveLock = true;
        settings.livePassword = "pw";
        live.Live();
        QVERIFY(live.board->CloseButton()->isVisible());
        live.Window().SetModified();
        live.rig.dialogs.buttons.enqueue(CDialogService::Cancel);
        QTest::mouseClick(live.board->CloseButton(), Qt::LeftButton);
        QCOMPARE(live.rig.dialogs.messages.size(), 1);
        QVERIFY(live.board->isVisible());
        QVERIFY(live.Window().IsLiveUp());
        QVERIFY(!live.Window().isVisible());

        live.rig.dialogs.buttons.enqueue(CDialogService::Discard);
        QTest::mouseClick(live.board->CloseButton(), Qt::LeftButton);
        QVERIFY(!live.board->isVisible());
        QVERIFY(!live.Window().IsLiveUp());
        QVERIFY(!live.Window().isVisible()); // closed
        QVERIFY(live.rig.dialogs.texts.isEmpty());
    }

    // Leaving undoes pause, beam-on, blackout and the live colour, their pictures following;
    // dimmer and speed keep their values for the next time.
    void leavingUndoesTheLiveToggles()
    {
        CLiveRig live;
        live.Live();
        CLiveToolBarWnd* bar = live.board->ToolBar();
        QTest::mouseClick(bar->ButtonAt(CLiveToolBarWnd::Pause), Qt::LeftButton);
        QTest::mouseClick(bar->ButtonAt(CLiveToolBarWnd::BlackOut), Qt::LeftButton);
        live.board->ColorPanel()->CheckBox()->setChecked(true);
        live.board->DimmerPanel()->Control()->SpinBox()->setValue(70);
        live.board->SpeedPanel()->StepDown();
        QTest::keyClick(live.board, Qt::Key_Escape);
        const CShowPlayer& player = live.Doc().Player();
        QVERIFY(!player.paused());
        QVERIFY(!player.blackout());
        QVERIFY(!player.beamOn());
        QVERIFY(!player.colorOverride());
        QVERIFY(!live.board->ColorPanel()->CheckBox()->isChecked());
        QCOMPARE(bar->Picture(CLiveToolBarWnd::Pause), QString("Pause"));
        QCOMPARE(bar->Picture(CLiveToolBarWnd::BlackOut), QString("BlackOut"));
        QCOMPARE(player.dimmer(), 70);
        QCOMPARE(player.speed(), 40);
        live.Live();
        QCOMPARE(live.board->DimmerPanel()->Control()->Value(), 70);
        QCOMPARE(live.board->SpeedPanel()->Control()->Value(), 40);
    }

    // A scene started from its list before the board opened is stopped with the board, and
    // the lists and actions come back.
    void aSceneFromTheListsLeavesTheListsUsable()
    {
        CLiveRig live;
        CProjectDoc& doc = live.Doc();
        doc.SetCurrentSceneIndex(0);
        QVERIFY(doc.Player().StartScene(false, false));
        QVERIFY(!live.Window().Action("Open")->isEnabled());
        // The Live action waits for the end of the scene; the board opened at start does not.
        QVERIFY(!live.Window().Action("Live")->isEnabled());
        live.Window().Live();
        live.Tick();
        QTest::keyClick(live.board, Qt::Key_Escape);
        live.Tick();
        QVERIFY(!doc.Player().playing());
        QVERIFY(live.Window().Action("Open")->isEnabled());
        QVERIFY(live.Window().Action("Live")->isEnabled());
    }

    void framesFollowTheLiveDimmer_data()
    {
        QTest::addColumn<int>("dimmer");
        QTest::addColumn<QString>("toggle"); // blackout, beam
        QTest::addColumn<int>("level");
        // Program 1 holds 100: below 50 scaled by L / 50, above raised by (255 - v)(L - 50) / 50.
        QTest::newRow("normal") << 50 << "" << 100;
        QTest::newRow("half") << 25 << "" << 50;
        QTest::newRow("dark") << 0 << "" << 0;
        QTest::newRow("three quarters") << 75 << "" << 100 + 155 / 2;
        QTest::newRow("full") << 100 << "" << 255;
        QTest::newRow("blackout") << 100 << "blackout" << 0;
        QTest::newRow("beams open") << 10 << "beam" << 255;
    }
    void framesFollowTheLiveDimmer()
    {
        QFETCH(int, dimmer);
        QFETCH(QString, toggle);
        QFETCH(int, level);
        CLiveRig live;
        live.Live();
        live.board->DimmerPanel()->Control()->SpinBox()->setValue(dimmer);
        CLiveButtonsWnd* programs = live.board->ProgramPanel();
        QTest::mouseClick(programs, Qt::LeftButton, {}, ButtonCentre(programs, 0));
        if (!toggle.isEmpty())
            QTest::mouseClick(
                live.board->ToolBar()->ButtonAt(
                    toggle == "beam" ? CLiveToolBarWnd::BeamOn : CLiveToolBarWnd::BlackOut),
                Qt::LeftButton);
        live.Tick(2);
        QCOMPARE(live.Sent(0, 2, 0), level);
        QCOMPARE(live.Sent(1, 2, 0), level);
    }

    // The second step of a scene reaches the frames once its first step's 200 ms have passed,
    // which the live speed makes last more or fewer ticks: a tick plays
    // 40 ms x (5 + S x 95 / 50) / 100 below 50, 40 + (S - 50) x 360 / 50 above.
    void framesFollowTheLiveSpeed_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("msPerTick");
        QTest::newRow("normal") << 50 << 40;
        QTest::newRow("slowest") << 0 << 2;
        QTest::newRow("slow") << 25 << 20;
        QTest::newRow("fast") << 75 << 220;
        QTest::newRow("fastest") << 100 << 400;
    }
    void framesFollowTheLiveSpeed()
    {
        QFETCH(int, speed);
        QFETCH(int, msPerTick);
        CLiveRig live;
        CScene* scene = live.Doc().scenes()[0];
        scene->Steps()[0]->SetHold(200);
        const quint8 level = 222;
        scene->Steps()[1]->Records()[0]->CopyLevels(&level, 1);
        scene->UpdateDuration();
        live.Live();
        live.board->SpeedPanel()->Control()->SpinBox()->setValue(speed);
        live.board->ScenePanel()->StartItem(0);
        int ticks = 0;
        while (live.Sent(0, 1, 0) != 222 && ticks < 1000) {
            live.Tick();
            ++ticks;
        }
        // The tick that plays past 200 ms moves to the second step, the next one plays it.
        QCOMPARE(ticks, 200 / msPerTick + 2);
        QCOMPARE(live.Sent(1, 1, 0), 222);
    }

    // The monitor is made again above the board, where it covers none of the board's panels,
    // and back with the main window at the place the user gave it there; one closed above the
    // board is deleted; the tick refreshes whichever is shown.
    void theLevelsMonitorFollowsTheBoard()
    {
        CLiveRig live;
        BVProject& window = live.Window();
        window.DmxLevels();
        QPointer<CLevelsMonitorDlg> first = window.findChild<CLevelsMonitorDlg*>();
        QVERIFY(first);
        first->setGeometry(60, 70, 520, 330);
        const QRect place = first->geometry();
        live.Live();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QPointer<CLevelsMonitorDlg> above = live.board->findChild<CLevelsMonitorDlg*>();
        QVERIFY(above);
        QVERIFY(above->isVisible());
        for (const QWidget* panel :
            std::initializer_list<const QWidget*> { live.board->ColorPanel(), live.board->ToolBar(),
                live.board->DimmerPanel(), live.board->SpeedPanel() }) {
            const QRect covered(panel->mapToGlobal(QPoint(0, 0)), panel->size());
            QVERIFY(!above->frameGeometry().intersects(covered));
        }
        QCOMPARE(above->windowHandle()->transientParent(), live.board->windowHandle());
        QVERIFY(window.IsLevelsShown());
        live.board->ScenePanel()->StartItem(3);
        live.Tick();
        QCOMPARE(int(above->Grid()->Levels()[0]), LiveShow::SceneLevel(3));
        // Windowed and back, the board and the monitor stay up.
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(live.board->MaximizeButton(), Qt::LeftButton);
            QVERIFY(live.board->isVisible());
            QVERIFY(above->isVisible());
        }

        // Back with the main window, at its place.
        QTest::keyClick(live.board, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!above);
        QPointer<CLevelsMonitorDlg> back = window.findChild<CLevelsMonitorDlg*>();
        QVERIFY(back);
        QVERIFY(back->isVisible());
        QCOMPARE(back->geometry(), place);
        QTRY_COMPARE(QApplication::activeWindow(), back.data()); // in front of the main window
        QVERIFY(window.Action("DmxLevels")->isChecked());
        live.Tick();
        QCOMPARE(back->Grid()->Levels()[0], live.Doc().output().At(0, 0));

        // Closed above the board, it goes for good; the next opening makes a new one.
        live.Live();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QPointer<CLevelsMonitorDlg> closed = live.board->findChild<CLevelsMonitorDlg*>();
        QVERIFY(closed);
        closed->close(); // its title bar's button: Escape above the board is the board's
        QVERIFY(!window.IsLevelsShown());
        QVERIFY(!window.Action("DmxLevels")->isChecked());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!closed);
        live.Tick();
        QTest::keyClick(live.board, Qt::Key_Escape);
        QVERIFY(!window.findChild<CLevelsMonitorDlg*>());
        window.DmxLevels();
        QPointer<CLevelsMonitorDlg> fresh = window.findChild<CLevelsMonitorDlg*>();
        QVERIFY(fresh);
        QVERIFY(fresh->isVisible());
        live.Tick();
    }

    // A window system that hands the keyboard to the monitor made above the board (a Wayland
    // compositor does, whatever the monitor asks) leaves every key to the board: a scene's key
    // starts it and Escape leaves the board. Back above the main window, Escape is the
    // monitor's own again.
    void theBoardKeepsItsKeysWhileTheMonitorHasTheKeyboard()
    {
        CLiveRig live;
        BVProject& window = live.Window();
        live.Doc().scenes()[2]->SetShortcut("C");
        window.DmxLevels();
        live.Live();
        QPointer<CLevelsMonitorDlg> above = live.board->findChild<CLevelsMonitorDlg*>();
        QVERIFY(above);
        above->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(above));
        QTest::keyClick(above->windowHandle(), Qt::Key_C);
        QCOMPARE(live.MainIndex(), 2);
        QVERIFY(above->isVisible());
        QVERIFY(window.IsLevelsShown());

        QTest::keyClick(above->windowHandle(), Qt::Key_Escape);
        QVERIFY(!window.IsLiveUp());
        QVERIFY(!live.board->isVisible());
        QVERIFY(window.IsLevelsShown());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QPointer<CLevelsMonitorDlg> back = window.findChild<CLevelsMonitorDlg*>();
        QVERIFY(back);
        QVERIFY(back->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(back));
        QTest::keyClick(back->windowHandle(), Qt::Key_Escape);
        QVERIFY(!back->isVisible());
        QVERIFY(!window.IsLevelsShown());
        QVERIFY(window.isVisible());
    }

    // Leaving the board, the main window is shown before the monitor is made anew above it: a
    // window system gives no parent to a window shown over a hidden one, and the main window
    // shown afterwards would then cover the monitor.
    void theMonitorComesBackAboveTheShownMainWindow()
    {
        CLiveRig live;
        BVProject& window = live.Window();
        window.DmxLevels();
        live.Live();
        CShowings shown(window);
        QTest::mouseClick(live.board->ExitButton(), Qt::LeftButton);
        QCOMPARE(shown.order,
            (QStringList { "main window", "monitor: main window shown, its transient parent" }));
    }

    void showBoardLaysOutTheWindow()
    {
        CLiveRig live;
        CSettings& settings = live.Window().Settings();
        settings.liveColor = false;
        settings.liveLock = true;
        live.Live();
        CLiveWnd* board = live.board;
        const QRect area = live.Window().screen()->availableGeometry();
        QVERIFY(board->IsMaximized());
        QVERIFY(board->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(board->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(board->MinimizeButton()->isVisible());
        QVERIFY(board->CloseButton()->isVisible());
        QVERIFY(!board->ColorPanel()->isVisible());
        QVERIFY(board->ToolBar()->isVisible());
        QCOMPARE(board->geometry(), area);

        QTest::mouseClick(board->MaximizeButton(), Qt::LeftButton);
        QVERIFY(!board->IsMaximized());
        QVERIFY(!(board->windowFlags() & Qt::FramelessWindowHint));
        QVERIFY(board->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(!board->MinimizeButton()->isVisible());
        QVERIFY(board->isVisible());
        // Half the screen, unless the panels need more.
        const QPoint corner(area.left() + area.width() / 4, area.top() + area.height() / 6);
        const QSize half(area.width() / 2, area.height() / 2);
        QCOMPARE(board->geometry(), QRect(corner, half.expandedTo(board->minimumSize())));

        // The next showing keeps the windowed board and follows the settings anew.
        QTest::keyClick(board, Qt::Key_Escape);
        settings.liveAlwaysOnTop = false;
        settings.liveColor = true;
        settings.liveLock = false;
        live.Live();
        QVERIFY(!board->IsMaximized());
        QVERIFY(board->ColorPanel()->isVisible());
        QCOMPARE(board->geometry(), QRect(corner, half.expandedTo(board->minimumSize())));
        QVERIFY(!(board->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(board->ColorPanel()->isVisible());
        QVERIFY(!board->CloseButton()->isVisible());
    }

    void panelsShowTheItemsOnTheBoard_data()
    {
        QTest::addColumn<int>("scenes");
        QTest::addColumn<int>("programs");
        QTest::addColumn<bool>("sceneArea");
        QTest::addColumn<bool>("programArea");
        QTest::newRow("both") << 2 << 2 << true << true;
        QTest::newRow("scenes only") << 2 << 0 << true << false;
        QTest::newRow("programs only") << 0 << 2 << false << true;
        QTest::newRow("nothing: an empty scene area") << 0 << 0 << true << false;
    }
    void panelsShowTheItemsOnTheBoard()
    {
        QFETCH(int, scenes);
        QFETCH(int, programs);
        QFETCH(bool, sceneArea);
        QFETCH(bool, programArea);
        CLiveRig live(scenes, programs);
        live.Window().Settings().liveStartMode = 1;
        live.Live();
        QCOMPARE(live.board->SceneArea()->isVisible(), sceneArea);
        QCOMPARE(live.board->ProgramArea()->isVisible(), programArea);
        QCOMPARE(live.MainScene() != nullptr, scenes > 0);
    }
};

BV_TEST_MAIN(TestLiveBoard)
#include "tst_liveboard.moc"
