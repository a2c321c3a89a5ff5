// The device page of the options dialog over simulated interfaces: the timing lists, the list
// of interfaces, the timing and port commands that reach an interface, and the firmware update
// with the type dialog for an interface that stopped answering.
#include "base/bvpaths.h"
#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "devices/simulatedrig.h"
#include "fakehost.h"
#include "options/devicelisttext.h"
#include "options/devicepage.h"
#include "options/firmwareversiondlg.h"
#include "options/optionstexts.h"
#include "options/timinglists.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using CTiming = std::array<quint8, 4>;
// The alias keeps the comma of std::array out of the macro, which would take it as a second
// argument. The declaration lets a timing travel in a QVariant, as addColumn and QFETCH need.
Q_DECLARE_METATYPE(CTiming)

namespace {

// The page's widgets by object name.
template <typename T> T* Child(const QWidget& page, const char* name)
{
    T* child = page.findChild<T*>(QString::fromLatin1(name));
    // qFatal ends the whole test program, so a pointer that comes back is not null and callers
    // chain on it without a check.
    if (!child)
        qFatal("no widget %s", name);
    return child;
}

// The selected rows of the four timing lists, in the order of the bytes in a CTiming. A list with
// nothing selected gives -1, which stands for a code that has no item.
QList<int> Selections(const CDevicePage& page)
{
    QList<int> indexes;
    for (const char* name : { "Break", "MaB", "Period", "Delay" })
        indexes << Child<QComboBox>(page, name)->currentIndex();
    return indexes;
}

// A repeatable image whose bytes run 11, 48, 85 and so on, wrapping at 256: byte 7 is 270 & 0xFF,
// or 14. As 37 is odd, no value comes twice within 256 bytes, so a lost or moved piece shows when
// the flash is compared.
QByteArray FirmwareImage(int size)
{
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = char((i * 37 + 11) & 0xFF);
    return image;
}

// Puts an image where the update looks for it. Use a name that cleanup() removes, or the file
// stays for later tests. A failed check here returns from this helper only; the calling test runs
// on, though it is marked failed.
void WriteFirmware(const QString& name, const QByteArray& image)
{
    QFile file(BVPaths::DataFolder() + "/" + name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(image), image.size());
}

// The form in which recorded messages are compared: the word Brivane, a bar, then the interface
// text of that number.
QString Message(int text)
{
    return "Brivane|" + UiText(text);
}

// Accepts the firmware type dialog with a choice, pressed as the user does.
std::function<int(QDialog*)> ChooseType(int choice)
{
    // The choice is captured by value because the handler runs later, when the dialog is executed,
    // long after ChooseType has returned. Another kind of dialog is turned down instead of being
    // cast blindly.
    return [choice](QDialog* dialog) {
        auto* types = qobject_cast<CFirmwareVersionDlg*>(dialog);
        if (!types)
            return int(QDialog::Rejected);
        // click() goes through the button's pressed and clicked signals as a mouse does, where
        // setChecked would change only the check mark.
        types->Button(choice)->click();
        types->accept();
        return types->result();
    };
}

}

// Each page test follows the same order: attach the simulated interfaces and set their timing or
// faults, call OpenAll, then build the page on the rig's manager, since the page fills its widgets
// from what it finds there. The language and the firmware files outlive a test, so init and
// cleanup reset them around each row.
class TestDevicePage : public QObject
{
    Q_OBJECT

private slots:
    // The expected texts are English, and the retranslation test leaves German behind.
    void init() { SetLanguage(LangEnglish); }

    void cleanup()
    {
        // Runs after a failed test too. Removing a file that is not there merely returns false, so
        // tests that wrote none need no special case. The missing file test relies on VX01.aeb
        // being gone.
        for (const char* name : { "VX01.aeb", "VX01-SA.aeb", "VX02.aeb" })
            QFile::remove(BVPaths::DataFolder() + "/" + name);
    }

