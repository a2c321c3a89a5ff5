// The add-fixtures dialog and the profile list: the question on leaving an edited profile,
// Save and Open with their names and failures, and a profile built by driving the editor that
// comes back equal after a save and an open.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/disklimit.h"
#include "controls/colorcircle.h"
#include "controls/colordimmerdlg.h"
#include "controls/colorpicker.h"
#include "controls/colorpreset.h"
#include "controls/presetslist.h"
#include "editorfixture.h"
#include "profileeditor/assignbeamdlg.h"
#include "profileeditor/assignbeamwnd.h"
#include "profileeditor/beampreview.h"
#include "profileeditor/colortab.h"
#include "profileeditor/editchanneldlg.h"
#include "profileeditor/othertab.h"
#include "profileeditor/profileslist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Channel types as the palette stores them. Add() hands each number to Choose(), which looks for
// the entry whose TypeRole data equals it and fails the test when there is none.
const int Shutter = 15;
const int Gobo = 8;

// Everything a profile file keeps, in one text.
QString Describe(const CProfile& profile)
{
    // Writes one line per record, so QCOMPARE on two texts compares two profiles and shows where
    // they part. A property not written here goes unchecked when the built and the reopened
    // profile are compared.
    QStringList out;
    out << QString("kind %1 shape %2 picture %3")
               .arg(profile.Kind())
               .arg(profile.Shape())
               .arg(profile.PictureIndex());
    for (const CBeamPosition& beam : profile.Beams())
        out << QString("beam %1,%2").arg(beam.x).arg(beam.y);
    for (const CProfileMode& mode : profile.Modes()) {
        // A profile read from a file ends with one more mode than the file holds, empty.
        if (mode.empty())
            continue;
        // Marks where a mode begins. Without it, a channel that slid from the end of one mode to
        // the start of the next would give the same text.
        out << "mode";
        for (const auto& channel : mode) {
            // The partner goes in as an index, since pointers differ between a profile and its
            // reopened copy. The beam bytes go in as hex: one byte of value 1 reads "01".
            out << QString("  %1 %2 c%3 f%4 p%5 beams %6")
                       .arg(channel->Type())
                       .arg(channel->Name())
                       .arg(channel->Coarse())
                       .arg(channel->Fine())
                       .arg(channel->PartnerIndex())
                       .arg(QString(channel->Beams().toHex()));
            for (const auto& preset : channel->Presets()) {
                out << QString("    %1 %2 %3-%4 d%5")
                           .arg(preset->Name())
                           .arg(preset->Kind())
                           .arg(preset->DmxStart())
                           .arg(preset->DmxEnd())
                           .arg(preset->IsDefault());
            }
        }
    }
    return out.join('\n');
}

// Adds a preset of the Beam page's row to the channel being edited, then accepts.
int AddBeamPreset(QDialog* dialog, int row)
{
    // The cast is unchecked, so this may only serve as the hook for cards whose Params button
    // opens a CEditChannelDlg.
    auto* edit = static_cast<CEditChannelDlg*>(dialog);
    auto* other = BVTest::Child<COtherTab>(*edit, "OtherTab");
    BVTest::Child<QTabWidget>(*edit, "PresetTabs")->setCurrentWidget(other);
    other->CurrentList()->setCurrentRow(row);
    edit->OnSelPresetChanged(true);
    edit->Add();
    // The hook's result becomes the result of Exec(), so the caller sees an accepted dialog
    // although no event loop of its own has run.
    return QDialog::Accepted;
}

}

