// The scene and program tables in the main window over two simulated interfaces: a saved show
// opened, a scene built in the tables from pasted steps and played onto the interfaces'
// ports, then stopped; the show saved and read again; keys reaching the shown tab's steps;
// the tabs and the live board choosing the current item.

#include "app/mainwindowrig.h"
#include "common/bvtest.h"
#include "core/step.h"
#include "shows/scenekeydlg.h"
#include "showsrig.h"

#include <QSet>
#include <QTabWidget>

using namespace ShowsRig;

namespace {

// The windows of the two tabs.
struct CTabs
{
    explicit CTabs(BVProject& window)
        : scenes(window.findChild<CScenesWnd*>())
        , programs(window.findChild<CProgramsWnd*>())
        , sceneSteps(window.findChild<CStepsWnd*>("StepsWnd"))
        , programSteps(window.findChild<CStepsWnd*>("ProgramStepsWnd"))
        , tabs(qobject_cast<QTabWidget*>(window.CentralWindow("ScenesTabs")))
    {
    }
    CScenesWnd* scenes;
    CProgramsWnd* programs;
    CStepsWnd* sceneSteps;
    CStepsWnd* programSteps;
    QTabWidget* tabs;
};

// Everything the tables edit, as text: items with their times, loops, jumps, live flags,
// keys and triggers, and their steps with times and levels.
QStringList ShowText(const CProjectDoc& doc)
{
    QStringList text;
    for (const auto* list : { &doc.scenes(), &doc.programs() }) {
        for (const CScene* item : *list) {
            text << QStringLiteral("%1 program %2 fade %3 loops %4 jump %5 live %6 key %7 midi %8")
                        .arg(item->Name())
                        .arg(item->IsProgram())
                        .arg(item->Fade())
                        .arg(item->LoopCount())
                        .arg(item->JumpText())
                        .arg(item->OnLiveBoard())
                        .arg(item->ShortcutText(), item->MidiTriggerString());
            for (const CStep* step : item->Steps()) {
                QStringList levels;
                for (const CStepFixture* record : step->Records())
                    levels << QString::number(record->Values()[0]);
                text << QStringLiteral("  %1/%2 %3")
                            .arg(step->Fade())
                            .arg(step->Hold())
                            .arg(levels.join(','));
            }
        }
    }
    return text;
}

void Key(BVProject& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QTest::keyClick(&window, key, modifiers);
}

}

