// The patch page driven as a user drives it, offscreen: the profile library browsed by maker,
// a file that is no profile, fixtures patched from the list (always as a project copy of the
// profile) and from the edited profile, runs that spill into the next universe or run out, an
// LED matrix laid out in the editor, the import of a library file, and the selection and move
// operations that the universe grids call.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/disklimit.h"
#include "common/scripteddialogs.h"
#include "core/projectdoc.h"
#include "patch/matrixdlg.h"
#include "patch/matrixwnd.h"
#include "patch/patchtab.h"
#include "patchlibrary.h"
#include "profileeditor/addfixturesdlg.h"
#include "profileeditor/profileslist.h"
#include "profileeditor/profiletab.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <sys/stat.h>

using namespace PictureProfiles;

namespace {
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Texts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

QStringList Entries(const CProfilesList* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

void Choose(QComboBox* combo, const QString& text)
{
    QVERIFY2(PatchLibrary::Choose(combo, text), qPrintable(text));
}

void ChooseProfile(CPatchTab& tab, const QString& maker, const QString& name)
{
    QVERIFY2(PatchLibrary::ChooseProfile(tab, maker, name), qPrintable(maker + "/" + name));
}

// Chooses the placing and presses Patch.
void PatchRun(CPatchTab& tab, int universe, int first, int count)
{
    tab.UniverseCombo()->setCurrentIndex(universe);
    Choose(tab.FirstChannelCombo(), QString::number(first));
    Choose(tab.NumberCombo(), QString::number(count));
    QVERIFY(tab.PatchButton()->isEnabled());
    tab.PatchButton()->click();
}

// (universe, first channel) of every item, in list order.
QList<QPoint> Places(const CPatchTab& tab)
{
    QList<QPoint> places;
    for (const auto& item : tab.Working().items)
        places << QPoint(item->universe, item->firstChannel);
    return places;
}

// The edited profile of the add-fixtures dialog, adopted by the document and told to the tab.
CProjectProfile* EditProfile(CPatchTab& tab, CProjectDoc& doc, int channels)
{
    CProjectProfile* profile
        = doc.AdoptNewProfile(Make(QStringList(channels, QStringLiteral("X")).join(' ')));
    profile->SetLibraryPath(QString());
    tab.SetEditedProfile(profile);
    return profile;
}
}

class TestPatchTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetLanguage(LangEnglish); }
    void init();
    void browsingTheLibrary();
    void aFileThatIsNoProfile();
    void patchFromTheList();
    void editedProfileAndName();
    void runsSpillAndRunOut();
    void nothingWithoutAStart();
    void countsInAGap();
    void matrixFromTheEditor();
    void importIntoTheLibrary();
    void importRefusesWhatIsNoFile();
    void importThatDoesNotFit_data();
    void importThatDoesNotFit();
    void listRadioWithoutAProfile();
    void selectionRules_data();
    void selectionRules();
    void movingTheSelection();
    void pagesOfTheDialog();
    void aSavedProfileIsInTheList_data();
    void aSavedProfileIsInTheList();

private:
    std::unique_ptr<CScriptedDialogs> m_dialogs;
};

void TestPatchTab::init()
{
    m_dialogs.reset(); // before the next one plugs in: the old one unplugs when it goes
    m_dialogs = std::make_unique<CScriptedDialogs>();
    QDir("Profiles").removeRecursively();
    QVERIFY(PatchLibrary::Write());
}