    void timingListsHoldEveryValueOnce()
    {
        const CTimingLists lists = BuildTimingLists();
        // There are 256 break codes but 179 items: a code whose time is already listed gets no
        // item of its own, so a row number is not a code.
        QCOMPARE(lists.breakTime.items.size(), 179);
        QCOMPARE(lists.markAfterBreak.items.size(), 171);
        QCOMPARE(lists.period.items.size(), 58);
        QCOMPARE(lists.delay.items.size(), 256);
        QCOMPARE(
            lists.breakTime.items.mid(0, 4), (QStringList { "90 µs", "91 µs", "92 µs", "93 µs" }));
        // Code 1 repeats the 90 µs of code 0 and code 4 repeats a listed time as well, so both are
        // skipped and row 3 stands for code 5.
        QCOMPARE(lists.breakTime.codes.mid(0, 4), (QList<quint8> { 0, 2, 3, 5 }));
        QCOMPARE(lists.breakTime.items.last(), "268 µs");
        QCOMPARE(lists.breakTime.codes.last(), quint8(255));
        // removeDuplicates changes the list it works on and returns how many entries it took out,
        // so it gets a copy and must return 0.
        QStringList breaks = lists.breakTime.items;
        QCOMPARE(breaks.removeDuplicates(), 0);
        QCOMPARE(lists.markAfterBreak.items.mid(0, 7),
            (QStringList { "20 µs", "21 µs", "22 µs", "23 µs", "25 µs", "26 µs", "27 µs" }));
        // The mark codes run from 85 to 255, which makes 171 items for a span of 20 to 246 µs.
        // That is fewer than the 227 whole values in the span, so some times, such as 24 and 28
        // µs, cannot be chosen.
        QVERIFY(!lists.markAfterBreak.items.contains("24 µs"));
        QVERIFY(!lists.markAfterBreak.items.contains("28 µs"));
        QCOMPARE(lists.markAfterBreak.codes.first(), quint8(85));
        QCOMPARE(lists.markAfterBreak.items.last(), "246 µs");
        QCOMPARE(lists.period.items.mid(0, 9),
            (QStringList {
                "25 ms", "27 ms", "29 ms", "31 ms", "33 ms", "35 ms", "37 ms", "39 ms", "45 ms" }));
        // The listed periods follow 25 + 2 * code: code 7 is 39 ms, code 10 is 45 ms and code 255
        // is 535 ms. Codes 8 and 9 are left out, so from row 8 on the row and the code differ.
        QCOMPARE(lists.period.codes.mid(0, 9), (QList<quint8> { 0, 1, 2, 3, 4, 5, 6, 7, 10 }));
        QCOMPARE(lists.period.items.last(), "535 ms");
        // The delay is shown as one more than its code, so row and code agree and code 255 reads
        // 256.
        QCOMPARE(lists.delay.items.last(), "256");
        QCOMPARE(lists.delay.IndexOfCode(255), 255);
        // A code that repeats an earlier value, and one of an unlisted period, have no item.
        QCOMPARE(lists.breakTime.IndexOfCode(1), -1);
        QCOMPARE(lists.period.IndexOfCode(8), -1);
    }

    void deviceItemText_data()
    {
        QTest::addColumn<bool>("portB");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("unresponsive");
        QTest::addColumn<QList<int>>("ports"); // A direction, B direction, A universe, B universe
        QTest::addColumn<QString>("text");
        // Directions are 1 for in, 2 for out and 0 for no port. Universes count from 0 and are
        // shown from 1, so a stored 4 reads Universe 5; -1 means no universe.
        QTest::newRow("one port in")
            << false << 0 << false << QList<int> { 1, 0, 0, -1 }
            << "Device #1 : Brivane 512 BV 00001 | A In | # DMX Universe 1";
        QTest::newRow("one port out")
            << false << 2 << false << QList<int> { 2, 0, 4, -1 }
            << "Device #1 : Brivane 512 BV 00001 | A Out | # DMX Universe 5";
        // Two ports with the same direction are merged into "AB", while their universes are still
        // named one by one, A first.
        QTest::newRow("two out") << true << 0 << false << QList<int> { 2, 2, 0, 1 }
                                 << "Device #1 : Brivane 512 BV 00001 | AB Out | # DMX Universe 1 "
                                    "| # DMX Universe 2";
        QTest::newRow("A out B in") << true << 0 << false << QList<int> { 2, 1, 2, 3 }
                                    << "Device #1 : Brivane 512 BV 00001 | A Out B In | # DMX "
                                       "Universe 3 | # DMX Universe 4";
        QTest::newRow("A in B out") << true << 0 << false << QList<int> { 1, 2, 9, 8 }
                                    << "Device #1 : Brivane 512 BV 00001 | A In B Out | # DMX "
                                       "Universe 10 | # DMX Universe 9";
        // Both ports may carry the same universe; it is then named twice, not merged.
        QTest::newRow("two in") << true << 0 << false << QList<int> { 1, 1, 0, 0 }
                                << "Device #1 : Brivane 512 BV 00001 | AB In | # DMX Universe 1 | "
                                   "# DMX Universe 1";
        // A silent interface shows neither its name nor its ports, even though the record still
        // holds a direction and a universe.
        QTest::newRow("not responding")
            << false << -1 << true << QList<int> { 2, 0, 0, -1 } << "Device #1 : Not responding";
        // A negative state without the unresponsive mark reads as disconnected. The state 2 of an
        // earlier row still shows the ports.
        QTest::newRow("disconnected")
            << true << -40 << false << QList<int> { 2, 2, 0, 1 } << "Device #1 : Disconnected";
    }
    void deviceItemText()
    {
        QFETCH(bool, portB);
        QFETCH(int, state);
        QFETCH(bool, unresponsive);
        QFETCH(QList<int>, ports);
        QFETCH(QString, text);
        // The text depends on the record alone, so the record is filled by hand and no simulated
        // interface is needed.
        CDeviceRecord record(0, 0, FtdiProductOneFamily);
        record.longName = "Brivane 512 BV 00001";
        record.hasPortB = portB;
        record.state = state;
        record.unresponsive = unresponsive;
        record.portADirection = ports[0];
        record.portBDirection = ports[1];
        record.portAUniverse = ports[2];
        record.portBUniverse = ports[3];
        // The index counts from 0 and the text from 1: index 0 gives "Device #1".
        QCOMPARE(DeviceItemText(0, record), text);
    }