// Each test builds its own CEditorFixture, so the document, settings, clock and scripted answers
// start afresh. Files are written to relative folders on disk and can outlive the test that made
// them.
class TestAddFixturesDlg : public QObject
{
    Q_OBJECT
private slots:
    // The tests compare against English texts such as "Gobo wheel" and "Cannot save...", so the
    // language is set once before the first of them.
    void initTestCase() { SetLanguage(LangEnglish); }
    // Runs before each test and each data row. mkpath() also succeeds when the folder is already
    // there.
    void init() { QDir().mkpath("Profiles"); }
    void leavingAnEditedProfile_data();
    void leavingAnEditedProfile();
    void saveWithoutChannelsDoesNothing();
    void proposedNames_data();
    void proposedNames();
    void savedNamesGetTheSuffix();
    void aSaveThatDoesNotFitSaysWhy_data();
    void aSaveThatDoesNotFitSaysWhy();
    void onlyAChangeAsksBeforeLeaving_data();
    void onlyAChangeAsksBeforeLeaving();
    void openShowsTheNameBeforeTheFirstDot();
    void unreadableFileIsNotOpened_data();
    void unreadableFileIsNotOpened();
    void newKeepsTheProfileInTheProject();
    void minimumSize_data();
    void minimumSize();
    void enterInTheNameFieldClosesNothing();
    void builtInTheEditorComesBackEqual();
    void profileListEntries();
    void channelDialogsKeepColoursInTheSettings();
};

void TestAddFixturesDlg::leavingAnEditedProfile_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("closes");
    // Counts the entries in the scripted message log, so an error box counts as well as the
    // question about saving.
    QTest::addColumn<int>("questions");
    // The answer 0 is queued like the others but not used, because no question comes up.
    QTest::newRow("nothing edited") << false << 0 << "" << true << 0;
    QTest::newRow("discard") << true << int(CDialogService::Discard) << "" << true << 1;
    QTest::newRow("cancel") << true << int(CDialogService::Cancel) << "" << false << 1;
    QTest::newRow("saved") << true << int(CDialogService::Save) << "Profiles/Bar.vxp" << true << 1;
    // An empty file name stands for a cancelled file dialog. The dialog then has to stay open,
    // just as after Cancel.
    QTest::newRow("save dialog cancelled") << true << int(CDialogService::Save) << "" << false << 1;
    // The save fails: the error is shown and the edits stay in the dialog.
    QTest::newRow("save failed") << true << int(CDialogService::Save) << "Missing/Bar.vxp" << false
                                 << 2;
}

void TestAddFixturesDlg::leavingAnEditedProfile()
{
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(QString, file);
    QFETCH(bool, closes);
    QFETCH(int, questions);
    CEditorFixture f;
    if (edited)
        f.Add({ ChannelDimmer });
    // Answers are queued before the dialog is told to close, because accept() asks its questions
    // before it returns.
    f.dialogs.buttons.enqueue(CDialogService::Button(answer));
    f.dialogs.fileNames.enqueue(file);
    f.dialog->accept();
    QCOMPARE(f.dialog->isVisible(), !closes);
    QCOMPARE(f.dialogs.messages.size(), questions);
    // Entry 0 is the question about saving and entry 1 the error that followed it.
    if (questions == 2)
        QCOMPARE(f.dialogs.messages[1],
            QString("Error|Cannot save...\nBar.vxp: No such file or directory.\nNothing on disk "
                    "was changed."));
    if (answer == CDialogService::Save && closes)
        QVERIFY(QFile::exists(file));
    // Closing only hides the dialog, which the fixture still owns. The profile keeps its channel
    // whichever way the question was answered.
    if (edited)
        QCOMPARE(f.Layout(), QString("Dimmer"));
    // Still asked while the edits are not on disk.
    if (edited && !closes) {
        // Empties the log so that the count below covers this second attempt alone. It leaves
        // through reject(), which has to ask just as accept() did.
        f.dialogs.messages.clear();
        f.dialogs.buttons.enqueue(CDialogService::Discard);
        f.dialog->reject();
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY(!f.dialog->isVisible());
    }
}

void TestAddFixturesDlg::saveWithoutChannelsDoesNothing()
{
    CEditorFixture f;
    f.dialog->OpenProfile(std::make_unique<CProjectProfile>());
    // Save() reports success with nothing to write, and the empty list of proposals shows that the
    // file dialog was not reached.
    QVERIFY(f.dialog->Save());
    QVERIFY(f.dialogs.proposed.isEmpty());
}

