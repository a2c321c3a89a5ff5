// The channel strip and the profile page's channel commands: drops, retypes, 16-bit pairs,
// the fresh-card guard, the fork of a patched profile, and every order of remove, retype,
// pairing and paste leaving a consistent mode.

#include "common/bvtest.h"
#include "editorfixture.h"
#include "profileeditor/assignbeamdlg.h"
#include "profileeditor/assignbeamwnd.h"
#include "profileeditor/beampreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// These numbers are compared directly with the channels' stored types, so they turn up again in
// expected text: "15,3,3,8" is a shutter, a roller X pair and a gobo.
const int Shutter = 15;
const int Gobo = 8;
const int Macro = 33;

// Lists the raw type numbers in channel order. A 16-bit pair shows as two equal neighbours, so
// "7,3,3,8" holds three functions on four channels, and a half that was not retyped along with its
// partner stands out.
QString Types(const CProfileMode& mode)
{
    QStringList out;
    for (const auto& channel : mode)
        out << QString::number(channel->Type());
    return out.join(',');
}

// A summary of a profile's channels that tells whether it changed.
QString Summary(const CProfile& profile)
{
    // The two flags are printed side by side: 00 is a plain channel, 10 a coarse one, 01 a fine
    // one. Beam assignments are left out and presets are only counted, so a change confined to
    // either of those does not alter the text.
    QStringList out;
    for (const CProfileMode& mode : profile.Modes()) {
        for (const auto& channel : mode) {
            out << QString("%1/%2/%3%4/%5")
                       .arg(channel->Type())
                       .arg(channel->Name())
                       .arg(channel->Coarse())
                       .arg(channel->Fine())
                       .arg(int(channel->Presets().size()));
        }
        // The bar closes each mode, so a channel that moved from one mode to another changes the
        // summary even if the overall order of channels stays the same.
        out << "|";
    }
    return out.join(' ');
}

}

// Qt Test runs each slot once per row of its _data partner. The tests that use CEditorFixture
// build their own inside the slot, so clipboard, selection, clock and patch state never carry over
// from one row to the next. The class is declared in a source file, which is why the .moc file has
// to be included at the end.
class TestChannelStrip : public QObject
{
    Q_OBJECT
private slots:
    void drops_data();
    void drops();
    void ctrlDropRetypes_data();
    void ctrlDropRetypes();
    void addGoesAfterTheSelectedCard();
    void newDimmerHasItsDefaultPreset();
    void sixteenBits();
    void removingEitherHalfOfAPair();
    void freshCardIgnoresPresses_data();
    void freshCardIgnoresPresses();
    void cardDrags_data();
    void cardDrags();
    void beamText_data();
    void beamText();
    void forkRule_data();
    void forkRule();
    void pasteOfAPairHalfIsPlain();
    void staleSelectionAfterACardRemovesItself();
    void everyOrderOfEdits_data();
    void everyOrderOfEdits();
    void autoAssignGrowsTheBeamNumber();
    void assignGrid_data();
    void assignGrid();
    void assignGridSizeAndTrim();
    void assignDialogRestoresUnlessAccepted_data();
    void assignDialogRestoresUnlessAccepted();
};

// A drop on a card inserts after that card, so a shutter on card 1 of Dimmer, Gobo wheel, Iris
// lands third. Left of all cards means the front. The head of a group, such as red, cyan or pan,
// brings its whole group, kept together and in order.
void TestChannelStrip::drops_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("x"); // in card widths from the strip's left; -1 left of all
    QTest::addColumn<QString>("layout");
    QTest::newRow("single on card 1") << Shutter << 1 << "Dimmer,Gobo wheel,Shutter,Iris";
    QTest::newRow("single past the last card") << Shutter << 9 << "Dimmer,Gobo wheel,Iris,Shutter";
    QTest::newRow("single left of the first") << Shutter << -1 << "Shutter,Dimmer,Gobo wheel,Iris";
    QTest::newRow("RGB on card 0")
        << int(ChannelRed) << 0 << "Dimmer,Red,Green,Blue,Gobo wheel,Iris";
    QTest::newRow("CMY at the end")
        << int(ChannelCyan) << 9 << "Dimmer,Gobo wheel,Iris,Cyan,Magenta,Yellow";
    QTest::newRow("pan / tilt in front")
        << int(ChannelPan) << -1 << "Pan,Tilt,Dimmer,Gobo wheel,Iris";
}