void TestPatchTab::browsingTheLibrary()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    QCOMPARE(tab.Folder(), QStringLiteral("Profiles"));
    QCOMPARE(Texts(tab.ManufacturerCombo()), QStringList({ "Acme", "Pixels" }));
    QCOMPARE(tab.ManufacturerCombo()->currentIndex(), -1);
    QVERIFY(Entries(tab.ProfileList()).isEmpty());
    QCOMPARE(tab.ManufacturerLabel()->text(), QStringLiteral("Manufacturer :"));
    Choose(tab.ManufacturerCombo(), "Acme");
    QCOMPARE(Entries(tab.ProfileList()), QStringList({ "Readme", "Spot", "Wash" }));
    QCOMPARE(tab.ProfileList()->item(2)->data(CProfilesList::FileRole).toString(),
        QStringLiteral("Profiles/Acme/Wash.vxp"));
    QCOMPARE(Texts(tab.ManufacturerCombo()), QStringList({ ".." }));
    QCOMPARE(tab.ManufacturerLabel()->text(), QStringLiteral("Acme :"));
    Choose(tab.ManufacturerCombo(), "..");
    QCOMPARE(tab.Folder(), QStringLiteral("Profiles"));
    QCOMPARE(Texts(tab.ManufacturerCombo()), QStringList({ "Acme", "Pixels" }));
    QCOMPARE(tab.CurrentMode(), int(CPatchTab::CurrentProfileMode));
}

void TestPatchTab::aFileThatIsNoProfile()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    ChooseProfile(tab, "Acme", "Readme");
    QCOMPARE(tab.CurrentMode(), int(CPatchTab::ListMode));
    QVERIFY(tab.ListRadio()->isChecked() && !tab.CurrentRadio()->isChecked());
    QVERIFY(!tab.ListProfile());
    QCOMPARE(tab.FirstChannelCombo()->count(), 0);
    QVERIFY(!tab.PatchButton()->isEnabled() && !tab.MatrixButton()->isEnabled());
    tab.OnSelProfileDblClicked(tab.ProfileList()->currentItem());
    QVERIFY(tab.Working().items.empty());
    // A file of more channels than a universe holds is read as far as a universe goes: it
    // fits at the universe's start only.
    QVERIFY(PatchLibrary::WriteProfile("Profiles/Acme/Huge.vxp", QStringList(600, "X").join(' ')));
    ChooseProfile(tab, "Acme", "Huge");
    QCOMPARE(tab.ProfileToPatch()->ChannelCount(), 512);
    QCOMPARE(Texts(tab.FirstChannelCombo()), QStringList({ "1" }));
    // One made in the program that passes a universe fits nowhere.
    CProjectProfile* huge = EditProfile(tab, doc, 513);
    tab.SetCurrentProfile(QStringLiteral("Huge"));
    QCOMPARE(tab.ProfileToPatch(), huge);
    QCOMPARE(tab.FirstChannelCombo()->count(), 0);
    QVERIFY(!tab.PatchButton()->isEnabled());
    QString baseName;
    QVERIFY(!tab.PrepareProfile(baseName));
    ChooseProfile(tab, "Acme", "Wash");
    QCOMPARE(tab.FirstChannelCombo()->count(), 512 - PatchLibrary::WashChannels + 1);
    QVERIFY(tab.PatchButton()->isEnabled());
    QVERIFY(tab.Working().items.empty());
    // Nothing of the list was brought in before a fixture is placed.
    QCOMPARE(doc.profiles(), QList<CProjectProfile*>({ huge }));
}

void TestPatchTab::patchFromTheList()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    ChooseProfile(tab, "Acme", "Wash");
    PatchRun(tab, 0, 501, 3);
    QCOMPARE(Places(tab), QList<QPoint>({ { 0, 500 }, { 0, 506 }, { 1, 0 } }));
    QCOMPARE(tab.ShownUniverse(), 1);
    QStringList names;
    for (const auto& item : tab.Working().items)
        names << QStringLiteral("%1 %2").arg(item->id).arg(item->name);
    QCOMPARE(names, QStringList({ "1 Wash.1", "2 Wash.2", "3 Wash.3" }));
    // The fixtures take a project copy of the list profile, brought into the project once.
    CProjectProfile* copy = tab.Working().items[0]->profile;
    QVERIFY(copy != tab.ListProfile());
    QCOMPARE(doc.profiles(), QList<CProjectProfile*>({ copy }));
    QCOMPARE(doc.newProfiles(), QList<CProjectProfile*>({ copy }));
    QCOMPARE(copy->ChannelCount(), PatchLibrary::WashChannels);
    // The combos follow: the number list returns to its first entry.
    QCOMPARE(tab.NumberCombo()->currentText(), QStringLiteral("1"));
    // A page turn makes the list profile the profile to patch again; the next fixtures still
    // take the project copy.
    tab.Refresh();
    PatchRun(tab, 2, 1, 1);
    QCOMPARE(tab.Working().items.back()->profile, copy);
    QCOMPARE(doc.profiles().size(), 1);
    // Another choice in the list brings another copy.
    ChooseProfile(tab, "Acme", "Spot");
    ChooseProfile(tab, "Acme", "Wash");
    PatchRun(tab, 3, 1, 1);
    QVERIFY(tab.Working().items.back()->profile != copy);
    QCOMPARE(doc.profiles().size(), 2);
    for (const auto& item : tab.Working().items)
        QVERIFY(doc.profiles().contains(item->profile));
}