void TestAddFixturesDlg::proposedNames_data()
{
    // The page in front when Save() is called; the proposed name comes from that page's name
    // field.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("profile page") << 1 << "Wash"
                                  << "Profiles/Wash";
    QTest::newRow("patch page") << 0 << "Spot"
                                << "Profiles/Spot";
    QTest::newRow("no name") << 1 << ""
                             << "Profiles/Untitled";
}

void TestAddFixturesDlg::proposedNames()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QString, proposed);
    CEditorFixture f;
    // A channel is needed here: with none, Save() returns before it proposes a name.
    f.Add({ ChannelDimmer });
    // The page is switched before the name is typed, so the text is in the field of the page that
    // is in front at Save().
    f.dialog->Tabs()->setCurrentIndex(tab);
    (tab == 1 ? f.Tab()->NameEdit() : f.Patch()->NameEdit())->setText(name);
    QVERIFY(!f.dialog->Save()); // the file dialog is cancelled
    QCOMPARE(f.dialogs.proposed, QStringList { proposed });
}

void TestAddFixturesDlg::savedNamesGetTheSuffix()
{
    CEditorFixture f;
    f.Add({ ChannelDimmer });
    f.dialogs.fileNames.enqueue("Profiles/Spot");
    QVERIFY(f.dialog->Save());
    QVERIFY(QFile::exists("Profiles/Spot.vxp"));
    // Guards against a save that writes the name as typed as well as the one with the suffix.
    QVERIFY(!QFile::exists("Profiles/Spot"));
    // The page shows the bare name: "Profiles/Spot" was chosen, and the folder and the added
    // suffix are both left out.
    QCOMPARE(f.Patch()->Name(), QString("Spot"));
}

void TestAddFixturesDlg::aSaveThatDoesNotFitSaysWhy_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("the size limit") << false;
    QTest::newRow("a full disk") << true;
}

