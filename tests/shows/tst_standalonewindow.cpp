// The stand-alone page reached through the main window's Stand alone action, over a
// two-port clock-family interface and a small stand-alone one: the show's memory image as
// the interfaces keep it after "Save in Memory", byte for byte, the write's orderly stop on
// each fault, and the main window holding still while the write runs.

#include "app/bvproject.h"
#include "app/mainwindowrig.h"
#include "common/bvtest.h"
#include "devices/simulatedmemory.h"
#include "sashow.h"
#include "shows/standalonewnd.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

namespace {

// The summer dates of 2010 to 2025 as the configuration record carries them: the last Sundays
// of March and of October.
const QByteArray BuiltInDateWords = QByteArray::fromHex(
    "021B091E121A191D2218291B321E391A421D4919521C5918621A691D7219791C8218891B921E991AA21CA918"
    "B21BB91EC21AC91DD219D91CE21EE91AF21DF919");

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

QByteArray Step(const char* times, const QByteArray& levels)
{
    return Hex(times) + levels;
}

QString SaveMemoryShow()
{
    CProjectDoc doc;
    SaShow::Build(doc);
    return WriteFile(
        "MemoryShow.vx1", DocFixtures::Saved(doc, CXmlFile::CodingForPath("MemoryShow.vx1")));
}

// The clock-family interface with two ports comes first in the list, the small one second.
QList<CSimulatedInterface::CSetup> TwoKinds()
{
    return { Interface("VX02-B", 1, FtdiProductTwoFamily), Interface("Brivane 512", 2) };
}

struct CPage
{
    explicit CPage(CRig& rig)
        : rig(rig)
    {
        rig.window->Action("StandAlone")->trigger();
        page = rig.window->findChild<CStandAloneWnd*>();
    }

    template <typename T> T* Control(const char* name) const
    {
        return page->findChild<T*>(QString::fromLatin1(name));
    }

    bool Select(const QString& name) const { return SaShow::Select(*page, name); }

    // The interface list's rows.
    QStringList Listed() const
    {
        auto* list = Control<QListWidget>("DeviceList");
        QStringList rows;
        for (int row = 0; row < list->count(); ++row)
            rows << list->item(row)->text();
        return rows;
    }

    void ClickDevice(int row) const
    {
        auto* list = Control<QListWidget>("DeviceList");
        emit list->itemClicked(list->item(row));
    }

    void Save() const
    {
        QTest::mouseClick(Control<QPushButton>("SaveInMemoryButton"), Qt::LeftButton);
    }

    // The three scenes go into memory with the remote buttons the page gives; the clock
    // interface sends universe 2 out of its second port, the small one plays universe 1.
    void Prepare() const
    {
        QVERIFY(Select(SaShow::Opening));
        page->findChild<QAction*>("SceneDown")->trigger();
        QVERIFY(Select(SaShow::Opening));
        Control<QComboBox>("RemoteList")->setCurrentIndex(1);
        QVERIFY(Select(SaShow::Chase));
        page->findChild<QAction*>("SceneDown")->trigger();
        QVERIFY(Select(SaShow::Finale));
        Control<QComboBox>("RemoteList")->setCurrentIndex(10); // puts it in memory
        ClickDevice(0);
        Control<QComboBox>("IOList")->setCurrentIndex(1);
        ClickDevice(1);
        Control<QComboBox>("Universe1List")->setCurrentIndex(0);
    }

    CRig& rig;
    CStandAloneWnd* page = nullptr;
};

CSimulatedMemory& MemoryOf(CRig& rig, int device)
{
    return rig.driver->Interface(device).Memory();
}

// The memory-group commands an interface took, in order.
QList<int> MemoryCommands(CRig& rig, int device)
{
    QList<int> codes;
    for (const CSimRequest& request : rig.driver->Interface(device).Requests()) {
        if (request.group == 0x50)
            codes << request.code;
    }
    return codes;
}

// What the clock interface is sent by "Save in Memory" for the prepared show: the memory
// size, begin, configuration, bitmap, pairs, then per scene its header, its trigger and its
// steps on both ports, and end.
const QList<int> ClockWrite = { 0xB0, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x70, 0x70, 0x70,
    0x50, 0x60, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x50, 0x60, 0x70, 0x70, 0x80 };

}

class TestStandAloneWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove("Brivane.ini");
        qputenv("BRIVANE_SIMULATED_INTERFACES", "");
    }

    void theActionShowsThePage()
    {
        CRig rig(TwoKinds(), SaveMemoryShow());
        CPage page(rig);
        QVERIFY(page.page);
        QVERIFY(rig.window->IsStandAlone());
        QCOMPARE(page.Control<QListWidget>("DeviceList")->count(), 2);
        QVERIFY(page.page->ClockKindPresent());
        QVERIFY(page.page->SmallKindPresent());
        // Scenes without steps and programs are in neither table.
        QCOMPARE(page.Control<QTableWidget>("SceneTable")->rowCount(), 3);
        QCOMPARE(page.Control<QTableWidget>("MemoryTable")->rowCount(), 0);
        rig.window->Action("StandAlone")->trigger();
        QVERIFY(!rig.window->IsStandAlone());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!rig.window->findChild<CStandAloneWnd*>());
    }

    void saveInMemoryWritesTheImage()
    {
        CRig rig(TwoKinds(), SaveMemoryShow());
        CPage page(rig);
        page.Prepare();
        QCOMPARE(page.Control<QTableWidget>("MemoryTable")->rowCount(), 3);
        rig.dialogs.messages.clear();
        rig.driver->Interface(0).ClearRecords();
        page.Save();
        // The write ends in what each interface holds now.
        QCOMPARE(rig.dialogs.messages.size(), 1);
        QVERIFY(rig.dialogs.messages[0].startsWith("Save in Memory|Device #1 : VX02-B"));
        QCOMPARE(rig.dialogs.messages[0].count(": written."), 2);
        QVERIFY(!page.page->IsWriting());

        // The clock interface: ports of 16 channels each, "DMX 1 Out / DMX 2 Out", master,
        // three scenes starting with the first.
        CSimulatedMemory& clock = MemoryOf(rig, 0);
        QCOMPARE(clock.ConfigRecord(), Hex("1103014000") + BuiltInDateWords);
        QCOMPARE(clock.Bitmap(), Hex("0F40") + QByteArray(62, '\0'));
        QCOMPARE(clock.PairTable(), Hex("000B000C000D000E") + QByteArray(504, '\0'));
        QCOMPARE(clock.SceneHeader(1), Hex("0100190300000002011E60"));
        QCOMPARE(clock.SceneTrigger(1), Hex("000000012600141E26001700"));
        QCOMPARE(clock.SceneHeader(2), Hex("0200000001000003000000"));
        QCOMPARE(clock.SceneTrigger(2), Hex("3505C8000000000000000000"));
        QCOMPARE(clock.SceneHeader(3), Hex("0300190100010001000000"));
        QCOMPARE(clock.SceneTrigger(3), Hex("0000000A2B1E173B00000000"));
        QVERIFY(clock.SceneHeader(4).isEmpty());
        QCOMPARE(clock.Step(1, 1, 0), Step("00000019", SaShow::FirstUniverse(40)));
        QCOMPARE(clock.Step(2, 1, 0), Step("00000019", SaShow::SecondUniverse(40)));
        QCOMPARE(clock.Step(1, 1, 1), Step("000A0032", SaShow::FirstUniverse(240)));
        QCOMPARE(clock.Step(2, 1, 1), Step("000A0032", SaShow::SecondUniverse(240)));
        QCOMPARE(clock.Step(1, 2, 2), Step("00010002", SaShow::FirstUniverse(30)));
        QCOMPARE(clock.Step(2, 2, 2), Step("00010002", SaShow::SecondUniverse(30)));
        QCOMPARE(clock.Step(1, 3, 0), Step("0019FBF4", SaShow::FirstUniverse(255)));
        QCOMPARE(clock.StepCount(), 2 * (2 + 3 + 1));
        QCOMPARE(clock.MismatchedSteps(), 0);
        QCOMPARE(clock.WritesEnded(), 1);

        // The small interface: port 1 only, 16 channels of universe 1; no bitmap, no pairs;
        // the date words as the last configuration left them.
        CSimulatedMemory& small = MemoryOf(rig, 1);
        QCOMPARE(small.ConfigRecord(), Hex("4003010000") + BuiltInDateWords);
        QVERIFY(small.Bitmap().isEmpty());
        QVERIFY(small.PairTable().isEmpty());
        for (int slot = 1; slot <= 3; ++slot) {
            QCOMPARE(small.SceneHeader(slot), clock.SceneHeader(slot));
            QCOMPARE(small.SceneTrigger(slot), clock.SceneTrigger(slot));
        }
        QCOMPARE(small.Step(1, 1, 1), Step("000A0032", SaShow::FirstUniverse(240)));
        QCOMPARE(small.Step(1, 3, 0), Step("0019FBF4", SaShow::FirstUniverse(255)));
        QVERIFY(small.Step(2, 1, 0).isEmpty());
        QCOMPARE(small.StepCount(), 2 + 3 + 1);
        QCOMPARE(small.WritesEnded(), 1);
        // Writing changes nothing of the show.
        QVERIFY(rig.window->IsStandAlone());
        QCOMPARE(MemoryCommands(rig, 0), ClockWrite);
    }

    // Each fault on the clock interface, at each place of its write: the interface is told
    // the write ended when the fault came after its begin, is opened again and written again
    // from its begin, so that it holds the whole show; the small interface after it is
    // written too, and the result names the second try.
    void faultsAreWrittenAgain_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("at"); // place in ClockWrite
        QTest::addColumn<bool>("taken"); // the interface took the failing request
        const int silent = int(ESimFault::NoReply);
        const int garbled = int(ESimFault::BadChecksum);
        const int unplugged = int(ESimFault::WriteFailure);
        const auto row = [&](const char* place, int at, int fault) {
            const bool taken = fault != unplugged;
            const char* how = fault == silent ? "unanswered"
                : fault == garbled            ? "garbled"
                                              : "not written";
            QTest::addRow("%s %s", place, how) << fault << at << taken;
        };
        for (int fault : { silent, garbled, unplugged })
            row("begin", 1, fault);
        row("configuration", 2, garbled);
        row("bitmap", 3, silent);
        row("pairs", 4, unplugged);
        row("header", 5, garbled);
        row("trigger", 6, silent);
        row("port-1 step", 7, unplugged);
        row("port-2 step", 8, garbled);
        row("second scene's header", 11, silent);
        row("last step", 22, garbled);
        row("last step", 22, unplugged);
    }
    void faultsAreWrittenAgain()
    {
        QFETCH(int, fault);
        QFETCH(int, at);
        QFETCH(bool, taken);
        CRig rig(TwoKinds(), SaveMemoryShow());
        CPage page(rig);
        page.Prepare();
        rig.driver->Interface(0).ClearRecords();
        rig.driver->Interface(1).ClearRecords();
        rig.dialogs.messages.clear();
        rig.driver->Interface(0).InjectFault(ESimFault(fault), 1, at);
        page.Save();
        QVERIFY(!page.page->IsWriting());
        QVERIFY(!rig.window->Splash());

        QList<int> expected = ClockWrite.mid(0, taken ? at + 1 : at);
        if (at > 1)
            expected << 0x80;
        expected += ClockWrite.mid(1);
        QCOMPARE(MemoryCommands(rig, 0), expected);
        QCOMPARE(MemoryOf(rig, 0).StepCount(), 2 * (2 + 3 + 1));
        QCOMPARE(MemoryOf(rig, 0).MismatchedSteps(), 0);
        QVERIFY(!MemoryOf(rig, 0).WriteOpen());
        QCOMPARE(MemoryCommands(rig, 1).size(), 1 + 1 + 1 + 3 * 2 + 6 + 1);
        QCOMPARE(MemoryOf(rig, 1).WritesEnded(), 1);
        QCOMPARE(rig.dialogs.messages.size(), 1);
        const QStringList lines = rig.dialogs.messages[0].split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].contains("Device #1 : VX02-B"));
        QVERIFY(lines[0].contains("second try"));
        QVERIFY(lines[1].contains("Device #2 : Brivane 512"));
        QVERIFY(lines[1].endsWith(": written."));
        QVERIFY(page.Control<QPushButton>("SaveInMemoryButton")->isEnabled());
        QVERIFY(rig.window->Devices().IsDeviceOpen(0));
    }

    // An interface pulled out before the write is named, the others written; the next write
    // after it is back finds it again and writes it.
    void aMissingInterfaceIsNamedThenWritten()
    {
        CRig rig(TwoKinds(), SaveMemoryShow());
        CPage page(rig);
        page.Prepare();
        rig.driver->Unplug(rig.driver->Interface(0));
        rig.dialogs.messages.clear();
        page.Save();
        QCOMPARE(rig.dialogs.messages.size(), 1);
        const QStringList lines = rig.dialogs.messages[0].split('\n');
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[0].startsWith("Warning|Device #1 : VX02-B"));
        QVERIFY(lines[0].endsWith(": not connected; its memory was not written."));
        QVERIFY(lines[1].startsWith("Device #2 : Brivane 512"));
        QVERIFY(lines[1].endsWith(": written."));
        QVERIFY(lines[3].contains("\"Save in Memory\" again"));
        QVERIFY(MemoryOf(rig, 0).SceneHeader(1).isEmpty());

        rig.driver->Replug(rig.driver->Interface(0));
        rig.dialogs.messages.clear();
        page.Save();
        QCOMPARE(rig.dialogs.messages.size(), 1);
        QVERIFY(rig.dialogs.messages[0].startsWith("Save in Memory|"));
        QCOMPARE(rig.dialogs.messages[0].count(": written."), 2);
        QCOMPARE(MemoryOf(rig, 0).StepCount(), 2 * (2 + 3 + 1));
    }

    // The clock interface's begin command goes out, then the interface cannot be opened
    // again. One that took it without a word may have opened its memory: it is named as
    // incomplete and the write stops there. One that refused it by an answer holds what it
    // held: it is named as not connected and the small one after it is written.
    void aBeginThenNoReopenIsNamed_data()
    {
        QTest::addColumn<int>("fault"); // on the begin command's reply
        QTest::addColumn<QString>("clock"); // what the lines say of each interface
        QTest::addColumn<QString>("small");
        QTest::newRow("unanswered")
            << int(ESimFault::NoReply) << ": the write failed; its memory is incomplete."
            << ": not written; the write stopped at the failure above.";
        QTest::newRow("refused by an answer")
            << int(ESimFault::BadChecksum) << ": not connected; its memory was not written."
            << ": written.";
    }
    void aBeginThenNoReopenIsNamed()
    {
        QFETCH(int, fault);
        QFETCH(QString, clock);
        QFETCH(QString, small);
        CRig rig(TwoKinds(), SaveMemoryShow());
        CPage page(rig);
        page.Prepare();
        rig.driver->Interface(0).ClearRecords();
        rig.dialogs.messages.clear();
        rig.driver->Interface(0).InjectFault(ESimFault(fault), 1, 1); // after the memory size
        rig.driver->FailNext(ESimDriverCall::Open);
        page.Save();
        QCOMPARE(MemoryCommands(rig, 0), QList<int>({ 0xB0, 0x10 }));
        QCOMPARE(rig.dialogs.messages,
            QStringList({
                "Warning|Device #1 : VX02-B 000001" + clock + '\n'
                    + "Device #2 : Brivane 512 000002" + small + "\n\n"
                    + "Check the connections, then press \"Save in Memory\" again.",
            }));
        QVERIFY(!page.page->IsWriting());
    }

    // An interface whose greeting went unanswered at start comes back through the tick while
    // the page is open: the page lists it as it comes and goes, and "Save in Memory" writes
    // it with the other one, naming both. A write before it answers names it too, as not
    // written.
    void anInterfaceBackAfterAMissedReplyIsListedAndWritten()
    {
        auto driver = CRig::Attached({ Interface("VX02-B", 1, FtdiProductTwoFamily),
            Interface("VX02-B", 2, FtdiProductTwoFamily) });
        driver->Interface(0).InjectFault(ESimFault::NoReply); // the greeting
        CRig rig(std::move(driver), SaveMemoryShow());
        CDeviceManager& devices = rig.window->Devices();
        QCOMPARE(devices.DeviceCount(), 2);
        const int late = devices.Device(0)->unresponsive ? 0 : 1;
        QVERIFY(devices.Device(late)->unresponsive);
        CPage page(rig);
        QVERIFY(page.Select(SaShow::Opening));
        page.page->findChild<QAction*>("SceneDown")->trigger();
        const QString other = QStringLiteral("Device #%1 : VX02-B 000002").arg(2 - late);
        QCOMPARE(page.Listed(), QStringList({ other }));
        rig.dialogs.messages.clear();
        page.Save();
        QCOMPARE(rig.dialogs.messages.size(), 1);
        QVERIFY(rig.dialogs.messages[0].startsWith("Warning|"));
        QVERIFY(rig.dialogs.messages[0].contains(other + ": written."));
        QVERIFY(rig.dialogs.messages[0].contains(
            QStringLiteral("Device #%1: has not answered since it was connected").arg(late + 1)));
        QCOMPARE(MemoryOf(rig, 0).WritesEnded(), 0);

        for (int tick = 0; tick < 400 && !devices.IsDeviceOpen(late); ++tick)
            rig.Tick();
        QVERIFY(devices.IsDeviceOpen(late));
        QCoreApplication::processEvents();
        const QString back = QStringLiteral("Device #%1 : VX02-B 000001").arg(late + 1);
        QStringList both { back, other };
        std::sort(both.begin(), both.end());
        QCOMPARE(page.Listed(), both);

        rig.dialogs.messages.clear();
        page.Save();
        QCOMPARE(rig.dialogs.messages.size(), 1);
        QVERIFY(rig.dialogs.messages[0].startsWith("Save in Memory|"));
        for (const QString& name : both)
            QVERIFY(rig.dialogs.messages[0].contains(name + ": written."));
        // It was read back when it came: one master, and the same show in both.
        QCOMPARE(devices.Device(late)->saConfig->mode, 1);
        QCOMPARE(devices.Device(1 - late)->saConfig->mode, 0);
        QCOMPARE(MemoryOf(rig, 0).WritesEnded(), 1);
        QVERIFY(MemoryOf(rig, 0).StepCount() > 0);
        QCOMPARE(MemoryOf(rig, 0).StepCount(), MemoryOf(rig, 1).StepCount());

        // Pulled out, it is found missing by the next write, which names it; the list then
        // drops it, and takes it again when the tick finds it back.
        rig.driver->Unplug(rig.driver->Interface(0));
        rig.dialogs.messages.clear();
        page.Save();
        QCOMPARE(rig.dialogs.messages.size(), 1);
        QVERIFY(rig.dialogs.messages[0].contains(back + ": not connected"));
        QVERIFY(rig.dialogs.messages[0].contains(other + ": written."));
        QCOMPARE(page.Listed(), QStringList({ other }));
        rig.driver->Replug(rig.driver->Interface(0));
        for (int tick = 0; tick < 400 && !devices.IsDeviceOpen(late); ++tick)
            rig.Tick();
        QCoreApplication::processEvents();
        QCOMPARE(page.Listed(), both);
    }

    // While the write runs, the window's events run too, but nothing may take the page or the
    // interfaces away from it: leaving the mode, the options, closing, a new or opened show.
    void theWriteHoldsTheWindow()
    {
        CRig rig(TwoKinds(), SaveMemoryShow());
        CPage page(rig);
        page.Prepare();
        const int scenes = int(rig.window->Document()->scenes().size());
        rig.driver->Interface(0).ClearRecords();
        QStringList seen;
        QTimer::singleShot(0, [&] {
            seen << QStringLiteral("writing %1").arg(page.page->IsWriting());
            rig.window->Action("StandAlone")->trigger();
            rig.window->Action("Options")->trigger();
            rig.window->New();
            rig.dialogs.fileNames.enqueue(SaveMemoryShow());
            rig.window->Open();
            seen << QStringLiteral("closed %1").arg(rig.window->close());
            seen << QStringLiteral("stand-alone %1").arg(rig.window->IsStandAlone());
        });
        page.Save();
        QCOMPARE(seen, QStringList({ "writing 1", "closed 0", "stand-alone 1" }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(rig.window->findChild<CStandAloneWnd*>(), page.page);
        QVERIFY(rig.dialogs.executed.isEmpty());
        QCOMPARE(rig.window->Document()->scenes().size(), scenes);
        QCOMPARE(MemoryCommands(rig, 0), ClockWrite);
        // Once it is done, the mode can be left.
        rig.window->Action("StandAlone")->trigger();
        QVERIFY(!rig.window->IsStandAlone());
    }
};

BV_TEST_MAIN(TestStandAloneWindow)
#include "tst_standalonewindow.moc"