void TestPatchTab::editedProfileAndName()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    CProjectProfile* edited = EditProfile(tab, doc, 4);
    tab.SetCurrentProfile(QString());
    QCOMPARE(tab.ProfileToPatch(), edited);
    // Without a name the starts are offered but nothing can be placed.
    QCOMPARE(tab.FirstChannelCombo()->count(), 509);
    QVERIFY(!tab.PatchButton()->isEnabled());
    tab.NameEdit()->setText(QStringLiteral("../Par"));
    tab.OnNameEdited(tab.NameEdit()->text());
    QVERIFY(tab.PatchButton()->isEnabled() && tab.MatrixButton()->isEnabled());
    PatchRun(tab, 0, 1, 2);
    QCOMPARE(tab.Working().items[1]->name, QStringLiteral("../Par.2"));
    QCOMPARE(tab.Working().items[1]->profile, edited);
    QVERIFY(tab.IsPatched());
    // The edited profile gets a file name in the program's folder, without folders.
    QCOMPARE(edited->Path(), QStringLiteral("Par.vxp"));
    tab.OnNameEdited(QString());
    QVERIFY(!tab.PatchButton()->isEnabled());
    tab.PatchEditedProfile();
    QVERIFY(!tab.IsPatched());
}

void TestPatchTab::runsSpillAndRunOut()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    CProjectProfile* dimmers = EditProfile(tab, doc, 200);
    tab.SetCurrentProfile(QStringLiteral("Dim"));
    PatchRun(tab, 0, 1, 3);
    QCOMPARE(Places(tab), QList<QPoint>({ { 0, 0 }, { 0, 200 }, { 1, 0 } }));
    QCOMPARE(tab.ShownUniverse(), 1);
    QVERIFY(m_dialogs->messages.isEmpty());
    // A count chosen before the patch changed: the run stops at held channels with the
    // message, and what was placed stays.
    tab.UniverseCombo()->setCurrentIndex(2);
    Choose(tab.FirstChannelCombo(), "1");
    Choose(tab.NumberCombo(), "2");
    tab.Working().AddItem(dimmers, 2, 300, -1);
    tab.PatchButton()->click();
    QCOMPARE(Places(tab).mid(3), QList<QPoint>({ { 2, 300 }, { 2, 0 } }));
    QCOMPARE(m_dialogs->messages, QStringList({ "Error|Not enough space to insert all fixtures" }));
    // The same at the end of the last universe.
    tab.UniverseCombo()->setCurrentIndex(9);
    Choose(tab.FirstChannelCombo(), "313");
    QCOMPARE(Texts(tab.NumberCombo()), QStringList({ "1" }));
    tab.NumberCombo()->addItem(QStringLiteral("2"));
    Choose(tab.NumberCombo(), "2");
    tab.PatchButton()->click();
    QCOMPARE(Places(tab).mid(5), QList<QPoint>({ { 9, 312 } }));
    QCOMPARE(m_dialogs->messages.size(), 2);
    QCOMPARE(tab.Working().items.back()->name, QStringLiteral("Dim.5"));
}