void TestChannelStrip::drops()
{
    QFETCH(int, type);
    QFETCH(int, x);
    QFETCH(QString, layout);
    CEditorFixture f;
    f.Add({ ChannelDimmer, Gobo, 13 });
    QCOMPARE(f.Layout(), QString("Dimmer,Gobo wheel,Iris"));
    // The negative column becomes pixel -1, just outside the strip, instead of going through
    // CardX. Column 9 lies well past the three cards and stands for the empty space behind them.
    QVERIFY(f.DropType(type, x < 0 ? -1 : f.CardX(x)));
    QCOMPARE(f.Layout(), layout);
    QString why;
    QVERIFY2(Consistent(f.Edited(), f.Strip(), &why), qPrintable(why));
    // Names are separated by commas, so their number is the commas plus one: "Dimmer,Gobo
    // wheel,Shutter,Iris" has three commas and the count field must read 4.
    QCOMPARE(f.Tab()->CountEdit()->text(), QString::number(layout.count(',') + 1));

    // Not a channel: refused, nothing changes.
    QMimeData other;
    // Plain text that happens to be a channel's name must not pass for a channel: acceptance
    // depends on the kind of data, not on what it says.
    other.setText("Dimmer");
    QVERIFY(!f.Strip()->Drop(&other, QPoint(f.CardX(0), 40), false));
    QCOMPARE(f.Layout(), layout);
}

void TestChannelStrip::ctrlDropRetypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("types");
    // The mode: dimmer, 16-bit roller X pair, gobo.
    QTest::newRow("on card 0") << Shutter << 0 << "15,3,3,8";
    // Both halves of a pair must carry the same type, so a retype aimed at either one changes the
    // two together and the pair survives.
    QTest::newRow("on a coarse card retypes its fine half") << int(ChannelTilt) << 1 << "7,2,2,8";
    QTest::newRow("on a fine card retypes its coarse half") << int(ChannelTilt) << 2 << "7,2,2,8";
    // Red stands for three channels and cannot replace a single one, so the types stay as they
    // were. The same holds for the two rows that miss the cards: with Ctrl there is nothing to
    // retype, and no channel is inserted instead.
    QTest::newRow("group heads refused") << int(ChannelRed) << 0 << "7,3,3,8";
    QTest::newRow("left of the first card") << Shutter << -1 << "7,3,3,8";
    QTest::newRow("past the last card") << Shutter << 9 << "7,3,3,8";
}

void TestChannelStrip::ctrlDropRetypes()
{
    QFETCH(int, type);
    QFETCH(int, x);
    QFETCH(QString, types);
    CEditorFixture f;
    f.Add({ ChannelDimmer });
    // Each drop goes to the far right, which fixes the order as dimmer, roller X, gobo. Splitting
    // card 1 afterwards inserts the fine half at index 2 and pushes the gobo to 3.
    f.DropType(ChannelRollerX, f.CardX(9));
    f.DropType(Gobo, f.CardX(9));
    SixteenBitsBox(f.Strip()->Cards()[1])->click();
    f.Settle();
    QCOMPARE(Types(f.Mode()), QString("7,3,3,8"));
    const int before = int(f.doc.profiles().size());
    // The drop has to report success in the refused rows as well. Only the types compared next
    // show whether it had an effect.
    QVERIFY(f.DropType(type, x < 0 ? -1 : f.CardX(x), true));
    QCOMPARE(Types(f.Mode()), types);
    QCOMPARE(int(f.doc.profiles().size()), before); // retyping forks nothing
    QString why;
    QVERIFY2(Consistent(f.Edited(), f.Strip(), &why), qPrintable(why));
}

void TestChannelStrip::addGoesAfterTheSelectedCard()
{
    CEditorFixture f;
    f.Add({ ChannelDimmer, Gobo });
    f.Select(0);
    QCOMPARE(f.Tab()->CurrentChannel(), 0);
    // The new channel takes index 1, directly behind the selected card 0, rather than the end of
    // the strip.
    f.Add({ Shutter });
    QCOMPARE(f.Layout(), QString("Dimmer,Shutter,Gobo wheel"));
}

