// The channel-edit dialog and its preset rows: tool actions, drops, row drags and row edits.

#include "base/clock.h"
#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "controls/dragpayload.h"
#include "controls/presetslist.h"
#include "profileeditor/editchanneldlg.h"
#include "profileeditor/othertab.h"
#include "profileeditor/profilepresetctrl.h"
#include "profileeditor/profilepresetswnd.h"
#include "profiles/profilechannel.h"

#include <QAction>
#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// A channel of the given type whose presets cover "a-b,c-d,...", named P0, P1, ...
CProfileChannel MakeChannel(const QString& ranges, int type = ChannelDimmer)
{
    // Kind is 0 and nothing is marked default, so tests that need a typed or default preset set
    // that afterwards. The ranges are stored as given, with no check for gaps, overlaps or order,
    // which lets a test start from shared values such as "0-99,99-150".
    CProfileChannel channel;
    channel.SetType(type);
    channel.SetName("Test");
    int n = 0;
    // Empty parts are skipped, so an empty string gives a channel without presets. For
    // "0-99,100-199" the first pass reads section 0 as "0" and section 1 as "99". Numbers must
    // stay within 0 to 255, since the quint8 cast wraps larger ones.
    for (const QString& range : ranges.split(',', Qt::SkipEmptyParts)) {
        auto preset = std::make_unique<CProfilePreset>();
        preset->SetKind(0);
        preset->SetName(QString("P%1").arg(n++));
        preset->SetDmxStart(quint8(range.section('-', 0, 0).toInt()));
        preset->SetDmxEnd(quint8(range.section('-', 1, 1).toInt()));
        // Called only once both ends are set, so the level is worked out for the final range
        // rather than for a half-filled preset.
        preset->DefaultLevel();
        channel.AddPreset(std::move(preset));
    }
    return channel;
}

// Names come in channel order, which is the order of the row indexes. The window shows this order
// from the bottom up: the last name belongs to the topmost row.
QString Names(const CProfileChannel& channel)
{
    QStringList names;
    for (const auto& preset : channel.Presets())
        names << preset->Name();
    return names.join(',');
}

// Joins the ranges in the same "a-b,c-d" form that MakeChannel reads, so the start and the
// expected result of a test can be compared by eye.
QString Ranges(const CProfileChannel& channel)
{
    QStringList ranges;
    for (const auto& preset : channel.Presets())
        ranges << QString("%1-%2").arg(preset->DmxStart()).arg(preset->DmxEnd());
    return ranges.join(',');
}

// Chooses item `row` of the Beam page (row 6 is "Dimmer", row 0 "Shutter open").
void ChooseBeamItem(CEditChannelDlg& dialog, int row)
{
    // Relies on the Beam page being the current one, as it is in a fresh tab. Setting the row from
    // code is not a user's click, so the dialog is then told of the choice directly.
    BVTest::Child<COtherTab>(dialog, "OtherTab")->CurrentList()->setCurrentRow(row);
    dialog.OnSelPresetChanged(true);
}

// Tests that use positions, focus or visibility call this first. Both layouts are activated by
// hand so that the row geometry is final at once, without waiting for the event loop; otherwise
// RowCentre and the drops would work with stale positions.
void Show(CEditChannelDlg& dialog)
{
    dialog.resize(800, 600);
    dialog.show();
    dialog.layout()->activate();
    dialog.PresetsWnd()->layout()->activate();
}

// A tool bar action: "AddPreset", "RemovePreset", "UpdatePreset", "CopyPreset", "PastePreset".
QAction* Action(const CEditChannelDlg& dialog, const char* name)
{
    return BVTest::Child<QAction>(dialog, name);
}

// An edit of a row ("Name", "Start", "Default", "End"), and typing into one as a user does.
QLineEdit* RowEdit(const CProfilePresetsWnd& window, int row, const char* name)
{
    // The search starts at the row and not at the window, because the edits carry the same object
    // names in every row.
    return BVTest::Child<QLineEdit>(*window.Row(row), name);
}

void TypeIn(QLineEdit* edit, const QString& text)
{
    // setText does not emit editingFinished, so the signal is sent by hand; without it the new
    // text would stay in the edit and never be committed.
    edit->setText(text);
    emit edit->editingFinished();
}