void TestPatchTab::nothingWithoutAStart()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    CProjectProfile* four = EditProfile(tab, doc, 4);
    for (int c = 0; c < 512; c += 4)
        tab.Working().AddItem(four, 0, c, -1);
    tab.SetCurrentProfile(QStringLiteral("Par"));
    QCOMPARE(tab.FirstChannelCombo()->count(), 0);
    QCOMPARE(tab.NumberCombo()->count(), 0);
    QVERIFY(!tab.PatchButton()->isEnabled());
    // A double-click on a list entry runs Patch: nothing lands on channel -1.
    tab.OnPatch();
    tab.OnMatrix();
    QCOMPARE(tab.Working().items.size(), size_t(128));
    for (const auto& item : tab.Working().items)
        QVERIFY(item->firstChannel >= 0);
}

void TestPatchTab::countsInAGap()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    CProjectProfile* four = EditProfile(tab, doc, 4);
    CProjectProfile* hundred = doc.AdoptProfile(Make(QStringList(100, "X").join(' ')));
    tab.Working().AddItem(hundred, 0, 0, -1);
    tab.Working().AddItem(hundred, 0, 110, -1);
    tab.SetCurrentProfile(QStringLiteral("Par"));
    QCOMPARE(four->ChannelCount(), 4);
    Choose(tab.FirstChannelCombo(), "101");
    QCOMPARE(Texts(tab.NumberCombo()), QStringList({ "1", "2" }));
    QCOMPARE(tab.FixtureAt(0, 115), tab.Working().items[1].get());
    QVERIFY(tab.IsChannelFree(0, 105));
    QVERIFY(!tab.IsRangeFree(0, 108, 4));
    QCOMPARE(tab.CountFit(100, 4, 0), 2);
}

void TestPatchTab::matrixFromTheEditor()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    ChooseProfile(tab, "Acme", "Wash");
    PatchRun(tab, 0, 1, 3); // ids 1 to 3
    ChooseProfile(tab, "Pixels", "Bar");
    tab.UniverseCombo()->setCurrentIndex(1);
    Choose(tab.FirstChannelCombo(), "481");
    m_dialogs->handlers << [](QDialog* dialog) {
        auto* editor = qobject_cast<CMatrixDlg*>(dialog);
        if (!editor || editor->ColumnsEdit()->value() != 10 || editor->RowsEdit()->value() != 10)
            return int(QDialog::Rejected);
        editor->ColumnsEdit()->setValue(4);
        editor->RowsEdit()->setValue(2);
        editor->OrderActions()[4]->trigger(); // H5: the second row runs back
        editor->accept();
        return editor->result();
    };
    tab.MatrixButton()->click();
    QCOMPARE(m_dialogs->executed, QStringList({ "CMatrixDlg" }));
    QCOMPARE(tab.Working().groups.size(), size_t(1));
    const CPatchGroup& group = *tab.Working().groups[0];
    QCOMPARE(group.id, 1);
    QCOMPARE(QSize(group.columns, group.rows), QSize(4, 2));
    QCOMPARE(group.items.size(), 8);
    // Row-major cells: the first row takes 1 to 4, the second 8 to 5; ids from the block 4..11.
    QStringList seen;
    for (int k = 0; k < group.items.size(); ++k) {
        const CPatchItem& item = *group.items[k];
        seen << QStringLiteral("%1 %2 %3/%4 (%5,%6)")
                    .arg(item.id)
                    .arg(item.name)
                    .arg(item.universe)
                    .arg(item.firstChannel)
                    .arg(group.cells[k].left())
                    .arg(group.cells[k].top());
        QCOMPARE(item.matrixId, 1);
        QCOMPARE(group.cells[k].size(), QSize(80, 20));
    }
    QCOMPARE(seen,
        QStringList({ "4 Bar.4 1/480 (0,0)", "5 Bar.5 1/492 (80,0)", "6 Bar.6 2/0 (160,0)",
            "7 Bar.7 2/12 (240,0)", "11 Bar.11 2/60 (0,20)", "10 Bar.10 2/48 (80,20)",
            "9 Bar.9 2/36 (160,20)", "8 Bar.8 2/24 (240,20)" }));
    // Cancelled: nothing.
    m_dialogs->results << QDialog::Rejected;
    tab.MatrixButton()->click();
    QCOMPARE(tab.Working().groups.size(), size_t(1));
}

