// The scene and program lists and their steps editors, driven by mouse and keys over a
// document: scenes and steps built, timed, copied, pasted and moved between the lists; the
// texts of the tables; refused edits; jumps; the live boxes; the key dialog; the clipboards.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "controls/bvtimeedit.h"
#include "core/step.h"
#include "shows/scenekeydlg.h"
#include "shows/timestepdlg.h"
#include "shows/toolbarplacement.h"
#include "showsrig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QSpinBox>

using namespace ShowsRig;

using CTimes = QList<std::pair<int, int>>;

namespace {

// The steps' times as "fade/hold" texts.
QStringList Times(const CScene* scene)
{
    // The list follows the scene's step order, so one comparison checks order, count and times at
    // once. The values are milliseconds: a step without fade that holds for one second reads
    // "0/1000".
    QStringList times;
    for (const CStep* step : scene->Steps())
        times << QStringLiteral("%1/%2").arg(step->Fade()).arg(step->Hold());
    return times;
}

// Gives a time cell a time through its editor, as the user does.
void EditTime(QTableWidget& table, int row, int column, const QTime& time)
{
    // edit() opens the editor as a widget on the cell, and indexWidget() then finds it. The cell
    // is made current first, as a click would do.
    const QModelIndex index = table.model()->index(row, column);
    table.setCurrentIndex(index);
    table.edit(index);
    auto* editor = qobject_cast<CBVTimeEdit*>(table.indexWidget(index));
    QVERIFY(editor);
    editor->SetTime(time);
    // No key or focus change ends this edit, so the delegate's signals are sent by hand. Commit
    // must come before close: closing gives up the editor, and the new time has to be in the model
    // by then.
    emit table.itemDelegateForIndex(index)->commitData(editor);
    emit table.itemDelegateForIndex(index)->closeEditor(editor);
}

// Chooses entry `entry` of a list cell's editor.
void Choose(QTableWidget& table, int row, int column, int entry)
{
    // Unlike EditTime, this sends neither a commit nor a close. Choosing the entry in the open
    // list must by itself store the value, and the callers check the document straight afterwards.
    const QModelIndex index = table.model()->index(row, column);
    table.setCurrentIndex(index);
    table.edit(index);
    auto* combo = qobject_cast<QComboBox*>(table.indexWidget(index));
    QVERIFY(combo);
    combo->setCurrentIndex(entry);
}

// A scene of the document whose steps have these (fade, hold) times, with its rows written.
CScene* SceneWithTimes(CShowsRig& rig, const CTimes& times, int loops)
{
    // The list holds one value per pair, which gives the scene one step for each. The loop below
    // relies on this when it indexes Steps() by pair; with no pairs the scene has no steps.
    CScene* scene = DocFixtures::AddScene(
        rig.doc, "Timed", false, rig.fixtures, QList<int>(times.size(), 100));
    for (int i = 0; i < times.size(); ++i) {
        scene->Steps()[i]->SetFade(times[i].first);
        scene->Steps()[i]->SetHold(times[i].second);
    }
    // The duration depends on the times and on the loop count, so it is worked out after both are
    // set and before the row is written.
    scene->SetLoopCount(qint16(loops));
    scene->UpdateDuration();
    // The new scene is the last one. Refreshing its row also makes it current, so callers can go
    // on with the steps editor or the buttons without clicking the row.
    rig.scenes->RefreshTable(int(rig.doc.scenes().size()) - 1);
    return scene;
}

// Each Ctrl+M adds one step with the levels now in the edit bank to the current item. A scene or
// program must therefore be current, and the wanted levels set, before the call.
void AddSteps(CStepsWnd& steps, int count)
{
    steps.Table()->setFocus();
    for (int i = 0; i < count; ++i)
        QTest::keyClick(steps.Table(), Qt::Key_M, Qt::ControlModifier);
}

}