// A profile saved over another on a disk that does not take it: the old profile stays byte for
// byte with nothing beside it, the message names the file and the system's reason, and the
// edits are still to be saved.
void TestAddFixturesDlg::aSaveThatDoesNotFitSaysWhy()
{
    QFETCH(bool, fullDisk);
    // Clears what an earlier row or run left, so the directory listing at the end shows only what
    // this save leaves behind.
    QDir("Full").removeRecursively();
    QVERIFY(QDir().mkpath("Full"));
    {
        CProfile profile;
        // The old profile has a single channel and the one saved over it has two, so an
        // overwritten file would differ from the bytes kept in `old`.
        profile.CurrentMode()->push_back(std::make_unique<CProfileChannel>());
        QVERIFY(profile.SaveToFile("Full/Wash.vxp"));
    }
    // Gives an empty array when the file cannot be opened, so a file that has vanished compares
    // unequal to the old content.
    auto readAll = [] {
        QFile file("Full/Wash.vxp");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray old = readAll();
    CEditorFixture f;
    f.Add({ ChannelDimmer, Gobo });
    f.dialogs.fileNames.enqueue("Full/Wash.vxp");
    {
        // Every profile file is longer than its first hundred bytes.
        CDiskLimit disk(fullDisk ? CDiskLimit::FullDisk : 100);
        // The limit object lives only in this block, around the one save under test. Preparing the
        // old file and reading it back happen outside it.
        QVERIFY(!f.dialog->Save());
    }
    QCOMPARE(f.dialogs.messages,
        QStringList {
            "Error|Cannot save...\nWash.vxp: File too large.\nNothing on disk was changed." });
    QCOMPARE(readAll(), old);
    // Hidden files are listed too, so a leftover working file whose name starts with a dot would
    // also fail the test.
    QCOMPARE(QDir("Full").entryList(QDir::Files | QDir::Hidden), QStringList { "Wash.vxp" });
    // The edits are still unsaved when the test ends; the fixture's destructor queues a Discard
    // for any question that raises.
    QVERIFY(f.dialog->IsModified());
}

void TestAddFixturesDlg::onlyAChangeAsksBeforeLeaving_data()
{
    QTest::addColumn<bool>("opened"); // else built here and saved
    QTest::addColumn<bool>("changed"); // a channel added afterwards
    QTest::addColumn<int>("questions");
    QTest::newRow("saved") << false << false << 0;
    QTest::newRow("saved, then changed") << false << true << 1;
    QTest::newRow("opened") << true << false << 0;
    QTest::newRow("opened, then changed") << true << true << 1;
}

void TestAddFixturesDlg::onlyAChangeAsksBeforeLeaving()
{
    QFETCH(bool, opened);
    QFETCH(bool, changed);
    QFETCH(int, questions);
    CEditorFixture f;
    if (opened) {
        {
            CProfile profile;
            profile.CurrentMode()->push_back(std::make_unique<CProfileChannel>());
            QVERIFY(profile.SaveToFile("Profiles/Wash.vxp"));
        }
        f.dialogs.fileNames.enqueue("Profiles/Wash.vxp");
        f.dialog->Open();
    } else {
        f.Add({ ChannelDimmer });
        // Shows that adding a channel does set the mark, so finding it clear after the save means
        // that the save cleared it.
        QVERIFY(f.dialog->IsModified());
        f.dialogs.fileNames.enqueue("Profiles/Par");
        QVERIFY(f.dialog->Save());
        // The page's library list is told of the file.
        QCOMPARE(f.Patch()->Written(), QStringList { "Profiles/Par.vxp" });
    }
    QVERIFY(f.Edited());
    if (changed)
        f.Add({ Gobo });
    QCOMPARE(f.dialog->IsModified(), changed);
    f.dialogs.messages.clear();
    // Used only in the rows with a change. In the others New() asks nothing and the answer stays
    // in the queue.
    f.dialogs.buttons.enqueue(CDialogService::Discard);
    f.dialog->New();
    QCOMPARE(f.dialogs.messages.size(), questions);
    QVERIFY(!f.Edited());
}

void TestAddFixturesDlg::openShowsTheNameBeforeTheFirstDot()
{
    {
        CProfile profile;
        profile.CurrentMode()->push_back(std::make_unique<CProfileChannel>());
        QVERIFY(profile.SaveToFile("Profiles/Wash.old.vxp"));
    }
    CEditorFixture f;
    f.dialogs.fileNames.enqueue("Profiles/Wash.old.vxp");
    f.dialog->Open();
    QVERIFY(f.Edited());
    // "Wash.old.vxp" shows as "Wash": the name is cut at the first dot, not just before the
    // suffix.
    QCOMPARE(f.Tab()->NameEdit()->text(), QString("Wash"));
    QCOMPARE(f.Patch()->Name(), QString("Wash"));
    QCOMPARE(f.Tab()->CountEdit()->text(), QString("1"));
    // Opening already puts the profile into the project, and among its new profiles as well,
    // before anything is patched with it.
    QVERIFY(f.doc.profiles().contains(f.Edited()));
    QVERIFY(f.doc.newProfiles().contains(f.Edited()));
}

void TestAddFixturesDlg::unreadableFileIsNotOpened_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    // Has to stay ahead of the next row, which writes Broken.vxp and leaves it in the folder.
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a profile") << QByteArray("not a profile at all");
}

