// Tools > Options in the main window over simulated interfaces: each page's Apply and OK, the
// language change that retranslates every window, the theme and stay-on-top, the live-board
// settings, the device page reaching the interface and the project, the firmware update of an
// interface that stopped answering, and the maintenance tools from the Tools menu.
#include "base/bvpaths.h"
#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/disklimit.h"
#include "devices/devicerecord.h"
#include "devices/dmxportconfig.h"
#include "options/cryptodlg.h"
#include "options/firmwareversiondlg.h"
#include "options/generalpage.h"
#include "options/optionstexts.h"
#include "optionsrig.h"
#include "toolfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using namespace OptionsRig;
using ToolFiles::ReadBytes;
using ToolFiles::WriteBytes;

namespace {

// Counts the language changes a window hears of, as every translated window does.
class CLanguageProbe : public QWidget
{
public:
    using QWidget::QWidget;
    // Rises once for each LanguageChange event delivered. The tests read it directly, so a window
    // told twice about one change shows 2.
    int changes = 0;

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++changes;
        // Each event still goes on to QWidget, so the probe counts the change without swallowing
        // it.
        QWidget::changeEvent(event);
    }
};

// The title as it reads, without its keyboard mnemonic ("&Datei", "ファイル(&F)").
QString MenuTitle(const BVProject& window, int index)
{
    // The index is the menu's place in the bar and must exist, since at() does not accept one out
    // of range.
    QString title = window.menuBar()->actions().at(index)->text();
    // The suffix has to go first: "ファイル(&F)" loses "(&F)" whole, while stripping the ampersand
    // first would leave "(F)", which this pattern no longer matches. The next step turns "&Datei"
    // into "Datei" and a doubled "&&" into a single "&".
    title.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
    return title.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
}

// Looks the control up as QAbstractButton, so one helper serves push buttons, check boxes and
// radio buttons. On a check box a click toggles, so what it leads to depends on the state the
// dialog opened with; on a disabled button it does nothing.
void Click(const QObject* parent, const QString& name)
{
    Find<QAbstractButton>(parent, name)->click();
}

// Makes a firmware image of repeatable bytes: 5, 18, 31 and so on, with byte 20 wrapping from 265
// to 9. As 13 is odd, no value comes back within 256 bytes, so a lost or swapped block in a short
// image shows up in a comparison.
QByteArray Image(int size)
{
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = char((i * 13 + 5) & 0xFF);
    return image;
}

}

