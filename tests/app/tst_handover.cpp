// A file handed over by a later copy of the program is taken only when the window is at rest.
// The questions here stay up with an event loop of their own, as the real ones do, and the
// file arrives while they are up: the show the user asked to save is the one written, a quit
// the user confirmed ends the program, and the user hears at once why a file waits. While the
// live board is up, what the program says shows above the board.

#include "app/livewindows.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "common/bvtest.h"
#include "common/disklimit.h"
#include "common/modaldialogs.h"
#include "controls/widgetdialogs.h"
#include "mainwindowrig.h"
#include "profiles/profilexml.h"
#include "profiles/starterprofiles.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <optional>

namespace {

QByteArray BytesOf(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window's show, eight RGB fixtures opened from "a.vx1" and all selected, changed since:
// a scene more.
void OpenChangedChase(BVProject& window)
{
    if (!window.openFile(SaveChaseShow("a.vx1", {})))
        qFatal("the show does not open");
    CProjectDoc& doc = *window.Document();
    doc.SetCurrentItem(doc.scenes().first());
    SelectAll(doc, doc.patched());
    window.UpdateAvailableEffects();
    doc.CreateScene(1, QStringLiteral("Added"));
    window.SetModified();
}

// What saving the window's show as it is now writes.
QByteArray WrittenNow(BVProject& window)
{
    if (!window.Document()->Save(QStringLiteral("expected.vx1")))
        qFatal("the show is not written");
    return BytesOf("expected.vx1");
}

QPushButton* BoardButton(QWidget& window, const QString& text)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    qFatal("no button %s", qPrintable(text));
}

} // namespace