void TestChannelStrip::newDimmerHasItsDefaultPreset()
{
    CEditorFixture f;
    f.Add({ ChannelDimmer });
    // A dimmer does not start empty: it gets one preset that spans the full DMX byte, 0 to 255,
    // and is marked as the default.
    const CProfileChannel& dimmer = *f.Mode()[0];
    QCOMPARE(int(dimmer.Presets().size()), 1);
    QCOMPARE(dimmer.Presets()[0]->Name(), QString("Dimmer"));
    QCOMPARE(int(dimmer.Presets()[0]->DmxStart()), 0);
    QCOMPARE(int(dimmer.Presets()[0]->DmxEnd()), 255);
    QVERIFY(dimmer.Presets()[0]->IsDefault());
}

void TestChannelStrip::sixteenBits()
{
    CEditorFixture f;
    // The dimmer sits before another card on purpose of the check: its fine half must be inserted
    // at index 4 and move the last card to 5, not be appended.
    f.Add({ Shutter, Gobo, 13, ChannelDimmer, 14 });
    SixteenBitsBox(f.Strip()->Cards()[3])->click();
    f.Settle();
    // The coarse card gains a "c", the fine one an "f" and a leading micro sign. These marks
    // belong to the pairing and are gone again once the pair is dissolved.
    QCOMPARE(f.Layout(), QString("Shutter,Gobo wheel,Iris,Dimmerc,\u00B5 Dimmerf,Zoom"));
    const CProfileChannelCtrl* fine = f.Strip()->Cards()[4];
    // The fine card shows its box ticked but disabled, so a pair can be dissolved only from the
    // coarse card.
    QCOMPARE(SixteenBitsBox(fine)->text(), QString("\u00B5 Channel"));
    QVERIFY(SixteenBitsBox(fine)->isChecked());
    QVERIFY(!SixteenBitsBox(fine)->isEnabled());
    QVERIFY(!ParamsButton(fine)->isEnabled());
    // Equal cache keys mean that both cards share one and the same icon, not two pictures that
    // merely look alike.
    QCOMPARE(fine->Icon().cacheKey(), f.Strip()->Cards()[3]->Icon().cacheKey());
    QCOMPARE(f.Mode()[4]->Partner(), f.Mode()[3].get());
    QString why;
    QVERIFY2(Consistent(f.Edited(), f.Strip(), &why), qPrintable(why));

    // A retype keeps the fine card's parameters button off: its presets would never be saved.
    f.Strip()->SetChannelType(4, Shutter, ChannelPicture(Shutter));
    QVERIFY(!ParamsButton(f.Strip()->Cards()[4])->isEnabled());

    // The retype above addressed fine card 4, yet once the pair is dissolved the remaining card 3
    // reads Shutter: the coarse half was changed too. Unticking removes the fine channel, so five
    // cards are left.
    SixteenBitsBox(f.Strip()->Cards()[3])->click();
    f.Settle();
    QCOMPARE(f.Layout(), QString("Shutter,Gobo wheel,Iris,Shutter,Zoom"));
    QVERIFY2(Consistent(f.Edited(), f.Strip(), &why), qPrintable(why));
}

void TestChannelStrip::removingEitherHalfOfAPair()
{
    // The halves are not equal. Removing the coarse card takes the fine one with it and leaves
    // only the gobo, while removing the fine card turns the coarse one back into a plain dimmer
    // with its box unticked.
    for (int half : { 0, 1 }) {
        CEditorFixture f;
        f.Add({ ChannelDimmer, Gobo });
        SixteenBitsBox(f.Strip()->Cards()[0])->click();
        f.Settle();
        RemoveButton(f.Strip()->Cards()[half])->click();
        f.Settle();
        QCOMPARE(f.Layout(), QString(half == 0 ? "Gobo wheel" : "Dimmer,Gobo wheel"));
        if (half == 1)
            QVERIFY(!SixteenBitsBox(f.Strip()->Cards()[0])->isChecked());
        QString why;
        QVERIFY2(Consistent(f.Edited(), f.Strip(), &why), qPrintable(why));
    }
}

void TestChannelStrip::freshCardIgnoresPresses_data()
{
    QTest::addColumn<qint64>("wait");
    QTest::addColumn<bool>("acts");
    // The limit is 500 ms and inclusive: a press after 499 ms is ignored, one after exactly 500 ms
    // acts.
    QTest::newRow("at once") << qint64(0) << false;
    QTest::newRow("just short") << qint64(499) << false;
    QTest::newRow("half a second") << qint64(500) << true;
    QTest::newRow("much later") << qint64(86'400'000) << true;
}

