// A file handed over by a later copy of the program is taken only when the window is at rest.
// The questions here stay up with an event loop of their own, as the real ones do, and the
// file arrives while they are up: the show the user asked to save is the one written, a quit
// the user confirmed ends the program, and the user hears at once why a file waits. While the
// live board is up, what the program says shows above the board.

#include "app/livewindows.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "common/bvtest.h"
#include "common/modaldialogs.h"
#include "controls/widgetdialogs.h"
#include "mainwindowrig.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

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
    // written is the user's show, byte for byte; c.vx1 opens after the command, or not at all
    // when the command was the end of the program. A plain Save is the same: the file arrives
    // while the save paints its splash.
    void theShowSavedIsTheUsersOwn_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("questionUpAtHandover"); // -1: during the save itself
        QTest::addColumn<QString>("openAfter");
        QTest::newRow("close") << "close" << 0 << "a.vx1";
        QTest::newRow("new") << "New" << 0 << "c.vx1";
        QTest::newRow("open, in the file dialog") << "Open" << 0 << "c.vx1";
        QTest::newRow("open, in the question") << "Open" << 1 << "c.vx1";
        QTest::newRow("save") << "Save" << -1 << "c.vx1";
    }
    void theShowSavedIsTheUsersOwn()
    {
        QFETCH(QString, command);
        QFETCH(int, questionUpAtHandover);
        QFETCH(QString, openAfter);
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
        QTRY_COMPARE(QFileInfo(window.CurrentFile()).fileName(), openAfter);
        QVERIFY(window.KeptHandover().isEmpty());
        // One question, about the user's show: the one handed over opens unchanged.
        const int asked = command == "Save" ? 0 : 1;
        QCOMPARE(dialogs.messages.size(), asked);
        QCOMPARE(BytesOf("a.vx1"), expected);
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