    void withoutInterfacesOnlyTheLabelShows()
    {
        CSimulatedRig rig;
        CFakeHost host;
        CDevicePage page(rig.manager.get(), host, nullptr);
        const QList<QWidget*> children = page.findChildren<QWidget*>();
        // findChildren searches all levels, so a count of 1 also rules out hidden or nested
        // controls left on the empty page.
        QCOMPARE(children.size(), 1);
        auto* label = qobject_cast<QLabel*>(children.first());
        QVERIFY(label);
        QCOMPARE(label->text(), "!! NO CONNECTED DEVICE !!");
        page.RetranslateUi(); // nothing to retranslate, and no crash
    }

    void timingIsReadIntoTheLists_data()
    {
        QTest::addColumn<CTiming>("timing");
        QTest::addColumn<QList<int>>("selections");
        QTest::newRow("defaults") << CTiming { 0, 85, 0, 0 } << QList<int> { 0, 0, 0, 0 };
        // Traced through the lists: break code 5 is row 3, mark code 90 is row 90 - 85 = 5, period
        // code 10 is row 8 and delay code 40 is row 40.
        QTest::newRow("listed") << CTiming { 5, 90, 10, 40 } << QList<int> { 3, 5, 8, 40 };
        QTest::newRow("break code of a repeated value")
            << CTiming { 1, 85, 0, 0 } << QList<int> { -1, 0, 0, 0 };
        QTest::newRow("unlisted period") << CTiming { 0, 85, 8, 0 } << QList<int> { 0, 0, -1, 0 };
        // Code 255 is the last item of each list, so these rows are the list sizes less one: 179,
        // 171, 58 and 256.
        QTest::newRow("last delay")
            << CTiming { 255, 255, 255, 255 } << QList<int> { 178, 170, 57, 255 };
        // The interface's second byte below 85 is read as 85.
        QTest::newRow("mark raised") << CTiming { 0, 10, 0, 0 } << QList<int> { 0, 0, 0, 0 };
    }
    void timingIsReadIntoTheLists()
    {
        QFETCH(CTiming, timing);
        QFETCH(QList<int>, selections);
        CSimulatedRig rig;
        // The timing has to be in the interface before it is opened and the page is built, as the
        // page shows what was read from it.
        rig.Attach("Brivane 512", "BVSIM0A00001").SetTiming(timing);
        QVERIFY(rig.OpenAll());
        CFakeHost host;
        CDevicePage page(rig.manager.get(), host, nullptr);
        QCOMPARE(Selections(page), selections);
        // The timing is sent only while every list names one.
        QCOMPARE(Child<QPushButton>(page, "ApplySpeed")->isEnabled(), !selections.contains(-1));
    }

