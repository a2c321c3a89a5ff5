// The stand-alone page's buttons picture: which scene each button shows, scene rows dropped
// on the buttons with synthetic drag events, the "Remove" menu answered through the dialog
// seam, and the interface's trigger records after "Save in Memory".

#include "devices/simulatedmemory.h"
#include "sapagerig.h"
#include "shows/sabuttons.h"
#include "shows/satriggers.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

using namespace SaPage;

namespace {

// The point is only good at the grid size that loadsTheMemoryScenesButtons checks: button 0 then
// covers x 12 to 51, so x 60 lies just past it. A new layout could put it on a button, and the
// rows that expect no button would fail.
const QPoint Between(60, 20); // between buttons 1 and 2 at 305 x 120

// QRect::center() halves whole numbers, so button 0 at (12, 0, 40, 40) gives (31, 19). The index
// isn't checked: a target of -1 would become a huge index, so callers test for a negative one
// first and use Between.
QPoint CentreOf(const CSaButtons& grid, int button)
{
    return grid.Geometry().buttons[size_t(button)].center();
}

// A drag that started where `source` says, moved over `point` and dropped there; true when
// the grid accepted the drag's entry.
bool DragAndDrop(CStandAloneWnd& page, int source, const QPoint& point)
{
    CSaButtons& grid = *page.Buttons();
    // The source has to be set before the enter event, because the grid refuses a drag whose
    // source is DragNone. A drop sets it back to DragNone, so each drag has to name its source
    // again.
    page.SetDragSource(source);
    QMimeData data;
    data.setData("application/x-qabstractitemmodeldatalist", QByteArray());
    // The positions are in the grid's own coordinates. Enter, move and drop are sent in the order
    // of a real drag, and all three whatever the enter's answer, so a refused drag is still
    // followed to its end and the callers can check that nothing changed.
    QDragEnterEvent enter(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &enter);
    QDragMoveEvent move(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &move);
    QDropEvent drop(QPointF(point), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &drop);
    return enter.isAccepted();
}

// Only the press is sent, with no release, so whatever a caller sees afterwards was done on the
// press. `button` is the mouse button here, not one of the grid's.
void Click(CSaButtons& grid, const QPoint& point, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), grid.mapToGlobal(QPointF(point)),
        button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &press);
}

// The button each of the grid's scenes sits on, by name: "Chase@2".
QStringList Shown(const CSaButtons& grid)
{
    // Names come in button order, not list order, so expected lists have to be written from button
    // 0 upwards.
    QStringList shown;
    for (int b = 0; b < CSaButtonsGeometry::ButtonCount; ++b) {
        if (const CScene* scene = grid.SceneOf(b))
            shown << QStringLiteral("%1@%2").arg(scene->Name()).arg(b);
    }
    return shown;
}

// The buttons the memory scenes with steps themselves hold, in the same form.
QStringList Held(const CProjectDoc& doc)
{
    // This reads the document, not the grid. Two memory scenes on one button are both listed,
    // while Shown gives at most one per button, so equal lists also mean that no button is claimed
    // twice.
    QStringList held;
    for (int b = 0; b < CSaButtonsGeometry::ButtonCount; ++b) {
        for (const CScene* scene : doc.scenes()) {
            if (scene->InMemory() && !scene->Steps().isEmpty() && scene->SaTrigger().button == b)
                held << QStringLiteral("%1@%2").arg(scene->Name()).arg(b);
        }
    }
    return held;
}

// The page built and shown, so that the grid has its size and layout.
CStandAloneWnd& BuildShown(CPageRig& rig)
{
    CStandAloneWnd& page = rig.Build();
    page.show();
    // Showing the page queues layout requests. They are delivered here, since otherwise the grid
    // could still have its size from before the layout and the points computed from its geometry
    // would miss the buttons.
    QCoreApplication::sendPostedEvents();
    return page;
}

} // namespace

