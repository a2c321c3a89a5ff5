// The stand-alone page over simulated interfaces, under a clock in 2012: its controls, the
// interfaces read back and configured, the scene tables and their drops, the triggers and
// schedules set from its controls, the interface clocks and summer time.

#include "base/settings.h"
#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "controls/bvhouredit.h"
#include "controls/titlewnd.h"
#include "devices/sawords.h"
#include "devices/simulatedmemory.h"
#include "devices/simulatedrig.h"
#include "sapagerig.h"
#include "sashow.h"
#include "shows/sapagehost.h"
#include "shows/satablewnd.h"
#include "shows/standalonewnd.h"
#include "shows/summerdatesdlg.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

using namespace SaPage;

namespace {

// Returns the entry counts in the order the names were given, so that a whole group of lists can
// be checked with one comparison. Each name must belong to a combo box of a page that is already
// built, because the found control is used straight away.
QList<int> ComboSizes(const CPageRig& rig, const QList<const char*>& names)
{
    QList<int> sizes;
    for (const char* name : names)
        sizes << rig.Control<QComboBox>(name)->count();
    return sizes;
}

// A drop of a scene row on a table, as a drag that started where the page says.
bool Drop(CPageRig& rig, const char* tableName)
{
    // The handlers are called directly, without a real drag or an event loop. The payload is
    // empty, so the table can tell a good drop from a bad one only by the drag source set on the
    // page beforehand.
    auto* table = rig.Control<CSaTableWnd>(tableName);
    QMimeData data;
    data.setData("application/x-qabstractitemmodeldatalist", QByteArray());
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    table->dragEnterEvent(&enter);
    // A drop event starts out ignored in Qt, so this is true only if the table accepted the enter.
    // The drop is then sent even after a refusal, which lets a test check that a refused drop
    // changes nothing by itself.
    const bool accepted = enter.isAccepted();
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    table->dropEvent(&drop);
    return accepted;
}

}

// Each test builds its own CPageRig, so nothing carries over between them through the rig. The
// usual order is to prepare the settings, clock or document, call Attach() with the kinds of
// interface, then Build() the page, and only then work the controls. A slot ending in _data is not
// a test: Qt Test runs it to get the rows for the test of the same name.
class TestStandAlonePage : public QObject
{
    Q_OBJECT

private slots:
    // The counts tell how an index maps to a value. The remote, contact and channel lists keep
    // index 0 for "none", so index 9 is remote "09". The level list has 255 entries and no "none",
    // so index 199 is level 200.
    void controlsAsBuilt()
    {
        CPageRig rig;
        rig.settings.saTriggers = true;
        rig.Attach({ "clock" });
        CStandAloneWnd& page = rig.Build();
        QCOMPARE(ComboSizes(rig,
                     { "RemoteList", "ContactsList", "DmxInChannelList", "DmxInLevelList",
                         "Universe1List", "Universe2List", "IOList", "ModeList" }),
            QList<int>({ 11, 16, 256, 255, 10, 10, 3, 2 }));
        QCOMPARE(rig.Control<QComboBox>("RemoteList")->itemText(9), QString("09"));
        QCOMPARE(rig.Control<QComboBox>("ContactsList")->itemText(15), QString("15"));
        QCOMPARE(rig.Control<QComboBox>("Universe2List")->itemText(9), QString("U10"));
        QCOMPARE(rig.Control<QLabel>("RemoteLabel")->text(), QString("Remote :"));
        QCOMPARE(rig.Control<QCheckBox>("StartBox")->text(), QString("Start schedule :"));
        QCOMPARE(rig.Control<CTitleWnd>("AvailableTitle")->Title(), QString("Available scenes "));
        QCOMPARE(rig.Control<QLabel>("Universe2Label")->text(), QString("DMX Universe 2 :"));
        // The settings' flag is shown without being written back.
        QVERIFY(rig.Control<QCheckBox>("SaTriggersBox")->isChecked());
        // Filling the controls fires their change signals as a user would, so this proves that
        // building the page does not count as an edit of the show.
        QCOMPARE(rig.host.modified, 0);
        QCOMPARE(page.ButtonsCell()->size(), QSize(305, 120));
        QCOMPARE(page.TimeLineCell()->maximumHeight(), 200);
        QCOMPARE(rig.Control<QListWidget>("DeviceList")->width(), 480);
        // The first available scene is selected, and shown with its triggers.
        QCOMPARE(page.CurrentScene(), rig.Scene(SaShow::Opening));
        QVERIFY(rig.Control<QCheckBox>("StartBox")->isChecked());
        QVERIFY(rig.Control<QComboBox>("DmxInChannelList")->isEnabled());
        // The level has a meaning only next to a channel, and the opening has none.
        // triggersAreUnique() sees this list become enabled once a channel is chosen.
        QVERIFY(!rig.Control<QComboBox>("DmxInLevelList")->isEnabled());
        QCOMPARE(rig.Control<CBVHourEdit>("RepeatTime")->GetTime(), QTime(1, 30));
        QVERIFY(rig.Control<QCheckBox>("SaturdayBox")->isChecked());
        QVERIFY(!rig.Control<QCheckBox>("MondayBox")->isChecked());
        QVERIFY(!rig.Control<QPushButton>("SaveInMemoryButton")->isEnabled());
    }