void TestPatchTab::importIntoTheLibrary()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    Choose(tab.ManufacturerCombo(), "Acme");
    QFile wash("Profiles/Acme/Wash.vxp");
    QVERIFY(wash.open(QIODevice::ReadOnly));
    const QByteArray content = wash.readAll();
    wash.close();
    // A file of the shown folder is only chosen: it stays as it was.
    m_dialogs->fileNames << QFileInfo(wash).absoluteFilePath();
    tab.OnImportProfile();
    QVERIFY(wash.open(QIODevice::ReadOnly));
    QCOMPARE(wash.readAll(), content);
    wash.close();
    QCOMPARE(tab.ProfileList()->currentItem()->text(), QStringLiteral("Wash"));
    QCOMPARE(tab.ProfileList()->count(), 3);
    QVERIFY(tab.ListProfile());
    // A file from elsewhere is copied in and chosen.
    QVERIFY(PatchLibrary::WriteProfile("Elsewhere/Strobe.vxp", "D X"));
    m_dialogs->fileNames << QStringLiteral("Elsewhere/Strobe.vxp");
    tab.OnImportProfile();
    QVERIFY(QFile::exists("Profiles/Acme/Strobe.vxp"));
    QCOMPARE(tab.ProfileList()->currentItem()->text(), QStringLiteral("Strobe"));
    QCOMPARE(tab.ProfileToPatch()->ChannelCount(), 2);
    // Again, with another content: No keeps the old file, Yes replaces it, once listed.
    QVERIFY(PatchLibrary::WriteProfile("Elsewhere/Strobe.vxp", "D X X"));
    m_dialogs->fileNames << QStringLiteral("Elsewhere/Strobe.vxp");
    m_dialogs->buttons << CDialogService::No;
    tab.OnImportProfile();
    QCOMPARE(m_dialogs->messages.last(),
        QStringLiteral("Import profile|Strobe.vxp already exists, do you want to overwrite it?"));
    QCOMPARE(tab.ProfileToPatch()->ChannelCount(), 2);
    m_dialogs->fileNames << QStringLiteral("Elsewhere/Strobe.vxp");
    m_dialogs->buttons << CDialogService::Yes;
    tab.OnImportProfile();
    QCOMPARE(tab.ProfileToPatch()->ChannelCount(), 3);
    QCOMPARE(Entries(tab.ProfileList()), QStringList({ "Readme", "Spot", "Wash", "Strobe" }));
    // Cancelled: nothing.
    tab.OnImportProfile();
    QCOMPARE(tab.ProfileList()->count(), 4);
}

void TestPatchTab::importRefusesWhatIsNoFile()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    Choose(tab.ManufacturerCombo(), "Acme");
    const int listed = tab.ProfileList()->count();
    // Opening a pipe to copy it waited for a writer, and the window with it, for ever.
    QVERIFY(QDir().mkpath("Elsewhere"));
    QFile::remove("Elsewhere/Pipe.vxp");
    QCOMPARE(mkfifo("Elsewhere/Pipe.vxp", 0600), 0);
    m_dialogs->fileNames << QStringLiteral("Elsewhere/Pipe.vxp");
    tab.OnImportProfile();
    QCOMPARE(m_dialogs->messages.last(),
        QStringLiteral("Import profile|Cannot copy Pipe.vxp: It is not a regular file but a "
                       "pipe or a device.\nNothing on disk was changed."));
    QVERIFY(!QFileInfo::exists("Profiles/Acme/Pipe.vxp"));
    QCOMPARE(tab.ProfileList()->count(), listed);
    QFile::remove("Elsewhere/Pipe.vxp");
}

void TestPatchTab::importThatDoesNotFit_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("failure");
    QTest::newRow("the size limit")
        << false << int(LangEnglish)
        << "Cannot copy Wash.vxp: File too large.\nNothing on disk was changed.";
    QTest::newRow("a full disk")
        << true << int(LangEnglish)
        << "Cannot copy Wash.vxp: File too large.\nNothing on disk was changed.";
    QTest::newRow("a full disk, in German")
        << true << int(LangGerman)
        << "Wash.vxp kann nicht kopiert werden: File too large.\nAuf dem Datenträger wurde "
           "nichts geändert.";
}