// The tests that need a page build a rig of their own, so no scene, selection or recorded dialog
// passes from one to the next. Most checks compare two views of one assignment: Shown, what the
// grid displays, and Held, what the scenes store.
class TestStandAloneGrid : public QObject
{
    Q_OBJECT

private slots:
    void loadsTheMemoryScenesButtons()
    {
        CPageRig rig;
        rig.Attach({ "clock" });
        // Two memory scenes claim button 2: the later one in the list shows. A scene without
        // steps or out of memory never shows, whatever its button.
        rig.Scene(SaShow::Opening)->SetInMemory(true);
        // The triggers are edited before the page is built, so the first checks see what the grid
        // loads and not how it follows a change.
        SaTriggers::Edit(
            *rig.Scene(SaShow::Opening), [&](CSaTrigger& trigger) { trigger.button = 2; });
        rig.Scene(SaShow::Chase)->SetInMemory(true); // button 2
        rig.Scene("Empty")->SetInMemory(true);
        SaTriggers::Edit(*rig.Scene("Empty"), [&](CSaTrigger& trigger) { trigger.button = 5; });
        // Finale has a button but isn't put into memory, the opposite case to "Empty", which is in
        // memory without steps. Neither @7 nor @5 may show up below.
        SaTriggers::Edit(
            *rig.Scene(SaShow::Finale), [&](CSaTrigger& trigger) { trigger.button = 7; });
        CStandAloneWnd& page = BuildShown(rig);
        CSaButtons& grid = *page.Buttons();
        QCOMPARE(page.ButtonsCell(), &grid);
        QCOMPARE(grid.size(), QSize(305, 120));
        QCOMPARE(grid.Geometry().buttons[0], QRect(12, 0, 40, 40));
        QCOMPARE(Shown(grid), QStringList { "Chase@2" });
        QVERIFY(grid.IsEnabled());
        QCOMPARE(grid.HoverIndex(), -1);

        // Taking a scene out of memory clears its button; clearing the memory clears all.
        QVERIFY(rig.Select(SaShow::Chase));
        rig.Action("SceneUp")->trigger();
        // Opening was set to button 2 as well and is still in memory, yet the list is empty:
        // clearing a button doesn't bring up the scene that had been hidden behind the later one.
        QCOMPARE(Shown(grid), QStringList());
        QVERIFY(rig.Select(SaShow::Opening));
        rig.Control<QComboBox>("RemoteList")->setCurrentIndex(3);
        SaTriggers::Edit(
            *rig.Scene(SaShow::Opening), [&](CSaTrigger& trigger) { trigger.button = 4; });
        rig.Action("PatchAllButtons")->trigger();
        // The buttons dealt out aren't fixed here, only that the grid and the scenes agree on
        // them. The next check is needed because two empty lists would agree too.
        QCOMPARE(Shown(grid), Held(rig.doc));
        QVERIFY(!Shown(grid).isEmpty());
        rig.Action("ClearMemory")->trigger();
        QCOMPARE(Shown(grid), QStringList());
    }

    // Each row starts with Chase in memory on button 2, and `shown` is the expected result for the
    // grid and for the scenes alike.
    void drops_data()
    {
        QTest::addColumn<QString>("current"); // the scene selected in the tables
        QTest::addColumn<int>("source"); // where the drag started
        QTest::addColumn<int>("target"); // the button under the drop, -1 between buttons
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("shown");
        // The enumerators are copied into ints because a data row takes only values of exactly the
        // column's type, and the column is declared as int.
        const int scenes = CStandAloneWnd::DragScenes;
        const int memory = CStandAloneWnd::DragMemory;
        QTest::newRow("onto a free button")
            << SaShow::Opening << scenes << 6 << true << QStringList { "Chase@2", "Opening@6" };
        QTest::newRow("moved from another button")
            << SaShow::Chase << memory << 9 << true << QStringList { "Chase@9" };
        // Nothing moves in this row, but it is still an accepted drop on a button, so drops()
        // expects the show to be marked as modified.
        QTest::newRow("onto its own button")
            << SaShow::Chase << memory << 2 << true << QStringList { "Chase@2" };
        QTest::newRow("replacing another scene")
            << SaShow::Finale << scenes << 2 << true << QStringList { "Finale at midnight@2" };
        // The entry is accepted because the drag comes from the page. Only the drop finds no
        // button, so the assignments and the modified mark stay as they were.
        QTest::newRow("between buttons")
            << SaShow::Opening << scenes << -1 << true << QStringList { "Chase@2" };
        QTest::newRow("from outside the page") << SaShow::Opening << int(CStandAloneWnd::DragNone)
                                               << 6 << false << QStringList { "Chase@2" };
    }
    void drops()
    {
        QFETCH(QString, current);
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(bool, accepted);
        QFETCH(QStringList, shown);
        CPageRig rig;
        rig.Attach({ "clock" });
        rig.Scene(SaShow::Chase)->SetInMemory(true); // on button 2
        CStandAloneWnd& page = BuildShown(rig);
        CSaButtons& grid = *page.Buttons();
        QVERIFY(rig.Select(current));
        // The counter is cleared after the set-up and the selection, so that a value above 0 can
        // only come from the drop.
        rig.host.modified = 0;

        const QPoint point = target < 0 ? Between : CentreOf(grid, target);
        QCOMPARE(DragAndDrop(page, source, point), accepted);
        QCOMPARE(Shown(grid), shown);
        QCOMPARE(Held(rig.doc), shown);
        QCOMPARE(grid.HoverIndex(), -1);
        // The helper had set the source for this drag. Left in place, it would make the page take
        // a later drag from elsewhere for one of its own.
        QCOMPARE(page.DragSource(), int(CStandAloneWnd::DragNone));
        const bool assigned = accepted && target >= 0;
        QCOMPARE(rig.host.modified > 0, assigned);
        // A scene given a button goes into memory.
        if (assigned)
            QVERIFY(rig.Scene(current)->InMemory());
    }