void TestChannelStrip::freshCardIgnoresPresses()
{
    QFETCH(qint64, wait);
    QFETCH(bool, acts);
    CEditorFixture f;
    // The creation time is taken on the monotonic clock; one before a day's end must work
    // the same.
    f.clock.Advance(86'399'900);
    // The clock now stands 100 ms short of a full day of 86,400,000 ms. With a wait of 500 it
    // reaches 86,400,400; a time of day would have wrapped to 400 by then and made the card's age
    // negative, so the press would be ignored.
    f.Choose(Gobo);
    f.Tab()->AddAction()->trigger();
    f.clock.Advance(wait);
    // The parameters and the remove button obey the same guard. Both are pressed at the same clock
    // time, so in any row either both act or neither does.
    ParamsButton(f.Strip()->Cards()[0])->click();
    QCOMPARE(f.dialogs.executed.size(), acts ? 1 : 0);
    RemoveButton(f.Strip()->Cards()[0])->click();
    f.Settle();
    QCOMPARE(f.Layout(), QString(acts ? "" : "Gobo wheel"));
}

void TestChannelStrip::cardDrags_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("dropOn"); // card under the drop, counted after the drag began
    QTest::addColumn<QString>("layout");
    // A move takes the card out as the drag begins, leaving Gobo wheel, Iris; card 1 is then Iris
    // and the dimmer goes behind it. A copy leaves the strip whole, so the same card 1 is the gobo
    // wheel.
    QTest::newRow("move to the end") << 0 << false << 1 << "Gobo wheel,Iris,Dimmer";
    QTest::newRow("copy") << 0 << true << 1 << "Dimmer,Gobo wheel,Dimmer,Iris";
    // A drag that ends without a drop on the strip puts the lifted card back where it came from.
    QTest::newRow("dropped elsewhere") << 1 << false << -1 << "Dimmer,Gobo wheel,Iris";
    // A coarse channel is never copied by dragging, as a second coarse half would have no partner.
    // Lifting it leaves Dimmer, Gobo wheel, fine Iris; dropped on card 0 it lands at index 1. The
    // fine half keeps its place, and the two stay partners although they are no longer neighbours.
    QTest::newRow("ctrl on a coarse card moves")
        << 2 << true << 0 << "Dimmer,Irisc,Gobo wheel,\u00B5 Irisf";
}

void TestChannelStrip::cardDrags()
{
    QFETCH(int, from);
    QFETCH(bool, ctrl);
    QFETCH(int, dropOn);
    QFETCH(QString, layout);
    CEditorFixture f;
    f.Add({ ChannelDimmer, Gobo, 13 });
    if (from == 2) {
        SixteenBitsBox(f.Strip()->Cards()[2])->click();
        f.Settle();
    }
    // The strip hands over ownership of the data, and no real drag runs here to take it, so the
    // test must free it. The data has to outlive the drop below.
    std::unique_ptr<QMimeData> mime(f.Strip()->BeginDrag(from, ctrl));
    QVERIFY(mime);
    f.Settle();
    if (dropOn >= 0) {
        // Ctrl is passed as false even in the copy rows, because move or copy was settled when the
        // drag began.
        QVERIFY(f.Strip()->Drop(mime.get(), QPoint(f.CardX(dropOn), 40), false));
        // The action tells the strip how the drag ended. EndDrag follows the drop, and it is
        // called after a failed drag too, since that is when the card is restored.
        f.Strip()->EndDrag(Qt::MoveAction);
    } else {
        f.Strip()->EndDrag(Qt::IgnoreAction);
    }
    f.Settle();
    QCOMPARE(f.Layout(), layout);
    QString why;
    QVERIFY2(Consistent(f.Edited(), f.Strip(), &why), qPrintable(why));
}

void TestChannelStrip::beamText_data()
{
    QTest::addColumn<QByteArray>("beams");
    QTest::addColumn<QString>("text");
    // The text counts beams from 1 while the bytes count from 0: bytes 0 and 2 read " 1,3", and
    // 0x7f, which is 127, reads " 128". The explicit lengths are needed because a zero byte would
    // otherwise end the literal.
    QTest::newRow("every beam") << QByteArray() << " All";
    QTest::newRow("two beams") << QByteArray("\x00\x02", 2) << " 1,3";
    QTest::newRow("a high beam") << QByteArray("\x7f", 1) << " 128";
}