class TestShowsMain : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove("Brivane.ini");
        qputenv("BRIVANE_SIMULATED_INTERFACES", "");
    }

    // The fade show's steps copied into a new scene through the keys, its second fade made
    // longer, played onto both interfaces' ports following the fade, and stopped; then saved
    // with a key and a MIDI trigger learned in the key dialog, and read again.
    void aSceneBuiltFromPastedStepsPlaysAndIsSaved()
    {
        CRig rig(CSimulatedDriver::WithDefaultInterfaces(2), QString());
        BVProject& window = *rig.window;
        QVERIFY(window.openFile(SaveShow("show.vx1", QStringList(2, "2;2;0;1;-1;-1"))));
        CTabs tabs(window);
        CProjectDoc& doc = *window.Document();
        QCOMPARE(Column(*tabs.scenes->Table(), 0), QStringList { "Fade" });
        QCOMPARE(doc.currentItem(), doc.scenes()[0]);
        QCOMPARE(
            Column(*tabs.sceneSteps->Table(), 1), (QStringList { "00m 00s 120", "00m 02s 000" }));

        // The steps' keys reach the steps editor also from the scenes table.
        tabs.scenes->Table()->setFocus();
        QTest::keyClick(tabs.scenes->Table(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(tabs.scenes->Table(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(doc.stepClipboard().size(), 2);
        Click(*tabs.scenes, "Add");
        Key(window, Qt::Key_V);
        CScene* scene = doc.scenes()[1];
        QCOMPARE(scene->Name(), "Scene 2");
        QCOMPARE(scene->Steps().size(), 2);
        tabs.sceneSteps->Table()->item(1, 0)->setText("00m 00s 800");
        QCOMPARE(tabs.scenes->Table()->item(1, 4)->text(), "00m 02s 920");

        // Played from its first step.
        ClickCell(*tabs.sceneSteps->Table(), 0, 0);
        for (int d = 0; d < 2; ++d)
            rig.driver->Interface(d).ClearRecords();
        Click(*tabs.scenes, "Play");
        QVERIFY(doc.Player().playing());
        for (QWidget* off : QList<QWidget*> {
                 tabs.programs, tabs.programSteps, tabs.scenes->Table(), tabs.sceneSteps->Table() })
            QVERIFY(!off->isEnabled());
        QVERIFY(tabs.scenes->Action("Play")->isEnabled());
        QVERIFY(!tabs.scenes->Action("Add")->isEnabled());
        QVERIFY(!tabs.sceneSteps->Action("Add")->isEnabled());
        QVERIFY(!window.Action("Open")->isEnabled());

        QList<int> levels;
        QList<int> rows;
        for (int tick = 0; tick < 30; ++tick) {
            rig.Tick();
            rows << tabs.sceneSteps->Table()->currentRow();
            for (int d = 0; d < 2; ++d) {
                const QList<CSimRequest> frames = rig.driver->Interface(d).FramesOnPort(1);
                QCOMPARE(frames.size(), tick + 1);
                levels << quint8(frames.last().payload.at(0));
            }
        }
        QCOMPARE(levels.first(), 40);
        QCOMPARE(levels.last(), 240);
        // Both interfaces send the same universe 0 on their port A.
        for (int i = 0; i < levels.size(); i += 2)
            QCOMPARE(levels[i], levels[i + 1]);
        QVERIFY(std::is_sorted(levels.begin(), levels.end()));
        const QSet<int> between(levels.begin(), levels.end());
        QVERIFY(std::count_if(between.begin(), between.end(), [](int l) {
            return l > 40 && l < 240;
        }) >= 15);
        // The steps table follows the step being played.
        QCOMPARE(rows.first(), 0);
        QCOMPARE(rows.last(), 1);

        Click(*tabs.scenes, "Play"); // now Stop
        rig.Tick();
        QVERIFY(!doc.Player().playing());
        for (QWidget* on : QList<QWidget*> {
                 tabs.programs, tabs.programSteps, tabs.scenes->Table(), tabs.sceneSteps->Table() })
            QVERIFY(on->isEnabled());
        QVERIFY(tabs.scenes->Action("Remove")->isEnabled());
        QVERIFY(window.Action("Open")->isEnabled());
        QCOMPARE(tabs.sceneSteps->Table()->currentRow(), 0);
        QCOMPARE(scene->CurrentStep(), scene->Steps()[0]);

        // A key and a note given in the dialog, whose MIDI comes through the main window.
        CDialogHand hand;
        hand.hand = [&window](QDialog* dialog) {
            QTest::keyClick(dialog, Qt::Key_F5);
            window.OnNoteOn(3, 60, 100);
            static_cast<CSceneKeyDlg*>(dialog)->OnOk();
            return dialog->result();
        };
        DoubleClickCell(*tabs.scenes->Table(), 1, 5);
        QCOMPARE(tabs.scenes->Table()->item(1, 5)->text(), "[F5] [N60]");
        QVERIFY(window.IsModified());
        // And a copy dropped among the programs.
        QVERIFY(Drop(
            window.ShowsHost(), CShowsHost::DragScene, 1, *tabs.programs, -1, Qt::ControlModifier));
        QCOMPARE(Column(*tabs.programs->Table(), 0), QStringList { "Scene 2" });
        QCOMPARE(window.ShowsHost().DragSourceKind(), int(CShowsHost::DragNone));

        QVERIFY(window.saveFile("saved.vx1"));
        CProjectDoc read;
        QVERIFY(read.Load("saved.vx1"));
        const QStringList saved = ShowText(doc);
        QCOMPARE(ShowText(read), saved);
        QCOMPARE(saved.filter("program 1").size(), 1);
        QVERIFY(
            saved.contains("Scene 2 program 0 fade 0 loops 0 jump  live 1 key F5 midi 1|3|60|0|0"));
        QVERIFY(window.openFile("saved.vx1"));
        QCOMPARE(Column(*tabs.scenes->Table(), 5), (QStringList { "[...]", "[F5] [N60]" }));
        QCOMPARE(Column(*tabs.programs->Table(), 3), QStringList { "00m 02s 920" });
    }

    // Keys reach the steps editor of the shown tab, and the tab brings its list's item back
    // as the current one; so does the closing live board.
    void theShownTabTakesTheKeysAndTheCurrentItem()
    {
        CRig rig;
        BVProject& window = *rig.window;
        QVERIFY(window.openFile(SaveShow("show.vx1")));
        CTabs tabs(window);
        CProjectDoc& doc = *window.Document();
        tabs.tabs->setCurrentIndex(1);
        QVERIFY(window.IsProgramsTabCurrent());
        QVERIFY(!doc.currentItem());
        Click(*tabs.programs, "Add");
        Key(window, Qt::Key_M);
        Key(window, Qt::Key_M);
        QCOMPARE(doc.programs()[0]->Steps().size(), 2);
        QCOMPARE(doc.scenes()[0]->Steps().size(), 2);
        Key(window, Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(doc.programs()[0]->Steps().size(), 1);
        QCOMPARE(Column(*tabs.programs->Table(), 3), QStringList { "00m 01s 000" });

        tabs.tabs->setCurrentIndex(0);
        QCOMPARE(doc.currentItem(), doc.scenes()[0]);
        Key(window, Qt::Key_M);
        QCOMPARE(doc.scenes()[0]->Steps().size(), 3);
        QCOMPARE(doc.programs()[0]->Steps().size(), 1);

        window.Live();
        doc.SetCurrentItem(doc.programs()[0]); // the board played a program
        window.Live(); // closes it
        QCOMPARE(doc.currentItem(), doc.scenes()[0]);
        QCOMPARE(tabs.sceneSteps->Table()->rowCount(), 3);
    }

    // A program plays with the scenes' side switched off.
    void aProgramPlaysWithTheScenesSideOff()
    {
        CRig rig;
        BVProject& window = *rig.window;
        QVERIFY(window.openFile(SaveShow("show.vx1")));
        CTabs tabs(window);
        tabs.tabs->setCurrentIndex(1);
        Click(*tabs.programs, "Add");
        Key(window, Qt::Key_M);
        Click(*tabs.programs, "Play");
        QVERIFY(window.Document()->Player().playingProgram());
        QVERIFY(!tabs.scenes->isEnabled());
        QVERIFY(!tabs.sceneSteps->isEnabled());
        QVERIFY(!tabs.programs->Table()->isEnabled());
        QVERIFY(!tabs.programSteps->Table()->isEnabled());
        Key(window, Qt::Key_M); // ignored while playing
        QCOMPARE(window.Document()->programs()[0]->Steps().size(), 1);
        tabs.tabs->setCurrentIndex(0); // the tab changes, the mode stays
        Click(*tabs.programs, "Play");
        rig.Tick();
        QVERIFY(!window.Document()->Player().playing());
        QVERIFY(tabs.scenes->isEnabled());
        QVERIFY(tabs.programs->Table()->isEnabled());
        QVERIFY(!window.IsProgramsTabCurrent());
    }
};

BV_TEST_MAIN(TestShowsMain)
#include "tst_showsmain.moc"