// Tests that need a document build their own CShowsRig, so scenes, clipboards and recorded host
// calls do not pass from one test to the next. The language is shared by the whole run: a test
// that changes it has to set it back.
class TestShowTables : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots. The expected texts below, such as "Always loop" or "Cross
    // fade time", are English, so the language is fixed here.
    void initTestCase()
    {
        SetResourcePrefix(":/BVProject/Resources/");
        SetLanguage(LangEnglish);
    }

    // The user's road through both tabs: three scenes of three steps, timed, a scene copied
    // and pasted, one moved to the programs and back.
    void scenesAreBuiltTimedCopiedAndMoved()
    {
        CShowsRig rig;
        // The levels differ per scene: 10 and 20, then 20 and 40, then 30 and 60. They are set
        // after Add because adding a further scene clears the edit bank, and before AddSteps
        // because the steps capture them.
        for (int s = 0; s < 3; ++s) {
            Click(*rig.scenes, "Add");
            rig.SetLevels(quint8(10 * (s + 1)), quint8(20 * (s + 1)));
            AddSteps(*rig.sceneSteps, 3);
        }
        QCOMPARE(Names(rig.doc.scenes()), (QStringList { "Scene 1", "Scene 2", "Scene 3" }));
        // Three steps of no fade and one second's hold make three seconds.
        QCOMPARE(Column(*rig.scenes->Table(), 4), QStringList(3, "00m 03s 000"));
        for (int s = 0; s < 3; ++s) {
            const CScene* scene = rig.doc.scenes()[s];
            QCOMPARE(Times(scene), QStringList(3, "0/1000"));
            for (const CStep* step : scene->Steps()) {
                QCOMPARE(step->Records().size(), 2);
                QCOMPARE(step->Records()[0]->Values()[0], quint8(10 * (s + 1)));
                QCOMPARE(step->Records()[1]->Values()[0], quint8(20 * (s + 1)));
            }
        }
        // The scene added last is the current item, so the steps table shows its rows and the
        // edits below go to it.
        QCOMPARE(rig.doc.currentItem(), rig.doc.scenes()[2]);
        QCOMPARE(rig.sceneSteps->Table()->rowCount(), 3);

        // Times through the cells' editors: a step of no time at all holds one tick.
        QTableWidget& steps = *rig.sceneSteps->Table();
        EditTime(steps, 1, CStepsWnd::HoldColumn, QTime(0, 0));
        QCOMPARE(Times(rig.doc.scenes()[2]), (QStringList { "0/1000", "0/40", "0/1000" }));
        QCOMPARE(steps.item(1, 1)->text(), "00m 00s 040");
        // The fade becomes 65040 ms. With the holds, the scene lasts 1000 + 40 + 65040 + 1000 =
        // 67080 ms, which its row in the scenes table must show at once as 01m 07s 080.
        EditTime(steps, 2, CStepsWnd::FadeColumn, QTime(0, 1, 5, 40));
        QCOMPARE(steps.item(2, 0)->text(), "01m 05s 040");
        QCOMPARE(rig.scenes->Table()->item(2, 4)->text(), "01m 07s 080");
        QVERIFY(rig.host.modified > 0);

        // Scene 2 copied and pasted twice, at the end under free names, without its key.
        rig.doc.scenes()[1]->SetShortcut("B");
        // The key was set on the scene directly, past the table, so the row has to be written
        // again before its key cell can be compared.
        rig.scenes->RefreshTable(1);
        ClickCell(*rig.scenes->Table(), 1, 0);
        Click(*rig.scenes, "Copy");
        Click(*rig.scenes, "Paste");
        Click(*rig.scenes, "Paste");
        QCOMPARE(Names(rig.doc.scenes()),
            (QStringList { "Scene 1", "Scene 2", "Scene 3", "Scene 2_copy_1", "Scene 2_copy_2" }));
        // Each paste makes the new scene current, so after two pastes onto three scenes the
        // current row is 4.
        QCOMPARE(rig.scenes->Table()->currentRow(), 4);
        QCOMPARE(Times(rig.doc.scenes()[4]), QStringList(3, "0/1000"));
        QCOMPARE(Column(*rig.scenes->Table(), 5).mid(1),
            (QStringList { "[B]", "[...]", "[...]", "[...]" }));

        // Scene 2 dragged onto the programs (below their rows) keeps its key and steps.
        CScene* moved = rig.doc.scenes()[1];
        // A drop row of -1 stands for the free space below the rows and appends. The scene is
        // moved, not copied: the programs list holds the same pointer, and the scenes table loses
        // a row.
        QVERIFY(Drop(rig.host, CShowsHost::DragScene, 1, *rig.programs, -1));
        QCOMPARE(rig.doc.programs(), QList<CScene*> { moved });
        QVERIFY(moved->IsProgram());
        QCOMPARE(moved->TriggerText(), "[B]");
        QCOMPARE(Column(*rig.programs->Table(), 0), QStringList { "Scene 2" });
        QCOMPARE(rig.scenes->Table()->rowCount(), 4);
        // A finished drop leaves no drag behind in the host; otherwise a later drop could take up
        // the old one.
        QCOMPARE(rig.host.dragKind, 0);
        QCOMPARE(rig.programSteps->Table()->rowCount(), 3);

        // And back with Ctrl: a copy after the drop row, without the key; the program stays.
        QVERIFY(Drop(rig.host, CShowsHost::DragProgram, 0, *rig.scenes, 0, Qt::ControlModifier));
        // The copy is called "Scene 2" without a suffix. That name became free among the scenes
        // when the original left, and the program that still bears it does not count, since names
        // are compared within the target list.
        QCOMPARE(Names(rig.doc.scenes()),
            (QStringList { "Scene 1", "Scene 2", "Scene 3", "Scene 2_copy_1", "Scene 2_copy_2" }));
        QCOMPARE(rig.doc.programs().size(), 1);
        QVERIFY(!rig.doc.scenes()[1]->IsProgram());
        QCOMPARE(rig.doc.scenes()[1]->TriggerText(), "[...]");
        QCOMPARE(rig.scenes->Table()->currentRow(), 1);

        // Without Ctrl the program itself comes back, and other scenes lose its key.
        rig.doc.scenes()[0]->SetShortcut("B");
        QVERIFY(Drop(rig.host, CShowsHost::DragProgram, 0, *rig.scenes, -1));
        QVERIFY(rig.doc.programs().isEmpty());
        QCOMPARE(rig.doc.scenes().last(), moved);
        QVERIFY(!moved->IsProgram());
        QCOMPARE(Column(*rig.scenes->Table(), 5).first(), "[...]");
        QCOMPARE(Column(*rig.scenes->Table(), 5).last(), "[B]");
        // After the copies and moves in both directions, the steps' records must still pass the
        // document's consistency check.
        QVERIFY(DocFixtures::RecordsAreSound(rig.doc));
    }

    void durationTexts_data()
    {
        // The expected duration is loops x (sum of fades and holds) minus the first step's fade,
        // which is not counted in the first pass. A loop count of 0 means for ever and is reckoned
        // as one pass. Play is offered only when the result is above zero.
        QTest::addColumn<CTimes>("times");
        QTest::addColumn<int>("loops");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<bool>("playable");
        QTest::newRow("no time after the first fade, once")
            << CTimes { { 1000, 0 } } << 1 << "00m 00s 000" << false;
        // The fade left out of the first pass counts in the second: 2 x 1000 - 1000 = 1000 ms, so
        // the scene becomes playable.
        QTest::newRow("the same twice") << CTimes { { 1000, 0 } } << 2 << "00m 01s 000" << true;
        // One pass is 500 + 1000 + 2000 + 3000 = 6500 ms. Three passes make 19500, less the first
        // fade of 500: 19000 ms.
        QTest::newRow("three loops of two steps")
            << CTimes { { 500, 1000 }, { 2000, 3000 } } << 3 << "00m 19s 000" << true;
        QTest::newRow("for ever counts one pass")
            << CTimes { { 500, 1000 }, { 2000, 3000 } } << 0 << "00m 06s 000" << true;
        // 3725040 ms is 3600000 + 120000 + 5000 + 40. The hours appear in a duration once there is
        // one; shorter durations start with the minutes.
        QTest::newRow("an hour and more")
            << CTimes { { 0, 3725040 } } << 1 << "01h 02m 05s 040" << true;
        QTest::newRow("no steps") << CTimes {} << 1 << "00m 00s 000" << false;
        // The cell refuses a typed count of 256, but a count already in the document must still be
        // reckoned in full: 300 x 1000 ms is five minutes.
        QTest::newRow("more loops than the list offers, from a file")
            << CTimes { { 0, 1000 } } << 300 << "05m 00s 000" << true;
    }

    void durationTexts()
    {
        QFETCH(CTimes, times);
        QFETCH(int, loops);
        QFETCH(QString, duration);
        QFETCH(bool, playable);
        CShowsRig rig;
        SceneWithTimes(rig, times, loops);
        QCOMPARE(rig.scenes->Table()->item(0, 4)->text(), duration);
        QCOMPARE(rig.scenes->Action("Play")->isEnabled(), playable);
        // The duration and the headers are not clipped by the columns' set widths.
        QTableWidget* table = rig.scenes->Table();
        // QTableView redeclares sizeHintForColumn() as protected, while it is public in
        // QAbstractItemView. The call therefore goes through a pointer to the base class.
        const QAbstractItemView* view = table;
        // The Duration and Live columns. Both the cell contents and the header's own hint have to
        // fit, since a translated or longer header can need more room than the cells.
        for (int column : { 4, 6 }) {
            QVERIFY(table->columnWidth(column) >= view->sizeHintForColumn(column));
            QVERIFY(
                table->columnWidth(column) >= table->horizontalHeader()->sectionSizeHint(column));
        }
    }

    // A low window (a small screen) shows smaller icons rather than hiding actions behind
    // the tool bar's extension button, and goes no lower than its actions at 16 px need.
    void toolBarsShowEveryActionWhenLow_data()
    {
        // The height asked for and the icon side expected. A height of 50 is below what the window
        // accepts, so the second row really tests its minimum size, at which the icons have shrunk
        // to 16 px.
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("iconSide");
        QTest::newRow("room for 32 px") << 400 << 32;
        QTest::newRow("as low as it goes") << 50 << 16;
    }
    void toolBarsShowEveryActionWhenLow()
    {
        QFETCH(int, height);
        QFETCH(int, iconSide);
        CShowsRig rig;
        // These are separate windows without a parent, so that resize() sets their real height and
        // no surrounding layout decides it.
        CScenesWnd scenes(rig.doc, rig.host, 4);
        CStepsWnd steps(rig.doc, rig.host, false, 4);
        for (QWidget* window : QList<QWidget*> { &scenes, &steps }) {
            window->resize(700, height);
            window->show();
            // The layout and the tool bar's fitting of its buttons take effect when the window is
            // shown, so icon size and visibility can be read only after it is exposed.
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QToolBar* bar = window->findChild<QToolBar*>();
            QCOMPARE(bar->iconSize(), QSize(iconSide, iconSide));
            for (QAction* action : bar->actions()) {
                // An action that does not fit keeps its button, but QToolBar hides it behind the
                // extension. Visibility is therefore the test, and the message names the action
                // that went missing.
                const QWidget* button = bar->widgetForAction(action);
                QVERIFY2(button && button->isVisible(), qPrintable(action->objectName()));
            }
        }
    }

    // Text that is no time (typed, or the empty text of a time an hour long) is refused and
    // the cell shows the stored time again.
    void cellTextsThatAreNoTimeAreRefused_data()
    {
        // A row whose text equals the shown text is an edit that must be accepted. In the others
        // the cell has to return to the stored value, and the test derives its expectations from
        // this comparison.
        QTest::addColumn<QString>("table"); // steps or scenes
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("step fade") << "steps" << 0 << "soon"
                                   << "00m 00s 500";
        // The stored hold is 4500000 ms. A step's cell counts on in minutes past the hour, so it
        // reads 75m and not 01h 15m.
        QTest::newRow("step hold, empty") << "steps" << 1 << ""
                                          << "75m 00s 000";
        QTest::newRow("step hold, a time") << "steps" << 1 << "01m 05s 040"
                                           << "01m 05s 040";
        QTest::newRow("scene fade") << "scenes" << 1 << "-1m"
                                    << "61m 00s 000";
        QTest::newRow("scene loops") << "scenes" << 2 << "many Loops"
                                     << "2 Loops";
        // The range is checked as well as the form: 256 is a number, yet it is refused and the
        // stored two loops come back.
        QTest::newRow("scene loops beyond") << "scenes" << 2 << "256 Loops"
                                            << "2 Loops";
        QTest::newRow("scene loops, a count") << "scenes" << 2 << "7 Loops"
                                              << "7 Loops";
    }

    void cellTextsThatAreNoTimeAreRefused()
    {
        QFETCH(QString, table);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        CShowsRig rig;
        CScene* scene = SceneWithTimes(rig, { { 500, 4500000 } }, 2);
        // SceneWithTimes has already written the row, so the fade set now, 3660000 ms or 61
        // minutes, needs another refresh to reach its cell.
        scene->SetFade(3660000);
        rig.scenes->RefreshTable(0);
        QTableWidget* cells = rig.scenes->Table();
        if (table == "steps")
            cells = rig.sceneSteps->Table();
        // The values a cell edit could reach are joined into one text, so that a refused edit is
        // also caught if it changes a neighbouring value.
        const QString before = QStringLiteral("%1/%2/%3/%4")
                                   .arg(scene->Steps()[0]->Fade())
                                   .arg(scene->Steps()[0]->Hold())
                                   .arg(scene->Fade())
                                   .arg(scene->LoopCount());
        // Building the scene may have marked the document as modified; from here the count
        // concerns the edit alone.
        rig.host.modified = 0;
        // Setting the item's text raises the same change signal as a typed edit, so it runs
        // through the window's own check of the text.
        cells->item(0, column)->setText(text);
        QCOMPARE(cells->item(0, column)->text(), shown);
        const QString after = QStringLiteral("%1/%2/%3/%4")
                                  .arg(scene->Steps()[0]->Fade())
                                  .arg(scene->Steps()[0]->Hold())
                                  .arg(scene->Fade())
                                  .arg(scene->LoopCount());
        // Both checks work in both directions. "soon" must leave the values and the modified count
        // alone, while "7 Loops" must change both. An accepted row therefore needs a text that
        // differs from the value set up above.
        QCOMPARE(after != before, text == shown);
        QCOMPARE(rig.host.modified > 0, text == shown);
    }

    // Opening a time's editor and leaving it unchanged keeps a time it cannot show.
    void anHourLongTimeSurvivesItsEditor()
    {
        CShowsRig rig;
        CScene* scene = SceneWithTimes(rig, { { 0, 4500000 } }, 1);
        QTableWidget& steps = *rig.sceneSteps->Table();
        // The hold of 75 minutes lies beyond what the editor can show. Opening it and committing
        // without a change must not write the editor's own idea of the time over the stored one.
        const QModelIndex hold = steps.model()->index(0, CStepsWnd::HoldColumn);
        steps.setCurrentIndex(hold);
        steps.edit(hold);
        auto* editor = qobject_cast<CBVTimeEdit*>(steps.indexWidget(hold));
        QVERIFY(editor);
        emit steps.itemDelegateForIndex(hold)->commitData(editor);
        emit steps.itemDelegateForIndex(hold)->closeEditor(editor);
        QCOMPARE(scene->Steps()[0]->Hold(), 4500000);
        QCOMPARE(steps.item(0, 1)->text(), "75m 00s 000");
    }

    // With several rows selected, an edit goes to the step of its own row.
    void anEditLandsOnItsOwnRow()
    {
        CShowsRig rig;
        SceneWithTimes(rig, { { 0, 1000 }, { 0, 1000 }, { 0, 1000 } }, 1);
        QTableWidget& steps = *rig.sceneSteps->Table();
        // The second click, with Ctrl, adds row 2 to the selection and makes it current. The edit
        // that follows is in row 0, so neither the current step nor the rest of the selection may
        // receive it.
        ClickCell(steps, 0, 0);
        ClickCell(steps, 2, 0, Qt::ControlModifier);
        CScene* scene = rig.doc.scenes()[0];
        QCOMPARE(scene->EditedSteps().size(), 2);
        QCOMPARE(scene->CurrentStep(), scene->Steps()[2]);
        steps.item(0, 1)->setText("00m 02s 000");
        QCOMPARE(Times(scene), (QStringList { "0/2000", "0/1000", "0/1000" }));
        // 2000 + 1000 + 1000 ms: the duration follows the edit without a refresh from the test.
        QCOMPARE(rig.scenes->Table()->item(0, 4)->text(), "00m 04s 000");
    }

    // The jump list carries the scenes themselves: of two scenes of one name, the one chosen.
    void aJumpIsTheSceneChosen()
    {
        CShowsRig rig;
        for (const char* name : { "Scene 1", "Scene 3", "Scene 3" })
            DocFixtures::AddScene(rig.doc, name, false, rig.fixtures, { 10 })->SetLoopCount(1);
        rig.scenes->RefreshTable(0);
        // A copy of the list of pointers, so that scenes[2] goes on meaning the same scene
        // whatever the tables do.
        const QList<CScene*> scenes = rig.doc.scenes();
        QTableWidget& table = *rig.scenes->Table();
        // The row's own scene is not offered, so entry 2 is the second scene and entry 3 the
        // third. A search by name would find the second one, and the next check would fail.
        Choose(table, 0, CScenesWnd::JumpColumn, 3); // "", Next, Scene 3, Scene 3
        QCOMPARE(scenes[0]->JumpTarget(), scenes[2]);
        QCOMPARE(table.item(0, 3)->text(), "Scene 3");
        Choose(table, 2, CScenesWnd::JumpColumn, 1);
        QVERIFY(scenes[2]->AutoJump());
        QCOMPARE(table.item(2, 3)->text(), "Next");

        // Looping for ever leaves no jump, and the Jump cell then has no editor.
        Choose(table, 0, CItemsWnd::LoopsColumn, 0);
        QCOMPARE(scenes[0]->LoopCount(), 0);
        QVERIFY(!scenes[0]->JumpTarget());
        QCOMPARE(table.item(0, 2)->text(), "Always loop");
        QCOMPARE(table.item(0, 3)->text(), "");
        const QModelIndex jump = table.model()->index(0, CScenesWnd::JumpColumn);
        // For a cell that cannot be edited, edit() opens nothing, so no widget is found at the
        // index.
        table.edit(jump);
        QVERIFY(!table.indexWidget(jump));
    }

    // Reordering keeps the jumps to the moved scene; removing it clears them.
    void movesKeepJumpsAndRemovalsClearThem()
    {
        CShowsRig rig;
        for (const char* name : { "A", "B", "C" })
            DocFixtures::AddScene(rig.doc, name, false, rig.fixtures, { 10 });
        // The copy keeps the order A, B, C, so scenes[2] stays C while the document's own list is
        // reordered.
        const QList<CScene*> scenes = rig.doc.scenes();
        scenes[0]->SetJump(false, scenes[2], -1);
        rig.scenes->RefreshTable(0);
        QTableWidget& table = *rig.scenes->Table();

        // A drop inserts after the row it lands on: C, dropped on row 0, comes to row 1. It also
        // becomes the current row and the current item.
        QVERIFY(Drop(rig.host, CShowsHost::DragScene, 2, *rig.scenes, 0));
        QCOMPARE(Names(rig.doc.scenes()), (QStringList { "A", "C", "B" }));
        QCOMPARE(scenes[0]->JumpTarget(), scenes[2]);
        QCOMPARE(Column(table, 3), (QStringList { "C", "", "" }));
        QCOMPARE(table.currentRow(), 1);
        QCOMPARE(rig.doc.currentItem(), scenes[2]);
        // Onto the row just above: nothing moves. Onto itself: it stays.
        QVERIFY(!Drop(rig.host, CShowsHost::DragScene, 1, *rig.scenes, 0));
        QVERIFY(Drop(rig.host, CShowsHost::DragScene, 1, *rig.scenes, 1));
        QCOMPARE(Names(rig.doc.scenes()), (QStringList { "A", "C", "B" }));
        // With Ctrl, a copy after the drop row.
        QVERIFY(Drop(rig.host, CShowsHost::DragScene, 1, *rig.scenes, 2, Qt::ControlModifier));
        QCOMPARE(Names(rig.doc.scenes()), (QStringList { "A", "C", "B", "C_copy_1" }));
        QCOMPARE(scenes[0]->JumpTarget(), scenes[2]);

        ClickCell(table, 1, 0);
        Click(*rig.scenes, "Remove");
        // From here the document's list is read again, because the copied list still contains the
        // removed scene.
        QCOMPARE(Names(rig.doc.scenes()), (QStringList { "A", "B", "C_copy_1" }));
        QVERIFY(!rig.doc.scenes()[0]->JumpTarget());
        QCOMPARE(Column(table, 3), QStringList(3, ""));
        QCOMPARE(table.currentRow(), 0);
        QCOMPARE(rig.doc.currentItem(), rig.doc.scenes()[0]);
    }

    void liveBoxesChangeTheirRowsItem()
    {
        CShowsRig rig;
        for (int i = 0; i < 3; ++i)
            Click(*rig.scenes, "Add");
        // Removing row 0 shifts the remaining boxes up by one, and the paste appends another row.
        // A box that remembered the row it was made for would now change the wrong scene. Scene 2
        // is current after the removal, so it is the one copied.
        ClickCell(*rig.scenes->Table(), 0, 0);
        Click(*rig.scenes, "Remove");
        Click(*rig.scenes, "Copy");
        Click(*rig.scenes, "Paste");
        QCOMPARE(Names(rig.doc.scenes()), (QStringList { "Scene 2", "Scene 3", "Scene 2_copy_1" }));
        // The boxes are cleared from the top down. After row 1, scenes 0 and 1 must be off and
        // scene 2 still on, so a box that acts on another row's scene is noticed at once. This
        // also needs new and pasted scenes to start as live.
        for (int row = 0; row < 3; ++row) {
            auto* live = qobject_cast<QCheckBox*>(rig.scenes->Table()->cellWidget(row, 6));
            QVERIFY(live);
            live->setChecked(false);
            for (int other = 0; other < 3; ++other)
                QCOMPARE(rig.doc.scenes()[other]->OnLiveBoard(), other > row);
        }
    }

    // Accepting the key dialog gives the key to the scene alone; programs may share one.
    void theKeyDialogIsOpenedOnTheKeyCell()
    {
        CShowsRig rig;
        for (const char* name : { "S1", "S2" })
            DocFixtures::AddScene(rig.doc, name, false, rig.fixtures, { 10 });
        for (const char* name : { "P1", "P2" })
            DocFixtures::AddScene(rig.doc, name, true, rig.fixtures, { 10 });
        // A scene and a program both hold "B" at the start, so the test can show that the rule of
        // one owner works within the scenes and leaves the programs alone.
        rig.doc.scenes()[0]->SetShortcut("B");
        rig.doc.programs()[0]->SetShortcut("B");
        rig.scenes->RefreshTable(0);
        rig.programs->RefreshTable(0);
        // The rig calls this in place of running the dialog. The dialog has to be the host's
        // registered learner while it is open; if it is not, it is rejected, no key is set and the
        // checks below fail.
        rig.dialogs.hand = [&rig](QDialog* dialog) {
            if (rig.host.learner != dynamic_cast<CSceneKeyDlg*>(dialog))
                return int(QDialog::Rejected);
            QTest::keyClick(dialog, Qt::Key_B);
            static_cast<CSceneKeyDlg*>(dialog)->OnOk();
            return dialog->result();
        };
        ClickCell(*rig.scenes->Table(), 1, 0);
        DoubleClickCell(*rig.scenes->Table(), 1, 5);
        QCOMPARE(rig.dialogs.executed, QStringList { "CSceneKeyDlg" });
        // The dialog registers once and takes itself off again once. A learner left behind would
        // point to a dialog that is gone.
        QCOMPARE(rig.host.calls.filter("register"), (QStringList { "register", "unregister" }));
        QVERIFY(!rig.host.learner);
        // The key has moved from S1 to S2, and the table shows both rows anew. For S1 an index of
        // -1 now means no key.
        QCOMPARE(Column(*rig.scenes->Table(), 5), (QStringList { "[...]", "[B]" }));
        QCOMPARE(rig.doc.scenes()[0]->ShortcutIndex(), -1);

        ClickCell(*rig.programs->Table(), 1, 0);
        // The programs table has no Jump column, so its key cell is column 4 where the scenes have
        // column 5. P1 keeps its "B".
        DoubleClickCell(*rig.programs->Table(), 1, 4);
        QCOMPARE(Column(*rig.programs->Table(), 4), (QStringList { "[B]", "[B]" }));

        // Cancelled, nothing changes.
        rig.dialogs.hand = [](QDialog*) { return int(QDialog::Rejected); };
        DoubleClickCell(*rig.scenes->Table(), 1, 5);
        QCOMPARE(rig.doc.scenes()[1]->TriggerText(), "[B]");
    }

    // The step clipboard is shared: steps cut from a scene go into a program and back.
    void stepsGoBetweenAScenesAndAProgram()
    {
        CShowsRig rig;
        CScene* scene = SceneWithTimes(rig, { { 0, 100 }, { 0, 200 }, { 0, 300 } }, 1);
        QTableWidget& steps = *rig.sceneSteps->Table();
        steps.setFocus();
        QTest::keyClick(&steps, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(scene->EditedSteps().size(), 3);
        QTest::keyClick(&steps, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(rig.doc.stepClipboard().size(), 3);

        // Adding a program makes it the current item, and its steps editor can paste at once,
        // because the clipboard belongs to the document and not to the window that filled it.
        Click(*rig.programs, "Add");
        CScene* program = rig.doc.programs()[0];
        QVERIFY(rig.programSteps->Action("Paste")->isEnabled());
        Click(*rig.programSteps, "Paste");
        // Pasting does not empty the clipboard. The second paste goes after the steps of the
        // first, which gives twice 600 ms, or 1200 in all.
        Click(*rig.programSteps, "Paste");
        QCOMPARE(
            Times(program), (QStringList { "0/100", "0/200", "0/300", "0/100", "0/200", "0/300" }));
        QCOMPARE(rig.programs->Table()->item(0, 3)->text(), "00m 01s 200");

        // Cut: the rows go, the row above the first becomes current. (The scenes tab comes
        // to the front.)
        rig.scenes->OnSelChanged();
        ClickCell(steps, 1, 0);
        ClickCell(steps, 2, 0, Qt::ControlModifier);
        Click(*rig.sceneSteps, "Cut");
        QCOMPARE(Times(scene), QStringList { "0/100" });
        QCOMPARE(steps.currentRow(), 0);
        QCOMPARE(rig.scenes->Table()->item(0, 4)->text(), "00m 00s 100");
        // Cut replaces the earlier clipboard of three steps with the two taken out.
        QCOMPARE(rig.doc.stepClipboard().size(), 2);
        steps.setFocus();
        QTest::keyClick(&steps, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Times(scene), (QStringList { "0/100", "0/200", "0/300" }));
        // The paste went in after the current row and left its last step selected, so Delete
        // removes only the step of 300 ms.
        QTest::keyClick(&steps, Qt::Key_Delete);
        QCOMPARE(Times(scene), (QStringList { "0/100", "0/200" }));
        QVERIFY(DocFixtures::RecordsAreSound(rig.doc));
    }

    void theTimeDialogTimesEverySelectedStep()
    {
        CShowsRig rig;
        CScene* scene = SceneWithTimes(rig, { { 0, 100 }, { 0, 200 }, { 0, 300 } }, 1);
        QTableWidget& steps = *rig.sceneSteps->Table();
        // Rows 0 and 2 are selected and row 2, clicked last, is current. The dialog opens with the
        // times of the current step but applies its result to both.
        ClickCell(steps, 0, 0);
        ClickCell(steps, 2, 0, Qt::ControlModifier);
        // Starts at a value no step has, so the check below also proves that the dialog was
        // opened.
        int shownHold = -1;
        rig.dialogs.hand = [&shownHold](QDialog* dialog) {
            auto* times = static_cast<CTimeStepDlg*>(dialog);
            shownHold = times->Hold();
            times->FadeEdit()->SetTime(QTime(0, 0));
            times->HoldEdit()->SetTime(QTime(0, 0));
            return int(QDialog::Accepted);
        };
        Click(*rig.sceneSteps, "Time");
        QCOMPARE(shownHold, 300); // the current step's
        // Fade and hold were both set to zero, so each selected step gets the shortest hold of 40
        // ms. The step between them keeps its 200, and the sum is 40 + 200 + 40 = 280.
        QCOMPARE(Times(scene), (QStringList { "0/40", "0/200", "0/40" }));
        QCOMPARE(Column(steps, 1), (QStringList { "00m 00s 040", "00m 00s 200", "00m 00s 040" }));
        QCOMPARE(rig.scenes->Table()->item(0, 4)->text(), "00m 00s 280");

        // The hold is changed before the rejection on purpose: what was entered in a cancelled
        // dialog must not reach the steps.
        rig.dialogs.hand = [](QDialog* dialog) {
            static_cast<CTimeStepDlg*>(dialog)->HoldEdit()->SetTime(QTime(0, 9));
            return int(QDialog::Rejected);
        };
        Click(*rig.sceneSteps, "Time");
        QCOMPARE(Times(scene), (QStringList { "0/40", "0/200", "0/40" }));
    }

    void dropsFromElsewhereAreRefused()
    {
        CShowsRig rig;
        for (const char* name : { "A", "B" })
            DocFixtures::AddScene(rig.doc, name, false, rig.fixtures, { 10 });
        rig.scenes->RefreshTable(0);
        // Apart from the last argument this is an ordinary move of A below B, so the refusal can
        // come from nothing else.
        QVERIFY(!Drop(rig.host, CShowsHost::DragScene, 0, *rig.scenes, 1, {}, false));
        QVERIFY(!Drop(rig.host, CShowsHost::DragNone, 0, *rig.scenes, 1));
        // The row is looked up when the drop arrives: row 7 does not exist among two scenes, and
        // there is no program for row 0 in the line below.
        QVERIFY(!Drop(rig.host, CShowsHost::DragScene, 7, *rig.programs, -1));
        QVERIFY(!Drop(rig.host, CShowsHost::DragProgram, 0, *rig.scenes, -1));
        QCOMPARE(Names(rig.doc.scenes()), (QStringList { "A", "B" }));
        QVERIFY(rig.doc.programs().isEmpty());
    }

    // Every action and key on empty lists does nothing, and says so by its state.
    void emptyListsTakeEveryActionCalmly()
    {
        CShowsRig rig;
        // The calls go straight to the methods, past the disabled buttons, so each method has to
        // check for itself that there is an item to work on.
        for (CItemsWnd* list : QList<CItemsWnd*> { rig.scenes, rig.programs }) {
            list->DelItem();
            list->CutItem();
            list->CopyItem();
            list->PasteItem();
            list->PlayItem();
            list->OnSelChanged();
            // A row beyond the end must be tolerated, here 3 in a table without rows.
            list->RefreshTable(3);
            for (const char* action : { "Play", "Remove", "Cut", "Copy", "Paste" })
                QVERIFY2(!list->Action(action)->isEnabled(), action);
            QVERIFY(list->Action("Add")->isEnabled());
            QVERIFY(!list->DeleteRow(0, true));
            QVERIFY(!list->TakeRow(-1, true));
        }
        for (CStepsWnd* steps : { rig.sceneSteps, rig.programSteps }) {
            // The flag stands for Ctrl held. Select all, add, cut, copy and paste all arrive
            // without an item to hold steps.
            for (const int key :
                { Qt::Key_Delete, Qt::Key_A, Qt::Key_M, Qt::Key_X, Qt::Key_C, Qt::Key_V })
                steps->HandleKey(key, true);
            steps->TimeSteps();
            steps->UpdateSteps();
            // Even Add is disabled here, unlike in the lists above, because a step needs a scene
            // or program to go into.
            for (const char* action : { "Add", "Time", "Remove", "Cut", "Copy", "Paste" })
                QVERIFY2(!steps->Action(action)->isEnabled(), action);
        }
        QVERIFY(rig.doc.scenes().isEmpty() && rig.doc.programs().isEmpty());
        // An action that changed nothing must not mark the document as modified, or the user would
        // be asked to save an empty one.
        QCOMPARE(rig.host.modified, 0);
    }

    // New scenes are named by their row, and clear the levels unless they are the first or
    // Ctrl is held: then the first step captures the levels left in the edit bank.
    void newScenesKeepOrClearTheLevels()
    {
        CShowsRig rig;
        const auto level = [&rig] { return rig.doc.edit().At(0, 0); };
        // The levels are set before the first scene exists. Its Add keeps them, the second clears
        // them to 0, and the third keeps 70 because Ctrl is held.
        rig.SetLevels(90, 90);
        Click(*rig.scenes, "Add");
        QCOMPARE(level(), quint8(90));
        Click(*rig.scenes, "Add");
        QCOMPARE(level(), quint8(0));
        rig.SetLevels(70, 70);
        Click(*rig.scenes, "Add", Qt::ControlModifier);
        QCOMPARE(level(), quint8(70));
        AddSteps(*rig.sceneSteps, 1);
        QCOMPARE(rig.doc.scenes()[2]->Steps()[0]->Records()[0]->Values()[0], quint8(70));
        QCOMPARE(Names(rig.doc.scenes()), (QStringList { "Scene 1", "Scene 2", "Scene 3" }));
        ClickCell(*rig.scenes->Table(), 0, 0);
        Click(*rig.scenes, "Remove");
        Click(*rig.scenes, "Add");
        // With Scene 1 removed, two scenes are left and the new one stands in the third row, so it
        // is named "Scene 3" although that name is taken. Unlike a paste, Add does not look for a
        // free name.
        QCOMPARE(Names(rig.doc.scenes()), (QStringList { "Scene 2", "Scene 3", "Scene 3" }));
        // The effects offered follow the current item: none once the last scene goes.
        rig.host.calls.clear();
        // Row 0 is removed three times, and each removal must report "effects" to the host. The
        // last report comes after the current item has gone.
        for (int i = 0; i < 3; ++i) {
            ClickCell(*rig.scenes->Table(), 0, 0);
            Click(*rig.scenes, "Remove");
        }
        QVERIFY(!rig.doc.currentItem());
        QVERIFY(rig.host.calls.count("effects") >= 3);
        QCOMPARE(rig.host.calls.last(), "effects");

        Click(*rig.programs, "Add");
        Click(*rig.programs, "Add");
        QCOMPARE(Names(rig.doc.programs()), (QStringList { "Program 1", "Program 2" }));
        QVERIFY(rig.host.calls.contains("selection"));
    }

    // Cutting a scene that others jump to rebuilds the table with the row above selected;
    // cutting the last one leaves nothing current.
    void cutAndRemoveSelectTheRowAbove()
    {
        CShowsRig rig;
        for (const char* name : { "A", "B", "C" })
            DocFixtures::AddScene(rig.doc, name, false, rig.fixtures, { 10 });
        rig.doc.scenes()[0]->SetJump(false, rig.doc.scenes()[2], -1);
        // Refreshing row 2 makes C current, which is what Cut then acts on. A's jump to C must be
        // cleared as well, so more than the cut row has to be rewritten.
        rig.scenes->RefreshTable(2);
        Click(*rig.scenes, "Cut");
        QCOMPARE(Names(rig.doc.scenes()), (QStringList { "A", "B" }));
        QCOMPARE(rig.doc.sceneClipboard()->Name(), "C");
        QCOMPARE(Column(*rig.scenes->Table(), 3), (QStringList { "", "" }));
        QCOMPARE(rig.scenes->Table()->currentRow(), 1);
        // B is current after the cut, so C goes in below it. Its name is free again and gets no
        // suffix.
        Click(*rig.scenes, "Paste");
        QCOMPARE(Names(rig.doc.scenes()), (QStringList { "A", "B", "C" }));
        for (int i = 0; i < 3; ++i) {
            ClickCell(*rig.scenes->Table(), 0, 0);
            Click(*rig.scenes, "Remove");
        }
        QVERIFY(rig.doc.scenes().isEmpty());
        QVERIFY(!rig.doc.currentItem());
        for (const char* action : { "Play", "Remove", "Cut", "Copy" })
            QVERIFY2(!rig.scenes->Action(action)->isEnabled(), action);
        // The scene clipboard does not depend on the scenes in the list: C can still be pasted
        // after the last one has been removed.
        QVERIFY(rig.scenes->Action("Paste")->isEnabled());
    }

    void aLanguageChangeRewritesTheHeaders()
    {
        CShowsRig rig;
        // A count of three puts a translated word into the Loops cell, so the test covers cell
        // texts as well as headers.
        DocFixtures::AddScene(rig.doc, "S", false, rig.fixtures, { 10 })->SetLoopCount(3);
        rig.scenes->RefreshTable(0);
        const auto headers = [](const QTableWidget& table) {
            QStringList texts;
            for (int column = 0; column < table.columnCount(); ++column)
                texts << table.horizontalHeaderItem(column)->text();
            return texts;
        };
        QCOMPARE(headers(*rig.scenes->Table()),
            (QStringList {
                "Name", "Cross fade time", "Loops", "Jump", "Duration", "Key", "Live" }));
        SetLanguage(LangFrench);
        rig.scenes->RetranslateUi();
        rig.programs->RetranslateUi();
        rig.sceneSteps->Retranslate();
        // English is restored before the comparisons, since a failed one leaves the test at once
        // and later tests would run in French. It also shows that the texts are written during the
        // retranslation and not looked up afterwards.
        SetLanguage(LangEnglish);
        QCOMPARE(headers(*rig.scenes->Table()),
            (QStringList {
                "Nom", "Temps de fondu", "Boucles", "Saut", "Durée", "Touche", "Live" }));
        QCOMPARE(headers(*rig.programs->Table()).mid(1, 2),
            (QStringList { "Temps de fondu", "Boucles" }));
        QCOMPARE(headers(*rig.sceneSteps->Table()),
            (QStringList { "Temps de fondu", "Temps de maintien" }));
        QCOMPARE(rig.scenes->Table()->item(0, 2)->text(), "3 Boucles");
        QCOMPARE(rig.sceneSteps->Action("Add")->toolTip(), "Ajouter (CTRL + 'M')");
    }

    void toolBarPlaces_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("stored");
        // The point is used as a pair of grid indices: x is the row and y the column, so (0, 1) is
        // the first row, second column.
        QTest::addColumn<QPoint>("toolBar"); // row, column
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("above") << 0 << 0 << QPoint(0, 0) << true;
        QTest::newRow("below") << 1 << 1 << QPoint(1, 0) << true;
        QTest::newRow("left") << 2 << 2 << QPoint(0, 0) << false;
        QTest::newRow("left again") << 5 << 5 << QPoint(0, 0) << false;
        // The place returned need not be the code passed in: 4 comes back as 3, while the other
        // codes here come back unchanged.
        QTest::newRow("right") << 4 << 3 << QPoint(0, 1) << false;
    }

    void toolBarPlaces()
    {
        QFETCH(int, code);
        QFETCH(int, stored);
        QFETCH(QPoint, toolBar);
        QFETCH(bool, horizontal);
        // The window is declared first and so destroyed last. The layout gives it the bar and the
        // table as children, and these must be gone before it, or it would try to delete objects
        // on the stack.
        QWidget window;
        QGridLayout grid(&window);
        QToolBar bar;
        QWidget table;
        // The first call places the bar with no earlier place, given as -1. The second one moves
        // it from there, so the test covers the change from one place to another.
        QCOMPARE(PlaceToolBar(grid, bar, table, 3, -1), 3);
        QCOMPARE(PlaceToolBar(grid, bar, table, code, 3), stored);
        int row, column, rows, columns;
        grid.getItemPosition(grid.indexOf(&bar), &row, &column, &rows, &columns);
        QCOMPARE(QPoint(row, column), toolBar);
        QCOMPARE(bar.orientation() == Qt::Horizontal, horizontal);
        // Still one bar and one table: a change of place must take the old items out of the grid
        // before adding them again.
        QCOMPARE(grid.count(), 2);
    }
};

// A Q_OBJECT class declared in a source file needs its generated code included at the end of that
// file; without it the test's slots could not be linked or found.
BV_TEST_MAIN(TestShowTables)
#include "tst_showtables.moc"