void TestChannelStrip::beamText()
{
    QFETCH(QByteArray, beams);
    QFETCH(QString, text);
    CProfileMode mode;
    mode.push_back(std::make_unique<CProfileChannel>());
    mode.push_back(std::make_unique<CProfileChannel>());
    CProfileChannel& coarse = *mode[0];
    CProfileChannel& fine = *mode[1];
    coarse.SetBeams(beams);
    coarse.SetCoarse(true);
    fine.SetFine(true);
    // The fine channel gets a beam of its own that would read " 6", so the comparison fails if its
    // own assignment is used instead of the coarse half's.
    fine.SetBeams(QByteArray("\x05", 1));
    fine.SetPartnerIndex(0);
    CProfile::LinkMode(mode);
    QCOMPARE(BeamText(&coarse), text);
    QCOMPARE(BeamText(&fine), text); // a fine channel shows its coarse half's beams
    // Partner pointers are derived from the indexes, so LinkMode must run again after an index
    // changes. A fine channel without a partner has no beams to show and gives empty text, not "
    // All".
    fine.SetPartnerIndex(-1);
    CProfile::LinkMode(mode);
    QCOMPARE(BeamText(&fine), QString());
    QCOMPARE(BeamText(nullptr), QString());
}

// Edits that add, remove or reorder channels fork a patched profile. Those that keep the channel
// layout, such as a new type, name or beam assignment, change it in place. Switching 16 bits on or
// off counts as the first kind because it adds or removes a channel.
void TestChannelStrip::forkRule_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("forks");
    for (const char* edit :
        { "add", "drop", "remove", "paste", "16 bits on", "16 bits off", "move", "copy drag" })
        QTest::newRow(edit) << QString(edit) << true;
    for (const char* edit : { "retype", "ctrl drop", "rename", "assign beams", "cancelled move" })
        QTest::newRow(edit) << QString(edit) << false;
}

void TestChannelStrip::forkRule()
{
    QFETCH(QString, edit);
    QFETCH(bool, forks);
    CEditorFixture f;
    f.Add({ ChannelDimmer, Gobo, 13 });
    SixteenBitsBox(f.Strip()->Cards()[2])->click();
    f.Settle();
    // Card 1, the gobo, is selected for the remove, paste and retype rows, and the copy fills the
    // clipboard for the paste row. All of this comes before the profile is marked as patched, so
    // the preparation itself cannot fork.
    f.Select(1);
    f.Tab()->Copy();
    CProjectProfile* patched = f.Edited();
    QCOMPARE(patched->Path(), QString("Untitled1.vxp"));
    f.Patch()->SetPatched(true);
    // The state is kept as text because a pointer to the profile would only show it as it is after
    // the edit.
    const QString before = Summary(*patched);
    const int profiles = int(f.doc.profiles().size());

    CProfileChannelsWnd* strip = f.Strip();
    if (edit == "add") {
        f.Add({ Shutter });
    } else if (edit == "drop") {
        f.DropType(Shutter, f.CardX(0));
    } else if (edit == "remove") {
        f.Tab()->RemoveAction()->trigger();
    } else if (edit == "paste") {
        f.Tab()->Paste();
    } else if (edit == "16 bits on") {
        // Card 0 is the single dimmer, which can be split; card 2, used by the next branch, is the
        // coarse half made above.
        SixteenBitsBox(strip->Cards()[0])->click();
    } else if (edit == "16 bits off") {
        SixteenBitsBox(strip->Cards()[2])->click();
    } else if (edit == "move" || edit == "cancelled move" || edit == "copy drag") {
        // Beginning a move already lifts the card out, but it must not fork by itself: the
        // cancelled row ends with the same profile and the same number of profiles.
        std::unique_ptr<QMimeData> mime(strip->BeginDrag(0, edit == "copy drag"));
        if (edit == "cancelled move") {
            strip->EndDrag(Qt::IgnoreAction);
        } else {
            f.Settle();
            strip->Drop(mime.get(), QPoint(f.CardX(2), 40), false);
            strip->EndDrag(Qt::MoveAction);
        }
    } else if (edit == "retype") {
        f.Choose(Shutter);
        f.Tab()->UpdateAction()->trigger();
    } else if (edit == "ctrl drop") {
        f.DropType(Shutter, f.CardX(0), true);
    } else if (edit == "rename") {
        NameEdit(strip->Cards()[0])->setText("Master");
        // Setting the text from code does not make a line edit emit editingFinished, so the signal
        // is sent by hand to have the name taken over.
        emit NameEdit(strip->Cards()[0])->editingFinished();
    } else if (edit == "assign beams") {
        // The answer is queued before the call because the dialog is opened and finished inside
        // OnAssignBeams.
        f.dialogs.results.enqueue(QDialog::Accepted);
        f.Tab()->OnAssignBeams();
    }
    f.Settle();

    // A fork shows in three ways: the editor holds another profile, the document has one more, and
    // the old one is unchanged. The new one must also contain the edit, otherwise a plain copy
    // that lost it would pass.
    QCOMPARE(f.Edited() != patched, forks);
    QCOMPARE(int(f.doc.profiles().size()), profiles + (forks ? 1 : 0));
    if (forks) {
        QCOMPARE(Summary(*patched), before); // the patched fixtures keep their channels
        QCOMPARE(f.Edited()->Path(), QString("Untitled2.vxp"));
        QVERIFY(f.doc.newProfiles().contains(f.Edited()));
        QVERIFY(Summary(*f.Edited()) != before);
        QVERIFY(!f.Patch()->IsPatched());
    }
    QString why;
    QVERIFY2(Consistent(f.Edited(), f.Strip(), &why), qPrintable(why));
}