    // Starts from a timing the lists cannot show, then follows it through the default button,
    // Apply and a timing chosen by hand. The simulated interface's own timing tells at each step
    // whether something was sent.
    void defaultTimingIsSentOnApply()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 512", "BVSIM0A00001");
        // Break code 1 and period code 8 have no item, so two lists start without a selection
        // while the other two show rows 5 and 40.
        device.SetTiming({ 1, 90, 8, 40 });
        QVERIFY(rig.OpenAll());
        CScriptedDialogs dialogs;
        CFakeHost host;
        CDevicePage page(rig.manager.get(), host, nullptr);
        QCOMPARE(Selections(page), (QList<int> { -1, 5, -1, 40 }));
        auto* apply = Child<QPushButton>(page, "ApplySpeed");
        // The disabled button and the refusal inside UpdateSpeedConfig are two separate guards, so
        // the slot is called directly to test the second.
        QVERIFY(!apply->isEnabled());
        page.UpdateSpeedConfig(); // refused without a code: nothing is sent
        QCOMPARE(device.Timing(), (CTiming { 1, 90, 8, 40 }));

        // Emitting pressed() runs the connected slots at once and works even on a disabled button,
        // so whether a button is enabled needs a check of its own.
        Child<QPushButton>(page, "DefaultSpeed")->pressed();
        QCOMPARE(Selections(page), (QList<int> { 0, 0, 0, 0 }));
        QCOMPARE(device.Timing(), (CTiming { 1, 90, 8, 40 })); // nothing sent before Apply
        QVERIFY(apply->isEnabled());
        apply->pressed();
        // The first item of each list gives these codes. The second byte is 85 and not 0 because
        // the mark list starts at that code.
        QCOMPARE(device.Timing(), (CTiming { 0, 85, 0, 0 }));