    // With no interface there is nothing to limit the triggers, so DMX in counts as available and
    // the three scenes of the show can still be prepared in memory. Only the controls that need an
    // interface, such as the save button, stay disabled.
    void withoutInterfaces()
    {
        CPageRig rig;
        CStandAloneWnd& page = rig.Build();
        QCOMPARE(rig.Control<QListWidget>("DeviceList")->count(), 0);
        QVERIFY(page.NoDeviceOpen());
        QVERIFY(page.DmxInAvailable());
        QVERIFY(!rig.Control<QComboBox>("Universe1List")->isEnabled());
        rig.Action("AllScenesDown")->trigger();
        QCOMPARE(rig.Control<QTableWidget>("MemoryTable")->rowCount(), 3);
        QVERIFY(!rig.Control<QPushButton>("SaveInMemoryButton")->isEnabled());
    }

    // Rows stand for interfaces by their place in the device list, so a closed interface
    // listed first never takes another's configuration.
    void listedInterfaces()
    {
        CPageRig rig;
        rig.Attach({ "plain", "clock1", "clock" });
        // The state must be changed before Build(), which fills the list. The lost interface gets
        // no row, yet the others keep their numbers: the rows read #1 and #3, and row 1 stands for
        // device index 2.
        rig.rig.manager->Device(1)->state = -1; // lost
        CStandAloneWnd& page = rig.Build();
        auto* list = rig.Control<QListWidget>("DeviceList");
        QCOMPARE(list->count(), 2);
        QVERIFY(list->item(0)->text().startsWith("Device #1 : Brivane 512"));
        QCOMPARE(list->item(0)->background().color(), QColor(220, 220, 220));
        QVERIFY(list->item(1)->text().startsWith("Device #3 : VX02-B"));
        QCOMPARE(page.CurrentDevice(), 0); // the first row, which plays no show
        QVERIFY(!rig.Control<QComboBox>("Universe1List")->isEnabled());
        // The signal is emitted by hand because selecting a row from code does not produce a
        // click, and the click is what the page is tested on here.
        emit list->itemClicked(list->item(1));
        QCOMPARE(page.CurrentDevice(), 2);
        QCOMPARE(rig.Config(2).firstUniverse, 2);
        rig.Control<QComboBox>("Universe1List")->setCurrentIndex(0);
        QCOMPARE(rig.Config(2).firstUniverse, 0);
        QCOMPARE(rig.Config(2).firstChannelCount, 16);
        // Row 1 was selected while the universe changed. Had the page used the row number as the
        // device index, this configuration would have gone from universe 1 to 0 in place of the
        // one at index 2.
        QCOMPARE(rig.Config(1).firstUniverse, 1);
        emit list->itemClicked(list->item(0));
        QVERIFY(!rig.Control<QComboBox>("Universe1List")->isEnabled());
        // Going back to an interface that plays no show must also clear what was displayed for the
        // previous one, so the gauge returns to 0.
        QCOMPARE(rig.Control<QProgressBar>("MemoryGauge")->value(), 0);
    }

    // Whatever the two memories say, the result is the same: the first clock interface is master
    // (mode 0) and the second slave (mode 1). With two masters the second is demoted, with two
    // slaves the first is promoted, and a blank byte is settled the same way.
    void oneMasterAmongTheClocks_data()
    {
        QTest::addColumn<int>("flags"); // configuration byte 3 read back from both
        QTest::addColumn<QList<int>>("modes");
        QTest::newRow("both masters") << 0x00 << QList { 0, 1 };
        QTest::newRow("both slaves") << 0x10 << QList { 0, 1 };
        QTest::newRow("blank memories") << 0xFF << QList { 0, 1 };
    }
    void oneMasterAmongTheClocks()
    {
        QFETCH(int, flags);
        QFETCH(QList<int>, modes);
        CPageRig rig;
        rig.Attach({ "clock", "clock1" });
        for (int d = 0; d < 2; ++d) {
            // The record begins as all 0xFF, then its first five bytes are replaced and byte 3
            // takes the flags of the row. Both interfaces get the same record, and it must be in
            // place before Build(), where the page reads the configuration back.
            QByteArray record(SaConfigSize, char(0xFF));
            record.replace(0, 5, QByteArray::fromHex("1101000000"));
            record[3] = char(flags);
            rig.Device(d).Memory().SetConfigRecord(record);
        }
        CStandAloneWnd& page = rig.Build();
        QCOMPARE(QList<int>({ rig.Config(0).mode, rig.Config(1).mode }), modes);
        // The master cannot simply be switched to slave, since that would leave no master. The way
        // to change it is to select a slave and make that one the master, as the next steps do.
        QVERIFY(!rig.Control<QComboBox>("ModeList")->isEnabled()); // the master is shown
        // Making the second the master makes the first a slave.
        emit rig.Control<QListWidget>("DeviceList")
            ->itemClicked(rig.Control<QListWidget>("DeviceList")->item(1));
        QVERIFY(rig.Control<QComboBox>("ModeList")->isEnabled());
        rig.Control<QComboBox>("ModeList")->setCurrentIndex(0);
        QCOMPARE(QList<int>({ rig.Config(0).mode, rig.Config(1).mode }), QList<int>({ 1, 0 }));
        // The selected interface has just become the master, so the list locks at once, without
        // waiting for another click in the device list.
        QVERIFY(!rig.Control<QComboBox>("ModeList")->isEnabled());
        QCOMPARE(page.CurrentDevice(), 1);
    }

