// The scene key dialog on its own: what it shows of a scene's stored key and trigger, key
// capture, MIDI learn and what OK writes (or refuses), and Cancel.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "core/scene.h"
#include "shows/scenekeydlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace {

// The dialog's numbers as one line: type, then channel/value/min/max (the shown entry, "-"
// for none, "x" when the list is disabled), then the auto-release box ("A", "a" unchecked,
// "x" disabled).
QString Shown(const CSceneKeyDlg& dialog)
{
    // A list that is both disabled and empty gives "x-". One that is disabled but still holds an
    // entry gives something like "x5", so a leftover selection fails the comparison.
    const auto list = [](const QComboBox* box) {
        const QString entry = box->currentIndex() < 0 ? "-" : box->currentText();
        return box->isEnabled() ? entry : "x" + entry;
    };
    const QCheckBox* release = dialog.AutoRelease();
    // "xA" stands for a box that is disabled yet still checked. No row expects it, so a check mark
    // left behind by a type switch is caught.
    const QString box = !release->isEnabled() ? (release->isChecked() ? "xA" : "x")
                                              : (release->isChecked() ? "A" : "a");
    return QStringList { QString::number(dialog.WorkingType()), list(dialog.ChannelList()),
        list(dialog.ValueList()), list(dialog.MinList()), list(dialog.MaxList()), box }
        .join(' ');
}

// A click on the radio button's mark.
void ClickRadio(QRadioButton* button)
{
    // Qt accepts a click on a radio button within its mark and label, so the centre of a button
    // stretched wider than its text could miss. Six pixels from the left edge at half height lands
    // on the mark.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void StoreTrigger(CScene& scene, int kind, int channel, int number, int min, int max)
{
    // The numbers are narrowed to bytes: 200 and 255 pass unchanged, while 256 would wrap to 0.
    // For a note, min is not a range limit but the auto-release flag, as in 1, 3, 60, 1, 0.
    scene.SetMidiTrigger(kind, { quint8(channel), quint8(number), quint8(min), quint8(max) });
}

}