    void hoverFollowsTheDrag()
    {
        CPageRig rig;
        rig.Attach({ "clock" });
        CStandAloneWnd& page = BuildShown(rig);
        CSaButtons& grid = *page.Buttons();
        page.SetDragSource(CStandAloneWnd::DragScenes);
        // The data carries no format at all, yet the moves below are accepted: the source set on
        // the page is what lets a drag in.
        QMimeData data;
        QDragEnterEvent enter(Between, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&grid, &enter);
        // The points go from one button straight to another and then off the buttons, so the hover
        // has to be replaced and then cleared. The move between buttons must be accepted as well.
        for (const auto& [point, hover] : QList<std::pair<QPoint, int>> {
                 { CentreOf(grid, 3), 3 }, { CentreOf(grid, 8), 8 }, { Between, -1 } }) {
            QDragMoveEvent move(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&grid, &move);
            QVERIFY(move.isAccepted());
            QCOMPARE(grid.HoverIndex(), hover);
        }
        // The loop ended with no hover, so the drag first goes back over button 0. Otherwise the
        // leave event would have nothing to clear and the last check would prove nothing.
        QDragMoveEvent back(CentreOf(grid, 0), Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&grid, &back);
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(&grid, &leave);
        QCOMPARE(grid.HoverIndex(), -1);
    }

    // The small family starts scenes from its remote only: the grid takes nothing and opens
    // no menu, and shows no names.
    void disabledGrid()
    {
        CPageRig rig;
        rig.Attach({ "small" });
        rig.Scene(SaShow::Chase)->SetInMemory(true);
        CStandAloneWnd& page = BuildShown(rig);
        CSaButtons& grid = *page.Buttons();
        // Two different states are checked: IsEnabled() is the grid's own and isEnabled() is
        // QWidget's. The names differ only in the first letter, as do SetEnabled() below and
        // QWidget::setEnabled().
        QVERIFY(!grid.IsEnabled());
        QVERIFY(!grid.isEnabled());
        QVERIFY(rig.Select(SaShow::Opening));
        // A scene is selected and the source is a valid one, so the refusal can only come from the
        // grid being disabled. Chase keeps its button in the document all the same.
        QVERIFY(!DragAndDrop(page, CStandAloneWnd::DragScenes, CentreOf(grid, 6)));
        QCOMPARE(Held(rig.doc), QStringList { "Chase@2" });
        Click(grid, CentreOf(grid, 2), Qt::RightButton);
        QCOMPARE(rig.dialogs.menus, QStringList());
        // Every button shows the disabled picture.
        const QImage disabled = grid.grab().toImage();
        grid.SetEnabled(true);
        const QImage enabled = grid.grab().toImage();
        // The button pictures are 40 x 40 like the button rectangles, so pixel (2, 20) of a
        // picture is expected at the same offset from the button's corner. Comparing them this way
        // needs a device pixel ratio of 1.
        const QPoint bezel = grid.Geometry().buttons[4].topLeft() + QPoint(2, 20);
        QCOMPARE(disabled.pixelColor(bezel),
            QImage(":/BVProject/Images/StandAlone/ButtonDisable.png").pixelColor(2, 20));
        QCOMPARE(enabled.pixelColor(bezel),
            QImage(":/BVProject/Images/StandAlone/Button.png").pixelColor(2, 20));
    }