    // Walks the IO list through its three choices. With 0 the second port's lists are disabled,
    // with 1 the port takes a universe and a count of its own, and with 2 its count is fixed at
    // 512 with no universe selected.
    void portTwoFollowsTheIoConfiguration()
    {
        CPageRig rig;
        rig.Attach({ "clock" });
        rig.Build();
        auto* universe2 = rig.Control<QComboBox>("Universe2List");
        auto* count2 = rig.Control<QComboBox>("Count2List");
        QCOMPARE(rig.Config(0).ioConfig, 0); // a blank memory
        QVERIFY(!universe2->isEnabled());
        rig.Control<QComboBox>("IOList")->setCurrentIndex(1);
        QVERIFY(universe2->isEnabled() && count2->isEnabled());
        // Choosing a universe also sets the channel count from the patch: universe 0 gives 16
        // here, as it does for the first port in listedInterfaces().
        universe2->setCurrentIndex(0);
        QCOMPARE(rig.Config(0).secondChannelCount, 16);
        QCOMPARE(count2->currentText(), QString("16"));
        rig.Control<QComboBox>("IOList")->setCurrentIndex(2);
        QCOMPARE(rig.Config(0).secondChannelCount, 512);
        QCOMPARE(count2->currentText(), QString("512"));
        QCOMPARE(universe2->currentIndex(), -1);
        QVERIFY(!universe2->isEnabled() && !count2->isEnabled());
        // A disabled combo box still obeys setCurrentIndex() when called from code. The step after
        // it checks that the first port goes on taking its own count, 150 for index 6.
        count2->setCurrentIndex(5);
        rig.Control<QComboBox>("Count1List")->setCurrentIndex(6);
        QCOMPARE(rig.Config(0).firstChannelCount, 150);
    }

    void aPatchLongerThanTheTable()
    {
        CPageRig rig;
        DocFixtures::Patch(rig.doc, DocFixtures::AddProfile(rig.doc, "D"), 4, 199, 9);
        rig.Attach({ "small" });
        rig.Build();
        // Messages from building the page are dropped, so the single one counted below comes from
        // choosing universe 4, where the long patch lies.
        rig.dialogs.messages.clear();
        rig.Control<QComboBox>("Universe1List")->setCurrentIndex(4);
        // The patch reaches channel 200, but this interface's table ends at 132, so the count is
        // cut to 132 and the user is told. The patch was given 199 because it counts from 0, while
        // the message counts from 1.
        QCOMPARE(rig.Config(0).firstChannelCount, 132);
        QCOMPARE(rig.dialogs.messages.size(), 1);
        QVERIFY(rig.dialogs.messages[0].contains("channel 200"));
    }

    // A patch longer than the small family's table is said naming the interface, once: not
    // again at the next entry into the page, even after the counts were taken again from the
    // patch.
    void aClampedCountIsSaidOnce()
    {
        CPageRig rig;
        DocFixtures::Patch(rig.doc, DocFixtures::AddProfile(rig.doc, "D"), 0, 199, 9);
        rig.Attach({ "small" });
        // Cleared before Build(), unlike in the test above: the patch is in universe 0, which the
        // first interface uses from the start, so the warning comes while the page is being built.
        rig.dialogs.messages.clear();
        rig.Build();
        QCOMPARE(rig.Config(0).firstChannelCount, 132);
        QCOMPARE(rig.dialogs.messages.size(), 1);
        QVERIFY(rig.dialogs.messages[0].contains("channel 200"));
        QVERIFY(rig.dialogs.messages[0].contains(": Device #1 : Brivane 512"));
        // The page is destroyed while the manager and its devices live on. Taking the counts again
        // makes the second Build() cut the count to 132 once more, yet no second message appears,
        // so the fact that it was said has to be kept outside the page.
        rig.page.reset();
        rig.rig.manager->ResetSaChannelCounts();
        rig.Build();
        QCOMPARE(rig.Config(0).firstChannelCount, 132);
        QCOMPARE(rig.dialogs.messages.size(), 1);
    }