void TestAddFixturesDlg::unreadableFileIsNotOpened()
{
    QFETCH(QByteArray, content);
    if (!content.isEmpty()) {
        // The file is closed, and its content flushed to disk, when the object goes out of scope
        // at the end of this block, before the dialog opens it.
        QFile file("Profiles/Broken.vxp");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    CEditorFixture f;
    f.dialogs.fileNames.enqueue("Profiles/Broken.vxp");
    f.dialog->Open();
    QCOMPARE(f.Edited(), nullptr);
    // A failed open must not leave a half-read profile behind in the project.
    QVERIFY(f.doc.profiles().isEmpty());
    QCOMPARE(f.dialogs.messages, QStringList { "Error|Cannot open Broken.vxp" });
    QVERIFY(f.Tab()->NameEdit()->text().isEmpty());
}

void TestAddFixturesDlg::newKeepsTheProfileInTheProject()
{
    CEditorFixture f;
    f.Add({ ChannelDimmer, Gobo });
    // Kept because Edited() is null after New(). The profile itself lives on in the document.
    CProjectProfile* profile = f.Edited();
    f.Tab()->NameEdit()->setText("Par");
    // Discard gives up saving the edits to a file; it does not take the profile out of the
    // project, as the check on the document shows.
    f.dialogs.buttons.enqueue(CDialogService::Discard);
    f.dialog->New();
    QCOMPARE(f.Edited(), nullptr);
    QVERIFY(f.doc.profiles().contains(profile));
    QCOMPARE(f.Tab()->CountEdit()->text(), QString("0"));
    QVERIFY(f.Tab()->NameEdit()->text().isEmpty());
    QVERIFY(f.Strip()->Cards().isEmpty());
    QVERIFY(!f.Tab()->AssignButton()->isEnabled());
}

void TestAddFixturesDlg::minimumSize_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("minimum");
    // A default QSize is invalid and stands for no minimum at all.
    QTest::newRow("small screen") << QSize(800, 600) << QSize();
    // The width is enough and the height one pixel short. Both have to fit, and the next row shows
    // that an exact fit counts.
    QTest::newRow("just too low") << QSize(880, 599) << QSize();
    QTest::newRow("just enough") << QSize(880, 600) << QSize(880, 600);
    QTest::newRow("large") << QSize(1920, 1080) << QSize(880, 600);
}

void TestAddFixturesDlg::minimumSize()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, minimum);
    QCOMPARE(CAddFixturesDlg::MinimumSizeFor(screen), minimum);
}

void TestAddFixturesDlg::enterInTheNameFieldClosesNothing()
{
    CEditorFixture f;
    f.dialog->activateWindow();
    f.Tab()->NameEdit()->setFocus();
    // Return and the keypad's Enter are separate key codes, and a QDialog presses its default
    // button on either, so both are tried.
    QTest::keyClick(f.Tab()->NameEdit(), Qt::Key_Return);
    QTest::keyClick(f.Tab()->NameEdit(), Qt::Key_Enter);
    QVERIFY(f.dialog->isVisible());
    // The result would be 1 after accept(). A rejected dialog also has 0, so it is the visibility
    // check above that catches that case.
    QCOMPARE(f.dialog->result(), 0);
}