// A profile imported over one of the same name on a disk that does not take it: the library's
// profile stays byte for byte with nothing beside it, and the message, in the user's language,
// gives the system's reason and says that the library's profile is as it was.
void TestPatchTab::importThatDoesNotFit()
{
    QFETCH(bool, fullDisk);
    QFETCH(int, language);
    QFETCH(QString, failure);
    SetLanguage(language);
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    Choose(tab.ManufacturerCombo(), "Acme");
    const QString library = QStringLiteral("Profiles/Acme");
    const QByteArray old = ReadAll(library + "/Wash.vxp");
    const QStringList files = QDir(library).entryList(QDir::Files | QDir::Hidden);
    const QString chosen = QStringLiteral("Elsewhere/Wash.vxp");
    QVERIFY(PatchLibrary::WriteProfile(chosen, "D X X"));
    m_dialogs->fileNames << chosen;
    m_dialogs->buttons << CDialogService::Yes;
    {
        CDiskLimit disk(fullDisk ? CDiskLimit::FullDisk : QFileInfo(chosen).size() / 2);
        tab.OnImportProfile();
    }
    SetLanguage(LangEnglish);
    QCOMPARE(m_dialogs->messages,
        QStringList({ "Import profile|Wash.vxp already exists, do you want to overwrite it?",
            "Import profile|" + failure }));
    QCOMPARE(ReadAll(library + "/Wash.vxp"), old);
    QCOMPARE(QDir(library).entryList(QDir::Files | QDir::Hidden), files);
    QCOMPARE(Entries(tab.ProfileList()), QStringList({ "Readme", "Spot", "Wash" }));
}

void TestPatchTab::listRadioWithoutAProfile()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    tab.OnRadioList();
    QCOMPARE(m_dialogs->messages, QStringList({ "Warning|You must select a profile" }));
    QCOMPARE(tab.CurrentMode(), int(CPatchTab::CurrentProfileMode));
    QVERIFY(tab.CurrentRadio()->isChecked() && !tab.ListRadio()->isChecked());
    ChooseProfile(tab, "Acme", "Wash");
    tab.OnRadioCurrent();
    QVERIFY(!tab.ProfileToPatch());
    tab.OnRadioList();
    QCOMPARE(tab.CurrentMode(), int(CPatchTab::ListMode));
    QCOMPARE(tab.ProfileToPatch(), tab.ListProfile());
}

void TestPatchTab::selectionRules_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("fromClick");
    QTest::addColumn<QList<int>>("after");
    // Items 0 and 1 stand alone; 2, 3 and 4 are members of one matrix, 4 in another universe.
    QTest::newRow("click") << QList<int> { 0 } << 1 << false << false << true << QList<int> { 1 };
    QTest::newRow("click on a selected item keeps all")
        << QList<int> { 0, 1 } << 1 << false << false << true << QList<int> { 0, 1 };
    QTest::newRow("ctrl-click adds")
        << QList<int> { 0 } << 1 << true << false << true << QList<int> { 0, 1 };
    QTest::newRow("ctrl-click removes")
        << QList<int> { 0, 1 } << 0 << true << false << true << QList<int> { 1 };
    QTest::newRow("band adds") << QList<int> { 0 } << 1 << false << false << false
                               << QList<int> { 0, 1 };
    QTest::newRow("shift on a member: its matrix in the universe")
        << QList<int>() << 2 << false << true << false << QList<int> { 2, 3 };
    QTest::newRow("shift on a free item: as a click")
        << QList<int> { 0 } << 1 << false << true << false << QList<int> { 0, 1 };
    QTest::newRow("none") << QList<int> { 0, 1 } << -1 << false << false << true << QList<int>();
}