QCheckBox* DefaultBox(const CProfilePresetsWnd& window, int row)
{
    return BVTest::Child<QCheckBox>(*window.Row(row), "DefaultPreset");
}

QPoint RowCentre(CProfilePresetsWnd& window, int row)
{
    // Valid only after Show has laid the rows out. The point is passed on as a drop position in
    // the window.
    return window.Row(row)->geometry().center();
}

// A drop as the platform delivers it: the drag enters the window, then drops.
bool Drop(CProfilePresetsWnd& window, QMimeData* mime, const QPoint& at, Qt::KeyboardModifiers keys)
{
    // The mime object is only borrowed by both events; the caller keeps it alive until this
    // returns and deletes it.
    QDragEnterEvent enter(at, Qt::MoveAction, mime, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(&window, &enter);
    // A widget that refuses the drag on entry gets no drop from Qt, so the helper stops here too
    // and reports false.
    if (!enter.isAccepted())
        return false;
    QDropEvent event(at, Qt::MoveAction, mime, Qt::LeftButton, keys);
    // Cleared first, so that a true result can only come from a handler that accepted the drop.
    event.setAccepted(false);
    QCoreApplication::sendEvent(&window, &event);
    return event.isAccepted();
}

BVDrag::CPresetPayload GoboPayload()
{
    BVDrag::CPresetPayload payload;
    // The kind and name differ from anything MakeChannel produces. Where a row is being dragged, a
    // "Gobo0003" in the result would show that the payload was used in place of the dragged row.
    payload.kind = 7;
    payload.name = "Gobo0003";
    payload.icon = "System/Gobos/Gobo0003.png";
    return payload;
}

}

// Each test builds its own dialog on a small channel, drives it through direct calls, widget
// signals or synthetic events, and reads the outcome back from the dialog. Row index and preset
// index are the same number, with row 0 at the bottom of the window, so "above" a row means a
// higher index and a higher DMX range.
class TestEditChannelDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { SetLanguage(LangEnglish); }
    // Runs before every test function and every data row. The same clock is handed over each time
    // and is not set back, so tests may rely only on time advanced after their dialog was built,
    // never on an absolute reading.
    void init() { SetClock(&m_clock); }
    void cleanup() { SetClock(nullptr); }

    void firstTabByChannelType_data();
    void firstTabByChannelType();
    void actionsFollowChoices_data();
    void actionsFollowChoices();
    void addPlacesAboveTheSelectedRow();
    void addScrollsTheNewRowIntoView();
    void updateRetypesTheSelectedRow();
    void removeClearsTheSelection();
    void rowRemoveButtonClearsTheSelection();
    void removeButtonWaitsHalfASecond_data();
    void removeButtonWaitsHalfASecond();
    void copyThenPasteTwice();
    void enterNeitherAcceptsNorRejects();
    void drops_data();
    void drops();
    void cancelledMoveRestoresThePreset();
    void movedRowLandsAtTheDrop();
    void failedMoveRestoresThePreset();
    void copyDragAddsAPlainCopy();
    void valueEditsPushNeighbours();
    void oneDefaultBoxChecked();

private:
    CManualClock m_clock;
};

void TestEditChannelDlg::firstTabByChannelType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("tab");
    // The two wheel types each open their own palette, tab 0 or 1. The other rows show the
    // fallback: a dimmer and even the undefined type 0 open tab 2.
    QTest::newRow("colour wheel") << 5 << 0;
    QTest::newRow("gobo wheel") << 8 << 1;
    QTest::newRow("dimmer") << 7 << 2;
    QTest::newRow("undefined") << 0 << 2;
}

void TestEditChannelDlg::firstTabByChannelType()
{
    QFETCH(int, type);
    QFETCH(int, tab);
    CEditChannelDlg dialog(MakeChannel("0-255", type), nullptr);
    QCOMPARE(BVTest::Child<QTabWidget>(dialog, "PresetTabs")->currentIndex(), tab);
    QCOMPARE(dialog.windowTitle(), QString("Test"));
    QVERIFY(dialog.windowFlags() & Qt::Tool);
}