    // The rows where no menu may open still queue answer 0, the one that removes. A menu opened by
    // mistake on Chase's button would therefore show up as a lost scene as well as an extra menu.
    void removeMenu_data()
    {
        QTest::addColumn<int>("button"); // -1: between buttons
        QTest::addColumn<int>("mouse");
        QTest::addColumn<int>("choice"); // the menu's answer
        QTest::addColumn<QStringList>("menus");
        QTest::addColumn<QStringList>("held");
        const QStringList remove { "Remove" };
        QTest::newRow("Remove chosen") << 2 << int(Qt::RightButton) << 0 << remove << QStringList();
        QTest::newRow("menu closed")
            << 2 << int(Qt::RightButton) << -1 << remove << QStringList { "Chase@2" };
        QTest::newRow("button without a scene")
            << 3 << int(Qt::RightButton) << 0 << QStringList() << QStringList { "Chase@2" };
        QTest::newRow("between buttons")
            << -1 << int(Qt::RightButton) << 0 << QStringList() << QStringList { "Chase@2" };
        QTest::newRow("left click")
            << 2 << int(Qt::LeftButton) << 0 << QStringList() << QStringList { "Chase@2" };
    }
    void removeMenu()
    {
        QFETCH(int, button);
        QFETCH(int, mouse);
        QFETCH(int, choice);
        QFETCH(QStringList, menus);
        QFETCH(QStringList, held);
        CPageRig rig;
        rig.Attach({ "clock" });
        rig.Scene(SaShow::Chase)->SetInMemory(true);
        CStandAloneWnd& page = BuildShown(rig);
        CSaButtons& grid = *page.Buttons();
        rig.host.modified = 0;
        // The answer has to be queued before the click, because the menu opens and is answered
        // while the press is being delivered.
        rig.dialogs.menuChoices.enqueue(choice);
        Click(grid, button < 0 ? Between : CentreOf(grid, button),
            static_cast<Qt::MouseButton>(mouse));
        QCOMPARE(rig.dialogs.menus, menus);
        QCOMPARE(Shown(grid), held);
        QCOMPARE(Held(rig.doc), held);
        // Chase is the only scene in memory, so an empty `held` means that it was removed, the one
        // outcome here that may mark the show as modified.
        QCOMPARE(rig.host.modified > 0, held.isEmpty());
    }

    // What the drops leave is what the interface keeps: each scene's trigger record carries
    // its button (1 to 10, 0 for none) in the high half of its first byte.
    void dropsReachTheInterfaceMemory()
    {
        CPageRig rig;
        rig.Attach({ "clock" });
        // The page starts with nothing in memory, so every record read back at the end has come
        // from a drop.
        CStandAloneWnd& page = BuildShown(rig);
        CSaButtons& grid = *page.Buttons();
        QVERIFY(rig.Select(SaShow::Opening));
        DragAndDrop(page, CStandAloneWnd::DragScenes, CentreOf(grid, 6));
        QVERIFY(rig.Select(SaShow::Finale));
        DragAndDrop(page, CStandAloneWnd::DragScenes, CentreOf(grid, 2)); // Chase's, not in memory
        // A drop moves the scene that is selected, so Opening has to be selected again before the
        // drag from the memory table.
        QVERIFY(rig.Select(SaShow::Opening));
        DragAndDrop(page, CStandAloneWnd::DragMemory, CentreOf(grid, 0)); // moved
        QCOMPARE(Shown(grid), (QStringList { "Opening@0", "Finale at midnight@2" }));
        QCOMPARE(rig.Control<QTableWidget>("MemoryTable")->rowCount(), 2);

        // Earlier messages are dropped so that the single one expected is the answer to the save.
        // Its title and text are recorded as one string, split by "|".
        rig.dialogs.messages.clear();
        QTest::mouseClick(rig.Control<QPushButton>("SaveInMemoryButton"), Qt::LeftButton);
        QCOMPARE(rig.dialogs.messages.size(), 1);
        QVERIFY(rig.dialogs.messages[0].startsWith("Save in Memory|"));
        QVERIFY(rig.dialogs.messages[0].endsWith(": written."));
        CSimulatedMemory& memory = rig.Device(0).Memory();
        // SceneTrigger counts scenes from 1. The cast comes before the shift because a byte with
        // its top bit set is negative as a signed char: button 9 is kept as 10, so its byte starts
        // at 0xA0.
        QCOMPARE(quint8(memory.SceneTrigger(1).at(0)) >> 4, 1); // Opening, button 0
        QCOMPARE(quint8(memory.SceneTrigger(2).at(0)) >> 4, 3); // Finale, button 2
        QVERIFY(memory.SceneTrigger(3).isEmpty());
    }

    void picturesAreBuiltIn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        for (const char* button : { "Button", "ButtonDisable", "ButtonSel" })
            QTest::newRow(button) << QStringLiteral("StandAlone/%1").arg(button) << QSize(40, 40);
        for (const char* zoom : { "ZoomIn", "ZoomOut" })
            QTest::newRow(zoom) << QStringLiteral("Icons/%1").arg(zoom) << QSize(32, 32);
        // QSize() is invalid, which tells the test to check only that these pictures load, not how
        // large they are.
        for (const char* part : { "Background", "CurLeft", "CurCenter", "CurRight", "Cursor" })
            QTest::newRow(part) << QStringLiteral("TimeScale/%1").arg(part) << QSize();
    }
    void picturesAreBuiltIn()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QImage picture(":/BVProject/Images/" + name + ".png");
        // A missing or misspelt resource path gives a null image and no error, so this is where a
        // picture left out of the resources is noticed.
        QVERIFY(!picture.isNull());
        if (size.isValid())
            QCOMPARE(picture.size(), size);
    }
};

BV_TEST_MAIN(TestStandAloneGrid)
#include "tst_standalonegrid.moc"