    // The page says which listed interface keeps the triggers off, and only while one does.
    void theLimitingInterfaceIsNamed_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QString>("named"); // empty: no note
        QTest::newRow("clock family only") << QStringList { "clock", "clock1" } << QString();
        QTest::newRow("a small one second")
            << QStringList { "clock", "small" } << QString("Device #2 : Brivane 512");
        QTest::newRow("a small one alone")
            << QStringList { "small" } << QString("Device #1 : Brivane 512");
    }
    void theLimitingInterfaceIsNamed()
    {
        QFETCH(QStringList, kinds);
        QFETCH(QString, named);
        CPageRig rig;
        rig.Attach(kinds);
        CStandAloneWnd& page = rig.Build();
        // isVisible() is false for any child of a window that is not shown, so without this the
        // note would look hidden in the rows that expect it.
        page.show();
        auto* note = rig.Control<QLabel>("TriggerLimitNote");
        QCOMPARE(note->isVisible(), !named.isEmpty());
        // One small interface is enough to disable the contacts for the whole page, even next to a
        // clock interface, as the second row shows. The list is enabled exactly when the note is
        // absent.
        QCOMPARE(rig.Control<QComboBox>("ContactsList")->isEnabled(), named.isEmpty());
        if (!named.isEmpty()) {
            QVERIFY(note->text().startsWith(named));
            QVERIFY(note->text().contains("remote only"));
        }
    }

    // The bar beside "Save in Memory" says what it measures.
    void theGaugeIsLabelled()
    {
        CPageRig rig;
        rig.Attach({ "clock" });
        rig.Build();
        rig.Action("AllScenesDown")->trigger();
        auto* gauge = rig.Control<QProgressBar>("MemoryGauge");
        // Only %1 is replaced and the last percent sign stays, so a value of 3 gives "Memory used:
        // 3%". The tooltip below gives the size in bytes, 1 << 20 or 1048576, written without
        // digit grouping.
        QCOMPARE(gauge->text(), QStringLiteral("Memory used: %1%").arg(gauge->value()));
        QVERIFY(gauge->toolTip().contains(QStringLiteral(" of the %1 bytes").arg(1 << 20)));
    }

    void dropsBetweenTheTables()
    {
        CPageRig rig;
        rig.Attach({ "clock" });
        CStandAloneWnd& page = rig.Build();
        QVERIFY(rig.Select(SaShow::Chase));
        // A drag from elsewhere, or back onto its own table, changes nothing.
        QVERIFY(!Drop(rig, "MemoryTable"));
        page.SetDragSource(CStandAloneWnd::DragScenes);
        QVERIFY(!Drop(rig, "SceneTable"));
        // A refused drop uses up the drag source too, so a stale source cannot make a later
        // foreign drag look like one of the page's own. This is why the source is set again before
        // each following drop.
        QCOMPARE(page.DragSource(), int(CStandAloneWnd::DragNone));
        QVERIFY(!rig.Scene(SaShow::Chase)->InMemory());
        QCOMPARE(rig.host.modified, 0);
        page.SetDragSource(CStandAloneWnd::DragScenes);
        QVERIFY(Drop(rig, "MemoryTable"));
        QVERIFY(rig.Scene(SaShow::Chase)->InMemory());
        QCOMPARE(page.DragSource(), int(CStandAloneWnd::DragNone));
        auto* memory = rig.Control<QTableWidget>("MemoryTable");
        QCOMPARE(memory->rowCount(), 1);
        QCOMPARE(memory->selectedItems().value(0)->text(), SaShow::Chase);
        QCOMPARE(page.CurrentScene(), rig.Scene(SaShow::Chase));
        QVERIFY(rig.host.modified > 0);
        // The two actions follow the table that holds the current scene: it now sits in memory, so
        // it can go up but no longer down.
        QVERIFY(rig.Action("SceneUp")->isEnabled());
        QVERIFY(!rig.Action("SceneDown")->isEnabled());
        // Back up: it loses its triggers.
        page.SetDragSource(CStandAloneWnd::DragMemory);
        QVERIFY(Drop(rig, "SceneTable"));
        QVERIFY(!rig.Scene(SaShow::Chase)->InMemory());
        // The values for "none" differ by field: -1 for a button, since button 0 exists, and 0 for
        // a DMX channel.
        QCOMPARE(rig.Scene(SaShow::Chase)->SaTrigger().button, -1);
        QCOMPARE(int(rig.Scene(SaShow::Chase)->SaTrigger().dmxInChannel), 0);
    }

    // Going over a limit of the small family warns but does not block. The scene of 300 steps goes
    // into memory despite the limit of 256, and so do all 68 scenes despite the limit of 64.
    void limitsOfTheSmallFamily()
    {
        CPageRig rig;
        CScene* big = DocFixtures::AddScene(
            rig.doc, "Big", false, { rig.doc.patched().first() }, QList<int>(300, 7));
        for (int i = 0; i < 64; ++i) {
            DocFixtures::AddScene(rig.doc, QStringLiteral("More %1").arg(i), false,
                { rig.doc.patched().first() }, { 1 });
        }
        rig.Attach({ "small" });
        CStandAloneWnd& page = rig.Build();
        QVERIFY(rig.Select("Big"));
        rig.dialogs.messages.clear();
        rig.Action("SceneDown")->trigger();
        QVERIFY(big->InMemory());
        QCOMPARE(rig.dialogs.messages,
            QStringList { "Warning|The number of steps per scene is limited to 256 steps for this "
                          "interface" });
        rig.dialogs.messages.clear();
        rig.Action("AllScenesDown")->trigger();
        // The show's own 3 scenes, "Big" and the 64 added ones make 68. The exact comparison that
        // follows also proves that the step warning for "Big", which was already in memory, is not
        // repeated.
        QCOMPARE(rig.Control<QTableWidget>("MemoryTable")->rowCount(), 68);
        QCOMPARE(rig.dialogs.messages,
            QStringList { "Warning|The number of scenes is limited to 64 scenes for this "
                          "interface" });
        // Only the remote starts a scene of the small family, and it always starts one.
        QVERIFY(rig.Control<QComboBox>("RemoteList")->isEnabled());
        for (const char* other : { "ContactsList", "DmxInChannelList" })
            QVERIFY(!rig.Control<QComboBox>(other)->isEnabled());
        QVERIFY(!rig.Control<QCheckBox>("StartBox")->isEnabled());
        QVERIFY(!page.ButtonsCell()->isEnabled());
        auto* start = rig.Control<QComboBox>("DefaultSceneList");
        // One entry per scene and none for "no start scene", because this family always starts
        // one. With a clock interface the list has an extra first entry, as
        // defaultStartSceneKeptOnRefill() shows.
        QCOMPARE(start->count(), 68);
        QCOMPARE(start->itemText(0), rig.doc.MemorySceneWithSteps(0)->Name());
        // The first scene in memory became the start scene, and stays it.
        QCOMPARE(rig.doc.defaultStartScene(), big);
        QCOMPARE(start->currentText(), QString("Big"));
    }

    void defaultStartSceneKeptOnRefill()
    {
        CPageRig rig;
        rig.Scene(SaShow::Chase)->SetInMemory(true);
        rig.doc.SetDefaultStartScene(rig.Scene(SaShow::Chase));
        rig.Attach({ "clock" });
        rig.Build();
        auto* start = rig.Control<QComboBox>("DefaultSceneList");
        QCOMPARE(start->currentText(), SaShow::Chase);
        // Filling the list moves its current index. If those moves were taken for a choice of the
        // user, opening the page would change the start scene and mark the show as modified.
        QCOMPARE(rig.host.modified, 0);
        // The opening goes into memory before it: the start scene stays the chase.
        QVERIFY(rig.Select(SaShow::Opening));
        rig.Action("SceneDown")->trigger();
        // Two scenes in memory plus the leading entry for "none".
        QCOMPARE(start->count(), 3);
        QCOMPARE(start->currentText(), SaShow::Chase);
        QCOMPARE(rig.doc.defaultStartScene(), rig.Scene(SaShow::Chase));
        // The interfaces get the place of the scene in memory, counted from 1: the opening is 1
        // and the chase 2. The number has moved although the chosen scene has not, so the document
        // keeps the scene and not its place.
        QCOMPARE(int(rig.rig.manager->SaSources().config.defaultStartScene), 2);
        start->setCurrentIndex(0);
        QCOMPARE(rig.doc.defaultStartScene(), nullptr);
    }

    // The memory bar shows icons only: each has a tooltip of its own.
    void memoryBarIconsHaveTooltips()
    {
        SetLanguage(LangEnglish);
        CPageRig rig;
        rig.Attach({ "clock" });
        rig.Build();
        // A set drops duplicates, so seven names giving seven entries proves that no two icons
        // share a tooltip. The check for an empty string is still needed, as one empty tooltip
        // would count as an entry.
        QSet<QString> tips;
        for (const char* name : { "ClearMemory", "SceneUp", "SceneDown", "AllScenesDown",
                 "PatchAllButtons", "PatchAllRemotes", "PatchAllContacts" })
            tips << rig.Action(name)->toolTip();
        QCOMPARE(tips.size(), 7);
        QVERIFY(!tips.contains(QString()));
    }

    // Follows one rule through remotes, DMX pairs and buttons: a trigger starts a single scene,
    // and giving it to another scene takes it from the one that had it. The steps build on each
    // other, so their order matters.
    void triggersAreUnique()
    {
        CPageRig rig;
        rig.Attach({ "clock" });
        CStandAloneWnd& page = rig.Build();
        CScene* opening = rig.Scene(SaShow::Opening);
        CScene* chase = rig.Scene(SaShow::Chase);
        auto* remote = rig.Control<QComboBox>("RemoteList");
        QVERIFY(rig.Select(SaShow::Chase));
        // Index 4 is remote 4. Choosing a trigger also puts the scene into memory, which the next
        // line checks without any move between the tables.
        remote->setCurrentIndex(4);
        QVERIFY(chase->InMemory());
        QVERIFY(rig.Select(SaShow::Opening));
        remote->setCurrentIndex(4);
        QCOMPARE(int(opening->SaTrigger().remote), 4);
        QCOMPARE(int(chase->SaTrigger().remote), 0);
        remote->setCurrentIndex(0);
        QVERIFY(opening->InMemory()); // no remote, still in memory

        // DMX in: a channel takes level 1 when it had none; the same pair elsewhere goes.
        QVERIFY(rig.Select(SaShow::Finale));
        // The finale now has channel 5 at level 1 and the chase channel 5 at level 200. They are
        // compared as pairs, so both stay. Only when the finale moves to level 200 does the chase
        // lose its channel.
        rig.Control<QComboBox>("DmxInChannelList")->setCurrentIndex(5);
        QCOMPARE(int(rig.Scene(SaShow::Finale)->SaTrigger().dmxInLevel), 1);
        QVERIFY(rig.Control<QComboBox>("DmxInLevelList")->isEnabled());
        QCOMPARE(int(chase->SaTrigger().dmxInChannel), 5); // level 200 is another trigger
        rig.Control<QComboBox>("DmxInLevelList")->setCurrentIndex(199);
        QCOMPARE(int(chase->SaTrigger().dmxInChannel), 0);
        QCOMPARE(int(rig.Scene(SaShow::Finale)->SaTrigger().dmxInLevel), 200);

        // The buttons picture's requests.
        QCOMPARE(chase->SaTrigger().button, 2);
        // Acts on the current scene, which is still the finale selected above, whereas
        // ClearSceneButton() is told which scene to clear.
        page.SetSceneButton(2);
        QCOMPARE(rig.Scene(SaShow::Finale)->SaTrigger().button, 2);
        QCOMPARE(chase->SaTrigger().button, -1);
        page.ClearSceneButton(rig.Scene(SaShow::Finale));
        QCOMPARE(rig.Scene(SaShow::Finale)->SaTrigger().button, -1);

        // Dealing buttons leaves none twice.
        SaTriggers::Edit(*chase, [&](CSaTrigger& trigger) { trigger.button = 1; });
        // The chase already has button 1 when the dealing starts. The result must be 0, 1 and 2 in
        // the order of the scenes, with button 1 given out once.
        rig.Action("PatchAllButtons")->trigger();
        QCOMPARE(opening->SaTrigger().button, 0);
        QCOMPARE(chase->SaTrigger().button, 1);
        QCOMPARE(rig.Scene(SaShow::Finale)->SaTrigger().button, 2);

        // Clearing the memory sends nothing and takes every trigger away.
        rig.Device(0).ClearRecords();
        rig.Action("ClearMemory")->trigger();
        QVERIFY(rig.Device(0).Requests().isEmpty());
        for (CScene* scene : rig.doc.scenes()) {
            QVERIFY(!scene->InMemory());
            QCOMPARE(scene->SaTrigger().button, -1);
            QVERIFY(!scene->SaTrigger().startSet);
        }
        QCOMPARE(page.CurrentScene(), nullptr);
        QVERIFY(!rig.Control<QComboBox>("ContactsList")->isEnabled());
    }

    void schedulesFromThePage()
    {
        CPageRig rig;
        CScene* opening = rig.Scene(SaShow::Opening);
        opening->SetInMemory(true);
        // The opening takes the 14:37 start before the page exists, so that the chase can run into
        // it further down.
        SaTriggers::Edit(*opening, [&](CSaTrigger& trigger) {
            trigger.startDate = Now.date();
            trigger.startTime = QTime(14, 37);
        });
        rig.Attach({ "clock" });
        rig.Build();
        QVERIFY(rig.Select(SaShow::Chase));
        rig.Check("StartBox", true);
        // Kept as a reference, so the checks below read what the page has just written to the
        // chase, not a copy from this moment.
        const CSaTrigger& trigger = rig.Scene(SaShow::Chase)->SaTrigger();
        QVERIFY(rig.Scene(SaShow::Chase)->InMemory());
        QCOMPARE(QDateTime(trigger.startDate, trigger.startTime),
            QDateTime(Now.date(), QTime(15, 37, 12)));
        // The trigger keeps the seconds, 15:37:12, while the control shows hours and minutes only.
        QCOMPARE(rig.Control<CBVHourEdit>("StartTime")->GetTime(), QTime(15, 37));
        QVERIFY(rig.Control<QCheckBox>("EndBox")->isEnabled());
        QVERIFY(rig.Control<QCheckBox>("SundayBox")->isEnabled());

        // Setting the start on another scene's start warns, and keeps what was set.
        rig.dialogs.messages.clear();
        rig.Control<CBVHourEdit>("StartTime")->SetTime(QTime(14, 37));
        QCOMPARE(rig.dialogs.messages.size(), 1);
        QCOMPARE(rig.dialogs.messages[0], "Warning|" + UiText(270));
        QCOMPARE(trigger.startTime, QTime(14, 37));

        // The end follows the start.
        rig.Check("EndBox", true);
        // An end that is switched on begins one minute after the start: 14:37 gives 14:38.
        QCOMPARE(QDateTime(trigger.endDate, trigger.endTime), QDateTime(Now.date(), QTime(14, 38)));
        QCOMPARE(rig.Control<CBVHourEdit>("EndTime")->GetTime(), QTime(14, 38));
        // An end before the start is not accepted: two days earlier is brought back to the date of
        // the start.
        rig.Control<QCalendarWidget>("EndCalendar")->setSelectedDate(Now.date().addDays(-2));
        QCOMPARE(trigger.endDate, Now.date());
        rig.Check("FridayBox", true);
        QVERIFY(trigger.days[5]);
        // Turning the start off takes the end with it; the days stay for later.
        rig.Check("StartBox", false);
        QVERIFY(!trigger.startSet && !trigger.endSet);
        QVERIFY(trigger.days[5]);
        QVERIFY(!rig.Control<QCheckBox>("FridayBox")->isEnabled());

        rig.Check("RepeatBox", true);
        QCOMPARE(trigger.repeatTime, QTime(1, 0));
        QCOMPARE(rig.Control<CBVHourEdit>("RepeatTime")->GetTime(), QTime(1, 0));
        // A repeat of zero would have no interval at all, so it is raised to one minute and the
        // control is rewritten to show the value really kept.
        rig.Control<CBVHourEdit>("RepeatTime")->SetTime(QTime(0, 0));
        QCOMPARE(trigger.repeatTime, QTime(0, 1));
        QCOMPARE(rig.Control<CBVHourEdit>("RepeatTime")->GetTime(), QTime(0, 1));
    }

    // The rows sit on the edges of the summer period. Its first day already counts as summer, so
    // 10:00 is sent as 9:00, while the first winter day is sent unchanged. At half past midnight
    // the hour taken off also changes the date: 00:30 on 1 July is sent as 23:30 on 30 June.
    void clockWrites_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("summer");
        QTest::addColumn<QByteArray>("record");
        // The interface keeps standard time: an hour less inside the summer period.
        QTest::newRow("July, summer time") << QDateTime(QDate(2012, 7, 1), QTime(10, 0)) << true
                                           << QByteArray::fromHex("2600400900");
        QTest::newRow("December, summer time") << QDateTime(QDate(2012, 12, 1), QTime(10, 0))
                                               << true << QByteArray::fromHex("2B00200A00");
        QTest::newRow("the first summer day") << QDateTime(QDate(2012, 3, 25), QTime(10, 0)) << true
                                              << QByteArray::fromHex("2218400900");
        QTest::newRow("the first winter day") << QDateTime(QDate(2012, 10, 28), QTime(10, 0))
                                              << true << QByteArray::fromHex("291B400A00");
        QTest::newRow("half past midnight in July") << QDateTime(QDate(2012, 7, 1), QTime(0, 30))
                                                    << true << QByteArray::fromHex("251D20171E");
        QTest::newRow("summer time off") << QDateTime(QDate(2012, 7, 1), QTime(10, 0)) << false
                                         << QByteArray::fromHex("2600400A00");
    }
    void clockWrites()
    {
        QFETCH(QDateTime, now);
        QFETCH(bool, summer);
        QFETCH(QByteArray, record);
        CPageRig rig;
        // The clock is replaced before the page is built, so the page never sees the default time
        // of the rig.
        rig.clock = CManualClock(now);
        rig.Attach({ "clock" });
        rig.Build();
        // Set directly in the configuration, because ticking the box on the page would open the
        // dialog of summer dates and move the clock.
        rig.Config(0).summerTime = summer;
        rig.Device(0).ClearRecords();
        rig.dialogs.messages.clear();
        emit rig.Control<QPushButton>("CurrentClockButton")->pressed();
        QCOMPARE(rig.Device(0).Requests().size(), 1);
        QCOMPARE(rig.Device(0).Requests()[0].payload, record);
        // The control shows the user's own time, to the minute, even when the interface was sent
        // an hour less. The message below gives the same local time.
        QCOMPARE(rig.Control<CBVHourEdit>("ClockTime")->GetTime(),
            QTime(now.time().hour(), now.time().minute()));
        // The user hears which time the interface was given.
        QCOMPARE(rig.dialogs.messages,
            QStringList {
                QStringLiteral("Clock|The clock of Device #1 : VX02-B 000001 is set to %1.")
                    .arg(QLocale().toString(
                        QDateTime(now.date(), QTime(now.time().hour(), now.time().minute())),
                        QLocale::ShortFormat)) });
        // The clock belongs to the interface and not to the show, so setting it leaves nothing to
        // save.
        QCOMPARE(rig.host.modified, 0);
    }

    void clockProblemsAreSaid()
    {
        CPageRig rig;
        rig.Attach({ "clock", "clock1" });
        rig.Build();
        // Only the second interface fails. The single message must name it and leave out the
        // first, whose clock was written without trouble.
        rig.Device(1).InjectFault(ESimFault::BadChecksum, 1);
        rig.dialogs.messages.clear();
        emit rig.Control<QPushButton>("UpdateClockButton")->pressed();
        QCOMPARE(rig.dialogs.messages.size(), 1);
        QVERIFY(rig.dialogs.messages[0].contains("Device #2 : VX02-A"));
        QVERIFY(!rig.dialogs.messages[0].contains("Device #1"));

        // Past 2025 the interfaces' calendar starts again from 2010: the user hears it.
        rig.clock = CManualClock(QDateTime(QDate(2026, 12, 12), QTime(15, 0)));
        rig.dialogs.messages.clear();
        emit rig.Control<QPushButton>("CurrentClockButton")->pressed();
        QCOMPARE(rig.dialogs.messages.size(), 1);
        const auto shortDate
            = [](const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); };
        QVERIFY2(rig.dialogs.messages[0].endsWith(
                     QStringLiteral("2010 to 2025 only: their clock is set to %1 in place of %2.")
                         .arg(shortDate(QDate(2010, 12, 12)), shortDate(QDate(2026, 12, 12)))),
            qPrintable(rig.dialogs.messages[0]));
        // The first two bytes of the payload hold the packed date, high byte first. The casts to
        // quint8 matter: char may be signed, and a low byte of 0x80 or more would otherwise be
        // extended with ones and spoil the high byte.
        QCOMPARE(UnpackDate(quint16(quint8(rig.Device(0).Requests().last().payload[0]) << 8
                     | quint8(rig.Device(0).Requests().last().payload[1]))),
            QDate(2010, 12, 12));
    }

    // The interfaces count the years from 2010 to 2025: a date past them is said where it is
    // chosen (the schedule's two calendars, the clock's), and the page says it once while
    // today is past them.
    void datesPast2025AreSaidWhereChosen_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("kept"); // null: the interfaces carry the date
        QTest::newRow("2025-12-31") << QDate(2025, 12, 31) << QDate();
        QTest::newRow("2026-01-01") << QDate(2026, 1, 1) << QDate(2010, 1, 1);
        QTest::newRow("2026-12-15") << QDate(2026, 12, 15) << QDate(2010, 12, 15);
        QTest::newRow("2041-12-31") << QDate(2041, 12, 31) << QDate(2025, 12, 31);
        QTest::newRow("2042-02-28") << QDate(2042, 2, 28) << QDate(2010, 2, 28);
    }
    void datesPast2025AreSaidWhereChosen()
    {
        QFETCH(QDate, date);
        QFETCH(QDate, kept);
        const auto shortDate
            = [](const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); };
        const QString said = kept.isValid() ? shortDate(date) : QString();
        const QString keptAs = kept.isValid() ? shortDate(kept) : QString();
        // Keeps only the messages about the range of years, so another warning, such as one about
        // two schedules on the same start, cannot upset the count.
        const auto warnings = [](const CPageRig& rig) {
            QStringList found;
            for (const QString& message : rig.dialogs.messages) {
                if (message.contains("2010 to 2025"))
                    found << message;
            }
            return found;
        };

        // Today is that date: the page's note, shown once on the page.
        {
            CPageRig rig;
            rig.clock = CManualClock(QDateTime(date, QTime(15, 0)));
            rig.Attach({ "clock" });
            CStandAloneWnd& page = rig.Build();
            page.show();
            auto* note = rig.Control<QLabel>("YearsNote");
            QVERIFY(note);
            QCOMPARE(note->isVisible(), kept.isValid());
            if (kept.isValid()) {
                QVERIFY(note->text().contains(said + ", for " + keptAs));
                QCOMPARE(page.findChildren<QLabel*>("YearsNote").size(), 1);
            }
            QVERIFY(warnings(rig).isEmpty()); // a note, not a box
        }

        // Picked in each calendar, from a date of 2012.
        CPageRig rig;
        rig.Attach({ "clock" });
        rig.Build();
        QVERIFY(rig.Select(SaShow::Opening));
        // The end calendar has to come before the start. An end earlier than the start is brought
        // back to it, so with the start already past 2025 the end could not first be set to 2012.
        const QList<std::pair<const char*, QString>> calendars
            = { { "EndCalendar", QStringLiteral("a schedule on %1 is kept as %2.") },
                  { "StartCalendar", QStringLiteral("a schedule on %1 is kept as %2.") },
                  { "ClockCalendar", QStringLiteral("their clock is set to %2 in place of %1.") } };
        for (const auto& [name, text] : calendars) {
            auto* calendar = rig.Control<QCalendarWidget>(name);
            QVERIFY2(calendar->isEnabled(), name);
            // The warning comes when a date crosses the end of 2025, so each calendar first goes
            // to a date in range. The messages are cleared after this step, leaving only what the
            // crossing says.
            calendar->setSelectedDate(QDate(2012, 7, 2));
            rig.dialogs.messages.clear();
            calendar->setSelectedDate(date);
            QCOMPARE(calendar->selectedDate(), date);
            const QStringList shown = warnings(rig);
            QCOMPARE(shown.size(), kept.isValid() ? 1 : 0);
            // The clock text uses %2 before %1. Passing both dates in one arg() call fills each
            // place by its number, whatever the order in the text.
            if (kept.isValid())
                QVERIFY2(shown[0].endsWith(text.arg(said, keptAs)), qPrintable(shown[0]));
        }
        // The page and the configuration keep the date as chosen. The move into 2010 to 2025
        // applies only to what the interfaces hold.
        QCOMPARE(rig.Scene(SaShow::Opening)->SaTrigger().startDate, date);
        QCOMPARE(rig.Config(0).date, date);
    }

    // Said as the date goes past 2025, not again while it stays past: the month arrows do not
    // bring a box per month.
    void goingOnPast2025SaysNothingNew()
    {
        CPageRig rig;
        rig.Attach({ "clock" });
        rig.Build();
        QVERIFY(rig.Select(SaShow::Opening));
        auto* calendar = rig.Control<QCalendarWidget>("StartCalendar");
        rig.dialogs.messages.clear();
        calendar->setSelectedDate(QDate(2026, 3, 1));
        QCOMPARE(rig.dialogs.messages.size(), 1);
        // Changing the month shown, as the arrows do, also moves the selected date: January 2027
        // selects the first of that month. Without the rule tested here, each click would bring
        // another box.
        calendar->setCurrentPage(2026, 4);
        calendar->setCurrentPage(2027, 1);
        QCOMPARE(calendar->selectedDate(), QDate(2027, 1, 1));
        QCOMPARE(rig.dialogs.messages.size(), 1);
        // Going back into range arms the warning again, so the next step past 2025 brings the
        // second message.
        calendar->setSelectedDate(QDate(2025, 6, 1));
        calendar->setSelectedDate(QDate(2026, 6, 1));
        QCOMPARE(rig.dialogs.messages.size(), 2);
    }

    void summerTimeBox()
    {
        CPageRig rig;
        rig.Attach({ "clock" });
        rig.Build();
        CSaDeviceConfig& config = rig.Config(0);
        // The date lies inside the summer period, so switching summer time must move the displayed
        // hour. In winter the clock would have nothing to show for it.
        config.date = QDate(2012, 7, 1);
        config.time = QTime(10, 0);
        auto* box = rig.Control<QCheckBox>("SummerBox");

        // Cancelled: the box goes back and the clock stays.
        rig.dialogs.results.enqueue(QDialog::Rejected);
        box->setChecked(true);
        QCOMPARE(rig.dialogs.executed, QStringList { "CSummerDatesDlg" });
        QVERIFY(!box->isChecked());
        QVERIFY(!config.summerTime);
        QCOMPARE(config.time, QTime(10, 0));

        // Accepted with another start of summer: the interfaces take the dialog's dates and
        // the clock moves on an hour.
        rig.dialogs.onExec = [](QDialog* dialog) {
            dialog->findChild<QCalendarWidget*>("SummerDate")->setSelectedDate(QDate(2012, 3, 4));
            return int(QDialog::Accepted);
        };
        box->setChecked(true);
        QVERIFY(config.summerTime);
        // The starts are stored by year from 2010, so index 2 is 2012. The dialog's date goes to
        // the manager, which serves all the interfaces, and not to the configuration of one.
        QCOMPARE(rig.rig.manager->SummerDates().starts[2], QDate(2012, 3, 4));
        QCOMPARE(config.time, QTime(11, 0));
        QCOMPARE(rig.Control<CBVHourEdit>("ClockTime")->GetTime(), QTime(11, 0));
        // Unticking takes back the hour that ticking added, so 11:00 returns to 10:00 and going
        // there and back does not make the clock drift.
        box->setChecked(false);
        QVERIFY(!config.summerTime);
        QCOMPARE(config.time, QTime(10, 0));
        QCOMPARE(rig.host.modified, 0);
    }
};

// The test class is declared in a source file and not in a header, so the code generated by moc
// for its Q_OBJECT has to be included at the end of this file, after the class.
BV_TEST_MAIN(TestStandAlonePage)
#include "tst_standalonepage.moc"