void TestEditChannelDlg::actionsFollowChoices_data()
{
    QTest::addColumn<bool>("item");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("clipboard");
    // One digit per action, 1 for enabled. "11110" means everything but Paste. Add follows the
    // palette item, Copy follows the row, Remove and Update need both, and Paste depends on the
    // clipboard alone. Row 9 of a two-preset channel counts as no row, so it gives the same
    // "10000" as an item by itself.
    QTest::addColumn<QString>("enabled"); // Add, Remove, Update, Copy, Paste
    QTest::newRow("nothing chosen") << false << -1 << false << "00000";
    QTest::newRow("palette item") << true << -1 << false << "10000";
    QTest::newRow("row") << false << 1 << false << "00010";
    QTest::newRow("item and row") << true << 1 << false << "11110";
    QTest::newRow("row past the end") << true << 9 << false << "10000";
    QTest::newRow("clipboard") << false << -1 << true << "00001";
}

void TestEditChannelDlg::actionsFollowChoices()
{
    QFETCH(bool, item);
    QFETCH(int, row);
    QFETCH(bool, clipboard);
    QFETCH(QString, enabled);
    CEditChannelDlg dialog(MakeChannel("0-99,100-199"), nullptr);
    // The clipboard is filled through a real copy of row 0. The selection is then withdrawn, or
    // Copy would stay enabled and blur the "00001" case.
    if (clipboard) {
        dialog.OnSelPresetCtrlChanged(0);
        dialog.Copy();
        dialog.OnSelPresetCtrlChanged(-1);
    }
    if (item)
        ChooseBeamItem(dialog, 6);
    dialog.OnSelPresetCtrlChanged(row);
    QString state;
    // The order of these names has to match the digits in the "enabled" column.
    for (const char* action :
        { "AddPreset", "RemovePreset", "UpdatePreset", "CopyPreset", "PastePreset" })
        state += Action(dialog, action)->isEnabled() ? '1' : '0';
    QCOMPARE(state, enabled);
}

void TestEditChannelDlg::addPlacesAboveTheSelectedRow()
{
    CEditChannelDlg dialog(MakeChannel("0-99,100-199"), nullptr);
    ChooseBeamItem(dialog, 6); // Dimmer
    // With no row selected the preset goes on top of the list and takes what is left above the
    // last range: P1 ends at 199, so Dimmer gets 200-255. The channel had no default yet, so
    // Dimmer becomes it.
    dialog.Add();
    QCOMPARE(Names(*dialog.Channel()), QString("P0,P1,Dimmer"));
    QCOMPARE(Ranges(*dialog.Channel()), QString("0-99,100-199,200-255"));
    QCOMPARE(dialog.SelectedRow(), 2);
    QVERIFY(dialog.Channel()->Presets()[2]->IsDefault());

    // The first Add left row 2 selected, so row 0 has to be chosen again to test an insertion in
    // the middle.
    dialog.OnSelPresetCtrlChanged(0);
    ChooseBeamItem(dialog, 0); // Shutter open: a second default is not made
    dialog.Add();
    QCOMPARE(Names(*dialog.Channel()), QString("P0,Shutter open,P1,Dimmer"));
    // There is no gap between P0 and P1, so P1 gives up its lower half. The middle of 100-199 is
    // 149: the new preset takes 100-148 and P1 keeps 149-199. P0 and Dimmer are untouched.
    QCOMPARE(Ranges(*dialog.Channel()), QString("0-99,100-148,149-199,200-255"));
    QVERIFY(!dialog.Channel()->Presets()[1]->IsDefault());
    QCOMPARE(dialog.SelectedRow(), 1);
}

void TestEditChannelDlg::addScrollsTheNewRowIntoView()
{
    // Twelve ranges of ten values, 0-9 up to 110-119, give more rows than the area can show while
    // leaving 120-255 free for the new preset.
    QStringList ranges;
    for (int i = 0; i < 12; ++i)
        ranges << QString("%1-%2").arg(i * 10).arg(i * 10 + 9);
    CEditChannelDlg dialog(MakeChannel(ranges.join(',')), nullptr);
    Show(dialog);
    auto* scrollArea = BVTest::Child<QScrollArea>(dialog, "PresetRows");
    // Scrolls down to the lowest rows, so the place where the new row will appear is out of sight
    // before Add runs.
    scrollArea->verticalScrollBar()->setValue(scrollArea->verticalScrollBar()->maximum());
    ChooseBeamItem(dialog, 6);
    dialog.Add(); // on top of the list
    CProfilePresetCtrl* row = dialog.PresetsWnd()->Row(12);
    QVERIFY(row);
    // Mapped to the viewport, whose rectangle is the part really visible. The check asks for the
    // whole row, so one that is cut off at an edge fails.
    const QRect shown(row->mapTo(scrollArea->viewport(), QPoint(0, 0)), row->size());
    QVERIFY(scrollArea->viewport()->rect().contains(shown));
}