void TestPatchTab::selectionRules()
{
    QFETCH(QList<int>, before);
    QFETCH(int, clicked);
    QFETCH(bool, ctrl);
    QFETCH(bool, shift);
    QFETCH(bool, fromClick);
    QFETCH(QList<int>, after);
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    CProjectProfile* four = doc.AdoptProfile(Make("X X X X"));
    const QList<QPair<int, int>> made { { 0, -1 }, { 0, -1 }, { 0, 1 }, { 0, 1 }, { 1, 1 } };
    QList<CPatchItem*> items;
    for (int k = 0; k < made.size(); ++k)
        items << tab.Working().AddItem(four, made[k].first, k * 4, made[k].second);
    for (int k : before)
        tab.AddToSelection(items[k]);
    tab.SelectFixture(items.value(clicked), ctrl, shift, fromClick);
    QList<int> selected;
    for (CPatchItem* item : std::as_const(tab.Selection()))
        selected << int(items.indexOf(item));
    QCOMPARE(selected, after);
    QCOMPARE(tab.SavedFirstChannels().size(), tab.Selection().size());
    QCOMPARE(tab.SavedUniverses().size(), tab.Selection().size());
}

void TestPatchTab::movingTheSelection()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    CProjectProfile* four = doc.AdoptProfile(Make("X X X X"));
    CPatchItem* a = tab.Working().AddItem(four, 0, 100, -1);
    CPatchItem* b = tab.Working().AddItem(four, 0, 110, -1);
    CPatchItem* other = tab.Working().AddItem(four, 0, 200, -1);
    tab.SelectFixture(a, false, false, true);
    tab.SelectFixture(b, true, false, true);
    // One common delta; the farthest item ends on 511 with the spacing kept.
    tab.DragFixtures(0, 1000);
    QCOMPARE(QPoint(a->firstChannel, b->firstChannel), QPoint(498, 508));
    tab.DragFixtures(0, -1000);
    QCOMPARE(QPoint(a->firstChannel, b->firstChannel), QPoint(0, 10));
    tab.DragFixtures(0, 90);
    QVERIFY(!a->conflict && b->conflict); // b lands on 200..203 over `other`
    tab.RestoreDraggedFixtures(0);
    QCOMPARE(QPoint(a->firstChannel, b->firstChannel), QPoint(100, 110));
    QVERIFY(!b->conflict);
    QCOMPARE(tab.Selection().size(), 2);
    // Into another universe, then released there: accepted.
    tab.MoveDragToUniverse(3);
    QCOMPARE(tab.ShownUniverse(), 3);
    QCOMPARE(tab.Selection().size(), 2); // the tab change kept it
    QCOMPARE(a->universe, 3);
    tab.AcceptDraggedFixtures();
    QCOMPARE(tab.SavedUniverses(), QList<int>({ 3, 3 }));
    // Moved back to universe 0 and restored there: they return to 3 and leave the selection.
    tab.MoveDragToUniverse(0);
    tab.RestoreDraggedFixtures(0);
    QCOMPARE(a->universe, 3);
    QVERIFY(tab.Selection().isEmpty());
    QCOMPARE(other->universe, 0);
    // The universe tabs: a point on the third tab of the tab bar.
    const QTabBar* bar = tab.UniverseTabs()->tabBar();
    tab.resize(900, 600);
    tab.show();
    QCOMPARE(tab.TabAt(bar->tabRect(2).translated(bar->pos()).center()), 2);
    QCOMPARE(tab.TabAt(QPoint(-5, -5)), -1);
}