void TestChannelStrip::pasteOfAPairHalfIsPlain()
{
    CEditorFixture f;
    f.Add({ ChannelDimmer, Gobo });
    SixteenBitsBox(f.Strip()->Cards()[0])->click();
    f.Settle();
    // Both pastes go behind the gobo at index 2. The coarse copy lands at 3, then the fine copy
    // takes 3 and pushes it to 4, hence the reversed order. The fine copy keeps the micro sign but
    // has no "f", as it is no longer half of a pair.
    for (int half : { 0, 1 }) {
        f.Select(half);
        f.Tab()->Copy();
        f.Select(2);
        f.Tab()->Paste();
        f.Settle();
    }
    QCOMPARE(f.Layout(), QString("Dimmerc,\u00B5 Dimmerf,Gobo wheel,\u00B5 Dimmer,Dimmer"));
    // Removing the pasted copies leaves the original pair whole.
    RemoveButton(f.Strip()->Cards()[4])->click();
    f.Settle();
    // The copies are removed from the back, so index 3 still names the other copy after card 4 is
    // gone.
    RemoveButton(f.Strip()->Cards()[3])->click();
    f.Settle();
    QCOMPARE(f.Layout(), QString("Dimmerc,\u00B5 Dimmerf,Gobo wheel"));
    QString why;
    QVERIFY2(Consistent(f.Edited(), f.Strip(), &why), qPrintable(why));
}

void TestChannelStrip::staleSelectionAfterACardRemovesItself()
{
    CEditorFixture f;
    f.Add({ ChannelDimmer, Gobo });
    f.Select(1);
    RemoveButton(f.Strip()->Cards()[1])->click();
    f.Settle();
    // The selected card was the last one, so an index left at 1 would point past the end of the
    // one remaining channel. It has to become -1.
    QCOMPARE(f.Tab()->CurrentChannel(), -1);
    f.Choose(Shutter);
    // Both are called directly, so they must cope with having no selection themselves: the dimmer
    // is not retyped and the clipboard stays empty.
    f.Tab()->Update();
    f.Tab()->Copy();
    QVERIFY(!f.Tab()->Clipboard());
    QCOMPARE(f.Layout(), QString("Dimmer"));
}

void TestChannelStrip::everyOrderOfEdits_data()
{
    QTest::addColumn<QStringList>("order");
    QStringList edits = { "remove", "retype", "paste", "pair", "unpair" };
    // next_permutation stops after the last order in sorted sequence, so starting from sorted
    // edits is what yields all 5! = 120 rows.
    std::sort(edits.begin(), edits.end());
    do {
        QTest::newRow(qPrintable(edits.join(' '))) << edits;
    } while (std::next_permutation(edits.begin(), edits.end()));
}