void TestEditChannelDlg::updateRetypesTheSelectedRow()
{
    CEditChannelDlg dialog(MakeChannel("0-99,100-199"), nullptr);
    ChooseBeamItem(dialog, 10); // Iris
    dialog.Update(); // no row chosen: nothing
    QCOMPARE(dialog.Channel()->Presets()[1]->Kind(), 0);
    dialog.OnSelPresetCtrlChanged(1);
    dialog.Update();
    const CProfilePreset& preset = *dialog.Channel()->Presets()[1];
    // Only kind and icon come from the palette item. The name and the range belong to the row and
    // survive, so a retype does not disturb the neighbours.
    QCOMPARE(preset.Kind(), 12);
    QCOMPARE(preset.Icon(), QString("System/Presets/Iris/Iris.png"));
    QCOMPARE(preset.Name(), QString("P1"));
    QCOMPARE(Ranges(*dialog.Channel()), QString("0-99,100-199"));
}

void TestEditChannelDlg::removeClearsTheSelection()
{
    CEditChannelDlg dialog(MakeChannel("0-99,100-199,200-255"), nullptr);
    ChooseBeamItem(dialog, 6);
    dialog.OnSelPresetCtrlChanged(2);
    dialog.Remove();
    QCOMPARE(Names(*dialog.Channel()), QString("P0,P1"));
    // The values of the removed preset are not handed to a neighbour: 200-255 simply becomes free.
    QCOMPARE(Ranges(*dialog.Channel()), QString("0-99,100-199"));
    QCOMPARE(dialog.SelectedRow(), -1);
    // The palette item is still chosen, so these two actions can only have gone off because the
    // row selection was cleared.
    QVERIFY(!Action(dialog, "RemovePreset")->isEnabled()
        && !Action(dialog, "UpdatePreset")->isEnabled());
    dialog.Remove(); // nothing selected: nothing removed
    QCOMPARE(dialog.Channel()->Presets().size(), size_t(2));
}

void TestEditChannelDlg::rowRemoveButtonClearsTheSelection()
{
    CEditChannelDlg dialog(MakeChannel("0-99,100-199,200-255"), nullptr);
    dialog.OnSelPresetCtrlChanged(2);
    // More than the half second for which a row's own remove button ignores clicks.
    m_clock.Advance(600);
    BVTest::Child<QToolButton>(*dialog.PresetsWnd()->Row(2), "Remove")->click();
    QCOMPARE(Names(*dialog.Channel()), QString("P0,P1"));
    QCOMPARE(dialog.SelectedRow(), -1);
    // Nothing names the removed row any more.
    dialog.Copy();
    // Copy without a selection stores nothing, so there is nothing to paste either. Had index 2
    // been kept, these calls would have worked on a row that no longer exists.
    dialog.Paste();
    dialog.Remove();
    QCOMPARE(Names(*dialog.Channel()), QString("P0,P1"));
    QVERIFY(!Action(dialog, "CopyPreset")->isEnabled());
}

void TestEditChannelDlg::removeButtonWaitsHalfASecond_data()
{
    QTest::addColumn<int>("waited");
    QTest::addColumn<bool>("removed");
    // The limit itself counts as waited long enough: 499 ms is ignored, 500 ms removes.
    QTest::newRow("at once") << 0 << false;
    QTest::newRow("499 ms") << 499 << false;
    QTest::newRow("500 ms") << 500 << true;
}