void TestPatchTab::pagesOfTheDialog()
{
    CProjectDoc doc;
    auto* tab = new CPatchTab(doc, 512);
    CAddFixturesDlg dialog(doc, nullptr, tab);
    tab->AttachDialog(&dialog);
    ChooseProfile(*tab, "Acme", "Wash");
    QCOMPARE(tab->CurrentMode(), int(CPatchTab::ListMode));
    // A profile opened in the editor becomes the one to patch, under its file's base name.
    auto opened = Make("R G B");
    opened->SetLibraryPath(QStringLiteral("Maker/Led.vxp"));
    dialog.OpenProfile(std::move(opened));
    QCOMPARE(tab->CurrentMode(), int(CPatchTab::CurrentProfileMode));
    QCOMPARE(tab->ProfileToPatch(), dialog.EditedProfile());
    QCOMPARE(tab->Name(), QStringLiteral("Led"));
    PatchRun(*tab, 0, 1, 1);
    QVERIFY(tab->IsPatched());
    CProjectProfile* patched = dialog.EditedProfile();
    // Editing goes on on a fresh copy: the placed fixture keeps the profile it was placed with.
    QVERIFY(dialog.ProfileTab()->CommitProfile());
    QVERIFY(dialog.EditedProfile() != patched);
    QVERIFY(!tab->IsPatched());
    QCOMPARE(tab->Working().items[0]->profile, patched);
    // Turning to the profile page and back: the name travels, the selection empties.
    tab->AddToSelection(tab->Working().items[0].get());
    dialog.Tabs()->setCurrentIndex(1);
    dialog.ProfileTab()->NameEdit()->setText(QStringLiteral("Led2"));
    dialog.Tabs()->setCurrentIndex(0);
    QCOMPARE(tab->Name(), QStringLiteral("Led2"));
    QVERIFY(tab->Selection().isEmpty());
    QCOMPARE(tab->ProfileToPatch(), dialog.EditedProfile());
    dialog.New();
    QVERIFY(!tab->ProfileToPatch());
    QVERIFY(tab->Name().isEmpty());
}

void TestPatchTab::aSavedProfileIsInTheList_data()
{
    QTest::addColumn<QString>("maker"); // the folder shown while saving; empty: the top
    QTest::addColumn<QString>("chosen"); // the list's entry chosen before
    QTest::addColumn<QString>("file"); // typed in the save dialog
    QTest::addColumn<QStringList>("entries"); // the list after the save
    QTest::newRow("a new file in the top folder") << ""
                                                  << ""
                                                  << "Profiles/Led" << QStringList { "Led" };
    QTest::newRow("a new file beside the chosen one")
        << "Acme"
        << "Wash"
        << "Profiles/Acme/Led" << QStringList { "Led", "Readme", "Spot", "Wash" };
    QTest::newRow("over the file chosen in the list")
        << "Acme"
        << "Wash"
        << "Profiles/Acme/Wash.vxp" << QStringList { "Readme", "Spot", "Wash" };
    QTest::newRow("in a folder not shown")
        << "Acme"
        << "Spot"
        << "Profiles/Pixels/Led" << QStringList { "Readme", "Spot", "Wash" };
}

void TestPatchTab::aSavedProfileIsInTheList()
{
    QFETCH(QString, maker);
    QFETCH(QString, chosen);
    QFETCH(QString, file);
    QFETCH(QStringList, entries);
    CProjectDoc doc;
    auto* tab = new CPatchTab(doc, 512);
    CAddFixturesDlg dialog(doc, nullptr, tab);
    tab->AttachDialog(&dialog);
    if (!chosen.isEmpty())
        ChooseProfile(*tab, maker, chosen);
    auto edited = Make("R G B");
    edited->SetLibraryPath(QStringLiteral("Maker/Led.vxp"));
    dialog.OpenProfile(std::move(edited));
    m_dialogs->fileNames << file;
    QVERIFY(dialog.Save());
    // Listed at once, in its place, without closing the dialog; the chosen entry stays chosen.
    QCOMPARE(Entries(tab->ProfileList()), entries);
    const QListWidgetItem* current = tab->ProfileList()->currentItem();
    QCOMPARE(current ? current->text() : QString(), chosen);
    QCOMPARE(tab->CurrentMode(), int(CPatchTab::CurrentProfileMode));
    QCOMPARE(tab->ProfileToPatch(), dialog.EditedProfile());
    if (chosen.isEmpty())
        return;
    // "Patch from the list" places what the chosen file holds now.
    tab->OnRadioList();
    QCOMPARE(tab->ProfileToPatch(), tab->ListProfile());
    const bool overwritten = file.endsWith(chosen + ".vxp");
    const int channels = chosen == "Wash" ? PatchLibrary::WashChannels : PatchLibrary::SpotChannels;
    QCOMPARE(tab->ProfileToPatch()->ChannelCount(), overwritten ? 3 : channels);
}

BV_TEST_MAIN(TestPatchTab)
#include "tst_patchtab.moc"