void TestChannelStrip::everyOrderOfEdits()
{
    QFETCH(QStringList, order);
    CEditorFixture f;
    f.Add({ ChannelDimmer, Gobo, 13 });
    SixteenBitsBox(f.Strip()->Cards()[0])->click();
    f.Settle();
    f.Select(0);
    f.Tab()->Copy();
    // The second pass runs the same order on whatever the first one left, now with the profile
    // marked as patched, so its edits also go through the fork.
    for (bool patched : { false, true }) {
        f.Patch()->SetPatched(patched);
        for (const QString& edit : order) {
            // Strip and last index are fetched anew for each edit, as the one before may have
            // changed the cards or the edited profile. An empty strip gives -1, and the edits that
            // need a card are then skipped.
            CProfileChannelsWnd* strip = f.Strip();
            const int last = int(strip->Cards().size()) - 1;
            if (edit == "remove" && last >= 0) {
                // The middle card is removed: with the four cards at the start, last is 3 and
                // index 1 is the fine half of the pair.
                RemoveButton(strip->Cards()[last / 2])->click();
            } else if (edit == "retype" && last >= 0) {
                f.Select(0);
                f.Tab()->UndefAction()->trigger();
                f.Tab()->MacroAction()->trigger();
            } else if (edit == "paste") {
                // On an empty strip this selects index 0, which does not exist, and the paste must
                // still leave a consistent mode.
                f.Select(std::max(last, 0));
                f.Tab()->Paste();
            } else if ((edit == "pair" || edit == "unpair") && last >= 0) {
                const bool on = edit == "pair";
                for (CProfileChannelCtrl* card : strip->Cards()) {
                    // A fine card's box is disabled, so only plain or coarse cards qualify. The
                    // loop stops after one click, since pairing or unpairing changes the strip's
                    // cards. If no card qualifies, the step does nothing.
                    if (SixteenBitsBox(card)->isEnabled()
                        && SixteenBitsBox(card)->isChecked() != on) {
                        SixteenBitsBox(card)->click();
                        break;
                    }
                }
            }
            f.Settle();
            QString why;
            QVERIFY2(Consistent(f.Edited(), f.Strip(), &why), qPrintable(edit + ": " + why));
        }
    }
    // Profiles left behind by a fork are checked as well. A copied channel still pointing to a
    // partner in the old profile is caught here, because that partner points back to the old
    // channel and not to the copy.
    for (const CProjectProfile* profile : f.doc.profiles()) {
        for (const CProfileMode& mode : profile->Modes()) {
            for (const auto& channel : mode)
                QVERIFY(!channel->Partner() || channel->Partner()->Partner() == channel.get());
        }
    }
}

void TestChannelStrip::autoAssignGrowsTheBeamNumber()
{
    CEditorFixture f;
    // Each red brings green and blue, giving two RGB groups and thus two beams. The selector's
    // index is one less than the number of beams, so 1 means two, and 4 below means five.
    f.Add({ ChannelRed, ChannelRed, ChannelDimmer });
    QCOMPARE(f.Tab()->BeamNumber()->currentIndex(), 1);
    QCOMPARE(f.Tab()->Preview()->ItemPositions().size(), 2);
    f.Tab()->BeamNumber()->setCurrentIndex(4);
    f.Add({ Gobo }); // one gobo drives every beam; the count is not lowered
    QCOMPARE(f.Tab()->BeamNumber()->currentIndex(), 4);
    QCOMPARE(f.Mode()[6]->Beams(), QByteArray());
    QCOMPARE(f.Tab()->Preview()->ItemPositions().size(), 5);
}