void TestEditChannelDlg::removeButtonWaitsHalfASecond()
{
    QFETCH(int, waited);
    QFETCH(bool, removed);
    CEditChannelDlg dialog(MakeChannel("0-99,100-199"), nullptr);
    // The wait is counted from the building of this dialog and not from the start of the clock,
    // which earlier tests have already moved on. That is why the advance comes after the
    // constructor.
    m_clock.Advance(waited);
    BVTest::Child<QToolButton>(*dialog.PresetsWnd()->Row(0), "Remove")->click();
    QCOMPARE(dialog.Channel()->Presets().size(), size_t(removed ? 1 : 2));
}

void TestEditChannelDlg::copyThenPasteTwice()
{
    CProfileChannel channel = MakeChannel("0-99,100-199");
    // A kind that may be the default, and the default mark itself, so the test can show that
    // pasted copies do not take the mark along.
    channel.Presets()[0]->SetKind(4);
    channel.Presets()[0]->SetDefault(true);
    CEditChannelDlg dialog(channel, nullptr);
    QVERIFY(!Action(dialog, "PastePreset")->isEnabled());
    dialog.OnSelPresetCtrlChanged(0);
    dialog.Copy();
    QVERIFY(Action(dialog, "PastePreset")->isEnabled());
    dialog.Paste();
    dialog.Paste();
    QCOMPARE(Names(*dialog.Channel()), QString("P0,P0,P0,P1"));
    QCOMPARE(dialog.SelectedRow(), 2); // the last pasted row
    // The first paste goes above row 0 and splits P1's 100-199 into 100-148 and 149-199. It
    // selects the pasted row 1, so the second paste goes above that and splits 149-199 at its
    // middle, 174, into 149-173 and 174-199.
    QCOMPARE(Ranges(*dialog.Channel()), QString("0-99,100-148,149-173,174-199"));
    int defaults = 0;
    for (const auto& preset : dialog.Channel()->Presets())
        defaults += preset->IsDefault();
    // Exactly one default is left, and the next check makes sure that it is the original and not a
    // copy.
    QCOMPARE(defaults, 1);
    QVERIFY(dialog.Channel()->Presets()[0]->IsDefault());
    QCOMPARE(dialog.PresetsWnd()->RowCount(), 4);
}

void TestEditChannelDlg::enterNeitherAcceptsNorRejects()
{
    CEditChannelDlg dialog(MakeChannel("0-99,100-199"), nullptr);
    Show(dialog);
    QLineEdit* edit = RowEdit(*dialog.PresetsWnd(), 0, "Name");
    edit->setFocus();
    // The line edit lets Return through to its parents, so the key reaches the dialog, where
    // QDialog would normally press a default button. The second key goes to the dialog directly.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    QVERIFY(dialog.isVisible());
    // Zero is also the result of a rejected dialog, so this check only rules out an accept; the
    // visibility check above it rules out both.
    QCOMPARE(dialog.result(), 0);
}

void TestEditChannelDlg::drops_data()
{
    QTest::addColumn<QString>("where"); // "row N", or "top" above every row
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("kinds");
    QTest::newRow("on a row inserts above it") << "row 0" << false << false << "P0,Gobo0003,P1"
                                               << "0,7,0";
    QTest::newRow("above all appends") << "top" << false << false << "P0,P1,Gobo0003"
                                       << "0,0,7";
    QTest::newRow("Ctrl on a row retypes it") << "row 1" << true << false << "P0,P1"
                                              << "0,7";
    QTest::newRow("Ctrl above all changes nothing") << "top" << true << false << "P0,P1"
                                                    << "0,0";
    QTest::newRow("damaged payload ignored") << "row 0" << false << true << "P0,P1"
                                             << "0,0";
}