class TestHandover : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove("Brivane.ini");
        qputenv("BRIVANE_SIMULATED_INTERFACES", "");
    }

    // The show is changed; a command asks whether to save it, and while its question (or
    // Open's file dialog) is up another copy hands over c.vx1; the user says Save. The file
    // written is the user's show, byte for byte. The show open at the end is the user's own
    // pick: b.vx1 for Open, a new project for New; c.vx1 is passed over and the status bar
    // says so. A plain Save is the same, the file arriving while the save paints its splash,
    // and c.vx1 opens after it; after a close nothing opens.
    void theShowSavedIsTheUsersOwn_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("questionUpAtHandover"); // -1: during the save itself
        QTest::addColumn<QString>("openAfter"); // empty: a new project
        QTest::addColumn<QString>("said"); // by the status bar at the end
        const QString passedOver = QStringLiteral("c.vx1 was not opened: you %1.");
        QTest::newRow("close") << "close" << 0 << "a.vx1" << QString();
        QTest::newRow("new") << "New" << 0 << QString() << passedOver.arg("started a new project");
        QTest::newRow("open, in the file dialog")
            << "Open" << 0 << "b.vx1" << passedOver.arg("opened b.vx1");
        QTest::newRow("open, in the question")
            << "Open" << 1 << "b.vx1" << passedOver.arg("opened b.vx1");
        QTest::newRow("save") << "Save" << -1 << "c.vx1" << QString();
    }
    void theShowSavedIsTheUsersOwn()
    {
        QFETCH(QString, command);
        QFETCH(int, questionUpAtHandover);
        QFETCH(QString, openAfter);
        QFETCH(QString, said);
        CRig rig;
        CModalDialogs dialogs;
        BVProject& window = *rig.window;
        window.show();
        OpenChangedChase(window);
        const QByteArray expected = WrittenNow(window);
        const QString other = SaveShow("c.vx1");
        const QString chosen = SaveShow("b.vx1");
        const QByteArray chosenBytes = BytesOf(chosen);

        const std::function<void()> handOver = [&] { window.handleMessage(other); };
        for (int question = 0; question <= questionUpAtHandover; ++question)
            dialogs.whileUp.enqueue(question == questionUpAtHandover ? handOver : nullptr);
        if (questionUpAtHandover < 0)
            QTimer::singleShot(0, &window, handOver);
        dialogs.fileNames.enqueue(chosen);
        dialogs.buttons.enqueue(CDialogService::Save);
        if (command == "close")
            QVERIFY(window.close());
        else
            window.Action(command)->trigger();

        QCOMPARE(BytesOf("a.vx1"), expected);
        QCOMPARE(BytesOf(chosen), chosenBytes);
        if (command == "close") {
            QTest::qWait(100);
            QVERIFY(!window.isVisible());
            QVERIFY(window.KeptHandover().isEmpty());
        }
        if (openAfter == "c.vx1")
            QTRY_COMPARE(QFileInfo(window.CurrentFile()).fileName(), openAfter);
        // Nothing waits to replace the user's pick a moment later.
        QTest::qWait(100);
        QVERIFY(window.KeptHandover().isEmpty());
        QCOMPARE(window.IsUntitled(), openAfter.isEmpty());
        if (!openAfter.isEmpty())
            QCOMPARE(QFileInfo(window.CurrentFile()).fileName(), openAfter);
        if (!said.isEmpty()) {
            QCOMPARE(window.statusBar()->currentMessage(), said);
            QVERIFY(window.statusBar()->isVisible());
        }
        // One question, about the user's show.
        const int asked = command == "Save" ? 0 : 1;
        QCOMPARE(dialogs.messages.size(), asked);
        QCOMPARE(BytesOf("a.vx1"), expected);
    }

    // An Open the user gives up, in its file dialog or in its question, leaves the file handed
    // over meanwhile waiting: it is taken once the window is at rest, with its own question.
    // A file that does not open leaves it waiting too.
    void anOpenGivenUpLeavesTheFileKept_data()
    {
        QTest::addColumn<int>("questionUpAtHandover");
        QTest::addColumn<QString>("picked"); // empty: the file dialog's Cancel
        QTest::addColumn<int>("answer"); // to Open's question
        QTest::newRow("file dialog cancelled") << 0 << QString() << -1;
        QTest::newRow("question cancelled") << 1 << "b.vx1" << int(CDialogService::Cancel);
        QTest::newRow("not a show") << 1 << "broken.vx1" << int(CDialogService::Discard);
    }
    void anOpenGivenUpLeavesTheFileKept()
    {
        QFETCH(int, questionUpAtHandover);
        QFETCH(QString, picked);
        QFETCH(int, answer);
        CRig rig;
        CModalDialogs dialogs;
        BVProject& window = *rig.window;
        window.show();
        OpenChangedChase(window);
        const QString other = SaveShow("c.vx1");
        SaveShow("b.vx1");
        QFile broken("broken.vx1");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a show");
        broken.close();

        const std::function<void()> handOver = [&] { window.handleMessage(other); };
        for (int question = 0; question <= questionUpAtHandover; ++question)
            dialogs.whileUp.enqueue(question == questionUpAtHandover ? handOver : nullptr);
        dialogs.fileNames.enqueue(
            picked.isEmpty() ? QString() : QFileInfo(picked).absoluteFilePath());
        if (answer >= 0)
            dialogs.buttons.enqueue(CDialogService::Button(answer));
        dialogs.buttons.enqueue(CDialogService::Discard); // to the handover's own question
        window.Action("Open")->trigger();

        QTRY_COMPARE(window.CurrentFile(), other);
        QVERIFY(window.KeptHandover().isEmpty());
        QVERIFY2(dialogs.messages.last().contains(
                     "c.vx1 has been handed over to open in place of a.vx1."),
            qPrintable(dialogs.messages.join('\n')));
    }

    // A close that the window system delivers while a save paints its splash does not end the
    // program under the save, nor ask anything there: the save goes on, and the window stays.
    void aCloseDuringASaveIsRefused()
    {
        CRig rig;
        CModalDialogs dialogs;
        BVProject& window = *rig.window;
        window.show();
        OpenChangedChase(window);
        const QByteArray expected = WrittenNow(window);
        bool tried = false, closed = true;
        QTimer::singleShot(0, &window, [&] {
            tried = true;
            closed = window.close();
        });
        QVERIFY(window.Save());
        QVERIFY(tried);
        QVERIFY(!closed);
        QVERIFY(window.isVisible());
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(BytesOf("a.vx1"), expected);
    }

    // A quit the user confirmed ends the program: a file handed over before or while it is
    // asked is not opened after, and the question is asked once. A file kept when the user
    // quits is named in the question, which is asked even for a show without changes.
    void aQuitEndsWithOneQuestion_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("keptBefore"); // by an open effect editor, else handed over
                                              // while the question is up
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("arrives in the question, discard")
            << true << false << int(CDialogService::Discard) << true;
        QTest::newRow("kept, changed, discard")
            << true << true << int(CDialogService::Discard) << true;
        QTest::newRow("kept, unchanged, quit") << false << true << int(CDialogService::Yes) << true;
        QTest::newRow("kept, unchanged, stay") << false << true << int(CDialogService::No) << false;
    }
    void aQuitEndsWithOneQuestion()
    {
        QFETCH(bool, modified);
        QFETCH(bool, keptBefore);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        CRig rig;
        CModalDialogs dialogs;
        BVProject& window = *rig.window;
        window.show();
        OpenChangedChase(window);
        if (!modified)
            QVERIFY(window.Save());
        const QString other = SaveShow("c.vx1");
        if (keptBefore) {
            QVERIFY(OpenSequencer(window));
            window.handleMessage(other);
            QCOMPARE(window.KeptHandover(), other);
        } else {
            dialogs.whileUp.enqueue([&] { window.handleMessage(other); });
        }
        dialogs.buttons.enqueue(CDialogService::Button(answer));

        QCOMPARE(window.close(), closed);
        QCOMPARE(dialogs.messages.size(), 1);
        if (keptBefore)
            QVERIFY2(dialogs.messages[0].contains("c.vx1 has been handed over and is not open yet"),
                qPrintable(dialogs.messages[0]));
        QTest::qWait(100);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(window.isVisible(), !closed);
        QCOMPARE(QFileInfo(window.CurrentFile()).fileName(), QStringLiteral("a.vx1"));
        QCOMPARE(window.KeptHandover(), closed ? QString() : other);
    }

    // A file kept for an open editor says so at once, and the question asked when the editor
    // closes names the file waiting and the show whose changes it is about.
    void aKeptFileSaysWhyItWaits()
    {
        CRig rig;
        CModalDialogs dialogs;
        BVProject& window = *rig.window;
        window.show();
        OpenChangedChase(window);
        QVERIFY(OpenSequencer(window));
        const QString other = SaveShow("c.vx1");
        rig.clock.Advance(2000); // the start's "No connected Device." is over
        rig.Tick();

        window.handleMessage(other);
        QCoreApplication::processEvents();
        QCOMPARE(window.statusBar()->currentMessage(),
            QStringLiteral("c.vx1 opens when the effect editor is closed."));
        QVERIFY(window.statusBar()->isVisible());
        QVERIFY(dialogs.messages.isEmpty());

        dialogs.buttons.enqueue(CDialogService::Discard);
        window.EffectsWindow()->OnCancel();
        QTRY_COMPARE(window.CurrentFile(), other);
        QCOMPARE(dialogs.messages,
            QStringList { QStringLiteral("Brivane|c.vx1 has been handed over to open in place of "
                                         "a.vx1.\n\n%1 %2")
                              .arg(UiText(Txt::ProjectModified), UiText(Txt::SaveChanges)) });
        QVERIFY(window.statusBar()->currentMessage().isEmpty());
        QVERIFY(window.statusBar()->isHidden());
    }

    // The status bar is there while it has something to say. A report held for a while (the
    // start's, or a file passed over) gives way to a file kept while a dialog is up; once that
    // file is taken, the held report is said again for what is left of its time, and after it
    // the bar is empty and hidden, the panes getting its room back.
    void theStatusBarShowsWhileAReportStands_data()
    {
        QTest::addColumn<bool>("passedOver"); // else the start's report
        QTest::addColumn<QString>("held");
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<bool>("overAtTake"); // its time is over when the file is taken
        const QString start = QStringLiteral("No connected Device.");
        const QString passed = QStringLiteral("c.vx1 was not opened: you opened b.vx1.");
        QTest::newRow("the start's report") << false << start << 2000 << false;
        QTest::newRow("the start's report, over") << false << start << 2000 << true;
        QTest::newRow("a file passed over") << true << passed << 10000 << false;
        QTest::newRow("a file passed over, over") << true << passed << 10000 << true;
    }
    void theStatusBarShowsWhileAReportStands()
    {
        QFETCH(bool, passedOver);
        QFETCH(QString, held);
        QFETCH(int, heldMs);
        QFETCH(bool, overAtTake);
        CRig rig;
        CModalDialogs dialogs;
        BVProject& window = *rig.window;
        window.show();
        QStatusBar* bar = window.statusBar();
        const QString passed = SaveShow("c.vx1");
        const QString taken = SaveShow("d.vx1");
        if (passedOver) {
            dialogs.whileUp.enqueue([&] { window.handleMessage(passed); });
            dialogs.fileNames.enqueue(SaveShow("b.vx1"));
            window.Action("Open")->trigger();
        }
        QCOMPARE(bar->currentMessage(), held);
        QVERIFY(bar->isVisible());

        QString inDialog;
        bool shownInDialog = false;
        dialogs.whileUp.enqueue([&] {
            window.handleMessage(taken);
            inDialog = bar->currentMessage();
            shownInDialog = bar->isVisible();
        });
        dialogs.fileNames.enqueue(QString()); // the file dialog is cancelled
        window.Action("Open")->trigger();
        // The file is taken from the event loop, once the command has returned.
        if (overAtTake)
            rig.clock.Advance(heldMs);
        QCOMPARE(inDialog, QStringLiteral("d.vx1 opens when the dialog is closed."));
        QVERIFY(shownInDialog);
        QTRY_COMPARE(window.CurrentFile(), taken);
        QCOMPARE(bar->currentMessage(), overAtTake ? QString() : held);
        QCOMPARE(bar->isHidden(), overAtTake);

        rig.clock.Advance(heldMs);
        rig.Tick();
        QCOMPARE(bar->currentMessage(), QString());
        QVERIFY(bar->isHidden());
    }

    // Moving over the File menu's entries sends each entry's status tip to the window. A tip
    // is read while the pointer rests on its entry and the report that stands comes back after
    // it; an entry without a tip leaves the report in sight. The bar is never up and empty.
    void aStatusTipLeavesTheReportStanding_data()
    {
        QTest::addColumn<QString>("report"); // what stands as the menu opens, empty: nothing
        QTest::addColumn<QString>("tip"); // the Open entry's
        const QString passed = QStringLiteral("c.vx1 was not opened: you opened b.vx1.");
        const QString tip = QStringLiteral("Opens a show from a file.");
        QTest::newRow("a report, entries without tips") << passed << QString();
        QTest::newRow("a report, an entry with a tip") << passed << tip;
        QTest::newRow("no report, entries without tips") << QString() << QString();
        QTest::newRow("no report, an entry with a tip") << QString() << tip;
    }
    void aStatusTipLeavesTheReportStanding()
    {
        QFETCH(QString, report);
        QFETCH(QString, tip);
        CRig rig;
        CModalDialogs dialogs;
        BVProject& window = *rig.window;
        window.show();
        QStatusBar* bar = window.statusBar();
        // The start's own report has had its time.
        rig.clock.Advance(2000);
        rig.Tick();
        if (!report.isEmpty()) {
            const QString passed = SaveShow("c.vx1");
            dialogs.whileUp.enqueue([&] { window.handleMessage(passed); });
            dialogs.fileNames.enqueue(SaveShow("b.vx1"));
            window.Action("Open")->trigger();
        }
        QCOMPARE(bar->currentMessage(), report);
        QCOMPARE(bar->isVisible(), !report.isEmpty());

        QAction* open = window.Action("Open");
        open->setStatusTip(tip);
        QAction* fileTitle = window.menuBar()->actions().first();
        QMenu* file = fileTitle->menu();
        window.menuBar()->setActiveAction(fileTitle);
        QTRY_VERIFY(file->isVisible());
        for (QAction* entry : file->actions()) {
            if (entry->isSeparator())
                continue;
            file->setActiveAction(entry);
            const QString shown = entry == open && !tip.isEmpty() ? tip : report;
            QVERIFY2(bar->currentMessage() == shown, qPrintable(entry->objectName()));
            QVERIFY2(bar->isVisible() == !shown.isEmpty(), qPrintable(entry->objectName()));
        }
        file->setActiveAction(open);
        file->close();
        QTRY_VERIFY(!file->isVisible());
        QCOMPARE(bar->currentMessage(), report);
        QCOMPARE(bar->isVisible(), !report.isEmpty());

        rig.clock.Advance(10000);
        rig.Tick();
        QCOMPARE(bar->currentMessage(), QString());
        QVERIFY(bar->isHidden());
    }

    // A start with something to say (here: a full disk took no starter profile) says it in a
    // box while the window is still being built. A file handed over while that box is up
    // waits for the start to end, then opens, whether the show opens with the window or once
    // it is up.
    void aFileHandedOverDuringTheStartsBoxWaits_data()
    {
        QTest::addColumn<bool>("whenShown");
        QTest::newRow("the show opens with the window") << false;
        QTest::newRow("the show opens once the window is up") << true;
    }
    void aFileHandedOverDuringTheStartsBoxWaits()
    {
        QFETCH(bool, whenShown);
        QVERIFY(QDir(ProfileLibraryFolder() + StarterFolderName).removeRecursively());
        const QString show = SaveShow("c.vx1");
        CModalDialogs dialogs;
        QString shownDuringTheBox;
        dialogs.whileUp.enqueue([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* window = qobject_cast<BVProject*>(widget)) {
                    window->handleMessage(show);
                    shownDuringTheBox = window->CurrentFile();
                }
            }
        });
        std::optional<CRig> rig;
        {
            CDiskLimit disk(CDiskLimit::FullDisk, CDiskLimit::Signal::AsTheProgramSetIt);
            rig.emplace(CRig::Attached({}), QString(),
                whenShown ? BVProject::StartShow::OpenWhenShown : BVProject::StartShow::Open,
                &dialogs);
        }
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages[0].contains("The starter profiles could not be written"),
            qPrintable(dialogs.messages[0]));
        QVERIFY(shownDuringTheBox.isEmpty());
        BVProject& window = *rig->window;
        QTRY_COMPARE(window.CurrentFile(), show);
        QVERIFY(window.KeptHandover().isEmpty());
        QCOMPARE(dialogs.messages.size(), 1);
    }

    // What the window says of a file handed over is in the user's language: why the file
    // waits, why it was not opened, and the question of a quit that leaves it unopened.
    void aHandoverSpeaksTheUsersLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("when"); // "editing", "playing" or "quitting"
        QTest::addColumn<QString>("said"); // by the status bar while editing, else by a box
        QTest::newRow("editing, German")
            << int(LangGerman) << "editing"
            << "c.vx1 wird geöffnet, sobald der Effekteditor geschlossen ist.";
        QTest::newRow("playing, German")
            << int(LangGerman) << "playing"
            << "Brivane|c.vx1 wurde nicht geöffnet: Die Show läuft. Halten Sie sie an und öffnen "
               "Sie die Datei dann erneut.";
        QTest::newRow("quitting, German")
            << int(LangGerman) << "quitting"
            << "Brivane|c.vx1 wurde übergeben und ist noch nicht geöffnet: Es wird nicht "
               "geöffnet.\n\nTrotzdem beenden?";
        QTest::newRow("editing, Japanese") << int(LangJapanese) << "editing"
                                           << "c.vx1 はエフェクトエディターが閉じると開きます。";
        QTest::newRow("playing, Japanese")
            << int(LangJapanese) << "playing"
            << "Brivane|c.vx1 "
               "は開かれませんでした：ショーが再生中です。再生を停止してから、もう一度"
               "ファイルを開いてください。";
        QTest::newRow("quitting, Japanese")
            << int(LangJapanese) << "quitting"
            << "Brivane|c.vx1 は渡されましたが、まだ開いていません：このファイルは開かれません。"
               "\n\nそれでも終了しますか？";
    }
    void aHandoverSpeaksTheUsersLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, when);
        QFETCH(QString, said);
        CRig rig;
        CModalDialogs dialogs;
        BVProject& window = *rig.window;
        window.show();
        const QString other = SaveShow("c.vx1");
        rig.clock.Advance(2000); // the start's "No connected Device." is over
        rig.Tick();
        if (when == "playing") {
            QVERIFY(window.openFile(SaveShow("a.vx1")));
            CProjectDoc& doc = *window.Document();
            doc.SetCurrentItem(doc.scenes().first());
            QVERIFY(doc.Player().StartScene(false, false));
        } else {
            OpenChangedChase(window);
            QVERIFY(window.Save());
            QVERIFY(OpenSequencer(window));
        }
        dialogs.buttons.enqueue(CDialogService::No); // to the quit's question
        SetLanguage(language); // in place of the settings' language, which the window took
        window.handleMessage(other);
        QCoreApplication::processEvents();
        const bool closed = when == "quitting" && window.close();
        const QString shown
            = when == "editing" ? window.statusBar()->currentMessage() : dialogs.messages.value(0);
        SetLanguage(LangEnglish);
        QCOMPARE(shown, said);
        QCOMPARE(dialogs.messages.size(), when == "editing" ? 0 : 1);
        QVERIFY(!closed);
    }

    // A pop-up menu's caller may hold records of the show until the menu returns: a file
    // handed over while one is open waits for it to close.
    void aHandoverWaitsForAnOpenMenu()
    {
        CRig rig;
        BVProject& window = *rig.window;
        window.show();
        QVERIFY(window.openFile(SaveChaseShow("a.vx1", {})));
        const QString open = window.CurrentFile();
        const QString other = SaveShow("c.vx1");
        QMenu menu(&window);
        menu.addAction(QStringLiteral("Entry"));
        menu.popup(window.mapToGlobal(QPoint(20, 20)));
        QTRY_COMPARE(QApplication::activePopupWidget(), &menu);

        window.handleMessage(other);
        QTest::qWait(50);
        QCOMPARE(window.CurrentFile(), open);
        QCOMPARE(window.statusBar()->currentMessage(),
            QStringLiteral("c.vx1 opens when the menu is closed."));
        menu.close();
        QTRY_COMPARE(window.CurrentFile(), other);
    }

    // With the live board up (and on top), a refused handover is said in a box above the
    // board, naming the file and why; once the box is answered the board takes clicks again.
    void aMessageShowsAboveTheLiveBoard()
    {
        CRig rig;
        CWidgetDialogs real;
        SetDialogService(&real);
        BVProject& window = *rig.window;
        window.SetLiveBoardMaker([&window] { return std::make_unique<CLiveBoardWnd>(window); });
        window.show();
        QVERIFY(window.openFile(SaveChaseShow("a.vx1", {})));
        window.Settings().liveAlwaysOnTop = true;
        window.Live();
        QVERIFY(window.IsLiveUp());
        QWidget* board = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            board = qobject_cast<CLiveBoardWnd*>(top) ? top : board;
        QVERIFY(board && board->isVisible() && !window.isVisible());
        QVERIFY(board->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        QString text;
        QWidget* over = nullptr;
        bool shown = false, onTop = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            over = box->parentWidget();
            shown = box->isVisible();
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box->button(QMessageBox::Ok)->click();
        });
        answer.start(10);
        window.handleMessage(SaveShow("c.vx1"));
        answer.stop();
        SetDialogService(&rig.dialogs);

        QCOMPARE(over, board);
        QVERIFY(shown);
        QVERIFY(onTop);
        QCOMPARE(text,
            QStringLiteral(
                "c.vx1 was not opened: the live board is up. Leave it, then open the file again."));
        QTest::mouseClick(BoardButton(*board, UiText(Txt::ExitLiveBoard)), Qt::LeftButton);
        QVERIFY(!window.IsLiveUp());
    }
};

BV_TEST_MAIN(TestHandover)
#include "tst_handover.moc"