void TestChannelStrip::assignGrid_data()
{
    QTest::addColumn<QByteArray>("beams");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QByteArray>("after");
    const int row0 = 30; // the first channel's row
    // QByteArray(1, 0) is one byte of value 0, so beam 0 alone, while an empty array stands for
    // all beams. Ticking a beam on such a channel therefore narrows it to that beam, and unticking
    // the last one widens it to all again.
    QTest::newRow("tick a beam of an all-beam channel")
        << QByteArray() << QPoint(345, row0) << QByteArray(1, 0);
    QTest::newRow("untick the last beam") << QByteArray(1, 0) << QPoint(345, row0) << QByteArray();
    QTest::newRow("tick a second beam")
        << QByteArray(1, 0) << QPoint(385, row0) << QByteArray("\x00\x02", 2);
    QTest::newRow("All clears") << QByteArray("\x00\x02", 2) << QPoint(325, row0) << QByteArray();
    QTest::newRow("header row") << QByteArray(1, 1) << QPoint(345, 5) << QByteArray(1, 1);
    QTest::newRow("channel names") << QByteArray(1, 1) << QPoint(100, row0) << QByteArray(1, 1);
    // Beam columns are 20 pixels wide, with beam n pressed at 345 + 20n and the All column just
    // before them at 325. The profile has four beams, the last at 405, so 425 hits nothing.
    QTest::newRow("past the last beam")
        << QByteArray(1, 1) << QPoint(425, row0) << QByteArray(1, 1);
}

void TestChannelStrip::assignGrid()
{
    QFETCH(QByteArray, beams);
    QFETCH(QPoint, press);
    QFETCH(QByteArray, after);
    CProfile profile;
    profile.SetBeams(std::vector<CBeamPosition>(4));
    profile.CurrentMode()->push_back(std::make_unique<CProfileChannel>());
    (*profile.CurrentMode())[0]->SetBeams(beams);
    CAssignBeamWnd grid(&profile, nullptr);
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, press);
    QCOMPARE((*profile.CurrentMode())[0]->Beams(), after);
}

void TestChannelStrip::assignGridSizeAndTrim()
{
    CProfile profile;
    profile.SetBeams(std::vector<CBeamPosition>(40));
    for (int i = 0; i < 30; ++i)
        profile.CurrentMode()->push_back(std::make_unique<CProfileChannel>());
    CAssignBeamDlg dialog(&profile);
    // The size grows by 20 pixels for each beam and channel: 40 beams take 800 of the 1141 pixels
    // in width, 30 channels 600 of the 621 in height. The grid is thus larger than the dialog that
    // holds it.
    QCOMPARE(dialog.Grid()->size(), QSize(1141, 621));
    QCOMPARE(dialog.size(), QSize(600, 400));

    CProfile small;
    (*small.CurrentMode()).push_back(std::make_unique<CProfileChannel>());
    (*small.CurrentMode())[0]->SetBeams(QByteArray("\x00\x05", 2));
    // Building the grid is enough to trim the assignments, before any press, so opening it already
    // alters the profile.
    CAssignBeamWnd grid(&small, nullptr); // one beam: index 5 goes
    QCOMPARE(grid.BeamCount(), 1);
    QCOMPARE((*small.CurrentMode())[0]->Beams(), QByteArray(1, 0));
}

void TestChannelStrip::assignDialogRestoresUnlessAccepted_data()
{
    QTest::addColumn<int>("result");
    QTest::newRow("accepted") << int(QDialog::Accepted);
    QTest::newRow("cancelled") << int(QDialog::Rejected);
}

void TestChannelStrip::assignDialogRestoresUnlessAccepted()
{
    QFETCH(int, result);
    CEditorFixture f;
    f.Add({ ChannelRed, ChannelRed }); // beams 0 and 1 of two
    f.Mode()[3]->SetBeams(QByteArray(1, 5)); // out of range: trimmed while the grid is open
    // The hook runs while the dialog is open and supplies its result. The cast is unchecked and
    // holds only as long as OnAssignBeams opens no other kind of dialog. Toggle counts its column
    // one past the beam index, so 2 is beam 1.
    f.dialogs.onExec = [result](QDialog* dialog) {
        auto* grid = static_cast<CAssignBeamDlg*>(dialog)->Grid();
        grid->Toggle(0, 2); // the first red drives beam 1 as well
        return result;
    };
    f.Tab()->OnAssignBeams();
    const bool kept = result == QDialog::Accepted;
    QCOMPARE(f.Mode()[0]->Beams(), kept ? QByteArray("\x00\x01", 2) : QByteArray(1, 0));
    // Cancelling must undo the trim as well as the toggle, so beam 5 comes back although nobody
    // touched that channel. Accepting keeps the trimmed, empty list, which means all beams.
    QCOMPARE(f.Mode()[3]->Beams(), kept ? QByteArray() : QByteArray(1, 5));
}

BV_TEST_MAIN(TestChannelStrip)
#include "tst_channelstrip.moc"