void TestEditChannelDlg::drops()
{
    QFETCH(QString, where);
    QFETCH(bool, ctrl);
    QFETCH(bool, damaged);
    QFETCH(QString, names);
    QFETCH(QString, kinds);
    CEditChannelDlg dialog(MakeChannel("0-99,100-199"), nullptr);
    Show(dialog);
    CProfilePresetsWnd& window = *dialog.PresetsWnd();
    // "top" is a point one pixel below the window's upper edge, above the first row. For "row 1"
    // the text after the first four characters gives the index 1.
    const QPoint at = where == "top" ? QPoint(10, 1) : RowCentre(window, where.mid(4).toInt());
    std::unique_ptr<QMimeData> mime(BVDrag::MakePresetMime(GoboPayload()));
    // The format is still offered but its data ends after nine bytes, so the payload cannot be
    // read in full and the drag has to be refused.
    if (damaged)
        mime->setData(BVDrag::PresetFormat, mime->data(BVDrag::PresetFormat).left(9));
    // Only the damaged payload is refused. A Ctrl drop above all rows is accepted as a drop even
    // though it has no row to retype and changes nothing.
    QCOMPARE(Drop(window, mime.get(), at, ctrl ? Qt::ControlModifier : Qt::NoModifier), !damaged);
    QCOMPARE(Names(*dialog.Channel()), names);
    QStringList kindList;
    for (const auto& preset : dialog.Channel()->Presets())
        kindList << QString::number(preset->Kind());
    QCOMPARE(kindList.join(','), kinds);
    QCOMPARE(window.RowCount(), int(dialog.Channel()->Presets().size()));
    // The mark must be gone however the drag ended, also when it was refused on entry.
    QVERIFY(window.DropIndicator().isNull());
}

void TestEditChannelDlg::cancelledMoveRestoresThePreset()
{
    // Ranges that share a value: putting the middle one back through the insertion rules
    // would split a neighbour.
    CEditChannelDlg dialog(MakeChannel("0-99,99-150,150-255"), nullptr);
    Show(dialog);
    // With false the drag is a move, which takes the preset out of the channel at once and not
    // only at the drop.
    dialog.PresetsWnd()->BeginRowDrag(1, false);
    QCOMPARE(Names(*dialog.Channel()), QString("P0,P2"));
    dialog.PresetsWnd()->EndRowDrag(); // the drag ended outside the window
    QCOMPARE(Names(*dialog.Channel()), QString("P0,P1,P2"));
    // The old ranges come back to the value, including the shared 99 and 150, so the restore
    // returns the preset to its old index without fitting the ranges anew.
    QCOMPARE(Ranges(*dialog.Channel()), QString("0-99,99-150,150-255"));
    QVERIFY(dialog.PresetsWnd()->Row(1)->isVisible());
}

void TestEditChannelDlg::movedRowLandsAtTheDrop()
{
    CEditChannelDlg dialog(MakeChannel("0-99,100-199,200-254"), nullptr);
    Show(dialog);
    CProfilePresetsWnd& window = *dialog.PresetsWnd();
    window.BeginRowDrag(0, false);
    std::unique_ptr<QMimeData> mime(BVDrag::MakePresetMime(GoboPayload()));
    // The payload names Gobo0003, yet P0 arrives: while one of its own rows is being dragged, the
    // window places that preset and not the one described by the mime data.
    QVERIFY(Drop(window, mime.get(), QPoint(10, 1), Qt::NoModifier));
    window.EndRowDrag();
    QCOMPARE(Names(*dialog.Channel()), QString("P1,P2,P0"));
    // P0 lands above 200-254, where only the value 255 is free, so it shrinks to 255-255. Its
    // former 0-99 stays uncovered.
    QCOMPARE(Ranges(*dialog.Channel()), QString("100-199,200-254,255-255"));
    QCOMPARE(window.RowCount(), 3);
    // The rows point into the channel, so after a move row 2 must refer to the very object now
    // stored at index 2.
    QCOMPARE(window.Row(2)->Preset(), dialog.Channel()->Presets()[2].get());
}

void TestEditChannelDlg::failedMoveRestoresThePreset()
{
    // Collects the messages the dialog would show. It is created before the dialog so that it is
    // in place for, and outlives, everything the dialog does.
    CScriptedDialogs dialogs;
    CEditChannelDlg dialog(MakeChannel("0-0,1-254,255-255"), nullptr);
    Show(dialog);
    CProfilePresetsWnd& window = *dialog.PresetsWnd();
    window.BeginRowDrag(0, false);
    std::unique_ptr<QMimeData> mime(BVDrag::MakePresetMime(GoboPayload()));
    Drop(window, mime.get(), QPoint(10, 1), Qt::NoModifier); // above 255-255: no room
    window.EndRowDrag();
    // Comparing the whole list also catches a second message, for instance if ending the drag
    // tried the failed insertion once more.
    QCOMPARE(dialogs.messages, QStringList({ "Error|Cannot insert preset" }));
    QCOMPARE(Names(*dialog.Channel()), QString("P0,P1,P2"));
    // The failed drop does not use up the dragged preset, so EndRowDrag can still put P0 back at
    // 0-0.
    QCOMPARE(Ranges(*dialog.Channel()), QString("0-0,1-254,255-255"));
    QCOMPARE(window.RowCount(), 3);
}