void TestAddFixturesDlg::builtInTheEditorComesBackEqual()
{
    // Outlives the first fixture, so only this text and the file on disk pass from the building
    // half to the reading half.
    QString built;
    {
        CEditorFixture f;
        CProfileTab* tab = f.Tab();
        // Kind and shape first: the profile takes them when its first channel is added.
        tab->KindTabs()->setCurrentIndex(3);
        QListWidget* heads = tab->PictureLists()[3];
        heads->setCurrentRow(2);
        // setCurrentRow() does not emit itemClicked, so the click the page listens for is sent by
        // hand, here and for the shape.
        emit heads->itemClicked(heads->item(2));
        tab->ShapeList()->setCurrentRow(1);
        emit tab->ShapeList()->itemClicked(tab->ShapeList()->item(1));

        // Six entries make eleven channels: Pan brings Tilt with it, and each Red brings Green and
        // Blue.
        f.Add({ ChannelDimmer, Shutter, ChannelPan, ChannelRed, ChannelRed, Gobo });
        // Card 6 is the first group's Blue, after Dimmer, Shutter, Pan, Tilt, Red and Green, so
        // the white lands at index 7 and the strip holds twelve.
        QVERIFY(f.DropType(ChannelWhite, f.CardX(6))); // after the first red group
        QCOMPARE(f.Layout(),
            QString(
                "Dimmer,Shutter,Pan,Tilt,Red,Green,Blue,White / Amber,Red,Green,Blue,Gobo wheel"));
        // 16-bit pan and tilt.
        SixteenBitsBox(f.Strip()->Cards()[2])->click();
        f.Settle();
        // Pan's fine half now sits at index 3, which moved Tilt from 3 to 4. Settle() has to run
        // first, or the rebuilt cards would not take the click yet.
        SixteenBitsBox(f.Strip()->Cards()[4])->click();
        f.Settle();
        // Presets through the channel-edit dialog of the shutter and the gobo.
        f.dialogs.onExec = [](QDialog* dialog) { return AddBeamPreset(dialog, 0); };
        ParamsButton(f.Strip()->Cards()[1])->click();
        // Both calls work on the same open dialog; only the result of the second is returned. The
        // hook must be set before the click, which runs it.
        f.dialogs.onExec = [](QDialog* dialog) {
            AddBeamPreset(dialog, 0);
            return AddBeamPreset(dialog, 1);
        };
        ParamsButton(f.Strip()->Cards().last())->click();
        f.Settle();
        QCOMPARE(int(f.Mode()[1]->Presets().size()), 1);
        QCOMPARE(int(f.Mode().back()->Presets().size()), 2);
        // Beams: the two colour groups; the white drives the second beam by hand.
        QCOMPARE(tab->BeamNumber()->currentIndex(), 1);
        f.dialogs.onExec = [](QDialog* dialog) {
            auto* grid = static_cast<CAssignBeamDlg*>(dialog)->Grid();
            // The white is channel 9 by now: it was dropped at 7, and the fine halves of Pan and
            // Tilt were inserted before it.
            grid->Toggle(9, 0);
            grid->Toggle(9, 2);
            return int(QDialog::Accepted);
        };
        QVERIFY(tab->AssignButton()->isEnabled());
        tab->OnAssignBeams();
        // One byte of value 1: the channel drives just the beam with index 1, the second one.
        QCOMPARE(f.Mode()[9]->Beams(), QByteArray(1, 1));
        NameEdit(f.Strip()->Cards()[0])->setText("Master");
        // setText() does not emit editingFinished, which a user's edit ends with, so it is emitted
        // here.
        emit NameEdit(f.Strip()->Cards()[0])->editingFinished();

        // A second mode: a plain dimmer with its colours.
        CProjectProfile* profile = f.Edited();
        profile->AddMode();
        profile->SetCurrentModeIndex(1);
        // The mode was switched on the profile directly, behind the strip's back, so the cards
        // have to be rebuilt before channels are added through the page.
        f.Strip()->Rebuild();
        f.Add({ ChannelDimmer, ChannelRed });
        profile->SetCurrentModeIndex(0);
        f.Strip()->Rebuild();

        tab->NameEdit()->setText("Head");
        f.dialogs.fileNames.enqueue("Profiles/Head");
        QVERIFY(f.dialog->Save());
        // Taken while the fixture is alive, because the profile belongs to its document and goes
        // with it at the end of the block.
        built = Describe(*profile);
    }
    // Makes sure the text holds a second beam and a preset at all, so the comparison below cannot
    // pass on two poor but equal profiles.
    QVERIFY(built.contains("beam 1,0"));
    QVERIFY(built.contains("Shutter open"));

    // A new dialog on a new document: what it shows can come only from the saved file.
    CEditorFixture f;
    f.dialogs.fileNames.enqueue("Profiles/Head.vxp");
    f.dialog->Open();
    QVERIFY(f.Edited());
    QCOMPARE(Describe(*f.Edited()), built);
    QCOMPARE(f.Tab()->KindTabs()->currentIndex(), 3);
    QCOMPARE(f.Tab()->PictureLists()[3]->currentRow(), 2);
    QCOMPARE(f.Tab()->ShapeList()->currentRow(), 1);
    QCOMPARE(f.Tab()->BeamNumber()->currentIndex(), 1);
    // The beam at 1,0 is drawn at 20,0, so one beam step is 20 units in the preview.
    QCOMPARE(f.Tab()->Preview()->ItemPositions(), (QList<QPoint> { { 0, 0 }, { 20, 0 } }));
    // Eleven channels from the palette, the dropped white, and the fine halves of Pan and Tilt.
    // The cards show the first mode only.
    QCOMPARE(f.Strip()->Cards().size(), 14);
    QCOMPARE(SixteenBitsBox(f.Strip()->Cards()[3])->text(), QString("\u00B5 Channel"));
}