// Each test makes its own scene and dialog, so the tests can run in any order. The dialog keeps
// its choices to itself until OnOk, which is why the tests look at the dialog and the scene
// separately.
class TestKeyDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetResourcePrefix(":/BVProject/Resources/");
        // The refusal test compares the warning's English text, so the language is set once before
        // the tests run.
        SetLanguage(LangEnglish);
    }

    void opensOnTheStoredKeyAndTrigger_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<int>>("trigger"); // kind, channel, number, min, max
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("shown");
        QTest::newRow("F5 and a note with auto release")
            << "F5" << QList<int> { 1, 3, 60, 1, 0 } << "F5"
            << "1 3 60 x- x- A";
        QTest::newRow("a controller range") << "" << QList<int> { 2, 15, 7, 10, 100 } << ""
                                            << "2 15 7 10 100 x";
        QTest::newRow("a program change") << "0" << QList<int> { 3, 0, 5, 0, 0 } << "0"
                                          << "3 0 5 x- x- x";
        QTest::newRow("nothing") << "" << QList<int> { 0, 0, 0, 0, 0 } << ""
                                 << "0 x- x- x- x- x";
        // Kind 7 falls back to type 0 with the lists and the box disabled, whatever the other
        // numbers say. The key is independent of that and still shows as Z.
        QTest::newRow("a kind from no version of the file")
            << "Z" << QList<int> { 7, 2, 3, 4, 5 } << "Z"
            << "0 x- x- x- x- x";
        // Channel 200 shows as 15, and 255, 130 and 140 show as 127, rather than leaving the lists
        // without a selection.
        QTest::newRow("numbers beyond the lists show their last entries")
            << "" << QList<int> { 2, 200, 255, 130, 140 } << ""
            << "2 15 127 127 127 x";
    }

    void opensOnTheStoredKeyAndTrigger()
    {
        QFETCH(QString, key);
        QFETCH(QList<int>, trigger);
        QFETCH(QString, shortcut);
        QFETCH(QString, shown);
        CScene scene("S", false);
        scene.SetShortcut(key);
        StoreTrigger(scene, trigger[0], trigger[1], trigger[2], trigger[3], trigger[4]);
        CSceneKeyDlg dialog(&scene);
        QCOMPARE(dialog.ShortcutList()->currentText(), shortcut);
        // The same count is expected for every row, so a stored key has to pick an existing entry
        // and not add one.
        QCOMPARE(dialog.ShortcutList()->count(), 49);
        QCOMPARE(Shown(dialog), shown);
        // For the unknown kind this is the button of type 0, so the radio buttons must follow the
        // fallback too.
        QVERIFY(dialog.TypeButton(dialog.WorkingType())->isChecked());
        QVERIFY(dialog.width() >= 400 && dialog.height() >= 230);
        // Equal minimum and maximum sizes mean the user can't resize the dialog.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    }

    void aKeyPressedSelectsItsShortcut_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("letter") << int(Qt::Key_B) << "B";
        QTest::newRow("function key") << int(Qt::Key_F12) << "F12";
        QTest::newRow("digit") << int(Qt::Key_7) << "7";
        // Escape and Return would normally close a QDialog. Here they count as keys without a
        // shortcut and clear the selection.
        QTest::newRow("escape") << int(Qt::Key_Escape) << "";
        QTest::newRow("shift alone") << int(Qt::Key_Shift) << "";
        QTest::newRow("return") << int(Qt::Key_Return) << "";
    }

    void aKeyPressedSelectsItsShortcut()
    {
        QFETCH(int, key);
        QFETCH(QString, shortcut);
        CScene scene("S", false);
        // Starting from K makes the rows with an empty result meaningful: the key press must clear
        // the selection, not just leave it alone.
        scene.SetShortcut("K");
        CSceneKeyDlg dialog(&scene);
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key(key));
        QCOMPARE(dialog.ShortcutList()->currentText(), shortcut);
        // No key confirms or cancels the dialog.
        QVERIFY(dialog.isVisible());
        // QDialog::Rejected is also 0, so this rules out an accept; the visibility check above is
        // what rules out a cancel.
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(scene.ShortcutText(), "K");
        dialog.OnOk();
        QCOMPARE(scene.ShortcutText(), shortcut);
        QCOMPARE(scene.ShortcutIndex() >= 0, !shortcut.isEmpty());
    }

    void switchingTheTypeShowsTheStoredNumbers()
    {
        CScene scene("S", false);
        StoreTrigger(scene, 2, 4, 20, 30, 90);
        CSceneKeyDlg dialog(&scene);
        dialog.show();
        // This choice is never confirmed. The switches below must show the stored 20 again, not
        // 99.
        dialog.ValueList()->setCurrentIndex(99);
        ClickRadio(dialog.TypeButton(1));
        // The box is checked because the stored min, 30, is read as the note's auto-release flag,
        // and it isn't zero.
        QCOMPARE(Shown(dialog), "1 4 20 x- x- A");
        ClickRadio(dialog.TypeButton(2));
        // Passing through the note type has not damaged the range: 30 and 90 come back.
        QCOMPARE(Shown(dialog), "2 4 20 30 90 x");
        ClickRadio(dialog.TypeButton(0));
        QCOMPARE(Shown(dialog), "0 x- x- x- x- x");
    }

    void learningTakesTheTypeChannelAndNumber_data()
    {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QList<int>>("message"); // type, channel, number, value
        QTest::addColumn<QString>("shown");
        QTest::newRow("a note") << QList<int> { 0, 0, 0, 0, 0 } << QList<int> { 1, 9, 64, 1 }
                                << "1 9 64 x- x- a";
        // The message value 0 marks the note-off. The auto-release box stays checked because the
        // stored trigger was a note with its flag at 1.
        QTest::newRow("a note-off teaches the same note")
            << QList<int> { 1, 0, 0, 1, 0 } << QList<int> { 1, 2, 61, 0 } << "1 2 61 x- x- A";
        // A range learned over a note starts whole, not from the note's auto-release byte.
        QTest::newRow("a controller over a note")
            << QList<int> { 1, 3, 60, 1, 0 } << QList<int> { 2, 5, 7, 99 } << "2 5 7 0 127 x";
        QTest::newRow("a controller over a range keeps the range")
            << QList<int> { 2, 3, 60, 20, 40 } << QList<int> { 2, 5, 7, 99 } << "2 5 7 20 40 x";
        // A program change carries no value, hence the -1, and the old range 20 to 40 is no longer
        // shown.
        QTest::newRow("a program change")
            << QList<int> { 2, 3, 60, 20, 40 } << QList<int> { 3, 0, 5, -1 } << "3 0 5 x- x- x";
    }

    void learningTakesTheTypeChannelAndNumber()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, message);
        QFETCH(QString, shown);
        CScene scene("S", false);
        StoreTrigger(scene, stored[0], stored[1], stored[2], stored[3], stored[4]);
        CSceneKeyDlg dialog(&scene);
        dialog.SetMidiTrigger(message[0], message[1], message[2], message[3]);
        QCOMPARE(Shown(dialog), shown);
        QVERIFY(dialog.TypeButton(message[0])->isChecked());
    }

    void okWritesTheTrigger_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("lists"); // channel, value, min, max
        QTest::addColumn<bool>("release");
        QTest::addColumn<QString>("stored"); // the trigger as the file keeps it
        QTest::addColumn<QString>("text");
        // The 9s are meant for the min and max lists, which are disabled for this type, so zeros
        // are stored in their place.
        QTest::newRow("program change 5") << 3 << QList<int> { 0, 5, 9, 9 } << false << "3|0|5|0|0"
                                          << "P5";
        QTest::newRow("note without auto release")
            << 1 << QList<int> { 3, 60, 9, 9 } << false << "1|3|60|0|0"
            << "N60";
        QTest::newRow("note with auto release")
            << 1 << QList<int> { 3, 60, 9, 9 } << true << "1|3|60|1|0"
            << "N60";
        // Min equal to max is a valid range of one value, the boundary of the refusal tested
        // below.
        QTest::newRow("controller range")
            << 2 << QList<int> { 15, 7, 20, 20 } << false << "2|15|7|20|20"
            << "C7";
        QTest::newRow("none") << 0 << QList<int> { 4, 4, 4, 4 } << true << ""
                              << "";
    }

    void okWritesTheTrigger()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, lists);
        QFETCH(bool, release);
        QFETCH(QString, stored);
        QFETCH(QString, text);
        CScene scene("S", false);
        // The scene starts with a controller trigger full of ones, so any number OK fails to
        // overwrite shows up in the stored string.
        StoreTrigger(scene, 2, 1, 1, 1, 1);
        CSceneKeyDlg dialog(&scene);
        dialog.show();
        // The type has to be chosen first, since it decides which lists are enabled and can be set
        // below.
        ClickRadio(dialog.TypeButton(type));
        const QList<QComboBox*> boxes
            = { dialog.ChannelList(), dialog.ValueList(), dialog.MinList(), dialog.MaxList() };
        for (int i = 0; i < boxes.size(); ++i) {
            if (boxes[i]->isEnabled())
                boxes[i]->setCurrentIndex(lists[i]);
        }
        if (dialog.AutoRelease()->isEnabled())
            dialog.AutoRelease()->setChecked(release);
        dialog.OnOk();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(scene.MidiTriggerString(), stored);
        QCOMPARE(scene.MidiText(), text);
    }

    // A range that ends below its start is not stored: the user is told, the dialog stays
    // open and the scene keeps its key and trigger until the range is put right.
    void anEmptyRangeIsRefusedWithAWarning()
    {
        CScriptedDialogs dialogs;
        CScene scene("S", false);
        scene.SetShortcut("F5");
        StoreTrigger(scene, 1, 3, 60, 1, 0);
        CSceneKeyDlg dialog(&scene);
        dialog.show();
        dialog.SetMidiTrigger(2, 5, 7, 99);
        // Entry 2 is the key "1", as the last comparison shows. Changing the key as well proves
        // that a refused OK writes neither part.
        dialog.ShortcutList()->setCurrentIndex(2);
        // Learning over a note has set the range to 0 to 127; these two lines turn it into 100 to
        // 20.
        dialog.MinList()->setCurrentIndex(100);
        dialog.MaxList()->setCurrentIndex(20);
        dialog.OnOk();
        QCOMPARE(dialogs.messages, QStringList { "Warning|Min > Max" });
        QVERIFY(dialog.isVisible());
        QCOMPARE(scene.MidiTriggerString(), "1|3|60|1|0");
        QCOMPARE(scene.TriggerText(), "[F5] [N60]");
        // With 100 to 127 the same open dialog can be confirmed, and the key chosen before the
        // refusal is stored along with the trigger.
        dialog.MaxList()->setCurrentIndex(127);
        dialog.OnOk();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(scene.MidiTriggerString(), "2|5|7|100|127");
        QCOMPARE(scene.TriggerText(), "[1] [C7]");
    }

    void cancelAfterLearningChangesNothing()
    {
        CScene scene("S", false);
        scene.SetShortcut("A");
        StoreTrigger(scene, 1, 3, 60, 1, 0);
        CSceneKeyDlg dialog(&scene);
        dialog.show();
        dialog.SetMidiTrigger(2, 5, 7, 99);
        // By now both the key and the trigger differ from the scene's, so the checks after the
        // cancel cover both.
        QTest::keyClick(&dialog, Qt::Key_Q);
        dialog.reject();
        QCOMPARE(scene.MidiTriggerString(), "1|3|60|1|0");
        QCOMPARE(scene.ShortcutText(), "A");
        QCOMPARE(scene.TriggerText(), "[A] [N60]");
    }
};

BV_TEST_MAIN(TestKeyDialog)
#include "tst_keydialog.moc"