void TestEditChannelDlg::copyDragAddsAPlainCopy()
{
    CProfileChannel channel = MakeChannel("0-99,100-199");
    channel.Presets()[0]->SetKind(4);
    channel.Presets()[0]->SetDefault(true);
    CEditChannelDlg dialog(channel, nullptr);
    Show(dialog);
    CProfilePresetsWnd& window = *dialog.PresetsWnd();
    window.BeginRowDrag(0, true);
    QCOMPARE(window.RowCount(), 2); // a copy drag leaves the row
    std::unique_ptr<QMimeData> mime(BVDrag::MakePresetMime(GoboPayload()));
    QVERIFY(Drop(window, mime.get(), QPoint(10, 1), Qt::NoModifier));
    window.EndRowDrag();
    QCOMPARE(Names(*dialog.Channel()), QString("P0,P1,P0"));
    // The copy keeps the name of P0 but not its range: it takes the free values above 199.
    QCOMPARE(Ranges(*dialog.Channel()), QString("0-99,100-199,200-255"));
    QVERIFY(dialog.Channel()->Presets()[0]->IsDefault());
    QVERIFY(!dialog.Channel()->Presets()[2]->IsDefault());

    // A copy dragged out of the window changes nothing.
    window.BeginRowDrag(1, true);
    // A copy drag took nothing out, so unlike a cancelled move there is nothing to restore here.
    window.EndRowDrag();
    QCOMPARE(Names(*dialog.Channel()), QString("P0,P1,P0"));
}

void TestEditChannelDlg::valueEditsPushNeighbours()
{
    CEditChannelDlg dialog(MakeChannel("0-39,40-80,81-100"), nullptr);
    CProfilePresetsWnd& window = *dialog.PresetsWnd();
    TypeIn(RowEdit(window, 2, "Start"), "30");
    // Start 30 forces P1 to end at 29. Its own start of 40 would then lie above its end, so it is
    // pulled down to 29, and P0 in turn has to end at 28. The push thus runs through more than one
    // neighbour.
    QCOMPARE(Ranges(*dialog.Channel()), QString("0-28,29-29,30-100"));
    QCOMPARE(RowEdit(window, 0, "End")->text(), QString("28"));
    QCOMPARE(RowEdit(window, 1, "Start")->text(), QString("29"));
    // The distance between the ends of 30-100, which is 70, and not the count of its 71 values.
    QCOMPARE(window.Ranges().LastWidth(), 70);

    TypeIn(RowEdit(window, 1, "Default"), "250");
    // The default level is held within the row's range. P1 now covers only 29, so 250 is brought
    // back to 29 and the edit shows the corrected value.
    QCOMPARE(RowEdit(window, 1, "Default")->text(), QString("29"));

    TypeIn(RowEdit(window, 0, "Name"), "Closed");
    QCOMPARE(dialog.Channel()->Presets()[0]->Name(), QString("Closed"));
}

void TestEditChannelDlg::oneDefaultBoxChecked()
{
    CProfileChannel channel = MakeChannel("0-99,100-199,200-255");
    channel.Presets()[2]->SetKind(7); // a gobo cannot be the default
    CEditChannelDlg dialog(channel, nullptr);
    CProfilePresetsWnd& window = *dialog.PresetsWnd();
    QVERIFY(!DefaultBox(window, 2)->isEnabled());
    DefaultBox(window, 0)->setChecked(true);
    // Checking a second box has to clear the first, both on screen and in the channel; the checks
    // below look at each side separately.
    DefaultBox(window, 1)->setChecked(true);
    QVERIFY(!DefaultBox(window, 0)->isChecked());
    QVERIFY(!dialog.Channel()->Presets()[0]->IsDefault());
    QVERIFY(dialog.Channel()->Presets()[1]->IsDefault());
}

// The test class is declared in this source file and not in a header, so its moc output has to be
// included after it.
BV_TEST_MAIN(TestEditChannelDlg)
#include "tst_editchanneldlg.moc"