// Each test builds its own rig and acts on the dialog in a lambda that runs while the dialog is
// open and returns its result code. The lambdas only collect values in locals, and the checks
// follow once the dialog has closed: QCOMPARE and QVERIFY leave the function with a bare return on
// failure, which a lambda returning int cannot hold.
class TestOptionsDialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, ahead of init and the first test, so the variable is in the
    // environment before any rig is built.
    void initTestCase()
    {
        // The firmware loader's token, which the simulated interfaces know.
        qputenv(
            "BRIVANE_LOADER_TOKEN", SimulatedProtocolSecret(EProtocolSecret::LoaderToken).toHex());
    }

    // Each window starts from the defaults: the settings the last one saved are removed, and
    // Qt's dialogs read in English again.
    void init()
    {
        // Runs before each data row as well as each plain test. When there is no settings file
        // yet, remove() just returns false, which does not matter here.
        QFile::remove(BVPaths::WritableFolder() + "/Brivane.ini");
        ChooseLanguage(LangEnglish);
    }

    // Walks through the pages and gathers what the user sees in two lists. The texts are the four
    // page names and then the window title; the Apply states are those of the four pages and then
    // the first page again, so only the third entry, the device page, is false.
    void dialogShowsFourPages()
    {
        CRig rig({ Interface("Brivane 512", 1) });
        QStringList texts;
        QList<bool> applyEnabled;
        // Starts as the wrong answer, so the check below fails if the lambda never runs.
        bool outputWhileOpen = true;
        RunOptions(rig, [&](COptionsDlg& dialog) {
            outputWhileOpen = rig.window->IsDeviceOutputOn();
            for (int row = 0; row < COptionsDlg::PageCount; ++row) {
                QListWidgetItem* item = dialog.PageList()->item(row);
                texts << item->text();
                // A missing icon puts an extra entry in the list, which makes the comparison of
                // the texts fail and shows after which page it happened.
                if (item->icon().pixmap(64, 48).isNull())
                    texts << "no icon";
                ShowPage(dialog, row);
                applyEnabled << Find<QPushButton>(&dialog, "Apply")->isEnabled();
            }
            // Back from the device page, Apply is offered again.
            ShowPage(dialog, COptionsDlg::GeneralPage);
            applyEnabled << Find<QPushButton>(&dialog, "Apply")->isEnabled();
            texts << dialog.windowTitle();
            return int(QDialog::Rejected);
        });
        QCOMPARE(texts, (QStringList { "General", "Live Board", "Device", "Midi", "Options" }));
        QCOMPARE(applyEnabled, (QList<bool> { true, true, false, true, true }));
        // Output pauses while the dialog is open and must be back once it has closed, even after
        // Cancel.
        QVERIFY(!outputWhileOpen);
        QVERIFY(rig.window->IsDeviceOutputOn());
    }

    void languageChangeRetranslatesEveryWindow()
    {
        CRig rig;
        CLanguageProbe loose; // a window of its own, on screen
        loose.show();
        // Owned by the central widget, which deletes it with the window; the other probe lives on
        // the stack and has no parent.
        auto* inside = new CLanguageProbe(rig.window->centralWidget()); // a window's child
        // UiText answers in the current language, so the same text number is compared again after
        // the change and then stands for the German title.
        QCOMPARE(MenuTitle(*rig.window, 0), UiText(19));

        QStringList seen;
        RunOptions(rig, [&](COptionsDlg& dialog) {
            // Apply without a new language sets the dialog's texts only.
            PressApply(dialog);
            // The sum of both counters: "0" means neither probe heard anything.
            seen << QString::number(loose.changes + inside->changes);
            // The language constant serves as the row, so the rows of the combo box must stay in
            // the order of the constants.
            Find<QComboBox>(&dialog, "Language")->setCurrentIndex(LangGerman);
            PressApply(dialog);
            seen << QString::number(loose.changes) << QString::number(inside->changes);
            seen << dialog.windowTitle() << dialog.PageList()->item(0)->text()
                 << Find<QPushButton>(&dialog, "Apply")->text();
            return int(QDialog::Rejected);
        });
        QCOMPARE(seen, (QStringList { "0", "1", "1", "Optionen", "Allgemein", "Übernehmen" }));
        // The dialog was rejected, yet German stays: what Apply did is not undone by Cancel.
        QCOMPARE(CurrentLanguage(), int(LangGerman));
        QCOMPARE(MenuTitle(*rig.window, 0), UiText(19));
        // Actions are looked up by a fixed name that is not translated; only their text follows
        // the language.
        QCOMPARE(rig.window->Action("Options")->text(), "Optionen");
        QCOMPARE(rig.window->Action("MaintenanceTools")->text(), "Wartungswerkzeuge");

        // OK applies the page again: the language is the same, nothing is retranslated. Nor
        // are the windows on screen told a second time by what Qt posted when its own
        // translations changed.
        RunOptions(rig, [](COptionsDlg&) { return int(QDialog::Accepted); });
        // Posted events wait for the event loop. Without this call the count would be read before
        // a second LanguageChange could arrive, and the check would prove nothing.
        QCoreApplication::processEvents();
        QCOMPARE(loose.changes, 1);
    }

    // Qt's own dialogs follow the language chosen in the options: a button box already up
    // takes the new words, a file dialog opened afterwards has them, and English takes them
    // back.
    void qtDialogsFollowTheLanguage()
    {
        // The words compared below come from Qt's own translation files. Where these are not
        // installed the test counts as skipped, not failed.
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm"))
            QSKIP("Qt's translations are not installed (qt6-translations-l10n)");
        CRig rig;
        QDialogButtonBox buttons(QDialogButtonBox::Cancel); // a window of its own
        QStringList seen;
        // English comes last to show that the way back works too. Each pass adds two texts, the
        // button's and the file dialog's, which makes the six compared below.
        for (int language : { LangGerman, LangJapanese, LangEnglish }) {
            RunOptions(rig, [&](COptionsDlg& dialog) {
                Find<QComboBox>(&dialog, "Language")->setCurrentIndex(language);
                PressApply(dialog);
                return int(QDialog::Rejected);
            });
            QFileDialog files;
            // The label looked up below is a widget of Qt's own file dialog; a native dialog would
            // have no such child to find.
            files.setOption(QFileDialog::DontUseNativeDialog);
            seen << buttons.button(QDialogButtonBox::Cancel)->text()
                 << Find<QLabel>(&files, "lookInLabel")->text();
        }
        QCOMPARE(seen,
            (QStringList {
                "Abbrechen", "Suchen in:", "キャンセル", "アドレス:", "Cancel", "Look in:" }));
    }

    void themeAndStayOnTop()
    {
        CRig rig;
        CSettings& settings = rig.window->Settings();
        // Kept to prove later that the window's palette really changed, not only the stored
        // colour.
        const QColor before = rig.window->palette().color(QPalette::Window);
        QStringList seen;
        RunOptions(rig, [&](COptionsDlg& dialog) {
            seen << QString::number(Find<QRadioButton>(&dialog, "ThemeDefault")->isChecked());
            Click(&dialog, "ThemeMedium");
            Click(&dialog, "StayOnTop");
            PressApply(dialog);
            // The colour is compared by name, here "#c8c8d7" for 200, 200, 215. The two flags
            // after it say that the dialog and the main window share the new background, and that
            // stay-on-top is not stored yet.
            seen << settings.themeColor.name()
                 << QString::number(dialog.palette().color(QPalette::Window)
                        == rig.window->palette().color(QPalette::Window))
                 << QString::number(settings.stayOnTop);
            return int(QDialog::Rejected);
        });
        QCOMPARE(seen, (QStringList { "1", QColor(200, 200, 215).name(), "1", "0" }));
        // Cancel keeps what Apply did; "Always on top" waited for OK.
        QCOMPARE(settings.themeColor, QColor(200, 200, 215));
        QVERIFY(rig.window->palette().color(QPalette::Window) != before);
        QVERIFY(!(rig.window->windowFlags() & Qt::WindowStaysOnTopHint));

        // Apply did not store the earlier tick, so the box opens unticked again and one click
        // turns it on.
        RunOptions(rig, [](COptionsDlg& dialog) {
            Click(&dialog, "StayOnTop");
            return int(QDialog::Accepted);
        });
        QVERIFY(settings.stayOnTop);
        QVERIFY(rig.window->windowFlags() & Qt::WindowStaysOnTopHint);
    }

    // A colour set from the menu matches none of the three theme buttons, so none is checked.
    // Apply and then OK each store the page, and neither may replace the colour with a theme
    // nobody picked.
    void themeFromTheMenuIsKept()
    {
        CRig rig;
        rig.window->BlueThemeColor();
        const QColor blue = rig.window->Settings().themeColor;
        QList<bool> checked;
        RunOptions(rig, [&](COptionsDlg& dialog) {
            for (const char* name : { "ThemeDefault", "ThemeMedium", "ThemeDark" })
                checked << Find<QRadioButton>(&dialog, name)->isChecked();
            PressApply(dialog);
            return int(QDialog::Accepted);
        });
        QCOMPARE(checked, (QList<bool> { false, false, false }));
        QCOMPARE(rig.window->Settings().themeColor, blue);
    }

    // The stored divisor counts steps of 40 ms: 1 is 40 ms, 2 is 80, 3 is 120 and 4 is 160. A
    // value outside 1 to 4 selects no button and is kept as it is, so 7 stays 7, until the user
    // picks one, as in the last row, where 0 becomes 3.
    void refreshAndLastProject_data()
    {
        QTest::addColumn<int>("divisor");
        QTest::addColumn<int>("shown"); // the refresh button selected, 0 for none
        QTest::addColumn<int>("chosen"); // the button the user picks, 0 for none
        QTest::addColumn<int>("stored");
        QTest::newRow("40 ms") << 1 << 1 << 0 << 1;
        QTest::newRow("80 ms to 160 ms") << 2 << 2 << 4 << 4;
        QTest::newRow("120 ms") << 3 << 3 << 0 << 3;
        QTest::newRow("160 ms to 40 ms") << 4 << 4 << 1 << 1;
        QTest::newRow("outside the four kept") << 7 << 0 << 0 << 7;
        QTest::newRow("outside to 120 ms") << 0 << 0 << 3 << 3;
    }
    void refreshAndLastProject()
    {
        QFETCH(int, divisor);
        QFETCH(int, shown);
        QFETCH(int, chosen);
        QFETCH(int, stored);
        CRig rig;
        CSettings& settings = rig.window->Settings();
        settings.refreshDivisor2D = divisor;
        // Set to true so that the one click on the box below must turn it off.
        settings.openLastShow = true;
        // Stays 0 when none of the four buttons is checked, which is what the rows outside the
        // range expect.
        int selected = 0;
        RunOptions(rig, [&](COptionsDlg& dialog) {
            for (int i = 1; i <= 4; ++i) {
                if (Find<QRadioButton>(&dialog, QString("Refresh%1").arg(i))->isChecked())
                    selected = i;
            }
            if (chosen)
                Click(&dialog, QString("Refresh%1").arg(chosen));
            Click(&dialog, "LastProject");
            return int(QDialog::Accepted);
        });
        QCOMPARE(selected, shown);
        QCOMPARE(settings.refreshDivisor2D, stored);
        QVERIFY(!settings.openLastShow);
    }

    // The first four values are read while the board is locked: on-top ticked but greyed, password
    // editable and showing "secret". The last three come after unlocking: still ticked, now
    // editable, and the password greyed.
    void lockedLiveBoardStaysOnTop()
    {
        CRig rig;
        CSettings& settings = rig.window->Settings();
        settings.liveLock = true;
        // A combination the page does not leave standing: locked, yet not on top. It lets the test
        // see the page correct the flag by itself.
        settings.liveAlwaysOnTop = false;
        settings.livePassword = "secret";
        QStringList seen;
        RunOptions(rig, [&](COptionsDlg& dialog) {
            ShowPage(dialog, COptionsDlg::LivePage);
            auto* onTop = Find<QCheckBox>(&dialog, "LiveOnTop");
            auto* password = Find<QLineEdit>(&dialog, "Password");
            seen << QString::number(onTop->isChecked()) << QString::number(onTop->isEnabled())
                 << QString::number(password->isEnabled()) << password->text();
            // Unlocking gives the box back, still ticked.
            Click(&dialog, "LockLiveBoard");
            seen << QString::number(onTop->isChecked()) << QString::number(onTop->isEnabled())
                 << QString::number(password->isEnabled());
            return int(QDialog::Rejected);
        });
        QCOMPARE(seen, (QStringList { "1", "0", "1", "secret", "1", "1", "0" }));
        // Opening the locked page set the flag at once; Cancel wrote nothing else.
        QVERIFY(settings.liveAlwaysOnTop);
        // The click on the lock box changed only the dialog, so the stored lock survives Cancel.
        QVERIFY(settings.liveLock);
    }

    // Modes 0, 1 and 2 each have a button. Unlike the refresh divisor, an unknown mode is not
    // kept: 5 shows as the default, and Apply stores 0.
    void livePageApplyAndOk_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("chosen"); // empty: leave the selection
        QTest::addColumn<int>("stored");
        QTest::newRow("default") << 0 << "StartDefault"
                                 << "" << 0;
        QTest::newRow("first scene") << 1 << "StartFirst"
                                     << "" << 1;
        QTest::newRow("last scene") << 2 << "StartLast"
                                    << "" << 2;
        QTest::newRow("unknown mode written back as default") << 5 << "StartDefault"
                                                              << "" << 0;
        QTest::newRow("default to last") << 0 << "StartDefault"
                                         << "StartLast" << 2;
    }
    void livePageApplyAndOk()
    {
        QFETCH(int, mode);
        QFETCH(QString, shown);
        QFETCH(QString, chosen);
        QFETCH(int, stored);
        CRig rig;
        CSettings& settings = rig.window->Settings();
        settings.liveStartMode = mode;
        bool shownChecked = false;
        RunOptions(rig, [&](COptionsDlg& dialog) {
            ShowPage(dialog, COptionsDlg::LivePage);
            shownChecked = Find<QRadioButton>(&dialog, shown)->isChecked();
            if (!chosen.isEmpty())
                Click(&dialog, chosen);
            // These clicks toggle, so the checks below rest on the defaults: the bar starts shown
            // and the launch at start is off.
            Click(&dialog, "LiveBar");
            Click(&dialog, "LaunchLiveBoard");
            Find<QLineEdit>(&dialog, "Password")->setText("ignored while unlocked");
            PressApply(dialog);
            return int(QDialog::Rejected);
        });
        QVERIFY(shownChecked);
        QCOMPARE(settings.liveStartMode, stored);
        QVERIFY(!settings.liveBar);
        // The other parts of the live board were not touched and must still be on.
        QVERIFY(settings.liveColor && settings.liveDimmer && settings.liveSpeed);
        QVERIFY(settings.liveLaunchAtStart);
        QCOMPARE(settings.livePassword, "ignored while unlocked");

        // OK applies the page too; an emptied password is stored empty.
        RunOptions(rig, [&](COptionsDlg& dialog) {
            // This time the live page is not brought to the front. Its controls are found by name
            // all the same, and OK stores them.
            Click(&dialog, "LockLiveBoard");
            Find<QLineEdit>(&dialog, "Password")->clear();
            Click(&dialog, "LiveColor");
            return int(QDialog::Accepted);
        });
        QVERIFY(settings.liveLock);
        // Nothing here clicks the on-top box; the flag comes with the lock.
        QVERIFY(settings.liveAlwaysOnTop);
        QVERIFY(!settings.liveColor);
        QCOMPARE(settings.livePassword, "");
    }

    void liveLockLosesItsHintOnRetranslation()
    {
        CRig rig;
        QStringList texts;
        RunOptions(rig, [&](COptionsDlg& dialog) {
            // Looked up once and read again after Apply: retranslation changes the texts of the
            // existing controls and does not build new ones.
            auto* lock = Find<QCheckBox>(&dialog, "LockLiveBoard");
            texts << lock->text();
            Find<QComboBox>(&dialog, "Language")->setCurrentIndex(LangFrench);
            PressApply(dialog);
            texts << lock->text();
            return int(QDialog::Rejected);
        });
        QCOMPARE(texts,
            (QStringList { "Lock Live Board ('CTRL + Exit' to force to quit)",
                "Verrouiller le pupitre live" }));
    }

    void devicePageReachesTheInterfaceAndTheProject()
    {
        CRig rig({ Interface("Brivane 1024", 1), Interface("Brivane 512", 2) });
        BVProject& window = *rig.window;
        CSimulatedInterface& first = rig.driver->Interface(0);
        // Values unlike the defaults, so that the timing checked at the end can only come from the
        // dialog's write.
        first.SetTiming({ 1, 90, 8, 40 });
        // Makes sure that the modified mark found at the end comes from the device page and not
        // from opening the window.
        QVERIFY(!window.IsModified());
        bool applyEnabled = true;
        RunOptions(rig, [&](COptionsDlg& dialog) {
            ShowPage(dialog, COptionsDlg::DevicePage);
            applyEnabled = Find<QPushButton>(&dialog, "Apply")->isEnabled();
            // The first interface is shown as the page opens, read before the simulated
            // timing changed: show the second, then the first again.
            auto* list = Find<QListWidget>(&dialog, "DeviceList");
            list->setCurrentRow(1);
            list->setCurrentRow(0);
            Click(&dialog, "DefaultSpeed");
            // Here pressed() is the signal itself, emitted by hand: the slots connected to it run
            // without a real click, and a disabled button would not stop them.
            Find<QPushButton>(&dialog, "ApplySpeed")->pressed();
            // The direction rows count from 0 but the record counts from 1, so rows 0 and 1 are
            // stored as 1 and 2. The universe rows are stored as they are: 3 and 4.
            Find<QComboBox>(&dialog, "DirectionA")->setCurrentIndex(0);
            Find<QComboBox>(&dialog, "DirectionB")->setCurrentIndex(1);
            Find<QComboBox>(&dialog, "UniverseA")->setCurrentIndex(3);
            Find<QComboBox>(&dialog, "UniverseB")->setCurrentIndex(4);
            Find<QPushButton>(&dialog, "ApplyDmx")->pressed();
            return int(QDialog::Accepted);
        });
        QVERIFY(!applyEnabled);
        QCOMPARE(first.Timing(), (std::array<quint8, 4> { 0, 85, 0, 0 }));
        QCOMPARE(int(first.PortDirectionCode()), 0x42);
        const CDeviceRecord& record = *window.Devices().Device(0);
        QCOMPARE((QList<int> { record.portADirection, record.portBDirection, record.portAUniverse,
                     record.portBUniverse }),
            (QList<int> { 1, 2, 3, 4 }));
        // The project keeps one configuration for each of the two interfaces, and the first must
        // equal the record the page has just changed.
        const QList<CDmxPortConfig> stored = window.Document()->dmxConfig();
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored[0], CDmxPortConfig::FromRecord(record));
        QVERIFY(window.IsModified());
        QVERIFY(rig.dialogs.messages.isEmpty());

        // The frames follow the new universes: port A takes input, port B sends universe 4.
        const qsizetype portA = first.FramesOnPort(1).size();
        const qsizetype portB = first.FramesOnPort(2).size();
        rig.Tick();
        QCOMPARE(first.FramesOnPort(1).size(), portA);
        QCOMPARE(first.FramesOnPort(2).size(), portB + 1);
    }

    // Qt Test builds the rows before it calls init for them, so UiText gives the words of the
    // language in force at that moment. Messages are compared as title, bar, text.
    void unresponsiveInterfaceUpdatedThroughTheTypeDialog_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("message");
        QTest::newRow("loaded") << false << "Brivane|" + UiText(OptionsText::ReconnectDevice);
        QTest::newRow("upload fails") << true << QString("Brivane|Failed to download device");
    }
    void unresponsiveInterfaceUpdatedThroughTheTypeDialog()
    {
        QFETCH(bool, refused);
        QFETCH(QString, message);
        // The driver is built by hand instead of by the rig, because the fault must be in place
        // before the window first talks to the interfaces.
        auto driver = CRig::Attached({ Interface("Brivane 512", 1) });
        // This reference is used to the end of the test, after the driver has moved into the rig,
        // so the interface must stay at its address when the driver changes hands.
        CSimulatedInterface& silent
            = driver->Attach({ "VX02-A", "BVTEST000002", { 1, 1, 2, 4 }, FtdiProductTwoFamily });
        silent.InjectFault(ESimFault::NoReply, -1); // only its loader answers
        const QByteArray image = Image(90);
        // The update takes its image from the data folder, so the file is there before the button
        // is pressed; the row that succeeds compares the loader's flash with it.
        WriteBytes(BVPaths::DataFolder() + "/VX02.aeb", image);
        CRig rig(std::move(driver), QString());
        // Cleared only after the window is up: by then the interface is listed as not responding,
        // which is the row looked for below. Cleared any earlier, there would be no such row.
        silent.InjectFault(ESimFault::None);
        if (refused)
            silent.Loader().InjectFault(ELoaderFault::RefuseFrame);
        int row = -1;
        RunOptions(rig, [&](COptionsDlg& dialog) {
            ShowPage(dialog, COptionsDlg::DevicePage);
            auto* list = Find<QListWidget>(&dialog, "DeviceList");
            for (int i = 0; i < list->count(); ++i) {
                if (list->item(i)->text().endsWith(UiText(OptionsText::NotResponding)))
                    row = i;
            }
            // With no match this selects nothing, and the check on row after the dialog reports
            // it.
            list->setCurrentRow(row);
            // Queued before the button is pressed, since the type dialog opens and is answered
            // inside that call, while the options dialog is still up.
            rig.dialogs.handlers.enqueue([](QDialog* inner) {
                auto* types = qobject_cast<CFirmwareVersionDlg*>(inner);
                if (!types)
                    return int(QDialog::Rejected);
                types->Button(3)->click();
                // The handler passes on the dialog's own result, which is Rejected until accept()
                // goes through, so a choice the dialog does not take is not reported as accepted.
                types->accept();
                return types->result();
            });
            Find<QPushButton>(&dialog, "UpdateFirmware")->pressed();
            return int(QDialog::Accepted);
        });
        QVERIFY(row >= 0);
        QCOMPARE(rig.dialogs.executed, (QStringList { "COptionsDlg", "CFirmwareVersionDlg" }));
        QCOMPARE(rig.dialogs.messages, QStringList { message });
        // Holds for both rows: a refused upload has entered the loader too, and is not tried a
        // second time.
        QCOMPARE(silent.Loader().Entries(), 1);
        if (!refused)
            QCOMPARE(silent.Loader().Flash(), image);
        QFile::remove(BVPaths::DataFolder() + "/VX02.aeb");
    }

    void maintenanceToolsFromTheToolsMenu()
    {
        CRig rig;
        const QString folder = QDir::current().filePath("tools");
        // The length is given because the bytes are not plain text. The last one, 0xFC, is there
        // to test the wrap-around in the encoding.
        WriteBytes(folder + "/show.list.txt", QByteArray("ab\xFC", 3));
        WriteBytes(folder + "/abc.txt", "abc");
        WriteBytes(folder + "/Lib/Profiles/Maker/Bad.bvp", "this is no profile");
        QAction* entry = rig.window->Action("MaintenanceTools");
        QVERIFY(entry);
        QVERIFY(rig.window->menuBar()->actions().at(1)->menu()->actions().contains(entry));
        QStringList status;
        rig.dialogs.handlers.enqueue([&](QDialog* dialog) {
            // File dialogs take these names in order, starting with the file for Encode and the
            // one for Copy. The list is used up when Decode asks, which counts as a cancelled
            // dialog.
            rig.dialogs.fileNames << folder + "/show.list.txt" << folder + "/abc.txt"
                                  << folder + "/Lib" << folder + "/Lib_conv";
            Click(dialog, "Encode");
            // Read right after Encode, before the next tools run and can change it.
            status << qobject_cast<CCryptoDlg*>(dialog)->Status();
            Click(dialog, "Copy");
            Click(dialog, "ConvertProfiles");
            Click(dialog, "SearchPresets");
            Click(dialog, "Decode"); // cancelled: no file given
            return int(QDialog::Rejected);
        });
        entry->trigger();
        QCOMPARE(rig.dialogs.executed, QStringList { "CCryptoDlg" });
        // Encoding adds 4 to each byte: "a" becomes "e", "b" becomes "f" and 0xFC wraps to 0. The
        // explicit length keeps that final zero byte in the comparison. The output name is cut at
        // the first dot, so "show.list.txt" gives "show_enc.txt".
        QCOMPARE(ReadBytes(folder + "/show_enc.txt"), QByteArray("ef\x00", 3));
        QCOMPARE(status, QStringList { QDir::toNativeSeparators(folder + "/show_enc.txt") });
        // The copy is UTF-16, low byte first: a two-byte mark and two bytes for each of the three
        // letters, 8 in all. The literal is split because "a" directly after \xFE would be read as
        // part of the hex escape.
        QCOMPARE(ReadBytes(folder + "/abc_copy.txt"),
            QByteArray("\xFF\xFE"
                       "a\0b\0c\0",
                8));
        // The unreadable profile is set aside under its maker's folder, so files of the same name
        // from two makers stay apart.
        QVERIFY(QFileInfo::exists(BVPaths::WritableFolder() + "/BadProfiles/Maker/Bad.bvp"));
        QVERIFY(QFileInfo::exists(BVPaths::WritableFolder() + "/MissingPresetsList.txt"));
        // Only the conversion and the preset search speak; Encode, Copy and the cancelled Decode
        // leave no message.
        QCOMPARE(rig.dialogs.messages.size(), 2);
        QVERIFY(rig.dialogs.messages[0].startsWith("Convert Profiles|Cannot read the profile"));
        QCOMPARE(rig.dialogs.messages[1], "Search missing presets|Done !!");
    }

    void fileToolFailureSpeaksTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        // The marker stays in the text until the test fills in the path, as the folder is known
        // only at run time. The system's reason stays English in each row.
        QTest::addColumn<QString>("box"); // %1: the file not written
        QTest::newRow("English") << int(LangEnglish)
                                 << "The file was not written|Cannot write %1: File too large. "
                                    "Any earlier file of that name was left as it was.";
        QTest::newRow("German")
            << int(LangGerman)
            << "Die Datei wurde nicht geschrieben|%1 kann nicht geschrieben werden: File too "
               "large. Eine frühere Datei dieses Namens blieb unverändert.";
        QTest::newRow("Japanese") << int(LangJapanese)
                                  << "ファイルは書き込まれませんでした|%1 に書き込めません：File "
                                     "too large. 同じ名前の以前のファイルはそのまま残っています。";
    }
    // A file tool that fails says so under a title about the failure, not the file dialog's
    // caption, in the user's language, with the system's reason as the system words it.
    void fileToolFailureSpeaksTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, box);
        CRig rig;
        SetLanguage(language); // in place of the settings' language, which the window took
        const QString input = QDir::current().filePath("failing/in.txt");
        WriteBytes(input, "abc");
        rig.dialogs.handlers.enqueue([&](QDialog* dialog) {
            rig.dialogs.fileNames << input;
            // Lasts until the lambda returns, so only the copy meets the full disk; the input file
            // was written before it.
            CDiskLimit disk(CDiskLimit::FullDisk);
            Click(dialog, "Copy");
            return int(QDialog::Rejected);
        });
        rig.window->Action("MaintenanceTools")->trigger();
        const QString output = QDir::current().filePath("failing/in_copy.txt");
        QCOMPARE(rig.dialogs.messages, QStringList { box.arg(QDir::toNativeSeparators(output)) });
        // The failed copy must not leave an empty or cut file behind.
        QVERIFY(!QFileInfo::exists(output));
    }
};

// The moc include has to follow the class, because a Q_OBJECT class declared in a source file
// needs its generated code in the same unit.
BV_TEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