        // A chosen timing goes out as its codes.
        Child<QComboBox>(page, "Break")->setCurrentIndex(3); // 93 µs, code 5
        Child<QComboBox>(page, "Period")->setCurrentIndex(8); // 45 ms, code 10
        Child<QComboBox>(page, "Delay")->setCurrentIndex(200);
        apply->pressed();
        // The mark list was not touched, so its 85 goes out again: Apply sends all four codes, not
        // just the changed ones. For the delay, row 200 is also code 200.
        QCOMPARE(device.Timing(), (CTiming { 5, 85, 10, 200 }));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void portsReachTheInterfaceAndTheProject_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("directionA"); // list index: 0 In, 1 Out
        QTest::addColumn<int>("directionB");
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<int>>("directions");
        QTest::addColumn<QString>("ports");
        // With one port the code is 0x30, plus 1 when A is an input. With two ports it is 0x40,
        // plus 2 when A is an input and plus 1 when B is: A in and B out give 0x42. A directionB
        // of -1 marks a model without that port and is not used.
        QTest::newRow("one port out")
            << "Brivane 512" << 1 << -1 << 0x30 << QList<int> { 2, 0 } << "A Out";
        QTest::newRow("one port in")
            << "Brivane 512" << 0 << -1 << 0x31 << QList<int> { 1, 0 } << "A In";
        QTest::newRow("out out") << "Brivane 1024" << 1 << 1 << 0x40 << QList<int> { 2, 2 }
                                 << "AB Out";
        QTest::newRow("out in") << "Brivane 1024" << 1 << 0 << 0x41 << QList<int> { 2, 1 }
                                << "A Out B In";
        QTest::newRow("in out") << "Brivane 1024" << 0 << 1 << 0x42 << QList<int> { 1, 2 }
                                << "A In B Out";
        QTest::newRow("in in") << "Brivane 1024" << 0 << 0 << 0x43 << QList<int> { 1, 1 }
                               << "AB In";
    }
    void portsReachTheInterfaceAndTheProject()
    {
        QFETCH(QString, model);
        QFETCH(int, directionA);
        QFETCH(int, directionB);
        QFETCH(int, code);
        QFETCH(QList<int>, directions);
        QFETCH(QString, ports);
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach(model, "BVSIM0A00001");
        QVERIFY(rig.OpenAll());
        CScriptedDialogs dialogs;
        CFakeHost host;
        CDevicePage page(rig.manager.get(), host, nullptr);
        // A reference and not a copy, so that the checks after Apply read the values the page has
        // written to the manager's record.
        const CDeviceRecord& record = *rig.manager->Device(0);
        const bool portB = record.hasPortB;
        QCOMPARE(Child<QComboBox>(page, "DirectionB")->isEnabled(), portB);
        // Port B starts on the second universe, row 1. Without a port B its list has no selection.
        QCOMPARE(Child<QComboBox>(page, "UniverseB")->currentIndex(), portB ? 1 : -1);

        Child<QComboBox>(page, "DirectionA")->setCurrentIndex(directionA);
        // Rows 6 and 9 differ from each other and from port B's starting row, so swapped ports or
        // an ignored choice would show.
        Child<QComboBox>(page, "UniverseA")->setCurrentIndex(6);
        if (portB) {
            Child<QComboBox>(page, "DirectionB")->setCurrentIndex(directionB);
            Child<QComboBox>(page, "UniverseB")->setCurrentIndex(9);
        }
        Child<QPushButton>(page, "ApplyDmx")->pressed();

        QCOMPARE(int(device.PortDirectionCode()), code);
        // The lists hold In at row 0 and Out at row 1, while the record holds 1 and 2, and 0 for a
        // missing port B.
        QCOMPARE((QList<int> { record.portADirection, record.portBDirection }), directions);
        QCOMPARE(record.portAUniverse, 6);
        QCOMPARE(record.portBUniverse, portB ? 9 : -1);
        // The whole list is compared, so each call must come exactly once and the collecting must
        // come before the project is marked as modified.
        QCOMPARE(host.calls, (QStringList { "collect", "modified" }));
        const QString universes
            = portB ? "# DMX Universe 7 | # DMX Universe 10" : "# DMX Universe 7";
        QCOMPARE(Child<QListWidget>(page, "DeviceList")->item(0)->text(),
            QString("Device #1 : %1 | %2 | %3").arg(record.longName, ports, universes));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A command that gets no reply must end in one message. For the ports, the project still takes
    // the new setting although the interface did not.
    void refusedCommandsAreReported()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 512", "BVSIM0A00001");
        QVERIFY(rig.OpenAll());
        CScriptedDialogs dialogs;
        CFakeHost host;
        CDevicePage page(rig.manager.get(), host, nullptr);
        auto* item = Child<QListWidget>(page, "DeviceList")->item(0);
        const QString before = item->text();

        // The fault is set again before each command that is meant to miss its reply.
        device.InjectFault(ESimFault::NoReply);
        Child<QPushButton>(page, "ApplySpeed")->pressed();
        QCOMPARE(dialogs.messages, QStringList { Message(OptionsText::TimingRefused) });

        // The interface misses this reply too: the ports go with the project only.
        device.InjectFault(ESimFault::NoReply);
        dialogs.messages.clear();
        Child<QComboBox>(page, "DirectionA")->setCurrentIndex(0);
        Child<QPushButton>(page, "ApplyDmx")->pressed();
        QCOMPARE(dialogs.messages, QStringList { Message(OptionsText::PortsRefused) });
        // The list entry keeps its text after the refusal, while the record below holds the new
        // direction.
        QCOMPARE(item->text(), before);
        QCOMPARE(host.calls, (QStringList { "collect", "modified" }));
        QCOMPARE(rig.manager->Device(0)->portADirection, int(CDeviceRecord::DirectionInput));
    }

    void buttonsActOnTheHighlightedInterface()
    {
        CSimulatedRig rig;
        CSimulatedInterface& first = rig.Attach("Brivane 512", "BVSIM0A00001", { 1, 0, 0, 5 });
        CSimulatedInterface& second = rig.Attach("Brivane 512", "BVSIM0A00002", { 2, 0, 1, 4 });
        QVERIFY(rig.OpenAll());
        CScriptedDialogs dialogs;
        CFakeHost host;
        CDevicePage page(rig.manager.get(), host, nullptr);
        QCOMPARE(page.CurrentDevice(), 0);
        QCOMPARE(Child<QLineEdit>(page, "Version")->text(), "1.0.0.5");
        QVERIFY(Child<QPushButton>(page, "UpdateFirmware")->isEnabled()); // older than 1.0.0.6

        // Clicking the row shown reads nothing again.
        auto* list = Child<QListWidget>(page, "DeviceList");
        // Opening and building the page have already sent requests. Clearing them here makes the
        // later checks count only what follows.
        first.ClearRecords();
        page.OnDeviceChanged(list->item(0));
        QVERIFY(first.Requests().isEmpty());

        // The keyboard moves the highlight: the page follows it.
        list->setCurrentRow(1);
        QCOMPARE(page.CurrentDevice(), 1);
        QCOMPARE(Child<QLineEdit>(page, "Version")->text(), "2.0.1.4");
        QVERIFY(!Child<QPushButton>(page, "UpdateFirmware")->isEnabled());
        second.ClearRecords();
        Child<QPushButton>(page, "DefaultSpeed")->pressed();
        Child<QPushButton>(page, "ApplySpeed")->pressed();
        QCOMPARE(second.Timing(), (CTiming { 0, 85, 0, 0 }));
        // Nothing has reached the first interface since its records were cleared: neither the
        // change of row nor the two buttons spoke to it.
        QVERIFY(first.Requests().isEmpty());
    }

    void unresponsiveInterfaceIsUpdatedAsTheChosenType_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("message");
        QTest::newRow("update") << false << Message(OptionsText::ReconnectDevice);
        // Both rows take the same path up to the loader; here it refuses a frame, and the failure
        // text must replace the request to reconnect.
        QTest::newRow("upload fails") << true << QString("Brivane|Failed to download device");
    }
    void unresponsiveInterfaceIsUpdatedAsTheChosenType()
    {
        QFETCH(bool, refused);
        QFETCH(QString, message);
        CSimulatedRig rig;
        rig.Attach("Brivane 512", "BVSIM0A00001");
        CSimulatedInterface& silent
            = rig.Attach("VX02-A", "BVSIM0A00002", { 1, 1, 2, 4 }, FtdiProductTwoFamily);
        // The fault must be in place before OpenAll, because the greeting is sent while opening.
        silent.InjectFault(ESimFault::NoReply); // its greeting: only its loader answers
        // OpenAll gives false as soon as one interface fails, yet the silent one keeps its place
        // in the manager and can be selected and updated.
        QVERIFY(!rig.OpenAll());
        QVERIFY(rig.manager->Device(1)->unresponsive);
        const QByteArray image = FirmwareImage(70);
        WriteFirmware("VX02.aeb", image);
        // A decoy: the third type must pick VX02.aeb. The 30 bytes here are the start of the 70
        // byte image, so taking the wrong file shows by its length.
        WriteFirmware("VX01.aeb", FirmwareImage(30));
        if (refused)
            silent.Loader().InjectFault(ELoaderFault::RefuseFrame);
        CScriptedDialogs dialogs;
        CFakeHost host;
        CDevicePage page(rig.manager.get(), host, nullptr);
        auto* list = Child<QListWidget>(page, "DeviceList");
        QCOMPARE(list->item(1)->text(), "Device #2 : Not responding");
        page.OnDeviceChanged(list->item(1));
        auto* update = Child<QPushButton>(page, "UpdateFirmware");
        QVERIFY(update->isEnabled());
        QVERIFY(!Child<QPushButton>(page, "ApplyDmx")->isEnabled());
        // No timing could be read from a silent interface, so no list has a selection.
        QCOMPARE(Selections(page), (QList<int> { -1, -1, -1, -1 }));

        // The dialog opens and closes within the pressed() call below, so its handler has to be
        // queued first.
        dialogs.handlers.enqueue(ChooseType(3));
        update->pressed();
        QCOMPARE(dialogs.executed, QStringList { "CFirmwareVersionDlg" });
        // Exactly one message: an interface that stopped answering goes through the type dialog
        // and gets no warning against unplugging, unlike an open one.
        QCOMPARE(dialogs.messages, QStringList { message });
        // The loader is entered once in both rows, so a refused frame does not start the update
        // over.
        QCOMPARE(silent.Loader().Entries(), 1);
        if (!refused)
            QCOMPARE(silent.Loader().Flash(), image);
    }

    void typeDialogCancelledLeavesTheInterface()
    {
        CSimulatedRig rig;
        CSimulatedInterface& silent = rig.Attach("Brivane 512", "BVSIM0A00001");
        silent.InjectFault(ESimFault::NoReply);
        QVERIFY(!rig.OpenAll());
        // With the file present, a missing file cannot be what stops the update; only the
        // cancelled dialog can.
        WriteFirmware("VX02.aeb", FirmwareImage(20));
        CScriptedDialogs dialogs;
        dialogs.handlers.enqueue([](QDialog* dialog) {
            auto* types = qobject_cast<CFirmwareVersionDlg*>(dialog);
            // A type is picked before cancelling, to show that the pick alone reaches neither the
            // record nor the loader.
            types->Button(3)->click();
            types->reject();
            return types->result();
        });
        CFakeHost host;
        CDevicePage page(rig.manager.get(), host, nullptr);
        page.UpdateFirmware();
        QCOMPARE(dialogs.executed.size(), 1);
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(rig.manager->Device(0)->type, 0);
        QCOMPARE(silent.Loader().Entries(), 0);
    }

    void typeDialogGivesTheCheckedChoice_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("checked");
        QTest::addColumn<int>("choice");
        // In the first two columns 0 means that the step is left out, which works because the
        // buttons count from 1. Left untouched, the dialog gives the first type.
        QTest::newRow("untouched") << 0 << 0 << 1;
        QTest::newRow("third pressed") << 3 << 0 << 3;
        QTest::newRow("second reached by the keyboard") << 0 << 2 << 2;
    }
    void typeDialogGivesTheCheckedChoice()
    {
        QFETCH(int, pressed);
        QFETCH(int, checked);
        QFETCH(int, choice);
        CFirmwareVersionDlg dialog(QPalette(), nullptr);
        QCOMPARE(dialog.size(), QSize(450, 190));
        if (pressed)
            dialog.Button(pressed)->click();
        // Arrow keys move the check mark without a click. Checking the button directly stands for
        // that, so the choice must come from the checked button and not from the last click.
        if (checked)
            dialog.Button(checked)->setChecked(true);
        dialog.accept();
        QCOMPARE(dialog.Choice(), choice);
    }

    void openInterfaceIsWarnedThenUpdated()
    {
        CSimulatedRig rig;
        CSimulatedInterface& device = rig.Attach("Brivane 512", "BVSIM0A00001", { 1, 0, 0, 5 });
        QVERIFY(rig.OpenAll());
        const QByteArray image = FirmwareImage(40);
        WriteFirmware("VX01.aeb", image);
        CScriptedDialogs dialogs;
        CFakeHost host;
        CDevicePage page(rig.manager.get(), host, nullptr);
        Child<QPushButton>(page, "UpdateFirmware")->pressed();
        QVERIFY(dialogs.executed.isEmpty()); // no type dialog for an interface that answers
        // The order counts: the warning has to come before the upload and the request to reconnect
        // after it.
        QCOMPARE(dialogs.messages,
            (QStringList {
                Message(OptionsText::DoNotUnplug), Message(OptionsText::ReconnectDevice) }));
        QCOMPARE(device.Loader().Flash(), image);
        // The progress window is gone with the update.
        QVERIFY(page.findChildren<QDialog*>().isEmpty());
    }

    void missingFirmwareFileIsReported()
    {
        CSimulatedRig rig;
        rig.Attach("Brivane 512", "BVSIM0A00001", { 1, 0, 0, 5 });
        QVERIFY(rig.OpenAll());
        CScriptedDialogs dialogs;
        CFakeHost host;
        CDevicePage page(rig.manager.get(), host, nullptr);
        page.UpdateFirmware();
        // Only the last message is compared, since the warning for an open interface can come
        // before the file is tried.
        QCOMPARE(dialogs.messages.last(), "Brivane|Failed to open binary file");
    }

    void retranslationKeepsTheBareLabels()
    {
        CSimulatedRig rig;
        rig.Attach("Brivane 512", "BVSIM0A00001");
        QVERIFY(rig.OpenAll());
        CFakeHost host;
        CDevicePage page(rig.manager.get(), host, nullptr);
        QVERIFY(page.findChild<QLabel*>() != nullptr);
        QStringList before;
        for (const QLabel* label : page.findChildren<QLabel*>())
            before << label->text();
        // The page is built with a colon after the timing labels. After retranslation they are
        // expected bare, as in "Break", while "DMX A :" has its colon.
        QVERIFY(before.contains("Break :"));
        SetLanguage(LangGerman);
        page.RetranslateUi();
        QStringList after;
        for (const QLabel* label : page.findChildren<QLabel*>())
            after << label->text();
        QVERIFY(after.contains("Break"));
        QVERIFY(after.contains("Periode"));
        QVERIFY(after.contains("DMX A :"));
        QCOMPARE(Child<QPushButton>(page, "UpdateFirmware")->text(), "Firmware aktualisieren");
        QCOMPARE(Child<QPushButton>(page, "ApplyDmx")->text(), "Übernehmen");
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source
// file; without it the class would have no meta-object and the program would not link.
BV_TEST_MAIN(TestDevicePage)
#include "tst_devicepage.moc"