void TestAddFixturesDlg::profileListEntries()
{
    CProfilesList list;
    list.AddProfile("Wash", "Profiles/Wash.vxp");
    QListWidgetItem* item = list.item(0);
    QCOMPARE(item->text(), QString("Wash"));
    // Selectable (1), drag enabled (4) and enabled (0x20): an entry can be dragged out, but
    // neither edited in place nor dropped on.
    QCOMPARE(int(item->flags()), 0x25);
    // Adding an entry does not make it current, and without a current entry there is nothing to
    // drag.
    QCOMPARE(list.CurrentMime(), nullptr);
    list.setCurrentRow(0);
    std::unique_ptr<QMimeData> mime(list.CurrentMime());
    BVDrag::CProfilePayload payload;
    QVERIFY(BVDrag::ReadProfileMime(mime.get(), payload));
    QCOMPARE(payload.name, QString("Wash"));
    QCOMPARE(payload.path, QString("Profiles/Wash.vxp"));
    // Making the drag data leaves the entry in the list.
    QCOMPARE(list.count(), 1);
}

BV_TEST_MAIN(TestAddFixturesDlg)
void TestAddFixturesDlg::channelDialogsKeepColoursInTheSettings()
{
    CEditorFixture f;
    // A colour put into one box beforehand; each picker has to show it, which proves that it reads
    // these settings.
    f.settings.colorPresets[2] = QColor(1, 2, 3);
    f.Add({ ChannelDimmer, ChannelColorDimmer });
    QStringList seen;
    // Each dialog's picker shows the saved colours of the settings and saves into them.
    const auto check = [&](QDialog* dialog, CColorPicker* picker, int box, const QColor& saved) {
        // Only noted here and compared at the end, since QCOMPARE leaves with a plain return and
        // cannot be used in a lambda that returns int.
        seen << picker->SavedRow()->Color(2).name();
        // The hook runs in place of Exec(), so the dialog has to be shown here before its widgets
        // can take a real mouse click.
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            return int(QDialog::Rejected);
        const unsigned char colour[4]
            = { uchar(saved.red()), uchar(saved.green()), uchar(saved.blue()), 0 };
        picker->Wheel()->SetColor(colour, true);
        CColorPreset* row = picker->SavedRow();
        QTest::mouseClick(row, Qt::RightButton, {}, row->BoxRect(box).center());
        // Waits for the menu instead of expecting it at once. If it does not appear, nothing is
        // saved and the colour checks at the end fail.
        if (QTest::qWaitFor([row] { return row->SaveMenu() && row->SaveMenu()->isVisible(); })) {
            row->SaveMenu()->actions().first()->trigger();
            // Triggering the action from code does not close the menu as a click on it would.
            row->SaveMenu()->hide();
        }
        // The dialog is rejected on purpose: a saved colour has to reach the settings even so.
        return int(QDialog::Rejected);
    };
    f.dialogs.onExec = [&](QDialog* dialog) {
        auto* tab = BVTest::Child<CColorTab>(*dialog, "ColorTab");
        return check(dialog, tab->Picker(), 4, QColor(40, 50, 60));
    };
    ParamsButton(f.Strip()->Cards()[0])->click();
    f.dialogs.onExec = [&](QDialog* dialog) {
        return check(
            dialog, static_cast<CColorDimmerDlg*>(dialog)->Picker(), 5, QColor(70, 80, 90));
    };
    ParamsButton(f.Strip()->Cards()[1])->click();
    // Confirms that the two cards opened different dialogs, in this order, which the cast to
    // CColorDimmerDlg relies on.
    QCOMPARE(f.dialogs.executed, QStringList({ "CEditChannelDlg", "CColorDimmerDlg" }));
    QCOMPARE(seen, QStringList({ "#010203", "#010203" }));
    // The dialogs saved into different boxes, so neither can hide that the other failed to save.
    QCOMPARE(f.settings.colorPresets[4], QColor(40, 50, 60));
    QCOMPARE(f.settings.colorPresets[5], QColor(70, 80, 90));
}

#include "tst_addfixturesdlg.moc"
